// The gem tables: the value classes, the special gems, the kinds of each
// class with their base values, the tristal colours, and the size and
// purity that vary a kind's value.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "treasure/tables.h"

namespace orv::gem_tables {

// The groups a gem waits in between the class roll and the kind roll:
// classes 1 to 7 at 0 to 6, then the tristals.
inline constexpr std::size_t kClassGroups = 7;
inline constexpr std::size_t kTristalGroup = 7;
inline constexpr std::size_t kSpecialGem = 99;  // class roll 98..100: a special gem
inline constexpr std::size_t kNoGem = 98;       // a row of the referee's that gives no gem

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
enum class SpecialGem { none, starstone, tristal };

struct SpecialRow {
    int low;
    int high;
    SpecialGem kind;
};

inline constexpr std::array<SpecialRow, 2> kSpecialTable{
    {{1, 2, SpecialGem::starstone}, {3, 4, SpecialGem::tristal}}};
static_assert(CoversRange(kSpecialTable, 1, 4));

// One kind of a class, and one line of the listing.
struct GemKindRow {
    int low;
    int high;
    std::string_view text;
    int baseValue;  // gold pieces a gem
};

inline constexpr std::array<GemKindRow, 3> kClass1Kinds{
    {{1, 1, "agate", 10}, {2, 2, "quartz", 10}, {3, 3, "turquoise", 10}}};
inline constexpr std::array<GemKindRow, 3> kClass2Kinds{
    {{1, 1, "crystal", 50}, {2, 2, "jasper", 50}, {3, 3, "onyx", 50}}};
inline constexpr std::array<GemKindRow, 5> kClass3Kinds{{{1, 1, "amber", 100},
                                                         {2, 2, "amethyst", 100},
                                                         {3, 3, "coral", 100},
                                                         {4, 4, "garnet", 100},
                                                         {5, 5, "jade", 100}}};
inline constexpr std::array<GemKindRow, 3> kClass4Kinds{
    {{1, 1, "aquamarine", 500}, {2, 2, "pearl", 500}, {3, 3, "topaz", 500}}};
inline constexpr std::array<GemKindRow, 2> kClass5Kinds{
    {{1, 2, "carbuncle", 1000}, {3, 4, "opal", 1000}}};
inline constexpr std::array<GemKindRow, 3> kClass6Kinds{
    {{1, 1, "emerald", 5000}, {2, 2, "ruby", 5000}, {3, 3, "sapphire", 5000}}};
// Rarer than class 6, and worth less.
inline constexpr std::array<GemKindRow, 2> kClass7Kinds{
    {{1, 2, "diamond", 1000}, {3, 4, "jacinth", 1000}}};
inline constexpr std::array<TextRow, 3> kTristalColours{
    {{1, 1, "golden yellow"}, {2, 2, "deep violet"}, {3, 3, "brilliant orange"}}};
static_assert(CoversRange(kClass1Kinds, 1, 3));
static_assert(CoversRange(kClass2Kinds, 1, 3));
static_assert(CoversRange(kClass3Kinds, 1, 5));
static_assert(CoversRange(kClass4Kinds, 1, 3));
static_assert(CoversRange(kClass5Kinds, 1, 4));
static_assert(CoversRange(kClass6Kinds, 1, 3));
static_assert(CoversRange(kClass7Kinds, 1, 4));
static_assert(CoversRange(kTristalColours, 1, 3));

// The listing's own words. After the kinds of the seven classes come the
// starstone (10 gp and a uniform draw 0..999) and the tristals by colour
// (10 and a draw 0..99, in hundreds of gold pieces).
inline constexpr std::string_view kGems = " gem(s) - ";
inline constexpr std::string_view kTristals = " tristal(s) - ";
inline constexpr std::string_view kGold = " gp each";
inline constexpr std::string_view kHundreds = " hundred gp each";
inline constexpr std::string_view kStarstone = "starstone";
inline constexpr int kSpecialGemBase = 10;
inline constexpr int kStarstoneSpan = 1000;
inline constexpr int kTristalSpan = 100;

// One size or purity roll. Both roll the same die with the same effects.
struct VariationRow {
    int low;
    int high;
    std::string_view text;  // empty: no word, the value unchanged
    double factor;
    bool rounded;  // the smallest two steps drop the fraction at once
};

inline constexpr std::array<VariationRow, 7> kGemSizes{{
    {1, 1, "very small ", 1.0 / 8, true},
    {2, 3, "small ", 1.0 / 4, true},
    {4, 5, "fairly small ", 1.0 / 2, false},
    {6, 7, "fairly large ", 2.0, false},
    {8, 9, "large ", 4.0, false},
    {10, 10, "very large ", 8.0, false},
    {11, 15, "", 1.0, false},
}};
static_assert(CoversRange(kGemSizes, 1, 15));

inline constexpr std::array<VariationRow, 7> kGemPurities{{
    {1, 1, "very poor ", 1.0 / 8, true},
    {2, 3, "poor ", 1.0 / 4, true},
    {4, 5, "fairly poor ", 1.0 / 2, false},
    {6, 7, "fairly good ", 2.0, false},
    {8, 9, "good ", 4.0, false},
    {10, 10, "very good ", 8.0, false},
    {11, 15, "", 1.0, false},
}};
static_assert(CoversRange(kGemPurities, 1, 15));

}  // namespace orv::gem_tables
