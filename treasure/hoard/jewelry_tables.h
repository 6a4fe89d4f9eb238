// The jewelry tables: the value of a piece, and the three lists of names
// that the value chooses from.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::jewelry_tables {

// Cheap below 4000 gp, fine from 4000 to 14999, precious from 15000 up.
enum class NameList { none, cheap, fine, precious };

struct JewelryValueRow {
    int low;
    int high;
    std::string_view text;  // the value as shown
    int valueGp;            // the value as counted
    NameList names;
};

// The two top values did not fit the game's 16-bit numbers and were always
// shown in words.
inline constexpr std::array<JewelryValueRow, 17> kValueTable{{
    {-10, 1, "100", 100, NameList::cheap},
    {2, 3, "500", 500, NameList::cheap},
    {4, 6, "1000", 1000, NameList::cheap},
    {7, 10, "1500", 1500, NameList::cheap},
    {11, 16, "2000", 2000, NameList::cheap},
    {17, 24, "2500", 2500, NameList::cheap},
    {25, 34, "3000", 3000, NameList::cheap},
    {35, 45, "4000", 4000, NameList::fine},
    {46, 58, "5000", 5000, NameList::fine},
    {59, 69, "7500", 7500, NameList::fine},
    {70, 78, "10000", 10000, NameList::fine},
    {79, 85, "15000", 15000, NameList::precious},
    {86, 90, "20000", 20000, NameList::precious},
    {91, 94, "25000", 25000, NameList::precious},
    {95, 97, "30000", 30000, NameList::precious},
    {98, 99, "40 thousand", 40000, NameList::precious},
    {100, 100, "50 thousand", 50000, NameList::precious},
}};
static_assert(CoversRange(kValueTable, -10, 100));

inline constexpr std::array<TextRow, 10> kCheapNames{{{1, 1, "anklet"},
                                                      {2, 2, "beads"},
                                                      {3, 3, "bracelet"},
                                                      {4, 4, "brooch"},
                                                      {5, 5, "buckle"},
                                                      {6, 6, "cameo"},
                                                      {7, 7, "chain"},
                                                      {8, 8, "clasp"},
                                                      {9, 9, "locket"},
                                                      {10, 10, "pin"}}};
inline constexpr std::array<TextRow, 10> kFineNames{{{1, 1, "armband"},
                                                     {2, 2, "belt"},
                                                     {3, 3, "collar"},
                                                     {4, 4, "earring"},
                                                     {5, 5, "four-leaf clover"},
                                                     {6, 6, "heart"},
                                                     {7, 7, "leaf"},
                                                     {8, 8, "necklace"},
                                                     {9, 9, "pendant"},
                                                     {10, 10, "rabbit's foot"}}};
inline constexpr std::array<TextRow, 10> kPreciousNames{{{1, 1, "amulet"},
                                                         {2, 2, "crown"},
                                                         {3, 3, "diadem"},
                                                         {4, 4, "medallion"},
                                                         {5, 5, "orb"},
                                                         {6, 6, "ring"},
                                                         {7, 7, "scarab"},
                                                         {8, 8, "scepter"},
                                                         {9, 9, "talisman"},
                                                         {10, 10, "tiara"}}};
static_assert(CoversRange(kCheapNames, 1, 10));
static_assert(CoversRange(kFineNames, 1, 10));
static_assert(CoversRange(kPreciousNames, 1, 10));

}  // namespace orv::jewelry_tables
