// Potions: one line per potion. Six potions roll a second table; a
// delusion names a false potion drawn from the same table.
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/potion_table.h"
#include "treasure/tables.h"

namespace orv {
namespace {

using namespace potion_table;

constexpr std::array<TextRow, 4> kAntidoteStrength{{
    {1, 4, " (poisons from 3 HD or lesser creatures)"},
    {5, 7, " (poisons from 7 HD or lesser creatures)"},
    {8, 9, " (poisons from 15 HD or lesser creatures)"},
    {10, 10, " (all poisons)"},
}};
static_assert(CoversRange(kAntidoteStrength, 1, 10));

constexpr std::array<TextRow, 5> kDefenseBonus{{
    {1, 3, " (AC bonus 1)"},
    {4, 5, " (AC bonus 2)"},
    {6, 7, " (AC bonus 3)"},
    {8, 9, " (AC bonus 4)"},
    {10, 10, " (AC bonus 5)"},
}};
static_assert(CoversRange(kDefenseBonus, 1, 10));

constexpr std::array<TextRow, 6> kDragonColour{{
    {1, 5, " (white/crystal)"},
    {6, 10, " (black/onyx)"},
    {11, 14, " (green/jade)"},
    {15, 17, " (blue/sapphire)"},
    {18, 19, " (red/ruby)"},
    {20, 20, " (gold/amber)"},
}};
static_assert(CoversRange(kDragonColour, 1, 20));

constexpr std::array<TextRow, 4> kElement{{
    {1, 1, " (air)"},
    {2, 2, " (earth)"},
    {3, 3, " (fire)"},
    {4, 4, " (water)"},
}};
static_assert(CoversRange(kElement, 1, 4));

constexpr std::array<TextRow, 8> kGiantKind{{
    {1, 5, " (hill)"},
    {6, 10, " (stone)"},
    {11, 14, " (frost)"},
    {15, 16, " (fire)"},
    {17, 17, " (mountain)"},
    {18, 18, " (sea)"},
    {19, 19, " (cloud)"},
    {20, 20, " (storm)"},
}};
static_assert(CoversRange(kGiantKind, 1, 20));

void WriteFollowUp(Screen& out, Random& random, FollowUp followUp) {
    switch (followUp) {
        case antidote:
            out.write(RollText(random, kAntidoteStrength));
            break;
        case defense:
            out.write(RollText(random, kDefenseBonus));
            break;
        case dragon:
            out.write(RollText(random, kDragonColour));
            break;
        case element:
            out.write(RollText(random, kElement));
            break;
        case giant:
            out.write(RollText(random, kGiantKind));
            break;
        case none:
        case delusion:
            break;
    }
}

}  // namespace

void RollPotion(Screen& out, Random& random) {
    const PotionRow& potion = LookUp(kPotions, PercentRoll(random));
    out.write(potion.text);
    WriteFollowUp(out, random, potion.followUp);
    if (potion.followUp == delusion) {
        // The false potion finishes the line behind "delusion ", and ends it.
        RollPotion(out, random);
        return;
    }
    out.endLine();
}

}  // namespace orv
