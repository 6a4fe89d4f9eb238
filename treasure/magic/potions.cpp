// Potions: one line per potion. Six potions roll a second table; a
// delusion names a false potion drawn from the same table.
#include "treasure/magic/magic.h"
#include "treasure/magic/potion_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace potion_table;

// The table a follow-up appends its text from; none for the delusion.
const Table<TextRow>* FollowUpTable(const RollTables& tables, FollowUp followUp) {
    switch (followUp) {
        case antidote:
            return &tables.potionAntidotes;
        case defense:
            return &tables.potionDefense;
        case dragon:
            return &tables.potionDragons;
        case element:
            return &tables.potionElements;
        case giant:
            return &tables.potionGiants;
        case none:
        case delusion:
            break;
    }
    return nullptr;
}

}  // namespace

void RollPotion(RollContext& context, MagicEntry& item) {
    const PotionRow& potion = RollOn(context.random, context.tables.potions);
    context.addShown(item.lines.back(), potion.text);
    if (const Table<TextRow>* followUp = FollowUpTable(context.tables, potion.followUp)) {
        context.addShown(item.lines.back(), RollText(context.random, *followUp));
    }
    if (potion.followUp == delusion) {
        // The false potion finishes the line behind "delusion ".
        RollPotion(context, item);
    }
}

}  // namespace orv
