// The tables as the dice see them: many rolls of the real generator on a
// fixed seed, each shown line traced back to the row it came from, and a
// chi-square test of the row counts against the widths of the rows' ranges.
// The seed is fixed, so the test gives the same verdict on every run; the
// level is strict enough that an honest table never fails it, and every
// check also proves that the rolls would have shown a boundary moved by two.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"
#include "common/screen.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/hoard/gem_tables.h"
#include "treasure/hoard/hoard.h"
#include "treasure/magic/allotment.h"
#include "treasure/magic/armor_tables.h"
#include "treasure/magic/category_table.h"
#include "treasure/magic/magic.h"
#include "treasure/magic/misc_item_table.h"
#include "treasure/magic/missile_weapon_tables.h"
#include "treasure/magic/other_weapon_tables.h"
#include "treasure/magic/potion_table.h"
#include "treasure/magic/ring_table.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/magic/sword_tables.h"
#include "treasure/magic/wand_table.h"
#include "treasure/menus/hoard_screens.h"
#include "treasure/state.h"
#include "treasure/tables/table_files.h"

namespace orv {
namespace {

constexpr std::uint32_t kSeed = 8061995;
// A p-value below this fails. Some twenty checks at this level leave an
// honest implementation a chance of one in fifty thousand to fail on some
// seed; the seed is fixed, so it is decided once.
constexpr double kLevel = 1e-6;
constexpr int kItemRolls = 60000;
constexpr int kMovedPoints = 2;

// ---- The chi-square test ---------------------------------------------------

// The regularized incomplete gamma functions P(a, x) and Q(a, x) = 1 - P:
// a series for P below x = a + 1, a continued fraction (modified Lentz) for
// Q above, each tail taken directly where it is the small one.
struct GammaTails {
    double lower;
    double upper;
};

GammaTails RegularizedGamma(double a, double x) {
    if (x <= 0) {
        return {0.0, 1.0};
    }
    const double prefix = std::exp(a * std::log(x) - x - std::lgamma(a));
    if (x < a + 1) {
        double term = 1.0 / a;
        double sum = term;
        for (int n = 1; n < 1000000 && term > sum * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        const double lower = std::min(1.0, sum * prefix);
        return {lower, 1.0 - lower};
    }
    constexpr double kTiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / kTiny;
    double d = 1 / b;
    double fraction = d;
    for (int i = 1; i < 1000000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::abs(d) < kTiny ? kTiny : d;
        c = b + an / c;
        c = std::abs(c) < kTiny ? kTiny : c;
        d = 1 / d;
        fraction *= d * c;
        if (std::abs(d * c - 1) < 1e-16) {
            break;
        }
    }
    const double upper = std::min(1.0, prefix * fraction);
    return {1.0 - upper, upper};
}

// The chance of counts at least this far from the weights, which need not
// add up to 1. A count in a cell of weight 0 cannot happen at all: 0.
double ChiSquarePValue(const std::vector<long>& counts, const std::vector<double>& weights) {
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double weightSum = std::accumulate(weights.begin(), weights.end(), 0.0);
    double statistic = 0;
    int cells = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (weights[i] == 0) {
            if (counts[i] != 0) {
                return 0;
            }
            continue;
        }
        const double expected = total * weights[i] / weightSum;
        statistic += (counts[i] - expected) * (counts[i] - expected) / expected;
        ++cells;
    }
    return RegularizedGamma((cells - 1) / 2.0, statistic / 2).upper;
}

std::vector<double> AsWeights(const std::vector<int>& widths) {
    return {widths.begin(), widths.end()};
}

// The widths after the widest row has lost kMovedPoints of its range to the
// nearest row that can come up at all.
std::vector<int> WithBoundaryMoved(std::vector<int> widths) {
    const auto widest = static_cast<std::size_t>(std::ranges::max_element(widths) - widths.begin());
    std::size_t neighbour = widest + 1;
    while (neighbour < widths.size() && widths[neighbour] == 0) {
        ++neighbour;
    }
    if (neighbour == widths.size()) {
        neighbour = widest - 1;
        while (widths[neighbour] == 0) {
            --neighbour;
        }
    }
    widths[widest] -= kMovedPoints;
    widths[neighbour] += kMovedPoints;
    return widths;
}

std::string Report(const std::vector<long>& counts, const std::vector<int>& widths) {
    std::ostringstream text;
    text << "row: rolls wide, times shown\n";
    for (std::size_t i = 0; i < counts.size(); ++i) {
        text << "  " << i << ": " << widths[i] << ", " << counts[i] << "\n";
    }
    return text.str();
}

void ExpectRowsFollowWidths(const std::vector<long>& counts, const std::vector<int>& widths) {
    EXPECT_GE(ChiSquarePValue(counts, AsWeights(widths)), kLevel) << Report(counts, widths);
    EXPECT_LT(ChiSquarePValue(counts, AsWeights(WithBoundaryMoved(widths))), kLevel)
        << "too few rolls to tell a boundary moved by " << kMovedPoints << "\n"
        << Report(counts, widths);
}

// How many rolls of low..high fall in each row's range.
template <typename Row, std::size_t N>
std::vector<int> WidthsWithin(const std::array<Row, N>& rows, int low, int high) {
    std::vector<int> widths;
    for (const Row& row : rows) {
        widths.push_back(std::max(0, std::min(row.high, high) - std::max(row.low, low) + 1));
    }
    return widths;
}

template <typename Row, std::size_t N>
std::vector<int> Widths(const std::array<Row, N>& rows) {
    return WidthsWithin(rows, rows.front().low, rows.back().high);
}

// ---- Tracing a shown line back to its row ----------------------------------

// The row whose key the line begins with. The longest key wins, so a line
// of "sword +1, +3 vs undead" is not taken for one of "sword +1".
std::optional<std::size_t> RowShownBy(std::string_view line, const std::vector<std::string>& keys) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (line.starts_with(keys[i]) && (!found || keys[i].size() > keys[*found].size())) {
            found = i;
        }
    }
    return found;
}

std::string FirstLineWritten(const Screen& screen) {
    for (int row = 1; row <= kRows; ++row) {
        std::string text = screen.rowText(row);
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

// Rolls an item with the routine and writes it at the cursor, as the
// "Magical Treasures" screen does; the working values are the session's.
struct ItemWriter {
    RollItem routine;
    RollWork& work;
    RollOptions options{};
    const RollTables* tables = &BuiltInTables();

    void operator()(Screen& out, Random& random) const {
        RollContext context{random, *tables, options, work};
        MagicEntry item;
        item.lines.emplace_back();
        routine(context, item);
        WriteMagicItem(out, item);
    }
};

std::string_view AsWritten(std::string_view line) {
    return line;
}

constexpr auto kTextOf = [](const auto& row) { return row.text; };

// Runs the routine `times` times from the top of a blank screen and counts
// the rows its first lines show.
template <typename Routine, typename Row, std::size_t N, typename KeyOf,
          typename Normalise = decltype(&AsWritten)>
std::vector<long> CountRowsShown(Routine roll, const std::array<Row, N>& rows, KeyOf keyOf,
                                 Normalise normalise = &AsWritten, int times = kItemRolls) {
    TwisterRandom random(kSeed);
    test::ScriptedTerminal keys;
    Screen screen(keys);
    std::vector<std::string> rowKeys;
    for (const Row& row : rows) {
        rowKeys.emplace_back(keyOf(row));
    }
    const std::string blankRows(kColumns * 8, ' ');
    std::vector<long> counts(N, 0);
    for (int i = 0; i < times; ++i) {
        roll(screen, random);
        const std::string line = FirstLineWritten(screen);
        const std::optional<std::size_t> row = RowShownBy(normalise(line), rowKeys);
        if (!row) {
            ADD_FAILURE() << "no row shows \"" << line << "\"";
            break;
        }
        ++counts[*row];
        // Blanks only the rows above the cursor: clearing the whole screen
        // would take longer than the roll.
        const auto usedRows = static_cast<std::size_t>(screen.row() - 1);
        screen.gotoXY(1, 1);
        screen.write(std::string_view(blankRows).substr(0, kColumns * usedRows));
        screen.gotoXY(1, 1);
    }
    return counts;
}

template <typename Routine, typename Row, std::size_t N, typename KeyOf,
          typename Normalise = decltype(&AsWritten)>
void ExpectTableFollowsRanges(std::string_view name, Routine roll, const std::array<Row, N>& rows,
                              KeyOf keyOf, Normalise normalise = &AsWritten) {
    SCOPED_TRACE(name);
    ExpectRowsFollowWidths(CountRowsShown(roll, rows, keyOf, normalise), Widths(rows));
}

// ---- The uniform draw ------------------------------------------------------

// Among many values a single one that comes twice as often, or never, is lost
// in the chi-square sum; the busiest and the idlest value are tested on
// their own. Each count is nearly Poisson; the chance that any of the values
// goes that far is at most their number times the chance for one of them.
double ExtremeCountsPValue(const std::vector<long>& counts, double mean) {
    const auto [lowest, highest] = std::ranges::minmax(counts);
    const double cells = static_cast<double>(counts.size());
    const double atLeastHighest = RegularizedGamma(static_cast<double>(highest), mean).lower;
    const double atMostLowest = RegularizedGamma(static_cast<double>(lowest) + 1, mean).upper;
    return std::min(1.0, cells * std::min(atLeastHighest, atMostLowest));
}

TEST(FrequenciesTest, UniformDrawHasNoBias) {
    for (const int n : {3, 100, 32767}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        TwisterRandom random(kSeed);
        const long draws = std::max(2'000'000L, 100L * n);
        std::vector<long> counts(static_cast<std::size_t>(n), 0);
        long outside = 0;
        for (long i = 0; i < draws; ++i) {
            const int draw = random.uniform(n);
            if (draw < 0 || draw >= n) {
                ++outside;
            } else {
                ++counts[static_cast<std::size_t>(draw)];
            }
        }
        EXPECT_EQ(outside, 0) << "draws outside 0.." << n - 1;
        EXPECT_GE(ChiSquarePValue(counts, std::vector<double>(counts.size(), 1.0)), kLevel);
        EXPECT_GE(ExtremeCountsPValue(counts, static_cast<double>(draws) / n), kLevel);
    }
}

// ---- The magic category table ----------------------------------------------

using category_table::kCategories;

std::size_t CategoryRowOf(MagicCategory category) {
    return static_cast<std::size_t>(
        std::ranges::find(kCategories, category, &category_table::CategoryRow::category) -
        kCategories.begin());
}

// Letter i makes one table roll; letter b rolls until a roll falls on armor,
// a sword or another weapon, so those three share the item by their widths.
TEST(FrequenciesTest, MagicCategoriesFollowTheirRanges) {
    struct Case {
        char letter;
        std::vector<MagicCategory> possible;
    };
    using enum MagicCategory;
    const std::vector<Case> cases{
        {'i',
         {potion, scroll, wandStaffRod, ring, miscItem, armor, missileWeapon, sword, otherWeapon}},
        {'b', {armor, sword, otherWeapon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("letter ") + c.letter);
        std::vector<int> widths = Widths(kCategories);
        for (std::size_t row = 0; row < kCategories.size(); ++row) {
            if (std::ranges::find(c.possible, kCategories[row].category) == c.possible.end()) {
                widths[row] = 0;
            }
        }
        TwisterRandom random(kSeed);
        RollWork work;
        RollContext context{random, BuiltInTables(), {}, work};
        std::vector<long> counts(kCategories.size(), 0);
        for (int i = 0; i < kItemRolls; ++i) {
            const MagicCounts allotted = AllotMagicItems(context, c.letter);
            ASSERT_EQ(std::accumulate(allotted.begin(), allotted.end(), 0), 1);
            const auto category = static_cast<MagicCategory>(
                std::ranges::find(allotted, std::int16_t{1}) - allotted.begin());
            ++counts[CategoryRowOf(category)];
        }
        ExpectRowsFollowWidths(counts, widths);
    }
}

// ---- The magic item tables -------------------------------------------------

// A ring of an element writes its element before the table's text.
std::string_view RingAsRolled(std::string_view line) {
    using namespace ring_table;
    const auto textOfKind = [](RingKind kind) {
        return std::ranges::find(kRings, kind, &RingRow::kind)->text;
    };
    const std::string_view elemental = textOfKind(RingKind::kElemental);
    if (!line.starts_with(textOfKind(RingKind::kDelusion)) && line.ends_with(elemental)) {
        return elemental;
    }
    return line;
}

// Armor for another wearer than a human names the wearer first.
std::string_view ArmorAsRolled(std::string_view line) {
    for (const TextRow& size : armor_tables::kSizes) {
        if (line.starts_with(size.text) && line.substr(size.text.size()).starts_with(" ")) {
            return line.substr(size.text.size() + 1);
        }
    }
    return line;
}

// Ammunition begins with the number of pieces.
std::string_view WithoutCount(std::string_view line) {
    return line.substr(std::min(line.find_first_not_of("0123456789"), line.size()));
}

std::string_view WithoutCountAndBlank(std::string_view line) {
    const std::string_view rest = WithoutCount(line);
    return rest.size() < line.size() ? rest.substr(1) : rest;
}

constexpr auto kKindAndBonus = [](const auto& row) { return std::string(row.kind) + " +"; };

TEST(FrequenciesTest, EachMagicItemTableFollowsItsRanges) {
    RollWork work;
    // The weapon routines have two forms; the level option picks one.
    const auto simple = [&work](RollItem roll) {
        return ItemWriter{roll, work, RollOptions{false, false, true}};
    };
    const auto full = [&work](RollItem roll) {
        return ItemWriter{roll, work, RollOptions{false, false, false}};
    };
    const auto item = [&work](RollItem roll) { return ItemWriter{roll, work}; };

    ExpectTableFollowsRanges("potions", item(RollPotion), potion_table::kPotions, kTextOf);
    ExpectTableFollowsRanges("scrolls", item(RollScroll), scroll_table::kScrolls, kTextOf);
    ExpectTableFollowsRanges("rings", item(RollRing), ring_table::kRings, kTextOf, RingAsRolled);
    ExpectTableFollowsRanges("wands, staves and rods", item(RollWandStaffRod),
                             wand_table::kWandsStavesRods, [](const wand_table::WandRow& row) {
                                 return std::string(row.prefix) + std::string(row.name);
                             });
    ExpectTableFollowsRanges("miscellaneous items", item(RollMiscItem), misc_item_table::kMiscItems,
                             kTextOf);
    ExpectTableFollowsRanges(
        "armor", item(RollArmor), armor_tables::kArmors,
        [](const armor_tables::ArmorRow& row) { return std::string(row.text) + " +"; },
        ArmorAsRolled);
    ExpectTableFollowsRanges("missile weapons below level 9", simple(RollMissileWeapon),
                             missile_weapon_tables::kSimpleMissiles, kTextOf, WithoutCount);
    ExpectTableFollowsRanges("missile weapons", full(RollMissileWeapon),
                             missile_weapon_tables::kMissileKinds, kKindAndBonus,
                             WithoutCountAndBlank);
    ExpectTableFollowsRanges("swords below level 9", simple(RollSword), sword_tables::kSimpleSwords,
                             kTextOf);
    ExpectTableFollowsRanges("swords", full(RollSword), sword_tables::kSwordKinds, kKindAndBonus);
    ExpectTableFollowsRanges("other weapons below level 9", simple(RollOtherWeapon),
                             other_weapon_tables::kSimpleOtherWeapons, kTextOf);
    ExpectTableFollowsRanges("other weapons", full(RollOtherWeapon),
                             other_weapon_tables::kOtherWeaponKinds, kKindAndBonus);
}

// ---- The gem classes -------------------------------------------------------

using namespace gem_tables;

// One line of the listing: the words that begin it for a single gem, and
// the group of the class table that sends a gem to it (the special row for
// starstone and the tristals).
struct ListedGem {
    std::string key;
    std::size_t group;
};

template <std::size_t N>
void AddKinds(std::vector<ListedGem>& lines, const std::array<GemKindRow, N>& kinds,
              std::size_t group) {
    for (const GemKindRow& kind : kinds) {
        lines.push_back({"1 " + std::string(kind.text) + std::string(kGems), group});
    }
}

std::vector<ListedGem> ListedGems() {
    std::vector<ListedGem> lines;
    AddKinds(lines, kClass1Kinds, 0);
    AddKinds(lines, kClass2Kinds, 1);
    AddKinds(lines, kClass3Kinds, 2);
    AddKinds(lines, kClass4Kinds, 3);
    AddKinds(lines, kClass5Kinds, 4);
    AddKinds(lines, kClass6Kinds, 5);
    AddKinds(lines, kClass7Kinds, 6);
    lines.push_back({"1 " + std::string(kStarstone) + std::string(kGems), kSpecialGem});
    for (const TextRow& colour : kTristalColours) {
        lines.push_back({"1 " + std::string(colour.text) + std::string(kTristals), kSpecialGem});
    }
    return lines;
}

std::size_t ClassRowOfGroup(std::size_t group) {
    return static_cast<std::size_t>(std::ranges::find(kClassTable, group, &GroupRow::group) -
                                    kClassTable.begin());
}

// One gem a hoard: its line names its kind, and so its class.
TEST(FrequenciesTest, GemClassesFollowTheirRanges) {
    for (const bool belowLevel9 : {false, true}) {
        SCOPED_TRACE(belowLevel9 ? "below level 9" : "level 9 and above");
        RollWork work;
        const std::vector<ListedGem> listed = ListedGems();
        std::array<ListedGem, 25> lines;
        ASSERT_EQ(listed.size(), lines.size());
        std::copy(listed.begin(), listed.end(), lines.begin());
        const std::vector<long> lineCounts = CountRowsShown(
            [&](Screen& out, Random& random) {
                RollContext context{random, BuiltInTables(), RollOptions{false, false, belowLevel9},
                                    work};
                std::vector<GemEntry> gems;
                RollGems(context, /*gemCount=*/1, gems);
                ShowGems(out, gems, /*menuColour=*/7);
            },
            lines, [](const ListedGem& line) { return line.key; });
        std::vector<long> classCounts(kClassTable.size(), 0);
        for (std::size_t line = 0; line < lineCounts.size(); ++line) {
            classCounts[ClassRowOfGroup(lines[line].group)] += lineCounts[line];
        }
        const int shift = belowLevel9 ? 10 : 0;
        ExpectRowsFollowWidths(classCounts, WidthsWithin(kClassTable, 1 - shift, 100 - shift));
    }
}

// ---- A referee's weights ----------------------------------------------------

// Rows weighted 1, 1 and 2 share one d4: a quarter, a quarter and a half.
TEST(FrequenciesTest, WeightsShareOneDieOfTheirSum) {
    const test::TempDir dir;
    dir.writeFile("potions.tsv",
                  "weight\ttext\n1\tpotion of one\n1\tpotion of two\n2\tpotion of four\n");
    const TableLoad load = LoadTables({dir.path().string()});
    ASSERT_TRUE(load.tables);
    const RollTables& tables = load.tables->tables();
    constexpr std::array<TextRow, 3> kShown{
        {{1, 1, "potion of one"}, {2, 2, "potion of two"}, {3, 4, "potion of four"}}};
    RollWork work;
    const std::vector<long> counts =
        CountRowsShown(ItemWriter{RollPotion, work, {}, &tables}, kShown, kTextOf);
    EXPECT_GE(ChiSquarePValue(counts, {1, 1, 2}), kLevel) << Report(counts, {1, 1, 2});
    EXPECT_LT(ChiSquarePValue(counts, {1, 2, 2}), kLevel) << Report(counts, {1, 1, 2});
}

}  // namespace
}  // namespace orv
