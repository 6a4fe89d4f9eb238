// What the magic item tests share: run an item routine on a fresh screen
// and read back the line(s) it wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"
#include "common/screen.h"
#include "support/scripted.h"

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

using ItemRoutine = void (*)(Screen&, Random&);

// Runs the routine on a fresh screen after writing `lead` on the first row,
// checks that it ended exactly that one line, and returns the first row up to
// the last cell written. The routine writes in an ink of its own, so a blank
// it writes at the end of the line can be told from an untouched cell.
inline std::string WriteItemLine(ItemRoutine routine, Random& random, std::string_view lead = {}) {
    constexpr int kInk = 14;
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.setTextColour(kInk);
    screen.write(lead);
    routine(screen, random);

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
