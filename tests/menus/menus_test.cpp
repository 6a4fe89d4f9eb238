#include "treasure/menus/menus.h"

#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/scripted.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

using test::ExpectScreen;
using test::RowColours;
using test::ScriptedRandom;
using test::ScriptedTerminal;

std::string Marker(const Screen& screen, int row = 25) {
    return screen.rowText(row).substr(69, 4);
}

// The text colour of every non-blank cell of a row, or -1 when they differ.
int RowColour(const Screen& screen, int row) {
    int colour = -2;
    for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = screen.at(column, row);
        if (cell.ch != ' ') {
            colour = colour == -2 || colour == cell.colour ? cell.colour : -1;
        }
    }
    return colour;
}

TEST(MainLoop, TitleThenMenuThenQuitClearsTheScreen) {
    ScriptedTerminal keys("xq");
    Screen out(keys);
    ScriptedRandom random{5, 9};  // title colour 5, menu colour 9
    RollerState state;
    RunTreasure(out, random, state);
    ASSERT_EQ(keys.waits().size(), 2u);
    const Screen& title = keys.waits()[0];
    ExpectScreen(title, "title.txt");
    EXPECT_EQ(title.rowText(10).find("Orvanta"), 23u) << "the title starts in column 24";
    EXPECT_EQ(RowColour(title, 10), 5);
    EXPECT_EQ(title.at(1, 1).background, 0);
    const Screen& menu = keys.waits()[1];
    ExpectScreen(menu, "menu.txt");
    for (int row : {3, 6, 7, 8, 9}) {
        EXPECT_EQ(RowColour(menu, row), 9) << row;
    }
    EXPECT_EQ(random.asked(), (std::vector<int>{15, 15}));
    EXPECT_TRUE(state.quit);
    EXPECT_EQ(test::ScreenText(out), std::string(25, '\n')) << "cleared at the end";
}

TEST(MainLoop, MenuColourIsNeverBlackNorBlinking) {
    for (int draw : {0, 14}) {
        ScriptedTerminal keys(" q");
        Screen out(keys);
        ScriptedRandom random;
        random.addDraw(draw);
        random.addDraw(draw);
        RollerState state;
        RunTreasure(out, random, state);
        EXPECT_EQ(state.menuColour, draw + 1);
        EXPECT_FALSE(keys.waits()[1].at(1, 3).blink);
    }
}

TEST(MainLoop, OtherKeysDoNothingAndKeepTheMenuWaiting) {
    ScriptedTerminal keys(" x");
    keys.pressNonCharacterKey();
    keys.type("1\rQ");
    Screen out(keys);
    ScriptedRandom random{3, 4};
    RollerState state;
    RunTreasure(out, random, state);
    ASSERT_EQ(keys.waits().size(), 6u);
    for (std::size_t wait = 2; wait < 6; ++wait) {
        EXPECT_EQ(test::ScreenText(keys.waits()[wait]), test::ScreenText(keys.waits()[1]));
        EXPECT_EQ(keys.waits()[wait].at(26, 6).colour, 4);
    }
    EXPECT_EQ(random.asked().size(), 2u) << "no colour is drawn for an ignored key";
}

TEST(MainLoop, ChangeColourRedrawsTheMenuInAFreshColour) {
    ScriptedTerminal keys(" cCq");
    Screen out(keys);
    ScriptedRandom random{1, 2, 2, 15};
    RollerState state;
    RunTreasure(out, random, state);
    ASSERT_EQ(keys.waits().size(), 4u);
    EXPECT_EQ(RowColour(keys.waits()[1], 6), 2);
    EXPECT_EQ(RowColour(keys.waits()[2], 6), 2) << "the same colour may come again";
    EXPECT_EQ(RowColour(keys.waits()[3], 6), 15);
    ExpectScreen(keys.waits()[3], "menu.txt");
}

TEST(HelpScreen, ShowsTheBannerTextsInFixedColoursAndDone) {
    ScriptedTerminal keys(" h");
    keys.pressNonCharacterKey();  // any key leaves the help screen
    keys.type("q");
    Screen out(keys);
    ScriptedRandom random{6, 6, 6};
    RollerState state;
    RunTreasure(out, random, state);
    ASSERT_EQ(keys.waits().size(), 4u);
    const Screen& help = keys.waits()[2];
    ExpectScreen(help, "help.txt");
    for (int row : {1, 2, 3, 4, 5, 8, 9, 10, 13, 14, 17, 18}) {
        EXPECT_EQ(RowColour(help, row), 7) << row;
    }
    EXPECT_EQ(RowColour(help, 7), 12);
    EXPECT_EQ(RowColour(help, 12), 10);
    EXPECT_EQ(RowColour(help, 16), 10);
    for (int row : {8, 9, 13, 17}) {
        EXPECT_EQ(help.at(80, row).colour, 7) << "row " << row << " is written to column 80";
    }
    EXPECT_EQ(Marker(help), "DONE");
    EXPECT_EQ(help.at(70, 25), (Cell{'D', 0, false, 7}));
    EXPECT_EQ(help.at(70, 25).background, 7);
    ExpectScreen(keys.waits()[3], "menu.txt");
}

TEST(OptionsScreen, AnsweringYesAtOnceTakesTheDefaults) {
    ScriptedTerminal keys("yes\r");
    Screen out(keys);
    const RollOptions options = AskRollOptions(out);
    EXPECT_FALSE(options.varySize);
    EXPECT_FALSE(options.varyPurity);
    EXPECT_TRUE(options.belowLevel9);
    ExpectScreen(keys.waits()[0], "options_defaults.txt");
    EXPECT_EQ(keys.waits()[0].row(), 17);
    EXPECT_EQ(keys.waits()[0].column(), 53);
}

TEST(OptionsScreen, NoAsksTheQuestionsUntilEachHasYesOrNo) {
    // n: ask; size "yes" (y); purity " y" refused, "x" refused, "Y"; level "no"; then y.
    ScriptedTerminal keys("n\ryes\r y\rx\rY\rno\ry\r");
    Screen out(keys);
    const RollOptions options = AskRollOptions(out);
    EXPECT_TRUE(options.varySize);
    EXPECT_TRUE(options.varyPurity);
    EXPECT_FALSE(options.belowLevel9);
    const Screen& prompt = keys.waits()[keys.waits().size() - 2];  // before the final y
    ExpectScreen(prompt, "options_answered.txt");
    EXPECT_EQ(prompt.row(), 18);
    EXPECT_EQ(prompt.column(), 53);
}

TEST(OptionsScreen, RefusedAnswerIsErasedAndAskedAgainInPlace) {
    ScriptedTerminal keys("n\rzzz\r");
    Screen out(keys);
    EXPECT_THROW(AskRollOptions(out), InputEnded);
    const Screen& again = keys.waits().back();
    EXPECT_EQ(again.rowText(11).substr(54, 5), "     ");
    EXPECT_EQ(again.row(), 11);
    EXPECT_EQ(again.column(), 55);
    EXPECT_EQ(again.rowText(12).substr(54, 1), "n") << "the next default still stands";
}

TEST(OptionsScreen, AnyOtherAnswerShowsTheDefaultsAgainWithoutQuestions) {
    // First round: n, answers y y n, then "maybe": the screen comes back with
    // the defaults in force and no questions; then y.
    ScriptedTerminal keys("n\ry\ry\rn\rmaybe\ry\r");
    Screen out(keys);
    const RollOptions options = AskRollOptions(out);
    EXPECT_FALSE(options.varySize);
    EXPECT_FALSE(options.varyPurity);
    EXPECT_TRUE(options.belowLevel9);
    ExpectScreen(keys.waits()[keys.waits().size() - 2], "options_defaults.txt");
}

TEST(OptionsScreen, RejectionStartsTheQuestionsAgainFromTheDefaults) {
    // Satisfactory? n. Questions: y y n. Satisfactory? N. Questions again,
    // answered with the defaults: n n y. Satisfactory? y.
    ScriptedTerminal keys("n\ry\ry\rn\rN\rn\rn\ry\ry\r");
    Screen out(keys);
    const RollOptions options = AskRollOptions(out);
    EXPECT_FALSE(options.varySize) << "the first round's answers are not kept";
    EXPECT_FALSE(options.varyPurity);
    EXPECT_TRUE(options.belowLevel9);
    int questionRounds = 0;
    for (const Screen& wait : keys.waits()) {
        if (wait.row() == 11 && wait.column() == 55) {
            ++questionRounds;
            EXPECT_EQ(wait.rowText(12).substr(54, 1), "n");
            EXPECT_EQ(wait.rowText(13).substr(54, 1), "y");
        }
    }
    EXPECT_EQ(questionRounds, 2);
}

TEST(Chooser, TableThenPromptOnRow24) {
    ScriptedTerminal keys("B\r");
    Screen out(keys);
    ShowTreasureTypes(out);
    EXPECT_EQ(ChooseTreasureLetter(out), 'B') << "kept as typed";
    ExpectScreen(keys.waits()[0], "treasure_types.txt");
    EXPECT_EQ(keys.waits()[0].row(), 24);
    EXPECT_EQ(keys.waits()[0].column(), 36);
    EXPECT_EQ(out.row(), 24);
    EXPECT_EQ(out.column(), 1);
}

TEST(Chooser, RefusesLettersAfterVDigitsBlanksAndEmptyLines) {
    ScriptedTerminal keys("w\r7\r a\r\rZebra\rvault\r");
    Screen out(keys);
    ShowTreasureTypes(out);
    EXPECT_EQ(ChooseTreasureLetter(out), 'v');
    // Every new prompt stands alone on row 24: the refused answer is gone.
    for (const Screen& wait : keys.waits()) {
        if (wait.column() == 36) {
            EXPECT_EQ(wait.rowText(24).substr(0, 36), "Choose the treasure type:           ");
            EXPECT_EQ(wait.rowText(24).find_last_not_of(' '), 24u);
        }
    }
}

class RollSequence : public testing::Test {
  protected:
    test::TempDir dir;
    test::WorkIn workIn{dir.path()};

    // percent 100, one die of one side for the listed categories.
    void writeFile(char letter, std::initializer_list<int> presentCategories, bool magic) {
        std::string text;
        for (int category = 0; category < 8; ++category) {
            const bool present = std::find(presentCategories.begin(), presentCategories.end(),
                                           category) != presentCategories.end();
            text += present ? "100\r\n1\r\n1\r\n" : "0\r\n0\r\n0\r\n";
        }
        text += magic ? "100\r\n" : "0\r\n";
        dir.writeFile(std::string("tr") + letter + ".txt", text);
    }
};

TEST_F(RollSequence, MissingFileShowsZerosAndDone) {
    ScriptedTerminal keys("y\rk\r ");
    Screen out(keys);
    ScriptedRandom random;
    RollerState state;
    state.menuColour = 13;
    out.setTextColour(13);
    RollDialogue(out, random, state);
    EXPECT_EQ(keys.delays(), std::vector<int>{2000});
    const Screen& done = keys.waits().back();
    ExpectScreen(done, "roll_missing_file.txt");
    EXPECT_EQ(done.at(41, 3), (Cell{'0', 13, false, 0})) << "back in the menu colour";
    EXPECT_EQ(done.at(70, 25), (Cell{'D', 0, false, 7}));
}

TEST_F(RollSequence, CoinsOnlyEndWithDoneOnTheCoinScreen) {
    writeFile('m', {0, 3}, false);
    ScriptedTerminal keys("y\rM\r ");
    Screen out(keys);
    ScriptedRandom random;
    RollerState state;
    RollDialogue(out, random, state);
    EXPECT_EQ(state.treasureLetter, 'M');
    EXPECT_EQ(state.hoard, (HoardCounts{1, 0, 0, 1, 0, 0, 0, 0, false}));
    ExpectScreen(keys.waits().back(), "roll_coins_m.txt");
}

TEST_F(RollSequence, EachFurtherSectionComesAfterMore) {
    writeFile('i', {4, 6, 7}, true);  // platinum, jewelry, specials, magic items
    ScriptedTerminal keys("y\ri\r    ");
    Screen out(keys);
    ScriptedRandom random;
    RollerState state;
    RollDialogue(out, random, state);
    std::vector<std::string> markers;
    std::vector<std::string> headings;
    for (std::size_t wait = keys.waits().size() - 4; wait < keys.waits().size(); ++wait) {
        markers.push_back(Marker(keys.waits()[wait]));
        headings.push_back(keys.waits()[wait].rowText(3));
    }
    EXPECT_EQ(markers, (std::vector<std::string>{"MORE", "MORE", "MORE", "DONE"}));
    EXPECT_NE(headings[0].find("copper"), std::string::npos);
    EXPECT_NE(headings[1].find("Jewelry"), std::string::npos);
    EXPECT_NE(headings[2].find("Special Treasures"), std::string::npos);
    EXPECT_NE(headings[3].find("Magical Treasures"), std::string::npos);
    EXPECT_EQ(keys.keysLeft(), 0u);
}

TEST_F(RollSequence, CountsOfZeroSkipTheirPause) {
    writeFile('j', {0, 1}, false);
    ScriptedTerminal keys("y\rj\r ");
    Screen out(keys);
    ScriptedRandom random;
    RollerState state;
    RollDialogue(out, random, state);
    EXPECT_EQ(Marker(keys.waits().back()), "DONE");
    EXPECT_EQ(keys.keysLeft(), 0u) << "no MORE took a key";
}

}  // namespace
}  // namespace orv
