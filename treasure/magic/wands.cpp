// Magic wands, staves and rods: the name, the class that can use it and its
// charges, written as one line. Wands hold 3d10 charges, staves 2d20, rods
// none.
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/wand_table.h"
#include "treasure/tables.h"

namespace orv {
namespace {

using namespace wand_table;

constexpr std::array<TextRow, 7> kStaffElements{{
    {1, 21, "air"},
    {22, 42, "earth"},
    {43, 63, "fire"},
    {64, 84, "water"},
    {85, 91, "air and water"},
    {92, 98, "earth and fire"},
    {99, 100, "elemental power"},
}};
static_assert(CoversRange(kStaffElements, 1, 100));

int RollDice(Random& random, int count, int sides) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += Roll(random, sides);
    }
    return sum;
}

}  // namespace

void RollWandStaffRod(Screen& out, Random& random) {
    // Both charge sums are drawn whatever the item turns out to be.
    const int itemRoll = PercentRoll(random);
    const int wandCharges = RollDice(random, 3, 10);
    const int staffCharges = RollDice(random, 2, 20);
    const WandRow& item = LookUp(kWandsStavesRods, itemRoll);

    out.write(item.prefix);
    out.write(item.name);
    if (item.namesElement) {
        out.write(LookUp(kStaffElements, PercentRoll(random)).text);
    }
    out.write(item.classText);
    if (item.charges != Charges::kNone) {
        out.write(static_cast<long>(item.charges == Charges::kWand ? wandCharges : staffCharges));
        out.write(" charges");
    }
    out.endLine();
}

}  // namespace orv
