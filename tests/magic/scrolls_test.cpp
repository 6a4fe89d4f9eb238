#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::EndedLines;
using test::ScriptedRandom;
using test::ScriptedTerminal;

// Any value a scroll without spells must leave alone.
constexpr std::int16_t kUntouched = 7;

struct Scroll {
    std::vector<std::string> lines;
    std::vector<int> asked;
    std::size_t unused;
    std::int16_t spellCount;
    MagicEntry item;
};

Scroll RollScripted(const std::vector<int>& rolls) {
    ScriptedTerminal keys;
    Screen screen(keys);
    ScriptedRandom random;
    for (int roll : rolls) {
        random.addRoll(roll);
    }
    RollWork work;
    work.spellCount = kUntouched;
    const MagicEntry item = test::RolledItem(RollScroll, random, work);
    WriteMagicItem(screen, item);
    EXPECT_EQ(screen.column(), 1) << "the last line is ended";
    return {EndedLines(screen), random.asked(), random.remaining(), work.spellCount, item};
}

TEST(ScrollTest, SingleTextEntriesFromBothEndsOfTheirRanges) {
    struct Case {
        int low;
        int high;
        std::string line;
    };
    const std::vector<Case> cases{
        {1, 3, "scroll of communication"},
        {4, 5, "scroll of creation"},
        {15, 17, "scroll of equipment"},
        {18, 19, "scroll of illumination"},
        {20, 21, "scroll of mages"},
        {22, 25, "map to normal treasure"},
        {26, 28, "map to magical treasure"},
        {29, 30, "map to combined treasure"},
        {31, 31, "map to special treasure"},
        {32, 34, "scroll of mapping"},
        {35, 36, "scroll of portals"},
        {37, 42, "scroll of protection from elementals"},
        {43, 50, "scroll of protection from lycantheropes"},
        {51, 54, "scroll of protection from magic"},
        {55, 61, "scroll of protection from undead"},
        {62, 63, "scroll of questioning"},
        {65, 66, "scroll of seeing"},
        {67, 68, "scroll of shelter"},
        {97, 98, "scroll of trapping"},
        {99, 100, "scroll of truth"},
    };
    for (const Case& c : cases) {
        for (int roll : {c.low, c.high}) {
            SCOPED_TRACE(roll);
            const Scroll scroll = RollScripted({roll, 1});
            EXPECT_EQ(scroll.lines, std::vector<std::string>{c.line});
            EXPECT_EQ(scroll.asked, std::vector<int>{100});
            EXPECT_EQ(scroll.spellCount, kUntouched);
        }
    }
}

TEST(ScrollTest, CursesAndCaughtLevelsFinishTheirPrefixLine) {
    struct Case {
        int scrollRoll;
        int followUpRoll;
        int die;
        std::string line;
    };
    const std::vector<Case> cases{
        {6, 1, 6, "cursed scroll - reader turns into a frog"},
        {13, 2, 6, "cursed scroll - wandering monster appears"},
        {6, 3, 6, "cursed scroll - one magic item of the reader disappears"},
        {6, 4, 6, "cursed scroll - reader loses one level"},
        {6, 5, 6, "cursed scroll - reader must reroll Prime Requisite score"},
        {6, 6, 6, "cursed scroll - take twice as long to heal, magic heals half as much"},
        {69, 1, 10, "scroll of spell catching (1st or 2nd level spells)"},
        {71, 4, 10, "scroll of spell catching (1st or 2nd level spells)"},
        {69, 5, 10, "scroll of spell catching (1st to 4th level spells)"},
        {69, 7, 10, "scroll of spell catching (1st to 4th level spells)"},
        {69, 8, 10, "scroll of spell catching (1st to 6th level spells)"},
        {69, 9, 10, "scroll of spell catching (1st to 6th level spells)"},
        {69, 10, 10, "scroll of spell catching (1st to 8th level spells)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Scroll scroll = RollScripted({c.scrollRoll, c.followUpRoll});
        EXPECT_EQ(scroll.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(scroll.asked, (std::vector<int>{100, c.die}));
        EXPECT_EQ(scroll.spellCount, kUntouched);
    }
}

// Delay and repetition scrolls carry one spell; the spell-list d100 picks
// the list, whose tag ends the line.
TEST(ScrollTest, DelayAndRepetitionScrollsNameOneSpellOfTheRolledList) {
    struct Case {
        std::vector<int> rolls;
        std::string line;
    };
    const std::vector<Case> cases{
        {{14, 1, 28, 12}, "delay scroll of sleep  (magic user)"},
        {{14, 70, 100, 13, 12}, "delay scroll of timestop  (magic user)"},
        {{14, 71, 100, 8}, "delay scroll of wizardry (cleric)"},
        {{64, 95, 1, 1}, "repitition scroll of cure light wounds (cleric)"},
        {{64, 96, 35, 4}, "repitition scroll of warp wood (druid)"},
        {{64, 100, 100, 1}, "repitition scroll of creeping doom (druid)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Scroll scroll = RollScripted(c.rolls);
        EXPECT_EQ(scroll.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(scroll.spellCount, 1);
        EXPECT_EQ(scroll.asked.size(), c.rolls.size());
        EXPECT_EQ(scroll.unused, 0u);
    }
}

TEST(ScrollTest, SpellScrollOfThreeSpellsTakesThreeLines) {
    const Scroll scroll = RollScripted({72, 84, 1, 28, 12, 29, 13, 100, 1, 1});
    EXPECT_EQ(scroll.lines, (std::vector<std::string>{
                                "spell scroll of sleep  &",
                                "                wizard lock  &",
                                "                contingency  (magic user)",
                            }));
    EXPECT_EQ(scroll.spellCount, 3);
    // Table, number of spells, list; then level and spell die per spell,
    // and the fresh d12 of the ninth level.
    EXPECT_EQ(scroll.asked, (std::vector<int>{100, 100, 100, 100, 13, 100, 13, 100, 13, 12}));
}

TEST(ScrollTest, NumberOfSpellsOnASpellScroll) {
    struct Case {
        int scrollRoll;
        int numberRoll;
        std::int16_t spells;
    };
    const std::vector<Case> cases{
        {72, 1, 1}, {96, 50, 1}, {72, 51, 2}, {72, 83, 2}, {96, 84, 3}, {72, 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberRoll);
        // The cleric list, then level 1 spell 1 for every spell.
        std::vector<int> rolls{c.scrollRoll, c.numberRoll, 71};
        std::vector<std::string> lines;
        for (int spell = 1; spell <= c.spells; ++spell) {
            rolls.insert(rolls.end(), {1, 1});
            lines.push_back(std::string(spell == 1 ? "spell scroll of " : "                ") +
                            "cure light wounds" + (spell < c.spells ? " &" : " (cleric)"));
        }
        const Scroll scroll = RollScripted(rolls);
        EXPECT_EQ(scroll.spellCount, c.spells);
        EXPECT_EQ(scroll.lines, lines);
        EXPECT_EQ(scroll.unused, 0u);
    }
}

}  // namespace
}  // namespace orv
