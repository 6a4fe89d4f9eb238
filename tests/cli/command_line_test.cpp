// The command lines of both programs: what each one runs with, or the stop
// it asks for (help, version, or one line naming the mistake and status 2).
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "treasure/cli/treasure_options.h"
#include "trmake/options.h"

namespace orv {
namespace {

// argv as main gets it: the program's name first, a null pointer last.
class Argv {
  public:
    Argv(const char* program, const std::vector<std::string>& args) : texts_{program} {
        texts_.insert(texts_.end(), args.begin(), args.end());
        for (std::string& text : texts_) {
            pointers_.push_back(text.data());
        }
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(texts_.size()); }
    char* const* argv() const { return pointers_.data(); }

  private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

CommandLineOutcome ParseTreasure(const std::vector<std::string>& args) {
    const Argv argv("treasure", args);
    return ParseTreasureCommandLine(argv.argc(), argv.argv());
}

trmake::CommandLineOutcome ParseTrmake(const std::vector<std::string>& args) {
    const Argv argv("trmake", args);
    return trmake::ParseCommandLine(argv.argc(), argv.argv());
}

std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args) {
        joined += "[" + arg + "]";
    }
    return joined;
}

// Every field, so that a failure shows what differs.
std::string Describe(const TreasureCommandLine& options) {
    std::ostringstream text;
    text << "seed=" << (options.seed ? std::to_string(*options.seed) : "none")
         << " log=" << Quoted(options.logPath) << " dir=" << Quoted(options.dir)
         << " roll=" << (options.rollLetter ? std::string(1, *options.rollLetter) : "none")
         << " stats=" << (options.statsLetter ? std::string(1, *options.statsLetter) : "none")
         << " count=" << options.count << " jobs=" << options.jobs << " json=" << options.json
         << " markdown=" << options.markdown << " varySize=" << options.rollOptions.varySize
         << " varyPurity=" << options.rollOptions.varyPurity
         << " belowLevel9=" << options.rollOptions.belowLevel9;
    return text.str();
}

TreasureCommandLine Batch(char letter) {
    TreasureCommandLine options;
    options.rollLetter = letter;
    return options;
}

TreasureCommandLine WithSeed(std::uint32_t seed) {
    TreasureCommandLine options;
    options.seed = seed;
    return options;
}

TreasureCommandLine WithLog(const std::string& path) {
    TreasureCommandLine options;
    options.logPath = path;
    return options;
}

TreasureCommandLine WithDir(const std::string& dir) {
    TreasureCommandLine options;
    options.dir = dir;
    return options;
}

TreasureCommandLine BatchCount(char letter, int count) {
    TreasureCommandLine options = Batch(letter);
    options.count = count;
    return options;
}

TreasureCommandLine BatchJson(char letter) {
    TreasureCommandLine options = Batch(letter);
    options.json = true;
    return options;
}

TreasureCommandLine BatchWith(char letter, RollOptions rollOptions) {
    TreasureCommandLine options = Batch(letter);
    options.rollOptions = rollOptions;
    return options;
}

TreasureCommandLine BatchMarkdown(char letter) {
    TreasureCommandLine options = Batch(letter);
    options.markdown = true;
    return options;
}

// --stats with its default count unless one is given.
TreasureCommandLine Stats(char letter, int count = kDefaultStatsCount, int jobs = 0) {
    TreasureCommandLine options;
    options.statsLetter = letter;
    options.count = count;
    options.jobs = jobs;
    return options;
}

TreasureCommandLine StatsWith(char letter, RollOptions rollOptions, bool json) {
    TreasureCommandLine options = Stats(letter);
    options.rollOptions = rollOptions;
    options.json = json;
    return options;
}

TreasureCommandLine Everything() {
    TreasureCommandLine options;
    options.seed = 7;
    options.logPath = "notes.log";
    options.dir = "/srv/hoards";
    options.rollLetter = 'h';
    options.count = 10;
    options.json = true;
    options.rollOptions = {true, true, false};
    return options;
}

struct RunCase {
    std::vector<std::string> args;
    TreasureCommandLine expected;
};

TEST(TreasureCommandLine, RunsWithTheOptionsGiven) {
    const std::vector<RunCase> cases{
        {{}, {}},
        {{"--"}, {}},
        {{"--seed", "0"}, WithSeed(0)},
        {{"--seed=4294967295"}, WithSeed(4294967295u)},
        {{"--seed", "0042"}, WithSeed(42)},
        {{"--log", "rolls.log"}, WithLog("rolls.log")},
        {{"--log=my rolls.log"}, WithLog("my rolls.log")},
        {{"--log", "-"}, WithLog("-")},
        {{"--log=a=b"}, WithLog("a=b")},
        {{"--dir", "/srv/hoards"}, WithDir("/srv/hoards")},
        {{"--dir=types"}, WithDir("types")},
        {{"--roll", "h"}, Batch('h')},
        {{"--roll=H"}, Batch('h')},
        {{"--roll", "a"}, Batch('a')},
        {{"--roll", "V"}, Batch('v')},
        {{"--roll", "h", "--count", "3"}, BatchCount('h', 3)},
        {{"--roll", "h", "--count=2147483647"}, BatchCount('h', 2147483647)},
        {{"--count", "5", "--roll", "b"}, BatchCount('b', 5)},
        {{"--roll", "c", "--json"}, BatchJson('c')},
        {{"--roll", "d", "--vary-size"}, BatchWith('d', {true, false, true})},
        {{"--roll", "d", "--vary-purity"}, BatchWith('d', {false, true, true})},
        {{"--roll", "d", "--high-level"}, BatchWith('d', {false, false, false})},
        {{"--roll", "h", "--markdown"}, BatchMarkdown('h')},
        {{"--stats", "h"}, Stats('h')},
        {{"--stats=H", "--count", "100000000"}, Stats('h', 100000000)},
        {{"--stats", "all"}, Stats(kAllTreasureTypes)},
        {{"--stats", "ALL", "--count=5", "--jobs", "8"}, Stats(kAllTreasureTypes, 5, 8)},
        {{"--jobs", "1", "--stats", "v", "--jobs", "1024"}, Stats('v', kDefaultStatsCount, 1024)},
        {{"--stats", "a", "--json", "--vary-size", "--vary-purity", "--high-level"},
         StatsWith('a', {true, true, false}, true)},
        {{"--st", "b", "--high"}, StatsWith('b', {false, false, false}, false)},
        {{"--seed", "7", "--log", "notes.log", "--dir", "/srv/hoards", "--roll", "h", "--count",
          "10", "--json", "--vary-size", "--vary-purity", "--high-level"},
         Everything()},
        {{"--seed=7", "--log=notes.log", "--dir=/srv/hoards", "--roll=h", "--count=10", "--json",
          "--vary-size", "--vary-purity", "--high-level", "--"},
         Everything()},
        // Given twice: the last one counts.
        {{"--seed", "1", "--seed", "2"}, WithSeed(2)},
        {{"--roll", "a", "--roll", "h", "--count", "9", "--count", "4"}, BatchCount('h', 4)},
        {{"--log", "a.log", "--log=b.log"}, WithLog("b.log")},
        // A unique beginning stands for the option.
        {{"--se", "3"}, WithSeed(3)},
        {{"--roll", "d", "--high"}, BatchWith('d', {false, false, false})},
    };
    for (const RunCase& each : cases) {
        SCOPED_TRACE(Joined(each.args));
        const CommandLineOutcome outcome = ParseTreasure(each.args);
        ASSERT_TRUE(outcome.run.has_value()) << outcome.err;
        EXPECT_EQ(Describe(*outcome.run), Describe(each.expected));
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "");
    }
}

struct MistakeCase {
    std::vector<std::string> args;
    std::string line;  // after "treasure: "
};

TEST(TreasureCommandLine, StopsAtAMistakeWithOneLineAndStatus2) {
    const std::string badSeed = " (a whole number from 0 to 4294967295)";
    const std::string badType = " (a letter from A to V)";
    const std::string badCount = " (a whole number from 1 to 2147483647)";
    const std::vector<MistakeCase> cases{
        // Options that are not there.
        {{"--frob"}, "unrecognized option '--frob'"},
        {{"--frob=1"}, "unrecognized option '--frob=1'"},
        {{"-x"}, "unrecognized option '-x'"},
        {{"-seed", "1"}, "unrecognized option '-seed'"},
        {{"--seed", "1", "--frob", "--help"}, "unrecognized option '--frob'"},
        {{"--vary"}, "option '--vary' is ambiguous (--vary-size, --vary-purity)"},
        {{"--roll", "h", "--vary=1"}, "option '--vary' is ambiguous (--vary-size, --vary-purity)"},
        // Values missing or not wanted.
        {{"--seed"}, "option '--seed' requires an argument"},
        {{"--log"}, "option '--log' requires an argument"},
        {{"--dir"}, "option '--dir' requires an argument"},
        {{"--roll"}, "option '--roll' requires an argument"},
        {{"--roll", "h", "--count"}, "option '--count' requires an argument"},
        {{"--roll", "h", "--json=yes"}, "option '--json' doesn't allow an argument"},
        {{"--roll", "h", "--vary-size="}, "option '--vary-size' doesn't allow an argument"},
        {{"--help=all"}, "option '--help' doesn't allow an argument"},
        {{"--version=1"}, "option '--version' doesn't allow an argument"},
        // Bad seeds.
        {{"--seed", "abc"}, "invalid seed 'abc'" + badSeed},
        {{"--seed="}, "invalid seed ''" + badSeed},
        {{"--seed", "-1"}, "invalid seed '-1'" + badSeed},
        {{"--seed", "+1"}, "invalid seed '+1'" + badSeed},
        {{"--seed", " 1"}, "invalid seed ' 1'" + badSeed},
        {{"--seed", "1 "}, "invalid seed '1 '" + badSeed},
        {{"--seed", "12x"}, "invalid seed '12x'" + badSeed},
        {{"--seed", "1.5"}, "invalid seed '1.5'" + badSeed},
        {{"--seed", "0x10"}, "invalid seed '0x10'" + badSeed},
        {{"--seed", "4294967296"}, "invalid seed '4294967296'" + badSeed},
        {{"--seed", "18446744073709551617"}, "invalid seed '18446744073709551617'" + badSeed},
        {{"--seed", "1\n2"}, "invalid seed '1?2'" + badSeed},
        // Bad treasure types.
        {{"--roll", "x"}, "invalid treasure type 'x'" + badType},
        {{"--roll", "w"}, "invalid treasure type 'w'" + badType},
        {{"--roll", "W"}, "invalid treasure type 'W'" + badType},
        {{"--roll", "1"}, "invalid treasure type '1'" + badType},
        {{"--roll", "hh"}, "invalid treasure type 'hh'" + badType},
        {{"--roll", " h"}, "invalid treasure type ' h'" + badType},
        {{"--roll="}, "invalid treasure type ''" + badType},
        // Bad counts.
        {{"--roll", "h", "--count", "0"}, "invalid count '0'" + badCount},
        {{"--roll", "h", "--count", "-3"}, "invalid count '-3'" + badCount},
        {{"--roll", "h", "--count", "+3"}, "invalid count '+3'" + badCount},
        {{"--roll", "h", "--count=3x"}, "invalid count '3x'" + badCount},
        {{"--roll", "h", "--count="}, "invalid count ''" + badCount},
        {{"--roll", "h", "--count", "2147483648"}, "invalid count '2147483648'" + badCount},
        // Empty names.
        {{"--log="}, "empty file name for --log"},
        {{"--log", ""}, "empty file name for --log"},
        {{"--dir="}, "empty folder name for --dir"},
        {{"--dir", ""}, "empty folder name for --dir"},
        // Arguments that are not options, also after "--".
        {{"h"}, "unexpected argument 'h'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--seed", "1", "rolls.log"}, "unexpected argument 'rolls.log'"},
        {{"h", "--seed", "1"}, "unexpected argument 'h'"},
        {{"--", "h"}, "unexpected argument 'h'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        // Batch options without --roll or --stats, the first one named.
        {{"--count", "3"}, "--count needs --roll or --stats"},
        {{"--json"}, "--json needs --roll or --stats"},
        {{"--vary-size"}, "--vary-size needs --roll or --stats"},
        {{"--vary-purity"}, "--vary-purity needs --roll or --stats"},
        {{"--high-level"}, "--high-level needs --roll or --stats"},
        {{"--seed", "3", "--json", "--count", "2"}, "--json needs --roll or --stats"},
        {{"--cou=2"}, "--count needs --roll or --stats"},
        // Options of one of the two only, and those that do not go together.
        {{"--markdown"}, "--markdown needs --roll"},
        {{"--stats", "h", "--markdown"}, "--markdown needs --roll"},
        {{"--jobs", "2"}, "--jobs needs --stats"},
        {{"--roll", "h", "--jobs", "2"}, "--jobs needs --stats"},
        {{"--roll", "h", "--stats", "h"}, "--roll and --stats cannot be used together"},
        {{"--roll", "h", "--markdown", "--json"}, "--markdown and --json cannot be used together"},
        {{"--stats", "h", "--log", "a.log"},
         "--log cannot be used with --stats (nothing is shown to log)"},
        {{"--stats", "h", "--campaign", "c.sqlite"},
         "--campaign cannot be used with --stats (no hoard is shown to keep)"},
        {{"--list-tables", "--campaign", "c.sqlite"},
         "--campaign cannot be used with --list-tables (no hoard is shown to keep)"},
        {{"--campaign="}, "empty file name for --campaign"},
        {{"--j"}, "option '--j' is ambiguous (--json, --jobs)"},
        // Bad statistics.
        {{"--stats", "w"}, "invalid treasure type 'w' (a letter from A to V, or all)"},
        {{"--stats", "alll"}, "invalid treasure type 'alll' (a letter from A to V, or all)"},
        {{"--stats="}, "invalid treasure type '' (a letter from A to V, or all)"},
        {{"--stats", "h", "--count", "100000001"},
         "invalid count '100000001' (with --stats, a whole number from 1 to 100000000)"},
        {{"--stats", "h", "--jobs", "0"},
         "invalid number of jobs '0' (a whole number from 1 to 1024)"},
        {{"--stats", "h", "--jobs", "1025"},
         "invalid number of jobs '1025' (a whole number from 1 to 1024)"},
        {{"--stats", "h", "--jobs=two"},
         "invalid number of jobs 'two' (a whole number from 1 to 1024)"},
    };
    for (const MistakeCase& each : cases) {
        SCOPED_TRACE(Joined(each.args));
        const CommandLineOutcome outcome = ParseTreasure(each.args);
        EXPECT_FALSE(outcome.run.has_value());
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "treasure: " + each.line + "\nTry 'treasure --help'.\n");
    }
}

// --campaign goes with the screens and with --roll, and changes nothing else.
TEST(TreasureCommandLine, CampaignWithTheScreensOrRoll) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--campaign", "c.sqlite"},
                                                 {"--roll", "h", "--campaign=c.sqlite", "--json"},
                                                 {"--seed", "7", "--camp", "c.sqlite"}}) {
        SCOPED_TRACE(Joined(args));
        const CommandLineOutcome outcome = ParseTreasure(args);
        ASSERT_TRUE(outcome.run.has_value()) << outcome.err;
        EXPECT_EQ(outcome.run->campaignPath, "c.sqlite");
    }
    EXPECT_EQ(ParseTreasure({"--roll", "h"}).run->campaignPath, "");
}

struct StopCase {
    std::vector<std::string> args;
    std::string out;
};

TEST(TreasureCommandLine, HelpAndVersionStopWithStatus0WhereTheyStand) {
    const std::string version = "treasure 1.1.0\n";
    const std::vector<StopCase> cases{
        {{"--help"}, kTreasureUsage},
        {{"--he"}, kTreasureUsage},
        {{"--version"}, version},
        {{"--vers"}, version},
        {{"--help", "--version"}, kTreasureUsage},
        {{"--version", "--help"}, version},
        // What follows is not read.
        {{"--help", "--frob", "h"}, kTreasureUsage},
        {{"--seed", "1", "--version", "--seed", "x"}, version},
        {{"--count", "2", "--help"}, kTreasureUsage},
    };
    for (const StopCase& each : cases) {
        SCOPED_TRACE(Joined(each.args));
        const CommandLineOutcome outcome = ParseTreasure(each.args);
        EXPECT_FALSE(outcome.run.has_value());
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, each.out);
        EXPECT_EQ(outcome.err, "");
    }
}

// "  --name ARG   what it does", one line each, within 80 columns.
TEST(TreasureCommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
    std::istringstream usage(kTreasureUsage);
    std::vector<std::string> lines;
    for (std::string line; std::getline(usage, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        lines.push_back(line);
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("Usage: treasure ", 0), 0u) << lines.front();
    const std::vector<std::string> options{
        "--seed N ",      "--log FILE ",   "--dir DIR ", "--roll LETTER ", "--stats LETTER ",
        "--count N ",     "--jobs N ",     "--json ",    "--markdown ",    "--vary-size ",
        "--vary-purity ", "--high-level ", "--help ",    "--version "};
    for (const std::string& option : options) {
        int found = 0;
        for (const std::string& line : lines) {
            if (line.rfind("  " + option, 0) == 0 && line.size() > option.size() + 4) {
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << option;
    }
}

// getopt_long keeps its place between calls; a stop half-way through a
// word of short options must not leak into the next command line.
TEST(TreasureCommandLine, ReadsEachCommandLineAfresh) {
    EXPECT_EQ(ParseTreasure({"-ab"}).err,
              "treasure: unrecognized option '-ab'\nTry 'treasure --help'.\n");
    const CommandLineOutcome next = ParseTreasure({"--seed", "5"});
    ASSERT_TRUE(next.run.has_value()) << next.err;
    EXPECT_EQ(next.run->seed, 5u);
    EXPECT_EQ(ParseTreasure({"--seed", "1", "--json", "x"}).status, 2);
    const CommandLineOutcome after = ParseTreasure({});
    ASSERT_TRUE(after.run.has_value()) << after.err;
    EXPECT_FALSE(after.run->seed.has_value());
}

TEST(TrmakeCommandLine, RunsOnlyWithoutArguments) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--"}}) {
        SCOPED_TRACE(Joined(args));
        const trmake::CommandLineOutcome outcome = ParseTrmake(args);
        EXPECT_TRUE(outcome.run.has_value()) << outcome.err;
        EXPECT_EQ(outcome.out + outcome.err, "");
    }
}

TEST(TrmakeCommandLine, StopsForHelpVersionOrAMistake) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string errLine;  // after "trmake: "; empty: no error
    };
    const std::vector<Case> cases{
        {{"--help"}, 0, trmake::kUsage, ""},
        {{"--h"}, 0, trmake::kUsage, ""},
        {{"--version"}, 0, "trmake 1.1.0\n", ""},
        {{"--version", "extra"}, 0, "trmake 1.1.0\n", ""},
        {{"--bogus"}, 2, "", "unrecognized option '--bogus'"},
        {{"--seed", "1"}, 2, "", "unrecognized option '--seed'"},
        {{"-h"}, 2, "", "unrecognized option '-h'"},
        {{"--help=me"}, 2, "", "option '--help' doesn't allow an argument"},
        {{"tra.txt"}, 2, "", "unexpected argument 'tra.txt'"},
        {{"--", "--help"}, 2, "", "unexpected argument '--help'"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(Joined(each.args));
        const trmake::CommandLineOutcome outcome = ParseTrmake(each.args);
        EXPECT_FALSE(outcome.run.has_value());
        EXPECT_EQ(outcome.status, each.status);
        EXPECT_EQ(outcome.out, each.out);
        EXPECT_EQ(outcome.err, each.errLine.empty()
                                   ? ""
                                   : "trmake: " + each.errLine + "\nTry 'trmake --help'.\n");
    }
}

}  // namespace
}  // namespace orv
