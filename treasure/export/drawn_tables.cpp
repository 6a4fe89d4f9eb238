#include "treasure/export/drawn_tables.h"

#include <numeric>

#include "common/sha256.h"
#include "treasure/export/markup.h"
#include "treasure/tables/table_registry.h"

namespace orv {

namespace {

constexpr std::size_t kDigestDigits = 8;

// The roll of a launcher's range: a d4 plus the launcher's bonus.
constexpr int kLauncherDie = 4;
// Characters below level 9 take 10 from the percent roll of these tables.
constexpr int kBelowLevel9Less = 10;

// Tables the program rolls otherwise than with one plain die.
enum class Modified { none, belowLevel9Percent, launcherRange };

Modified ModifiedRoll(const std::string& name) {
    if (name == "gem-classes" || name == "jewelry-values") {
        return Modified::belowLevel9Percent;
    }
    if (name == "launcher-ranges") {
        return Modified::launcherRange;
    }
    return Modified::none;
}

// The texts that make a row's line, written together: "wand of " "cold"
// " (magic user) ".
bool IsLineText(const ColumnInfo& column) {
    return column.kind == CellKind::text &&
           (column.name == "prefix" || column.name == "text" || column.name == "class_text");
}

// The row as a referee reads it: its line, then the other columns by name
// ("agate (value_gp: 10)", "class: 1"); a choice left empty is left out
// beside a line, and shown as none where there is no line.
std::string RowText(const TableInfo& info, const CellRow& row) {
    std::string line;
    bool hasLine = false;
    for (std::size_t i = 0; i < info.columns.size(); ++i) {
        if (IsLineText(info.columns[i])) {
            line += row.cells[i].text;
            hasLine = true;
        }
    }
    line = Words(line);
    std::string details;
    for (std::size_t i = 0; i < info.columns.size(); ++i) {
        const ColumnInfo& column = info.columns[i];
        if (IsLineText(column)) {
            continue;
        }
        std::string value = Words(CellText(column, row.cells[i]));
        if (value.empty()) {
            if (column.kind != CellKind::choice || hasLine) {
                continue;
            }
            value = "none";
        }
        details += (details.empty() ? "" : "; ") + std::string(column.name) + ": " + value;
    }
    if (details.empty()) {
        return line;
    }
    return line.empty() ? details : line + " (" + details + ")";
}

// The row a value gives, as the program looks a roll up: the first whose
// range ends at or above it; beyond the last row, the last.
std::size_t RowOf(const std::vector<CellRow>& rows, long long value) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (value <= rows[i].high) {
            return i;
        }
    }
    return rows.size() - 1;
}

// Every value of the table's die looked up: the range each row gets.
void LookUpEveryValue(DrawnTable& table, const std::vector<CellRow>& rows,
                      const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        long long low =
            i == 0 ? table.lowest() : std::max<long long>(table.lowest(), rows[i - 1].high + 1);
        long long high = i + 1 == rows.size() ? table.highest()
                                              : std::min<long long>(table.highest(), rows[i].high);
        if (low <= high) {
            table.rows.push_back({low, high, texts[i]});
        }
    }
}

// Rows that come up counts[i] times out of all the counts together, as
// ranges of one die of the fewest sides that keeps those odds.
void DrawWithCounts(DrawnTable& table, const std::vector<long long>& counts,
                    const std::vector<std::string>& texts) {
    long long divisor = 0;
    for (const long long count : counts) {
        divisor = std::gcd(divisor, count);
    }
    long long reached = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) {
            table.rows.push_back({reached + 1, reached + counts[i] / divisor, texts[i]});
            reached += counts[i] / divisor;
        }
    }
    table.sides = reached;
    table.offset = 0;
}

std::size_t ColumnNamed(const TableInfo& info, std::string_view name) {
    for (std::size_t i = 0; i < info.columns.size(); ++i) {
        if (info.columns[i].name == name) {
            return i;
        }
    }
    return info.columns.size();
}

// A launcher's range: every bonus of launcher-bonus, each as often as that
// table gives it, with each face of the d4.
void DrawLauncherRanges(DrawnTable& table, const std::vector<CellRow>& ranges,
                        const std::vector<std::string>& texts, const TableDefinition& bonuses,
                        const RollTables& tables) {
    const std::size_t bonus = ColumnNamed(bonuses.info(), "bonus");
    std::vector<long long> counts(ranges.size(), 0);
    for (const CellRow& row : bonuses.rowsIn(tables)) {
        const long long often = static_cast<long long>(row.high) - row.low + 1;
        for (int face = 1; face <= kLauncherDie; ++face) {
            counts[RowOf(ranges, face + row.cells[bonus].number)] += often;
        }
    }
    DrawWithCounts(table, counts, texts);
    table.rollNote = "The program rolls a d" + std::to_string(kLauncherDie) +
                     " plus the launcher's bonus (from launcher-bonus) and looks the score up in "
                     "the ranges " +
                     std::to_string(ranges.front().low) + " to " +
                     std::to_string(ranges.back().high) +
                     ", a score beyond taking the nearest end: this table draws each range with "
                     "those odds, over every bonus, on one 1d" +
                     std::to_string(table.sides) + ".";
}

const TableDefinition* Named(const std::vector<std::unique_ptr<TableDefinition>>& definitions,
                             std::string_view name) {
    for (const auto& definition : definitions) {
        if (definition->info().name == name) {
            return definition.get();
        }
    }
    return nullptr;
}

std::string DigestOf(const std::string& name, const TableDigests& digests,
                     const std::string& exported) {
    for (const TableDigest& digest : digests) {
        if (digest.name == name) {
            return digest.digest;
        }
    }
    return Sha256Hex(exported).substr(0, kDigestDigits);
}

bool ReadFromFile(const std::string& name, const TableDigests& digests) {
    for (const TableDigest& digest : digests) {
        if (digest.name == name) {
            return true;
        }
    }
    return false;
}

DrawnTable ProgramTable(const TableDefinition& definition,
                        const std::vector<std::unique_ptr<TableDefinition>>& definitions,
                        const RollTables& tables, const TableDigests& digests) {
    const TableInfo& info = definition.info();
    const std::vector<CellRow> rows = definition.rowsIn(tables);
    std::vector<std::string> texts;
    for (const CellRow& row : rows) {
        texts.push_back(RowText(info, row));
    }
    DrawnTable table;
    table.name = info.name;
    table.decides = info.decides;
    table.rollWords = info.roll.words;
    table.referees = ReadFromFile(info.name, digests);
    table.digest = DigestOf(info.name, digests, ExportedTable(definition, tables));
    switch (ModifiedRoll(info.name)) {
        case Modified::belowLevel9Percent:
            // The program's default: characters below level 9.
            static_assert(RollOptions{}.belowLevel9);
            table.sides = 100;
            table.offset = -kBelowLevel9Less;
            table.rollNote =
                "This is the roll for characters below level 9, the program's "
                "default; for characters of level 9 and up it is 1d100.";
            LookUpEveryValue(table, rows, texts);
            break;
        case Modified::launcherRange:
            DrawLauncherRanges(table, rows, texts, *Named(definitions, "launcher-bonus"), tables);
            break;
        case Modified::none:
            table.sides = rows.back().high;
            // Rows read with weights cover one die of the weights' sum.
            if (table.sides != info.roll.high) {
                table.rollWords =
                    "d" + std::to_string(table.sides) + ", the sum of the rows' weights";
            }
            LookUpEveryValue(table, rows, texts);
            break;
    }
    return table;
}

}  // namespace

std::string DrawnTable::formula() const {
    const std::string die = "1d" + std::to_string(sides);
    if (offset == 0) {
        return die;
    }
    return die + (offset < 0 ? " - " : " + ") + std::to_string(offset < 0 ? -offset : offset);
}

std::vector<DrawnTable> DrawnTables(const RollTables& tables, const TableDigests& digests) {
    const auto definitions = TableDefinitions();
    std::vector<DrawnTable> drawn;
    for (const auto& definition : definitions) {
        drawn.push_back(ProgramTable(*definition, definitions, tables, digests));
    }
    if (tables.nested == nullptr) {
        return drawn;
    }
    for (const auto& [name, rows] : *tables.nested) {
        DrawnTable table;
        table.name = name;
        table.decides = "a table of the referee's, rolled where a text names it as {" + name + "}";
        table.rollWords = "one die of its last row's end";
        table.referees = true;
        std::vector<CellRow> cells;
        std::vector<std::string> texts;
        for (const TextRow& row : rows) {
            cells.push_back(CellRow{0, row.low, row.high, {}});
            texts.push_back(Words(row.text));
        }
        table.sides = rows.back().high;
        table.digest = DigestOf(name, digests, {});
        LookUpEveryValue(table, cells, texts);
        drawn.push_back(std::move(table));
    }
    return drawn;
}

}  // namespace orv
