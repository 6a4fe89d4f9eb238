// Any bytes as a referee's table file: the reader (ReadTableText) gives rows
// and mistakes, and never crashes, reads out of bounds or hangs. The first
// byte picks the table the file is read for (one of the program's, or one
// a {NAME} names). What it reads must hold: a file without mistakes has
// rows whose rolls cover the table's range in order, and no text a row
// shows is empty unless the program's own table has such a text. Rewrites
// that must change nothing are checked against the original: every line
// end turned into a bare LF, and blanks put at the end of every line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/tables/table_reader.h"
#include "treasure/tables/table_registry.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const std::vector<std::unique_ptr<orv::TableDefinition>>& Definitions() {
    static const auto definitions = orv::TableDefinitions();
    return definitions;
}

bool IsProgramTable(std::string_view name) {
    for (const auto& definition : Definitions()) {
        if (definition->info().name == name) {
            return true;
        }
    }
    return false;
}

// What a reading comes to, to compare two of them.
struct Reading {
    bool usable = false;
    std::vector<std::string> rows;  // range and cells
    std::vector<std::string> problems;
    std::size_t problemCount = 0;
    std::vector<std::string> placeholders;

    bool operator==(const Reading&) const = default;
};

Reading Read(std::string_view bytes, const orv::TableInfo& info) {
    orv::TableText text = orv::ReadTableText(bytes, info, IsProgramTable);
    Reading reading;
    reading.usable = text.usable;
    reading.problemCount = text.problems.count();
    for (const orv::CellRowView row : text.rows) {
        std::string cells = std::to_string(row.line) + ":" + orv::RangeText(row.low, row.high);
        for (std::size_t i = 0; i < info.columns.size(); ++i) {
            cells += "\t" + orv::CellText(info.columns[i], row.cells[i]);
        }
        reading.rows.push_back(std::move(cells));
    }
    for (const orv::Placeholder& placeholder : text.placeholders) {
        reading.placeholders.push_back(std::string(placeholder.name) + "@" +
                                       std::to_string(placeholder.line));
    }
    int previous = 0;
    const std::vector<orv::RowProblem> problems = text.problems.take();
    Require(problems.size() <= orv::kProblemsKept);
    Require(problems.size() <= reading.problemCount);
    Require(reading.usable == (reading.problemCount == 0));
    for (const orv::RowProblem& problem : problems) {
        Require(problem.line >= previous);  // in line order
        Require(!problem.message.empty());
        previous = problem.line;
        reading.problems.push_back(std::to_string(problem.line) + ":" + problem.column + ": " +
                                   problem.message);
    }
    if (reading.usable) {
        Require(!text.rows.empty());
        // The rows follow each other without gap or overlap, from the
        // table's first roll (1 with weights, or for a {NAME}'s table) to
        // its last.
        const int first = text.weights || info.roll.endsWithLastRow ? 1 : info.roll.low;
        Require(text.rows[0].low == first);
        for (std::size_t r = 1; r < text.rows.size(); ++r) {
            Require(text.rows[r].low == text.rows[r - 1].high + 1);
        }
        for (const orv::CellRowView row : text.rows) {
            Require(row.low <= row.high);
            for (std::size_t i = 0; i < info.columns.size(); ++i) {
                const orv::ColumnInfo& column = info.columns[i];
                if (column.kind == orv::CellKind::text) {
                    const std::string_view cell = row.cells[i].text;
                    Require(column.emptyAllowed || !cell.empty());
                    Require(cell.empty() || (cell.front() != ' ' && cell.back() != ' '));
                } else if (column.kind != orv::CellKind::choice) {
                    Require(row.cells[i].value >= static_cast<double>(column.low) &&
                            row.cells[i].value <= static_cast<double>(column.high));
                }
            }
        }
        if (!text.weights && !info.roll.endsWithLastRow) {
            Require(text.rows[text.rows.size() - 1].high == info.roll.high);
        }
    }
    return reading;
}

// Every line end, CR LF or a CR alone, a bare LF.
std::string WithBareLineFeeds(std::string_view bytes) {
    std::string result;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            result.push_back('\n');
            i += i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 1 : 0;
        } else {
            result.push_back(bytes[i]);
        }
    }
    return result;
}

// A blank before every line end, as an editor may leave it.
std::string WithBlanksAtLineEnds(std::string_view bytes) {
    std::string result;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool crLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            result.push_back(' ');
        }
        result.push_back(bytes[i]);
        if (crLf) {
            result.push_back(bytes[++i]);
        }
    }
    return result + " ";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto& definitions = Definitions();
    const std::size_t pick = data[0] % (definitions.size() + 1);
    const orv::TableInfo info =
        pick < definitions.size() ? definitions[pick]->info() : orv::NestedTableInfo("mine");
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Reading original = Read(bytes, info);

    // Taking bytes out or putting blanks in changes what is taken for a
    // spreadsheet's UTF-16 text, which has zero bytes; and an empty file is
    // a mistake of its own.
    if (!bytes.empty() && bytes.find('\0') == std::string_view::npos &&
        bytes.substr(0, 2) != "\xFF\xFE" && bytes.substr(0, 2) != "\xFE\xFF") {
        Require(Read(WithBareLineFeeds(bytes), info) == original);
        Require(Read(WithBlanksAtLineEnds(bytes), info) == original);
    }
    return 0;
}
