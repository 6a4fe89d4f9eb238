#include "treasure/record/hoard_markdown.h"

#include <string_view>

#include "treasure/record/hoard_parts.h"

namespace orv {

namespace {

// Characters that CommonMark (and the notes apps that extend it: ~ for
// strikethrough, | for tables) would read as markup, anywhere in a text.
constexpr std::string_view kMarkup = "\\`*_[]<>~|";
// Characters that start a heading, a list or a rule at the beginning of a text.
constexpr std::string_view kMarkupFirst = "#+-=";

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// The text as typed in any notes app: each markup character after a
// backslash, an & that would begin an entity (&amp; &#38;), and the . or )
// of "1. " or "2) " at the start, which would begin a numbered list.
std::string Escaped(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) {
        ++digits;
    }
    const bool numbered =
        digits > 0 && digits < text.size() && (text[digits] == '.' || text[digits] == ')');
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool markup = kMarkup.find(text[i]) != std::string_view::npos ||
                            (i == 0 && kMarkupFirst.find(text[i]) != std::string_view::npos) ||
                            (numbered && i == digits) ||
                            (text[i] == '&' && i + 1 < text.size() &&
                             (IsLetter(text[i + 1]) || text[i + 1] == '#'));
        if (markup) {
            escaped += '\\';
        }
        escaped += text[i];
    }
    return escaped;
}

// "Tables of your own: flavours (dca7cce7), potions (77f46777)."
std::string TablesLine(const TableDigests& tables) {
    std::string line;
    for (const TableDigest& table : tables) {
        line += (line.empty() ? "Tables of your own: " : ", ") + Escaped(table.name) + " (" +
                table.digest + ")";
    }
    return line.empty() ? line : line + ".\n\n";
}

// Each text of the tables escaped on its own, the program's words as they are.
std::string EntryText(const HoardEntry& entry) {
    std::string text;
    for (const EntryPiece& piece : entry) {
        text += piece.fromTables ? Escaped(piece.text) : piece.text;
    }
    return text;
}

}  // namespace

std::string HoardMarkdown(const Hoard& record) {
    const HoardParts hoard = HoardPartsOf(record);
    std::string text =
        "## " + hoard.heading + "\n\n" + hoard.options + "\n\n" + TablesLine(record.tables);
    if (!hoard.fileMissing.empty()) {
        text += hoard.fileMissing + "\n\n";
    }
    if (hoard.nothing) {
        text += "Nothing.\n\n";
    }
    for (const HoardPart& part : hoard.parts) {
        text += "### " + part.heading + "\n\n";
        for (const HoardEntry& entry : part.entries) {
            text += "- " + EntryText(entry) + "\n";
        }
        text += "\n";
    }
    return text + "**" + hoard.total + "**\n\n";
}

}  // namespace orv
