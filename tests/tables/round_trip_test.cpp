// The exported tables, put in a folder unchanged, are the program's own
// tables: every letter rolls the same hoards on them, and each exports again
// byte for byte as it was read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tables/table_support.h"
#include "treasure/cli/treasure_options.h"
#include "treasure/tables/table_export.h"
#include "treasure/tables/table_registry.h"

namespace orv {
namespace {

using Json = nlohmann::json;

constexpr RollOptions kOptionSets[] = {
    {false, false, true},
    {false, false, false},
    {true, true, false},
};

class ExportedTables : public testing::Test {
  protected:
    void SetUp() override {
        const ExportOutcome outcome = ExportTables(exported().string());
        ASSERT_EQ(outcome.status, 0) << outcome.problem;
        TableLoad load = LoadTables({exported().string()});
        ASSERT_TRUE(load.tables) << test::Joined(load.problems);
        loaded_ = std::move(load.tables);
    }

    std::filesystem::path exported() const { return dir_.path() / "tables"; }

    test::TempDir dir_;
    std::unique_ptr<LoadedTables> loaded_;
    LoadedTables builtIn_;
};

// The header without the tables it names, the JSON without its "tables".
std::string WithoutTables(const std::string& text) {
    return std::regex_replace(text, std::regex(" \\| tables [^\n]*"), "");
}

std::vector<Json> HoardsWithoutTables(const std::string& lines) {
    std::vector<Json> hoards;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        Json hoard = Json::parse(line);
        hoard.erase("tables");
        hoards.push_back(std::move(hoard));
    }
    return hoards;
}

void ExpectSameHoards(const std::vector<std::string>& folders, const LoadedTables& exported,
                      const LoadedTables& builtIn) {
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        for (const RollOptions& options : kOptionSets) {
            const std::uint32_t seed = 100U * static_cast<std::uint32_t>(letter) +
                                       (options.belowLevel9 ? 1U : 2U) +
                                       (options.varySize ? 4U : 0U);
            SCOPED_TRACE(std::string("letter ") + letter + ", seed " + std::to_string(seed));
            const test::BatchOutput want =
                test::RollBatch(folders, letter, options, seed, 8, builtIn);
            const test::BatchOutput got =
                test::RollBatch(folders, letter, options, seed, 8, exported);
            EXPECT_EQ(WithoutTables(got.text), want.text);
            EXPECT_EQ(HoardsWithoutTables(got.json), HoardsWithoutTables(want.json));
        }
    }
}

TEST_F(ExportedTables, EveryTableIsWrittenAndReadBack) {
    EXPECT_EQ(loaded_->digests().size(), TableDefinitions().size());
}

TEST_F(ExportedTables, RollTheSameHoardsOfTheShippedTypes) {
    ExpectSameHoards({exported().string(), ORV_DATA_DIR}, *loaded_, builtIn_);
}

// Every kind of treasure in every hoard, so that each table is rolled.
TEST_F(ExportedTables, RollTheSameHoardsWithEveryKindOfTreasure) {
    const test::TempDir rich;
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        rich.writeFile(std::string("tr") + letter + ".txt", test::EverySectionFile());
    }
    ExpectSameHoards({exported().string(), rich.path().string()}, *loaded_, builtIn_);
}

TEST_F(ExportedTables, ExportAgainAsTheyWereRead) {
    const test::TempDir again;
    for (const auto& table : TableDefinitions()) {
        const std::string name = table->info().name + ".tsv";
        std::ifstream file(exported() / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        EXPECT_EQ(ExportedTable(*table, loaded_->tables()), bytes.str()) << name;
    }
}

TEST(TableExport, NeverReplacesAFileAndWritesNothingThen) {
    const test::TempDir dir;
    const std::filesystem::path folder = dir.path() / "new" / "tables";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "rings.tsv") << "mine";
    const ExportOutcome refused = ExportTables(folder.string());
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.problem,
              (folder / "rings.tsv").string() + " is already there; nothing was written");
    EXPECT_TRUE(refused.written.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);

    std::filesystem::remove(folder / "rings.tsv");
    const ExportOutcome made = ExportTables((dir.path() / "made" / "here").string());
    EXPECT_EQ(made.status, 0) << made.problem;
    EXPECT_EQ(made.written.size(), TableDefinitions().size());
    EXPECT_EQ(made.written.front(), (dir.path() / "made" / "here" / "gem-classes.tsv").string());
}

TEST(TableExport, AFileWhereTheFolderShouldBeIsNamed) {
    const test::TempDir dir;
    dir.writeFile("plain", "");
    const ExportOutcome outcome = ExportTables((dir.path() / "plain").string());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.problem, (dir.path() / "plain").string() + " is not a folder");
}

// Each table once, with what it decides.
TEST(TableExport, TheListNamesEveryTable) {
    std::istringstream list(TableList());
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        names.push_back(line.substr(0, line.find(' ')));
        EXPECT_GT(line.size(), names.back().size() + 10) << line;
    }
    std::vector<std::string> expected;
    for (const auto& table : TableDefinitions()) {
        expected.push_back(table->info().name);
    }
    EXPECT_EQ(names, expected);
    for (const char* fixed : {"potions", "rings", "jewelry-values"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), fixed), names.end()) << fixed;
    }
}

// The table actions stand alone on the command line.
TEST(TableExport, TheActionsGoWithNoRoll) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mistake;  // empty: runs
    };
    const std::vector<Case> cases{
        {{"--list-tables"}, ""},
        {{"--export-tables", "out", "--dir", "types"}, ""},
        {{"--export-tables", "out", "--roll", "h"},
         "--export-tables and --roll cannot be used together"},
        {{"--roll", "h", "--list-tables"}, "--list-tables and --roll cannot be used together"},
        {{"--list-tables", "--export-tables=out"},
         "--list-tables and --export-tables cannot be used together"},
        {{"--export-tables="}, "empty folder name for --export-tables"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("treasure")};
        for (const std::string& argument : c.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        const CommandLineOutcome outcome =
            ParseTreasureCommandLine(static_cast<int>(argv.size()), argv.data());
        if (c.mistake.empty()) {
            EXPECT_TRUE(outcome.run) << c.arguments.front() << ": " << outcome.err;
        } else {
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.err, "treasure: " + c.mistake + "\nTry 'treasure --help'.\n");
        }
    }
}

}  // namespace
}  // namespace orv
