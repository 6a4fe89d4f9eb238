// The armor tables: the wearer's size, the kind of armor, the bonus tables
// the kinds read and the special powers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "treasure/tables.h"

namespace orv::armor_tables {

// A human wearer is the usual one: no word is written for it.
inline constexpr std::array<TextRow, 5> kSizes{{
    {1, 68, ""},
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

// A kind of armor with none is written as its text alone, without a bonus
// or a power.
enum class ArmorBonus { none, table40, table50, table60, table70 };

struct ArmorRow {
    int low;
    int high;
    std::string_view text;
    ArmorBonus bonuses;
};

inline constexpr std::array<ArmorRow, 11> kArmors{{
    {1, 10, "leather armor", ArmorBonus::table70},
    {11, 17, "scale mail", ArmorBonus::table70},
    {18, 30, "chain mail", ArmorBonus::table60},
    {31, 39, "banded mail", ArmorBonus::table70},
    {40, 50, "plate mail", ArmorBonus::table50},
    {51, 55, "suit armor", ArmorBonus::table50},
    {56, 75, "shield", ArmorBonus::table40},
    {76, 77, "scale mail & shield", ArmorBonus::table70},
    {78, 79, "chain mail & shield", ArmorBonus::table60},
    {80, 90, "banded mail & shield", ArmorBonus::table70},
    {91, 100, "plate mail & shield", ArmorBonus::table50},
}};
static_assert(CoversRange(kArmors, 1, 100));

inline constexpr std::array<TextRow, 12> kPowers{{
    {1, 7, "absorption"},
    {8, 17, "charm"},
    {18, 32, "cure wounds"},
    {33, 42, "electricity"},
    {43, 47, "energy drain"},
    {48, 50, "ethreality"},
    {51, 60, "fly"},
    {61, 66, "gaseous form"},
    {67, 75, "haste"},
    {76, 85, "invisibility"},
    {86, 93, "reflection"},
    {94, 100, "remove curse"},
}};
static_assert(CoversRange(kPowers, 1, 100));

}  // namespace orv::armor_tables
