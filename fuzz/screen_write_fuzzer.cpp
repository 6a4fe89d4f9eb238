// Any bytes written to the screen, between cursor moves, line ends, clears
// and colour changes. Each step is one byte saying what to do, and for a
// move its two coordinates (off the screen too), for a write a length byte
// and that many bytes of text. After every step the cursor must be on the
// screen and the cells it passed must hang together: a continuation cell
// only right of a wide character, every wide character with its
// continuation cell. At the end every cell must, and every row and every
// transcript line must be well-formed UTF-8, the rows 80 columns wide.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen.h"
#include "common/utf8.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class NoKeys : public orv::Terminal {
  public:
    orv::Key waitKey(const orv::Screen&) override { throw orv::InputEnded{}; }
    void delay(int, const orv::Screen&) override {}
};

// The columns a row's text takes, a control character counted as the one
// cell it takes.
int RowColumns(std::string_view text) {
    int columns = 0;
    std::size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        orv::DecodeUtf8(text, pos, ch);
        const int width = orv::CodePointColumns(ch);
        columns += width < 0 ? 1 : width;
    }
    return columns;
}

void RequireCellsHangTogether(const orv::Screen& screen, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 1; column <= orv::kColumns; ++column) {
            const orv::Cell& cell = screen.at(column, row);
            if (cell.continuation) {
                Require(column > 1 && !screen.at(column - 1, row).continuation);
                Require(orv::CodePointColumns(screen.at(column - 1, row).ch) == 2);
                Require(screen.marksAt(column, row).empty());
            } else if (orv::CodePointColumns(cell.ch) == 2) {
                Require(screen.wideAt(column, row));
            }
        }
    }
}

void RequireRowsWellFormed(const orv::Screen& screen) {
    for (int row = 1; row <= orv::kRows; ++row) {
        const std::string text = screen.rowText(row);
        Require(orv::IsValidUtf8(text));
        Require(RowColumns(text) == orv::kColumns);
    }
}

class Steps {
  public:
    explicit Steps(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return next_ == bytes_.size(); }
    int byte() { return atEnd() ? 0 : static_cast<std::uint8_t>(bytes_[next_++]); }
    std::string_view text() {
        const std::size_t length = std::min<std::size_t>(byte() % 24, bytes_.size() - next_);
        const std::string_view text = bytes_.substr(next_, length);
        next_ += length;
        return text;
    }

  private:
    std::string_view bytes_;
    std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Steps steps(std::string_view(reinterpret_cast<const char*>(data), size));
    NoKeys keys;
    orv::Screen screen(keys);
    std::vector<std::string> transcript;
    screen.attachTranscript(&transcript);
    while (!steps.atEnd()) {
        switch (steps.byte() % 8) {
            case 0: {
                const int column = steps.byte() % (orv::kColumns + 2);
                screen.gotoXY(column, steps.byte() % (orv::kRows + 2));
                break;
            }
            case 1:
                screen.endLine();
                break;
            case 2:
                screen.clear();
                break;
            case 3:
                screen.setTextColour(steps.byte());
                break;
            case 4:
                screen.writeMarker(steps.text());
                break;
            default:
                screen.write(steps.text());
                break;
        }
        // A step writes at most 23 characters: on the cursor's row and the
        // one above it.
        Require(screen.column() >= 1 && screen.column() <= orv::kColumns);
        Require(screen.row() >= 1 && screen.row() <= orv::kRows);
        RequireCellsHangTogether(screen, std::max(1, screen.row() - 1), screen.row());
    }
    RequireCellsHangTogether(screen, 1, orv::kRows);
    RequireRowsWellFormed(screen);
    for (const std::string& line : transcript) {
        Require(orv::IsValidUtf8(line) && !line.empty() && line.back() != ' ');
    }
    return 0;
}
