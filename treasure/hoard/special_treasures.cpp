// The special treasures: books, furs, incense, perfume, rugs, silk, skins,
// spice, statuettes and wine, one line per treasure, with a value and, for
// goods sold by the unit, the number of units.
#include <cstdint>
#include <string>
#include <string_view>

#include "treasure/hoard/hoard.h"
#include "treasure/hoard/special_treasure_table.h"
#include "treasure/record/hoard_record.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

using special_treasure_table::SpecialTreasureRow;

void WriteHeading(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                          Special Treasures");
    out.endLine();
}

// The load keeps a referee's values within 16 bits.
std::int16_t RollValue(Random& random, const SpecialTreasureRow& row) {
    int sum = row.add;
    for (int i = 0; i < row.dice; ++i) {
        sum += Roll(random, row.sides);
    }
    return static_cast<std::int16_t>(sum * row.times);
}

void RollTreasure(Screen& out, Random& random, const RollTables& tables, HoardRecord* record) {
    const SpecialTreasureRow& row = RollOn(random, tables.specialTreasures);
    const std::int16_t value = RollValue(random, row);
    const std::string name = ShownText(row.text, random, tables);
    out.write(name);
    out.write(" - ");
    out.write(static_cast<long>(value));
    out.write(" gp");
    std::int16_t units = 0;
    if (row.unitsDie > 0) {
        units = static_cast<std::int16_t>(Roll(random, row.unitsDie));
        WriteShown(out, row.unitsBefore, random, tables);
        out.write(static_cast<long>(units));
        WriteShown(out, row.unitsAfter, random, tables);
    }
    out.endLine();
    if (record != nullptr) {
        record->specials.push_back(SpecialEntry{name, value, units, std::string(row.unit)});
    }
}

}  // namespace

void RollSpecialTreasures(Screen& out, Random& random, std::int16_t specialCount,
                          HoardRecord* record, const RollTables& tables) {
    WriteHeading(out);
    for (std::int16_t treasure = 0; treasure < specialCount; ++treasure) {
        RollTreasure(out, random, tables, record);
    }
}

}  // namespace orv
