// The values of many hoards, in copper pieces, counted in buckets fine
// enough for quantiles: every value below 10,000 copper pieces has a bucket
// of its own, and above that a bucket holds the values that agree in their
// first four digits (a bucket is at most a thousandth of its values wide).
// Counts only add up, so histograms merged in any order are the same.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orv {

class ValueHistogram {
  public:
    // Values below 0 count as 0.
    void add(long long copper);
    void merge(const ValueHistogram& other);

    long long count() const { return count_; }
    // The smallest and largest value added; 0 when none was.
    long long smallest() const { return count_ == 0 ? 0 : smallest_; }
    long long largest() const { return count_ == 0 ? 0 : largest_; }
    // The smallest value above 0, or 0 when every value was 0.
    long long smallestAboveZero() const { return smallestAboveZero_; }
    // The values that were 0 (or below).
    long long zeros() const;

    // The nearest-rank quantile: the smallest value at or below which at
    // least `percent` percent of the values lie, taken as the first value of
    // its bucket (exact below 10,000, at most a thousandth below the value
    // above) and held within the smallest and largest value. 0 when empty.
    long long quantile(int percent) const;

    // The values from low up to but not including high; both must be bucket
    // bounds (see IsBucketBound).
    long long countBetween(long long low, long long high) const;
    // The values from low up to and including the largest.
    long long countFrom(long long low) const;

    // Whether a bucket starts at this value: any value below 10,000 and any
    // value of at most four significant digits.
    static bool IsBucketBound(long long copper);

    // The histogram as 64-bit words, appended to `words`, and back from the
    // front of `words`, which is moved past what was read: how a tally goes
    // from one of the browser's workers to another. Nothing from words that
    // no histogram writes.
    void appendWords(std::vector<std::uint64_t>& words) const;
    static std::optional<ValueHistogram> TakeWords(std::span<const std::uint64_t>& words);

  private:
    // Bucket indices: first every value of 0..9999, then for each number of
    // digits from 5 up the 9000 four-digit beginnings 1000..9999.
    static constexpr int kExactBelow = 10000;
    static constexpr int kPerDecade = 9000;
    static constexpr int kDecades = 15;  // 5 to 19 digits
    struct Place {
        int decade;  // 0: the exact values; 1 and up: 4 + decade digits
        int slot;
    };
    static Place PlaceOf(long long copper);
    // The first and last value of a bucket.
    static long long LowOf(Place place);
    static long long HighOf(Place place);
    long long at(Place place) const;
    // Every bucket from `from` up to and including `to`, in order.
    template <typename Visit>
    void forEachBucket(Place from, Place to, Visit visit) const;

    std::array<std::vector<long long>, kDecades + 1> decades_;  // allocated when first used
    long long count_ = 0;
    long long smallest_ = 0;
    long long largest_ = 0;
    long long smallestAboveZero_ = 0;
};

}  // namespace orv
