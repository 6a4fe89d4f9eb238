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

void RollPotionFrom(Screen& out, Random& random, const RollTables& tables) {
    const PotionRow& potion = RollOn(random, tables.potions);
    WriteShown(out, potion.text, random, tables);
    if (const Table<TextRow>* followUp = FollowUpTable(tables, potion.followUp)) {
        WriteShown(out, RollText(random, *followUp), random, tables);
    }
    if (potion.followUp == delusion) {
        // The false potion finishes the line behind "delusion ", and ends it.
        RollPotionFrom(out, random, tables);
        return;
    }
    out.endLine();
}

void RollPotion(Screen& out, Random& random) {
    RollPotionFrom(out, random, BuiltInTables());
}

}  // namespace orv
