// Potions: one line per potion. Six potions roll a second table; a
// delusion names a false potion drawn from the same table.
#include <optional>

#include "treasure/magic/magic.h"
#include "treasure/magic/potion_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace potion_table;

// The table a follow-up appends its text from; none for the delusion.
std::optional<Table<TextRow>> FollowUpTable(const RollTables& tables, FollowUp followUp) {
    switch (followUp) {
        case antidote:
            return tables.get<"potion-antidotes">();
        case defense:
            return tables.get<"potion-defense">();
        case dragon:
            return tables.get<"potion-dragons">();
        case element:
            return tables.get<"potion-elements">();
        case giant:
            return tables.get<"potion-giants">();
        case none:
        case delusion:
            break;
    }
    return std::nullopt;
}

// The potion of a line that holds that many delusions already: past the
// most the tables allow, a delusion is drawn again.
const PotionRow& DrawPotion(RollContext& context, int delusions) {
    for (;;) {
        const PotionRow& potion = RollOn(context.random, context.tables.get<"potions">());
        if (potion.followUp != delusion || delusions < context.tables.potionDelusions) {
            return potion;
        }
    }
}

void RollPotionLine(RollContext& context, MagicEntry& item, int delusions) {
    const PotionRow& potion = DrawPotion(context, delusions);
    context.addShown(item.lines.back(), potion.text);
    if (const std::optional<Table<TextRow>> followUp =
            FollowUpTable(context.tables, potion.followUp)) {
        context.addShown(item.lines.back(), RollText(context.random, *followUp));
    }
    if (potion.followUp == delusion) {
        // The false potion finishes the line behind "delusion ".
        RollPotionLine(context, item, delusions + 1);
    }
}

}  // namespace

void RollPotion(RollContext& context, MagicEntry& item) {
    RollPotionLine(context, item, 0);
}

}  // namespace orv
