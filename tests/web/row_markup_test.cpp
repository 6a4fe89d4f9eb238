#include "platform/web/row_markup.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/utf8.h"
#include "support/scripted.h"

namespace orv::web {
namespace {

using test::ScriptedTerminal;

// The row's text as the page shows it: the markup without its tags, the
// three escaped characters turned back.
std::string ShownText(std::string markup) {
    markup = std::regex_replace(markup, std::regex("<[^>]*>"), "");
    markup = std::regex_replace(markup, std::regex("&lt;"), "<");
    markup = std::regex_replace(markup, std::regex("&gt;"), ">");
    return std::regex_replace(markup, std::regex("&amp;"), "&");
}

TEST(RowMarkupTest, OneSpanPerRunOfOneLook) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.setTextColour(14);
    screen.write("ab");
    screen.setTextColour(14 + 16);  // the same colour, blinking
    screen.write("c");
    screen.setBackground(7);
    screen.setTextColour(0);
    screen.write("MORE");
    EXPECT_EQ(RowMarkup(screen, 1, 0),
              "<span class=\"fg14 bg0\">ab</span>"
              "<span class=\"fg14 bg0 blink\">c</span>"
              "<span class=\"fg0 bg7\">MORE</span>"
              "<span class=\"fg7 bg0\">" +
                  std::string(73, ' ') + "</span>");
}

TEST(RowMarkupTest, TheCursorCellIsASpanOfItsOwn) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.write("abcd");
    EXPECT_TRUE(
        RowMarkup(screen, 1, 3)
            .starts_with("<span class=\"fg7 bg0\">ab</span><span class=\"fg7 bg0 cursor\">c</span>"
                         "<span class=\"fg7 bg0\">d  "));
    // At either edge of the row.
    EXPECT_TRUE(
        RowMarkup(screen, 1, 1)
            .starts_with("<span class=\"fg7 bg0 cursor\">a</span><span class=\"fg7 bg0\">bcd "));
    EXPECT_TRUE(
        RowMarkup(screen, 1, 80).ends_with(" </span><span class=\"fg7 bg0 cursor\"> </span>"));
}

// The text must stay the row's 80 columns: markup characters escaped,
// control characters shown as '?', the terminal's way, a malformed byte as
// U+FFFD, a wide character once for its two columns, a combining mark after
// its letter.
TEST(RowMarkupTest, TextKeepsItsEightyColumns) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.write("<b>&amp;</b> \x01\x7f\xe9 Gr\u00FC\u00DFe \u6CBB\u7652 cafe\u0301.");
    const std::string shown = "<b>&amp;</b> ??\uFFFD Gr\u00FC\u00DFe \u6CBB\u7652 cafe\u0301.";
    for (int cursor : {0, 2, 26, 27, 28, 80}) {
        const std::string text = ShownText(RowMarkup(screen, 1, cursor));
        EXPECT_EQ(TextColumns(text), 80) << "cursor " << cursor;
        EXPECT_EQ(text.substr(0, shown.size()), shown) << "cursor " << cursor;
    }
}

TEST(RowMarkupTest, TheCursorOnEitherHalfOfAWideCharacterStandsOnAllOfIt) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.write("\u00E4\u6CBBe\u0301");
    for (int cursor : {2, 3}) {
        EXPECT_TRUE(
            RowMarkup(screen, 1, cursor)
                .starts_with(
                    "<span class=\"fg7 bg0\">\u00E4</span>"
                    "<span class=\"fg7 bg0 cursor\"><span class=\"wide\">\u6CBB</span></span>"
                    "<span class=\"fg7 bg0\">e\u0301 "))
            << "cursor " << cursor;
    }
}

}  // namespace
}  // namespace orv::web
