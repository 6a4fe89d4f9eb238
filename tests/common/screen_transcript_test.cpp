// The lines the screen ends, kept for the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen.h"
#include "support/scripted.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

class Transcript : public testing::Test {
  protected:
    // Declared before the screen, which is built on it: members are constructed in the order of
    // their declaration.
    test::ScriptedTerminal keys;
    Screen screen{keys};
    Lines lines;
};

TEST_F(Transcript, KeepsEachEndedLineOnceTrimmedAndSkipsEmptyOnes) {
    screen.writeLine("before the attach");
    screen.attachTranscript(&lines);
    // The row is still empty, so this line end adds no entry.
    screen.endLine();
    screen.writeLine("   indented   ");
    screen.write("never ended");
    EXPECT_EQ(lines, (Lines{"   indented"}));
}

TEST_F(Transcript, LineEndedAgainAfterAMoveIsUpdatedInPlace) {
    screen.attachTranscript(&lines);
    screen.writeLine("copper:  12");
    screen.writeLine("silver:   0");
    // "copper:  12" has 11 characters, so column 12 is the cell right after it.
    screen.gotoXY(12, 1);
    screen.writeLine(",000");
    screen.gotoXY(1, 2);
    screen.endLine();  // a line end with nothing written ends no line
    EXPECT_EQ(lines, (Lines{"copper:  12,000", "silver:   0"}));
}

TEST_F(Transcript, LinesThatScrollUpAreNotRepeatedAndScrolledAwayOnesStay) {
    screen.attachTranscript(&lines);
    for (int i = 1; i <= 30; ++i) {
        screen.writeLine("line " + std::to_string(i));
    }
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front(), "line 1");
    EXPECT_EQ(lines.back(), "line 30");
    // More written on a row that moved up belongs to the line it shows.
    screen.gotoXY(10, 24);
    screen.writeLine("again");
    EXPECT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.back(), "line 30  again");
}

TEST_F(Transcript, MarkersAreShownButNoPartOfALine) {
    screen.attachTranscript(&lines);
    screen.gotoXY(1, 25);
    screen.write("last gem");
    screen.gotoXY(70, 25);
    screen.writeMarker("MORE");
    // Scrolls the gem's row up to 24; the second marker's line end takes it to 23, where it is
    // written over below.
    screen.endLine();
    screen.gotoXY(70, 25);
    screen.writeMarker("DONE");
    screen.endLine();
    EXPECT_EQ(screen.rowText(23).substr(69, 4), "MORE") << "the marker still shows";
    EXPECT_EQ(lines, Lines{}) << "the gem line was never ended, the markers are no lines";
    screen.gotoXY(1, 23);
    screen.writeLine("the last gem");
    EXPECT_EQ(lines, (Lines{"the last gem"}));
}

TEST_F(Transcript, WrappedLineIsOneLineEvenWhenItScrolls) {
    screen.attachTranscript(&lines);
    screen.gotoXY(1, 25);
    // The "b" lands in the last cell of row 25 and scrolls the screen, and "cd" continues on the
    // new row.
    const std::string longLine = std::string(79, 'a') + "bcd";
    screen.writeLine(longLine);
    EXPECT_EQ(lines, (Lines{longLine}));
}

TEST_F(Transcript, ClearingAndDetachingForgetTheRows) {
    screen.attachTranscript(&lines);
    screen.writeLine("first screen");
    // Without forgetting the rows here, the next text on row 1 would update "first screen" instead
    // of adding a line.
    screen.clear();
    screen.writeLine("second screen");
    screen.attachTranscript(nullptr);
    screen.writeLine("not kept");
    EXPECT_EQ(lines, (Lines{"first screen", "second screen"}));
}

}  // namespace
}  // namespace orv
