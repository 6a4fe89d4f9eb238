// One item line as a table routine writes it, trailing blanks included.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/random.h"
#include "common/screen.h"
#include "support/scripted.h"

namespace orv::test {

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

}  // namespace orv::test
