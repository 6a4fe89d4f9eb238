#include "treasure/export/obsidian_notes.h"

#include <cctype>

#include "treasure/export/markup.h"

namespace orv {

namespace {

std::string Range(long long low, long long high) {
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

// A text for a table cell, each {NAME} an inline roll of NAME's table.
std::string CellMarkdown(std::string_view text) {
    std::string markdown;
    for (const TextPiece& piece : TextPieces(text)) {
        markdown += piece.table ? InlineTableRoll(piece.text) : MarkdownEscaped(piece.text);
    }
    return markdown;
}

std::string Sentence(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text + ".";
}

}  // namespace

std::string InlineTableRoll(const std::string& name) {
    return "`dice: [[" + NoteName(name) + "#^" + BlockId(name) + "]]`";
}

std::string ObsidianTableNote(const DrawnTable& table) {
    std::string note = "# " + MarkdownEscaped(table.name) + "\n\n" +
                       MarkdownEscaped(Sentence(table.decides)) + " Rolled with " +
                       MarkdownEscaped(table.rollWords) + ".\n\n";
    // The plugin looks up rolls of one die from 1; a formula that adds to
    // its die is written with the die's own rolls.
    if (table.offset != 0) {
        note +=
            MarkdownEscaped("The program rolls " + table.formula() +
                            "; the rolls below are those of the 1d" + std::to_string(table.sides) +
                            " (1 here is " + std::to_string(table.lowest()) + ").") +
            "\n\n";
    }
    if (!table.rollNote.empty()) {
        note += MarkdownEscaped(table.rollNote) + "\n\n";
    }
    if (table.referees) {
        note += "From the referee's own table file.\n\n";
    }
    note += "| dice: 1d" + std::to_string(table.sides) + " | " + MarkdownEscaped(table.name) +
            " |\n| --- | --- |\n";
    for (const DrawnRow& row : table.rows) {
        note += "| " + Range(row.low - table.offset, row.high - table.offset) + " | " +
                CellMarkdown(row.text) + " |\n";
    }
    return note + "\n^" + BlockId(table.name) + "\n";
}

std::string ObsidianTreasureTypeNote(const TreasureTypeKinds& type) {
    std::string note = "# " + type.name() + "\n\n" +
                       "Roll `dice: 1d100` for each kind of treasure: the kind is in the hoard "
                       "when the roll is at or under its chance, and its dice give how much.\n\n"
                       "| chance | treasure | amount |\n| --- | --- | --- |\n";
    for (const TreasureKind& kind : type.kinds) {
        note += "| " + std::to_string(kind.chance) + " | " + MarkdownEscaped(kind.text) + " | " +
                (kind.dice.empty() || kind.dice.find('d') == std::string::npos
                     ? MarkdownEscaped(kind.dice)
                     : "`dice: " + kind.dice + "`") +
                " |\n";
    }
    return note + "\n^" + BlockId(type.fileName()) + "\n";
}

}  // namespace orv
