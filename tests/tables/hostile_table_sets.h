// Sets of table files a careless or hostile hand might leave beside the
// treasure types, with what treasure says of them. The unit tests check the
// words (tables/hostile_tables_test.cpp); the benchmark times the load of
// each (bench/tables_bench.cpp), which must stay within a second.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orv::test {

struct HostileSet {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    // The lines treasure writes, as ProblemLines gives them; none: it starts.
    std::vector<std::string> problems;
    // What it writes on standard error all the same.
    std::vector<std::string> warnings;
};

inline std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

inline std::string Utf16(const std::string& ascii, bool bigEndian, bool byteOrderMark) {
    std::string bytes = byteOrderMark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char ch : ascii) {
        bytes += bigEndian ? std::string{'\0', ch} : std::string{ch, '\0'};
    }
    return bytes;
}

inline std::vector<HostileSet> HostileSets() {
    std::vector<HostileSet> sets;

    // Ten {n1} a potion, ten {next} in each of n1 to n7, and n8 empty: a
    // hundred million rolls for one potion.
    {
        HostileSet set{"a hundred million rolls behind one potion", {}, {}, {}};
        set.files.emplace_back("potions.tsv", "weight\ttext\n1\t" + Repeated("{n1}", 10) + "\n");
        for (int table = 1; table <= 7; ++table) {
            set.files.emplace_back(
                "n" + std::to_string(table) + ".tsv",
                "roll\ttext\n1\t" + Repeated("{n" + std::to_string(table + 1) + "}", 10) + "\n");
        }
        set.files.emplace_back("n8.tsv", "roll\ttext\n1\t\n");
        set.problems = {
            "potions.tsv:2: text: showing this text can take 111111110 rolls on your tables, and "
            "one text may take at most 10000 (name fewer tables in a text, or nest fewer)",
            "n8.tsv:2: text: is empty, and this text must show something (write it, or delete "
            "the row)"};
        sets.push_back(std::move(set));
    }

    sets.push_back(
        {"texts empty, blank, or showing nothing",
         {{"potions.tsv", "weight\ttext\n1\t\n1\t  \t\n1\t\"  \"\n1\t\xCC\x81\n1\tpotion of a\n"}},
         {"potions.tsv:2: text: is empty, and this text must show something (write "
          "it, or delete the row)",
          "potions.tsv:3: text: is empty, and this text must show something (write "
          "it, or delete the row)",
          "potions.tsv:4: text: is empty, and this text must show something (write "
          "it, or delete the row)",
          "potions.tsv:5: text: \"\xCC\x81\" shows nothing on the screen, and this text "
          "must show something (write it, or delete the row)"},
         {}});

    // Where the program's own table leaves a text empty, so may the referee.
    sets.push_back({"an empty text where the program's table has one",
                    {{"armor-sizes.tsv", "weight\ttext\n3\t\n1\tgnome\n"}},
                    {},
                    {}});

    const std::string utf16Message =
        ": is UTF-16 text (what a spreadsheet saves as \"Unicode text\"): save it as UTF-8 text, "
        "tab-separated";
    const std::string potions = "roll\ttext\n1-100\tpotion of a\n";
    sets.push_back(
        {"spreadsheets' Unicode text",
         {{"potions.tsv", Utf16(potions, false, true)},
          {"rings.tsv", Utf16(potions, true, true)},
          {"scrolls.tsv", Utf16(potions, false, false)}},
         {"rings.tsv" + utf16Message, "potions.tsv" + utf16Message, "scrolls.tsv" + utf16Message},
         {}});

    sets.push_back({"lines ended by CR alone",
                    {{"potions.tsv",
                      "# old Mac\rroll\ttext\tfollow_up\r1-99\tpotion of a\r"
                      "100\tpotion of b\tdelusoin\r"}},
                    {"potions.tsv:4: follow_up: unknown follow_up \"delusoin\" (one of antidote, "
                     "defense, dragon, element, giant, delusion, or empty for none)"},
                    {}});

    sets.push_back({"files of names the program never reads",
                    {{"potion.tsv", potions},
                     {"Potions.tsv", potions},
                     {"potions.tsv.txt", potions},
                     {"potions (1).tsv", potions},
                     {"my notes.tsv", "anything"},
                     {"flavour.tsv", "roll\ttext\n1\tsweet\n"},
                     {"flavours.tsv", "roll\ttext\n1\tbitter\n"},
                     {"rings.tsv", "weight\ttext\n1\tring of the {flavours} taste\n"}},
                    {},
                    {"Potions.tsv: no table has this name (did you mean potions.tsv?)",
                     "flavour.tsv: no table has this name (did you mean flavours.tsv?)",
                     "my notes.tsv: no table has this name (treasure --list-tables names them)",
                     "potion.tsv: no table has this name (did you mean potions.tsv?)",
                     "potions (1).tsv: no table has this name (did you mean potions.tsv?)",
                     "potions.tsv.txt: no table has this name (did you mean potions.tsv?)"}});

    // A 38-column potion with the longest antidote fills the line; a
    // delusion before it would not fit.
    const std::string longest = Repeated("x", 38);
    sets.push_back({"a delusion before the widest potion",
                    {{"potions.tsv", "weight\ttext\tfollow_up\n1\t" + longest +
                                         "\tantidote\n1\tdelusion\tdelusion\n"}},
                    {"potions.tsv:3: text: a delusion (9 screen columns) and the longest potion "
                     "after it (79) take 88 screen columns, and the screen has room for 79 "
                     "(shorten them)"},
                    {}});
    sets.push_back(
        {"delusions at a million to one",
         {{"potions.tsv",
           "weight\ttext\tfollow_up\n1\tpotion of a\n1000000\tdelusion\t"
           "delusion\n"},
          {"rings.tsv", "roll\ttext\tfollow_up\n1-50\tear\n51-100\tdelusion\tdelusion\n"}},
         {"potions.tsv: follow_up: the delusions take 1000000 of every 1000001 rolls, "
          "so a line of them could run on (give them at most half)"},
         {}});
    sets.push_back(
        {"the category's text and a potion wider than the line",
         {{"magic-categories.tsv",
           "roll\tcategory\ttext\n1-50\tpotion\tthe potion called\n51-100\tsword\t\n"},
          {"potions.tsv",
           "weight\ttext\tfollow_up\n1\tpotion of " + Repeated("y", 28) + "\tantidote\n"}},
         {"potions.tsv:2: text: the line can take 97 screen columns (18 for the "
          "category's text, 38 for the texts of this row, 41 for what follows them), and "
          "the screen has room for 79 (shorten it)"},
         {}});

    // The program's widest wand with a category's text of the 20 columns
    // the text may take: the line is told at that text.
    sets.push_back({"the category's text and the program's widest wand",
                    {{"magic-categories.tsv",
                      "roll\tcategory\ttext\n1-50\tpotion\tpotion:\n"
                      "51-99\twand-staff-rod\twand, staff or rod:\n"
                      "100\tsword\t\n"}},
                    {"magic-categories.tsv:3: text: with the program's wands-staves-rods, the "
                     "line can take 81 screen columns (20 for the category's text, 36 for the "
                     "texts of this row, 25 for what follows them), and the screen has room for "
                     "79 (shorten it)"},
                    {}});

    // 88,305 names of tables that are not there, in a file just under 1 MiB.
    {
        std::string text;
        for (int name = 0; name < 88305; ++name) {
            text += "{t-" + std::to_string(1000000 + name) + "}";
        }
        HostileSet set{"88,305 names in one text",
                       {{"potions.tsv", "weight\ttext\n1\t" + text + "\n"}},
                       {},
                       {}};
        for (int name = 0; name < 20; ++name) {
            const std::string table = "t-" + std::to_string(1000000 + name);
            set.problems.push_back("potions.tsv:2: text: {" + table + "}: there is no table file " +
                                   table +
                                   ".tsv (write one where the table files are, or take out the "
                                   "braces)");
        }
        set.problems.push_back("and 88286 more");
        sets.push_back(std::move(set));
    }

    sets.push_back(
        {"weights past the largest sum, numbers too large",
         {{"potions.tsv", "weight\ttext\n" + Repeated("1000000\tpotion\n", 1001) +
                              "1000000\tpotion of b\n99999999999999999999\tpotion of c\n"},
          {"gem-kinds-1.tsv", "roll\ttext\tvalue_gp\n1-3\tagate\t99999999999999999999\n"},
          {"rings.tsv", "roll\ttext\n1-5000000000\tear\n"}},
         {"gem-kinds-1.tsv:2: value_gp: \"99999999999999999999\" is too large (write a whole "
          "number from 0 to 1000000)",
          "rings.tsv:2: roll: \"1-5000000000\" goes past the highest roll a table may have (rolls "
          "run from -1000000000 to 1000000000)",
          "potions.tsv:1002: weight: with this row the weights add up to more than 1000000000, the "
          "largest sum a table may have (make them smaller)",
          "potions.tsv:1004: weight: \"99999999999999999999\" is larger than the largest weight "
          "(weights run from 1 to 1000000)"},
         {}});

    sets.push_back({"mistakes in line order",
                    {{"potions.tsv",
                      "roll\ttext\tfollow_up\n1-50\tpotion of a\n52-99\tpotion of "
                      "b\n100\tpotion of c\tbad\n"}},
                    {"potions.tsv:3: roll: roll 51 belongs to no row: line 2 ends at 50 and this "
                     "row starts at 52",
                     "potions.tsv:4: follow_up: unknown follow_up \"bad\" (one of antidote, "
                     "defense, dragon, element, giant, delusion, or empty for none)"},
                    {}});
    return sets;
}

}  // namespace orv::test
