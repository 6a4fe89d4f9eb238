#include "treasure/stats/value_histogram.h"

#include <algorithm>
#include <cstdint>

namespace orv {

namespace {

constexpr std::array<long long, 19> kPowersOfTen = [] {
    std::array<long long, 19> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

constexpr int kSignificantDigits = 4;
constexpr long long kFirstBeginning = 1000;  // the smallest four-digit beginning

}  // namespace

ValueHistogram::Place ValueHistogram::PlaceOf(long long copper) {
    if (copper < kExactBelow) {
        return {0, static_cast<int>(std::max(copper, 0LL))};
    }
    int digits = kSignificantDigits + 1;
    while (digits < static_cast<int>(kPowersOfTen.size()) && copper >= kPowersOfTen[digits]) {
        ++digits;
    }
    const int decade = digits - kSignificantDigits;
    const long long beginning = copper / kPowersOfTen[decade];
    return {decade, static_cast<int>(beginning - kFirstBeginning)};
}

long long ValueHistogram::LowOf(Place place) {
    if (place.decade == 0) {
        return place.slot;
    }
    return (place.slot + kFirstBeginning) * kPowersOfTen[place.decade];
}

long long ValueHistogram::HighOf(Place place) {
    return LowOf(place) + kPowersOfTen[place.decade] - 1;
}

bool ValueHistogram::IsBucketBound(long long copper) {
    return copper >= 0 && LowOf(PlaceOf(copper)) == copper;
}

void ValueHistogram::add(long long copper) {
    copper = std::max(copper, 0LL);
    const Place place = PlaceOf(copper);
    std::vector<long long>& buckets = decades_[place.decade];
    if (buckets.empty()) {
        buckets.assign(place.decade == 0 ? kExactBelow : kPerDecade, 0);
    }
    ++buckets[place.slot];
    if (count_ == 0) {
        smallest_ = largest_ = copper;
    } else {
        smallest_ = std::min(smallest_, copper);
        largest_ = std::max(largest_, copper);
    }
    if (copper > 0 && (smallestAboveZero_ == 0 || copper < smallestAboveZero_)) {
        smallestAboveZero_ = copper;
    }
    ++count_;
}

void ValueHistogram::merge(const ValueHistogram& other) {
    if (other.count_ == 0) {
        return;
    }
    for (std::size_t decade = 0; decade < decades_.size(); ++decade) {
        const std::vector<long long>& theirs = other.decades_[decade];
        if (theirs.empty()) {
            continue;
        }
        std::vector<long long>& ours = decades_[decade];
        if (ours.empty()) {
            ours = theirs;
            continue;
        }
        for (std::size_t slot = 0; slot < ours.size(); ++slot) {
            ours[slot] += theirs[slot];
        }
    }
    smallest_ = count_ == 0 ? other.smallest_ : std::min(smallest_, other.smallest_);
    largest_ = count_ == 0 ? other.largest_ : std::max(largest_, other.largest_);
    if (other.smallestAboveZero_ > 0 &&
        (smallestAboveZero_ == 0 || other.smallestAboveZero_ < smallestAboveZero_)) {
        smallestAboveZero_ = other.smallestAboveZero_;
    }
    count_ += other.count_;
}

long long ValueHistogram::at(Place place) const {
    const std::vector<long long>& buckets = decades_[place.decade];
    return buckets.empty() ? 0 : buckets[place.slot];
}

long long ValueHistogram::zeros() const {
    return at(Place{0, 0});
}

template <typename Visit>
void ValueHistogram::forEachBucket(Place from, Place to, Visit visit) const {
    for (int decade = from.decade; decade <= to.decade; ++decade) {
        const std::vector<long long>& buckets = decades_[decade];
        if (buckets.empty()) {
            continue;
        }
        const int first = decade == from.decade ? from.slot : 0;
        const int last = decade == to.decade ? to.slot : static_cast<int>(buckets.size()) - 1;
        for (int slot = first; slot <= last; ++slot) {
            if (!visit(Place{decade, slot}, buckets[slot])) {
                return;
            }
        }
    }
}

long long ValueHistogram::quantile(int percent) const {
    if (count_ == 0) {
        return 0;
    }
    const long long rank = std::max(1LL, (percent * count_ + 99) / 100);
    long long seen = 0;
    long long found = largest_;
    forEachBucket(PlaceOf(0), PlaceOf(largest_), [&](Place place, long long count) {
        seen += count;
        if (seen < rank) {
            return true;
        }
        found = LowOf(place);
        return false;
    });
    return std::clamp(found, smallest_, largest_);
}

long long ValueHistogram::countBetween(long long low, long long high) const {
    if (high <= low || count_ == 0) {
        return 0;
    }
    long long sum = 0;
    forEachBucket(PlaceOf(low), PlaceOf(high - 1), [&sum](Place, long long count) {
        sum += count;
        return true;
    });
    return sum;
}

long long ValueHistogram::countFrom(long long low) const {
    if (count_ == 0 || low > largest_) {
        return 0;
    }
    return countBetween(low, largest_ + 1);
}

// count, smallest, largest, smallest above zero, the number of buckets that
// hold values, then each such bucket's decade and slot (one word, the
// decade in the high half) and its count.
void ValueHistogram::appendWords(std::vector<std::uint64_t>& words) const {
    words.push_back(static_cast<std::uint64_t>(count_));
    words.push_back(static_cast<std::uint64_t>(smallest_));
    words.push_back(static_cast<std::uint64_t>(largest_));
    words.push_back(static_cast<std::uint64_t>(smallestAboveZero_));
    const std::size_t countAt = words.size();
    words.push_back(0);
    for (std::size_t decade = 0; decade < decades_.size(); ++decade) {
        const std::vector<long long>& buckets = decades_[decade];
        for (std::size_t slot = 0; slot < buckets.size(); ++slot) {
            if (buckets[slot] != 0) {
                words.push_back(static_cast<std::uint64_t>(decade) << 32 | slot);
                words.push_back(static_cast<std::uint64_t>(buckets[slot]));
                ++words[countAt];
            }
        }
    }
}

std::optional<ValueHistogram> ValueHistogram::TakeWords(std::span<const std::uint64_t>& words) {
    constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(INT64_MAX);
    if (words.size() < 5 || words[4] > (words.size() - 5) / 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (words[i] > kLargest) {
            return std::nullopt;
        }
    }
    ValueHistogram histogram;
    histogram.count_ = static_cast<long long>(words[0]);
    histogram.smallest_ = static_cast<long long>(words[1]);
    histogram.largest_ = static_cast<long long>(words[2]);
    histogram.smallestAboveZero_ = static_cast<long long>(words[3]);
    const std::size_t buckets = static_cast<std::size_t>(words[4]);
    long long counted = 0;
    for (std::size_t i = 0; i < buckets; ++i) {
        const std::uint64_t where = words[5 + 2 * i];
        const std::uint64_t count = words[6 + 2 * i];
        const std::uint64_t decade = where >> 32;
        const std::uint64_t slot = where & 0xffffffffU;
        if (decade > static_cast<std::uint64_t>(kDecades) ||
            slot >= static_cast<std::uint64_t>(decade == 0 ? kExactBelow : kPerDecade) ||
            count > kLargest - static_cast<std::uint64_t>(counted)) {
            return std::nullopt;
        }
        std::vector<long long>& kept = histogram.decades_[decade];
        if (kept.empty()) {
            kept.assign(decade == 0 ? kExactBelow : kPerDecade, 0);
        }
        kept[slot] += static_cast<long long>(count);
        counted += static_cast<long long>(count);
    }
    if (counted != histogram.count_) {
        return std::nullopt;
    }
    words = words.subspan(5 + 2 * buckets);
    return histogram;
}

}  // namespace orv
