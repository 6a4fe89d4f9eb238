// The jewelry list: one line per piece, its value from a percentile table
// and its name from the list that the value selects.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/hoard/hoard.h"
#include "treasure/hoard/jewelry_tables.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

using namespace jewelry_tables;

// A value without a list of names gives a piece without a name.
void RollJewelry(RollContext& context, std::int16_t jewelryCount,
                 std::vector<JewelEntry>& jewelry) {
    for (std::int16_t piece = 0; piece < jewelryCount; ++piece) {
        const int roll = PercentRoll(context.random) - (context.options.belowLevel9 ? 10 : 0);
        const JewelryValueRow& value = LookUp(context.tables.jewelryValues, roll);
        JewelEntry& entry = jewelry.emplace_back();
        entry.valueGp = value.valueGp;
        if (value.names != NameList::none) {
            const Table<TextRow> list =
                context.tables.jewelryNames[static_cast<std::size_t>(value.names) - 1];
            context.addShown(entry.name, RollText(context.random, list));
        }
        context.addShown(entry.valueText, value.text);
    }
}

}  // namespace orv
