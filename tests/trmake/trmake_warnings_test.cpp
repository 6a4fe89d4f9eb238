/*
 * Follows the answers from the form into the warnings about lines that treasure cannot read as
 * intended. The first test runs the form and compares the CompletedForm it returns with the file;
 * the others build a CompletedForm by hand and pass it to LineWarnings, so they need no terminal
 * or file. Indexes into the answers start at 0 while the warnings count lines from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted.h"
#include "trmake/line_warnings.h"
#include "trmake/trmake.h"
#include "trmake/trmake_support.h"

namespace orv::trmake {
namespace {

using orv::test::ScriptedTerminal;
using test::FormKeys;
using test::TempDir;

// What the form hands on is what went into the file, line for line.
TEST(TrmakeWarningsTest, CompletedFormHoldsTheNameAndTheLinesWritten) {
    TempDir dir;
    auto answers = test::PlainAnswers();
    // One answer with extra text, one empty and one too long, so the comparison covers lines that
    // are unusual or cut.
    answers[3] = "50%";
    answers[6] = "";
    answers[9] = "123456789012345678901234";
    ScriptedTerminal keys(FormKeys("tra.txt", answers));
    Screen screen(keys);
    const CompletedForm form = MakeTreasureFile(screen, Output{dir.path()});
    EXPECT_EQ(form.name, "tra.txt");
    // Rebuilds the file from the returned answers, so a line that differed, or was missing on one
    // side, would show.
    std::string lines;
    for (const std::string& answer : form.answers) {
        lines += answer + "\r\n";
    }
    EXPECT_EQ(form.answers.size(), 25u);
    // The returned answer is the one cut to 20 characters, not the 24 typed.
    EXPECT_EQ(form.answers[9], "12345678901234567890");
    EXPECT_EQ(lines, test::ReadBytes(dir / "tra.txt"));
}

TEST(TrmakeWarningsTest, NameTheFileTheLineItsPlaceAndTheText) {
    auto answers = test::PlainAnswers();
    answers[3] = "50%";
    answers[6] = "";
    answers[13] = "  ";
    answers[24] = "2d6";
    // The whole list is compared, so the order must follow the lines and the 21 sound answers must
    // give no warning.
    EXPECT_EQ(
        LineWarnings(CompletedForm{"tra.txt", answers}),
        (std::vector<std::string>{
            "trmake: tra.txt line 4 (silver, percent): \"50%\" is not a whole number from -32768 "
            "to 32767; treasure stops with Runtime error 106 when it rolls this treasure type",
            "trmake: tra.txt line 7 (electrum, percent) is empty; treasure skips it, so it reads "
            "every later value one line early and the last one as 0",
            "trmake: tra.txt line 14 (platinum, dice) holds only blanks; treasure skips it, so it "
            "reads every later value one line early and the last one as 0",
            "trmake: tra.txt line 25 (magic items): \"2d6\" is not a whole number from -32768 to "
            "32767; treasure stops with Runtime error 106 when it rolls this treasure type"}));
}

TEST(TrmakeWarningsTest, StandardOutputIsNamedAsSuch) {
    auto answers = test::PlainAnswers();
    answers[23] = "";
    EXPECT_EQ(LineWarnings(CompletedForm{"", answers}),
              std::vector<std::string>{
                  "trmake: standard output line 24 (specials, sides) is empty; treasure skips it, "
                  "so it reads every later value one line early and the last one as 0"});
}

}  // namespace
}  // namespace orv::trmake
