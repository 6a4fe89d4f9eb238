// What treasure makes of table files that would hang it, hide a potion or
// be passed over without a word: each hostile set is refused with its
// mistakes in line order, or read with a warning for each file it passes
// over; blanks at the ends of a cell never change a roll; a line of
// delusions stops where the screen ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scripted.h"
#include "support/temp_dir.h"
#include "tables/hostile_table_sets.h"
#include "tables/table_support.h"
#include "treasure/hoard/roll_context.h"
#include "treasure/magic/magic.h"
#include "treasure/tables/table_registry.h"

namespace orv {
namespace {

using test::ScriptedRandom;

TEST(HostileTables, EachSetIsToldWhatIsWrongOrWhatIsPassedOver) {
    for (const test::HostileSet& set : test::HostileSets()) {
        SCOPED_TRACE(set.name);
        const test::TempDir dir;
        const test::WorkIn here(dir.path());
        for (const auto& [name, bytes] : set.files) {
            dir.writeFile(name, bytes);
        }
        const TableLoad load = LoadTables({""});
        EXPECT_EQ(test::Joined(ProblemLines(load)), test::Joined(set.problems));
        EXPECT_EQ(load.tables == nullptr, !set.problems.empty());
        EXPECT_EQ(test::Joined(load.warnings), test::Joined(set.warnings));
    }
}

// A folder or a device where a table file should be is passed over, and
// said so; a folder of another name is not a file the referee meant.
TEST(HostileTables, NotARegularFileIsSaidToBePassedOver) {
    const test::TempDir first;
    const test::TempDir second;
    std::filesystem::create_directory(first.path() / "potions.tsv");
    std::filesystem::create_directory(first.path() / "old.tsv");
    std::filesystem::create_symlink("/dev/null", first.path() / "rings.tsv");
    second.writeFile("potions.tsv", "weight\ttext\n1\tpotion of a\n");
    const TableLoad load = LoadTables({first.path().string(), second.path().string()});
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    EXPECT_EQ(test::Joined(load.warnings),
              (first.path() / "potions.tsv").string() +
                  ": is not a regular file, so it is passed over (a table file is a plain text "
                  "file)\n" +
                  (first.path() / "rings.tsv").string() +
                  ": is not a regular file, so it is passed over (a table file is a plain text "
                  "file)\n");
    EXPECT_EQ(load.tables->digests().size(), 1u);
}

// The names a browser or a file manager gives a copy, and misspellings.
TEST(HostileTables, TheNearestTableNameIsTheOneMeant) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"potions (1).tsv", "potions"},
        {"Potions.tsv", "potions"},
        {"potions.tsv.txt", "potions"},
        {"potion.tsv", "potions"},
        {"gem-kind-1.tsv", "gem-kinds-1"},
        {"RINGS(2).TSV", "rings"},
        {"trh (1).txt", ""},
        {"my notes.tsv", ""},
    };
    for (const auto& [file, table] : cases) {
        EXPECT_EQ(NearestTableName(file), table) << file;
    }
    EXPECT_EQ(NearestTableName("flavour.tsv", {"flavours"}), "flavours");
}

std::string ShownPotion(const LoadedTables& tables, std::vector<int> rolls) {
    ScriptedRandom random;
    for (int roll : rolls) {
        random.addRoll(roll);
    }
    RollWork work;
    RollContext context{random, tables.tables(), {}, work};
    MagicEntry item;
    item.lines.emplace_back();
    RollPotion(context, item);
    EXPECT_EQ(random.remaining(), 0u);
    return item.lines.front();
}

const TableDefinition& Potions() {
    static const auto definitions = TableDefinitions();
    for (const auto& table : definitions) {
        if (table->info().name == "potions") {
            return *table;
        }
    }
    throw std::logic_error("no potions");
}

// Every cell is trimmed; the blank a delusion needs before the potion
// behind it is the program's to write. What an editor does to blanks at
// the ends of lines changes nothing.
TEST(HostileTables, BlanksAtTheEndsOfACellChangeNothing) {
    const std::vector<std::string> files{
        "weight\ttext\tfollow_up\n1\tdelusion\tdelusion\n1\tpotion of a\n",
        "weight\ttext\tfollow_up\n1\tdelusion \tdelusion\n1\t potion of a \t\n",
        "weight \t text \t follow_up \n 1 \t\"delusion \"\t delusion \n1\tpotion of a   \n",
    };
    std::string first;
    for (const std::string& file : files) {
        const test::TempDir dir;
        const TableLoad load = test::LoadFiles(dir, {{"potions.tsv", file}});
        ASSERT_TRUE(load.tables) << test::Joined(load.problems);
        const std::string exported = ExportedTable(Potions(), load.tables->tables());
        EXPECT_NE(exported.find("\n1\tdelusion\tdelusion\n2\tpotion of a\t\n"), std::string::npos)
            << exported;
        EXPECT_EQ(ShownPotion(*load.tables, {1, 2}), "delusion potion of a");
        if (first.empty()) {
            first = exported;
        }
        EXPECT_EQ(exported, first);
    }
}

// The line has room for two delusions before the longest potion: a third
// is drawn again. The program's own tables know no limit.
TEST(HostileTables, ALineOfDelusionsStopsWhereTheScreenEnds) {
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(
        dir, {{"potions.tsv", "weight\ttext\tfollow_up\n1\tdelusion\tdelusion\n1\t" +
                                  test::Repeated("x", 38) + "\tdragon\n"}});
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    // 38 columns, then " (blue/sapphire)": 54 of the 79, and 9 a delusion.
    EXPECT_EQ(load.tables->tables().potionDelusions, 2);
    EXPECT_EQ(ShownPotion(*load.tables, {1, 1, 1, 2, 15}),
              "delusion delusion " + test::Repeated("x", 38) + " (blue/sapphire)");
    EXPECT_EQ(BuiltInTables().potionDelusions, kNoDelusionLimit);
    const LoadedTables builtIn;
    EXPECT_EQ(ShownPotion(builtIn, {20, 20, 20, 38}),
              "delusion delusion delusion potion of flying");
}

}  // namespace
}  // namespace orv
