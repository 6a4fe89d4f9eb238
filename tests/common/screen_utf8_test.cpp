// Text outside ASCII on the screen model: one cell a character, two for a
// wide one, combining marks on their letter, U+FFFD for what is not UTF-8,
// and the rows and the transcript giving back what was written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen.h"
#include "common/utf8.h"
#include "support/scripted.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

class Utf8Screen : public testing::Test {
  protected:
    // The row as UTF-8 with its trailing blanks cut.
    std::string shown(int row) const {
        std::string text = screen.rowText(row);
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    test::ScriptedTerminal keys;
    Screen screen{keys};
};

TEST_F(Utf8Screen, EachCharacterTakesOneCell) {
    screen.write("Gr\u00FC\u00DFe \u0417\u0435\u043B\u044C\u0435");
    EXPECT_EQ(screen.column(), 12);
    EXPECT_EQ(screen.at(3, 1).ch, U'\u00FC');
    EXPECT_EQ(screen.at(7, 1).ch, U'\u0417');
    EXPECT_EQ(shown(1), "Gr\u00FC\u00DFe \u0417\u0435\u043B\u044C\u0435");
}

TEST_F(Utf8Screen, AWideCharacterTakesItsCellAndAContinuationCell) {
    screen.setTextColour(14);
    screen.write("\u6CBB\u7652x");
    EXPECT_TRUE(screen.wideAt(1, 1));
    EXPECT_FALSE(screen.wideAt(2, 1));
    EXPECT_EQ(screen.at(1, 1), (Cell{U'\u6CBB', 14, false, 0}));
    EXPECT_EQ(screen.at(2, 1), (Cell{U' ', 14, false, 0, true}));
    EXPECT_EQ(screen.at(3, 1).ch, U'\u7652');
    EXPECT_EQ(screen.at(5, 1).ch, U'x');
    EXPECT_EQ(screen.column(), 6);
    EXPECT_EQ(shown(1), "\u6CBB\u7652x");
}

// Columns 79 and 80 take a wide character; column 80 alone does not, and
// the character goes whole to the next row, at the bottom by a scroll.
TEST_F(Utf8Screen, AWideCharacterThatDoesNotFitGoesWholeToTheNextRow) {
    struct Case {
        int column;
        int row;
        int wideColumn;  // where the wide character lands
        int wideRow;
    };
    for (const Case& c : {Case{79, 3, 79, 3}, Case{80, 3, 1, 4}, Case{80, 25, 1, 25}}) {
        screen.clear();
        screen.gotoXY(c.column, c.row);
        screen.write("\u9F8Dz");
        EXPECT_EQ(screen.at(c.wideColumn, c.wideRow).ch, U'\u9F8D') << c.column << "," << c.row;
        EXPECT_TRUE(screen.wideAt(c.wideColumn, c.wideRow)) << c.column << "," << c.row;
        EXPECT_EQ(screen.column(), c.wideColumn == 79 ? 2 : 4) << c.column << "," << c.row;
    }
    EXPECT_EQ(screen.rowText(24), std::string(kColumns, ' '))
        << "column 80 left blank, scrolled up";
    EXPECT_EQ(shown(25), "\u9F8Dz");
}

TEST_F(Utf8Screen, CombiningMarksRideOnTheCharacterBeforeThem) {
    screen.write("cafe\u0301 \u6CBB\u0302\u0323 ");
    EXPECT_EQ(screen.column(), 9);
    EXPECT_EQ(screen.at(4, 1).ch, U'e');
    EXPECT_EQ(screen.marksAt(4, 1), U"\u0301");
    EXPECT_EQ(screen.marksAt(6, 1), U"\u0302\u0323");
    EXPECT_EQ(screen.marksAt(5, 1), U"");
    EXPECT_EQ(shown(1), "cafe\u0301 \u6CBB\u0302\u0323");
    // A mark written on its own joins the character before it, also across
    // a wrap; with none written since the cursor moved it is dropped.
    screen.gotoXY(80, 2);
    screen.write("a");
    screen.write("\u0308");
    EXPECT_EQ(screen.marksAt(80, 2), U"\u0308");
    screen.gotoXY(20, 1);
    screen.write("\u0301x");
    EXPECT_EQ(screen.marksAt(19, 1), U"");
    EXPECT_EQ(screen.marksAt(20, 1), U"");
    EXPECT_EQ(screen.at(20, 1).ch, U'x');
}

TEST_F(Utf8Screen, MarksScrollWithTheirCharacterAndGoWhenItIsOverwritten) {
    screen.gotoXY(1, 25);
    screen.write("e\u0301");
    screen.endLine();
    EXPECT_EQ(screen.marksAt(1, 24), U"\u0301");
    EXPECT_EQ(screen.marksAt(1, 25), U"");
    screen.gotoXY(1, 24);
    screen.write("o");
    EXPECT_EQ(screen.marksAt(1, 24), U"");
    EXPECT_EQ(shown(24), "o");
}

// What is left of a wide character that is half overwritten is a blank.
TEST_F(Utf8Screen, OverwritingHalfAWideCharacterBlanksTheOtherHalf) {
    struct Case {
        int column;  // where the new text goes
        const char* text;
        const char* row;  // what the row then shows
    };
    const Case cases[] = {
        {1, "a", "a b\u6CBB"},          // its left half
        {2, "a", " ab\u6CBB"},          // its right half
        {2, "x\u7652", " x\u7652"},     // two wide ones, each halved
        {3, "\u7652", "\u9F8D\u7652"},  // a wide one over a wide one's left half
    };
    for (const Case& c : cases) {
        screen.clear();
        screen.write("\u9F8Db\u6CBB");
        screen.gotoXY(c.column, 1);
        screen.write(c.text);
        EXPECT_EQ(shown(1), c.row) << c.column << " " << c.text;
        for (int column = 1; column <= kColumns; ++column) {
            if (screen.at(column, 1).continuation) {
                EXPECT_EQ(CodePointColumns(screen.at(column - 1, 1).ch), 2)
                    << c.text << ": column " << column << " continues no wide character";
            }
        }
    }
}

TEST_F(Utf8Screen, MalformedBytesShowAsTheReplacementCharacter) {
    screen.write(
        "a\xFF"
        "b\xC3"
        "c\xE6\xB2");
    EXPECT_EQ(screen.at(2, 1).ch, U'\uFFFD');
    EXPECT_EQ(screen.at(4, 1).ch, U'\uFFFD');
    EXPECT_EQ(screen.column(), 8) << "one cell a malformed byte";
    EXPECT_EQ(shown(1),
              "a\uFFFD"
              "b\uFFFD"
              "c\uFFFD\uFFFD");
}

TEST_F(Utf8Screen, TheTranscriptKeepsTheTextAsWritten) {
    Lines lines;
    screen.attachTranscript(&lines);
    const std::string potion =
        "Heiltrank \u00E4\u00F6\u00FC\u00DF, \u03A6\u03AF\u03BB\u03C4\u03C1\u03BF, "
        "\u6CBB\u7652\u85AC, cafe\u0301";
    screen.writeLine(potion);
    // A wide character that went to the next row leaves no blank in the line.
    const std::string wrapped = std::string(79, 'a') + "\u9F8D" + "b";
    screen.writeLine(wrapped);
    screen.gotoXY(70, 10);
    screen.writeMarker("M\u00D6RE");
    screen.endLine();
    EXPECT_EQ(lines, (Lines{potion, wrapped}));
    EXPECT_EQ(screen.rowText(2), std::string(79, 'a') + " ");
}

}  // namespace
}  // namespace orv
