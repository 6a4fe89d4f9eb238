// Miscellaneous magic items: everything magic that is not a weapon, armor,
// ring, wand, staff, rod, potion or scroll, written as one line. An ointment
// and a talisman take their kind from a second die.
#include "treasure/magic/magic.h"
#include "treasure/magic/misc_item_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace misc_item_table;

}  // namespace

void RollMiscItemFrom(Screen& out, Random& random, const RollTables& tables) {
    const MiscRow& item = RollOn(random, tables.miscItems);
    WriteShown(out, item.text, random, tables);
    switch (item.kind) {
        case MiscKind::kOintment:
            WriteShown(out, RollText(random, tables.ointments), random, tables);
            break;
        case MiscKind::kTalisman:
            WriteShown(out, RollText(random, tables.talismanElements), random, tables);
            break;
        case MiscKind::kPlain:
            break;
    }
    out.endLine();
}

void RollMiscItem(Screen& out, Random& random) {
    RollMiscItemFrom(out, random, BuiltInTables());
}

}  // namespace orv
