#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screens.h"
#include "support/scripted.h"
#include "treasure/hoard/hoard.h"
#include "treasure/menus/hoard_screens.h"

namespace orv {
namespace {

// Rolls the treasures and shows them on a screen of their own.
std::vector<SpecialEntry> RollAndShow(Screen& screen, Random& random, std::int16_t count) {
    RollWork work;
    RollContext context{random, BuiltInTables(), {}, work};
    std::vector<SpecialEntry> specials;
    RollSpecialTreasures(context, count, specials);
    ShowSpecialTreasures(screen, specials);
    return specials;
}

using test::ScriptedRandom;
using test::ScriptedTerminal;

std::string Trimmed(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(SpecialTreasuresTest, TableRowsThroughTheirBoundaries) {
    struct Case {
        std::vector<int> rolls;  // row, value dice, units
        std::vector<int> asked;  // the sides of every draw, in order
        std::string line;
    };
    const std::vector<Case> cases = {
        {{1, 1}, {100, 100}, "rare book - 10 gp"},
        {{10, 100}, {100, 100}, "rare book - 1000 gp"},
        {{11, 1}, {100, 4}, "fur pelt - 1 gp"},
        {{12, 4}, {100, 4}, "fur pelt - 4 gp"},
        {{13, 1}, {100, 6}, "fur cape - 100 gp"},
        {{17, 6}, {100, 6}, "fur cape - 600 gp"},
        {{18, 1, 2, 3}, {100, 4, 4, 4}, "fur coat - 600 gp"},
        {{20, 4, 4, 4}, {100, 4, 4, 4}, "fur coat - 1200 gp"},
        {{21, 1, 1}, {100, 6, 6}, "rare fur pelt - 2 gp"},
        {{22, 6, 5}, {100, 6, 6}, "rare fur pelt - 11 gp"},
        {{23, 1, 2, 3, 4}, {100, 6, 6, 6, 6}, "rare fur cape - 1000 gp"},
        {{27, 6, 6, 6, 6}, {100, 6, 6, 6, 6}, "rare fur cape - 2400 gp"},
        {{28, 1}, {100, 6}, "rare fur coat - 1000 gp"},
        {{30, 6}, {100, 6}, "rare fur coat - 6000 gp"},
        {{31, 1, 2, 3, 4, 5, 3},
         {100, 6, 6, 6, 6, 6, 6},
         "rare incense - 15 gp each stick (3 stick(s))"},
        {{35, 6, 6, 6, 6, 6, 6},
         {100, 6, 6, 6, 6, 6, 6},
         "rare incense - 30 gp each stick (6 stick(s))"},
        {{36, 1, 1}, {100, 10, 6}, "rare perfume - 60 gp each vial (1 vial(s))"},
        {{40, 10, 6}, {100, 10, 6}, "rare perfume - 150 gp each vial (6 vial(s))"},
        {{41, 1, 2, 1}, {100, 10, 10, 3}, "rug/tapestry - 3 gp each square yard (1 sqr yrd(s))"},
        {{55, 10, 10, 3}, {100, 10, 10, 3}, "rug/tapestry - 20 gp each square yard (3 sqr yrd(s))"},
        {{56, 1, 1}, {100, 8, 20}, "silk - 1 gp each square yard (1 sqr yrd(s))"},
        {{65, 8, 20}, {100, 8, 20}, "silk - 8 gp each square yard (20 sqr yrd(s))"},
        {{66, 1}, {100, 10}, "animal skin - 1 gp"},
        {{75, 10}, {100, 10}, "animal skin - 10 gp"},
        {{76, 1}, {100, 10}, "monster skin - 100 gp"},
        {{85, 10}, {100, 10}, "monster skin - 1000 gp"},
        {{86, 1, 2, 3, 4, 1},
         {100, 4, 4, 4, 4, 6},
         "rare spice - 10 gp each cn of encumbrance (1 cn(s))"},
        {{90, 4, 4, 4, 4, 6},
         {100, 4, 4, 4, 4, 6},
         "rare spice - 16 gp each cn of encumbrance (6 cn(s))"},
        {{91, 1}, {100, 10}, "statuette - 100 gp"},
        {{95, 10}, {100, 10}, "statuette - 1000 gp"},
        {{96, 4, 2}, {100, 6, 6}, "rare wine - 4 gp each bottle (2 bottle(s))"},
        {{100, 6, 6}, {100, 6, 6}, "rare wine - 6 gp each bottle (6 bottle(s))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedTerminal keys;
        Screen screen(keys);
        ScriptedRandom random;
        for (int roll : c.rolls) {
            random.addRoll(roll);
        }
        RollAndShow(screen, random, 1);
        EXPECT_EQ(Trimmed(screen, 5), c.line);
        EXPECT_EQ(Trimmed(screen, 6), "");
        EXPECT_EQ(random.asked(), c.asked);
    }
}

TEST(SpecialTreasuresTest, HeadingAndUngroupedTreasures) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.writeLine("jewelry");
    ScriptedRandom random{96, 4, 2, 96, 4, 2, 12, 3};
    RollAndShow(screen, random, 3);
    test::ExpectScreen(screen, "specials_three_treasures.txt");
}

TEST(SpecialTreasuresTest, NoTreasuresLeaveOnlyTheHeading) {
    for (std::int16_t count : {0, -3}) {
        ScriptedTerminal keys;
        Screen screen(keys);
        ScriptedRandom random;
        RollAndShow(screen, random, count);
        EXPECT_TRUE(random.asked().empty());
        EXPECT_EQ(Trimmed(screen, 3), "                          Special Treasures");
        EXPECT_EQ(screen.row(), 5);
    }
}

TEST(SpecialTreasuresTest, LongListsScrollWithoutPausing) {
    ScriptedTerminal keys;  // no keys: a pause would end the input
    Screen screen(keys);
    ScriptedRandom random;
    for (int treasure = 1; treasure <= 30; ++treasure) {
        random.addRolls({66, treasure % 10 + 1});
    }
    RollAndShow(screen, random, 30);
    EXPECT_TRUE(keys.waits().empty());
    EXPECT_EQ(Trimmed(screen, 24), "animal skin - 1 gp");  // the 30th
    EXPECT_EQ(Trimmed(screen, 23), "animal skin - 10 gp");
    EXPECT_EQ(Trimmed(screen, 25), "");
}

}  // namespace
}  // namespace orv
