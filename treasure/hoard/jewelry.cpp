// The jewelry list: one line per piece, its value from a percentile table
// and its name from the list that the value selects.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "treasure/hoard/hoard.h"
#include "treasure/menus/pauses.h"
#include "treasure/record/hoard_record.h"
#include "treasure/tables.h"

namespace orv {

namespace {

// The two top values do not fit a 16-bit number and are carried as text.
struct JewelryValueRow {
    int low;
    int high;
    std::int16_t value;
    std::string_view valueText;  // empty: write the number
    std::size_t nameList;        // below 4000, 4000 to 14999, 15000 and up
};

constexpr std::array<JewelryValueRow, 17> kValueTable{{
    {-10, 1, 100, "", 0},
    {2, 3, 500, "", 0},
    {4, 6, 1000, "", 0},
    {7, 10, 1500, "", 0},
    {11, 16, 2000, "", 0},
    {17, 24, 2500, "", 0},
    {25, 34, 3000, "", 0},
    {35, 45, 4000, "", 1},
    {46, 58, 5000, "", 1},
    {59, 69, 7500, "", 1},
    {70, 78, 10000, "", 1},
    {79, 85, 15000, "", 2},
    {86, 90, 20000, "", 2},
    {91, 94, 25000, "", 2},
    {95, 97, 30000, "", 2},
    {98, 99, 0, "40 thousand", 2},
    {100, 100, 0, "50 thousand", 2},
}};
static_assert(CoversRange(kValueTable, -10, 100));

using NameList = std::array<TextRow, 10>;

constexpr std::array<NameList, 3> kNameLists{{
    {{{1, 1, "anklet"},
      {2, 2, "beads"},
      {3, 3, "bracelet"},
      {4, 4, "brooch"},
      {5, 5, "buckle"},
      {6, 6, "cameo"},
      {7, 7, "chain"},
      {8, 8, "clasp"},
      {9, 9, "locket"},
      {10, 10, "pin"}}},
    {{{1, 1, "armband"},
      {2, 2, "belt"},
      {3, 3, "collar"},
      {4, 4, "earring"},
      {5, 5, "four-leaf clover"},
      {6, 6, "heart"},
      {7, 7, "leaf"},
      {8, 8, "necklace"},
      {9, 9, "pendant"},
      {10, 10, "rabbit's foot"}}},
    {{{1, 1, "amulet"},
      {2, 2, "crown"},
      {3, 3, "diadem"},
      {4, 4, "medallion"},
      {5, 5, "orb"},
      {6, 6, "ring"},
      {7, 7, "scarab"},
      {8, 8, "scepter"},
      {9, 9, "talisman"},
      {10, 10, "tiara"}}},
}};
static_assert(CoversRange(kNameLists[0], 1, 10));
static_assert(CoversRange(kNameLists[1], 1, 10));
static_assert(CoversRange(kNameLists[2], 1, 10));

constexpr std::string_view kIndent = "                            ";  // 28 blanks
constexpr std::int16_t kLinesBeforePause = 20;

void WriteHeading(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                               Jewelry");
    out.endLine();
}

void WritePiece(Screen& out, std::string_view name, const JewelryValueRow& value) {
    out.write(kIndent);
    out.write(name);
    out.write(" - ");
    if (value.valueText.empty()) {
        out.write(static_cast<long>(value.value));
    } else {
        out.write(value.valueText);
    }
    out.writeLine(" gp");
}

// "40 thousand" is 40000 gp.
long ValueInGold(const JewelryValueRow& value) {
    return value.valueText.empty() ? value.value : std::stol(std::string(value.valueText)) * 1000;
}

void RollPiece(Screen& out, Random& random, bool belowLevel9, HoardRecord* record) {
    const int roll = PercentRoll(random) - (belowLevel9 ? 10 : 0);
    const JewelryValueRow& value = LookUp(kValueTable, roll);
    const std::string_view name = RollText(random, kNameLists[value.nameList]);
    WritePiece(out, name, value);
    if (record != nullptr) {
        record->jewelry.push_back(JewelEntry{std::string(name), ValueInGold(value)});
    }
}

}  // namespace

void RollJewelry(Screen& out, Random& random, bool belowLevel9, std::int16_t jewelryCount,
                 int menuColour, HoardRecord* record) {
    WriteHeading(out);
    std::int16_t written = 0;
    for (std::int16_t piece = 0; piece < jewelryCount; ++piece) {
        RollPiece(out, random, belowLevel9, record);
        if (++written == kLinesBeforePause && jewelryCount > kLinesBeforePause) {
            MorePause(out, menuColour);
        }
    }
}

}  // namespace orv
