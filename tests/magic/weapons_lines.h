// What the weapon tests share: run one weapon routine on a fresh screen and
// read back the single line it wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/screen.h"
#include "support/scripted.h"

namespace orv::test {

inline std::string TrimmedRow(const Screen& screen, int row) {
    std::string line = screen.rowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The routine must write exactly one line and end it.
template <typename Roll>
std::string OneLine(Roll roll) {
    ScriptedTerminal keys;
    Screen screen(keys);
    roll(screen);
    EXPECT_EQ(screen.row(), 2) << "the item takes exactly one line";
    EXPECT_EQ(screen.column(), 1) << "the item ends its line";
    return TrimmedRow(screen, 1);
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
