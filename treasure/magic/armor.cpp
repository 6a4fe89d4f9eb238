// Magic armor and shields: the wearer's size, the kind of armor, its bonus
// and, by chance, a special power, on one line.
#include <cstddef>
#include <string>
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

void RollArmor(RollContext& context, MagicEntry& item) {
    Random& random = context.random;
    const std::string_view size = RollText(random, context.tables.armorSizes);
    const ArmorRow& armor = RollOn(random, context.tables.armorKinds);
    std::string& line = item.lines.back();
    // The usual wearer has no word.
    if (!size.empty()) {
        context.addShown(line, size);
        line += ' ';
    }
    context.addShown(line, armor.text);
    if (armor.bonuses == ArmorBonus::none) {
        return;
    }
    const BonusRow& bonus = RollOn(random, BonusTableOf(context.tables, armor.bonuses));
    // The power is drawn before the chance that decides whether it is used.
    const int powerRoll = Roll(random, context.tables.armorPowers.die());
    const int chanceRoll = PercentRoll(random);
    item.bonus = bonus.bonus;
    line += " +";
    line += std::to_string(bonus.bonus);
    line += ' ';
    const std::string_view power = chanceRoll <= bonus.specialChance
                                       ? LookUp(context.tables.armorPowers, powerRoll).text
                                       : std::string_view{};
    if (!power.empty()) {
        line += "with the power of ";
        item.power = context.shown(power);
        line += item.power;
    }
}

}  // namespace orv
