#include "common/screen.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/utf8.h"

namespace orv {

namespace {

void AppendCharacter(std::string& text, char32_t ch) {
    if (ch < 0x80) {
        text.push_back(static_cast<char>(ch));
    } else {
        AppendUtf8(text, ch);
    }
}

// One move of the whole screen's memory: row by row is several times slower.
template <typename Rows>
void MoveRowsUp(Rows& rows) {
    static_assert(std::is_trivially_copyable_v<Rows>);
    std::memmove(rows.data(), rows.data() + 1, sizeof(rows[0]) * (rows.size() - 1));
}

}  // namespace

Screen::Screen(Terminal& terminal) : terminal_(terminal) {
    clear();
}

Cell Screen::blankCell() const {
    return pen_;
}

void Screen::dropMarks(int row, int column) {
    flags_[row][column] &= static_cast<std::uint8_t>(~kMarkedCell);
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (marks_[i].row == row && marks_[i].column == column) {
            marks_[i] = std::move(marks_.back());
            marks_.pop_back();
            return;
        }
    }
}

// Readies a cell for a new character: a wide character it would halve
// becomes a blank, and the marks on its old character go.
void Screen::vacate(int row, int column) {
    std::array<Cell, kColumns>& line = cells_[row];
    if (line[column].continuation) {
        line[column - 1].ch = U' ';
        if ((flags_[row][column - 1] & kMarkedCell) != 0) {
            dropMarks(row, column - 1);
        }
    } else if (column + 1 < kColumns && line[column + 1].continuation) {
        line[column + 1].continuation = false;
    }
    if ((flags_[row][column] & kMarkedCell) != 0) {
        dropMarks(row, column);
    }
}

void Screen::place(int row, int column, Cell cell, std::uint8_t flags) {
    cells_[row][column] = cell;
    flags_[row][column] = flags;
}

void Screen::advance() {
    if (++column_ > kColumns) {
        column_ = 1;
        if (row_ == kRows) {
            scrollUp();
        } else {
            ++row_;
        }
    }
}

void Screen::put(char32_t ch, bool marker) {
    const int row = row_ - 1;
    const int column = column_ - 1;
    if (!plain_) {
        vacate(row, column);
    }
    Cell cell = pen_;
    cell.ch = ch;
    place(row, column, cell, marker ? kMarkerCell : std::uint8_t{0});
    lastRow_ = row;
    lastColumn_ = column;
    lineWritten_ = lineWritten_ || !marker;
    advance();
}

void Screen::putWide(char32_t ch, bool marker) {
    plain_ = false;
    const std::uint8_t markerFlag = marker ? kMarkerCell : std::uint8_t{0};
    if (column_ == kColumns) {
        vacate(row_ - 1, column_ - 1);
        place(row_ - 1, column_ - 1, blankCell(),
              static_cast<std::uint8_t>(markerFlag | kPaddingCell));
        advance();
    }
    const int row = row_ - 1;
    const int column = column_ - 1;
    vacate(row, column);
    vacate(row, column + 1);
    Cell cell = pen_;
    cell.ch = ch;
    place(row, column, cell, markerFlag);
    Cell rightHalf = pen_;
    rightHalf.continuation = true;
    place(row, column + 1, rightHalf, markerFlag);
    lastRow_ = row;
    lastColumn_ = column;
    lineWritten_ = lineWritten_ || !marker;
    ++column_;
    advance();
}

void Screen::attachMark(char32_t mark) {
    if (lastRow_ == kNoCell) {
        return;
    }
    plain_ = false;
    std::uint8_t& flags = flags_[lastRow_][lastColumn_];
    if ((flags & kMarkedCell) == 0) {
        flags |= kMarkedCell;
        marks_.push_back(CellMarks{lastRow_, lastColumn_, {}});
        marks_.back().marks.push_back(mark);
        return;
    }
    for (CellMarks& cell : marks_) {
        if (cell.row == lastRow_ && cell.column == lastColumn_) {
            cell.marks.push_back(mark);
            return;
        }
    }
}

std::u32string_view Screen::marksAt(int column, int row) const {
    if ((flags_[row - 1][column - 1] & kMarkedCell) == 0) {
        return {};
    }
    for (const CellMarks& cell : marks_) {
        if (cell.row == row - 1 && cell.column == column - 1) {
            return cell.marks;
        }
    }
    return {};
}

void Screen::scrollUp() {
    MoveRowsUp(cells_);
    cells_.back().fill(blankCell());
    std::move(rowLine_.begin() + 1, rowLine_.end(), rowLine_.begin());
    rowLine_.back() = kNoLine;
    MoveRowsUp(flags_);
    flags_.back().fill(0);
    if (!marks_.empty()) {
        marks_.erase(std::remove_if(marks_.begin(), marks_.end(),
                                    [](const CellMarks& cell) { return cell.row == 0; }),
                     marks_.end());
        for (CellMarks& cell : marks_) {
            --cell.row;
        }
    }
    if (lastRow_ != kNoCell) {
        lastRow_ = lastRow_ == 0 ? kNoCell : lastRow_ - 1;
    }
    lineStartRow_ = std::max(1, lineStartRow_ - 1);
}

void Screen::startLine() {
    lineStartRow_ = row_;
    lineWritten_ = false;
    lastRow_ = kNoCell;
}

// A transcribed row leaves out the cells a wide character left blank at the
// end of a row, and shows markers as blanks, one per column.
void Screen::appendRow(std::string& text, int row, bool transcribed) const {
    const std::array<Cell, kColumns>& line = cells_[row - 1];
    const std::array<std::uint8_t, kColumns>& flags = flags_[row - 1];
    for (int column = 0; column < kColumns; ++column) {
        const std::uint8_t cellFlags = flags[column];
        if (transcribed && (cellFlags & kMarkerCell) != 0) {
            if ((cellFlags & kPaddingCell) == 0) {
                text.push_back(' ');
            }
            continue;
        }
        if (line[column].continuation || (transcribed && (cellFlags & kPaddingCell) != 0)) {
            continue;
        }
        AppendCharacter(text, line[column].ch);
        if ((cellFlags & kMarkedCell) != 0) {
            for (char32_t mark : marksAt(column + 1, row)) {
                AppendUtf8(text, mark);
            }
        }
    }
}

void Screen::keepEndedLine() {
    if (transcript_ == nullptr || !lineWritten_) {
        return;
    }
    std::string text;
    int line = kNoLine;
    for (int row = lineStartRow_; row <= row_; ++row) {
        appendRow(text, row, true);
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

std::size_t Screen::putAsciiRun(std::string_view text, std::size_t pos, bool marker) {
    const int row = row_ - 1;
    int column = column_ - 1;
    std::array<Cell, kColumns>& cells = cells_[row];
    std::array<std::uint8_t, kColumns>& flags = flags_[row];
    const std::uint8_t cellFlags = marker ? kMarkerCell : std::uint8_t{0};
    Cell cell = pen_;
    const std::size_t end =
        std::min(text.size(), pos + static_cast<std::size_t>(kColumns - column));
    for (; pos < end; ++pos, ++column) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80) {
            break;
        }
        if (!plain_) {
            vacate(row, column);
        }
        cell.ch = byte;
        cells[column] = cell;
        flags[column] = cellFlags;
    }
    lastRow_ = row;
    lastColumn_ = column - 1;
    lineWritten_ = lineWritten_ || !marker;
    column_ = column;  // the last column written, counted from 1
    advance();
    return pos;
}

void Screen::writeText(std::string_view text, bool marker) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            pos = putAsciiRun(text, pos, marker);
            continue;
        }
        char32_t ch = 0;
        DecodeUtf8(text, pos, ch);
        switch (CodePointColumns(ch)) {
            case 0:
                attachMark(ch);
                break;
            case 2:
                putWide(ch, marker);
                break;
            default:
                put(ch, marker);
                break;
        }
    }
}

void Screen::write(std::string_view text) {
    writeText(text, false);
}

void Screen::write(long number) {
    write(std::to_string(number));
}

void Screen::writeMarker(std::string_view text) {
    writeText(text, true);
}

void Screen::writeLine(std::string_view text) {
    write(text);
    endLine();
}

void Screen::endLine() {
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
    std::array<Cell, kColumns> blankLine;
    blankLine.fill(blankCell());
    cells_.fill(blankLine);
    rowLine_.fill(kNoLine);
    for (auto& line : flags_) {
        line.fill(0);
    }
    marks_.clear();
    plain_ = true;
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
    pen_.colour = ((colour % 16) + 16) % 16;
    pen_.blink = colour > 15;
}

void Screen::setBackground(int colour) {
    pen_.background = ((colour % 8) + 8) % 8;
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
            vacate(row_ - 1, column_ - 1);
            place(row_ - 1, column_ - 1, blankCell(), 0);
            lastRow_ = kNoCell;
            continue;
        }
        const bool printable = key.ch >= 32 && key.ch < 127;
        if (printable && static_cast<int>(line.size()) < kLineLimit) {
            line.push_back(static_cast<char>(key.ch));
            put(static_cast<char32_t>(key.ch), false);
        }
    }
}

std::string Screen::rowText(int row) const {
    std::string text;
    text.reserve(kColumns);
    appendRow(text, row, false);
    return text;
}

}  // namespace orv
