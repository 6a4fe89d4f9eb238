#include "treasure/export/hoard_html.h"

#include "treasure/export/markup.h"
#include "treasure/record/hoard_parts.h"

namespace orv {

namespace {

std::string Element(const char* tag, const std::string& inner) {
    return std::string("<") + tag + ">" + inner + "</" + tag + ">\n";
}

}  // namespace

std::string HoardHtml(const Hoard& record) {
    const HoardParts hoard = HoardPartsOf(record);
    std::string html =
        Element("h2", HtmlEscaped(hoard.heading)) + Element("p", HtmlEscaped(hoard.options));
    if (!hoard.fileMissing.empty()) {
        html += Element("p", HtmlEscaped(hoard.fileMissing));
    }
    if (hoard.nothing) {
        html += Element("p", "Nothing.");
    }
    for (const HoardPart& part : hoard.parts) {
        html += Element("h3", HtmlEscaped(part.heading)) + "<ul>\n";
        for (const HoardEntry& entry : part.entries) {
            std::string text;
            for (const EntryPiece& piece : entry) {
                text += HtmlEscaped(piece.text);
            }
            html += Element("li", text);
        }
        html += "</ul>\n";
    }
    return html + Element("p", "<strong>" + HtmlEscaped(hoard.total) + "</strong>");
}

}  // namespace orv
