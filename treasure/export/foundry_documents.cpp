#include "treasure/export/foundry_documents.h"

#include <cctype>

#include "treasure/export/hoard_html.h"
#include "treasure/export/markup.h"
#include "treasure/record/hoard_parts.h"

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

// CONST.JOURNAL_ENTRY_PAGE_FORMATS.HTML
constexpr int kHtmlFormat = 1;
// Nobody but the game master sees a document until it is shared.
constexpr int kOwnershipNone = 0;

std::string TableId(std::string_view name) {
    return StableId("RollTable", name);
}

// "@UUID[RollTable.ID]{NAME}": the link Foundry draws to that table.
std::string TableLink(std::string_view name) {
    return "@UUID[RollTable." + TableId(name) + "]{" + HtmlEscaped(name) + "}";
}

// A text as HTML, each {NAME} a link to NAME's table.
std::string TextHtml(std::string_view text) {
    std::string html;
    for (const TextPiece& piece : TextPieces(text)) {
        html += piece.table ? TableLink(piece.text) : HtmlEscaped(piece.text);
    }
    return html;
}

std::string Sentence(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text + ".";
}

std::string Paragraph(const std::string& text) {
    return "<p>" + HtmlEscaped(text) + "</p>";
}

Json Result(const std::string& id, long long low, long long high, long long weight) {
    return Json{{"_id", id},
                {"type", "text"},
                {"range", Json::array({low, high})},
                {"weight", weight},
                {"drawn", false}};
}

Json Document(std::string id, std::string name) {
    return Json{{"_id", std::move(id)}, {"name", std::move(name)}};
}

void Close(Json& document, Json flags) {
    document["folder"] = nullptr;
    document["sort"] = 0;
    document["ownership"] = Json{{"default", kOwnershipNone}};
    document["flags"] = std::move(flags);
}

}  // namespace

Json FoundryRollTable(const DrawnTable& table) {
    Json document = Document(TableId(table.name), table.name);
    std::string description =
        Paragraph(Sentence(table.decides)) + Paragraph("Rolled with " + table.rollWords + ".");
    if (!table.rollNote.empty()) {
        description += Paragraph(table.rollNote);
    }
    if (table.referees) {
        description += Paragraph("From the referee's own table file.");
    }
    document["description"] = description;
    document["formula"] = table.formula();
    document["replacement"] = true;
    document["displayRoll"] = true;
    Json results = Json::array();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const DrawnRow& row = table.rows[i];
        Json result = Result(StableId("TableResult", table.name + " " + std::to_string(i)), row.low,
                             row.high, row.high - row.low + 1);
        const std::string drawn = OnlyTable(row.text);
        if (!drawn.empty()) {
            // A nested draw: version 12 finds the table by collection and
            // id, version 13 by its uuid.
            result["type"] = "document";
            result["text"] = drawn;
            result["name"] = drawn;
            result["description"] = TextHtml(row.text);
            result["documentCollection"] = "RollTable";
            result["documentId"] = TableId(drawn);
            result["documentUuid"] = "RollTable." + TableId(drawn);
        } else {
            result["text"] = TextHtml(row.text);
            result["name"] = PlainText(row.text);
            result["description"] = TextHtml(row.text);
        }
        result["flags"] = Json::object();
        results.push_back(std::move(result));
    }
    document["results"] = std::move(results);
    Close(document, Json{{kFlagScope, {{"table", table.name}, {"digest", table.digest}}}});
    return document;
}

Json FoundryTreasureType(const TreasureTypeKinds& type) {
    Json document = Document(StableId("RollTable", type.fileName()), type.name());
    document["description"] =
        Paragraph("The kinds of treasure a hoard of type " +
                  std::string(1, UpperTreasureLetter(type.letter)) +
                  " may hold, each with its percent chance as its weight.") +
        Paragraph(
            "Each kind is rolled on its own: a d100 at or under its weight puts it in "
            "the hoard, its dice then give how much.");
    document["formula"] = "1d100";
    document["replacement"] = true;
    document["displayRoll"] = true;
    Json results = Json::array();
    for (std::size_t i = 0; i < type.kinds.size(); ++i) {
        const TreasureKind& kind = type.kinds[i];
        Json result = Result(StableId("TableResult", type.fileName() + " " + std::to_string(i)), 1,
                             kind.chance, kind.chance);
        result["text"] = HtmlEscaped(kind.text);
        result["name"] = kind.text;
        result["description"] = HtmlEscaped(kind.text);
        result["flags"] = Json::object();
        results.push_back(std::move(result));
    }
    document["results"] = std::move(results);
    Close(document, Json{{"ose", {{"treasure", true}}},
                         {kFlagScope,
                          {{"treasure_type", std::string(1, UpperTreasureLetter(type.letter))}}}});
    return document;
}

Json HoardJournalEntry(const Hoard& record, const Json& hoard) {
    const HoardParts parts = HoardPartsOf(record);
    // The same hoard (letter, options, seed and roll) gets the same id.
    const std::string key = parts.heading + " " + parts.options;
    Json page = Document(StableId("JournalEntryPage", key), parts.heading);
    page["type"] = "text";
    // The page's HTML opens with the same heading.
    page["title"] = Json{{"show", false}, {"level", 1}};
    page["text"] = Json{{"content", HoardHtml(record)}, {"format", kHtmlFormat}};
    page["sort"] = 0;
    page["flags"] = Json::object();
    Json entry = Document(StableId("JournalEntry", key), parts.heading);
    entry["pages"] = Json::array({std::move(page)});
    Close(entry, Json{{kFlagScope, {{"hoard", hoard}}}});
    return entry;
}

std::string HoardFileName(const Hoard& record) {
    return std::string("hoard-") + LowerTreasureLetter(record.letter) + "-" +
           std::to_string(record.seed) + "-" + std::to_string(record.roll) + ".json";
}

std::string DocumentText(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace orv
