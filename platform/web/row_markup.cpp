#include "platform/web/row_markup.h"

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

void AppendCharacter(std::string& markup, char ch) {
    const auto code = static_cast<unsigned char>(ch);
    switch (ch) {
        case '&':
            markup += "&amp;";
            return;
        case '<':
            markup += "&lt;";
            return;
        case '>':
            markup += "&gt;";
            return;
        default:
            markup.push_back(code >= 32 && code < 127 ? ch : '?');
    }
}

}  // namespace

std::string RowMarkup(const Screen& screen, int row, int cursorColumn) {
    std::string markup;
    markup.reserve(2 * kColumns);
    int column = 1;
    while (column <= kColumns) {
        const Cell& first = screen.at(column, row);
        const bool cursor = column == cursorColumn;
        OpenSpan(markup, first, cursor);
        AppendCharacter(markup, first.ch);
        ++column;
        // The cursor's cell is a run of its own, and so ends the run before it.
        if (!cursor) {
            while (column <= kColumns && column != cursorColumn &&
                   SameLook(screen.at(column, row), first)) {
                AppendCharacter(markup, screen.at(column, row).ch);
                ++column;
            }
        }
        markup += "</span>";
    }
    return markup;
}

}  // namespace orv::web
