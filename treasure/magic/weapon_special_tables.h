// The tables of a full-form weapon's extra property: the extra bonus by the
// mode (a talent when it is 0), the enemy kinds and the talents.
#pragma once

#include <array>
#include <cstdint>

#include "treasure/tables.h"

namespace orv::weapon_special_tables {

// A non-zero bonus makes RollWeaponSpecial draw an enemy kind, and 0 makes it draw a talent, so a
// weapon gets one or the other.
struct ExtraBonusRow {
    int low;
    int high;
    std::int16_t extraBonus;  // 0: the weapon gets a talent instead
};

// The bonus is added to the sword's own when printed: a draw of 60 gives 3, and a +2 sword then
// reads "+2, +5 vs" its enemy. The 0 row covers 76 to 100, a talent 25 times in 100.
inline constexpr std::array<ExtraBonusRow, 6> kSwordExtraBonus{{
    {1, 29, 1},
    {30, 50, 2},
    {51, 64, 3},
    {65, 72, 4},
    {73, 75, 5},
    {76, 100, 0},
}};
static_assert(CoversRange(kSwordExtraBonus, 1, 100));

// Here the 0 row covers only 86 to 100, so a talent comes up 15 times in 100. In talent-only mode
// a d100 is still drawn, but no table is read.
inline constexpr std::array<ExtraBonusRow, 6> kStandardExtraBonus{{
    {1, 33, 1},
    {34, 57, 2},
    {58, 73, 3},
    {74, 82, 4},
    {83, 85, 5},
    {86, 100, 0},
}};
static_assert(CoversRange(kStandardExtraBonus, 1, 100));

// Printed straight after " vs ", which is why the kinds are plurals or group names without an
// article.
inline constexpr std::array<TextRow, 14> kEnemyKinds{{
    {1, 6, "bugs"},
    {7, 9, "constructs"},
    {10, 15, "dragonkind"},
    {16, 24, "enchanted monsters"},
    {25, 36, "giantkind"},
    {37, 48, "lycantheropes"},
    {49, 52, "planar monsters"},
    {53, 58, "regenerating monsters"},
    {59, 67, "reptiles and dinosaurs"},
    {68, 70, "spell-immune monsters"},
    {71, 76, "spellcasters"},
    {77, 88, "undead"},
    {89, 94, "water-breathing monsters"},
    {95, 100, "weapon-using monsters"},
}};
static_assert(CoversRange(kEnemyKinds, 1, 100));

// Printed after a comma and a blank, following the weapon's bonus.
inline constexpr std::array<TextRow, 21> kTalents{{
    {1, 5, "breathing"},    {6, 12, "charming"},  {13, 16, "deceiving"},     {17, 23, "defending"},
    {24, 25, "deflecting"}, {26, 27, "draining"}, {28, 32, "extinguishing"}, {33, 38, "finding"},
    {39, 43, "flaming"},    {44, 46, "flying"},   {47, 54, "healing"},       {55, 59, "hiding"},
    {60, 65, "holding"},    {66, 73, "lighting"}, {74, 79, "silencing"},     {80, 81, "slicing"},
    {82, 85, "slowing"},    {86, 89, "speeding"}, {90, 94, "translating"},   {95, 99, "watching"},
    {100, 100, "wishing"},
}};
static_assert(CoversRange(kTalents, 1, 100));

}  // namespace orv::weapon_special_tables
