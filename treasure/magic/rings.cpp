// Magic rings: the rest of a line that begins "ring of ". A ring of delusion
// names a false ring, which may itself be a delusion.
#include "treasure/magic/magic.h"
#include "treasure/magic/ring_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace ring_table;

// Writes "delusion - " for every delusion rolled and returns the first ring
// that is not one. The load makes sure a table has such a ring. Past the
// most delusions the tables allow on a line, a delusion is drawn again.
const RingRow& RollPastDelusions(Screen& out, Random& random, const RollTables& tables) {
    for (int delusions = 0;;) {
        const RingRow& ring = RollOn(random, tables.rings);
        if (ring.kind != RingKind::kDelusion) {
            return ring;
        }
        if (delusions < tables.ringDelusions) {
            ++delusions;
            WriteShown(out, ring.text, random, tables);
        }
    }
}

}  // namespace

void RollRingFrom(Screen& out, Random& random, const RollTables& tables) {
    const RingRow& ring = RollPastDelusions(out, random, tables);
    switch (ring.kind) {
        case RingKind::kElemental:
            WriteShown(out, RollText(random, tables.ringElements), random, tables);
            WriteShown(out, ring.text, random, tables);
            break;
        case RingKind::kWishes:
            WriteShown(out, ring.text, random, tables);
            WriteShown(out, RollText(random, tables.ringWishes), random, tables);
            break;
        case RingKind::kPlain:
        case RingKind::kDelusion:
            WriteShown(out, ring.text, random, tables);
            break;
    }
    out.endLine();
}

void RollRing(Screen& out, Random& random) {
    RollRingFrom(out, random, BuiltInTables());
}

}  // namespace orv
