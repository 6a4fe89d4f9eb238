/*
 * Turns the compile-time list of tables into one constant array of uniform entries, where
 * functions made for each row type stand in for the types, so that one class serves all the
 * tables. Reading goes from a slot's rows through the columns' getters to cells. Installing goes
 * the other way: rows are made as bytes in the storage, their columns set and the blanks added,
 * and then the block is put in its slot. A check reads that slot, so new rows must be installed
 * before they are checked. The export and the Markdown reference are written from the same table
 * information, the export adding the rows in force.
 */
#include "treasure/tables/table_registry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <new>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/utf8.h"

namespace orv {

// ---- The list's tables as data ------------------------------------------------

struct RowRange {
    // Both ends belong to the range; a row for a single roll has the same number in both.
    int low;
    int high;
};

// What the program needs of a row type to keep rows of it as bytes.
struct RowKind {
    // The distance in bytes from one row to the next in a block, and so also what a row needs of
    // the storage.
    std::size_t size;
    // Makes a row of that range at `at`, its other fields empty until the
    // columns set them.
    void (*make)(void* at, int low, int high);
    RowRange (*range)(const void* row);
};

namespace {

// Takes blanks and tabs off both ends and views the same characters, so the result lives no longer
// than the text given. For " ab " the first kept character is at 1 and the last at 2, which gives
// a length of 2. A text of nothing but blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Starts the life of a Row in raw memory, which must be aligned for Row and hold at least its
// size. The braces give the other fields their default values, so a column that is never set
// doesn't leave stray bytes behind.
template <typename Row>
void MakeRow(void* at, int low, int high) {
    Row* row = ::new (at) Row{};
    row->low = low;
    row->high = high;
}

// The pointer has lost its type, so it must point to a row of this very type; the entry's kind and
// its rows are chosen together to keep that true.
template <typename Row>
RowRange RangeOf(const void* row) {
    const Row& kept = *static_cast<const Row*>(row);
    return {kept.low, kept.high};
}

// One constant for each row type, so tables with the same row type point to the same one.
template <typename Row>
inline constexpr RowKind kRowKind{sizeof(Row), &MakeRow<Row>, &RangeOf<Row>};

}  // namespace

// One table of the list, everything the program knows of it at run time.
struct TableEntry {
    std::string_view name;
    std::string_view decides;
    std::string_view series;
    RollDef roll;
    int room;
    // A view into kTableColumns, shared by the tables that come from one definition of the list.
    std::span<const ColumnDef> columns;
    LineAdds ahead;
    LineAdds behind;
    int itemOf;
    const RowKind* kind;
    RowBlock builtIn;  // the program's own rows
    std::size_t slot;  // its slot in a set of tables
    // What the rows in force would break in the program; nullptr: nothing.
    std::vector<RowProblem> (*check)(const RollTables& tables, std::size_t slot,
                                     const std::vector<int>& lines);
};

namespace {

template <typename Row>
constexpr RowBlock BlockOf(const Table<Row>& rows) {
    return {rows.data(), rows.size(), sizeof(Row)};
}

// Gives a check written for one row type the common signature an entry can hold: the index fixes
// the row type, and the slot picks which table of the definition is looked at.
template <std::size_t Index>
std::vector<RowProblem> CheckAt(const RollTables& tables, std::size_t slot,
                                const std::vector<int>& lines) {
    constexpr RowCheck<RowOfDef<Index>> check = std::get<Index>(kTableList).check;
    return check(TableIn<RowOfDef<Index>>(tables.slot(slot)), lines);
}

// The choice is made at compile time because CheckAt can't be used for a definition without a
// check. Both branches cast to the same pointer type, so the entry's field takes either.
template <std::size_t Index>
constexpr auto CheckOf() {
    constexpr const auto& def = std::get<Index>(kTableList);
    using Check = decltype(TableEntry::check);
    if constexpr (def.check != nullptr) {
        return static_cast<Check>(&CheckAt<Index>);
    } else {
        return static_cast<Check>(nullptr);
    }
}

// A definition may name several tables, so this adds up names, not definitions: definitions with
// 1, 3 and 1 names make 5 entries.
constexpr std::size_t CountTables() {
    std::size_t count = 0;
    std::apply([&count](const auto&... def) { ((count += def.names.size()), ...); }, kTableList);
    return count;
}

constexpr std::size_t CountColumns() {
    std::size_t count = 0;
    std::apply([&count](const auto&... def) { ((count += def.columns.size()), ...); }, kTableList);
    return count;
}

// The columns of every entry of the list, one after the other: what the
// program keeps of the list at run time is these and the entries below.
constexpr std::array<ColumnDef, CountColumns()> kTableColumns = std::apply(
    [](const auto&... def) {
        // Columns are copied once for each definition, however many tables it names. Their order
        // must stay that of the list, because AddEntries finds its share by counting on from the
        // start.
        std::array<ColumnDef, CountColumns()> columns{};
        std::size_t next = 0;
        const auto add = [&](const auto& one) {
            for (const ColumnDef& column : one.columns) {
                columns[next++] = column;
            }
        };
        (add(def), ...);
        return columns;
    },
    kTableList);

// Writes one entry for each name of a definition and moves both counters on for the next. With 2
// columns and 3 names in the first definition, its three entries share columns 0 and 1, and the
// second definition begins at entry 3 and column 2.
template <std::size_t Index>
constexpr void AddEntries(std::span<TableEntry> entries, std::size_t& next,
                          std::size_t& firstColumn) {
    constexpr const auto& def = std::get<Index>(kTableList);
    using Row = RowOfDef<Index>;
    // Rows live in plain storage where no destructor is called for them, so a row type that owned
    // memory, such as one with a std::string, couldn't be kept this way.
    static_assert(std::is_trivially_copyable_v<Row> && std::is_trivially_destructible_v<Row>,
                  "a table read from a file keeps its rows as bytes");
    // The view has to be taken before firstColumn moves on, or it would show the next definition's
    // columns.
    const std::span<const ColumnDef> columns(kTableColumns.data() + firstColumn,
                                             def.columns.size());
    firstColumn += def.columns.size();
    for (std::size_t member = 0; member < def.names.size(); ++member) {
        // The values are matched to the fields of TableEntry by position, so a field added or
        // moved there must be added or moved here too.
        entries[next++] = {def.names[member],
                           def.decides[member],
                           def.series,
                           def.roll,
                           def.room,
                           columns,
                           def.ahead,
                           def.behind,
                           def.itemOf,
                           &kRowKind<Row>,
                           BlockOf(def.rows[member]),
                           kFirstSlots[Index] + member,
                           CheckOf<Index>()};
    }
}

// The calls are joined by the comma operator, which runs them from left to right; the counters
// passed from one to the next depend on that order.
template <std::size_t... I>
constexpr std::array<TableEntry, CountTables()> EntriesOf(std::index_sequence<I...>) {
    std::array<TableEntry, CountTables()> entries{};
    std::size_t next = 0;
    std::size_t firstColumn = 0;
    (AddEntries<I>(entries, next, firstColumn), ...);
    return entries;
}

// Every table, in the order of the list.
constexpr std::array<TableEntry, CountTables()> kTableEntries =
    EntriesOf(std::make_index_sequence<kTableDefCount>{});

// The roll of a table, in words and numbers.
RollRule RuleOf(const TableEntry& entry) {
    const RollDef& roll = entry.roll;
    // Words given in the list win, and the range and the leave to use weights are then taken from
    // the list as well. Without words all of it is worked out from the program's own rows.
    if (!roll.words.empty()) {
        return {std::string(roll.words), roll.low, roll.high, roll.weights};
    }
    const RowBlock& rows = entry.builtIn;
    // The die is the upper end of the last of the program's own rows, so those must be in rolling
    // order and there must be at least one. A last row of 97-100 gives "d100" and a range of 1 to
    // 100.
    const int die = entry.kind->range(rows[rows.count - 1]).high;
    std::string words = "d" + std::to_string(die);
    if (roll.listDie != 0 && roll.listDie != die) {
        words +=
            " (the list's d" + std::to_string(roll.listDie) + " is drawn first and thrown away)";
    }
    return {std::move(words), 1, die, true};
}

TableInfo InfoOf(const TableEntry& entry) {
    TableInfo info{std::string(entry.name),
                   std::string(entry.decides),
                   RuleOf(entry),
                   entry.room,
                   {},
                   entry.series,
                   entry.itemOf,
                   entry.ahead,
                   entry.behind};
    for (const ColumnDef& column : entry.columns) {
        ColumnInfo columnInfo{column.name, column.meaning, column.kind, column.low,
                              column.high, column.choices, column.shown};
        // An empty phrase stands for "never", so a condition needs words to go with it to show up
        // in the export and the reference.
        columnInfo.blankBefore = column.before.when != nullptr ? column.before.words : "";
        columnInfo.blankAfter = column.after.when != nullptr ? column.after.words : "";
        // One blank text among the program's own rows is enough to let the column be empty. The
        // texts are trimmed first because they may hold the blanks the program writes beside them.
        if (column.kind == CellKind::text) {
            for (std::size_t row = 0; row < entry.builtIn.count; ++row) {
                columnInfo.emptyAllowed =
                    columnInfo.emptyAllowed || Trimmed(column.get(entry.builtIn[row]).text).empty();
            }
        }
        info.columns.push_back(columnInfo);
    }
    return info;
}

}  // namespace

// Keeps the entry's address, so the entry must outlive the definition; those of kTableEntries last
// as long as the program.
TableDefinition::TableDefinition(const TableEntry& entry) : entry_(&entry), info_(InfoOf(entry)) {}

// The slot doesn't tell the size of a row, so the stride comes from the entry's kind.
RowBlock TableDefinition::rowsOf(const RollTables& tables) const {
    const TableSlot& slot = tables.slot(entry_->slot);
    return {slot.rows, slot.count, entry_->kind->size};
}

// The view returned looks into `cells`, which must have room for all the columns and is
// overwritten by the next call. The line is 0 because the row comes from no file.
CellRowView TableDefinition::cellsOf(const void* row, std::vector<CellValue>& cells) const {
    for (std::size_t i = 0; i < entry_->columns.size(); ++i) {
        cells[i] = entry_->columns[i].get(row);
    }
    const RowRange range = entry_->kind->range(row);
    return {0, range.low, range.high, cells};
}

CellRows TableDefinition::rowsIn(const RollTables& tables) const {
    CellRows rows(entry_->columns.size());
    visitRows(tables, [&rows](std::size_t, const CellRowView& row) {
        // The cells are copied because visitRows uses one buffer for all rows. The span from add
        // must be filled before the next add, which may move the block.
        const std::span<CellValue> cells = rows.add(0, row.low, row.high);
        std::copy(row.cells.begin(), row.cells.end(), cells.begin());
    });
    return rows;
}

// The cells must stand in the order of the entry's columns, since they are matched by index. Row i
// starts at byte i * size: with rows of 24 bytes, row 2 starts at byte 48.
void TableDefinition::install(const CellRows& cells, TableStorage& storage,
                              RollTables& tables) const {
    const std::size_t size = entry_->kind->size;
    std::byte* rows = storage.keepRows(cells.size() * size);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CellRowView cellRow = cells[i];
        void* row = rows + i * size;
        // The row must exist before its columns can be set, and the columns must be set before
        // addBlanks, whose conditions read the row.
        entry_->kind->make(row, cellRow.low, cellRow.high);
        for (std::size_t column = 0; column < entry_->columns.size(); ++column) {
            entry_->columns[column].set(row, cellRow.cells[column]);
        }
        addBlanks(row, storage);
    }
    // Comes last, so the set gets the block when its rows are complete.
    tables.put(entry_->slot, rows, cells.size());
}

// The blanks the program writes beside a text, decided on the row as read,
// before any is written.
void TableDefinition::addBlanks(void* row, TableStorage& storage) const {
    for (const ColumnDef& column : entry_->columns) {
        // Without this function a column has no text in the row that could be rewritten, as with a
        // number.
        if (column.text == nullptr) {
            continue;
        }
        const bool before = column.before.when != nullptr && column.before.when(row);
        const bool after = column.after.when != nullptr && column.after.when(row);
        if (before || after) {
            // A reference into the row itself, so the assignment below changes the row. The joined
            // string is gone at the end of that statement, so the row has to view what the storage
            // keeps.
            std::string_view& text = column.text(row);
            text = storage.keepShort(std::string(before ? " " : "") + std::string(text) +
                                     std::string(after ? " " : ""));
        }
    }
}

// An empty result means that nothing was found, or that the table has no check at all.
std::vector<RowProblem> TableDefinition::check(const RollTables& tables,
                                               const std::vector<int>& lines) const {
    if (entry_->check == nullptr) {
        return {};
    }
    return entry_->check(tables, entry_->slot, lines);
}

// Compares exactly, which suits values that were taken from the choices themselves; the first
// match wins. The result points into the list's choices and isn't the caller's to free.
const ChoiceDef* ColumnInfo::choiceOf(double value) const {
    for (const ChoiceDef& choice : choices) {
        if (choice.value == value) {
            return &choice;
        }
    }
    return nullptr;
}

// Each call builds new definitions, which the caller owns, and goes through the program's own rows
// again for the texts that may be empty.
std::vector<std::unique_ptr<TableDefinition>> TableDefinitions() {
    std::vector<std::unique_ptr<TableDefinition>> definitions;
    definitions.reserve(kTableEntries.size());
    for (const TableEntry& entry : kTableEntries) {
        definitions.push_back(std::make_unique<TableDefinition>(entry));
    }
    return definitions;
}

std::string DecimalText(double value) {
    constexpr long kPlaces = 1000000;
    // Works in whole millionths, rounded and not cut off, so a decimal that a double holds
    // slightly too low still comes out right. Anything finer than six places is lost.
    const long scaled = std::lround(value * kPlaces);
    std::string text = std::to_string(scaled / kPlaces);
    long fraction = scaled % kPlaces;
    if (fraction == 0) {
        return text;
    }
    std::string digits = std::to_string(fraction);
    // The zeros lost in front of the fraction are put back before those at its end are dropped:
    // 0.05 is 50000 millionths, padded to "050000", then cut to "05", which gives "0.05".
    digits.insert(0, 6 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    return text + "." + digits;
}

// A choice whose value isn't among the column's choices comes out as an empty cell, just like a
// choice whose name is empty.
std::string CellText(const ColumnInfo& column, const CellValue& cell) {
    switch (column.kind) {
        case CellKind::text:
            return std::string(Trimmed(cell.text));
        case CellKind::number:
            return std::to_string(std::llround(cell.value));
        case CellKind::decimal:
            return DecimalText(cell.value);
        case CellKind::choice:
            if (const ChoiceDef* choice = column.choiceOf(cell.value)) {
                return std::string(choice->name);
            }
            break;
    }
    return {};
}

std::string RangeText(int low, int high) {
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

namespace {

constexpr std::size_t kNameWidth = 14;

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    // A text as wide as the column or wider still gets one blank, so it never runs into what
    // follows: "roll" gets 10 blanks for a width of 14, a name of 14 characters gets 1.
    padded.append(padded.size() < width ? width - padded.size() : 1, ' ');
    return padded;
}

std::string NumberRange(const ColumnInfo& column) {
    return std::string(column.kind == CellKind::number ? "a whole number" : "a number") + " from " +
           std::to_string(column.low) + " to " + std::to_string(column.high);
}

void AddColumnComment(std::string& text, const ColumnInfo& column) {
    text += "#   " + Padded(column.name, kNameWidth) + std::string(column.meaning);
    // Numbers and texts end their line here and return; a choice goes on to the loop that lists
    // its values.
    switch (column.kind) {
        case CellKind::number:
        case CellKind::decimal:
            text += " (" + NumberRange(column) + ")\n";
            return;
        case CellKind::text:
            text += "\n";
            return;
        case CellKind::choice:
            text += "; one of:\n";
            break;
    }
    for (const ChoiceDef& choice : column.choices) {
        // An empty name would leave a gap in the comment, so it is spelled out; in the rows
        // themselves the cell stays empty.
        text += "#     " + Padded(choice.name.empty() ? "(empty)" : choice.name, kNameWidth) +
                std::string(choice.meaning) + "\n";
    }
}

std::string RollComment(const RollRule& roll) {
    std::string text = "# Rolled with " + roll.words + ": the rolls of the rows cover " +
                       std::to_string(roll.low) + " to " + std::to_string(roll.high) +
                       ", in order.\n";
    if (roll.weightsAllowed) {
        // The two limits are written out as text and must be kept equal to kLargestWeight and
        // kLargestWeightSum in table_reader.h.
        text +=
            "# Or head the first column \"weight\" and give each row a weight from 1 to "
            "1000000\n# (together at most 1000000000): the table is then rolled with one die of "
            "the\n# weights' sum.\n";
    }
    return text;
}

// "The program writes a blank after text when follow_up is delusion."
std::vector<std::string> BlankSentences(const TableInfo& info) {
    std::vector<std::string> sentences;
    for (const ColumnInfo& column : info.columns) {
        if (!column.blankBefore.empty()) {
            // Only part of a sentence: ExportedTable puts "the program writes" before it. A column
            // with both blanks gives two parts, the one before it first.
            sentences.push_back("a blank before " + std::string(column.name) + " " +
                                std::string(column.blankBefore));
        }
        if (!column.blankAfter.empty()) {
            sentences.push_back("a blank after " + std::string(column.name) + " " +
                                std::string(column.blankAfter));
        }
    }
    return sentences;
}

// A sentence as comment lines of at most 79 characters.
std::string Comment(const std::string& sentence) {
    constexpr std::size_t kWidth = 79;
    std::string text;
    std::string line = "#";
    std::size_t start = 0;
    while (start < sentence.size()) {
        std::size_t end = sentence.find(' ', start);
        if (end == std::string::npos) {
            end = sentence.size();
        }
        const std::string word = sentence.substr(start, end - start);
        // The 1 is the blank before the word: on a line of 70 characters a word of 8 still fits,
        // at 79, and one of 9 starts the next line. A line holding just the # is never ended here,
        // so an overlong word stands uncut without an empty comment line before it.
        if (line.size() > 1 && line.size() + 1 + word.size() > kWidth) {
            text += line + "\n";
            line = "#";
        }
        line += " " + word;
        start = end + 1;
    }
    return text + line + "\n";
}

// `last` replaces the comma before the final part: with "; and ", three parts become "a, b; and c"
// and two become "a; and b". A single part stays as it is, and none give an empty text.
std::string Joined(const std::vector<std::string>& parts, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == parts.size() ? std::string(last) : ", ") + parts[i];
    }
    return text;
}

}  // namespace

// Everything before the line of column names starts with #, so a reader skips it. The rows are
// always written with their ranges, even where weights are allowed.
std::string ExportedTable(const TableDefinition& table, const RollTables& tables) {
    const TableInfo& info = table.info();
    std::string text = "# " + info.name + ": " + info.decides + ".\n";
    text += RollComment(info.roll);
    text += "# Columns:\n";
    text += "#   " + Padded("roll", kNameWidth) + "the rolls that give the row: 7, or 3-6\n";
    for (const ColumnInfo& column : info.columns) {
        AddColumnComment(text, column);
    }
    if (info.room > 0) {
        text +=
            "# A text may hold {NAME}: a roll on your own table NAME.tsv, its text put in "
            "place.\n";
    }
    const std::vector<std::string> blanks = BlankSentences(info);
    text += Comment(
        "Blanks at the ends of a cell are trimmed" +
        (blanks.empty() ? std::string() : "; the program writes " + Joined(blanks, "; and ")) +
        ".");
    if (info.room > 0) {
        text += "# The texts of a row take at most this many screen columns together:\n";
        text += "# room: " + std::to_string(info.room) + "\n";
    }
    if (info.itemOf != kNoItem) {
        text += "# With the category's text and what follows the texts, an item's line takes\n";
        text += "# at most " + std::to_string(kWholeLine) + " screen columns.\n";
    }
    text += "roll";
    for (const ColumnInfo& column : info.columns) {
        text += "\t" + std::string(column.name);
    }
    text += "\n";
    for (const CellRowView row : table.rowsIn(tables)) {
        text += RangeText(row.low, row.high);
        for (std::size_t i = 0; i < info.columns.size(); ++i) {
            // CellText leaves out the blanks beside a text; install adds them again when the file
            // is read, so exporting and reading back doesn't pile them up.
            text += "\t" + CellText(info.columns[i], row.cells[i]);
        }
        text += "\n";
    }
    return text;
}

namespace {

std::string ColumnReference(const ColumnInfo& column) {
    std::string text = std::string(column.meaning);
    switch (column.kind) {
        case CellKind::number:
        case CellKind::decimal:
            text += " (" + NumberRange(column) + ")";
            break;
        case CellKind::text:
            // A column counts as never empty when none of this table's own rows leaves it blank.
            if (!column.emptyAllowed) {
                text += "; never empty";
            }
            if (!column.blankBefore.empty()) {
                text += "; a blank before it " + std::string(column.blankBefore);
            }
            if (!column.blankAfter.empty()) {
                text += "; a blank after it " + std::string(column.blankAfter);
            }
            break;
        case CellKind::choice: {
            std::vector<std::string> choices;
            for (const ChoiceDef& choice : column.choices) {
                choices.push_back((choice.name.empty() ? std::string("empty")
                                                       : "`" + std::string(choice.name) + "`") +
                                  ": " + std::string(choice.meaning));
            }
            text += ": " + Joined(choices, "; ");
            break;
        }
    }
    return text;
}

}  // namespace

// Writes one section for each table, or one for a whole run of neighbouring tables of the same
// series.
std::string TableReference() {
    const auto definitions = TableDefinitions();
    std::string text;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const TableInfo& info = definitions[i]->info();
        // With tables 3, 4 and 5 in one series, the section is written at 3; 4 and 5 are passed
        // over because the table before them has the same series. A table without a series always
        // starts its own section.
        const bool seriesStart =
            info.series.empty() || i == 0 || definitions[i - 1]->info().series != info.series;
        if (!seriesStart) {
            continue;
        }
        // One past the last table of the section. Only neighbours are gathered, so a series split
        // up in the list would get several sections.
        std::size_t end = i + 1;
        while (!info.series.empty() && end < definitions.size() &&
               definitions[end]->info().series == info.series) {
            ++end;
        }
        text += "### `" + info.name + "`";
        if (end > i + 1) {
            text += " to `" + definitions[end - 1]->info().name + "`";
        }
        text += "\n\n";
        // What a table decides and how it is rolled are written for each member. The room and the
        // columns below come from the first member alone, so the tables of a series must agree in
        // them.
        for (std::size_t member = i; member < end; ++member) {
            const TableInfo& one = definitions[member]->info();
            std::string decides = one.decides;
            // The cast is needed because toupper is undefined for a negative char, which a byte
            // outside ASCII can be.
            decides[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(decides[0])));
            text += (end > i + 1 ? "- `" + one.name + "`: " : std::string()) + decides +
                    ". Rolled with " + one.roll.words +
                    (one.roll.weightsAllowed ? "; or by weight" : "; not by weight") + ".\n";
        }
        if (info.room > 0) {
            text +=
                "\nRoom: " + std::to_string(info.room) + " screen columns for the texts of a row";
            if (info.itemOf != kNoItem) {
                text += "; an item's whole line at most " + std::to_string(kWholeLine);
            }
            text += ".\n";
        }
        text += "\n| column | what it holds |\n|---|---|\n";
        text += std::string("| `roll`") + (info.roll.weightsAllowed ? " or `weight`" : "") +
                " | the rolls that give the row" +
                (info.roll.weightsAllowed ? ", or its weight" : "") + " |\n";
        for (const ColumnInfo& column : info.columns) {
            text += "| `" + std::string(column.name) + "` | " + ColumnReference(column) + " |\n";
        }
        text += "\n";
    }
    return text;
}

}  // namespace orv
