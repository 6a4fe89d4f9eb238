// Magic rings: the rest of a line that begins "ring of ". A ring of delusion
// names a false ring, which may itself be a delusion.
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/ring_table.h"
#include "treasure/tables.h"

namespace orv {
namespace {

using namespace ring_table;

constexpr std::array<TextRow, 7> kElements{{
    {1, 21, "air"},
    {22, 42, "earth"},
    {43, 63, "fire"},
    {64, 84, "water"},
    {85, 91, "air and water"},
    {92, 98, "earth and fire"},
    {99, 100, "all elemental"},
}};
static_assert(CoversRange(kElements, 1, 100));

constexpr std::array<TextRow, 4> kWishCounts{{
    {1, 4, "(1)"},
    {5, 7, "(2)"},
    {8, 9, "(3)"},
    {10, 10, "(4)"},
}};
static_assert(CoversRange(kWishCounts, 1, 10));

// Writes "delusion - " for every delusion rolled and returns the first ring
// that is not one.
const RingRow& RollPastDelusions(Screen& out, Random& random) {
    for (;;) {
        const RingRow& ring = LookUp(kRings, PercentRoll(random));
        if (ring.kind != RingKind::kDelusion) {
            return ring;
        }
        out.write(ring.text);
    }
}

}  // namespace

void RollRing(Screen& out, Random& random) {
    const RingRow& ring = RollPastDelusions(out, random);
    switch (ring.kind) {
        case RingKind::kElemental:
            out.write(LookUp(kElements, PercentRoll(random)).text);
            out.write(ring.text);
            break;
        case RingKind::kWishes:
            out.write(ring.text);
            out.write(RollText(random, kWishCounts));
            break;
        case RingKind::kPlain:
        case RingKind::kDelusion:
            out.write(ring.text);
            break;
    }
    out.endLine();
}

}  // namespace orv
