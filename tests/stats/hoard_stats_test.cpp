// The statistics of a treasure type: figures worked out by hand for hoards
// of known values, the blocks of hoards against batch rolls with the
// blocks' seeds, the same figures on any number of threads, and the mean
// against that of as many batch rolls.
#include "treasure/stats/hoard_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "platform/headless/stats_batch.h"
#include "record/session_support.h"
#include "support/temp_dir.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/stats/stats_json.h"
#include "treasure/stats/stats_report.h"

namespace orv {
namespace {

using Json = nlohmann::ordered_json;

// A hoard of an individual treasure (coins each), worth `gold` gp in gold
// pieces and one gem of `gemGp`, with these magic items.
HoardRecord Hoard(int gold, int gemGp = 0, MagicCounts magic = {}) {
    HoardRecord record;
    record.letter = 'p';
    record.counts.gold = static_cast<std::int16_t>(gold);
    if (gemGp > 0) {
        record.gems.push_back(GemEntry{1, "agate", "", "", gemGp});
    }
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        for (int item = 0; item < magic[category]; ++item) {
            record.magicItems.push_back(MagicEntry{static_cast<MagicCategory>(category), {"item"}});
        }
    }
    return record;
}

MagicCounts Items(MagicCategory category, int count) {
    MagicCounts counts{};
    counts[Index(category)] = static_cast<std::int16_t>(count);
    return counts;
}

StatsSetup SetupFor(char letter) {
    StatsSetup setup;
    setup.letter = letter;
    return setup;
}

// Ten hoards worth 0, 0, 1, 2, 3, 5, 8, 13 (10 in gold and a gem of 3),
// 100 and 1000 gp; two of them with magic items.
StatsTally TenKnownHoards() {
    StatsTally tally;
    tally.add(Hoard(0, 0, Items(MagicCategory::potion, 2)));
    tally.add(Hoard(0));
    for (int gold : {1, 2, 3, 5, 8}) {
        tally.add(Hoard(gold));
    }
    MagicCounts scrollAndRing = Items(MagicCategory::scroll, 1);
    scrollAndRing[Index(MagicCategory::ring)] = 1;
    tally.add(Hoard(10, 3, scrollAndRing));
    tally.add(Hoard(100));
    tally.add(Hoard(1000));
    return tally;
}

TEST(StatsFigures, TenHoardsOfKnownValuesWorkedOutByHand) {
    const StatsFigures figures = FiguresOf(SetupFor('p'), 7, TenKnownHoards());
    EXPECT_EQ(figures.count, 10);
    EXPECT_DOUBLE_EQ(figures.meanGp, 113.2);  // 1132 / 10
    // Nearest rank of 10 values: the 1st, 3rd, 5th, 8th, 9th and 10th.
    const std::array<long long, 6> percentiles{0, 100, 300, 1300, 10000, 100000};
    EXPECT_EQ(figures.percentilesCopper, percentiles);
    EXPECT_EQ(figures.medianCopper, 300);
    EXPECT_EQ(figures.smallestCopper, 0);
    EXPECT_EQ(figures.largestCopper, 100000);
    EXPECT_DOUBLE_EQ(figures.zeroShare, 0.2);
    EXPECT_DOUBLE_EQ(figures.partsMeanGp[0], 112.9);
    EXPECT_DOUBLE_EQ(figures.partsMeanGp[1], 0.3);
    EXPECT_DOUBLE_EQ(figures.partsMeanGp[2], 0);
    EXPECT_DOUBLE_EQ(figures.partsMeanGp[3], 0);
    EXPECT_DOUBLE_EQ(figures.magicShare, 0.2);
    EXPECT_DOUBLE_EQ(figures.magicMeanCount[Index(MagicCategory::potion)], 0.2);
    EXPECT_DOUBLE_EQ(figures.magicMeanCount[Index(MagicCategory::scroll)], 0.1);
    EXPECT_DOUBLE_EQ(figures.magicMeanCount[Index(MagicCategory::ring)], 0.1);
    EXPECT_DOUBLE_EQ(figures.magicMeanCount[Index(MagicCategory::sword)], 0);
    EXPECT_FALSE(figures.listed.hasRow);

    // From 1 gp to 1000 gp in 20 steps of 1000^(1/20), to two digits.
    const std::vector<long long> bounds{100,   140,   200,   280,   400,   560,   790,
                                        1100,  1600,  2200,  3200,  4500,  6300,  8900,
                                        13000, 18000, 25000, 35000, 50000, 71000, 100000};
    ASSERT_EQ(figures.histogram.size(), bounds.size());  // the zero bar and 20 more
    EXPECT_EQ(figures.histogram[0].lowCopper, 0);
    EXPECT_EQ(figures.histogram[0].highCopper, 0);
    EXPECT_EQ(figures.histogram[0].count, 2);
    // Where 1, 2, 3, 5, 8, 13, 100 and 1000 gp fall.
    const std::vector<long long> counts{1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    for (std::size_t bar = 1; bar < figures.histogram.size(); ++bar) {
        SCOPED_TRACE(bar);
        EXPECT_EQ(figures.histogram[bar].lowCopper, bounds[bar - 1]);
        EXPECT_EQ(figures.histogram[bar].highCopper, bounds[bar]);
        EXPECT_EQ(figures.histogram[bar].count, counts[bar - 1]);
    }
}

TEST(StatsFigures, QuantilesOfLargeValuesWithinAThousandthAndBarsExactAtTheirBounds) {
    // 1,234,567.89 gp and 9,876,543.21 gp, 50 hoards each, and one of 20 gp.
    ValueHistogram values;
    for (int i = 0; i < 50; ++i) {
        values.add(123456789);
        values.add(987654321);
    }
    values.add(2000);
    EXPECT_EQ(values.quantile(10), 123400000);  // its bucket: 1,234,000 to 1,234,999.99 gp
    EXPECT_EQ(values.quantile(99), 987600000);
    EXPECT_EQ(values.quantile(100), 987600000);
    EXPECT_EQ(values.quantile(0), 2000);  // exact below 100 gp
    EXPECT_EQ(values.smallest(), 2000);
    EXPECT_LT(std::abs(values.quantile(50) - 123456789) / 123456789.0, 0.001);
    EXPECT_EQ(values.countBetween(2000, 123400000), 1);
    EXPECT_EQ(values.countBetween(123400000, 123500000), 50);
    EXPECT_EQ(values.countBetween(123500000, 987600000), 0);
    EXPECT_EQ(values.countFrom(987600000), 50);
    EXPECT_TRUE(ValueHistogram::IsBucketBound(987600000));
    EXPECT_FALSE(ValueHistogram::IsBucketBound(987650000));
    EXPECT_TRUE(ValueHistogram::IsBucketBound(9999));
}

TEST(StatsFigures, BoundsCloseTogetherTakeMoreDigitsAndOneValueMakesOneBar) {
    EXPECT_EQ(HistogramBounds(0, 0), std::vector<long long>{});
    EXPECT_EQ(HistogramBounds(500, 500), (std::vector<long long>{500, 500}));
    // 1 to 4 copper pieces: whole pieces only.
    EXPECT_EQ(HistogramBounds(1, 4), (std::vector<long long>{1, 2, 3, 4}));
    // 1,000 to 1,100 gp: two digits would leave no bound between them.
    const std::vector<long long> close = HistogramBounds(100000, 110000);
    EXPECT_EQ(close.size(), 21u);
    for (std::size_t i = 1; i + 1 < close.size(); ++i) {
        EXPECT_TRUE(ValueHistogram::IsBucketBound(close[i])) << close[i];
        EXPECT_GT(close[i], close[i - 1]);
    }
}

// Treasure types of a fixed worth, through the whole way: the file read
// once, the blocks rolled (the last one short), the figures.
TEST(StatsFigures, TypesOfAFixedWorthFromTheirFiles) {
    test::TempDir dir;
    // 5 silver pieces each (5d1), and nothing at all.
    dir.writeFile("trq.txt", test::TreasureFile({0, 0, 0, 100, 5, 1, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0}));
    dir.writeFile("tru.txt", "");
    const std::vector<std::string> folders{dir.path().string()};
    struct Case {
        char letter;
        long long worth;  // copper pieces
    };
    for (const Case& each : {Case{'q', 50}, Case{'u', 0}}) {
        SCOPED_TRACE(each.letter);
        const std::optional<StatsSetup> setup = PrepareStats(each.letter, {}, folders);
        ASSERT_TRUE(setup.has_value());
        StatsTally tally;
        const long long hoards = 2500;
        for (long long block = 0; block < BlockCount(hoards); ++block) {
            TallyStatsBlock(*setup, 3, block, HoardsInBlock(hoards, block), tally);
        }
        const StatsFigures figures = FiguresOf(*setup, 3, tally);
        EXPECT_EQ(figures.count, hoards);
        EXPECT_DOUBLE_EQ(figures.meanGp, each.worth / 100.0);
        for (long long percentile : figures.percentilesCopper) {
            EXPECT_EQ(percentile, each.worth);
        }
        EXPECT_EQ(figures.smallestCopper, each.worth);
        EXPECT_EQ(figures.largestCopper, each.worth);
        EXPECT_DOUBLE_EQ(figures.zeroShare, each.worth == 0 ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(figures.magicShare, 0);
        ASSERT_EQ(figures.histogram.size(), each.worth == 0 ? 1u : 2u);
        EXPECT_EQ(figures.histogram[0].count, each.worth == 0 ? hoards : 0);
        if (each.worth > 0) {
            EXPECT_EQ(figures.histogram[1].lowCopper, each.worth);
            EXPECT_EQ(figures.histogram[1].highCopper, each.worth);
            EXPECT_EQ(figures.histogram[1].count, hoards);
        }
    }
    EXPECT_FALSE(PrepareStats('h', {}, folders).has_value()) << "no trh.txt there";
}

TEST(StatsBlocks, SeedsFollowTheRuleInTheManualPage) {
    // SplitMix64 of seed * 2^32 + block, its low 32 bits.
    const auto splitMix = [](std::uint64_t z) {
        z += 0x9E3779B97F4A7C15u;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return static_cast<std::uint32_t>(z ^ (z >> 31));
    };
    EXPECT_EQ(BlockSeed(0, 0), splitMix(0));
    EXPECT_EQ(BlockSeed(0, 0), 0x7B1DCDAFu);  // SplitMix64's first output from 0: E220A8397B1DCDAF
    EXPECT_EQ(BlockSeed(7, 3), splitMix((std::uint64_t{7} << 32) + 3));
    EXPECT_NE(BlockSeed(7, 3), BlockSeed(3, 7));
    EXPECT_EQ(BlockCount(1), 1);
    EXPECT_EQ(BlockCount(1000), 1);
    EXPECT_EQ(BlockCount(1001), 2);
    EXPECT_EQ(HoardsInBlock(2500, 2), 500);
    EXPECT_EQ(HoardsInBlock(2500, 3), 0);
}

// Passes every roll to a session log and, once shown, adds its record to a
// tally: the hoards as a batch keeps them, and as the figures count them.
class LogAndTally : public RollRecorder {
  public:
    explicit LogAndTally(SessionLog& log) : log_(log) {}
    HoardRecord& beginRoll(char treasureLetter, const RollOptions& options) override {
        record_ = &log_.beginRoll(treasureLetter, options);
        return *record_;
    }
    void rollShown() override {
        tally.add(*record_);
        log_.rollShown();
    }
    StatsTally tally;

  private:
    SessionLog& log_;
    HoardRecord* record_ = nullptr;
};

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StatsBlocks, ABlocksHoardsAreThoseOfABatchRollWithItsSeed) {
    test::TempDir dir;
    dir.writeFile("trh.txt", test::EverySectionFile());
    const std::vector<std::string> everything{dir.path().string()};
    const std::vector<std::string> shipped{ORV_DATA_DIR};
    struct Case {
        char letter;
        RollOptions options;
        const std::vector<std::string>& folders;
        long long block;
        int hoards;
    };
    const std::vector<Case> cases{
        {'a', {}, shipped, 0, kHoardsPerBlock},
        {'h', {true, true, false}, shipped, 5, 300},
        {'v', {false, true, true}, shipped, 2, 400},
        {'h', {true, false, false}, everything, 1, 40},
    };
    const std::uint32_t seed = 20240601;
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(1, each.letter) + " block " + std::to_string(each.block));
        const std::uint32_t blockSeed = BlockSeed(seed, static_cast<std::uint32_t>(each.block));
        const std::optional<StatsSetup> setup =
            PrepareStats(each.letter, each.options, each.folders);
        ASSERT_TRUE(setup.has_value());

        test::LogFile blockJson(dir.path() / ("block-" + std::to_string(each.block)));
        SessionLog blockLog(blockSeed);
        blockLog.setClock(test::FixedClock);
        blockLog.addOutput(blockJson.fd(), FormatRollJson, "block");
        LogAndTally kept(blockLog);
        EXPECT_EQ(RollStatsBlock(*setup, seed, each.block, each.hoards, kept), each.hoards);

        test::LogFile batchJson(dir.path() / ("batch-" + std::to_string(each.block)));
        SessionLog batchLog(blockSeed);
        batchLog.setClock(test::FixedClock);
        batchLog.addOutput(batchJson.fd(), FormatRollJson, "batch");
        RunBatchRolls(BatchRequest{each.letter, each.hoards, each.options, blockSeed, each.folders},
                      batchLog);
        ASSERT_EQ(ReadWhole(dir.path() / ("block-" + std::to_string(each.block))),
                  ReadWhole(dir.path() / ("batch-" + std::to_string(each.block))));

        // The lean way, with no lines kept and nothing drawn, counts the same.
        StatsTally lean;
        TallyStatsBlock(*setup, seed, each.block, each.hoards, lean);
        EXPECT_EQ(FormatStatsJson(FiguresOf(*setup, seed, lean)),
                  FormatStatsJson(FiguresOf(*setup, seed, kept.tally)));
    }
}

// A script counting the JSON's magic items by category gets the counts of
// the statistics for the same hoards: an item of several lines (a scroll of
// spells) is one entry.
TEST(StatsBlocks, TheJsonsMagicItemsByCategoryAreTheStatisticsCounts) {
    test::TempDir dir;
    dir.writeFile("trh.txt", test::EverySectionFile());
    const std::uint32_t seed = 11;
    struct Case {
        std::vector<std::string> folders;
        RollOptions options;
    };
    const std::vector<Case> cases{
        {{dir.path().string()}, {}},
        {{dir.path().string()}, {true, true, false}},
        {{ORV_DATA_DIR}, {}},
    };
    int run = 0;
    for (const Case& each : cases) {
        const std::optional<StatsSetup> setup = PrepareStats('h', each.options, each.folders);
        ASSERT_TRUE(setup.has_value());
        for (long long block = 0; block < 2; ++block) {
            SCOPED_TRACE("block " + std::to_string(block));
            const int hoards = 300;
            StatsTally tally;
            TallyStatsBlock(*setup, seed, block, hoards, tally);

            const std::uint32_t blockSeed = BlockSeed(seed, static_cast<std::uint32_t>(block));
            const std::filesystem::path path =
                dir.path() / ("block-" + std::to_string(++run) + ".json");
            {
                test::LogFile json(path);
                SessionLog log(blockSeed);
                log.addOutput(json.fd(), FormatRollJson, "block.json");
                RunBatchRolls(BatchRequest{'h', hoards, each.options, blockSeed, each.folders},
                              log);
            }
            std::map<std::string, long long> counted;
            long long withMagic = 0;
            long long lines = 0;
            std::istringstream in(ReadWhole(path));
            for (std::string line; std::getline(in, line); ++lines) {
                const Json hoard = Json::parse(line);
                for (const Json& item : hoard["magic_items"]) {
                    ++counted[item["category"].get<std::string>()];
                }
                withMagic += hoard["magic_items"].empty() ? 0 : 1;
            }
            ASSERT_EQ(lines, hoards);
            long long items = 0;
            for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
                const std::string key(MagicCategoryKey(static_cast<MagicCategory>(category)));
                EXPECT_EQ(counted[key], tally.magicItems[category]) << key;
                items += tally.magicItems[category];
            }
            EXPECT_GT(items, 0);
            EXPECT_EQ(withMagic, tally.hoardsWithMagic);
        }
    }
}

class QuietWatcher : public StatsWatcher {
  public:
    bool stopRequested() override { return stopAfterFirstLook && ++looks > 1; }
    void hoardsDone(long long done) override { lastDone = done; }
    bool stopAfterFirstLook = false;
    int looks = 0;
    long long lastDone = 0;
};

std::string FiguresText(const StatsFigures& figures) {
    return FormatStatsJson(figures) + FormatStatsText(figures, BarStyle::blocks);
}

TEST(StatsRun, TheSameFiguresOnOneThreadOrEightAndForTheSameSeed) {
    const std::optional<StatsSetup> setup = PrepareStats('h', {true, true, true}, {ORV_DATA_DIR});
    ASSERT_TRUE(setup.has_value());
    const long long hoards = 20500;
    QuietWatcher watcher;
    const std::optional<StatsFigures> one = RunStatsInParallel(*setup, hoards, 99, 1, watcher);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(watcher.lastDone, hoards);
    const std::optional<StatsFigures> eight = RunStatsInParallel(*setup, hoards, 99, 8, watcher);
    const std::optional<StatsFigures> again = RunStatsInParallel(*setup, hoards, 99, 8, watcher);
    const std::optional<StatsFigures> other = RunStatsInParallel(*setup, hoards, 100, 8, watcher);
    ASSERT_TRUE(eight && again && other);
    EXPECT_EQ(FiguresText(*one), FiguresText(*eight));
    EXPECT_EQ(FiguresText(*eight), FiguresText(*again));
    EXPECT_NE(FiguresText(*eight), FiguresText(*other));
}

// The browser's workers each roll a share of the blocks and hand their
// tallies over as words: merged, they give the figures of one tally.
TEST(StatsRun, TalliesHandedOverAsWordsMergeToTheFiguresOfOne) {
    const std::optional<StatsSetup> setup = PrepareStats('h', {true, false, true}, {ORV_DATA_DIR});
    ASSERT_TRUE(setup.has_value());
    const long long hoards = 6500;
    StatsTally whole;
    // Worker 3 of 4 gets no block at all.
    std::array<StatsTally, 4> shares;
    for (long long block = 0; block < BlockCount(hoards); ++block) {
        TallyStatsBlock(*setup, 12, block, HoardsInBlock(hoards, block), whole);
        TallyStatsBlock(*setup, 12, block, HoardsInBlock(hoards, block), shares[block % 3]);
    }
    StatsTally merged;
    for (const StatsTally& share : shares) {
        const std::optional<StatsTally> handed = StatsTally::FromWords(share.words());
        ASSERT_TRUE(handed.has_value());
        merged.merge(*handed);
    }
    EXPECT_EQ(FiguresText(FiguresOf(*setup, 12, merged)),
              FiguresText(FiguresOf(*setup, 12, whole)));
    EXPECT_EQ(merged.words(), whole.words());
}

TEST(StatsRun, WordsThatNoTallyWritesAreRefused) {
    const std::vector<std::uint64_t> good = TenKnownHoards().words();
    ASSERT_TRUE(StatsTally::FromWords(good).has_value());
    // count, smallest, largest, smallest above zero, buckets, then the
    // first bucket's place and count.
    const auto changed = [&good](std::size_t at, std::uint64_t value) {
        std::vector<std::uint64_t> words = good;
        words[at] = value;
        return words;
    };
    const std::vector<std::vector<std::uint64_t>> bad{
        {},
        std::vector<std::uint64_t>(good.begin(), good.end() - 1),  // one count short
        [&good] {
            std::vector<std::uint64_t> longer = good;
            longer.push_back(0);
            return longer;
        }(),
        changed(0, 11),                       // the buckets hold 10 values
        changed(4, 1000000),                  // more buckets than words
        changed(5, std::uint64_t{16} << 32),  // no such decade
        changed(5, 10000),                    // no such slot of the exact values
        changed(6, ~std::uint64_t{0}),        // a count past any sum
        changed(1, std::uint64_t{1} << 63),   // a value past the largest
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(StatsTally::FromWords(bad[i]).has_value()) << "case " << i;
    }
}

TEST(StatsRun, AStopGivesNoFigures) {
    const std::optional<StatsSetup> setup = PrepareStats('h', {}, {ORV_DATA_DIR});
    ASSERT_TRUE(setup.has_value());
    QuietWatcher watcher;
    watcher.stopAfterFirstLook = true;
    EXPECT_FALSE(RunStatsInParallel(*setup, kMostStatsHoards, 1, 2, watcher).has_value());
    EXPECT_LT(watcher.lastDone, kMostStatsHoards);
}

// The batch's mean and sample variance of total_gp over that many hoards.
struct BatchMean {
    double mean;
    double variance;
};

BatchMean BatchTotals(char letter, int hoards, std::uint32_t seed) {
    test::TempDir dir;
    const std::filesystem::path path = dir.path() / "batch.json";
    {
        test::LogFile json(path);
        SessionLog log(seed);
        log.addOutput(json.fd(), FormatRollJson, "batch.json");
        RunBatchRolls(BatchRequest{letter, hoards, {}, seed, {ORV_DATA_DIR}}, log);
    }
    std::ifstream in(path);
    double sum = 0;
    double squares = 0;
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        const double total = Json::parse(line).at("total_gp").get<double>();
        sum += total;
        squares += total * total;
    }
    EXPECT_EQ(count, hoards);
    const double mean = sum / count;
    return {mean, (squares - count * mean * mean) / (count - 1)};
}

// The level of the statistics tests (tests/stats/frequencies_test.cpp): a
// difference this unlikely between two honest samples, 1e-6 two-sided, is
// a fault. Its normal quantile:
constexpr double kTwoSidedZ = 4.891638;

TEST(StatsRun, TheMeanAgreesWithThatOfAsManyBatchRolls) {
    const int hoards = 20000;
    for (const char letter : {'a', 'h'}) {
        SCOPED_TRACE(letter);
        const BatchMean batch = BatchTotals(letter, hoards, 4242);
        const std::optional<StatsSetup> setup = PrepareStats(letter, {}, {ORV_DATA_DIR});
        ASSERT_TRUE(setup.has_value());
        QuietWatcher watcher;
        const std::optional<StatsFigures> stats =
            RunStatsInParallel(*setup, hoards, 777, 4, watcher);
        ASSERT_TRUE(stats.has_value());
        // Two independent samples of one distribution, the batch's variance
        // standing for both.
        const double spread = std::sqrt(2 * batch.variance / hoards);
        EXPECT_LT(std::abs(stats->meanGp - batch.mean), kTwoSidedZ * spread)
            << "stats " << stats->meanGp << " batch " << batch.mean;
        // And the test would see a tenth more or less.
        EXPECT_GT(std::abs(1.1 * stats->meanGp - batch.mean), kTwoSidedZ * spread);
    }
}

std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

TEST(StatsJson, ExactlyTheKeysAndAHistogramThatAddsUp) {
    const std::optional<StatsSetup> setup = PrepareStats('h', {}, {ORV_DATA_DIR});
    ASSERT_TRUE(setup.has_value());
    QuietWatcher watcher;
    const std::optional<StatsFigures> figures = RunStatsInParallel(*setup, 3000, 5, 2, watcher);
    ASSERT_TRUE(figures.has_value());
    const std::string line = FormatStatsJson(*figures);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    const Json stats = Json::parse(line);
    EXPECT_EQ(KeysOf(stats),
              (std::vector<std::string>{"type", "options", "seed", "count", "tables", "mean_gp",
                                        "median_gp", "percentiles_gp", "min_gp", "max_gp",
                                        "zero_share", "parts_mean_gp", "magic_share",
                                        "magic_mean_count", "listed_average_gp", "histogram"}));
    EXPECT_EQ(stats["type"], "H");
    EXPECT_EQ(stats["options"],
              Json::parse(R"({"vary_size":false,"vary_purity":false,"below_level_9":true})"));
    EXPECT_EQ(stats["seed"], 5);
    EXPECT_EQ(stats["count"], 3000);
    EXPECT_EQ(stats["tables"], Json::object());
    EXPECT_EQ(KeysOf(stats["percentiles_gp"]),
              (std::vector<std::string>{"10", "25", "50", "75", "90", "99"}));
    EXPECT_EQ(stats["percentiles_gp"]["50"], stats["median_gp"]);
    EXPECT_EQ(KeysOf(stats["parts_mean_gp"]),
              (std::vector<std::string>{"coins", "gems", "jewelry", "special_treasures"}));
    EXPECT_EQ(
        KeysOf(stats["magic_mean_count"]),
        (std::vector<std::string>{"missile_weapon", "sword", "other_weapon", "armor", "potion",
                                  "scroll", "ring", "wand_staff_rod", "misc_item"}));
    EXPECT_EQ(stats["listed_average_gp"], 60000);
    const Json& bars = stats["histogram"];
    ASSERT_GE(bars.size(), 2u);
    EXPECT_EQ(bars[0], Json::parse(R"({"low_gp":0,"high_gp":0,"count":)" +
                                   std::to_string(bars[0]["count"].get<long long>()) + "}"));
    long long sum = 0;
    for (const Json& bar : bars) {
        EXPECT_EQ(KeysOf(bar), (std::vector<std::string>{"low_gp", "high_gp", "count"}));
        sum += bar["count"].get<long long>();
    }
    EXPECT_EQ(sum, 3000);
    EXPECT_EQ(bars.back()["high_gp"], stats["max_gp"]);

    for (const char letter : {'n', 'p'}) {
        EXPECT_TRUE(Json::parse(FormatStatsJson(FiguresOf(SetupFor(letter), 1, StatsTally{})))
                        .at("listed_average_gp")
                        .is_null())
            << letter;
    }
}

// The rows of the roller's table of treasure types, as the screen shows it.
std::vector<std::string> TypeTableRows() {
    std::ifstream in(std::string(ORV_FIXTURE_DIR) + "/treasure_types.txt");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 7 && line.compare(0, 6, "      ") == 0 && line[6] >= 'A' &&
            line[6] <= 'O') {
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(StatsReport, TheTableOfAllListsTwentyTwoLettersWithTheListedAverages) {
    std::vector<StatsFigures> letters;
    QuietWatcher watcher;
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        const std::optional<StatsSetup> setup = PrepareStats(letter, {}, {ORV_DATA_DIR});
        ASSERT_TRUE(setup.has_value());
        letters.push_back(*RunStatsInParallel(*setup, 200, 3, 2, watcher));
    }
    std::istringstream table(FormatStatsTable(letters));
    std::vector<std::string> rows;
    for (std::string line; std::getline(table, line);) {
        if (line.size() > 3 && line.compare(0, 2, "  ") == 0 && line[2] >= 'A' && line[2] <= 'V') {
            rows.push_back(line);
        }
    }
    ASSERT_EQ(rows.size(), 22u);
    const std::vector<std::string> typeTable = TypeTableRows();
    ASSERT_EQ(typeTable.size(), 15u) << "the fixture of the type table";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(rows[i][2], 'A' + static_cast<int>(i));
        std::istringstream cells(rows[i]);
        std::string letter;
        std::string listed;
        cells >> letter >> listed;
        if (i < typeTable.size()) {
            std::istringstream typeRow(typeTable[i]);
            std::string typeLetter;
            std::string typeAverage;
            typeRow >> typeLetter >> typeAverage;
            EXPECT_EQ(letter, typeLetter);
            EXPECT_EQ(listed, typeAverage);
        } else {
            EXPECT_EQ(listed, "no");  // "no row"
        }
    }
}

// A line of figures: the label from column 3, the figure ending in column 46.
std::string FigureLine(const std::string& label, const std::string& figure) {
    return "  " + label + std::string(44 - label.size() - figure.size(), ' ') + figure + "\n";
}

TEST(StatsReport, BarsInBlocksOrHashesAndEveryFigureNamed) {
    const StatsFigures figures = FiguresOf(SetupFor('p'), 7, TenKnownHoards());
    const std::string blocks = FormatStatsText(figures, BarStyle::blocks);
    const std::string hashes = FormatStatsText(figures, BarStyle::hashes);
    const std::vector<std::string> lines{
        "Treasure type P: 10 hoards, seed 7\n",
        "Options: vary gem size no, vary gem purity no, characters below level 9 yes\n",
        FigureLine("mean", "113.20"),
        FigureLine("median", "3"),
        FigureLine("10th percentile", "0"),
        FigureLine("25th percentile", "1"),
        FigureLine("75th percentile", "13"),
        FigureLine("90th percentile", "100"),
        FigureLine("99th percentile", "1,000"),
        FigureLine("smallest", "0"),
        FigureLine("largest", "1,000"),
        FigureLine("worth nothing", "20.0%"),
        FigureLine("coins", "112.90"),
        FigureLine("gems", "0.30"),
        FigureLine("jewelry", "0.00"),
        FigureLine("special treasures", "0.00"),
        FigureLine("hoards with at least one", "20.0%"),
        FigureLine("  potions", "0.200"),
        FigureLine("  scrolls", "0.100"),
        FigureLine("  swords", "0.000"),
        "The table of treasure types has no row for P (an individual treasure), so no listed "
        "average.\n",
        "  nothing              20.0%  ",
        "  1 to under 1.40      10.0%  ",
        "  1.40 to under 2       0.0%\n",
        "  710 to 1,000         10.0%  ",
    };
    for (const std::string& line : lines) {
        EXPECT_NE(blocks.find(line), std::string::npos) << line << "\n" << blocks;
    }
    // The zero bar holds the most: the longest bar, 40 columns.
    const std::string full(40, '#');
    EXPECT_NE(hashes.find("20.0%  " + full + "\n"), std::string::npos) << hashes;
    EXPECT_NE(blocks.find("20.0%  " + std::string("\u2588") + "\u2588"), std::string::npos);
    EXPECT_EQ(hashes.find("\u2588"), std::string::npos);
    EXPECT_NE(hashes.find("10.0%  " + std::string(20, '#') + "\n"), std::string::npos);

    StatsFigures listed = figures;
    listed.letter = 'h';
    listed.listed = ListedAverageOf('h');
    EXPECT_NE(FormatStatsText(listed, BarStyle::hashes)
                  .find("Listed average 60,000 gp, measured mean 113.20 gp: 0.00 times the listed "
                        "average.\n"),
              std::string::npos);
    listed.listed = ListedAverageOf('n');
    listed.letter = 'n';
    EXPECT_NE(FormatStatsText(listed, BarStyle::hashes).find("lists no number for N (\"special\")"),
              std::string::npos);
}

}  // namespace
}  // namespace orv
