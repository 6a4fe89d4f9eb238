#include "platform/web/row_markup.h"

#include "common/utf8.h"

namespace orv::web {
namespace {

bool SameLook(const Cell& a, const Cell& b) {
    return a.colour == b.colour && a.background == b.background && a.blink == b.blink;
}

void OpenSpan(std::string& markup, const Cell& cell, bool cursor) {
    markup += "<span class=\"fg";
    markup += std::to_string(cell.colour);
    markup += " bg";
    markup += std::to_string(cell.background);
    if (cell.blink) {
        markup += " blink";
    }
    if (cursor) {
        markup += " cursor";
    }
    markup += "\">";
}

// The cell's character with its combining marks; a control character shows
// as '?', as on the terminal. A wide one is a span of its own, two cells
// wide whatever font the browser finds for it.
void AppendCharacter(std::string& markup, const Screen& screen, int column, int row) {
    const char32_t ch = screen.at(column, row).ch;
    const bool wide = screen.wideAt(column, row);
    if (wide) {
        markup += "<span class=\"wide\">";
    }
    switch (ch) {
        case U'&':
            markup += "&amp;";
            break;
        case U'<':
            markup += "&lt;";
            break;
        case U'>':
            markup += "&gt;";
            break;
        default:
            if (CodePointColumns(ch) < 0) {
                markup.push_back('?');
            } else if (ch < 0x80) {
                markup.push_back(static_cast<char>(ch));
            } else {
                AppendUtf8(markup, ch);
            }
            break;
    }
    for (char32_t mark : screen.marksAt(column, row)) {
        AppendUtf8(markup, mark);
    }
    if (wide) {
        markup += "</span>";
    }
}

}  // namespace

std::string RowMarkup(const Screen& screen, int row, int cursorColumn) {
    // On the right half of a wide character the cursor stands on all of it.
    if (cursorColumn > 1 && screen.at(cursorColumn, row).continuation) {
        --cursorColumn;
    }
    std::string markup;
    markup.reserve(2 * kColumns);
    int column = 1;
    while (column <= kColumns) {
        const Cell& first = screen.at(column, row);
        const bool cursor = column == cursorColumn;
        OpenSpan(markup, first, cursor);
        AppendCharacter(markup, screen, column, row);
        column += screen.wideAt(column, row) ? 2 : 1;
        // The cursor's cell is a run of its own, and so ends the run before it.
        if (!cursor) {
            while (column <= kColumns && column != cursorColumn &&
                   SameLook(screen.at(column, row), first)) {
                if (!screen.at(column, row).continuation) {
                    AppendCharacter(markup, screen, column, row);
                }
                ++column;
            }
        }
        markup += "</span>";
    }
    return markup;
}

}  // namespace orv::web
