// A roll as JSON: every field, parsed back with the library.
#include "platform/headless/roll_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/batch_rolls.h"
#include "record/session_support.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/magic/allotment.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using Json = nlohmann::json;

// A line's words, one blank between them.
std::string Words(const std::string& line) {
    std::istringstream in(line);
    std::string words;
    for (std::string word; in >> word;) {
        words += (words.empty() ? "" : " ") + word;
    }
    return words;
}

// Ten cp, 3 sp, 1 ep, 2 gp, 1 pp as individual treasure (type P: "each").
HoardRecord SmallHoard() {
    HoardRecord record;
    record.letter = 'p';
    record.seed = 12;
    record.roll = 2;
    record.counts.copper = 10;
    record.counts.silver = 3;
    record.counts.electrum = 1;
    record.counts.gold = 2;
    record.counts.platinum = 1;
    record.gems = {GemEntry{2, "golden yellow tristal", "large", "", 5500},
                   GemEntry{1, "agate", "", "very poor", 1}};
    record.jewelry = {JewelEntry{"crown", 40000}};
    record.specials = {SpecialEntry{"rare wine", 4, 3, "bottle"},
                       SpecialEntry{"statuette", 300, 0, ""}};
    record.magicItems = {MagicEntry{MagicCategory::scroll, {"scroll of \"quoted\" \\ text"}}};
    return record;
}

TEST(RollJson, TotalIsTheCoinsAtTheGamesRatesAndEveryValuable) {
    // 0.10 + 0.30 + 0.50 + 2 + 5 = 7.90 for the coins; gems 11000 + 1;
    // jewelry 40000; wine 4 x 3, statuette 300.
    EXPECT_EQ(HoardValueInCopper(SmallHoard()), 790 + 1100100 + 4000000 + 1200 + 30000);
    const Json hoard = Json::parse(FormatRollJson(SmallHoard()));
    EXPECT_DOUBLE_EQ(hoard["total_gp"].get<double>(), 51320.9);

    HoardRecord lair = SmallHoard();
    lair.letter = 'a';  // coins in thousands: whole gold pieces
    const Json thousands = Json::parse(FormatRollJson(lair));
    EXPECT_TRUE(thousands["total_gp"].is_number_integer());
    EXPECT_EQ(thousands["total_gp"], 100 + 300 + 500 + 2000 + 5000 + 11001 + 40000 + 12 + 300);
    EXPECT_EQ(thousands["coins"]["silver"], 3000);
    EXPECT_EQ(thousands["coins"]["unit"], "thousands");
}

TEST(RollJson, TextsInUtf8AsWrittenAndMalformedBytesReplaced) {
    HoardRecord record = SmallHoard();
    record.magicItems = {MagicEntry{MagicCategory::potion, {"Heiltrank \u00E4\u00DF \u6CBB\u7652"}},
                         MagicEntry{MagicCategory::ring, {"ring \xFF"}}};
    const std::string line = FormatRollJson(record);
    EXPECT_NE(line.find("\"Heiltrank \u00E4\u00DF \u6CBB\u7652\""), std::string::npos) << line;
    EXPECT_EQ(Json::parse(line)["magic_items"][1]["text"], "ring \uFFFD");
}

TEST(RollJson, EveryFieldAndTextsWithQuotesAndBackslashes) {
    const std::string line = FormatRollJson(SmallHoard());
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one object, one line";
    const Json expected = Json::parse(R"({
        "type": "P",
        "options": {"vary_size": false, "vary_purity": false, "below_level_9": true},
        "seed": 12, "roll": 2, "file_missing": false,
        "coins": {"copper": 10, "silver": 3, "electrum": 1, "gold": 2, "platinum": 1,
                  "unit": "each"},
        "gems": [{"count": 2, "name": "golden yellow tristal", "size": "large", "purity": "",
                  "value_gp": 5500},
                 {"count": 1, "name": "agate", "size": "", "purity": "very poor",
                  "value_gp": 1}],
        "jewelry": [{"name": "crown", "value_gp": 40000}],
        "special_treasures": [{"name": "rare wine", "value_gp": 4, "units": 3, "unit": "bottle"},
                              {"name": "statuette", "value_gp": 300}],
        "magic_items": [{"category": "scroll", "text": "scroll of \"quoted\" \\ text"}],
        "total_gp": 51320.9,
        "tables": {}
    })");
    EXPECT_EQ(Json::parse(line), expected);
    std::vector<std::string> keys;
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(line);
    for (const auto& [key, value] : ordered.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "options", "seed", "roll", "file_missing",
                                              "coins", "gems", "jewelry", "special_treasures",
                                              "magic_items", "total_gp", "tables"}));
}

// The items of one category rolled by the roller's own routines on
// scripted rolls, as the JSON of their hoard gives them.
Json ItemsJson(MagicCategory category, int items, const std::vector<int>& rolls,
               bool belowLevel9 = true, const RollTables& tables = BuiltInTables()) {
    test::ScriptedRandom random;
    for (int roll : rolls) {
        random.addRoll(roll);
    }
    RollWork work;
    RollContext context{random, tables, RollOptions{false, false, belowLevel9}, work};
    MagicCounts counts{};
    counts[Index(category)] = static_cast<std::int16_t>(items);
    Hoard hoard;
    ListMagicItems(context, counts, TableRoutines(), hoard.magicItems);
    EXPECT_EQ(random.remaining(), 0u);
    return Json::parse(FormatRollJson(hoard))["magic_items"];
}

// Every item is one entry, whatever the number of its lines: scrolls of one
// to four spells, their lines as the log shows them.
TEST(RollJson, AScrollOfSpellsIsOneEntryWithItsSpellsAndList) {
    // A referee's count table that always gives four spells.
    constexpr std::array<scroll_table::SpellCountRow, 1> kFourSpells{{{1, 100, 4}}};
    RollTables fourSpells;
    fourSpells.scrollSpellCounts = kFourSpells;
    struct Case {
        std::vector<int> rolls;
        const RollTables& tables;
        const char* expected;
    };
    const std::vector<Case> cases{
        {{14, 1, 28, 12}, BuiltInTables(), R"json({"category": "scroll",
            "text": "delay scroll of sleep (magic user)",
            "spells": ["sleep"], "spell_class": "magic user"})json"},
        {{72, 51, 71, 35, 1, 100, 8}, BuiltInTables(), R"json({"category": "scroll",
            "text": "spell scroll of bless & wizardry (cleric)",
            "lines": ["spell scroll of bless &", "                wizardry (cleric)"],
            "spells": ["bless", "wizardry"], "spell_class": "cleric"})json"},
        {{72, 84, 1, 28, 12, 29, 13, 100, 1, 1}, BuiltInTables(), R"json({"category": "scroll",
            "text": "spell scroll of sleep & wizard lock & contingency (magic user)",
            "lines": ["spell scroll of sleep  &", "                wizard lock  &",
                      "                contingency  (magic user)"],
            "spells": ["sleep", "wizard lock", "contingency"], "spell_class": "magic user"})json"},
        {{72, 1, 96, 1, 1, 58, 4, 100, 4, 35, 4}, fourSpells, R"json({"category": "scroll",
            "text": "spell scroll of detect danger & warp wood & weather control & warp wood (druid)",
            "lines": ["spell scroll of detect danger &", "                warp wood &",
                      "                weather control &", "                warp wood (druid)"],
            "spells": ["detect danger", "warp wood", "weather control", "warp wood"],
            "spell_class": "druid"})json"},
        // A scroll without spells has neither key.
        {{6, 1}, BuiltInTables(), R"json({"category": "scroll",
            "text": "cursed scroll - reader turns into a frog"})json"},
    };
    for (const Case& c : cases) {
        const Json items = ItemsJson(MagicCategory::scroll, 1, c.rolls, true, c.tables);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0], Json::parse(c.expected));
    }
}

TEST(RollJson, ChargesAndBonusWhereTheItemHasThem) {
    struct Case {
        MagicCategory category;
        bool belowLevel9;
        std::vector<int> rolls;
        const char* expected;
    };
    const std::vector<Case> cases{
        {MagicCategory::wandStaffRod,
         true,
         {1, 4, 6, 7, 20, 3},
         R"json({"category": "wand_staff_rod",
            "text": "wand of cold (magic user) 17 charges", "charges": 17})json"},
        {MagicCategory::wandStaffRod,
         true,
         {91, 4, 6, 7, 20, 3},
         R"json({"category": "wand_staff_rod",
            "text": "rod of dominion"})json"},
        // A weapon with its extra property: the bonus is the weapon's own.
        {MagicCategory::sword, false, {1, 61, 30, 51, 77, 80}, R"json({"category": "sword",
            "text": "sword +2, +5 vs undead", "bonus": 2})json"},
        {MagicCategory::missileWeapon, false, {1, 1, 1, 1, 30, 1}, R"json({"category":
            "missile_weapon", "text": "2 arrows +1, biting", "bonus": 1})json"},
        {MagicCategory::armor, true, {99, 56, 95, 48, 30}, R"json({"category": "armor",
            "text": "giant shield +5 with the power of ethreality", "bonus": 5})json"},
        // The finished texts below level 9 carry no bonus of the tables'.
        {MagicCategory::sword, true, {35}, R"json({"category": "sword",
            "text": "sword +1, +3 vs dragonkind"})json"},
    };
    for (const Case& c : cases) {
        const Json items = ItemsJson(c.category, 1, c.rolls, c.belowLevel9);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0], Json::parse(c.expected));
    }
}

// A real roll: the JSON holds what the screens showed, line for line.
TEST(RollJson, RealRollMatchesTheLoggedLines) {
    test::TempDir dir;
    dir.writeFile("trh.txt", test::EverySectionFile());
    test::LogFile text(dir.path() / "h.log");
    test::LogFile json(dir.path() / "h.json");
    SessionLog log(31);
    log.addOutput(text.fd(), FormatRollText, "h.log");
    log.addOutput(json.fd(), FormatRollJson, "h.json");
    RunBatchRolls(BatchRequest{'h', 1, {true, true, false}, 31, {dir.path().string()}}, log);
    const Json hoard = Json::parse(json.text());
    const std::string lines = text.text();
    const auto shown = [&](const std::string& part) {
        return lines.find(part) != std::string::npos;
    };
    EXPECT_EQ(hoard["type"], "H");
    EXPECT_FALSE(hoard["file_missing"].get<bool>());
    EXPECT_GT(hoard["gems"].size(), 16u);
    EXPECT_EQ(hoard["jewelry"].size(), 25u);
    EXPECT_EQ(hoard["special_treasures"].size(), 30u);
    EXPECT_FALSE(hoard["magic_items"].empty());
    for (const Json& gem : hoard["gems"]) {
        EXPECT_TRUE(shown(std::to_string(gem["count"].get<int>()) + " ")) << gem;
        const std::string name = gem["name"];
        EXPECT_TRUE(shown(name.substr(0, name.find(" tristal")))) << gem;
    }
    for (const Json& piece : hoard["jewelry"]) {
        EXPECT_TRUE(shown(piece["name"].get<std::string>() + " - ")) << piece;
    }
    // An item of several lines shows them one under the other; its text is
    // their words on one line, as is that of an item of one line.
    std::vector<std::string> logLines;
    std::istringstream logText(lines);
    for (std::string line; std::getline(logText, line);) {
        logLines.push_back(line);
    }
    for (const Json& item : hoard["magic_items"]) {
        const std::string text = item["text"];
        if (item.contains("lines")) {
            ASSERT_GT(item["lines"].size(), 1u) << item;
            std::string shownLines = "\n";
            std::string joined;
            for (const Json& line : item["lines"]) {
                shownLines += line.get<std::string>() + "\n";
                joined += line.get<std::string>() + " ";
            }
            EXPECT_TRUE(shown(shownLines)) << item;
            EXPECT_EQ(text, Words(joined)) << item;
        } else {
            EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
                return Words(line) == text;
            })) << item;
        }
    }
    const long coins = hoard["coins"]["copper"].get<long>() + hoard["coins"]["gold"].get<long>();
    EXPECT_EQ(coins % 1000, 0) << "letter H counts thousands";

    SessionLog missing(31);
    test::LogFile none(dir.path() / "d.json");
    missing.addOutput(none.fd(), FormatRollJson, "d.json");
    RunBatchRolls(BatchRequest{'d', 1, {}, 31, {dir.path().string()}}, missing);
    EXPECT_TRUE(Json::parse(none.text())["file_missing"].get<bool>());
}

}  // namespace
}  // namespace orv
