// The armor tables: the wearer's size, the kind of armor and the bonus
// tables the kinds read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "treasure/tables.h"

namespace orv::armor_tables {

inline constexpr std::array<TextRow, 5> kSizes{{
    {1, 68, "human"},
    {69, 81, "dwarf"},
    {82, 91, "elf"},
    {92, 98, "halfling"},
    {99, 100, "giant"},
}};
static_assert(CoversRange(kSizes, 1, 100));

struct BonusRow {
    int low;
    int high;
    std::int16_t bonus;
    std::int16_t specialChance;  // percent chance of a power
};

using BonusTable = std::array<BonusRow, 5>;

// Each bonus table is named by the top of its +1 band: the heavier the
// armor, the likelier a high bonus.
inline constexpr BonusTable kBonus70{{
    {1, 70, 1, 10},
    {71, 88, 2, 15},
    {89, 96, 3, 20},
    {97, 99, 4, 25},
    {100, 100, 5, 30},
}};
static_assert(CoversRange(kBonus70, 1, 100));

inline constexpr BonusTable kBonus60{{
    {1, 60, 1, 10},
    {61, 81, 2, 15},
    {82, 92, 3, 20},
    {93, 98, 4, 25},
    {99, 100, 5, 30},
}};
static_assert(CoversRange(kBonus60, 1, 100));

inline constexpr BonusTable kBonus50{{
    {1, 50, 1, 10},
    {51, 74, 2, 15},
    {75, 88, 3, 20},
    {89, 96, 4, 25},
    {97, 100, 5, 30},
}};
static_assert(CoversRange(kBonus50, 1, 100));

inline constexpr BonusTable kBonus40{{
    {1, 40, 1, 10},
    {41, 67, 2, 15},
    {68, 84, 3, 20},
    {85, 94, 4, 25},
    {95, 100, 5, 30},
}};
static_assert(CoversRange(kBonus40, 1, 100));

struct ArmorRow {
    int low;
    int high;
    std::string_view text;
    const BonusTable* bonuses;
};

inline constexpr std::array<ArmorRow, 11> kArmors{{
    {1, 10, "leather armor", &kBonus70},
    {11, 17, "scale mail", &kBonus70},
    {18, 30, "chain mail", &kBonus60},
    {31, 39, "banded mail", &kBonus70},
    {40, 50, "plate mail", &kBonus50},
    {51, 55, "suit armor", &kBonus50},
    {56, 75, "shield", &kBonus40},
    {76, 77, "scale mail & shield", &kBonus70},
    {78, 79, "chain mail & shield", &kBonus60},
    {80, 90, "banded mail & shield", &kBonus70},
    {91, 100, "plate mail & shield", &kBonus50},
}};
static_assert(CoversRange(kArmors, 1, 100));

}  // namespace orv::armor_tables
