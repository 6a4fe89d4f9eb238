/*
 * Checks what the user sees while filling in the form: the template, the place of the cursor, the
 * colour and the final cleared screen. The scripted terminal keeps the screen of each key wait,
 * and the tests pick a moment by its index in waits(). With one wait for each key, that index
 * follows from the keys typed before it. A script that is too short stops the form at a chosen
 * prompt, whose screen is then the last one kept.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/screens.h"
#include "support/scripted.h"
#include "trmake/trmake.h"
#include "trmake/trmake_support.h"

namespace orv::trmake {
namespace {

using orv::test::ScriptedTerminal;
using test::FormKeys;
using test::TempDir;

// Runs the form until the keys run out, as an abandoned form does.
void RunUntilKeysEnd(ScriptedTerminal& keys, const Output& output) {
    // This screen is gone when the function returns, so callers look at the ones kept in
    // keys.waits().
    Screen screen(keys);
    EXPECT_THROW(MakeTreasureFile(screen, output), InputEnded);
}

void ExpectAllTextLightRed(const Screen& screen) {
    // Rows and columns count from 1. Blank cells are passed over because their text colour cannot
    // be seen.
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            if (screen.at(column, row).ch != ' ') {
                EXPECT_EQ(screen.at(column, row).colour, 12)
                    << "column " << column << " row " << row;
            }
        }
    }
}

TEST(TrmakeFormTest, AnswersAreTypedOverTheTemplate) {
    TempDir dir;
    // 100 covers the "%", a long answer runs over the "d", empty ones leave
    // the template as it stands.
    ScriptedTerminal keys(FormKeys("tra.txt", {"100",
                                               "1",
                                               "6",
                                               "50",
                                               "2",
                                               "4",
                                               "",
                                               "",
                                               "",
                                               "many",
                                               "10",
                                               "12",
                                               "123456789012345678901234",
                                               "3",
                                               "8",
                                               "25",
                                               "1",
                                               "6",
                                               "5",
                                               "1",
                                               "4",
                                               "0",
                                               "0",
                                               "0"}));
    // The 24 answers fill the categories, so the keys end at the prompt for the magic items. That
    // last wait is kept too, though no key comes.
    RunUntilKeysEnd(keys, Output{dir.path()});
    const Screen& atMagicPrompt = keys.waits().back();
    orv::test::ExpectScreen(atMagicPrompt, "trmake_form.txt");
    ExpectAllTextLightRed(atMagicPrompt);
    EXPECT_EQ(atMagicPrompt.column(), 36);
    EXPECT_EQ(atMagicPrompt.row(), 11);
}

TEST(TrmakeFormTest, EachAnswerIsReadAtItsPlaceOnTheForm) {
    TempDir dir;
    // Empty answers: one key wait each, after the eight of the name.
    ScriptedTerminal keys(FormKeys("tra.txt", std::vector<std::string>(25, "")));
    Screen screen(keys);
    MakeTreasureFile(screen, Output{dir.path()});

    // Taken before the first key, so it shows the bare prompt with the cursor where the name will
    // start.
    const Screen& atName = keys.waits().front();
    EXPECT_EQ(atName.rowText(1).substr(0, 25), "Name of treasure file:   ");
    EXPECT_EQ(atName.column(), 25);
    EXPECT_EQ(atName.row(), 1);
    ExpectAllTextLightRed(atName);

    // Seven letters and Enter use waits 0 to 7, so the first answer is awaited at index 8.
    constexpr std::size_t kFirstAnswerWait = 8;
    // Stops the test here if the count is off, since the loop below indexes waits without
    // checking.
    ASSERT_EQ(keys.waits().size(), kFirstAnswerWait + 25);
    for (int answer = 0; answer < 25; ++answer) {
        const Screen& wait = keys.waits()[kFirstAnswerWait + answer];
        // Three answers share a row, starting at row 3: answer index 21 gives 3 + 21 / 3 = 10 and
        // column 20. Index 24, the magic items, stands alone at row 11, column 36.
        const int row = answer < 24 ? 3 + answer / 3 : 11;
        const int column = answer < 24 ? std::array{20, 26, 29}[answer % 3] : 36;
        EXPECT_EQ(wait.column(), column) << "answer " << answer + 1;
        EXPECT_EQ(wait.row(), row) << "answer " << answer + 1;
    }
    // Index 21 is the percent answer of the specials. The "%" stands in column 22 and the "d" in
    // column 28, so an answer of three digits typed from column 20 covers the "%".
    const Screen& lastCategory = keys.waits()[kFirstAnswerWait + 21];
    EXPECT_EQ(lastCategory.rowText(10).substr(0, 28),
              "specials" + std::string(13, ' ') + "%     d");
}

TEST(TrmakeFormTest, CompletedFormEndsOnAClearedScreen) {
    TempDir dir;
    ScriptedTerminal keys(FormKeys("tra.txt", test::PlainAnswers()));
    Screen screen(keys);
    MakeTreasureFile(screen, Output{dir.path()});
    // Twenty-five line ends with nothing between them: every row is blank.
    EXPECT_EQ(orv::test::ScreenText(screen), std::string(25, '\n'));
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.row(), 1);
}

// With no name and the standard output on the terminal, each line shows at
// the cursor the moment it is written: right under the row being filled in.
TEST(TrmakeFormTest, EmptyNameShowsTheLinesAtTheCursor) {
    // The first Enter gives the empty name and "50" the copper percent; the keys then end at the
    // dice prompt.
    ScriptedTerminal keys("\r50\r");
    // No directory and no descriptor are needed, as the last value sends the lines to the screen.
    RunUntilKeysEnd(keys, Output{{}, -1, true});
    const Screen& atDice = keys.waits().back();
    // The written line must not disturb the row being filled in: the answer stays in row 3, its
    // copy stands at the start of row 4, and the cursor is back in row 3 for the dice.
    EXPECT_EQ(atDice.rowText(3).substr(0, 28), "copper" + std::string(13, ' ') + "50%     d");
    EXPECT_EQ(atDice.rowText(4).substr(0, 3), "50 ");
    EXPECT_EQ(atDice.column(), 26);
    EXPECT_EQ(atDice.row(), 3);
}

}  // namespace
}  // namespace orv::trmake
