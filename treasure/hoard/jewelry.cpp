// The jewelry list: one line per piece, its value from a percentile table
// and its name from the list that the value selects.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "treasure/hoard/hoard.h"
#include "treasure/hoard/jewelry_tables.h"
#include "treasure/menus/pauses.h"
#include "treasure/record/hoard_record.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

using namespace jewelry_tables;

constexpr std::string_view kIndent = "                            ";  // 28 blanks
constexpr std::int16_t kLinesBeforePause = 20;

void WriteHeading(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                               Jewelry");
    out.endLine();
}

void WritePiece(Screen& out, std::string_view name, std::string_view value) {
    out.write(kIndent);
    out.write(name);
    out.write(" - ");
    out.write(value);
    out.writeLine(" gp");
}

// A value without a list of names gives a piece without a name.
std::string RollName(Random& random, const RollTables& tables, NameList names) {
    if (names == NameList::none) {
        return {};
    }
    const Table<TextRow> list = tables.jewelryNames[static_cast<std::size_t>(names) - 1];
    return ShownText(RollText(random, list), random, tables);
}

void RollPiece(Screen& out, Random& random, const RollTables& tables, bool belowLevel9,
               HoardRecord* record) {
    const int roll = PercentRoll(random) - (belowLevel9 ? 10 : 0);
    const JewelryValueRow& value = LookUp(tables.jewelryValues, roll);
    const std::string name = RollName(random, tables, value.names);
    const std::string valueText = ShownText(value.text, random, tables);
    WritePiece(out, name, valueText);
    if (record != nullptr) {
        record->jewelry.push_back(JewelEntry{name, value.valueGp});
    }
}

}  // namespace

void RollJewelry(Screen& out, Random& random, bool belowLevel9, std::int16_t jewelryCount,
                 int menuColour, HoardRecord* record, const RollTables& tables) {
    WriteHeading(out);
    std::int16_t written = 0;
    for (std::int16_t piece = 0; piece < jewelryCount; ++piece) {
        RollPiece(out, random, tables, belowLevel9, record);
        if (++written == kLinesBeforePause && jewelryCount > kLinesBeforePause) {
            MorePause(out, menuColour);
        }
    }
}

}  // namespace orv
