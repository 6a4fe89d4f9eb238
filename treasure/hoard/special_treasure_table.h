// The special treasure table: books, furs, incense, perfume, rugs, silk,
// skins, spice, statuettes and wine, each with the dice of its value and,
// for goods sold by the unit, the die of the number of units.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::special_treasure_table {

// The value is (dice dSides + add) x times; unitsDie 0: not sold by the unit.
struct SpecialTreasureRow {
    int low;
    int high;
    std::string_view text;
    int dice;
    int sides;
    int add;
    int times;
    int unitsDie;
    std::string_view unitsBefore;
    std::string_view unitsAfter;
    std::string_view unit;  // one unit, as a script names it
};

inline constexpr std::string_view kSquareYards = " sqr yrd(s))";

inline constexpr std::array<SpecialTreasureRow, 16> kSpecialTreasures{{
    {1, 10, "rare book", 1, 100, 0, 10, 0, "", "", ""},
    {11, 12, "fur pelt", 1, 4, 0, 1, 0, "", "", ""},
    {13, 17, "fur cape", 1, 6, 0, 100, 0, "", "", ""},
    {18, 20, "fur coat", 3, 4, 0, 100, 0, "", "", ""},
    {21, 22, "rare fur pelt", 2, 6, 0, 1, 0, "", "", ""},
    {23, 27, "rare fur cape", 4, 6, 0, 100, 0, "", "", ""},
    {28, 30, "rare fur coat", 1, 6, 0, 1000, 0, "", "", ""},
    {31, 35, "rare incense", 5, 6, 0, 1, 6, " each stick (", " stick(s))", "stick"},
    {36, 40, "rare perfume", 1, 10, 5, 10, 6, " each vial (", " vial(s))", "vial"},
    {41, 55, "rug/tapestry", 2, 10, 0, 1, 3, " each square yard (", kSquareYards, "sqr yrd"},
    {56, 65, "silk", 1, 8, 0, 1, 20, " each square yard (", kSquareYards, "sqr yrd"},
    {66, 75, "animal skin", 1, 10, 0, 1, 0, "", "", ""},
    {76, 85, "monster skin", 1, 10, 0, 100, 0, "", "", ""},
    {86, 90, "rare spice", 4, 4, 0, 1, 6, " each cn of encumbrance (", " cn(s))", "cn"},
    {91, 95, "statuette", 1, 10, 0, 100, 0, "", "", ""},
    {96, 100, "rare wine", 1, 6, 0, 1, 6, " each bottle (", " bottle(s))", "bottle"},
}};
static_assert(CoversRange(kSpecialTreasures, 1, 100));

}  // namespace orv::special_treasure_table
