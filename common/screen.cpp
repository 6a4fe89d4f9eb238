#include "common/screen.h"

#include <algorithm>

namespace orv {

Screen::Screen(Terminal& terminal) : terminal_(terminal) {
    clear();
}

Cell Screen::blankCell() const {
    return Cell{' ', colour_, blink_, background_};
}

void Screen::put(char ch, bool marker) {
    cells_[row_ - 1][column_ - 1] = Cell{ch, colour_, blink_, background_};
    markers_[row_ - 1][column_ - 1] = marker;
    lineWritten_ = lineWritten_ || !marker;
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
    std::move(rowLine_.begin() + 1, rowLine_.end(), rowLine_.begin());
    rowLine_.back() = kNoLine;
    std::move(markers_.begin() + 1, markers_.end(), markers_.begin());
    markers_.back().fill(false);
    lineStartRow_ = std::max(1, lineStartRow_ - 1);
}

void Screen::startLine() {
    lineStartRow_ = row_;
    lineWritten_ = false;
}

std::string Screen::transcribedRow(int row) const {
    std::string text = rowText(row);
    for (int column = 0; column < kColumns; ++column) {
        if (markers_[row - 1][column]) {
            text[column] = ' ';
        }
    }
    return text;
}

void Screen::keepEndedLine() {
    if (transcript_ == nullptr || !lineWritten_) {
        return;
    }
    std::string text;
    int line = kNoLine;
    for (int row = lineStartRow_; row <= row_; ++row) {
        text += transcribedRow(row);
        line = std::max(line, rowLine_[row - 1]);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) {
        return;
    }
    if (line == kNoLine) {
        line = static_cast<int>(transcript_->size());
        transcript_->push_back(std::move(text));
    } else {
        (*transcript_)[line] = std::move(text);
    }
    for (int row = lineStartRow_; row <= row_; ++row) {
        rowLine_[row - 1] = line;
    }
}

void Screen::attachTranscript(std::vector<std::string>* lines) {
    transcript_ = lines;
    rowLine_.fill(kNoLine);
}

void Screen::write(std::string_view text) {
    if (discardsWrites_) {
        return;
    }
    for (char ch : text) {
        put(ch);
    }
}

void Screen::write(long number) {
    if (discardsWrites_) {
        return;
    }
    write(std::to_string(number));
}

void Screen::writeMarker(std::string_view text) {
    if (discardsWrites_) {
        return;
    }
    for (char ch : text) {
        put(ch, true);
    }
}

void Screen::writeLine(std::string_view text) {
    write(text);
    endLine();
}

void Screen::endLine() {
    if (discardsWrites_) {
        return;
    }
    keepEndedLine();
    column_ = 1;
    if (row_ == kRows) {
        scrollUp();
    } else {
        ++row_;
    }
    startLine();
}

void Screen::clear() {
    if (discardsWrites_) {
        return;
    }
    for (auto& line : cells_) {
        line.fill(blankCell());
    }
    rowLine_.fill(kNoLine);
    for (auto& line : markers_) {
        line.fill(false);
    }
    column_ = 1;
    row_ = 1;
    startLine();
}

void Screen::gotoXY(int column, int row) {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) {
        return;  // outside the screen: the cursor stays where it is
    }
    column_ = column;
    row_ = row;
    startLine();
}

void Screen::setTextColour(int colour) {
    colour_ = static_cast<std::uint8_t>(((colour % 16) + 16) % 16);
    blink_ = colour > 15;
}

void Screen::setBackground(int colour) {
    background_ = static_cast<std::uint8_t>(((colour % 8) + 8) % 8);
}

namespace {

// Sets a value for the length of a read, and puts it back on every way out.
template <typename T>
class ForTheRead {
  public:
    ForTheRead(T& value, T during) : value_(value), before_(value) { value_ = during; }
    ~ForTheRead() { value_ = before_; }
    ForTheRead(const ForTheRead&) = delete;
    ForTheRead& operator=(const ForTheRead&) = delete;

  private:
    T& value_;
    T before_;
};

}  // namespace

Key Screen::readKey(Prompt prompt) {
    const ForTheRead<Prompt> waitingFor(prompt_, prompt);
    return terminal_.waitKey(*this);
}

void Screen::delay(int milliseconds) {
    terminal_.delay(milliseconds, *this);
}

std::string Screen::readLine(Prompt prompt) {
    const ForTheRead<bool> underWay(readingLine_, true);
    const ForTheRead<Prompt> waitingFor(prompt_, prompt);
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
