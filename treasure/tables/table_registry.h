// Every table a referee can replace: its name, what it decides, how it is
// rolled and what each of its columns holds, with the means to write the
// rows in force as cells and to put rows read from a file in force.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/tables/roll_tables.h"

namespace orv {

enum class CellKind { text, number, decimal, choice };

// One allowed value of a column that steers the program; "" is none.
struct Choice {
    std::string name;
    int value;
    std::string meaning;
};

struct ColumnInfo {
    std::string_view name;
    std::string_view meaning;
    CellKind kind;
    long low = 0;  // a number's or a decimal's range
    long high = 0;
    std::vector<Choice> choices;
    // A text column keeps the blanks at the ends of its cells where the
    // program's own table has such blanks; the others are trimmed.
    bool keepsBlanks = false;
    // A text column whose cells stand on the screen, and so take room.
    bool shown = true;

    // Numbers and texts must be there; a steering column may be left out.
    bool required() const { return kind != CellKind::choice; }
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
    int room;                         // screen columns of a row's texts together; 0: none shown
    std::vector<ColumnInfo> columns;  // after the first
};

// A cell as read from a file or taken from a row in force.
struct CellValue {
    std::string text;
    long number = 0;
    double decimal = 0;
    int choice = 0;
};

// One row: its range of the roll and a cell for each column of the table.
struct CellRow {
    int line = 0;  // in the file; 0 for a row in force
    int low = 0;
    int high = 0;
    std::vector<CellValue> cells;
};

// Something the program needs of a table as a whole or of a row, beyond
// each cell on its own.
struct RowProblem {
    int line;  // 0: the table as a whole
    std::string column;
    std::string message;
};

// Owns the rows and texts of the tables read from files; the tables in
// force view them.
class TableStorage {
  public:
    std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
    template <typename Row>
    Table<Row> keep(std::vector<Row> rows) {
        auto kept = std::make_shared<const std::vector<Row>>(std::move(rows));
        rows_.push_back(kept);
        return Table<Row>(std::span<const Row>(*kept));
    }

  private:
    std::deque<std::string> texts_;  // never moves what it holds
    std::vector<std::shared_ptr<const void>> rows_;
};

class TableDefinition {
  public:
    virtual ~TableDefinition() = default;
    const TableInfo& info() const { return info_; }
    // The rows of this table in that set, as cells.
    virtual std::vector<CellRow> rowsIn(const RollTables& tables) const = 0;
    // What the rows read would break in the program.
    virtual std::vector<RowProblem> check(const std::vector<CellRow>& rows) const = 0;
    // Keeps the rows read and puts them in force in that set.
    virtual void install(const std::vector<CellRow>& rows, TableStorage& storage,
                         RollTables& tables) const = 0;

  protected:
    explicit TableDefinition(TableInfo info) : info_(std::move(info)) {}
    TableInfo info_;
};

// Every table, in the order the game reads them: gems, jewelry, special
// treasures, the allotment, weapons, armor, rings, wands, miscellaneous
// items, potions, scrolls and spells.
std::vector<std::unique_ptr<TableDefinition>> TableDefinitions();

// A decimal as the export writes it: "0.125", "2".
std::string DecimalText(double value);

// The cell of a column as a file holds it.
std::string CellText(const ColumnInfo& column, const CellValue& cell);

// The range of a roll as a file holds it: "7", "3-6", "-10-1".
std::string RangeText(int low, int high);

// The whole file of a table as --export-tables writes it.
std::string ExportedTable(const TableDefinition& table, const RollTables& tables);

}  // namespace orv
