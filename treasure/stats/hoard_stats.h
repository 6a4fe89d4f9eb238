// Statistics of a treasure type: many hoards rolled by the roller itself,
// each on the same roll code and draws as a batch roll, their values
// tallied exactly.
//
// The hoards come in blocks of kHoardsPerBlock: block b (from 0) holds
// hoards b * kHoardsPerBlock + 1 onwards and is rolled on a generator of
// its own, seeded by BlockSeed(seed, b). Block b's hoards are those of a
// batch roll with that seed. Every tally is a sum of whole numbers, so
// blocks rolled in any order, on any number of threads, give the same
// figures.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "treasure/magic/allotment.h"
#include "treasure/menus/menus.h"
#include "treasure/record/hoard.h"
#include "treasure/record/hoard_record.h"
#include "treasure/state.h"
#include "treasure/stats/value_histogram.h"

namespace orv {

constexpr int kHoardsPerBlock = 1000;
constexpr long long kMostStatsHoards = 100000000;

// The generator seed of block b: the low 32 bits of SplitMix64's first
// output from the state seed * 2^32 + b.
std::uint32_t BlockSeed(std::uint32_t seed, std::uint32_t block);

long long BlockCount(long long hoards);
// The hoards of block b among that many.
int HoardsInBlock(long long hoards, long long block);

// A sum of non-negative whole numbers that cannot overflow (128 bits).
class ExactSum {
  public:
    void add(std::uint64_t value);
    void add(const ExactSum& other);
    // The sum divided by a count, in the nearest double of the quotient's
    // two parts.
    double dividedBy(long long count) const;

    void appendWords(std::vector<std::uint64_t>& words) const;
    static std::optional<ExactSum> TakeWords(std::span<const std::uint64_t>& words);

  private:
    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

// What the figures need of every hoard, in copper pieces.
struct StatsTally {
    ValueHistogram values;
    ExactSum total;
    std::array<ExactSum, 4> parts;  // coins, gems, jewelry, special treasures
    long long hoardsWithMagic = 0;
    std::array<long long, kMagicCategoryCount> magicItems{};

    long long hoards() const { return values.count(); }
    void add(const Hoard& hoard);
    void merge(const StatsTally& other);

    // The tally as 64-bit words and back, for the browser's workers: each
    // rolls a share of a run's blocks, and one merges their tallies.
    // Nothing from words that no tally writes.
    std::vector<std::uint64_t> words() const;
    static std::optional<StatsTally> FromWords(std::span<const std::uint64_t> words);
};

// One treasure type with the options to roll it, its file read once.
struct StatsSetup {
    char letter = 'a';  // lower case
    RollOptions options;
    std::array<std::int16_t, kTreasureFileValues> values{};
    std::string fileName;
    // The tables every hoard is rolled on, and the referee's files among
    // them, as the JSON names them.
    const RollTables* tables = &BuiltInTables();
    TableDigests tableDigests;
};

// Reads the letter's treasure-type file from the first folder that has it.
// Nothing when none has it; throws RuntimeStop on a malformed file.
std::optional<StatsSetup> PrepareStats(char treasureLetter, const RollOptions& options,
                                       const std::vector<std::string>& folders);

// How a block run is watched: stopped between two hoards once *stop is
// true; *hoardsDone counts the hoards rolled, told every few hoards.
struct BlockWatch {
    const std::atomic<bool>* stop = nullptr;
    std::atomic<long long>* hoardsDone = nullptr;
};

// Rolls the first `hoards` hoards of block b, each into the record the
// recorder hands out and told to it as a batch roll tells its log, though
// nothing is drawn. Returns the number rolled (fewer if stopped).
int RollStatsBlock(const StatsSetup& setup, std::uint32_t seed, long long block, int hoards,
                   RollRecorder& recorder, const BlockWatch& watch = {});

// Rolls a block straight into a tally, one hoard after another in one
// Hoard, with nothing drawn and no lines kept.
int TallyStatsBlock(const StatsSetup& setup, std::uint32_t seed, long long block, int hoards,
                    StatsTally& tally, const BlockWatch& watch = {});

// One bar of the value histogram: hoards worth from lowCopper up to but not
// including highCopper; the last bar takes in highCopper too, and the first,
// the zero bar, holds only the hoards worth nothing (0 to 0).
struct HistogramBar {
    long long lowCopper = 0;
    long long highCopper = 0;
    long long count = 0;
};

constexpr std::array<int, 6> kStatsPercentiles{10, 25, 50, 75, 90, 99};

struct StatsFigures {
    char letter = 'a';  // lower case
    RollOptions options;
    std::uint32_t seed = 0;
    TableDigests tables;  // the referee's tables the hoards were rolled on
    long long count = 0;
    double meanGp = 0;
    std::array<long long, kStatsPercentiles.size()> percentilesCopper{};
    long long medianCopper = 0;
    long long smallestCopper = 0;
    long long largestCopper = 0;
    double zeroShare = 0;
    std::array<double, 4> partsMeanGp{};  // coins, gems, jewelry, special treasures
    double magicShare = 0;
    std::array<double, kMagicCategoryCount> magicMeanCount{};
    ListedAverage listed;
    std::vector<HistogramBar> histogram;  // the zero bar first
};

// About this many bars above the zero bar, evenly spaced on a log scale
// from the smallest value above zero to the largest.
constexpr int kHistogramBars = 20;

// The bars' bounds: the smallest and largest value and, between them, up
// to kHistogramBars - 1 bounds spaced evenly on a log scale and rounded to
// two significant digits (three or four where two would leave fewer).
std::vector<long long> HistogramBounds(long long smallest, long long largest);

StatsFigures FiguresOf(const StatsSetup& setup, std::uint32_t seed, const StatsTally& tally);

}  // namespace orv
