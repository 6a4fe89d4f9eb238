// What the magic item tests share: roll an item with its routine, write it
// on a fresh screen as the "Magical Treasures" screen does, and read back
// the line(s) it took.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"
#include "common/screen.h"
#include "support/scripted.h"
#include "treasure/magic/allotment.h"
#include "treasure/menus/hoard_screens.h"

namespace orv::test {

// One row with its trailing blanks dropped.
inline std::string Line(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The rows from the first down to the one above the cursor, for a routine
// that started on row 1 and ended its last line.
inline std::vector<std::string> EndedLines(const Screen& screen) {
    std::vector<std::string> lines;
    for (int row = 1; row < screen.row(); ++row) {
        lines.push_back(Line(screen, row));
    }
    return lines;
}

// The routine must write exactly one line and end it; its text, trailing
// blanks dropped.
template <typename Roll>
std::string OneLine(Roll roll) {
    ScriptedTerminal keys;
    Screen screen(keys);
    roll(screen);
    EXPECT_EQ(screen.row(), 2) << "the item takes exactly one line";
    EXPECT_EQ(screen.column(), 1) << "the item ends its line";
    return Line(screen, 1);
}

// Rolls one item with the routine in a context of the options and tables
// given, its line begun with `lead` (a category's text, "ring of ").
inline MagicEntry RolledItem(orv::RollItem routine, Random& random, RollWork& work,
                             RollOptions options = {}, std::string_view lead = {},
                             const RollTables& tables = BuiltInTables()) {
    RollContext context{random, tables, options, work};
    MagicEntry item;
    item.lines.emplace_back(lead);
    routine(context, item);
    return item;
}

// Rolls an item and writes it at the cursor: the simple forms of the
// weapons, below level 9.
inline MagicEntry WriteRolled(Screen& out, orv::RollItem routine, Random& random) {
    RollWork work;
    MagicEntry item = RolledItem(routine, random, work);
    WriteMagicItem(out, item);
    return item;
}

// The same with the full forms of level 9 and above, which keep the
// session's weapon record.
inline MagicEntry WriteRolled(Screen& out, orv::RollItem routine, Random& random,
                              WeaponRecord& weapon) {
    RollWork work;
    work.weapon = weapon;
    MagicEntry item = RolledItem(routine, random, work, RollOptions{false, false, false});
    weapon = work.weapon;
    WriteMagicItem(out, item);
    return item;
}

// Rolls an item after `lead`, writes it on a fresh screen, checks that it
// took exactly one line, and returns the first row up to the last cell
// written. The item is written in an ink of its own, so a blank it ends in
// can be told from an untouched cell.
inline std::string WriteItemLine(orv::RollItem routine, Random& random,
                                 std::string_view lead = {}) {
    constexpr int kInk = 14;
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.setTextColour(kInk);
    RollWork work;
    WriteMagicItem(screen, RolledItem(routine, random, work, {}, lead));

    EXPECT_EQ(screen.row(), 2) << "the item must end exactly one line";
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.rowText(2), std::string(kColumns, ' ')) << "nothing below the item line";
    int written = 0;
    for (int column = 1; column <= kColumns; ++column) {
        if (screen.at(column, 1).colour == kInk) {
            written = column;
        }
    }
    return screen.rowText(1).substr(0, static_cast<std::size_t>(written));
}

// Each ranged row is checked at both of its ends.
template <typename Row, typename Check>
void AtBothEnds(const Row& row, Check check) {
    check(row.low);
    if (row.high != row.low) {
        check(row.high);
    }
}

}  // namespace orv::test
