// Magic armor and shields: the wearer's size, the kind of armor, its bonus
// and, by chance, a special power, written as one line.
#include <array>
#include <cstdint>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/tables.h"

namespace orv {
namespace {

constexpr std::array<TextRow, 5> kSizes{{
    {1, 68, "human"},
    {69, 81, "dwarf"},
    {82, 91, "elf"},
    {92, 98, "halfling"},
    {99, 100, "giant"},
}};
static_assert(CoversRange(kSizes, 1, 100));

constexpr std::string_view kHuman = "human";

struct BonusRow {
    int low;
    int high;
    std::int16_t bonus;
    std::int16_t specialChance;  // percent chance of a power
};

using BonusTable = std::array<BonusRow, 5>;

// Each bonus table is named by the top of its +1 band: the heavier the
// armor, the likelier a high bonus.
constexpr BonusTable kBonus70{{
    {1, 70, 1, 10},
    {71, 88, 2, 15},
    {89, 96, 3, 20},
    {97, 99, 4, 25},
    {100, 100, 5, 30},
}};
static_assert(CoversRange(kBonus70, 1, 100));

constexpr BonusTable kBonus60{{
    {1, 60, 1, 10},
    {61, 81, 2, 15},
    {82, 92, 3, 20},
    {93, 98, 4, 25},
    {99, 100, 5, 30},
}};
static_assert(CoversRange(kBonus60, 1, 100));

constexpr BonusTable kBonus50{{
    {1, 50, 1, 10},
    {51, 74, 2, 15},
    {75, 88, 3, 20},
    {89, 96, 4, 25},
    {97, 100, 5, 30},
}};
static_assert(CoversRange(kBonus50, 1, 100));

constexpr BonusTable kBonus40{{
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

constexpr std::array<ArmorRow, 11> kArmors{{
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

constexpr std::array<TextRow, 12> kPowers{{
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

}  // namespace

void RollArmor(Screen& out, Random& random) {
    const std::string_view size = LookUp(kSizes, PercentRoll(random)).text;
    const ArmorRow& armor = LookUp(kArmors, PercentRoll(random));
    const BonusRow& bonus = LookUp(*armor.bonuses, PercentRoll(random));
    // The power is drawn before the chance that decides whether it is used.
    const int powerRoll = PercentRoll(random);
    const int chanceRoll = PercentRoll(random);
    const std::string_view power =
        chanceRoll <= bonus.specialChance ? LookUp(kPowers, powerRoll).text : std::string_view{};

    if (size != kHuman) {
        out.write(size);
        out.write(" ");
    }
    out.write(armor.text);
    out.write(" +");
    out.write(static_cast<long>(bonus.bonus));
    out.write(" ");
    if (!power.empty()) {
        out.write("with the power of ");
        out.write(power);
    }
    out.endLine();
}

}  // namespace orv
