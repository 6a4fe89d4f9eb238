// The special treasures: books, furs, incense, perfume, rugs, silk, skins,
// spice, statuettes and wine, one line per treasure, with a value and, for
// goods sold by the unit, the number of units.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/hoard/hoard.h"
#include "treasure/hoard/special_treasure_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

using special_treasure_table::SpecialTreasureRow;

// The load keeps a referee's values within 16 bits.
std::int16_t RollValue(Random& random, const SpecialTreasureRow& row) {
    int sum = row.add;
    for (int i = 0; i < row.dice; ++i) {
        sum += Roll(random, row.sides);
    }
    return static_cast<std::int16_t>(sum * row.times);
}

}  // namespace

void RollSpecialTreasures(RollContext& context, std::int16_t specialCount,
                          std::vector<SpecialEntry>& specials) {
    for (std::int16_t treasure = 0; treasure < specialCount; ++treasure) {
        const SpecialTreasureRow& row = RollOn(context.random, context.tables.specialTreasures);
        SpecialEntry& entry = specials.emplace_back();
        entry.valueGp = RollValue(context.random, row);
        entry.name = context.shown(row.text);
        if (row.unitsDie > 0) {
            entry.units = Roll(context.random, row.unitsDie);
            entry.unit = row.unit;
            entry.unitsBefore = context.shown(row.unitsBefore);
            entry.unitsAfter = context.shown(row.unitsAfter);
        }
    }
}

}  // namespace orv
