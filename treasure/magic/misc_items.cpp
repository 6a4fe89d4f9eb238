// Miscellaneous magic items: everything magic that is not a weapon, armor,
// ring, wand, staff, rod, potion or scroll, written as one line. An ointment
// and a talisman take their kind from a second die.
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/misc_item_table.h"
#include "treasure/tables.h"

namespace orv {
namespace {

using namespace misc_item_table;

constexpr std::array<TextRow, 6> kOintments{{
    {1, 1, "blessing"},
    {2, 2, "healing"},
    {3, 3, "poison"},
    {4, 4, "scarring"},
    {5, 5, "soothing"},
    {6, 6, "tanning"},
}};
static_assert(CoversRange(kOintments, 1, 6));

constexpr std::array<TextRow, 5> kTalismanElements{{
    {1, 2, "air"},
    {3, 4, "earth"},
    {5, 6, "fire"},
    {7, 8, "water"},
    {9, 10, "all elements"},
}};
static_assert(CoversRange(kTalismanElements, 1, 10));

}  // namespace

void RollMiscItem(Screen& out, Random& random) {
    const MiscRow& item = LookUp(kMiscItems, PercentRoll(random));
    out.write(item.text);
    switch (item.kind) {
        case MiscKind::kOintment:
            out.write(RollText(random, kOintments));
            break;
        case MiscKind::kTalisman:
            out.write(RollText(random, kTalismanElements));
            break;
        case MiscKind::kPlain:
            break;
    }
    out.endLine();
}

}  // namespace orv
