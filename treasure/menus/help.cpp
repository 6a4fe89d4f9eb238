/*
 * Draws the help screen from fixed texts: a banner, then headings in colour, each followed by a
 * grey paragraph. It relies on an 80-column screen, because the paragraphs hold no line ends and
 * their blanks are counted to suit the wrap. ShowHelp clears the screen first and pauses last, and
 * then control goes back to its caller.
 */
#include "treasure/menus/menus.h"
#include "treasure/menus/pauses.h"

namespace orv {

namespace {

constexpr int kLightGrey = 7;
constexpr int kLightGreen = 10;
constexpr int kLightRed = 12;

void WriteBanner(Screen& out) {
    out.writeLine("                       HH  HH  EEEEEE  LL      PPPPP");
    out.writeLine("                       HH  HH  EE      LL      PP   PP");
    out.writeLine("                       HHHHHH  EEEEEE  LL      PPPPPP");
    out.writeLine("                       HH  HH  EE      LL      PP");
    out.writeLine("                       HH  HH  EEEEEE  LLLLLL  PP");
}

// The colour stays in force afterwards; WriteParagraph sets its own grey again.
void WriteHeading(Screen& out, int colour, std::string_view heading) {
    out.setTextColour(colour);
    out.writeLine(heading);
}

// The pieces run on without line ends; the screen's wrap at column 80 lays
// them out, their inner runs of blanks putting each row on a whole word.
void WriteParagraph(Screen& out, std::initializer_list<std::string_view> pieces) {
    out.setTextColour(kLightGrey);
    for (std::string_view piece : pieces) {
        out.write(piece);
    }
    out.endLine();
}

}  // namespace

void ShowHelp(Screen& out) {
    out.clear();
    out.setTextColour(kLightGrey);
    WriteBanner(out);
    out.endLine();
    WriteHeading(out, kLightRed, "Roll Treasures/Display");
    // The first piece is 52 characters long, and the second up to "roll" is 28, which fills the
    // row to 80 and lets "roll" open the next. Changing a word means counting the blanks anew.
    WriteParagraph(out,
                   {"Displays the treasure types and their average value.",
                    "  Choosing a letter will    roll and display a randomly",
                    " determined treasure.  Options:",
                    "  Variate Gem Size,   Variate Gem Purity, and Characters Below", " Level 9."});
    out.endLine();
    WriteHeading(out, kLightGreen, "Variate Gem Size and Variate Gem Purity");
    WriteParagraph(out, {"These options will adjust the usual value based on size",
                         " and purity of the gems  (and indicate the change)."});
    out.endLine();
    WriteHeading(out, kLightGreen, "Characters Below Level 9");
    WriteParagraph(out, {"This option tells which table to use.  Characters of 9th level",
                         " and above are    more likely to get very valuable gems/jewelry",
                         " and better magical items."});
    // The menu clears the screen when it is next drawn, so without a pause the text would vanish
    // unread.
    DonePause(out);
}

}  // namespace orv
