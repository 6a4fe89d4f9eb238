// The gem tables: the 25 lines of the listing, the value classes and the
// kinds of each class.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "treasure/tables.h"

namespace orv::gem_tables {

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

inline constexpr std::string_view kGems = " gem(s) - ";
inline constexpr std::string_view kTristals = " tristal(s) - ";
inline constexpr std::string_view kGold = " gp each";
inline constexpr std::string_view kHundreds = " hundred gp each";

inline constexpr std::array<GemLine, 25> kGemLines{{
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

inline constexpr std::size_t kStarstone = 21;
inline constexpr std::size_t kGoldenYellowTristal = 22;
inline constexpr std::size_t kDeepVioletTristal = 23;
inline constexpr std::size_t kBrilliantOrangeTristal = 24;

// The groups a gem waits in between the class roll and the kind roll:
// classes 1 to 7 at 0 to 6, then the tristals.
inline constexpr std::size_t kClassGroups = 7;
inline constexpr std::size_t kTristalGroup = 7;
inline constexpr std::size_t kSpecialGem = 99;  // class roll 98..100: a special gem

struct GroupRow {
    int low;
    int high;
    std::size_t group;
};

inline constexpr std::array<GroupRow, 8> kClassTable{{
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

inline constexpr std::array<SpecialRow, 2> kSpecialTable{{{1, 2, false}, {3, 4, true}}};
static_assert(CoversRange(kSpecialTable, 1, 4));

struct KindRow {
    int low;
    int high;
    std::size_t line;  // the kind's place in kGemLines
};

inline constexpr std::array<KindRow, 3> kClass1Kinds{{{1, 1, 0}, {2, 2, 1}, {3, 3, 2}}};
inline constexpr std::array<KindRow, 3> kClass2Kinds{{{1, 1, 3}, {2, 2, 4}, {3, 3, 5}}};
inline constexpr std::array<KindRow, 5> kClass3Kinds{
    {{1, 1, 6}, {2, 2, 7}, {3, 3, 8}, {4, 4, 9}, {5, 5, 10}}};
inline constexpr std::array<KindRow, 3> kClass4Kinds{{{1, 1, 11}, {2, 2, 12}, {3, 3, 13}}};
inline constexpr std::array<KindRow, 2> kClass5Kinds{{{1, 2, 14}, {3, 4, 15}}};
inline constexpr std::array<KindRow, 3> kClass6Kinds{{{1, 1, 16}, {2, 2, 17}, {3, 3, 18}}};
inline constexpr std::array<KindRow, 2> kClass7Kinds{{{1, 2, 19}, {3, 4, 20}}};
inline constexpr std::array<KindRow, 3> kTristalColours{
    {{1, 1, kGoldenYellowTristal}, {2, 2, kDeepVioletTristal}, {3, 3, kBrilliantOrangeTristal}}};
static_assert(CoversRange(kClass1Kinds, 1, 3));
static_assert(CoversRange(kClass2Kinds, 1, 3));
static_assert(CoversRange(kClass3Kinds, 1, 5));
static_assert(CoversRange(kClass4Kinds, 1, 3));
static_assert(CoversRange(kClass5Kinds, 1, 4));
static_assert(CoversRange(kClass6Kinds, 1, 3));
static_assert(CoversRange(kClass7Kinds, 1, 4));
static_assert(CoversRange(kTristalColours, 1, 3));

}  // namespace orv::gem_tables
