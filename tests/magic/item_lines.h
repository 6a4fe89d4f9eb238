// The lines an item routine wrote, for the magic item tests.
#pragma once

#include <string>
#include <vector>

#include "common/screen.h"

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

}  // namespace orv::test
