// The 80x25 text screen both programs write to. It holds the cells, the
// cursor and the current colours, and knows nothing of the real terminal:
// whatever sits under it (the curses front end, or a test's scripted keys)
// is a Terminal.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kLineLimit = 126;  // characters a line read takes at most

constexpr int kEnterKey = 13;
constexpr int kBackspaceKey = 8;

// One key press. Keys that give no character (arrows, function keys) carry
// kNoCharacter: they count as "a key" for the pauses and mean nothing else.
struct Key {
    static constexpr int kNoCharacter = -1;
    int ch = kNoCharacter;

    bool isCharacter() const { return ch >= 0; }
};

// One character cell, packed into 32 bits: a screen is cleared and scrolled
// many thousand times a second in batch rolls. A character two columns wide
// (Screen::wideAt) takes its cell and the continuation cell to its right,
// which shows nothing of its own. Combining marks ride on the cell of their
// character (Screen::marksAt).
struct Cell {
    char32_t ch : 21 = U' ';  // a Unicode code point
    int colour : 5 = 7;       // 0..15
    bool blink : 1 = false;
    int background : 4 = 0;         // 0..7
    bool continuation : 1 = false;  // the right half of the wide character to its left

    bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 4);

// What the program waits for at a read, for a front end that offers the
// answers itself (the page's touch buttons); the terminal has no use for it.
enum class Prompt : std::uint8_t {
    kKey,     // any other wait
    kTitle,   // the title: any key
    kMenu,    // the main menu's letters
    kYesNo,   // a line read answered y or n
    kLetter,  // a line read answered by a treasure letter A..V
    kMore,    // the MORE pause: any key
    kDone,    // the DONE pause: any key
    kName,    // a line read answered by a file name
    kNumber,  // a line read answered by a number
};

// The keyboard has gone away (end of input): the program must end.
struct InputEnded : std::exception {
    const char* what() const noexcept override { return "end of input"; }
};

class Screen;

class Terminal {
  public:
    virtual ~Terminal() = default;
    // Shows the screen as it stands, then waits for one key.
    virtual Key waitKey(const Screen& screen) = 0;
    // Shows the screen as it stands, then waits that many milliseconds.
    virtual void delay(int milliseconds, const Screen& screen) = 0;
};

class Screen {
  public:
    explicit Screen(Terminal& terminal);

    // UTF-8 text, in whole characters. A character two columns wide that
    // does not fit in the last column goes whole to the next row. A
    // combining mark joins the character written before it (with none since
    // the cursor last moved, it is dropped). A malformed byte shows as
    // U+FFFD; a control character takes one cell (front ends show it as ?).
    void write(std::string_view text);
    void write(long number);
    // Shown like any text, but no part of a line the screen ends (a paging
    // marker such as "MORE").
    void writeMarker(std::string_view text);
    void write(char) = delete;  // a character is text: write(std::string_view(&c, 1))
    void writeLine(std::string_view text = {});
    void endLine();
    void clear();
    void gotoXY(int column, int row);

    // Above 15: colour (value mod 16), blinking.
    void setTextColour(int colour);
    // Keeps value mod 8.
    void setBackground(int colour);

    // The prompt tells what the program waits for, while it waits.
    Key readKey(Prompt prompt = Prompt::kKey);
    // Echoed line read with Backspace; at most kLineLimit characters.
    std::string readLine(Prompt prompt = Prompt::kKey);
    void delay(int milliseconds);

    int column() const { return column_; }
    int row() const { return row_; }
    int textColour() const { return pen_.colour; }
    bool blinking() const { return pen_.blink; }
    int background() const { return pen_.background; }
    // True while readLine waits for its keys, so a front end can tell a line
    // read from a single key read.
    bool readingLine() const { return readingLine_; }
    // What the read under way waits for; kKey outside a read.
    Prompt prompt() const { return prompt_; }
    const Cell& at(int column, int row) const { return cells_[row - 1][column - 1]; }
    // True when the cell holds a character two columns wide.
    bool wideAt(int column, int row) const {
        return column < kColumns && cells_[row - 1][column].continuation;
    }
    // The combining marks on the cell's character, in the order written.
    std::u32string_view marksAt(int column, int row) const;
    // The row as UTF-8: each character with its marks, no continuation cells.
    std::string rowText(int row) const;

    // While a transcript is attached, every line the screen ends is kept in
    // it: its rows' text at the line end, markers blanked and trailing blanks
    // trimmed. A line ended again (more written on its row after a move of
    // the cursor) is updated in place; a line that scrolls up stays one
    // line. Lines written before the attach, lines never ended and empty
    // lines are not kept. nullptr detaches.
    void attachTranscript(std::vector<std::string>* lines);

  private:
    // What a cell is besides what it shows: bits of flags_.
    static constexpr std::uint8_t kMarkerCell = 1;   // part of a marker: no part of a line
    static constexpr std::uint8_t kPaddingCell = 2;  // left blank by a wide character that
                                                     // went on to the next row
    static constexpr std::uint8_t kMarkedCell = 4;   // its character has combining marks
    struct CellMarks {
        int row;  // 0-based, as the indices of cells_
        int column;
        std::u32string marks;
    };

    void writeText(std::string_view text, bool marker);
    // Writes the ASCII characters from text[pos] on, up to the first other
    // byte or the end of the row; returns where it stopped.
    std::size_t putAsciiRun(std::string_view text, std::size_t pos, bool marker);
    void put(char32_t ch, bool marker);
    void putWide(char32_t ch, bool marker);
    void attachMark(char32_t mark);
    void vacate(int row, int column);
    void place(int row, int column, Cell cell, std::uint8_t flags);
    void dropMarks(int row, int column);
    void advance();
    void scrollUp();
    Cell blankCell() const;
    void startLine();
    void keepEndedLine();
    void appendRow(std::string& text, int row, bool transcribed) const;

    static constexpr int kNoLine = -1;
    static constexpr int kNoCell = -1;

    Terminal& terminal_;
    std::array<std::array<Cell, kColumns>, kRows> cells_{};
    int column_ = 1;
    int row_ = 1;
    Cell pen_;  // the current colours, on a blank
    bool readingLine_ = false;
    Prompt prompt_ = Prompt::kKey;

    // Where the line being written began, and whether anything of it has
    // been written yet (a move of the cursor and a line end start a line).
    int lineStartRow_ = 1;
    bool lineWritten_ = false;
    std::vector<std::string>* transcript_ = nullptr;
    std::array<int, kRows> rowLine_{};  // the transcript line a row shows, or kNoLine
    std::array<std::array<std::uint8_t, kColumns>, kRows> flags_{};
    std::vector<CellMarks> marks_;
    // No wide character and no mark was written since the last clear: a
    // character then takes its cell with no look at its neighbours.
    bool plain_ = true;
    // The cell of the character written last since the cursor moved, which
    // a combining mark joins (0-based), or kNoCell.
    int lastRow_ = kNoCell;
    int lastColumn_ = kNoCell;
};

}  // namespace orv
