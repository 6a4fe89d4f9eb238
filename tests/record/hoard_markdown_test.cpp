// Hoards as Markdown for a referee's notes: a heading, the options, a list
// per part that holds anything, the total; a hoard with nothing says so.
#include "treasure/record/hoard_markdown.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "record/session_support.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

HoardRecord EveryPart() {
    HoardRecord record;
    record.letter = 'h';
    record.options = {true, false, false};
    record.seed = 7;
    record.roll = 2;
    record.counts.copper = 15;  // thousands
    record.counts.electrum = 1;
    record.counts.platinum = 3;
    record.gems = {GemEntry{12, "agate", "", "", 10},
                   GemEntry{1, "starstone", "large", "good", 40000},
                   GemEntry{2, "golden yellow tristal", "", "poor", 2500}};
    record.jewelry = {JewelEntry{"locket", 100}, JewelEntry{"rabbit's foot", 10000}};
    record.specials = {
        SpecialEntry{"rare book", 450, 0, ""}, SpecialEntry{"rare incense", 5, 3, "stick"},
        SpecialEntry{"silk", 7, 1, "sqr yrd"}, SpecialEntry{"silk", 2, 12, "sqr yrd"},
        SpecialEntry{"rare spice", 9, 2, "cn"}};
    record.magicItems = {
        MagicEntry{MagicCategory::potion, {"potion of levitation"}},
        MagicEntry{
            MagicCategory::scroll,
            {"spell scroll of passwall  &", "                conjure elemental  (magic user)"}},
        MagicEntry{MagicCategory::sword, {"sword +1, +3 vs. *regenerating* monsters_x"}},
    };
    return record;
}

TEST(HoardMarkdown, EveryPartAsAList) {
    EXPECT_EQ(HoardMarkdown(EveryPart()),
              "## Type H, roll 2 (seed 7)\n"
              "\n"
              "Options: vary gem size yes, vary gem purity no, characters below level 9 no\n"
              "\n"
              "### Coins\n"
              "\n"
              "- 15,000 copper pieces\n"
              "- 1,000 electrum pieces\n"
              "- 3,000 platinum pieces\n"
              "\n"
              "### Gems\n"
              "\n"
              "- 12 agate, 10 gp each\n"
              "- 1 large good starstone, 40,000 gp\n"
              "- 2 poor golden yellow tristal, 2,500 gp each\n"
              "\n"
              "### Jewelry\n"
              "\n"
              "- locket, 100 gp\n"
              "- rabbit's foot, 10,000 gp\n"
              "\n"
              "### Special treasures\n"
              "\n"
              "- rare book, 450 gp\n"
              "- rare incense, 3 sticks at 5 gp each, 15 gp\n"
              "- silk, 1 sqr yrd at 7 gp each, 7 gp\n"
              "- silk, 12 sqr yrd at 2 gp each, 24 gp\n"
              "- rare spice, 2 cn at 9 gp each, 18 gp\n"
              "\n"
              "### Magic items\n"
              "\n"
              "- potion of levitation\n"
              "- spell scroll of passwall & conjure elemental (magic user)\n"
              "- sword +1, +3 vs. \\*regenerating\\* monsters\\_x\n"
              "\n"
              // 150 + 500 + 15,000 coins; 120 + 40,000 + 5,000 gems;
              // 10,100 jewelry; 450 + 15 + 7 + 24 + 18 specials.
              "**Total: 71,384 gp**\n"
              "\n");
}

TEST(HoardMarkdown, AHoardWithNothingAndOneWithNoFile) {
    HoardRecord nothing;
    nothing.letter = 'p';
    nothing.seed = 1;
    nothing.roll = 1;
    nothing.counts.copper = 0;
    EXPECT_EQ(HoardMarkdown(nothing),
              "## Type P, roll 1 (seed 1)\n\n"
              "Options: vary gem size no, vary gem purity no, characters below level 9 yes\n\n"
              "Nothing.\n\n"
              "**Total: 0 gp**\n\n");

    HoardRecord coins = nothing;
    coins.counts.copper = 1;
    coins.counts.silver = 25;
    const std::string each = HoardMarkdown(coins);
    EXPECT_NE(each.find("### Coins\n\n- 1 copper piece\n- 25 silver pieces\n\n**Total: 2.51 gp**"),
              std::string::npos)
        << each;

    HoardRecord missing = nothing;
    missing.letter = 'd';
    missing.fileMissing = true;
    const std::string noFile = HoardMarkdown(missing);
    EXPECT_NE(noFile.find("The treasure-type file trd.txt was not found: nothing was rolled.\n\n"
                          "**Total: 0 gp**\n\n"),
              std::string::npos)
        << noFile;
    EXPECT_EQ(noFile.find("Nothing."), std::string::npos);
}

// A real batch of hoards with every section: as many entries as the JSON
// of the same hoards holds, an item of several lines being one entry.
TEST(HoardMarkdown, ABatchOfEverySectionHasAnEntryForEachThing) {
    test::TempDir dir;
    dir.writeFile("trh.txt", test::EverySectionFile());
    const std::vector<std::string> folders{dir.path().string()};
    test::LogFile markdown(dir.path() / "hoards.md");
    test::LogFile json(dir.path() / "hoards.json");
    SessionLog log(31);
    log.addOutput(markdown.fd(), HoardMarkdown, "hoards.md");
    log.addOutput(json.fd(), FormatRollJson, "hoards.json");
    RunBatchRolls(BatchRequest{'h', 3, {}, 31, folders}, log);

    std::istringstream lines(markdown.text());
    std::vector<std::string> headings;
    int entries = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#", 0) == 0) {
            headings.push_back(line);
        }
        entries += line.rfind("- ", 0) == 0 ? 1 : 0;
    }
    const std::vector<std::string> perHoard{"### Coins", "### Gems", "### Jewelry",
                                            "### Special treasures", "### Magic items"};
    ASSERT_EQ(headings.size(), 3 * (perHoard.size() + 1));
    for (int hoard = 0; hoard < 3; ++hoard) {
        EXPECT_EQ(headings[hoard * 6],
                  "## Type H, roll " + std::to_string(hoard + 1) + " (seed 31)");
        for (std::size_t part = 0; part < perHoard.size(); ++part) {
            EXPECT_EQ(headings[hoard * 6 + 1 + part], perHoard[part]);
        }
    }
    std::istringstream jsonLines(json.text());
    int expected = 0;
    for (std::string line; std::getline(jsonLines, line);) {
        const auto hoard = nlohmann::json::parse(line);
        for (const char* metal : {"copper", "silver", "electrum", "gold", "platinum"}) {
            expected += hoard["coins"][metal].get<long long>() > 0 ? 1 : 0;
        }
        expected += static_cast<int>(hoard["gems"].size() + hoard["jewelry"].size() +
                                     hoard["special_treasures"].size());
        for (const auto& item : hoard["magic_items"]) {
            expected += item["text"].get<std::string>().rfind(" ", 0) == 0 ? 0 : 1;
        }
        EXPECT_NE(markdown.text().find("**Total: "), std::string::npos);
    }
    EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace orv
