// Any key sequence typed into the screen's line reader, from any place on
// the screen. The first two bytes place the cursor; every further byte is
// one key (255 stands for a key with no character, such as an arrow). Lines
// are read until the keys run out. Each line must be what the keys make of
// it, Backspace and the length limit included, echoed where it was typed,
// and the cursor must stay on the screen, at column 1 after every Enter.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/screen.h"

namespace {

constexpr std::uint8_t kNoCharacterByte = 255;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class FuzzKeys : public orv::Terminal {
  public:
    explicit FuzzKeys(std::string_view keys) : keys_(keys) {}

    orv::Key waitKey(const orv::Screen& screen) override {
        Require(screen.column() >= 1 && screen.column() <= orv::kColumns);
        Require(screen.row() >= 1 && screen.row() <= orv::kRows);
        if (next_ == keys_.size()) {
            throw orv::InputEnded{};
        }
        const auto byte = static_cast<std::uint8_t>(keys_[next_++]);
        return byte == kNoCharacterByte ? orv::Key{} : orv::Key{byte};
    }
    void delay(int, const orv::Screen&) override {}

  private:
    std::string_view keys_;
    std::size_t next_ = 0;
};

struct ExpectedLine {
    std::string text;
    std::size_t longest = 0;  // the most characters it held while typed
};

// What a line read makes of the keys up to the next Enter, worked out
// independently of the screen. Moves `next` past the Enter.
ExpectedLine NextLine(std::string_view keys, std::size_t& next) {
    ExpectedLine line;
    while (next < keys.size()) {
        const auto key = static_cast<std::uint8_t>(keys[next++]);
        if (key == orv::kEnterKey) {
            break;
        }
        if (key == orv::kBackspaceKey) {
            if (!line.text.empty()) {
                line.text.pop_back();
            }
        } else if (key >= 32 && key < 127 && line.text.size() < orv::kLineLimit) {
            line.text.push_back(static_cast<char>(key));
            line.longest = std::max(line.longest, line.text.size());
        }
    }
    return line;
}

// A line that stayed short of column 80 (filling it moves the cursor on to
// the next row) is echoed where it began, and what Backspace took back is
// blank again. The row was blank before: every line but the first starts on
// a fresh row. An Enter on row 25 has scrolled the line up to row 24.
void RequireEcho(const orv::Screen& screen, int column, int row, const ExpectedLine& line) {
    if (column - 1 + static_cast<int>(line.longest) >= orv::kColumns) {
        return;
    }
    const int shownRow = row == orv::kRows ? row - 1 : row;
    std::string shown = line.text;
    shown.resize(line.longest, ' ');
    Require(screen.rowText(shownRow).substr(column - 1, line.longest) == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int startColumn = 1 + data[0] % orv::kColumns;
    const int startRow = 1 + data[1] % orv::kRows;
    const std::string_view keys(reinterpret_cast<const char*>(data + 2), size - 2);

    FuzzKeys terminal(keys);
    orv::Screen screen(terminal);
    screen.gotoXY(startColumn, startRow);
    std::size_t expectedFrom = 0;
    try {
        for (;;) {
            const int column = screen.column();
            const int row = screen.row();
            const std::string line = screen.readLine();
            const ExpectedLine expected = NextLine(keys, expectedFrom);
            Require(line == expected.text);
            Require(screen.column() == 1);
            RequireEcho(screen, column, row, expected);
        }
    } catch (const orv::InputEnded&) {
    }
    return 0;
}
