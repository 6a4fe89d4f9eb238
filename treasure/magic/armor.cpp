// Magic armor and shields: the wearer's size, the kind of armor, its bonus
// and, by chance, a special power, written as one line.
#include <cstddef>
#include <string_view>

#include "treasure/magic/armor_tables.h"
#include "treasure/magic/magic.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace armor_tables;

// Bonus tables 40, 50, 60 and 70 stand in that order.
Table<BonusRow> BonusTableOf(const RollTables& tables, ArmorBonus bonuses) {
    return tables.armorBonus[static_cast<std::size_t>(bonuses) - 1];
}

}  // namespace

void RollArmorFrom(Screen& out, Random& random, const RollTables& tables) {
    const std::string_view size = RollText(random, tables.armorSizes);
    const ArmorRow& armor = RollOn(random, tables.armorKinds);
    // The usual wearer has no word.
    if (!size.empty()) {
        WriteShown(out, size, random, tables);
        out.write(" ");
    }
    WriteShown(out, armor.text, random, tables);
    if (armor.bonuses == ArmorBonus::none) {
        out.endLine();
        return;
    }
    const BonusRow& bonus = RollOn(random, BonusTableOf(tables, armor.bonuses));
    // The power is drawn before the chance that decides whether it is used.
    const int powerRoll = Roll(random, tables.armorPowers.die());
    const int chanceRoll = PercentRoll(random);
    out.write(" +");
    out.write(static_cast<long>(bonus.bonus));
    out.write(" ");
    const std::string_view power = chanceRoll <= bonus.specialChance
                                       ? LookUp(tables.armorPowers, powerRoll).text
                                       : std::string_view{};
    if (!power.empty()) {
        out.write("with the power of ");
        WriteShown(out, power, random, tables);
    }
    out.endLine();
}

void RollArmor(Screen& out, Random& random) {
    RollArmorFrom(out, random, BuiltInTables());
}

}  // namespace orv
