// The special treasures: books, furs, incense, perfume, rugs, silk, skins,
// spice, statuettes and wine, one line per treasure, with a value and, for
// goods sold by the unit, the number of units.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "treasure/hoard/hoard.h"
#include "treasure/record/hoard_record.h"
#include "treasure/tables.h"

namespace orv {

namespace {

// A value of (count dN + bonus) x factor.
struct ValueDice {
    int count;
    int sides;
    int bonus;
    int factor;
};

// Goods sold by the unit: 1dN units between two texts. Sides 0: no units.
struct Units {
    int sides;
    std::string_view before;
    std::string_view after;
    std::string_view name;  // one unit, as a script names it
};

struct SpecialRow {
    int low;
    int high;
    std::string_view name;
    ValueDice value;
    Units units;
};

constexpr Units kNoUnits{0, "", "", ""};
constexpr std::string_view kSquareYards = " sqr yrd(s))";

constexpr std::array<SpecialRow, 16> kSpecialTable{{
    {1, 10, "rare book", {1, 100, 0, 10}, kNoUnits},
    {11, 12, "fur pelt", {1, 4, 0, 1}, kNoUnits},
    {13, 17, "fur cape", {1, 6, 0, 100}, kNoUnits},
    {18, 20, "fur coat", {3, 4, 0, 100}, kNoUnits},
    {21, 22, "rare fur pelt", {2, 6, 0, 1}, kNoUnits},
    {23, 27, "rare fur cape", {4, 6, 0, 100}, kNoUnits},
    {28, 30, "rare fur coat", {1, 6, 0, 1000}, kNoUnits},
    {31, 35, "rare incense", {5, 6, 0, 1}, {6, " each stick (", " stick(s))", "stick"}},
    {36, 40, "rare perfume", {1, 10, 5, 10}, {6, " each vial (", " vial(s))", "vial"}},
    {41, 55, "rug/tapestry", {2, 10, 0, 1}, {3, " each square yard (", kSquareYards, "sqr yrd"}},
    {56, 65, "silk", {1, 8, 0, 1}, {20, " each square yard (", kSquareYards, "sqr yrd"}},
    {66, 75, "animal skin", {1, 10, 0, 1}, kNoUnits},
    {76, 85, "monster skin", {1, 10, 0, 100}, kNoUnits},
    {86, 90, "rare spice", {4, 4, 0, 1}, {6, " each cn of encumbrance (", " cn(s))", "cn"}},
    {91, 95, "statuette", {1, 10, 0, 100}, kNoUnits},
    {96, 100, "rare wine", {1, 6, 0, 1}, {6, " each bottle (", " bottle(s))", "bottle"}},
}};
static_assert(CoversRange(kSpecialTable, 1, 100));

void WriteHeading(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                          Special Treasures");
    out.endLine();
}

std::int16_t RollValue(Random& random, const ValueDice& dice) {
    int sum = dice.bonus;
    for (int i = 0; i < dice.count; ++i) {
        sum += Roll(random, dice.sides);
    }
    return static_cast<std::int16_t>(sum * dice.factor);
}

void RollTreasure(Screen& out, Random& random, HoardRecord* record) {
    const SpecialRow& row = LookUp(kSpecialTable, PercentRoll(random));
    const std::int16_t value = RollValue(random, row.value);
    out.write(row.name);
    out.write(" - ");
    out.write(static_cast<long>(value));
    out.write(" gp");
    std::int16_t units = 0;
    if (row.units.sides > 0) {
        units = static_cast<std::int16_t>(Roll(random, row.units.sides));
        out.write(row.units.before);
        out.write(static_cast<long>(units));
        out.write(row.units.after);
    }
    out.endLine();
    if (record != nullptr) {
        record->specials.push_back(
            SpecialEntry{std::string(row.name), value, units, std::string(row.units.name)});
    }
}

}  // namespace

void RollSpecialTreasures(Screen& out, Random& random, std::int16_t specialCount,
                          HoardRecord* record) {
    WriteHeading(out);
    for (std::int16_t treasure = 0; treasure < specialCount; ++treasure) {
        RollTreasure(out, random, record);
    }
}

}  // namespace orv
