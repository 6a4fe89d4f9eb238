// The tables of other weapons: the finished texts below level 9, and the
// kinds of the full form with their bonus tables.
#pragma once

#include <array>
#include <string_view>

#include "treasure/magic/weapon_lines.h"
#include "treasure/tables.h"

namespace orv::other_weapon_tables {

// Holds the rows behind both forms of RollOtherWeaponFrom. The short form rolls once and the row
// is the whole weapon: a 17 gives "hand axe +2". The full form rolls a kind, follows the bonus
// table named in its row for the bonus and the chance of a special, and only then writes the line.
// In both, a row takes every roll from its low to its high number.
inline constexpr std::array<TextRow, 31> kSimpleOtherWeapons{{
    {1, 5, "battle axe +1"},
    {6, 8, "battle axe +2"},
    {9, 10, "battle axe +3"},
    {11, 15, "hand axe +1"},
    {16, 18, "hand axe +2"},
    {19, 20, "hand axe +3"},
    {21, 25, "dagger +1"},
    {26, 28, "dagger +2"},
    {29, 30, "dagger +3"},
    {31, 35, "throwing hammer +1"},
    {36, 38, "throwing hammer +2"},
    {39, 40, "throwing hammer +3"},
    {41, 45, "war hammer +1"},
    {46, 48, "war hammer +2"},
    {49, 50, "war hammer +3"},
    {51, 55, "mace +1"},
    {56, 58, "mace +2"},
    {59, 60, "mace +3"},
    {61, 65, "polearm +1"},
    {66, 68, "polearm +2"},
    {69, 70, "polearm +3"},
    {71, 72, "horned shield +1"},
    {73, 75, "knife shield +1"},
    {76, 78, "sword shield +1"},
    {79, 80, "tusked shield +1"},
    {81, 85, "spear +1"},
    {86, 88, "spear +2"},
    {89, 90, "spear +3"},
    {91, 95, "staff +1"},
    {96, 98, "staff +2"},
    {99, 100, "staff +3"},
}};
// Nine of the ten blocks of ten numbers hold one weapon, with five numbers for +1, three for +2
// and two for +3. The block 71 to 80 holds four shields instead, all +1. Moving one row's end
// means moving its neighbour's start too.
static_assert(CoversRange(kSimpleOtherWeapons, 1, 100));

using OtherWeaponKindRow = WeaponKindRow;

// A "(returning)" kind takes the bonus table of its plain kind.
inline constexpr std::array<OtherWeaponKindRow, 21> kOtherWeaponKinds{{
    {1, 9, "battle axe", WeaponBonus::table60},
    {10, 15, "hand axe", WeaponBonus::table50},
    {16, 17, "hand axe (returning)", WeaponBonus::table50},
    {18, 20, "blackjack", WeaponBonus::table60},
    {21, 22, "bola", WeaponBonus::table50},
    {23, 23, "bola (returning)", WeaponBonus::table50},
    {24, 28, "club", WeaponBonus::table60},
    {29, 40, "dagger", WeaponBonus::table50},
    {41, 43, "dagger (returning)", WeaponBonus::table50},
    {44, 53, "war hammer", WeaponBonus::table60},
    {54, 56, "war hammer (returning)", WeaponBonus::table60},
    {57, 59, "javelin", WeaponBonus::table50},
    {60, 60, "javelin (returning)", WeaponBonus::table50},
    {61, 64, "lance", WeaponBonus::table70},
    {65, 76, "mace", WeaponBonus::table60},
    {77, 78, "net", WeaponBonus::table50},
    {79, 79, "net (returning)", WeaponBonus::table50},
    {80, 84, "polearm", WeaponBonus::table70},
    {85, 94, "spear", WeaponBonus::table50},
    {95, 97, "spear (returning)", WeaponBonus::table50},
    {98, 100, "whip", WeaponBonus::table60},
}};
// These texts carry no bonus, since the roller passes it on separately. No row here uses
// WeaponBonus::none, which would end the line after the kind alone.
static_assert(CoversRange(kOtherWeaponKinds, 1, 100));

}  // namespace orv::other_weapon_tables
