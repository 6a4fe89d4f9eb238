// Miscellaneous magic items: everything magic that is not a weapon, armor,
// ring, wand, staff, rod, potion or scroll, on one line. An ointment
// and a talisman take their kind from a second die.
#include "treasure/magic/magic.h"
#include "treasure/magic/misc_item_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace misc_item_table;

}  // namespace

void RollMiscItem(RollContext& context, MagicEntry& item) {
    const MiscRow& row = RollOn(context.random, context.tables.miscItems);
    std::string& line = item.lines.back();
    context.addShown(line, row.text);
    switch (row.kind) {
        case MiscKind::kOintment:
            context.addShown(line, RollText(context.random, context.tables.ointments));
            break;
        case MiscKind::kTalisman:
            context.addShown(line, RollText(context.random, context.tables.talismanElements));
            break;
        case MiscKind::kPlain:
            break;
    }
}

}  // namespace orv
