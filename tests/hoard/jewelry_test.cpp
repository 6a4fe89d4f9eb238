#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screens.h"
#include "support/scripted.h"
#include "treasure/hoard/hoard.h"
#include "treasure/menus/hoard_screens.h"

namespace orv {
namespace {

using test::ScriptedRandom;
using test::ScriptedTerminal;

constexpr int kMenuColour = 14;
const std::string kIndent(28, ' ');

// Rolls the pieces and shows them on a screen of their own.
std::vector<JewelEntry> RollAndShow(Screen& screen, Random& random, bool belowLevel9,
                                    std::int16_t count, int menuColour) {
    RollWork work;
    RollContext context{random, BuiltInTables(), RollOptions{false, false, belowLevel9}, work};
    std::vector<JewelEntry> jewelry;
    RollJewelry(context, count, jewelry);
    ShowJewelry(screen, jewelry, menuColour);
    return jewelry;
}

std::string Trimmed(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The first piece's line, on row 5 below the heading.
std::string OnePiece(bool belowLevel9, int valueRoll, int nameRoll) {
    ScriptedTerminal keys;
    Screen screen(keys);
    ScriptedRandom random{valueRoll, nameRoll};
    RollAndShow(screen, random, belowLevel9, 1, kMenuColour);
    EXPECT_EQ(random.asked(), (std::vector<int>{100, 10}));
    EXPECT_EQ(Trimmed(screen, 6), "");
    return Trimmed(screen, 5);
}

TEST(JewelryTest, ValueTableThroughItsBoundaries) {
    struct Case {
        bool belowLevel9;
        int roll;
        std::string line;  // the first name of the list the value selects
    };
    const std::vector<Case> cases = {
        {false, 1, "anklet - 100 gp"},
        {false, 2, "anklet - 500 gp"},
        {false, 3, "anklet - 500 gp"},
        {false, 4, "anklet - 1000 gp"},
        {false, 6, "anklet - 1000 gp"},
        {false, 7, "anklet - 1500 gp"},
        {false, 10, "anklet - 1500 gp"},
        {false, 11, "anklet - 2000 gp"},
        {false, 16, "anklet - 2000 gp"},
        {false, 17, "anklet - 2500 gp"},
        {false, 24, "anklet - 2500 gp"},
        {false, 25, "anklet - 3000 gp"},
        {false, 34, "anklet - 3000 gp"},
        {false, 35, "armband - 4000 gp"},
        {false, 45, "armband - 4000 gp"},
        {false, 46, "armband - 5000 gp"},
        {false, 58, "armband - 5000 gp"},
        {false, 59, "armband - 7500 gp"},
        {false, 69, "armband - 7500 gp"},
        {false, 70, "armband - 10000 gp"},
        {false, 78, "armband - 10000 gp"},
        {false, 79, "amulet - 15000 gp"},
        {false, 85, "amulet - 15000 gp"},
        {false, 86, "amulet - 20000 gp"},
        {false, 90, "amulet - 20000 gp"},
        {false, 91, "amulet - 25000 gp"},
        {false, 94, "amulet - 25000 gp"},
        {false, 95, "amulet - 30000 gp"},
        {false, 97, "amulet - 30000 gp"},
        {false, 98, "amulet - 40 thousand gp"},
        {false, 99, "amulet - 40 thousand gp"},
        {false, 100, "amulet - 50 thousand gp"},
        // Below level 9 the roll is 10 less: -9..90.
        {true, 1, "anklet - 100 gp"},
        {true, 11, "anklet - 100 gp"},
        {true, 12, "anklet - 500 gp"},
        {true, 44, "anklet - 3000 gp"},
        {true, 45, "armband - 4000 gp"},
        {true, 89, "amulet - 15000 gp"},
        {true, 100, "amulet - 20000 gp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll) + (c.belowLevel9 ? " below level 9" : ""));
        EXPECT_EQ(OnePiece(c.belowLevel9, c.roll, 1), kIndent + c.line);
    }
}

TEST(JewelryTest, NameListsThroughTheirRolls) {
    struct Case {
        int valueRoll;
        int nameRoll;
        std::string line;
    };
    const std::vector<Case> cases = {
        {34, 2, "beads - 3000 gp"},
        {34, 5, "buckle - 3000 gp"},
        {34, 9, "locket - 3000 gp"},
        {34, 10, "pin - 3000 gp"},
        {35, 2, "belt - 4000 gp"},
        {35, 5, "four-leaf clover - 4000 gp"},
        {78, 9, "pendant - 10000 gp"},
        {78, 10, "rabbit's foot - 10000 gp"},
        {79, 5, "orb - 15000 gp"},
        {79, 10, "tiara - 15000 gp"},
        {98, 2, "crown - 40 thousand gp"},
        {98, 8, "scepter - 40 thousand gp"},
        {100, 9, "talisman - 50 thousand gp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(OnePiece(false, c.valueRoll, c.nameRoll), kIndent + c.line);
    }
}

TEST(JewelryTest, HeadingAndUngroupedPieces) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.writeLine("coins");
    ScriptedRandom random{25, 7, 25, 7, 46, 8};
    RollAndShow(screen, random, false, 3, kMenuColour);
    test::ExpectScreen(screen, "jewelry_three_pieces.txt");
    EXPECT_TRUE(keys.waits().empty());
}

TEST(JewelryTest, NoPiecesLeaveOnlyTheHeading) {
    for (std::int16_t count : {0, -1}) {
        ScriptedTerminal keys;
        Screen screen(keys);
        ScriptedRandom random;
        RollAndShow(screen, random, true, count, kMenuColour);
        EXPECT_TRUE(random.asked().empty());
        EXPECT_EQ(Trimmed(screen, 3), "                               Jewelry");
        EXPECT_EQ(screen.row(), 5);
    }
}

// Pieces that differ from line to line: the value rolls go round a cycle
// and the name roll counts 1 to 10.
ScriptedRandom VariedPieces(int count) {
    const std::vector<int> valueRolls = {1, 25, 35, 70, 79, 98, 100, 50, 10, 90};
    ScriptedRandom random;
    for (int piece = 0; piece < count; ++piece) {
        random.addRoll(valueRolls[piece % valueRolls.size()]);
        random.addRoll(piece % 10 + 1);
    }
    return random;
}

TEST(JewelryTest, TwentyPiecesDoNotPause) {
    ScriptedTerminal keys;
    Screen screen(keys);
    ScriptedRandom random = VariedPieces(20);
    RollAndShow(screen, random, false, 20, kMenuColour);
    EXPECT_TRUE(keys.waits().empty());
    test::ExpectScreen(screen, "jewelry_20_pieces.txt");
}

TEST(JewelryTest, TwentyOnePiecesPauseAfterTheTwentieth) {
    ScriptedTerminal keys(" ");
    Screen screen(keys);
    ScriptedRandom random = VariedPieces(21);
    RollAndShow(screen, random, false, 21, kMenuColour);
    ASSERT_EQ(keys.waits().size(), 1U);
    test::ExpectScreen(keys.waits()[0], "jewelry_20_pieces_more.txt");
    test::ExpectScreen(screen, "jewelry_21_pieces_end.txt");
}

TEST(JewelryTest, FortyFivePiecesStillPauseOnlyOnce) {
    ScriptedTerminal keys(" ");
    Screen screen(keys);
    ScriptedRandom random = VariedPieces(45);
    RollAndShow(screen, random, false, 45, kMenuColour);
    ASSERT_EQ(keys.waits().size(), 1U);
    test::ExpectScreen(keys.waits()[0], "jewelry_20_pieces_more.txt");
    test::ExpectScreen(screen, "jewelry_45_pieces_end.txt");
    EXPECT_EQ(test::RowColours(screen, 24).substr(28, 4), "eeee")
        << "the pieces after the pause are in the menu colour";
}

}  // namespace
}  // namespace orv
