// The documents the exports write, field by field: Foundry roll tables and
// Obsidian notes of tables (rolled, weighted, with modifiers, nested, in
// UTF-8, with HTML and Markdown in their texts), the treasure types as
// treasure tables, and a hoard's journal entry against its --roll --json.
#include <gtest/gtest.h>

#include <regex>

#include "common/sha256.h"
#include "export/export_support.h"
#include "platform/headless/foundry_batch.h"
#include "platform/headless/hoard_entry.h"
#include "treasure/cli/treasure_options.h"
#include "treasure/export/exports.h"
#include "treasure/export/foundry_documents.h"
#include "treasure/export/hoard_html.h"
#include "treasure/export/markup.h"
#include "treasure/record/hoard_markdown.h"
#include "treasure/tables/table_export.h"

namespace orv {
namespace {

using Json = nlohmann::json;

// The referee's tables and the program's, exported in both formats.
class TableDocuments : public testing::Test {
  protected:
    void SetUp() override {
        TableLoad load = test::LoadFiles(tables_, test::RefereeTables());
        ASSERT_TRUE(load.tables) << test::Joined(load.problems);
        loaded_ = std::move(load.tables);
        for (const auto& [folder, format] :
             {std::pair{"foundry", ExportFormat::foundry}, {"obsidian", ExportFormat::obsidian}}) {
            const NewFilesOutcome outcome = ExportTableDocuments(
                (out_.path() / folder).string(), format, loaded_->tables(), loaded_->digests());
            ASSERT_EQ(outcome.status, 0) << outcome.problem;
        }
    }

    Json foundry(const std::string& name) const {
        return Json::parse(test::FileText(out_.path() / "foundry" / (name + ".json")));
    }
    std::string obsidian(const std::string& name) const {
        return test::FileText(out_.path() / "obsidian" / (name + ".md"));
    }

    test::TempDir tables_;
    test::TempDir out_;
    std::unique_ptr<LoadedTables> loaded_;
};

struct RowCase {
    const char* what;
    const char* table;
    const char* formula;
    std::size_t results;
    std::size_t result;  // the one checked
    std::pair<long, long> range;
    const char* type;
    const char* html;      // text (version 12) and description (version 13)
    const char* name;      // name (version 13)
    const char* markdown;  // the note's row
};

const std::string kHerbsLink = "@UUID[RollTable." + StableId("RollTable", "herbs") + "]{herbs}";

TEST_F(TableDocuments, TheFieldsOfEachKindOfRow) {
    const std::vector<RowCase> cases{
        {"a rolled table",
         "potion-elements",
         "1d4",
         4,
         0,
         {1, 1},
         "text",
         "(air)",
         "(air)",
         "| 1 | (air) |"},
        {"columns besides the text",
         "gem-kinds-1",
         "1d3",
         3,
         0,
         {1, 1},
         "text",
         "agate (value_gp: 10)",
         "agate (value_gp: 10)",
         "| 1 | agate (value\\_gp: 10) |"},
        {"weights, a link to a nested table",
         "potions",
         "1d11",
         4,
         0,
         {1, 3},
         "text",
         "potion of @UUID",
         "potion of herbs",
         "| 1-3 | potion of `dice: [[herbs#^herbs]]` |"},
        {"a row that is one nested draw",
         "potions",
         "1d11",
         4,
         1,
         {4, 4},
         "document",
         "herbs",
         "herbs",
         "| 4 | `dice: [[herbs#^herbs]]` |"},
        {"HTML and Markdown in a text",
         "potions",
         "1d11",
         4,
         2,
         {5, 6},
         "text",
         "potion of &lt;b&gt;&quot;fire&quot; &amp; ice&lt;/b&gt; | *x*",
         "potion of <b>\"fire\" & ice</b> | *x*",
         "| 5-6 | potion of \\<b\\>\"fire\" & ice\\</b\\> \\| \\*x\\* |"},
        {"UTF-8",
         "potions",
         "1d11",
         4,
         3,
         {7, 11},
         "text",
         "Trank №5 des Glücks (follow_up: antidote)",
         "Trank №5 des Glücks (follow_up: antidote)",
         "| 7-11 | Trank №5 des Glücks (follow\\_up: antidote) |"},
        {"modifiers: rows no default roll reaches left out",
         "gem-classes",
         "1d100 - 10",
         2,
         0,
         {-9, 50},
         "text",
         "class: 2",
         "class: 2",
         "| 1-60 | class: 2 |"},
        {"a nested table, rolled",
         "herbs",
         "1d3",
         2,
         1,
         {3, 3},
         "text",
         "Gewürz @UUID",
         "Gewürz roots",
         "| 3 | Gewürz `dice: [[roots#^roots]]` |"},
        {"a nested table, weighted, with markup",
         "roots",
         "1d7",
         2,
         1,
         {6, 7},
         "text",
         "[[yew]] `x`",
         "[[yew]] `x`",
         "| 6-7 | \\[\\[yew\\]\\] \\`x\\` |"},
        {"a launcher's range over every bonus",
         "launcher-ranges",
         "1d16",
         3,
         0,
         {1, 9},
         "text",
         "normal",
         "normal",
         "| 1-9 | normal |"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Json table = foundry(c.table);
        EXPECT_EQ(table["name"], c.table);
        EXPECT_EQ(table["formula"], c.formula);
        EXPECT_EQ(table["replacement"], true);
        EXPECT_EQ(table["displayRoll"], true);
        ASSERT_EQ(table["results"].size(), c.results);
        const Json& result = table["results"][c.result];
        EXPECT_EQ(result["range"], Json::array({c.range.first, c.range.second}));
        EXPECT_EQ(result["weight"], c.range.second - c.range.first + 1);
        EXPECT_EQ(result["drawn"], false);
        EXPECT_EQ(result["type"], c.type);
        EXPECT_EQ(result["text"].get<std::string>().rfind(c.html, 0), 0u) << result["text"];
        if (result["type"] == "text") {
            EXPECT_EQ(result["description"], result["text"]);
        }
        EXPECT_EQ(result["name"], c.name);
        const std::string note = obsidian(c.table);
        EXPECT_NE(note.find("\n" + std::string(c.markdown) + "\n"), std::string::npos) << note;
    }
}

TEST_F(TableDocuments, LinksAndNestedDrawsFindTheirTable) {
    const Json potions = foundry("potions");
    const std::string herbs = foundry("herbs")["_id"];
    EXPECT_EQ(potions["results"][0]["text"], "potion of " + kHerbsLink);
    EXPECT_EQ(potions["results"][0]["description"], potions["results"][0]["text"]);
    const Json& draw = potions["results"][1];
    EXPECT_EQ(draw["documentCollection"], "RollTable");
    EXPECT_EQ(draw["documentId"], herbs);
    EXPECT_EQ(draw["documentUuid"], "RollTable." + herbs);
    EXPECT_EQ(draw["description"], kHerbsLink);
    EXPECT_NE(obsidian("herbs").find("\n^herbs\n"), std::string::npos);
    EXPECT_NE(obsidian("potions").find("| dice: 1d11 | potions |\n| --- | --- |\n"),
              std::string::npos);
}

// Every id is 16 letters and digits, none twice; a second export writes the
// same bytes, so that it stands for the same documents.
TEST_F(TableDocuments, IdsAreStableAndUnique) {
    std::set<std::string> ids;
    const std::regex id("[A-Za-z0-9]{16}");
    const auto files = test::FolderFiles(out_.path() / "foundry");
    for (const auto& [name, text] : files) {
        const Json table = Json::parse(text);
        EXPECT_TRUE(std::regex_match(table["_id"].get<std::string>(), id)) << name;
        EXPECT_TRUE(ids.insert(table["_id"]).second) << name;
        for (const Json& result : table["results"]) {
            EXPECT_TRUE(std::regex_match(result["_id"].get<std::string>(), id)) << name;
            EXPECT_TRUE(ids.insert(result["_id"]).second) << name;
        }
    }
    EXPECT_EQ(files.size(), TableDefinitions().size() + 2);
    const test::TempDir again;
    ASSERT_EQ(ExportTableDocuments(again.path().string() + "/x", ExportFormat::foundry,
                                   loaded_->tables(), loaded_->digests())
                  .status,
              0);
    EXPECT_EQ(test::FolderFiles(again.path() / "x"), files);
}

// A referee's table carries its file's digest, as the log's header names
// it; a built-in one that of the file --export-tables writes of it, which
// the header names once that file is put in place.
TEST_F(TableDocuments, FlagsCarryTheDigestOfTheLogHeader) {
    for (const TableDigest& digest : loaded_->digests()) {
        const Json flags = foundry(digest.name)["flags"][kFlagScope];
        EXPECT_EQ(flags["table"], digest.name);
        EXPECT_EQ(flags["digest"], digest.digest);
    }
    const test::TempDir tsv;
    ASSERT_EQ(ExportTables(tsv.path().string()).status, 0);
    const TableLoad exported = LoadTables({tsv.path().string()});
    ASSERT_TRUE(exported.tables);
    const Json rings = foundry("rings")["flags"][kFlagScope];
    for (const TableDigest& digest : exported.tables->digests()) {
        if (digest.name == "rings") {
            EXPECT_EQ(rings["digest"], digest.digest);
        }
    }
    EXPECT_EQ(rings["digest"], Sha256Hex(test::FileText(tsv.path() / "rings.tsv")).substr(0, 8));
}

TEST_F(TableDocuments, TheDescriptionSaysWhatTheTableDecidesAndHowItIsRolled) {
    EXPECT_EQ(foundry("potions")["description"],
              "<p>A potion.</p><p>Rolled with d11, the sum of the rows&#39; weights.</p>"
              "<p>From the referee&#39;s own table file.</p>");
    EXPECT_EQ(foundry("rings")["description"], "<p>A ring.</p><p>Rolled with d100.</p>");
    const std::string classes = foundry("gem-classes")["description"];
    EXPECT_NE(classes.find("for characters of level 9 and up it is 1d100"), std::string::npos)
        << classes;
    const std::string ranges = foundry("launcher-ranges")["description"];
    EXPECT_NE(ranges.find("on one 1d16"), std::string::npos) << ranges;
    EXPECT_NE(obsidian("gem-classes")
                  .find("The program rolls 1d100 - 10; the rolls below are "
                        "those of the 1d100 (1 here is -9)."),
              std::string::npos);
}

// ---- Treasure types -------------------------------------------------------

NewFilesOutcome ExportTypes(const test::TempDir& into, const std::string& folder,
                            ExportFormat format, const std::vector<std::string>& types) {
    return ExportTreasureTypes((into.path() / folder).string(), format, types);
}

TEST(TreasureTypeDocuments, EachKindWithItsChanceAndDice) {
    const test::TempDir out;
    const NewFilesOutcome outcome = ExportTypes(out, "f", ExportFormat::foundry, {ORV_DATA_DIR});
    ASSERT_EQ(outcome.status, 0) << outcome.problem;
    EXPECT_EQ(outcome.written.size(), 22u);
    const Json h = Json::parse(test::FileText(out.path() / "f" / "treasure-type-h.json"));
    EXPECT_EQ(h["name"], "Treasure type H");
    EXPECT_EQ(h["formula"], "1d100");
    EXPECT_EQ(h["flags"]["ose"]["treasure"], true);
    const std::vector<std::pair<int, std::string>> kinds{
        {25, "3d8 thousand copper"},    {50, "1d100 thousand silver"},
        {50, "10d4 thousand electrum"}, {50, "10d6 thousand gold"},
        {25, "5d4 thousand platinum"},  {50, "1d100 gems"},
        {50, "10d4 pieces of jewelry"}, {15, "4 magic items, 1 scroll and 1 potion"}};
    ASSERT_EQ(h["results"].size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Json& result = h["results"][i];
        EXPECT_EQ(result["weight"], kinds[i].first);
        EXPECT_EQ(result["range"], Json::array({1, kinds[i].first}));
        EXPECT_EQ(result["text"], kinds[i].second);
        EXPECT_EQ(result["name"], kinds[i].second);
    }
    const Json p = Json::parse(test::FileText(out.path() / "f" / "treasure-type-p.json"));
    ASSERT_EQ(p["results"].size(), 1u);
    EXPECT_EQ(p["results"][0]["text"], "3d8 copper pieces");
    EXPECT_EQ(p["results"][0]["weight"], 100);
    const Json n = Json::parse(test::FileText(out.path() / "f" / "treasure-type-n.json"));
    EXPECT_EQ(n["results"][0]["text"], "2d4 potions");
}

// A referee's own type: dice of one side, a chance above 100, a kind with
// no dice and magic items for a letter that allots none are read as the
// roll reads them; a letter with no file is not written.
TEST(TreasureTypeDocuments, ARefereesTypesAsTheRollReadsThem) {
    const test::TempDir types;
    types.writeFile("tra.txt", test::TreasureFile({150, 2, 1,  40, 0, 6, 0, 0, 0, 0, 0, 0, 0,
                                                   0,   0, 10, 3,  6, 0, 0, 0, 5, 1, 4, 60}));
    types.writeFile("trk.txt", test::TreasureFile({0, 0, 0, 30, 1, 6, 0, 0, 0, 0, 0, 0, 0,
                                                   0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 90}));
    const test::TempDir out;
    const NewFilesOutcome outcome =
        ExportTypes(out, "t", ExportFormat::tsv, {types.path().string()});
    ASSERT_EQ(outcome.status, 0) << outcome.problem;
    EXPECT_EQ(test::FolderFiles(out.path() / "t").size(), 2u);
    EXPECT_EQ(test::FileText(out.path() / "t" / "treasure-type-a.tsv"),
              "# Treasure type A: each kind of treasure is in the hoard when a d100 is at or "
              "under its chance, and its dice give how much.\n"
              "chance\ttreasure\n100\t2 thousand copper\n10\t3d6 gems\n5\t1d4 special "
              "treasures\n60\t3 magic items\n");
    EXPECT_EQ(test::FileText(out.path() / "t" / "treasure-type-k.tsv"),
              "# Treasure type K: each kind of treasure is in the hoard when a d100 is at or "
              "under its chance, and its dice give how much.\n"
              "chance\ttreasure\n30\t1d6 thousand silver\n");

    ASSERT_EQ(ExportTypes(out, "o", ExportFormat::obsidian, {types.path().string()}).status, 0);
    const std::string note = test::FileText(out.path() / "o" / "treasure-type-a.md");
    EXPECT_NE(note.find("| chance | treasure | amount |\n| --- | --- | --- |\n"
                        "| 100 | 2 thousand copper | 2 |\n| 10 | 3d6 gems | `dice: 3d6` |\n"),
              std::string::npos)
        << note;
    EXPECT_NE(note.find("\n^treasure-type-a\n"), std::string::npos);

    const test::TempDir empty;
    const NewFilesOutcome none =
        ExportTypes(out, "n", ExportFormat::foundry, {empty.path().string()});
    EXPECT_EQ(none.status, 1);
    EXPECT_FALSE(std::filesystem::exists(out.path() / "n"));
}

// ---- Hoards ---------------------------------------------------------------

// A record whose texts hold markup of both kinds.
HoardRecord MarkedUp() {
    HoardRecord record;
    record.letter = 'h';
    record.seed = 7;
    record.roll = 2;
    record.counts.gold = 3;
    record.gems = {GemEntry{2, "<b>&amp;</b>", "", "*good*", 1500}};
    record.jewelry = {JewelEntry{"-rabbit's \"foot\"", 10000}};
    record.specials = {SpecialEntry{"silk", 2, 12, "sqr yrd"}};
    MagicEntry scroll;
    scroll.category = MagicCategory::scroll;
    scroll.lines = {"spell scroll of passwall  &",
                    "                conjure <elemental>  (magic user)"};
    record.magicItems = {scroll};
    return record;
}

// Each line of the hoard's Markdown and of its HTML, as "KIND:TEXT", the
// escapes of each taken off.
std::vector<std::string> MarkdownParts(const std::string& markdown) {
    std::vector<std::string> parts;
    std::istringstream lines(markdown);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            continue;
        }
        const std::string text = std::regex_replace(line, std::regex("\\\\(.)"), "$1");
        if (line.rfind("### ", 0) == 0) {
            parts.push_back("heading:" + text.substr(4));
        } else if (line.rfind("## ", 0) == 0) {
            parts.push_back("title:" + text.substr(3));
        } else if (line.rfind("- ", 0) == 0) {
            parts.push_back("entry:" + text.substr(2));
        } else {
            parts.push_back("line:" + std::regex_replace(text, std::regex("\\*\\*"), ""));
        }
    }
    return parts;
}

std::string HtmlUnescaped(std::string text) {
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&#39;", "'"},
                                            {"&amp;", "&"}}) {
        text = std::regex_replace(text, std::regex(entity), character);
    }
    return text;
}

std::vector<std::string> HtmlParts(const std::string& html) {
    std::vector<std::string> parts;
    std::istringstream lines(html);
    const std::regex element("<(h2|h3|li|p)>(.*)</\\1>");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, element)) {
            EXPECT_TRUE(line == "<ul>" || line == "</ul>") << line;
            continue;
        }
        const std::string tag = match[1];
        const std::string inner = std::regex_replace(match[2].str(), std::regex("</?strong>"), "");
        EXPECT_EQ(inner.find_first_of("<>\"'"), std::string::npos) << "not escaped: " << line;
        const std::string text = HtmlUnescaped(inner);
        parts.push_back((tag == "h2"   ? "title:"
                         : tag == "h3" ? "heading:"
                         : tag == "li" ? "entry:"
                                       : "line:") +
                        text);
    }
    return parts;
}

TEST(HoardEntry, TheHtmlHasTheMarkdownsPartsInItsOrderEscaped) {
    HoardRecord missing;
    missing.letter = 'd';
    missing.fileMissing = true;
    for (const HoardRecord& record : {MarkedUp(), missing, HoardRecord{}}) {
        EXPECT_EQ(HtmlParts(HoardHtml(record)), MarkdownParts(HoardMarkdown(record)))
            << HoardHtml(record);
    }
    EXPECT_NE(
        HoardHtml(MarkedUp()).find("<li>2 *good* &lt;b&gt;&amp;amp;&lt;/b&gt;, 1,500 gp each</li>"),
        std::string::npos)
        << HoardHtml(MarkedUp());
}

// A batch of real hoards: each journal entry holds the hoard's --roll
// --json, and its page the hoard's HTML.
TEST(HoardEntry, EachHoardOfABatchAgainstItsJson) {
    test::TempDir dir;
    dir.writeFile("trh.txt", test::EverySectionFile());
    test::LogFile json(dir.path() / "hoards.json");
    std::vector<std::string> files;
    SessionLog log(31);
    log.addOutput(json.fd(), FormatRollJson, "hoards.json");
    log.addOutput([&files](const std::string& file) { files.push_back(file); }, HoardEntryFile);
    RunBatchRolls(BatchRequest{'h', 3, {}, 31, {dir.path().string()}}, log);
    std::istringstream lines(json.text());
    ASSERT_EQ(files.size(), 3u);
    int roll = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string& file = files[static_cast<std::size_t>(roll++)];
        const std::string name = "hoard-h-31-" + std::to_string(roll) + ".json";
        ASSERT_EQ(file.substr(0, file.find('\n')), name);
        const Json entry = Json::parse(file.substr(file.find('\n') + 1));
        EXPECT_EQ(entry["flags"][kFlagScope]["hoard"], Json::parse(line));
        EXPECT_EQ(entry["name"], "Type H, roll " + std::to_string(roll) + " (seed 31)");
        ASSERT_EQ(entry["pages"].size(), 1u);
        const Json& page = entry["pages"][0];
        EXPECT_EQ(page["type"], "text");
        EXPECT_EQ(page["name"], entry["name"]);
        EXPECT_EQ(page["text"]["format"], 1);
        const std::string html = page["text"]["content"];
        EXPECT_NE(html.find("<h3>Magic items</h3>"), std::string::npos);
        EXPECT_NE(html.find("<p><strong>Total: "), std::string::npos);
    }
    EXPECT_EQ(roll, 3);
}

TEST(HoardEntry, ABatchNeverWritesOverAFileOfItsOwn) {
    const test::TempDir dir;
    const std::string folder = (dir.path() / "hoards").string();
    FoundryBatchFiles files(folder);
    EXPECT_EQ(files.prepare('H', 7, 2), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Other letters, seeds and rolls, and names that are no roll's.
    for (const char* name : {"hoard-h-7-3.json", "hoard-h-70-1.json", "hoard-g-7-1.json",
                             "hoard-h-7-01.json", "hoard-h-7-1.json.bak"}) {
        std::ofstream(std::filesystem::path(folder) / name) << "mine";
    }
    EXPECT_EQ(files.prepare('h', 7, 2), "");
    EXPECT_EQ(files.prepare('h', 7, 3),
              folder + "/hoard-h-7-3.json is already there; nothing was written");
    std::ofstream(std::filesystem::path(folder) / "hoard-h-7-2.json") << "mine";
    EXPECT_EQ(files.prepare('h', 7, 3),
              folder + "/hoard-h-7-2.json is already there (and 1 more); nothing was written");
}

// ---- The command line -----------------------------------------------------

TEST(ExportCommandLine, TheFormatsAndWhatTheyGoWith) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mistake;  // empty: runs
    };
    const std::vector<Case> cases{
        {{"--export-tables", "out", "--format", "foundry"}, ""},
        {{"--export-types", "out", "--format=obsidian", "--dir", "types"}, ""},
        {{"--export-types", "out"}, ""},
        {{"--roll", "h", "--count", "3", "--foundry", "out", "--log", "x.log"}, ""},
        {{"--export-tables", "out", "--format", "roll20"},
         "invalid format 'roll20' (one of foundry, obsidian, tsv)"},
        {{"--format", "tsv"}, "--format needs --export-tables or --export-types"},
        {{"--export-tables", "a", "--export-types", "b"},
         "--export-tables and --export-types cannot be used together"},
        {{"--export-types", "a", "--roll", "h"},
         "--export-types and --roll cannot be used together"},
        {{"--foundry", "out"}, "--foundry needs --roll"},
        {{"--stats", "h", "--foundry", "out"}, "--foundry needs --roll"},
        {{"--roll", "h", "--json", "--foundry", "out"},
         "--json and --foundry cannot be used together"},
        {{"--roll", "h", "--foundry", "out", "--markdown"},
         "--markdown and --foundry cannot be used together"},
        {{"--roll", "h", "--foundry="}, "empty folder name for --foundry"},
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
