// Reading one table file: from its bytes to its rows and its mistakes,
// touching nothing else. Tab-separated text, one row a line; lines that
// start with # are comments and blank lines are skipped; the first other
// line names the columns, the first of them roll (a range of the roll) or
// weight (the row's share of one die of the weights' sum). Lines may end
// with CR LF, LF or CR alone; a spreadsheet's byte order mark and its quotes
// around a cell are taken off, every cell is trimmed at both ends and must
// be UTF-8. Finding the files, the tables a {NAME} names and putting the
// rows in force is table_files.h's.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/tables/table_registry.h"

namespace orv {

// The largest weight of a row, the largest sum of a table's weights, and the
// rolls a row may name (a nested table's die is its last row's end).
inline constexpr long kLargestWeight = 1000000;
inline constexpr long kLargestWeightSum = 1000000000;
inline constexpr long kHighestRoll = 1000000000;

// The mistakes of one file kept, at most: the first in line order. All are
// counted.
inline constexpr std::size_t kProblemsKept = 20;

// A {NAME} in a text, where it stands.
struct Placeholder {
    std::string_view name;
    int line;
    std::string_view column;
};

// The mistakes of a file, the first kept in line order (stable within a
// line), all counted.
class ProblemList {
  public:
    void add(int line, std::string_view column, std::string message);
    void add(RowProblem problem);
    std::size_t count() const { return count_; }
    // Mistakes told elsewhere and left out, counted.
    void countMore(std::size_t more) { count_ += more; }
    // The kept ones, in line order.
    std::vector<RowProblem> take();

  private:
    void trim();
    std::vector<RowProblem> kept_;
    std::size_t count_ = 0;
};

// What one file holds once read. The texts view the bytes read, or `texts`.
struct TableText {
    bool usable = false;  // read without a mistake
    bool weights = false;
    CellRows rows;
    std::vector<Placeholder> placeholders;
    KeptTexts texts;
    ProblemList problems;
};

// Reads the bytes of a file of the table `info`. A {NAME} may not name a
// table of the program (isProgramTable).
TableText ReadTableText(std::string_view bytes, const TableInfo& info,
                        const std::function<bool(std::string_view)>& isProgramTable);

// What a table of the referee's that a text names has: roll or weight, and
// text; its die is its last row's end.
TableInfo NestedTableInfo(const std::string& name);

// A text for a message: in quotes, control characters as ?, cut short when
// long.
std::string QuotedForMessage(std::string_view text);

}  // namespace orv
