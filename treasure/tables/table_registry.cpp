#include "treasure/tables/table_registry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "common/utf8.h"

namespace orv {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An entry of the list seen through its row type alone, so that the code
// is made once for each row type rather than for each entry.
template <typename Row>
struct EntryView {
    std::string_view series;
    std::span<const std::string_view> names;
    std::span<const std::string_view> decides;
    std::span<const Table<Row>> rows;
    RollDef roll;
    int room;
    std::span<const ColumnDef<Row>> columns;
    RowCheck<Row> check;
    LineAdds ahead;
    LineAdds behind;
    int itemOf;
    // Where the set of tables holds the entry's table `member`.
    Table<Row>& (*at)(RollTables& tables, std::size_t member);
};

template <std::size_t Index>
auto& TableAt(RollTables& tables, std::size_t member) {
    return tables.entry<Index>()[member];
}

template <std::size_t Index>
auto ViewOf() {
    constexpr const auto& def = std::get<Index>(kTableList);
    using Row = typename std::remove_cvref_t<decltype(def)>::RowType;
    return EntryView<Row>{def.series, def.names,  def.decides, def.rows,
                          def.roll,   def.room,   def.columns, def.check,
                          def.ahead,  def.behind, def.itemOf,  &TableAt<Index>};
}

// The roll of one table of a list entry, in words and numbers.
template <typename Row>
RollRule RuleOf(const EntryView<Row>& def, std::size_t member) {
    if (!def.roll.words.empty()) {
        return {std::string(def.roll.words), def.roll.low, def.roll.high, def.roll.weights};
    }
    const int die = def.rows[member].die();
    std::string words = "d" + std::to_string(die);
    if (def.roll.listDie != 0 && def.roll.listDie != die) {
        words += " (the list's d" + std::to_string(def.roll.listDie) +
                 " is drawn first and thrown away)";
    }
    return {std::move(words), 1, die, true};
}

// The table `member` of an entry of the list.
template <typename Row>
class RowTable final : public TableDefinition {
  public:
    RowTable(const EntryView<Row>& def, std::size_t member)
        : TableDefinition(InfoOf(def, member)), def_(def), member_(member) {}

    void visitRows(const RollTables& tables, const RowVisit& visit) const override {
        std::vector<CellValue> cells(def_.columns.size());
        std::size_t index = 0;
        for (const Row& row : in(tables)) {
            for (std::size_t i = 0; i < def_.columns.size(); ++i) {
                cells[i] = def_.columns[i].get(row);
            }
            visit(index++, CellRowView{0, row.low, row.high, cells});
        }
    }

    CellRows rowsIn(const RollTables& tables) const override {
        CellRows rows(def_.columns.size());
        visitRows(tables, [&rows](std::size_t, const CellRowView& row) {
            const std::span<CellValue> cells = rows.add(0, row.low, row.high);
            std::copy(row.cells.begin(), row.cells.end(), cells.begin());
        });
        return rows;
    }

    void install(const CellRows& cells, TableStorage& storage, RollTables& tables) const override {
        std::vector<Row> rows;
        rows.reserve(cells.size());
        for (const CellRowView cellRow : cells) {
            Row row{};
            row.low = cellRow.low;
            row.high = cellRow.high;
            for (std::size_t i = 0; i < def_.columns.size(); ++i) {
                def_.columns[i].set(row, cellRow.cells[i]);
            }
            AddBlanks(row, storage);
            rows.push_back(row);
        }
        def_.at(tables, member_) = storage.keep(std::move(rows));
    }

    std::vector<RowProblem> check(const RollTables& tables,
                                  const std::vector<int>& lines) const override {
        if (def_.check == nullptr) {
            return {};
        }
        const Table<Row> rows = in(tables);
        return def_.check(std::vector<Row>(rows.begin(), rows.end()), lines);
    }

  private:
    Table<Row> in(const RollTables& tables) const {
        return def_.at(const_cast<RollTables&>(tables), member_);
    }

    // The blanks the program writes beside a text, decided on the row as
    // read, before any is written.
    void AddBlanks(Row& row, TableStorage& storage) const {
        for (const auto& column : def_.columns) {
            if (column.text == nullptr) {
                continue;
            }
            const bool before = column.before.when != nullptr && column.before.when(row);
            const bool after = column.after.when != nullptr && column.after.when(row);
            if (before || after) {
                std::string_view& text = column.text(row);
                text = storage.keepShort(std::string(before ? " " : "") + std::string(text) +
                                         std::string(after ? " " : ""));
            }
        }
    }

    static TableInfo InfoOf(const EntryView<Row>& def, std::size_t member) {
        TableInfo info{std::string(def.names[member]),
                       std::string(def.decides[member]),
                       RuleOf(def, member),
                       def.room,
                       {},
                       def.series,
                       def.itemOf,
                       def.ahead,
                       def.behind};
        for (const auto& column : def.columns) {
            ColumnInfo columnInfo{column.name, column.meaning, column.kind, column.low,
                                  column.high, column.choices, column.shown};
            columnInfo.blankBefore = column.before.when != nullptr ? column.before.words : "";
            columnInfo.blankAfter = column.after.when != nullptr ? column.after.words : "";
            if (column.kind == CellKind::text) {
                for (const Row& row : def.rows[member]) {
                    columnInfo.emptyAllowed =
                        columnInfo.emptyAllowed || Trimmed(column.get(row).text).empty();
                }
            }
            info.columns.push_back(columnInfo);
        }
        return info;
    }

    EntryView<Row> def_;
    std::size_t member_;
};

template <typename Row>
void AddTables(std::vector<std::unique_ptr<TableDefinition>>& definitions,
               const EntryView<Row>& view) {
    for (std::size_t member = 0; member < view.names.size(); ++member) {
        definitions.push_back(std::make_unique<RowTable<Row>>(view, member));
    }
}

template <std::size_t... I>
void AddTables(std::vector<std::unique_ptr<TableDefinition>>& definitions,
               std::index_sequence<I...>) {
    (AddTables(definitions, ViewOf<I>()), ...);
}

}  // namespace

const ChoiceDef* ColumnInfo::choiceOf(double value) const {
    for (const ChoiceDef& choice : choices) {
        if (choice.value == value) {
            return &choice;
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<TableDefinition>> TableDefinitions() {
    std::vector<std::unique_ptr<TableDefinition>> definitions;
    AddTables(definitions, std::make_index_sequence<kTableDefCount>{});
    return definitions;
}

std::string DecimalText(double value) {
    constexpr long kPlaces = 1000000;
    const long scaled = std::lround(value * kPlaces);
    std::string text = std::to_string(scaled / kPlaces);
    long fraction = scaled % kPlaces;
    if (fraction == 0) {
        return text;
    }
    std::string digits = std::to_string(fraction);
    digits.insert(0, 6 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    return text + "." + digits;
}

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
    padded.append(padded.size() < width ? width - padded.size() : 1, ' ');
    return padded;
}

std::string NumberRange(const ColumnInfo& column) {
    return std::string(column.kind == CellKind::number ? "a whole number" : "a number") + " from " +
           std::to_string(column.low) + " to " + std::to_string(column.high);
}

void AddColumnComment(std::string& text, const ColumnInfo& column) {
    text += "#   " + Padded(column.name, kNameWidth) + std::string(column.meaning);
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
        text += "#     " + Padded(choice.name.empty() ? "(empty)" : choice.name, kNameWidth) +
                std::string(choice.meaning) + "\n";
    }
}

std::string RollComment(const RollRule& roll) {
    std::string text = "# Rolled with " + roll.words + ": the rolls of the rows cover " +
                       std::to_string(roll.low) + " to " + std::to_string(roll.high) +
                       ", in order.\n";
    if (roll.weightsAllowed) {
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
        if (line.size() > 1 && line.size() + 1 + word.size() > kWidth) {
            text += line + "\n";
            line = "#";
        }
        line += " " + word;
        start = end + 1;
    }
    return text + line + "\n";
}

std::string Joined(const std::vector<std::string>& parts, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == parts.size() ? std::string(last) : ", ") + parts[i];
    }
    return text;
}

}  // namespace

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

std::string TableReference() {
    const auto definitions = TableDefinitions();
    std::string text;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const TableInfo& info = definitions[i]->info();
        const bool seriesStart =
            info.series.empty() || i == 0 || definitions[i - 1]->info().series != info.series;
        if (!seriesStart) {
            continue;
        }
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
        for (std::size_t member = i; member < end; ++member) {
            const TableInfo& one = definitions[member]->info();
            std::string decides = one.decides;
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
