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

// The potion of a line that holds that many delusions already: past the
// most the tables allow, a delusion is drawn again.
const PotionRow& DrawPotion(Random& random, const RollTables& tables, int delusions) {
    for (;;) {
        const PotionRow& potion = RollOn(random, tables.potions);
        if (potion.followUp != delusion || delusions < tables.potionDelusions) {
            return potion;
        }
    }
}

void RollPotionLine(Screen& out, Random& random, const RollTables& tables, int delusions) {
    const PotionRow& potion = DrawPotion(random, tables, delusions);
    WriteShown(out, potion.text, random, tables);
    if (const Table<TextRow>* followUp = FollowUpTable(tables, potion.followUp)) {
        WriteShown(out, RollText(random, *followUp), random, tables);
    }
    if (potion.followUp == delusion) {
        // The false potion finishes the line behind "delusion ", and ends it.
        RollPotionLine(out, random, tables, delusions + 1);
        return;
    }
    out.endLine();
}

}  // namespace

void RollPotionFrom(Screen& out, Random& random, const RollTables& tables) {
    RollPotionLine(out, random, tables, 0);
}

void RollPotion(Screen& out, Random& random) {
    RollPotionFrom(out, random, BuiltInTables());
}

}  // namespace orv
