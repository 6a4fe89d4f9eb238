// The tables of other weapons: the finished texts below level 9, and the
// kinds of the full form with their bonus tables.
#pragma once

#include <array>
#include <string_view>

#include "treasure/magic/weapon_lines.h"
#include "treasure/tables.h"

namespace orv::other_weapon_tables {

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
static_assert(CoversRange(kSimpleOtherWeapons, 1, 100));

struct OtherWeaponKindRow {
    int low;
    int high;
    std::string_view kind;
    const WeaponBonusTable* bonusTable;
};

// A "(returning)" kind takes the bonus table of its plain kind.
inline constexpr std::array<OtherWeaponKindRow, 21> kOtherWeaponKinds{{
    {1, 9, "battle axe", &kBonusTable60},
    {10, 15, "hand axe", &kBonusTable50},
    {16, 17, "hand axe (returning)", &kBonusTable50},
    {18, 20, "blackjack", &kBonusTable60},
    {21, 22, "bola", &kBonusTable50},
    {23, 23, "bola (returning)", &kBonusTable50},
    {24, 28, "club", &kBonusTable60},
    {29, 40, "dagger", &kBonusTable50},
    {41, 43, "dagger (returning)", &kBonusTable50},
    {44, 53, "war hammer", &kBonusTable60},
    {54, 56, "war hammer (returning)", &kBonusTable60},
    {57, 59, "javelin", &kBonusTable50},
    {60, 60, "javelin (returning)", &kBonusTable50},
    {61, 64, "lance", &kBonusTable70},
    {65, 76, "mace", &kBonusTable60},
    {77, 78, "net", &kBonusTable50},
    {79, 79, "net (returning)", &kBonusTable50},
    {80, 84, "polearm", &kBonusTable70},
    {85, 94, "spear", &kBonusTable50},
    {95, 97, "spear (returning)", &kBonusTable50},
    {98, 100, "whip", &kBonusTable60},
}};
static_assert(CoversRange(kOtherWeaponKinds, 1, 100));

}  // namespace orv::other_weapon_tables
