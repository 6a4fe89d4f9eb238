#include "common/screen.h"

#include <algorithm>

namespace orv {

Screen::Screen(Terminal& terminal) : terminal_(terminal) {
    clear();
}

Cell Screen::blankCell() const {
    return Cell{' ', colour_, blink_, background_};
}

void Screen::put(char ch) {
    cells_[row_ - 1][column_ - 1] = Cell{ch, colour_, blink_, background_};
    if (++column_ > kColumns) {
        column_ = 1;
        if (row_ == kRows) {
            scrollUp();
        } else {
            ++row_;
        }
    }
}

void Screen::scrollUp() {
    std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
    cells_.back().fill(blankCell());
}

void Screen::write(std::string_view text) {
    for (char ch : text) {
        put(ch);
    }
}

void Screen::write(long number) {
    write(std::to_string(number));
}

void Screen::writeLine(std::string_view text) {
    write(text);
    endLine();
}

void Screen::endLine() {
    column_ = 1;
    if (row_ == kRows) {
        scrollUp();
    } else {
        ++row_;
    }
}

void Screen::clear() {
    for (auto& line : cells_) {
        line.fill(blankCell());
    }
    column_ = 1;
    row_ = 1;
}

void Screen::gotoXY(int column, int row) {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) {
        return;  // outside the screen: the cursor stays where it is
    }
    column_ = column;
    row_ = row;
}

void Screen::setTextColour(int colour) {
    colour_ = static_cast<std::uint8_t>(((colour % 16) + 16) % 16);
    blink_ = colour > 15;
}

void Screen::setBackground(int colour) {
    background_ = static_cast<std::uint8_t>(((colour % 8) + 8) % 8);
}

Key Screen::readKey() {
    return terminal_.waitKey(*this);
}

void Screen::delay(int milliseconds) {
    terminal_.delay(milliseconds, *this);
}

std::string Screen::readLine() {
    struct LineReadUnderWay {
        bool& flag;
        explicit LineReadUnderWay(bool& f) : flag(f) { flag = true; }
        ~LineReadUnderWay() { flag = false; }
    } underWay(readingLine_);
    std::string line;
    for (;;) {
        const Key key = terminal_.waitKey(*this);
        if (key.ch == kEnterKey) {
            endLine();
            return line;
        }
        if (key.ch == kBackspaceKey) {
            if (line.empty()) {
                continue;
            }
            line.pop_back();
            // Step back over the last character, wrapping to the row above
            // when the line had run past column 80.
            if (column_ > 1) {
                --column_;
            } else if (row_ > 1) {
                --row_;
                column_ = kColumns;
            }
            cells_[row_ - 1][column_ - 1] = blankCell();
            continue;
        }
        const bool printable = key.ch >= 32 && key.ch < 127;
        if (printable && static_cast<int>(line.size()) < kLineLimit) {
            line.push_back(static_cast<char>(key.ch));
            put(static_cast<char>(key.ch));
        }
    }
}

std::string Screen::rowText(int row) const {
    std::string text;
    for (const Cell& cell : cells_[row - 1]) {
        text.push_back(cell.ch);
    }
    return text;
}

}  // namespace orv
