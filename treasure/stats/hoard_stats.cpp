#include "treasure/stats/hoard_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/random.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/record/hoard_value.h"

namespace orv {

namespace {

// Hoards rolled between two tellings of the progress.
constexpr int kTellEvery = 64;

std::uint64_t NonNegative(long long value) {
    return static_cast<std::uint64_t>(std::max(value, 0LL));
}

double Share(long long part, long long whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// To that many significant digits; below 10 copper pieces, whole pieces.
// The nudge decides a value that lies on a half the same way whatever the
// last bit of the power before it.
long long RoundedToDigits(double value, int digits) {
    const int magnitude = static_cast<int>(std::floor(std::log10(value)));
    const double unit = std::pow(10.0, std::max(0, magnitude - digits + 1));
    return std::llround(value / unit + 1e-9) * static_cast<long long>(unit);
}

std::vector<long long> BoundsWithDigits(long long smallest, long long largest, int digits) {
    std::vector<long long> bounds{smallest};
    const double ratio = static_cast<double>(largest) / static_cast<double>(smallest);
    for (int bar = 1; bar < kHistogramBars; ++bar) {
        const double ideal = static_cast<double>(smallest) *
                             std::pow(ratio, static_cast<double>(bar) / kHistogramBars);
        const long long bound = RoundedToDigits(ideal, digits);
        if (bound > bounds.back() && bound < largest) {
            bounds.push_back(bound);
        }
    }
    bounds.push_back(largest);
    return bounds;
}

}  // namespace

std::uint32_t BlockSeed(std::uint32_t seed, std::uint32_t block) {
    std::uint64_t z = ((std::uint64_t{seed} << 32) | block) + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z);
}

long long BlockCount(long long hoards) {
    return (hoards + kHoardsPerBlock - 1) / kHoardsPerBlock;
}

int HoardsInBlock(long long hoards, long long block) {
    const long long left = hoards - block * kHoardsPerBlock;
    return static_cast<int>(std::clamp<long long>(left, 0, kHoardsPerBlock));
}

void ExactSum::add(std::uint64_t value) {
    low_ += value;
    if (low_ < value) {
        ++high_;
    }
}

void ExactSum::add(const ExactSum& other) {
    add(other.low_);
    high_ += other.high_;
}

double ExactSum::dividedBy(long long count) const {
    if (count <= 0) {
        return 0.0;
    }
    const double whole = static_cast<double>(high_) * 18446744073709551616.0 +  // 2^64
                         static_cast<double>(low_);
    return whole / static_cast<double>(count);
}

void ExactSum::appendWords(std::vector<std::uint64_t>& words) const {
    words.push_back(low_);
    words.push_back(high_);
}

std::optional<ExactSum> ExactSum::TakeWords(std::span<const std::uint64_t>& words) {
    if (words.size() < 2) {
        return std::nullopt;
    }
    ExactSum sum;
    sum.low_ = words[0];
    sum.high_ = words[1];
    words = words.subspan(2);
    return sum;
}

void StatsTally::add(const Hoard& hoard) {
    const HoardWorth worth = HoardWorthInCopper(hoard);
    values.add(worth.total());
    total.add(NonNegative(worth.total()));
    parts[0].add(NonNegative(worth.coins));
    parts[1].add(NonNegative(worth.gems));
    parts[2].add(NonNegative(worth.jewelry));
    parts[3].add(NonNegative(worth.specials));
    const MagicCounts items = MagicItemsByCategory(hoard);
    long long allItems = 0;
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        magicItems[category] += items[category];
        allItems += items[category];
    }
    if (allItems > 0) {
        ++hoardsWithMagic;
    }
}

void StatsTally::merge(const StatsTally& other) {
    values.merge(other.values);
    total.add(other.total);
    for (std::size_t part = 0; part < parts.size(); ++part) {
        parts[part].add(other.parts[part]);
    }
    hoardsWithMagic += other.hoardsWithMagic;
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        magicItems[category] += other.magicItems[category];
    }
}

// The histogram, the total, the four parts, the hoards with magic and
// each category's count of items.
std::vector<std::uint64_t> StatsTally::words() const {
    std::vector<std::uint64_t> words;
    values.appendWords(words);
    total.appendWords(words);
    for (const ExactSum& part : parts) {
        part.appendWords(words);
    }
    words.push_back(static_cast<std::uint64_t>(hoardsWithMagic));
    for (const long long items : magicItems) {
        words.push_back(static_cast<std::uint64_t>(items));
    }
    return words;
}

std::optional<StatsTally> StatsTally::FromWords(std::span<const std::uint64_t> words) {
    StatsTally tally;
    std::optional<ValueHistogram> values = ValueHistogram::TakeWords(words);
    std::optional<ExactSum> total = ExactSum::TakeWords(words);
    if (!values || !total) {
        return std::nullopt;
    }
    tally.values = std::move(*values);
    tally.total = *total;
    for (ExactSum& part : tally.parts) {
        std::optional<ExactSum> read = ExactSum::TakeWords(words);
        if (!read) {
            return std::nullopt;
        }
        part = *read;
    }
    if (words.size() != 1 + tally.magicItems.size()) {
        return std::nullopt;
    }
    tally.hoardsWithMagic = static_cast<long long>(words[0]);
    for (std::size_t category = 0; category < tally.magicItems.size(); ++category) {
        tally.magicItems[category] = static_cast<long long>(words[1 + category]);
    }
    return tally;
}

std::optional<StatsSetup> PrepareStats(char treasureLetter, const RollOptions& options,
                                       const std::vector<std::string>& folders) {
    StatsSetup setup;
    setup.letter = LowerTreasureLetter(treasureLetter);
    setup.options = options;
    setup.fileName = TreasureFileName(setup.letter);
    const auto values = ReadTreasureFileFrom(folders, setup.fileName);
    if (!values) {
        return std::nullopt;
    }
    setup.values = *values;
    return setup;
}

namespace {

// Rolls the hoards of block b one after another, each into the Hoard that
// `begin` hands out, and tells `done` of each.
template <typename Begin, typename Done>
int RollBlock(const StatsSetup& setup, std::uint32_t seed, long long block, int hoards,
              const BlockWatch& watch, Begin begin, Done done) {
    TwisterRandom random(BlockSeed(seed, static_cast<std::uint32_t>(block)));
    RollerState state;
    state.treasureLetter = setup.letter;
    state.options = setup.options;
    state.treasureValues = &setup.values;
    state.tables = setup.tables;
    DrawTitleColour(random, state);
    int rolled = 0;
    int untold = 0;
    const auto tell = [&] {
        if (watch.hoardsDone != nullptr && untold > 0) {
            watch.hoardsDone->fetch_add(untold, std::memory_order_relaxed);
        }
        untold = 0;
    };
    while (rolled < hoards) {
        if (watch.stop != nullptr && watch.stop->load(std::memory_order_relaxed)) {
            break;
        }
        Hoard& hoard = begin(state);
        RollHoardOfNextMenuPass(random, state, hoard);
        done(hoard);
        ++rolled;
        if (++untold == kTellEvery) {
            tell();
        }
    }
    tell();
    return rolled;
}

}  // namespace

int RollStatsBlock(const StatsSetup& setup, std::uint32_t seed, long long block, int hoards,
                   RollRecorder& recorder, const BlockWatch& watch) {
    return RollBlock(
        setup, seed, block, hoards, watch,
        [&](const RollerState& state) -> Hoard& {
            return recorder.beginRoll(state.treasureLetter, state.options);
        },
        [&](const Hoard&) { recorder.rollShown(); });
}

int TallyStatsBlock(const StatsSetup& setup, std::uint32_t seed, long long block, int hoards,
                    StatsTally& tally, const BlockWatch& watch) {
    Hoard hoard;
    return RollBlock(
        setup, seed, block, hoards, watch, [&](const RollerState&) -> Hoard& { return hoard; },
        [&](const Hoard& rolled) { tally.add(rolled); });
}

std::vector<long long> HistogramBounds(long long smallest, long long largest) {
    if (largest <= 0 || smallest <= 0) {
        return {};
    }
    if (smallest >= largest) {
        return {smallest, largest};
    }
    std::vector<long long> best;
    for (int digits = 2; digits <= 4; ++digits) {
        std::vector<long long> bounds = BoundsWithDigits(smallest, largest, digits);
        if (bounds.size() > best.size()) {
            best = std::move(bounds);
        }
        if (best.size() == kHistogramBars + 1) {
            break;
        }
    }
    return best;
}

StatsFigures FiguresOf(const StatsSetup& setup, std::uint32_t seed, const StatsTally& tally) {
    StatsFigures figures;
    const ValueHistogram& values = tally.values;
    const long long count = values.count();
    figures.letter = setup.letter;
    figures.options = setup.options;
    figures.seed = seed;
    figures.tables = setup.tableDigests;
    figures.count = count;
    figures.meanGp = tally.total.dividedBy(count * kCopperPerGold);
    for (std::size_t i = 0; i < kStatsPercentiles.size(); ++i) {
        figures.percentilesCopper[i] = values.quantile(kStatsPercentiles[i]);
    }
    figures.medianCopper = values.quantile(50);
    figures.smallestCopper = values.smallest();
    figures.largestCopper = values.largest();
    figures.zeroShare = Share(values.zeros(), count);
    for (std::size_t part = 0; part < tally.parts.size(); ++part) {
        figures.partsMeanGp[part] = tally.parts[part].dividedBy(count * kCopperPerGold);
    }
    figures.magicShare = Share(tally.hoardsWithMagic, count);
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        figures.magicMeanCount[category] = Share(tally.magicItems[category], count);
    }
    figures.listed = ListedAverageOf(setup.letter);
    figures.histogram.push_back(HistogramBar{0, 0, values.zeros()});
    const std::vector<long long> bounds =
        HistogramBounds(values.smallestAboveZero(), values.largest());
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const bool last = i + 2 == bounds.size();
        const long long inBar =
            last ? values.countFrom(bounds[i]) : values.countBetween(bounds[i], bounds[i + 1]);
        figures.histogram.push_back(HistogramBar{bounds[i], bounds[i + 1], inBar});
    }
    return figures;
}

}  // namespace orv
