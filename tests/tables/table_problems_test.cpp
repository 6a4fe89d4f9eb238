// Every mistake in a table file is found before anything is drawn, with
// the file, the line, the column where it helps, what is wrong and what
// would be right.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "tables/table_support.h"

namespace orv {
namespace {

using test::TableFiles;

struct ProblemCase {
    std::string what;
    TableFiles files;
    std::vector<std::string> problems;
};

// A potion table of two rows around the given ranges.
std::string Potions(const std::string& rows) {
    return "# my potions\nroll\ttext\tfollow_up\n" + rows;
}

std::string Nested(const std::string& text) {
    return "roll\ttext\n1\t" + text + "\n";
}

const std::vector<ProblemCase>& Cases() {
    static const std::vector<ProblemCase> cases{
        {"a gap",
         {{"potions.tsv", Potions("1-50\tpotion of a\n52-100\tpotion of b\n")}},
         {"potions.tsv:4: roll: roll 51 belongs to no row: line 3 ends at 50 and this row "
          "starts at 52"}},
        {"an overlap",
         {{"potions.tsv", Potions("1-50\tpotion of a\n45-100\tpotion of b\n")}},
         {"potions.tsv:4: roll: rolls 45-50 belong to both line 3 (1-50) and this row (45-100)"}},
        {"the ends not reached",
         {{"potions.tsv", Potions("2-50\tpotion of a\n51-99\tpotion of b\n")}},
         {"potions.tsv:3: roll: the first row starts at 2, but the rolls start at 1 (let it "
          "start at 1)",
          "potions.tsv:4: roll: the last row ends at 99, but the rolls run to 100 (let it end at "
          "100)"}},
        {"a range that runs backwards",
         {{"potions.tsv", Potions("50-1\tpotion of a\n51-100\tpotion of b\n")}},
         {"potions.tsv:3: roll: \"50-1\" runs backwards (write 1-50)"}},
        {"negative rolls in order",
         {{"jewelry-values.tsv",
           "roll\ttext\tvalue_gp\tnames\n-10--1\t5\t5\tcheap\n0-100\t7\t7\tprecious\n"}},
         {}},
        {"not a number",
         {{"potions.tsv", Potions("1-5o\tpotion of a\n")},
          {"gem-kinds-1.tsv", "roll\ttext\tvalue_gp\n1-3\tagate\tten\n"}},
         {"gem-kinds-1.tsv:2: value_gp: \"ten\" is not a whole number (write a whole number "
          "from 0 to 1000000)",
          "potions.tsv:3: roll: \"1-5o\" is not a roll or a range of rolls (write 7, or 3-6)"}},
        {"a weight of 0",
         {{"rings.tsv", "weight\ttext\n1\tsafety\n0\tear\n"}},
         {"rings.tsv:3: weight: a weight of 0 (weights run from 1 to 1000000; to drop the row, "
          "delete it)"}},
        {"weight on a table that needs roll",
         {{"gem-classes.tsv", "weight\tclass\n1\t1\n"}},
         {"gem-classes.tsv:1: weight: this table is rolled with d100 plus modifiers: -10 to 100 "
          "(10 less for characters below level 9), not with one die of the weights' sum (head "
          "the first column roll and give each row its rolls)"}},
        {"an unknown column, a column twice",
         {{"potions.tsv", "roll\ttext\tcolour\ttext\n1-100\tpotion of a\tred\tb\n"}},
         {"potions.tsv:1: unknown column \"colour\" (the columns of potions are roll or weight, "
          "text, follow_up)",
          "potions.tsv:1: the column text is named twice"}},
        {"a missing text",
         {{"potions.tsv", "roll\tfollow_up\n1-100\t\n"}},
         {"potions.tsv:1: there is no column text (the header needs roll or weight, text, "
          "follow_up)"}},
        {"a value the program cannot count",
         {{"special-treasures.tsv",
           "roll\ttext\tdice\tsides\tadd\ttimes\tunits_die\tunits_before\tunits_after\tunit\n"
           "1-100\tgold bars\t10\t100\t0\t100\t0\t\t\t\n"},
          {"ammunition-bonus.tsv",
           "roll\tbonus\tspecial_chance\tpieces_dice\tpieces_sides\tpieces_add\n"
           "1-100\t1\t101\t2\t10\t0\n"}},
         {"special-treasures.tsv:2: times: the value can reach 100000 gp, more than the 32767 the "
          "program counts (make the dice or times smaller)",
          "ammunition-bonus.tsv:2: special_chance: 101 is outside what the program can show or "
          "count here (write a whole number from 0 to 100)"}},
        {"an unknown follow-up",
         {{"potions.tsv", Potions("1-100\tpotion of a\tdelusoin\n")}},
         {"potions.tsv:3: follow_up: unknown follow_up \"delusoin\" (one of antidote, defense, "
          "dragon, element, giant, delusion, or empty for none)"}},
        {"a text wider than its room",
         {{"ring-wishes.tsv", "roll\ttext\n1-10\t(one wish, and one more)\n"}},
         {"ring-wishes.tsv:2: text: the text takes 24 screen columns, and the screen has room "
          "for 10 (shorten it)"}},
        {"the texts of a row together wider than their room",
         {{"wands-staves-rods.tsv", "roll\tprefix\ttext\tclass_text\n1-100\twand of \t" +
                                        std::string(40, 'x') + "\t (magic user) \n"}},
         {"wands-staves-rods.tsv:2: prefix, text, class_text: the texts take 62 screen columns "
          "together, and the screen has room for 54 (shorten it)"}},
        {"a {NAME} with no such file",
         {{"potions.tsv", Potions("1-100\tpotion of {flavours}\n")}},
         {"potions.tsv:3: text: {flavours}: there is no table file flavours.tsv (write one where "
          "the table files are, or take out the braces)"}},
        {"a {NAME} that is one of the program's tables, and one not closed",
         {{"potions.tsv", Potions("1-50\tpotion of {rings}\n51-100\tpotion of {flavours\n")}},
         {"potions.tsv:3: text: {rings}: rings is one of the program's own tables (give your "
          "table a name of its own)",
          "potions.tsv:4: text: a { without its } (write {NAME} to roll on your table NAME.tsv)"}},
        {"a cycle",
         {{"potions.tsv", Potions("1-100\tpotion of {a}\n")},
          {"a.tsv", Nested("{b}")},
          {"b.tsv", Nested("more {a}")}},
         {"b.tsv:2: text: {a} leads back to a table it came from (a, b, a): a table may not roll "
          "on itself (take out one of the braces)"}},
        {"nesting deeper than 8",
         {{"potions.tsv", Potions("1-100\tpotion of {t1}\n")},
          {"t1.tsv", Nested("{t2}")},
          {"t2.tsv", Nested("{t3}")},
          {"t3.tsv", Nested("{t4}")},
          {"t4.tsv", Nested("{t5}")},
          {"t5.tsv", Nested("{t6}")},
          {"t6.tsv", Nested("{t7}")},
          {"t7.tsv", Nested("{t8}")},
          {"t8.tsv", Nested("{t9}")},
          {"t9.tsv", Nested("end")}},
         {"potions.tsv:3: text: {t1} leads 9 tables deep (t1, t2, t3, t4, t5, t6, t7, t8, t9); "
          "at most 8 may stand below a table (nest fewer)"}},
        {"bytes that are not UTF-8, and a control character",
         {{"potions.tsv", Potions("1-50\tpotion of \xE9t\xE9\n51-100\tpotion\aof b\n")}},
         {"potions.tsv:3: text: holds bytes that are not UTF-8 (save the file as UTF-8 text)",
          "potions.tsv:4: text: holds a control character (a text is one line of visible "
          "characters)"}},
        {"an empty file, one of comments only, one without rows",
         {{"potions.tsv", ""}, {"rings.tsv", "# nothing yet\n\n"}, {"scrolls.tsv", "roll\ttext\n"}},
         {"rings.tsv: has no header line, only comments (write the columns: roll or weight, "
          "text, follow_up)",
          "potions.tsv: is empty (a table file needs a header line and rows)",
          "scrolls.tsv:1: no row follows the header (a table needs at least one row)"}},
        {"a file over 1 MiB",
         {{"potions.tsv", Potions("1-100\tpotion of a\n") + std::string(kTableFileLimit, '#')}},
         {"potions.tsv: is larger than 1 MiB (keep a table file smaller)"}},
        {"a cell too many",
         {{"rings.tsv", "roll\ttext\n1-100\tsafety\textra\n"}},
         {"rings.tsv:2: the row has 3 cells, the header only 2 (a tab too many?)"}},
        {"delusions only, and the categories treasure types B and F need",
         {{"rings.tsv", "roll\ttext\tfollow_up\n1-100\tdelusion - \tdelusion\n"},
          {"magic-categories.tsv", "roll\tcategory\ttext\n1-50\tsword\t\n51-100\tsword\tof \n"}},
         {"magic-categories.tsv: category: no row gives an item other than a weapon, which "
          "treasure type F rolls until it gets three (keep at least one such row)",
          "magic-categories.tsv:3: text: the rows of one category are written with one text, "
          "and line 2 gives this category another (give both the same text)",
          "rings.tsv: follow_up: every row is a delusion, so the roll would never end (give at "
          "least one row another ring)"}},
    };
    return cases;
}

TEST(TableProblems, EachMistakeIsToldWithItsPlace) {
    for (const ProblemCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const test::TempDir dir;
        const test::WorkIn here(dir.path());
        for (const auto& [name, bytes] : c.files) {
            dir.writeFile(name, bytes);
        }
        const TableLoad load = LoadTables({""});
        EXPECT_EQ(test::Joined(load.problems), test::Joined(c.problems));
        EXPECT_EQ(load.tables == nullptr, !c.problems.empty());
    }
}

// Outside the current directory a file is named with its folder; a folder
// or a device of the name counts as not there, and the search goes on.
TEST(TableProblems, AFileIsNamedWithItsFolderAndOnlyARegularFileCounts) {
    const test::TempDir first;
    const test::TempDir second;
    std::filesystem::create_directory(first.path() / "potions.tsv");
    std::filesystem::create_symlink("/dev/null", first.path() / "rings.tsv");
    second.writeFile("potions.tsv", Potions("1-99\tpotion of a\n"));
    const TableLoad load = LoadTables({first.path().string(), second.path().string()});
    EXPECT_EQ(test::Joined(load.problems),
              (second.path() / "potions.tsv").string() +
                  ":3: roll: the last row ends at 99, but the rolls run to 100 (let it end at "
                  "100)\n");
}

TEST(TableProblems, AtMostTwentyAreWrittenThenHowManyMore) {
    std::string rows;
    for (int roll = 1; roll <= 25; ++roll) {
        rows += std::to_string(roll) + "\tpotion of a\tx\n";
    }
    const test::TempDir dir;
    const TableLoad load = test::LoadFiles(dir, {{"potions.tsv", Potions(rows)}});
    ASSERT_EQ(load.problemCount, 26u);  // 25 follow-ups and the end not reached
    const std::vector<std::string> lines = ProblemLines(load);
    ASSERT_EQ(lines.size(), kProblemsShown + 1);
    EXPECT_EQ(lines.front(), load.problems.front());
    EXPECT_EQ(lines.back(), "and 6 more");
}

}  // namespace
}  // namespace orv
