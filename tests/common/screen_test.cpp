/*
 * Checks the screen model of 80 columns and 25 rows by writing to it and feeding it scripted keys,
 * then reading back its cells, row texts, cursor and colours. Each test makes the ScriptedTerminal
 * before the Screen that reads from it, and a read past the end of the script throws InputEnded.
 * Columns and rows count from 1 but the text of a row is indexed from 0, so column 78 is found at
 * substr(77).
 */
#include "common/screen.h"

#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/scripted.h"

namespace orv {
namespace {

using test::ScriptedTerminal;

TEST(ScreenTest, TextWrapsAfterColumn80) {
    ScriptedTerminal keys;
    Screen screen(keys);
    // Three cells are left on the row: "abc" fills columns 78 to 80, and "de" goes on in row 4.
    screen.gotoXY(78, 3);
    screen.write("abcde");
    EXPECT_EQ(screen.rowText(3).substr(77), "abc");
    EXPECT_EQ(screen.rowText(4).substr(0, 3), "de ");
    EXPECT_EQ(screen.column(), 3);
    EXPECT_EQ(screen.row(), 4);
}

TEST(ScreenTest, WritingTheLastCellScrollsAtOnce) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.writeLine("top");
    // Filling this cell scrolls without waiting for another character, so the "x" is found on row
    // 24.
    screen.gotoXY(80, 25);
    screen.write("x");
    EXPECT_EQ(screen.rowText(24).back(), 'x');
    EXPECT_EQ(screen.rowText(1).substr(0, 3), "   ") << "the top row scrolled away";
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.row(), 25);
}

TEST(ScreenTest, EndingRow25ScrollsAndBlanksInTheBackground) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.writeLine("first");
    screen.gotoXY(1, 25);
    screen.write("last");
    // Set after the text is written, so only the blank row that scrolling brings in takes this
    // background.
    screen.setBackground(7);
    screen.endLine();
    EXPECT_EQ(screen.rowText(24).substr(0, 4), "last");
    EXPECT_EQ(screen.rowText(1).substr(0, 5), "     ");
    EXPECT_EQ(screen.at(1, 25).background, 7);
    EXPECT_EQ(screen.row(), 25);
    EXPECT_EQ(screen.column(), 1);
}

TEST(ScreenTest, ColoursAboveFifteenBlinkAndBackgroundsKeepModEight) {
    ScriptedTerminal keys;
    Screen screen(keys);
    struct Case {
        int set;
        int colour;
        bool blink;
    };
    // The colour kept is the value modulo 16, and a value above 15 blinks: 143 = 8 * 16 + 15 gives
    // colour 15 blinking, and 16 gives colour 0 blinking.
    for (const Case& c : {Case{143, 15, true}, Case{12, 12, false}, Case{16, 0, true},
                          Case{0, 0, false}, Case{31, 15, true}}) {
        screen.setTextColour(c.set);
        EXPECT_EQ(screen.textColour(), c.colour) << c.set;
        EXPECT_EQ(screen.blinking(), c.blink) << c.set;
    }
    screen.setBackground(15);
    EXPECT_EQ(screen.background(), 7);
    screen.setTextColour(143);
    screen.write("X");
    EXPECT_EQ(screen.at(1, 1), (Cell{'X', 15, true, 7}));
}

TEST(ScreenTest, ClearBlanksInTheBackgroundAndHomesTheCursor) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.gotoXY(10, 10);
    screen.write("text");
    screen.setBackground(1);
    screen.clear();
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.at(10, 10).ch, ' ');
    EXPECT_EQ(screen.at(80, 25).background, 1);
}

TEST(ScreenTest, ReadLineEchoesHandlesBackspaceAndEndsOnTheNextRow) {
    // The "x" is taken back by Backspace before "o" is typed, which leaves "no".
    ScriptedTerminal keys("nx\bo\r");
    Screen screen(keys);
    screen.gotoXY(55, 11);
    EXPECT_EQ(screen.readLine(), "no");
    EXPECT_EQ(screen.rowText(11).substr(54, 3), "no ");
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.row(), 12);
}

TEST(ScreenTest, ReadLineIgnoresKeysWithoutCharacterAndBackspaceOnEmpty) {
    ScriptedTerminal keys("\b");
    keys.pressNonCharacterKey();
    keys.type("y\r");
    Screen screen(keys);
    EXPECT_EQ(screen.readLine(), "y");
    // The "y" stands in column 1, so neither ignored key moved the cursor.
    EXPECT_EQ(screen.rowText(1).substr(0, 2), "y ");
}

TEST(ScreenTest, ReadLineTakesAtMost126Characters) {
    // Of the 130 characters the last four are dropped, and Backspace then removes the 126th,
    // leaving 125. The echo had filled 80 cells of row 1 and 46 of row 2.
    ScriptedTerminal keys(std::string(130, 'a') + "\b\r");
    Screen screen(keys);
    const std::string line = screen.readLine();
    EXPECT_EQ(line, std::string(125, 'a'));
    // The echo wrapped onto row 2 and Backspace took back its last character.
    EXPECT_EQ(screen.rowText(2).substr(0, 46), std::string(45, 'a') + " ");
    EXPECT_EQ(screen.row(), 3);
}

TEST(ScreenTest, ReadLineAtRow25ScrollsOnEnter) {
    ScriptedTerminal keys("q\r");
    Screen screen(keys);
    screen.gotoXY(1, 25);
    EXPECT_EQ(screen.readLine(), "q");
    EXPECT_EQ(screen.rowText(24).substr(0, 1), "q");
    EXPECT_EQ(screen.row(), 25);
}

// A front end shows a line read differently from a key read, so every key
// wait of readLine must say so, and nothing after it may.
TEST(ScreenTest, KeyWaitsTellALineReadFromAKeyRead) {
    ScriptedTerminal keys("xab\r");
    Screen screen(keys);
    screen.readKey();
    EXPECT_EQ(screen.readLine(), "ab");
    EXPECT_FALSE(screen.readingLine());
    // One wait for readKey, then three for the line: "a", "b" and Enter.
    ASSERT_EQ(keys.waits().size(), 4u);
    EXPECT_FALSE(keys.waits()[0].readingLine());
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(keys.waits()[i].readingLine()) << "wait " << i;
    }
    // The script is used up, so this read ends by an exception, and the reading state must be
    // reset on that way out too.
    EXPECT_THROW(screen.readLine(), InputEnded);
    EXPECT_FALSE(screen.readingLine()) << "a line read left by an exception";
}

TEST(ScreenTest, EmptyScriptEndsInput) {
    ScriptedTerminal keys;
    Screen screen(keys);
    EXPECT_THROW(screen.readKey(), InputEnded);
}

}  // namespace
}  // namespace orv
