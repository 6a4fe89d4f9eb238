// Magic wands, staves and rods: the name, the class that can use it and its
// charges, on one line. Wands hold 3d10 charges, staves 2d20, rods
// none.
#include <string>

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

void RollWandStaffRod(RollContext& context, MagicEntry& item) {
    // Both charge sums are drawn whatever the item turns out to be.
    Random& random = context.random;
    const int itemRoll = Roll(random, context.tables.wandsStavesRods.die());
    const int wandCharges = RollDice(random, 3, 10);
    const int staffCharges = RollDice(random, 2, 20);
    const WandRow& row = LookUp(context.tables.wandsStavesRods, itemRoll);

    std::string& line = item.lines.back();
    context.addShown(line, row.prefix);
    context.addShown(line, row.name);
    if (row.namesElement) {
        context.addShown(line, RollText(random, context.tables.staffElements));
    }
    context.addShown(line, row.classText);
    if (row.charges != Charges::kNone) {
        item.charges = row.charges == Charges::kWand ? wandCharges : staffCharges;
        line += std::to_string(*item.charges);
        line += " charges";
    }
}

}  // namespace orv
