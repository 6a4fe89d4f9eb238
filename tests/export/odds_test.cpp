// The odds kept: every table exported as a Foundry roll table and as an
// Obsidian note, read back from its file, gives each row the chance that
// the program gives it under its default options: for every built-in table,
// and for a referee's tables with weights, nesting and modifiers.
#include <gtest/gtest.h>

#include <numeric>
#include <regex>

#include "export/export_support.h"
#include "treasure/export/exports.h"
#include "treasure/tables/table_registry.h"

namespace orv {
namespace {

using Json = nlohmann::json;

// A chance in lowest terms.
struct Chance {
    long long times;
    long long outOf;

    bool operator==(const Chance&) const = default;
};

Chance Reduced(long long times, long long outOf) {
    const long long divisor = std::gcd(times, outOf);
    return {times / divisor, outOf / divisor};
}

std::ostream& operator<<(std::ostream& out, const Chance& chance) {
    return out << chance.times << "/" << chance.outOf;
}

// ---- How the program rolls each table, in the words of the game ----------

// A value a roll can give, and how many of the roll's equal outcomes give it.
struct Outcome {
    long long value;
    long long ways;
};

constexpr long long kBelowLevel9Less = 10;

std::vector<Outcome> ProgramRoll(const std::string& name, const std::vector<CellRow>& rows,
                                 const RollTables& tables) {
    std::vector<Outcome> outcomes;
    if (name == "gem-classes" || name == "jewelry-values") {
        // A percent roll, 10 less for characters below level 9 (the default).
        for (long long roll = 1; roll <= 100; ++roll) {
            outcomes.push_back({roll - kBelowLevel9Less, 1});
        }
    } else if (name == "launcher-ranges") {
        // A d4 plus the bonus of the launcher, itself rolled on launcher-bonus.
        for (const auto& table : TableDefinitions()) {
            if (table->info().name != "launcher-bonus") {
                continue;
            }
            for (const CellRow& bonus : table->rowsIn(tables)) {
                for (long long face = 1; face <= 4; ++face) {
                    outcomes.push_back({face + bonus.cells[0].number, bonus.high - bonus.low + 1});
                }
            }
        }
    } else {
        // One die of the last row's end.
        for (long long roll = 1; roll <= rows.back().high; ++roll) {
            outcomes.push_back({roll, 1});
        }
    }
    return outcomes;
}

// Each row's chance: a roll takes the first row whose range ends at or
// above it, the last beyond the last.
std::vector<Chance> ProgramChances(const std::vector<Outcome>& outcomes,
                                   const std::vector<CellRow>& rows) {
    std::vector<long long> ways(rows.size(), 0);
    long long all = 0;
    for (const Outcome& outcome : outcomes) {
        std::size_t row = rows.size() - 1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (outcome.value <= rows[i].high) {
                row = i;
                break;
            }
        }
        ways[row] += outcome.ways;
        all += outcome.ways;
    }
    std::vector<Chance> chances;
    for (const long long count : ways) {
        chances.push_back(Reduced(count, all));
    }
    return chances;
}

// ---- The files read back --------------------------------------------------

struct ReadRow {
    Chance chance;
    std::string text;
};

// The ranges, in order, cover every value from `lowest` to `highest` once.
void ExpectCover(const std::vector<std::pair<long long, long long>>& ranges, long long lowest,
                 long long highest, const std::string& where) {
    ASSERT_FALSE(ranges.empty()) << where;
    long long next = lowest;
    for (const auto& [low, high] : ranges) {
        EXPECT_EQ(low, next) << where << ": a gap or an overlap before " << low;
        EXPECT_LE(low, high) << where;
        next = high + 1;
    }
    EXPECT_EQ(next - 1, highest) << where << ": the last range ends elsewhere";
}

std::vector<ReadRow> FoundryRows(const std::string& file, const std::string& where) {
    const Json table = Json::parse(file);
    std::smatch formula;
    const std::string text = table.at("formula").get<std::string>();
    EXPECT_TRUE(std::regex_match(text, formula, std::regex("1d([0-9]+)(?: ([-+]) ([0-9]+))?")))
        << where << ": formula " << text;
    const long long sides = std::stoll(formula[1]);
    const long long offset =
        formula[2].matched ? (formula[2] == "-" ? -1 : 1) * std::stoll(formula[3]) : 0;
    std::vector<std::pair<long long, long long>> ranges;
    std::vector<ReadRow> rows;
    for (const Json& result : table.at("results")) {
        const long long low = result.at("range")[0];
        const long long high = result.at("range")[1];
        EXPECT_EQ(result.at("weight").get<long long>(), high - low + 1) << where;
        ranges.emplace_back(low, high);
        rows.push_back({Reduced(high - low + 1, sides), result.at("name")});
    }
    ExpectCover(ranges, 1 + offset, sides + offset, where);
    return rows;
}

std::vector<ReadRow> ObsidianRows(const std::string& note, const std::string& where) {
    std::istringstream lines(note);
    std::string line;
    long long sides = 0;
    while (std::getline(lines, line)) {
        std::smatch header;
        if (std::regex_match(line, header, std::regex("\\| dice: 1d([0-9]+) \\| .* \\|"))) {
            sides = std::stoll(header[1]);
            break;
        }
    }
    EXPECT_GT(sides, 0) << where << ": no dice header";
    std::getline(lines, line);
    EXPECT_EQ(line, "| --- | --- |") << where;
    std::vector<std::pair<long long, long long>> ranges;
    std::vector<ReadRow> rows;
    while (std::getline(lines, line) && !line.empty()) {
        std::smatch row;
        EXPECT_TRUE(
            std::regex_match(line, row, std::regex("\\| ([0-9]+)(?:-([0-9]+))? \\| (.*) \\|")))
            << where << ": " << line;
        const long long low = std::stoll(row[1]);
        const long long high = row[2].matched ? std::stoll(row[2]) : low;
        ranges.emplace_back(low, high);
        rows.push_back({Reduced(high - low + 1, sides), row[3]});
    }
    ExpectCover(ranges, 1, sides, where);
    return rows;
}

// The rows the program can give, in order, with their chances, against
// those read back.
void ExpectSameOdds(const std::vector<CellRow>& rows, const std::vector<Chance>& chances,
                    const std::vector<ReadRow>& read, const std::string& where) {
    std::vector<Chance> reachable;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (chances[i].times > 0) {
            reachable.push_back(chances[i]);
            texts.push_back(rows[i].cells.empty() ? "" : rows[i].cells[0].text);
        }
    }
    ASSERT_EQ(read.size(), reachable.size()) << where;
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].chance, reachable[i]) << where << ", row " << i + 1;
    }
}

struct Exported {
    test::TempDir foundry;
    test::TempDir obsidian;
};

void Export(const LoadedTables& loaded, Exported& into) {
    for (const auto& [dir, format] : {std::pair{&into.foundry, ExportFormat::foundry},
                                      {&into.obsidian, ExportFormat::obsidian}}) {
        const NewFilesOutcome outcome = ExportTableDocuments((dir->path() / "out").string(), format,
                                                             loaded.tables(), loaded.digests());
        ASSERT_EQ(outcome.status, 0) << outcome.problem;
    }
}

void ExpectOddsKept(const std::string& name, const std::vector<CellRow>& rows,
                    const std::vector<Chance>& chances, const Exported& exported) {
    ExpectSameOdds(rows, chances,
                   FoundryRows(test::FileText(exported.foundry.path() / "out" / (name + ".json")),
                               name + ".json"),
                   name + ".json");
    ExpectSameOdds(rows, chances,
                   ObsidianRows(test::FileText(exported.obsidian.path() / "out" / (name + ".md")),
                                name + ".md"),
                   name + ".md");
}

void ExpectEveryTableKept(const LoadedTables& loaded) {
    Exported exported;
    ASSERT_NO_FATAL_FAILURE(Export(loaded, exported));
    for (const auto& table : TableDefinitions()) {
        const std::string& name = table->info().name;
        const std::vector<CellRow> rows = table->rowsIn(loaded.tables());
        ExpectOddsKept(name, rows, ProgramChances(ProgramRoll(name, rows, loaded.tables()), rows),
                       exported);
    }
    if (loaded.tables().nested == nullptr) {
        return;
    }
    for (const auto& [name, textRows] : *loaded.tables().nested) {
        std::vector<CellRow> rows;
        for (const TextRow& row : textRows) {
            rows.push_back({0, row.low, row.high, {CellValue{std::string(row.text)}}});
        }
        ExpectOddsKept(name, rows, ProgramChances(ProgramRoll(name, rows, loaded.tables()), rows),
                       exported);
    }
}

TEST(ExportedOdds, EveryBuiltInTable) {
    ExpectEveryTableKept(LoadedTables());
}

TEST(ExportedOdds, TheRefereesTablesWithWeightsNestingAndModifiers) {
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(dir, test::RefereeTables());
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    ASSERT_NE(load.tables->tables().nested, nullptr);
    EXPECT_EQ(load.tables->tables().nested->size(), 2u);
    ExpectEveryTableKept(*load.tables);
}

// The program's tables roll as their words say: one die of the last row's
// end, but for the three that the export draws otherwise.
TEST(ExportedOdds, EveryOtherTableIsOnePlainDie) {
    for (const auto& table : TableDefinitions()) {
        const TableInfo& info = table->info();
        const std::string die = "d" + std::to_string(table->rowsIn(BuiltInTables()).back().high);
        const bool plain = info.roll.words == die || info.roll.words.rfind(die + " (", 0) == 0;
        const bool modified = info.name == "gem-classes" || info.name == "jewelry-values" ||
                              info.name == "launcher-ranges";
        EXPECT_NE(plain, modified) << info.name << ": " << info.roll.words;
    }
}

}  // namespace
}  // namespace orv
