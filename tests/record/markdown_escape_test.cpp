// A referee's text shows in a notes app as typed: whatever CommonMark would
// read as markup is escaped in a hoard's Markdown; and the Markdown and the
// statistics' text name the tables of the referee's in force.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "treasure/record/hoard_markdown.h"
#include "treasure/stats/stats_report.h"

namespace orv {
namespace {

// The list entry the potion becomes.
std::string EntryOf(const std::string& text) {
    HoardRecord record;
    record.letter = 'n';
    record.magicItems = {MagicEntry{MagicCategory::potion, {text}}};
    const std::string markdown = HoardMarkdown(record);
    const std::size_t start = markdown.find("### Magic items\n\n- ");
    if (start == std::string::npos) {
        return markdown;
    }
    const std::size_t from = start + std::string("### Magic items\n\n- ").size();
    return markdown.substr(from, markdown.find('\n', from) - from);
}

TEST(MarkdownEscape, ATextShowsAsTyped) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1. potion of healing", "1\\. potion of healing"},
        {"12) Trank", "12\\) Trank"},
        {"1986 vintage", "1986 vintage"},
        {"potion of &amp; and &#38;", "potion of \\&amp; and \\&#38;"},
        {"salt & pepper", "salt & pepper"},
        {"~~gone~~ potion", "\\~\\~gone\\~\\~ potion"},
        {"*bold* _lean_ `code`", "\\*bold\\* \\_lean\\_ \\`code\\`"},
        {"<b>loud</b>", "\\<b\\>loud\\</b\\>"},
        {"| a | b |", "\\| a \\| b \\|"},
        {"[link](x)", "\\[link\\](x)"},
        {"# heading", "\\# heading"},
        {"- dash", "\\- dash"},
        {"+ plus", "\\+ plus"},
        {"a \\ b", "a \\\\ b"},
    };
    for (const auto& [text, entry] : cases) {
        EXPECT_EQ(EntryOf(text), entry) << text;
    }
}

TEST(MarkdownEscape, TheTablesInForceAreNamed) {
    HoardRecord record;
    record.letter = 'n';
    record.tables = {{"flavours", "dca7cce7"}, {"my_potions", "77f46777"}};
    EXPECT_NE(HoardMarkdown(record).find(
                  "\n\nTables of your own: flavours (dca7cce7), my\\_potions (77f46777).\n\n"),
              std::string::npos)
        << HoardMarkdown(record);
    record.tables.clear();
    EXPECT_EQ(HoardMarkdown(record).find("Tables"), std::string::npos);

    StatsFigures figures;
    figures.letter = 'h';
    figures.tables = {{"potions", "77f46777"}};
    EXPECT_NE(FormatStatsText(figures, BarStyle::hashes)
                  .find("characters below level 9 yes\nTables of your own: potions (77f46777)\n"),
              std::string::npos)
        << FormatStatsText(figures, BarStyle::hashes);
    EXPECT_NE(FormatStatsTable({figures}).find("\nTables of your own: potions (77f46777)\n"),
              std::string::npos);
}

}  // namespace
}  // namespace orv
