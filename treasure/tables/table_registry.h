// Every table a referee can replace, as the program works with it at run
// time: made from the one list (table_list.h), with its name, what it
// decides, how it is rolled and what each of its columns holds, with the
// means to write the rows in force as cells and to put rows read from a
// file in force.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/tables/roll_tables.h"
#include "treasure/tables/table_cells.h"

namespace orv {

struct ColumnInfo {
    std::string_view name;
    std::string_view meaning;
    CellKind kind;
    long low = 0;  // a number's or a decimal's range
    long high = 0;
    std::span<const ChoiceDef> choices = {};
    bool shown = true;  // a text that stands on the screen, and so takes room
    // A text column that the program's own table leaves empty in a row may
    // be empty; any other text must show something.
    bool emptyAllowed = false;
    // When the program writes a blank before or after the text, in words;
    // empty: never.
    std::string_view blankBefore = {};
    std::string_view blankAfter = {};

    // Numbers and texts must be there; a steering column may be left out.
    bool required() const { return kind != CellKind::choice; }
    // The value of a choice of this column; nullptr when there is none.
    const ChoiceDef* choiceOf(double value) const;
};

// How the first column's numbers are rolled.
struct RollRule {
    std::string words;  // "d100", "d100 plus modifiers: -10 to 100"
    int low;
    int high;
    bool weightsAllowed;           // read with one plain die
    bool endsWithLastRow = false;  // the die is the last row's end (a nested table)
};

struct TableInfo {
    std::string name;
    std::string decides;  // in the words of the game
    RollRule roll;
    int room;  // screen columns of a row's texts together; 0: none shown
    std::vector<ColumnInfo> columns = {};  // after the first
    std::string_view series = {};          // the series it belongs to; empty for none
    int itemOf = kNoItem;                  // the magic category whose items it starts
    LineAdds ahead = nullptr;              // what the program writes before a row's texts
    LineAdds behind = nullptr;             // and after them
};

// One row as cells: its line in the file (0 for a row in force), its range
// of the roll and a cell for each column of the table.
struct CellRowView {
    int line;
    int low;
    int high;
    std::span<const CellValue> cells;
};

// The rows of a table as cells, kept in one block.
class CellRows {
  public:
    explicit CellRows(std::size_t columns = 0) : columns_(columns) {}

    std::size_t size() const { return ranges_.size(); }
    bool empty() const { return ranges_.empty(); }
    std::size_t columns() const { return columns_; }
    CellRowView operator[](std::size_t row) const {
        const Range& range = ranges_[row];
        return {range.line, range.low, range.high,
                std::span<const CellValue>(cells_).subspan(row * columns_, columns_)};
    }
    CellRowView front() const { return (*this)[0]; }
    CellRowView back() const { return (*this)[size() - 1]; }
    // A new row, its cells empty, to be filled in.
    std::span<CellValue> add(int line, int low, int high) {
        ranges_.push_back({line, low, high});
        cells_.resize(cells_.size() + columns_);
        return std::span<CellValue>(cells_).subspan(cells_.size() - columns_, columns_);
    }
    void reserve(std::size_t rows) {
        ranges_.reserve(rows);
        cells_.reserve(rows * columns_);
    }
    void dropLast() {
        ranges_.pop_back();
        cells_.resize(cells_.size() - columns_);
    }

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CellRowView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CellRowView;
        Iterator(const CellRows* rows, std::size_t row) : rows_(rows), row_(row) {}
        CellRowView operator*() const { return (*rows_)[row_]; }
        Iterator& operator++() {
            ++row_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return row_ == other.row_; }
        bool operator!=(const Iterator& other) const { return row_ != other.row_; }

      private:
        const CellRows* rows_;
        std::size_t row_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

  private:
    struct Range {
        int line;
        int low;
        int high;
    };
    std::size_t columns_;
    std::vector<Range> ranges_;
    std::vector<CellValue> cells_;
};

// The rows of a table in force, whatever their row type: `count` rows,
// each `stride` bytes after the one before, from `first`.
struct RowBlock {
    const void* first = nullptr;
    std::size_t count = 0;
    std::size_t stride = 0;

    const void* operator[](std::size_t row) const {
        return static_cast<const std::byte*>(first) + row * stride;
    }
};

// A table's entry in the list, as the program reads it at run time
// (table_registry.cpp).
struct TableEntry;

// One table of the list. The same code serves every table, whatever its
// row type: the entry's columns read and write the rows.
class TableDefinition {
  public:
    explicit TableDefinition(const TableEntry& entry);
    const TableInfo& info() const { return info_; }
    // The rows of this table in that set, as cells, each text as shown.
    CellRows rowsIn(const RollTables& tables) const;
    // The same one row at a time, without keeping them: visit(index, row)
    // with a CellRowView.
    template <typename Visit>
    void visitRows(const RollTables& tables, Visit&& visit) const {
        const RowBlock rows = rowsOf(tables);
        std::vector<CellValue> cells(info_.columns.size());
        for (std::size_t index = 0; index < rows.count; ++index) {
            visit(index, cellsOf(rows[index], cells));
        }
    }
    // Puts the rows read in force in that set, with the blanks the program
    // writes beside its texts; the storage keeps what they need.
    void install(const CellRows& rows, TableStorage& storage, RollTables& tables) const;
    // What the rows in force in that set would break in the program; the
    // lines are the rows' lines in their file.
    std::vector<RowProblem> check(const RollTables& tables, const std::vector<int>& lines) const;

  private:
    RowBlock rowsOf(const RollTables& tables) const;
    // One row as cells, written into `cells`.
    CellRowView cellsOf(const void* row, std::vector<CellValue>& cells) const;
    void addBlanks(void* row, TableStorage& storage) const;

    const TableEntry* entry_;
    TableInfo info_;
};

// Every table, in the order of the list: gems, jewelry, special treasures,
// the allotment, weapons, armor, rings, wands, miscellaneous items,
// potions, scrolls and spells.
std::vector<std::unique_ptr<TableDefinition>> TableDefinitions();

// A decimal as the export writes it: "0.125", "2".
std::string DecimalText(double value);

// The cell of a column as a file holds it: a text without the blanks the
// program writes beside it.
std::string CellText(const ColumnInfo& column, const CellValue& cell);

// The range of a roll as a file holds it: "7", "3-6", "-10-1".
std::string RangeText(int low, int high);

// The whole file of a table as --export-tables writes it.
std::string ExportedTable(const TableDefinition& table, const RollTables& tables);

// The documentation of every table and its columns, as the guide shows it
// (docs/tables.md), in Markdown.
std::string TableReference();

}  // namespace orv
