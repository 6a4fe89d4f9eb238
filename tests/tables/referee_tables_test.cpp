// A referee's table in force: its texts show on the screen, in the log and
// in JSON, nested tables roll in place, and the rest of the hoard rolls as
// with the program's own tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/screens.h"
#include "support/scripted.h"
#include "tables/table_support.h"
#include "treasure/magic/magic.h"
#include "treasure/menus/hoard_screens.h"
#include "treasure/menus/menus.h"
#include "treasure/tables/table_registry.h"

namespace orv {
namespace {

// Rolls a potion on the tables and writes it at the cursor.
void WritePotion(Screen& out, Random& random, const RollTables& tables) {
    RollWork work;
    RollContext context{random, tables, {}, work};
    MagicEntry item;
    item.lines.emplace_back();
    RollPotion(context, item);
    WriteMagicItem(out, item);
}

using Json = nlohmann::json;
using test::ScriptedRandom;
using test::ScriptedTerminal;

const TableDefinition& Definition(std::string_view name) {
    static const auto definitions = TableDefinitions();
    for (const auto& table : definitions) {
        if (table->info().name == name) {
            return *table;
        }
    }
    throw std::logic_error("no table " + std::string(name));
}

// The potion table with the same rows and follow-ups, each text renamed in
// another language; a delusion keeps its trailing blank.
struct RenamedPotions {
    std::string file;
    std::vector<std::pair<std::string, std::string>> texts;  // program's, referee's
};

RenamedPotions Renamed() {
    const TableDefinition& potions = Definition("potions");
    RenamedPotions renamed{"roll\ttext\tfollow_up\n", {}};
    int number = 0;
    for (const CellRow& row : potions.rowsIn(BuiltInTables())) {
        const std::string& text = row.cells[0].text;
        const std::string mine =
            "Trank №" + std::to_string(++number) + (text.back() == ' ' ? " " : "");
        renamed.texts.emplace_back(text, mine);
        renamed.file += RangeText(row.low, row.high) + "\t" + mine + "\t" +
                        CellText(potions.info().columns[1], row.cells[1]) + "\n";
    }
    return renamed;
}

// A potion line of the program's tables as the renamed table writes it:
// each potion's text (after any delusions) replaced, the rest kept.
std::string AsRenamed(std::string line, const RenamedPotions& renamed) {
    std::string shown;
    for (bool more = true; more;) {
        more = false;
        const std::pair<std::string, std::string>* longest = nullptr;
        for (const auto& text : renamed.texts) {
            if (line.rfind(text.first, 0) == 0 &&
                (!longest || text.first.size() > longest->first.size())) {
                longest = &text;
            }
        }
        if (longest == nullptr) {
            break;
        }
        shown += longest->second;
        more = longest->first.back() == ' ';
        line.erase(0, longest->first.size());
    }
    return shown + line;
}

std::vector<Json> Hoards(const std::string& lines) {
    std::vector<Json> hoards;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        hoards.push_back(Json::parse(line));
    }
    return hoards;
}

TEST(RefereeTables, ARenamedTableShowsInTheLogAndJsonAndTheRestIsUnchanged) {
    const RenamedPotions renamed = Renamed();
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(dir, {{"potions.tsv", renamed.file}});
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    ASSERT_EQ(load.tables->digests().size(), 1u);
    EXPECT_EQ(load.tables->digests()[0].name, "potions");
    EXPECT_EQ(load.tables->digests()[0].digest.size(), 8u);

    const test::TempDir types;
    for (char letter : std::string("adhn")) {
        types.writeFile(std::string("tr") + letter + ".txt", test::EverySectionFile());
    }
    const LoadedTables builtIn;
    int potionsSeen = 0;
    for (char letter : std::string("adhn")) {
        for (const bool belowLevel9 : {true, false}) {
            const RollOptions options{false, false, belowLevel9};
            const std::vector<std::string> folders{types.path().string()};
            const std::uint32_t seed = 40U + static_cast<std::uint32_t>(letter);
            const test::BatchOutput want =
                test::RollBatch(folders, letter, options, seed, 6, builtIn);
            const test::BatchOutput got =
                test::RollBatch(folders, letter, options, seed, 6, *load.tables);
            const std::vector<Json> wantHoards = Hoards(want.json);
            const std::vector<Json> gotHoards = Hoards(got.json);
            ASSERT_EQ(gotHoards.size(), wantHoards.size());
            for (std::size_t i = 0; i < wantHoards.size(); ++i) {
                Json expected = wantHoards[i];
                for (Json& item : expected["magic_items"]) {
                    if (item["category"] == "potion") {
                        item["text"] = AsRenamed(item["text"], renamed);
                        ++potionsSeen;
                    }
                }
                expected["tables"] = {{"potions", load.tables->digests()[0].digest}};
                EXPECT_EQ(gotHoards[i], expected) << letter;
            }
            // The log holds the same lines as the screens showed, the
            // header naming the table.
            std::istringstream wantLog(want.text);
            std::istringstream gotLog(got.text);
            std::string wantLine;
            std::string gotLine;
            while (std::getline(wantLog, wantLine) && std::getline(gotLog, gotLine)) {
                if (wantLine.rfind("===", 0) == 0) {
                    EXPECT_EQ(gotLine,
                              wantLine + " | tables potions:" + load.tables->digests()[0].digest);
                } else {
                    EXPECT_EQ(gotLine, AsRenamed(wantLine, renamed));
                }
            }
        }
    }
    EXPECT_GT(potionsSeen, 20);
}

// On the screen model itself: the roll's screens show the referee's texts.
TEST(RefereeTables, ARenamedTableShowsOnTheScreen) {
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(
        dir, {{"potions.tsv", "weight\ttext\n1\tTrank der Heilung — Öl\n"},
              {"trn.txt", test::TreasureFile({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100})}});
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    ScriptedTerminal keys(" ry\rn\r" + std::string(4, ' ') + "q");
    Screen out(keys);
    TwisterRandom random(9);
    RollerState state;
    state.treasureFolders = {dir.path().string()};
    state.tables = &load.tables->tables();
    RunTreasure(out, random, state);
    bool shown = false;
    for (const Screen& wait : keys.waits()) {
        shown =
            shown || test::ScreenText(wait).find("\nTrank der Heilung — Öl\n") != std::string::npos;
    }
    EXPECT_TRUE(shown);
}

// {NAME} rolls on the referee's own table when the text is written, its
// text in place; a nested table may nest further, and weigh its rows.
TEST(RefereeTables, ANestedTableIsRolledInPlace) {
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(
        dir, {{"potions.tsv", "roll\ttext\tfollow_up\n1-100\tpotion of {flavours}\tdefense\n"},
              {"flavours.tsv", "roll\ttext\n1\tbitter\n2-3\t{taste} and sweet\n"},
              {"taste.tsv", "weight\ttext\n5\tsour\n1\tsalty\n"}});
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    EXPECT_EQ(load.tables->digests().size(), 3u);
    struct Case {
        std::vector<int> rolls;  // potion, flavour, taste (d6 of the weights), defense
        std::string line;
    };
    const std::vector<Case> cases{
        {{50, 1, 4}, "potion of bitter (AC bonus 2)"},
        {{50, 3, 5, 10}, "potion of sour and sweet (AC bonus 5)"},
        {{50, 2, 6, 1}, "potion of salty and sweet (AC bonus 1)"},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        for (int roll : c.rolls) {
            random.addRoll(roll);
        }
        ScriptedTerminal keys;
        Screen out(keys);
        WritePotion(out, random, load.tables->tables());
        std::string line = out.rowText(1);
        line.erase(line.find_last_not_of(' ') + 1);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(random.remaining(), 0u) << c.line;
    }
}

TEST(RefereeTables, EightTablesMayStandBelowATable) {
    test::TableFiles files{{"potions.tsv", "weight\ttext\n1\tpotion of {t1}\n"}};
    for (int table = 1; table <= 8; ++table) {
        files.emplace_back("t" + std::to_string(table) + ".tsv",
                           "roll\ttext\n1\t" +
                               (table < 8 ? "{t" + std::to_string(table + 1) + "}" : "depth") +
                               "\n");
    }
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(dir, files);
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    ScriptedTerminal keys;
    Screen out(keys);
    ScriptedRandom random;
    WritePotion(out, random, load.tables->tables());
    EXPECT_EQ(out.rowText(1).substr(0, 15), "potion of depth");
}

// Widths are screen columns: a Chinese character takes two, an accented
// letter one, whatever their bytes.
TEST(RefereeTables, TheRoomIsCountedInScreenColumns) {
    const std::string wide = "药";     // two columns, three bytes
    const std::string accented = "é";  // one column, two bytes
    struct Case {
        std::string text;
        bool fits;
    };
    const std::vector<Case> cases{
        {[&] {
             std::string t;
             for (int i = 0; i < 19; ++i) t += wide;
             return t;
         }(),
         true},
        {[&] {
             std::string t;
             for (int i = 0; i < 20; ++i) t += wide;
             return t;
         }(),
         false},
        {[&] {
             std::string t;
             for (int i = 0; i < 38; ++i) t += accented;
             return t;
         }(),
         true},
    };
    for (const Case& c : cases) {
        const test::TempDir dir;
        const TableLoad load =
            test::LoadFiles(dir, {{"potions.tsv", "weight\ttext\n1\t" + c.text + "\n"}});
        EXPECT_EQ(load.tables != nullptr, c.fits) << test::Joined(load.problems);
    }
}

// A text in another language reaches the log and the JSON byte for byte.
TEST(RefereeTables, TextsInAnotherLanguageReachTheLogAndJson) {
    const std::string ring = "Ring der Unsichtbarkeit — 隐形";
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(
        dir, {{"rings.tsv", "weight\ttext\n1\t" + ring + "\n"},
              {"magic-categories.tsv",
               "weight\tcategory\ttext\n1000000\tring\tanillo de \n1\tsword\t\n"},
              {"tri.txt", test::TreasureFile({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100})}});
    ASSERT_TRUE(load.tables) << test::Joined(load.problems);
    const test::BatchOutput output =
        test::RollBatch({dir.path().string()}, 'i', RollOptions{}, 3, 1, *load.tables);
    EXPECT_NE(output.text.find("\nanillo de " + ring + "\n"), std::string::npos) << output.text;
    const Json hoard = Json::parse(output.json);
    EXPECT_EQ(hoard["magic_items"][0]["text"], "anillo de " + ring);
    EXPECT_EQ(hoard["magic_items"][0]["category"], "ring");
    EXPECT_EQ(hoard["tables"].size(), 2u);
}

TEST(RefereeTables, WithNoFilesNoTablesAreNamed) {
    const test::TempDir dir;
    const TableLoad load = LoadTables({dir.path().string()});
    ASSERT_TRUE(load.tables);
    EXPECT_TRUE(load.tables->digests().empty());
    EXPECT_EQ(load.tables->tables().nested, nullptr);
    const test::BatchOutput output =
        test::RollBatch({ORV_DATA_DIR}, 'h', RollOptions{}, 3, 1, *load.tables);
    EXPECT_EQ(output.text.find("tables"), std::string::npos);
    EXPECT_EQ(Json::parse(output.json)["tables"], Json::object());
}

}  // namespace
}  // namespace orv
