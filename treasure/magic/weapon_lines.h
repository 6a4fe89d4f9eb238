// What the full-form weapons share: the bonus rows with the special chance
// that follows from the bonus, the bonus tables of swords and other weapons,
// the kinds that name their bonus table, and the drawing and showing of a
// weapon's extra property.
#pragma once

#include <array>
#include <string_view>

#include "treasure/record/hoard.h"
#include "treasure/state.h"
#include "treasure/tables.h"

namespace orv {

struct RollTables;
struct RollContext;

struct WeaponBonusRow {
    int low;
    int high;
    int bonus;
    int specialChance;
};

using WeaponBonusTable = std::array<WeaponBonusRow, 5>;

// Each melee bonus table is named by the top of its +1 band.
inline constexpr WeaponBonusTable kBonusTable50{{
    {1, 50, 1, 40},
    {51, 74, 2, 30},
    {75, 88, 3, 20},
    {89, 96, 4, 15},
    {97, 100, 5, 10},
}};
static_assert(CoversRange(kBonusTable50, 1, 100));

inline constexpr WeaponBonusTable kBonusTable60{{
    {1, 60, 1, 40},
    {61, 81, 2, 30},
    {82, 92, 3, 20},
    {93, 98, 4, 15},
    {99, 100, 5, 10},
}};
static_assert(CoversRange(kBonusTable60, 1, 100));

inline constexpr WeaponBonusTable kBonusTable70{{
    {1, 70, 1, 40},
    {71, 88, 2, 30},
    {89, 96, 3, 20},
    {97, 99, 4, 15},
    {100, 100, 5, 10},
}};
static_assert(CoversRange(kBonusTable70, 1, 100));

// The bonus table a kind of sword or other weapon reads. A kind with none
// is written as its text alone, without a bonus or an extra property.
enum class WeaponBonus { none, table50, table60, table70 };

struct WeaponKindRow {
    int low;
    int high;
    std::string_view kind;
    WeaponBonus bonusTable;
};

// The bonus table of that name among the tables in force.
Table<WeaponBonusRow> WeaponBonusTableOf(const RollTables& tables, WeaponBonus bonusTable);

// Draws the special-chance d100; a draw up to the chance gives the session's
// weapon record its extra property by the record's mode flags, any other
// empties the record so that an earlier weapon's property is never shown
// again.
void DrawSpecialByChance(RollContext& context, int specialChance);

// Adds "kind +bonus", then ", +total vs enemy" or ", talent" when there is
// one, to the item's last line, and notes the bonus and the property.
void AddWeaponWithSpecial(RollContext& context, MagicEntry& item, std::string_view kind, int bonus,
                          const WeaponSpecial& special);

}  // namespace orv
