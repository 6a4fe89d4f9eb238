#include "treasure/record/hoard_markdown.h"

#include <string_view>

#include "treasure/record/hoard_parts.h"

namespace orv {

namespace {

// Characters that Markdown would read as markup, anywhere in a text.
constexpr std::string_view kMarkup = "\\`*_[]<>";
// Characters that start a heading or a list at the beginning of a text.
constexpr std::string_view kMarkupFirst = "#+-=";

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool markup = kMarkup.find(text[i]) != std::string_view::npos ||
                            (i == 0 && kMarkupFirst.find(text[i]) != std::string_view::npos);
        if (markup) {
            escaped += '\\';
        }
        escaped += text[i];
    }
    return escaped;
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
    std::string text = "## " + hoard.heading + "\n\n" + hoard.options + "\n\n";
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
