// Magic wands, staves and rods: the name, the class that can use it and its
// charges, written as one line. Wands hold 3d10 charges, staves 2d20, rods
// none.
#include "treasure/magic/magic.h"
#include "treasure/magic/wand_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace wand_table;

int RollDice(Random& random, int count, int sides) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += Roll(random, sides);
    }
    return sum;
}

}  // namespace

void RollWandStaffRodFrom(Screen& out, Random& random, const RollTables& tables) {
    // Both charge sums are drawn whatever the item turns out to be.
    const int itemRoll = Roll(random, tables.wandsStavesRods.die());
    const int wandCharges = RollDice(random, 3, 10);
    const int staffCharges = RollDice(random, 2, 20);
    const WandRow& item = LookUp(tables.wandsStavesRods, itemRoll);

    WriteShown(out, item.prefix, random, tables);
    WriteShown(out, item.name, random, tables);
    if (item.namesElement) {
        WriteShown(out, RollText(random, tables.staffElements), random, tables);
    }
    WriteShown(out, item.classText, random, tables);
    if (item.charges != Charges::kNone) {
        out.write(static_cast<long>(item.charges == Charges::kWand ? wandCharges : staffCharges));
        out.write(" charges");
    }
    out.endLine();
}

void RollWandStaffRod(Screen& out, Random& random) {
    RollWandStaffRodFrom(out, random, BuiltInTables());
}

}  // namespace orv
