// Shows texts outside ASCII through the curses front end, as treasure shows
// a referee's own table texts, and ends at the first key. The end-to-end
// test curses_utf8_text_test.sh reads them off a UTF-8 and a plain ASCII
// terminal.
#include "platform/curses/curses_terminal.h"

namespace {

void ShowTexts(orv::Screen& screen) {
    screen.writeLine(
        "Gr\u00FC\u00DFe \u03A6\u03AF\u03BB\u03C4\u03C1\u03BF \u0417\u0435\u043B\u044C\u0435|");
    screen.writeLine("\u6CBB\u7652\u85AC|");  // two columns each
    screen.writeLine("cafe\u0301|");          // a combining acute accent
    screen.writeLine("bad \xFF|");            // not UTF-8
    screen.gotoXY(orv::kColumns, 5);
    screen.writeLine("\u9F8D end|");  // no room for it in column 80
    screen.setTextColour(14);
    screen.write("\u00E4 in yellow");
    screen.gotoXY(1, 10);
    screen.write("press a key");
    screen.readKey();
}

}  // namespace

int main() {
    return orv::RunOnTerminal("show_utf8_text", orv::OutputRule::RequireTerminal, ShowTexts);
}
