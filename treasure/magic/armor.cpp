// Magic armor and shields: the wearer's size, the kind of armor, its bonus
// and, by chance, a special power, written as one line.
#include <array>
#include <cstdint>
#include <string_view>

#include "treasure/magic/armor_tables.h"
#include "treasure/magic/magic.h"
#include "treasure/tables.h"

namespace orv {
namespace {

using namespace armor_tables;

constexpr std::string_view kHuman = "human";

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
