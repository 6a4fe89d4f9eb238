// The option tables of both programs against what is drawn from them and
// what is written about them: the mode each command line runs in, the
// checks of options that do not go together, --help, and the SYNOPSIS and
// OPTIONS of the manual pages.
#include "common/option_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "treasure/cli/treasure_options.h"
#include "trmake/options.h"

namespace orv {
namespace {

std::vector<char*> ArgvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

CommandLineOutcome Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "treasure");
    std::vector<char*> argv = ArgvOf(args);
    return ParseTreasureCommandLine(static_cast<int>(args.size()), argv.data());
}

std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args) {
        joined += "[" + arg + "]";
    }
    return joined;
}

TEST(TreasureModes, EachCommandLineRunsInOneModeNamedOutright) {
    const std::vector<std::pair<std::vector<std::string>, TreasureMode>> cases{
        {{}, TreasureMode::screens},
        {{"--seed", "3", "--log", "a.log", "--dir", "types"}, TreasureMode::screens},
        {{"--roll", "h", "--json"}, TreasureMode::roll},
        {{"--stats", "all", "--jobs", "2"}, TreasureMode::stats},
        {{"--list-tables"}, TreasureMode::listTables},
        // Accepted with the tables' actions as they always were.
        {{"--list-tables", "--seed", "1", "--log", "a.log", "--dir", "d"},
         TreasureMode::listTables},
        {{"--export-tables", "out"}, TreasureMode::exportTables},
        {{"--dir", "d", "--export-tables=out", "--seed=2"}, TreasureMode::exportTables},
        // The same mode option twice is one mode.
        {{"--roll", "a", "--roll", "b"}, TreasureMode::roll},
    };
    for (const auto& [args, mode] : cases) {
        SCOPED_TRACE(Joined(args));
        const CommandLineOutcome outcome = Parse(args);
        ASSERT_TRUE(outcome.run.has_value()) << outcome.err;
        EXPECT_EQ(static_cast<int>(outcome.run->mode), static_cast<int>(mode));
    }
}

// Where several options are out of place, the one named is the same as it
// always was.
TEST(TreasureModes, NamesTheSameMisplacedOptionWhateverElseIsWrong) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--stats", "h", "--roll", "h"}, "--roll and --stats cannot be used together"},
        {{"--stats", "h", "--list-tables"}, "--list-tables and --stats cannot be used together"},
        {{"--stats", "h", "--export-tables", "d"},
         "--export-tables and --stats cannot be used together"},
        {{"--export-tables", "d", "--list-tables"},
         "--list-tables and --export-tables cannot be used together"},
        // Options of the batch runs before those of one run only.
        {{"--jobs", "2", "--count", "3"}, "--count needs --roll or --stats"},
        {{"--markdown", "--json"}, "--json needs --roll or --stats"},
        {{"--jobs", "2", "--markdown"}, "--markdown needs --roll"},
        {{"--list-tables", "--jobs", "2", "--vary-size"}, "--vary-size needs --roll or --stats"},
        {{"--export-tables", "d", "--markdown"}, "--markdown needs --roll"},
        // An option that needs another mode before one the mode refuses.
        {{"--stats", "h", "--log", "a.log", "--markdown"}, "--markdown needs --roll"},
        {{"--stats", "h", "--log", "a.log", "--count", "200000000"},
         "--log cannot be used with --stats (nothing is shown to log)"},
        {{"--json", "--markdown", "--roll", "h"}, "--markdown and --json cannot be used together"},
    };
    for (const auto& [args, line] : cases) {
        SCOPED_TRACE(Joined(args));
        const CommandLineOutcome outcome = Parse(args);
        EXPECT_FALSE(outcome.run.has_value());
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "treasure: " + line + "\nTry 'treasure --help'.\n");
    }
}

// A program of the future, with a mode of three options and one refused
// without a reason: the same rules, from its table alone.
struct ToolOptions {
    std::string campaign;
};
enum class ToolMode { plain, import, report };

std::optional<std::string> TakeNothing(ToolOptions&, const char*) {
    return std::nullopt;
}

const OptionTable<ToolOptions> kTool{
    "tool",
    "Usage: tool [OPTION]...\n",
    {
        {.name = "campaign",
         .argument = "FILE",
         .modes = InModes({ToolMode::plain, ToolMode::import}),
         .help = "keep the campaign in FILE",
         .take = [](ToolOptions& options, const char* value) -> std::optional<std::string> {
             options.campaign = value;
             return std::nullopt;
         }},
        {.name = "import",
         .argument = nullptr,
         .modes = InModes({ToolMode::import}),
         .help = "import",
         .take = TakeNothing,
         .selects = static_cast<int>(ToolMode::import)},
        {.name = "report",
         .argument = nullptr,
         .modes = InModes({ToolMode::report}),
         .help = "a report of every hoard kept, by member,\nby hoard and for the campaign",
         .take = TakeNothing,
         .selects = static_cast<int>(ToolMode::report)},
        {.name = "csv",
         .argument = nullptr,
         .modes = InModes({ToolMode::import, ToolMode::report}),
         .help = "comma-separated values",
         .take = TakeNothing},
        {.name = "a-very-long-option",
         .argument = "VALUE",
         .modes = kEveryMode,
         .help = "its help on a line of its own",
         .take = TakeNothing,
         .notWith = "csv"},
    },
    "The end.\n",
};

std::string ToolOutcome(std::vector<std::string> args) {
    args.insert(args.begin(), "tool");
    std::vector<char*> argv = ArgvOf(args);
    auto read = ReadOptionTable(kTool, static_cast<int>(args.size()), argv.data());
    if (const CommandLineStop* stop = std::get_if<CommandLineStop>(&read)) {
        return std::to_string(stop->status) + " " + stop->err;
    }
    const auto& options = std::get<OptionsRead<ToolOptions>>(read);
    return "mode " + std::to_string(options.mode) + " campaign " + options.options.campaign;
}

TEST(OptionTable, ReadsAnyProgramByItsTable) {
    const std::string tryHelp = "\nTry 'tool --help'.\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "mode 0 campaign "},
        {{"--campaign", "c.sqlite", "--import"}, "mode 1 campaign c.sqlite"},
        {{"--report", "--csv"}, "mode 2 campaign "},
        {{"--csv"}, "2 tool: --csv needs --import or --report" + tryHelp},
        {{"--report", "--campaign=c"}, "2 tool: --campaign cannot be used with --report" + tryHelp},
        {{"--report", "--import"},
         "2 tool: --import and --report cannot be used together" + tryHelp},
        {{"--import", "--csv", "--a-very-long-option", "x"},
         "2 tool: --a-very-long-option and --csv cannot be used together" + tryHelp},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(Joined(args));
        EXPECT_EQ(ToolOutcome(args), expected);
    }
    EXPECT_EQ(UsageText(kTool),
              "Usage: tool [OPTION]...\n"
              "  --campaign FILE  keep the campaign in FILE\n"
              "  --import         import\n"
              "  --report         a report of every hoard kept, by member,\n"
              "                   by hoard and for the campaign\n"
              "  --csv            comma-separated values\n"
              "  --a-very-long-option VALUE\n"
              "                   its help on a line of its own\n"
              "  --help           show this help and exit\n"
              "  --version        show the version and exit\n"
              "The end.\n");
}

// --name and its value as written somewhere, "" for none.
using Named = std::vector<std::pair<std::string, std::string>>;

// What is in the tables, --help and --version last.
template <typename Options>
Named TableOptions(const OptionTable<Options>& table) {
    Named named;
    for (const ProgramOption<Options>& each : table.options) {
        named.push_back({std::string("--") + each.name, each.argument ? each.argument : ""});
    }
    named.push_back({"--help", ""});
    named.push_back({"--version", ""});
    return named;
}

bool IsOption(const std::string& word) {
    return word.size() > 2 && word.rfind("--", 0) == 0 &&
           word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", 2) == std::string::npos;
}

bool IsArgument(const std::string& word) {
    return !word.empty() &&
           word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}

// The options in a run of words, each with the word after it when that is
// a value (upper case).
Named OptionsIn(const std::vector<std::string>& words) {
    Named named;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (IsOption(words[i])) {
            const bool valued = i + 1 < words.size() && IsArgument(words[i + 1]);
            named.push_back({words[i], valued ? words[i + 1] : ""});
        }
    }
    return named;
}

// The words of one line of a manual page's source, as they show: a
// macro's arguments split at blanks outside quotes, font changes and
// escapes taken out.
std::vector<std::string> RoffWords(const std::string& line) {
    std::string text = line;
    for (const char* escape : {"\\fB", "\\fI", "\\fR", "\\fP", "\\%", "\\&"}) {
        for (std::size_t at; (at = text.find(escape)) != std::string::npos;) {
            text.erase(at, std::string(escape).size());
        }
    }
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) {
        text.replace(at, 2, "-");
    }
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (const char each : text) {
        if (each == '"') {
            quoted = !quoted;
        } else if (each == ' ' && !quoted) {
            words.push_back(word);
            word.clear();
        } else {
            word += each;
        }
    }
    words.push_back(word);
    std::vector<std::string> shown;
    for (std::string& each : words) {
        const std::size_t first = each.find_first_not_of(' ');
        if (first != std::string::npos) {
            shown.push_back(each.substr(first, each.find_last_not_of(' ') - first + 1));
        }
    }
    if (!shown.empty() && shown.front().rfind(".", 0) == 0) {
        shown.erase(shown.begin());  // the macro
    }
    return shown;
}

// A section of a manual page as its source lines.
std::vector<std::string> Section(const std::string& page, const std::string& name) {
    std::ifstream file(std::string(ORV_MAN_DIR) + "/" + page);
    EXPECT_TRUE(file.is_open()) << page;
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(".SH ", 0) == 0) {
            inside = line == ".SH " + name;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    EXPECT_FALSE(lines.empty()) << page << " has no " << name;
    return lines;
}

// The tags of OPTIONS (the line after each .TP), in order.
Named ManualOptions(const std::string& page) {
    const std::vector<std::string> lines = Section(page, "OPTIONS");
    Named named;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == ".TP") {
            for (const auto& each : OptionsIn(RoffWords(lines[i + 1]))) {
                named.push_back(each);
            }
        }
    }
    return named;
}

// The forms of the SYNOPSIS, split at .br, each as the options in it.
std::vector<Named> ManualSynopsis(const std::string& page) {
    std::vector<Named> forms(1);
    std::vector<std::string> words;
    for (const std::string& line : Section(page, "SYNOPSIS")) {
        if (line == ".br") {
            forms.back() = OptionsIn(words);
            forms.emplace_back();
            words.clear();
            continue;
        }
        for (const std::string& word : RoffWords(line)) {
            words.push_back(word);
        }
    }
    forms.back() = OptionsIn(words);
    return forms;
}

template <typename Options>
void ExpectManualAgrees(const std::string& page, const OptionTable<Options>& table) {
    SCOPED_TRACE(page);
    const Named inTable = TableOptions(table);
    EXPECT_EQ(ManualOptions(page), inTable) << "OPTIONS lists the options as --help does";

    std::map<std::string, std::string> argumentOf(inTable.begin(), inTable.end());
    std::set<std::string> shown;
    for (const Named& form : ManualSynopsis(page)) {
        // The form's mode: that of the option selecting one, if any.
        int mode = 0;
        bool helpForm = false;
        for (const auto& [name, argument] : form) {
            helpForm = helpForm || name == "--help" || name == "--version";
            for (const ProgramOption<Options>& each : table.options) {
                if (name == std::string("--") + each.name && each.selects != kSelectsNoMode) {
                    mode = each.selects;
                }
            }
        }
        for (const auto& [name, argument] : form) {
            SCOPED_TRACE(name);
            shown.insert(name);
            ASSERT_EQ(argumentOf.count(name), 1u) << "not an option of the program";
            EXPECT_EQ(argument, argumentOf[name]);
            for (const ProgramOption<Options>& each : table.options) {
                if (name == std::string("--") + each.name && !helpForm) {
                    EXPECT_NE(each.modes & (1u << mode), 0u)
                        << "shown in the form of mode " << mode << ", which refuses it";
                }
            }
        }
    }
    for (const auto& [name, argument] : inTable) {
        EXPECT_EQ(shown.count(name), 1u) << name << " is missing from the SYNOPSIS";
    }
}

TEST(ManualPages, SynopsisAndOptionsAgreeWithTheOptionTables) {
    ExpectManualAgrees("treasure.6", kTreasureOptionTable);
    ExpectManualAgrees("trmake.6", trmake::kOptionTable);
}

// Every option once in --help, with its value and every line of its help,
// in the table's order; the usage lines name only options of the table.
template <typename Options>
void ExpectUsageAgrees(const OptionTable<Options>& table, const std::string& usage) {
    SCOPED_TRACE(table.program);
    std::istringstream text(usage);
    std::vector<std::string> synopsisWords;
    Named listed;
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        std::vector<std::string> split;
        for (std::string word; words >> word;) {
            split.push_back(word);
        }
        if (line.rfind("  --", 0) == 0) {
            listed.push_back(OptionsIn(split).front());
        } else if (listed.empty()) {
            // "[--roll LETTER [OPTION]...]", "--stats LETTER|all": the
            // value without its brackets and choices.
            for (const std::string& word : split) {
                const std::size_t begin = word.find_first_not_of('[');
                if (begin != std::string::npos) {
                    synopsisWords.push_back(
                        word.substr(begin, word.find_first_of("]|", begin) - begin));
                }
            }
        }
    }
    const Named inTable = TableOptions(table);
    EXPECT_EQ(listed, inTable);
    std::map<std::string, std::string> argumentOf(inTable.begin(), inTable.end());
    for (const auto& [name, argument] : OptionsIn(synopsisWords)) {
        ASSERT_EQ(argumentOf.count(name), 1u) << name;
        EXPECT_EQ(argument, argumentOf[name]) << name;
    }
    for (const ProgramOption<Options>& each : table.options) {
        std::istringstream lines(each.help);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_NE(usage.find(line + "\n"), std::string::npos) << line;
        }
    }
}

TEST(OptionTable, HelpOfBothProgramsComesFromTheirTables) {
    ExpectUsageAgrees(kTreasureOptionTable, kTreasureUsage);
    ExpectUsageAgrees(trmake::kOptionTable, trmake::kUsage);
}

// Mistakes in a table that no command line would show at once.
template <typename Options>
void ExpectSoundTable(const OptionTable<Options>& table) {
    SCOPED_TRACE(table.program);
    std::set<std::string> names{"help", "version"};
    for (const ProgramOption<Options>& each : table.options) {
        EXPECT_TRUE(names.insert(each.name).second) << each.name << " twice";
        EXPECT_NE(each.take, nullptr) << each.name;
        if (each.selects != kSelectsNoMode) {
            EXPECT_EQ(each.modes, 1u << each.selects) << each.name << " goes with its mode only";
        }
    }
    for (const ProgramOption<Options>& each : table.options) {
        const OptionFacts facts{each.name,    each.argument, each.modes,   each.help,
                                each.selects, each.notWith,  each.whyNotIn};
        for (const std::string& other : NotWithNames(facts)) {
            EXPECT_EQ(names.count(other), 1u) << each.name << " not with " << other;
        }
    }
}

TEST(OptionTable, EveryOptionIsNamedOnceAndGoesWithItsOwnMode) {
    ExpectSoundTable(kTreasureOptionTable);
    ExpectSoundTable(trmake::kOptionTable);
}

}  // namespace
}  // namespace orv
