// The gem list: every gem is sorted into a value class, then into a kind of
// its class; the gems of one kind share one line, one size, one purity and
// one value. Four rare special gems follow the ordinary kinds.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "treasure/hoard/hoard.h"
#include "treasure/menus/pauses.h"
#include "treasure/tables.h"

namespace orv {

namespace {

// The 25 lines of the listing, in listing order: the 21 kinds of the
// table, then starstone and the three tristals. A line's value is its base
// plus, for the special gems, a uniform draw 0..span-1; tristals count
// hundreds of gold pieces.
struct GemLine {
    std::string_view name;
    std::string_view joiner;  // between the name and the value
    int baseValue;
    int randomSpan;  // 0: no draw
    std::string_view unit;
};

constexpr std::string_view kGems = " gem(s) - ";
constexpr std::string_view kTristals = " tristal(s) - ";
constexpr std::string_view kGold = " gp each";
constexpr std::string_view kHundreds = " hundred gp each";

constexpr std::array<GemLine, 25> kGemLines{{
    {"agate", kGems, 10, 0, kGold},
    {"quartz", kGems, 10, 0, kGold},
    {"turquoise", kGems, 10, 0, kGold},
    {"crystal", kGems, 50, 0, kGold},
    {"jasper", kGems, 50, 0, kGold},
    {"onyx", kGems, 50, 0, kGold},
    {"amber", kGems, 100, 0, kGold},
    {"amethyst", kGems, 100, 0, kGold},
    {"coral", kGems, 100, 0, kGold},
    {"garnet", kGems, 100, 0, kGold},
    {"jade", kGems, 100, 0, kGold},
    {"aquamarine", kGems, 500, 0, kGold},
    {"pearl", kGems, 500, 0, kGold},
    {"topaz", kGems, 500, 0, kGold},
    {"carbuncle", kGems, 1000, 0, kGold},
    {"opal", kGems, 1000, 0, kGold},
    {"emerald", kGems, 5000, 0, kGold},
    {"ruby", kGems, 5000, 0, kGold},
    {"sapphire", kGems, 5000, 0, kGold},
    {"diamond", kGems, 1000, 0, kGold},
    {"jacinth", kGems, 1000, 0, kGold},
    {"starstone", kGems, 10, 1000, kGold},
    {"golden yellow", kTristals, 10, 100, kHundreds},
    {"deep violet", kTristals, 10, 100, kHundreds},
    {"brilliant orange", kTristals, 10, 100, kHundreds},
}};

constexpr std::size_t kStarstone = 21;
constexpr std::size_t kGoldenYellowTristal = 22;
constexpr std::size_t kDeepVioletTristal = 23;
constexpr std::size_t kBrilliantOrangeTristal = 24;

// The groups a gem waits in between the class roll and the kind roll:
// classes 1 to 7 at 0 to 6, then the tristals.
constexpr std::size_t kClassGroups = 7;
constexpr std::size_t kTristalGroup = 7;
constexpr std::size_t kSpecialGem = 99;  // class roll 98..100: a special gem

struct GroupRow {
    int low;
    int high;
    std::size_t group;
};

constexpr std::array<GroupRow, 8> kClassTable{{
    {-10, 3, 0},
    {4, 10, 1},
    {11, 25, 2},
    {26, 46, 3},
    {47, 71, 4},
    {72, 90, 5},
    {91, 97, 6},
    {98, 100, kSpecialGem},
}};
static_assert(CoversRange(kClassTable, -10, 100));

// A special gem: a starstone goes straight to its line, a tristal waits for
// its colour roll.
struct SpecialRow {
    int low;
    int high;
    bool tristal;
};

constexpr std::array<SpecialRow, 2> kSpecialTable{{{1, 2, false}, {3, 4, true}}};
static_assert(CoversRange(kSpecialTable, 1, 4));

struct KindRow {
    int low;
    int high;
    std::size_t line;  // the kind's place in kGemLines
};

constexpr std::array<KindRow, 3> kClass1Kinds{{{1, 1, 0}, {2, 2, 1}, {3, 3, 2}}};
constexpr std::array<KindRow, 3> kClass2Kinds{{{1, 1, 3}, {2, 2, 4}, {3, 3, 5}}};
constexpr std::array<KindRow, 5> kClass3Kinds{
    {{1, 1, 6}, {2, 2, 7}, {3, 3, 8}, {4, 4, 9}, {5, 5, 10}}};
constexpr std::array<KindRow, 3> kClass4Kinds{{{1, 1, 11}, {2, 2, 12}, {3, 3, 13}}};
constexpr std::array<KindRow, 2> kClass5Kinds{{{1, 2, 14}, {3, 4, 15}}};
constexpr std::array<KindRow, 3> kClass6Kinds{{{1, 1, 16}, {2, 2, 17}, {3, 3, 18}}};
constexpr std::array<KindRow, 2> kClass7Kinds{{{1, 2, 19}, {3, 4, 20}}};
constexpr std::array<KindRow, 3> kTristalColours{
    {{1, 1, kGoldenYellowTristal}, {2, 2, kDeepVioletTristal}, {3, 3, kBrilliantOrangeTristal}}};
static_assert(CoversRange(kClass1Kinds, 1, 3));
static_assert(CoversRange(kClass2Kinds, 1, 3));
static_assert(CoversRange(kClass3Kinds, 1, 5));
static_assert(CoversRange(kClass4Kinds, 1, 3));
static_assert(CoversRange(kClass5Kinds, 1, 4));
static_assert(CoversRange(kClass6Kinds, 1, 3));
static_assert(CoversRange(kClass7Kinds, 1, 4));
static_assert(CoversRange(kTristalColours, 1, 3));

// One size or purity roll: both use the same roll and the same effects.
struct VariationRow {
    int low;
    int high;
    std::string_view sizeText;
    std::string_view purityText;
    double factor;
    bool rounded;  // the smallest two steps drop the fraction at once
};

constexpr std::array<VariationRow, 7> kVariationTable{{
    {1, 1, "very small ", "very poor ", 1.0 / 8, true},
    {2, 3, "small ", "poor ", 1.0 / 4, true},
    {4, 5, "fairly small ", "fairly poor ", 1.0 / 2, false},
    {6, 7, "fairly large ", "fairly good ", 2.0, false},
    {8, 9, "large ", "good ", 4.0, false},
    {10, 10, "very large ", "very good ", 8.0, false},
    {11, 15, "", "", 1.0, false},
}};
static_assert(CoversRange(kVariationTable, 1, 15));

constexpr std::int16_t kLinesBeforePause = 16;

using GroupCounts = std::array<std::int16_t, kClassGroups + 1>;
using LineCounts = std::array<std::int16_t, kGemLines.size()>;

const VariationRow& RollVariation(Random& random, double& value) {
    const VariationRow& row = LookUp(kVariationTable, Roll(random, 15));
    value *= row.factor;
    if (row.rounded) {
        value = std::round(value);  // halves away from zero
    }
    return row;
}

void AddSpecialGem(Random& random, GroupCounts& groups, LineCounts& lines) {
    if (LookUp(kSpecialTable, Roll(random, 4)).tristal) {
        ++groups[kTristalGroup];
    } else {
        ++lines[kStarstone];
    }
}

void ClassifyGems(Random& random, bool belowLevel9, std::int16_t gemCount, GroupCounts& groups,
                  LineCounts& lines) {
    for (std::int16_t gem = 0; gem < gemCount; ++gem) {
        const int roll = PercentRoll(random) - (belowLevel9 ? 10 : 0);
        const std::size_t group = LookUp(kClassTable, roll).group;
        if (group == kSpecialGem) {
            AddSpecialGem(random, groups, lines);
        } else {
            ++groups[group];
        }
    }
}

template <std::size_t N>
void ResolveKinds(Random& random, const std::array<KindRow, N>& kinds, std::int16_t gems,
                  LineCounts& lines) {
    for (std::int16_t gem = 0; gem < gems; ++gem) {
        ++lines[LookUp(kinds, Roll(random, kinds.back().high)).line];
    }
}

void ResolveAllKinds(Random& random, const GroupCounts& groups, LineCounts& lines) {
    ResolveKinds(random, kClass1Kinds, groups[0], lines);
    ResolveKinds(random, kClass2Kinds, groups[1], lines);
    ResolveKinds(random, kClass3Kinds, groups[2], lines);
    ResolveKinds(random, kClass4Kinds, groups[3], lines);
    ResolveKinds(random, kClass5Kinds, groups[4], lines);
    ResolveKinds(random, kClass6Kinds, groups[5], lines);
    ResolveKinds(random, kClass7Kinds, groups[6], lines);
    ResolveKinds(random, kTristalColours, groups[kTristalGroup], lines);
}

// Rounded, halves away from zero, right-aligned in at least two columns.
std::string ValueField(double value) {
    std::string text = std::to_string(std::lround(value));
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), ' ');
    }
    return text;
}

void PrepareLine(Random& random, const GemLine& line, bool varySize, bool varyPurity,
                 GemWork& work) {
    work.value = line.baseValue;
    if (line.randomSpan > 0) {
        work.value += random.uniform(line.randomSpan);
    }
    work.sizeText.clear();
    work.purityText.clear();
    if (varySize) {
        VaryGemSize(random, work.value, work.sizeText);
    }
    if (varyPurity) {
        VaryGemPurity(random, work.value, work.purityText);
    }
}

void WriteGemLine(Screen& out, const GemLine& line, std::int16_t count, const GemWork& work) {
    out.write(static_cast<long>(count));
    out.write(" ");
    out.write(work.sizeText);
    out.write(work.purityText);
    out.write(line.name);
    out.write(line.joiner);
    out.write(ValueField(work.value));
    out.writeLine(line.unit);
}

}  // namespace

// A roll of 11 to 15 has no word and leaves the text as it was.
void VaryGemSize(Random& random, double& value, std::string& sizeText) {
    const VariationRow& row = RollVariation(random, value);
    if (!row.sizeText.empty()) {
        sizeText = row.sizeText;
    }
}

void VaryGemPurity(Random& random, double& value, std::string& purityText) {
    const VariationRow& row = RollVariation(random, value);
    if (!row.purityText.empty()) {
        purityText = row.purityText;
    }
}

void RollGems(Screen& out, Random& random, bool varySize, bool varyPurity, bool belowLevel9,
              std::int16_t gemCount, GemWork& work, int menuColour) {
    GroupCounts groups{};
    LineCounts lines{};
    ClassifyGems(random, belowLevel9, gemCount, groups, lines);
    ResolveAllKinds(random, groups, lines);

    out.endLine();
    std::int16_t printed = 0;
    for (std::size_t i = 0; i < kGemLines.size(); ++i) {
        // Every line draws its value and variations, present or not.
        PrepareLine(random, kGemLines[i], varySize, varyPurity, work);
        if (lines[i] <= 0) {
            continue;
        }
        WriteGemLine(out, kGemLines[i], lines[i], work);
        if (++printed == kLinesBeforePause) {
            MorePause(out, menuColour);
        }
    }
}

}  // namespace orv
