// The missile weapon tables: the finished texts below level 9, and the
// kinds of the full form with the bonus tables of ammunition and launchers,
// the launchers' ranges and the ammunition's talents.
#pragma once

#include <array>
#include <string_view>

#include "treasure/magic/weapon_lines.h"
#include "treasure/tables.h"

namespace orv::missile_weapon_tables {

// Which of the three quantities a simple row writes in front of its text.
enum class Quantity { kNone, kQ1, kQ2, kQ3 };

struct SimpleMissileRow {
    int low;
    int high;
    Quantity quantity;
    std::string_view text;
};

inline constexpr std::array<SimpleMissileRow, 27> kSimpleMissiles{{
    {1, 6, Quantity::kQ1, " arrows +1"},
    {7, 11, Quantity::kQ2, " arrows +2"},
    {12, 15, Quantity::kQ3, " arrows +3"},
    {16, 18, Quantity::kNone, "silver arrow +1"},
    {19, 20, Quantity::kNone, "silver arrow +2"},
    {21, 21, Quantity::kNone, "silver arrow +3"},
    {22, 25, Quantity::kNone, "blowgun +1"},
    {26, 28, Quantity::kNone, "bola +1"},
    {29, 33, Quantity::kNone, "short bow +1"},
    {34, 37, Quantity::kNone, "short bow +2"},
    {38, 40, Quantity::kNone, "short bow +3"},
    {41, 45, Quantity::kNone, "long bow +1"},
    {46, 49, Quantity::kNone, "long bow +2"},
    {50, 52, Quantity::kNone, "long bow +3"},
    {53, 57, Quantity::kNone, "light crossbow +1"},
    {58, 61, Quantity::kNone, "light crossbow +2"},
    {62, 64, Quantity::kNone, "light crossbow +3"},
    {65, 69, Quantity::kNone, "heavy crossbow +1"},
    {70, 73, Quantity::kNone, "heavy crossbow +2"},
    {74, 76, Quantity::kNone, "heavy crossbow +3"},
    {77, 82, Quantity::kQ1, " quarrels +1"},
    {83, 87, Quantity::kQ2, " quarrels +2"},
    {88, 91, Quantity::kQ3, " quarrels +3"},
    {92, 94, Quantity::kNone, "silver quarrel +1"},
    {95, 96, Quantity::kNone, "silver quarrel +2"},
    {97, 97, Quantity::kNone, "silver quarrel +3"},
    {98, 100, Quantity::kNone, "sling +1"},
}};
static_assert(CoversRange(kSimpleMissiles, 1, 100));

struct MissileKindRow {
    int low;
    int high;
    std::string_view kind;
    bool ammunition;
};

inline constexpr std::array<MissileKindRow, 9> kMissileKinds{{
    {1, 37, "arrows", true},
    {38, 59, "quarrels", true},
    {60, 70, "sling stones", true},
    {71, 72, "blowgun", false},
    {73, 80, "long bow", false},
    {81, 85, "short bow", false},
    {86, 87, "heavy crossbow", false},
    {88, 92, "light crossbow", false},
    {93, 100, "sling", false},
}};
static_assert(CoversRange(kMissileKinds, 1, 100));

// One draw on table 40 fixes the bonus, the special chance and the dice that
// count the pieces.
struct AmmunitionBonusRow {
    int low;
    int high;
    int bonus;
    int specialChance;
    int diceCount;
    int dieSides;
    int piecesAdded;
};

inline constexpr std::array<AmmunitionBonusRow, 5> kAmmunitionBonus{{
    {1, 40, 1, 30, 2, 10, 0},
    {41, 67, 2, 25, 2, 8, 0},
    {68, 84, 3, 20, 2, 6, 0},
    {85, 94, 4, 15, 2, 4, 0},
    {95, 100, 5, 10, 1, 4, 1},
}};
static_assert(CoversRange(kAmmunitionBonus, 1, 100));

// A launcher's special chance differs from the melee table 70 of the same name.
inline constexpr WeaponBonusTable kLauncherBonus{{
    {1, 70, 1, 30},
    {71, 88, 2, 25},
    {89, 96, 3, 20},
    {97, 99, 4, 15},
    {100, 100, 5, 10},
}};
static_assert(CoversRange(kLauncherBonus, 1, 100));

// By the range score, a d4 plus the bonus.
inline constexpr std::array<TextRow, 3> kRanges{{
    {2, 4, "normal"},
    {5, 7, "plus 50%"},
    {8, 9, "double"},
}};
static_assert(CoversRange(kRanges, 2, 9));

inline constexpr std::array<TextRow, 20> kAmmunitionTalents{{
    {1, 4, "biting"},     {5, 9, "blinking"},      {10, 14, "charming"},     {15, 21, "climbing"},
    {22, 31, "curing"},   {32, 34, "disarming"},   {35, 38, "dispelling"},   {39, 45, "flying"},
    {46, 52, "lighting"}, {53, 57, "penetrating"}, {58, 61, "refilling"},    {62, 67, "screaming"},
    {68, 72, "seeking"},  {73, 76, "sinking"},     {77, 78, "slaying"},      {79, 85, "speaking"},
    {86, 89, "stunning"}, {90, 91, "teleporting"}, {92, 96, "transporting"}, {97, 100, "wounding"},
}};
static_assert(CoversRange(kAmmunitionTalents, 1, 100));

}  // namespace orv::missile_weapon_tables
