#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::EndedLines;
using test::ScriptedRandom;
using test::ScriptedTerminal;

using SpellListRoll = scroll_table::SpellList;

// Names `count` spells of the list after `prefix` ("spell scroll of ").
MagicEntry RollSpellsOf(SpellListRoll list, Random& random, std::int16_t count,
                        std::string_view prefix = {}) {
    RollWork work;
    work.spellCount = count;
    RollContext context{random, BuiltInTables(), {}, work};
    MagicEntry item;
    item.lines.emplace_back(prefix);
    RollSpells(context, list, item);
    return item;
}

// The spell as the entry names it: without its blanks.
std::string Name(const std::string& shown) {
    return shown.substr(0, shown.find_last_not_of(' ') + 1);
}

struct Level {
    int low;
    int high;
    std::vector<std::string> spells;
};

struct SpellList {
    const char* name;
    SpellListRoll roll;
    int spellDie;
    std::string tag;
    std::vector<Level> levels;
};

const std::vector<SpellList>& SpellLists() {
    static const std::vector<SpellList> lists{
        {"magic user",
         SpellListRoll::magicUser,
         13,
         " (magic user)",
         {
             {1,
              28,
              {"analyze ", "charm person ", "detect magic ", "floating disc ", "hold portal ",
               "light ", "magic missile ", "protection from evil ", "read languages ",
               "read magic ", "shield ", "sleep ", "ventriloquism "}},
             {29,
              49,
              {"continual light ", "detect evil ", "detect invisible ", "entangle ", "ESP ",
               "invisibility ", "knock ", "levitate ", "locate object ", "mirror image ",
               "phantasmal force ", "web ", "wizard lock "}},
             {50,
              64,
              {"clairvoyance ", "create air ", "dispel magic ", "fireball ", "fly ", "haste ",
               "hold person ", "infravision ", "invisibility 10' radius ", "lightning bolt ",
               "protection from evil 10' radius ", "protection from normal missles ",
               "water breathing "}},
             {65,
              75,
              {"charm monster ", "clothform ", "confusion ", "dimension door ", "growth of plants ",
               "hallucinatory terrain ", "ice storm/wall of ice ", "massmorph ", "polymorph other ",
               "polymorph self ", "remove curse ", "wall of fire ", "wizard eye "}},
             {76,
              84,
              {"animate dead ", "cloudkill ", "conjure elemental ", "contact outer plane ",
               "dissolve ", "feeblemind ", "hold monster ", "magic jar ", "passwall ",
               "telekinesis ", "teleport ", "wall of stone ", "woodform "}},
             {85,
              91,
              {"anti-magic shell ", "death spell ", "disintigrate ", "geas ", "invisible stalker ",
               "lower water ", "move earth ", "projected image ", "reincarnation ",
               "stone to flesh ", "stoneform ", "wall of iron ", "weather control "}},
             {92,
              96,
              {"charm plant ", "create normal monsters ", "delayed blast fireball ", "iron form ",
               "lore ", "magic door ", "mass invisibility ", "power word stun ", "reverse gravity ",
               "statue ", "summon object ", "sword ", "teleport any object "}},
             {97,
              99,
              {"clone ", "create magical monsters ", "dance ", "explosive cloud ", "force field ",
               "mass charm ", "mind barrier ", "permanence ", "polymorph any object ",
               "power word blind ", "steelform ", "symbol ", "travel "}},
             {100,
              100,
              {"contingency ", "create any monster ", "gate ", "heal ", "immunity ", "maze ",
               "meteor swarm ", "power word kill ", "prismatic wall ", "shapechange ", "survival ",
               "timestop "}},
         }},
        {"cleric",
         SpellListRoll::cleric,
         8,
         " (cleric)",
         {
             {1,
              34,
              {"cure light wounds", "detect evil", "detect magic", "light", "protection from evil",
               "purify food and water", "remove fear", "resist cold"}},
             {35,
              58,
              {"bless", "find traps", "hold person", "know alignment", "resist fire",
               "silence 15' radius", "snake charm", "speak with animal"}},
             {59,
              76,
              {"continual light", "cure blindness", "cure disease", "growth of animal",
               "locate object", "remove curse", "speak with the dead", "striking"}},
             {77,
              88,
              {"animate dead", "create water", "cure serious wounds", "dispel magic",
               "neutralize poison", "protection from evil 10' radius", "speak with plants",
               "sticks to snakes"}},
             {89,
              95,
              {"commune", "create food and water", "cure critical wounds", "dispel evil",
               "insect plague", "quest", "raise dead", "truesight"}},
             {96,
              99,
              {"aerial servant", "animate object", "barrier", "create normal animals", "cureall",
               "find the path", "speak with monsters", "word of recall"}},
             {100,
              100,
              {"earthquake", "holy word", "raise dead fully", "restore", "survival", "travel",
               "wish", "wizardry"}},
         }},
        {"druid",
         SpellListRoll::druid,
         4,
         " (druid)",
         {
             {1, 34, {"detect danger", "faerie fire", "locate", "predict weather"}},
             {35, 58, {"heat metal", "obscure", "produce fire", "warp wood"}},
             {59,
              76,
              {"call lightning", "hold animal", "protection from poison", "water breathing"}},
             {77,
              88,
              {"control temperature 10' radius", "plant door", "protection from lightning",
               "summon animals"}},
             {89, 95, {"anti-plant shell", "control winds", "dissolve", "pass plant"}},
             {96,
              99,
              {"anti-animal shell", "summon weather", "transport through plants", "turn wood"}},
             {100, 100, {"creeping doom", "metal to wood", "summon elemental", "weather control"}},
         }},
    };
    return lists;
}

// Every spell of every level, reached from both ends of the level's range.
// The magic-user's ninth level throws its d13 away for a fresh d12: the
// d13 is scripted to point at a different spell.
TEST(SpellListTest, EveryLevelNamesEachSpellFromBothEndsOfItsRange) {
    for (const SpellList& list : SpellLists()) {
        for (const Level& level : list.levels) {
            const int spellsOfLevel = static_cast<int>(level.spells.size());
            for (int levelRoll : {level.low, level.high}) {
                for (int spell = 1; spell <= spellsOfLevel; ++spell) {
                    ScriptedTerminal keys;
                    Screen screen(keys);
                    ScriptedRandom random{levelRoll};
                    std::vector<int> asked{100, list.spellDie};
                    if (spellsOfLevel < list.spellDie) {
                        random.addRoll(list.spellDie - spell);
                        asked.push_back(spellsOfLevel);
                    }
                    random.addRoll(spell);
                    const MagicEntry item = RollSpellsOf(list.roll, random, 1);
                    WriteMagicItem(screen, item);
                    SCOPED_TRACE(std::string(list.name) + " level roll " +
                                 std::to_string(levelRoll) + " spell " + std::to_string(spell));
                    EXPECT_EQ(EndedLines(screen),
                              std::vector<std::string>{level.spells[spell - 1] + list.tag});
                    EXPECT_EQ(item.spells, std::vector<std::string>{Name(level.spells[spell - 1])});
                    EXPECT_EQ(SpellClassName(item.spellClass), list.name);
                    EXPECT_EQ(screen.column(), 1);
                    EXPECT_EQ(random.asked(), asked);
                }
            }
        }
    }
}

TEST(SpellListTest, ACountBelowOneNamesNothingAndDrawsNothing) {
    for (const SpellList& list : SpellLists()) {
        for (std::int16_t count : {0, -1}) {
            ScriptedRandom random{1, 1};
            const MagicEntry item = RollSpellsOf(list.roll, random, count, "spell scroll of ");
            SCOPED_TRACE(list.name);
            EXPECT_TRUE(random.asked().empty());
            EXPECT_EQ(item.lines, std::vector<std::string>{"spell scroll of "});
            EXPECT_TRUE(item.spells.empty());
        }
    }
}

// Further spells go on lines of their own, behind 16 blanks whatever the
// prefix; the tag follows the last spell only.
TEST(SpellListTest, SeveralSpellsStandOneUnderTheOther) {
    struct Case {
        SpellListRoll roll;
        std::int16_t count;
        const char* prefix;
        std::vector<int> rolls;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {SpellListRoll::magicUser,
         3,
         "spell scroll of ",
         {28, 12, 1, 12, 100, 1, 12},
         {"spell scroll of sleep  &", "                sleep  &",
          "                timestop  (magic user)"}},
        {SpellListRoll::cleric,
         2,
         "xy",
         {35, 1, 100, 8},
         {"xybless &", "                wizardry (cleric)"}},
        {SpellListRoll::druid,
         3,
         "delay scroll of ",
         {1, 1, 58, 4, 100, 4},
         {"delay scroll of detect danger &", "                warp wood &",
          "                weather control (druid)"}},
    };
    for (const Case& c : cases) {
        ScriptedTerminal keys;
        Screen screen(keys);
        ScriptedRandom random;
        for (int roll : c.rolls) {
            random.addRoll(roll);
        }
        WriteMagicItem(screen, RollSpellsOf(c.roll, random, c.count, c.prefix));
        SCOPED_TRACE(c.lines.front());
        EXPECT_EQ(EndedLines(screen), c.lines);
        EXPECT_EQ(screen.column(), 1);
        EXPECT_EQ(random.remaining(), 0u) << "level and spell die drawn for every spell";
        EXPECT_EQ(random.asked().size(), c.rolls.size());
    }
}

}  // namespace
}  // namespace orv
