// What the exports share: texts escaped for HTML and for Markdown, the
// {NAME}s of the referee's tables found in a text, the stable ids of
// Foundry's documents and the names that Obsidian's links can carry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The package's name, as the flags of every exported document are scoped.
constexpr const char* kFlagScope = "orvanta-treasure";

// & < > " ' as character references.
std::string HtmlEscaped(std::string_view text);

// Every character that Markdown (and Obsidian's own markup: tags, links,
// highlights, comments, block ids) would read as markup, with a backslash
// before it; | too, so that the text stays in its table cell.
std::string MarkdownEscaped(std::string_view text);

// A text cut at its {NAME}s: the plain pieces and the tables they name,
// in order. A { with no } after it is plain text.
struct TextPiece {
    std::string text;  // the plain text, or the table's name
    bool table = false;
};
std::vector<TextPiece> TextPieces(std::string_view text);

// The name when the whole text is one {NAME}, else "".
std::string OnlyTable(std::string_view text);

// The text with each {NAME} as NAME.
std::string PlainText(std::string_view text);

// Blanks at the ends taken off, runs of blanks inside made one.
std::string Words(std::string_view text);

// 16 characters of [A-Za-z0-9] from the SHA-256 of the kind and the name:
// the same document gets the same id in every export.
std::string StableId(std::string_view kind, std::string_view name);

// The name of a table's note in Obsidian: the table's name when a link can
// carry it, else with the characters it cannot carry as "-" and a short
// digest of the name after it, so that two names never meet.
std::string NoteName(std::string_view name);

// A block id of Obsidian ([A-Za-z0-9-]) for the table's name, made so.
std::string BlockId(std::string_view name);

}  // namespace orv
