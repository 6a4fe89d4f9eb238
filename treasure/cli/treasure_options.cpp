#include "treasure/cli/treasure_options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace orv {

const char* const kTreasureUsage =
    "Usage: treasure [--seed N] [--log FILE] [--dir DIR] [--roll LETTER [OPTION]...]\n"
    "       treasure [--seed N] [--dir DIR] --stats LETTER|all [OPTION]...\n"
    "       treasure --list-tables | --export-tables DIR\n"
    "  --seed N         seed the dice with N (0 to 4294967295) instead of the clock\n"
    "  --log FILE       append every roll to FILE as plain text\n"
    "  --dir DIR        read the treasure-type files from DIR, not the current folder\n"
    "  --roll LETTER    print hoards of type LETTER (A to V) without the full screen\n"
    "  --stats LETTER   roll many hoards of LETTER (all: each of A to V) and print\n"
    "                   what they are worth\n"
    "  --count N        with --roll: print N hoards (1 or more, default 1); with\n"
    "                   --stats: roll N hoards (1 to 100000000, default 10000)\n"
    "  --jobs N         with --stats: roll on N threads (default: one per core)\n"
    "  --json           with --roll or --stats: print JSON, one object a line\n"
    "  --markdown       with --roll: print each hoard as Markdown, for notes\n"
    "  --vary-size      with --roll or --stats: vary the size of gems\n"
    "  --vary-purity    with --roll or --stats: vary the purity of gems\n"
    "  --high-level     with --roll or --stats: characters of level 9 and up\n"
    "                   (full weapon forms)\n"
    "  --list-tables    list the tables a referee can replace, and what each decides\n"
    "  --export-tables DIR\n"
    "                   write every table into DIR as NAME.tsv, to edit and put\n"
    "                   beside the treasure-type files (no file is ever replaced)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "An option given more than once counts as given last.\n";

namespace {

enum TreasureOptionId : int {
    kSeed = kFirstProgramOptionId,
    kLog,
    kDir,
    kRoll,
    kCount,
    kJson,
    kVarySize,
    kVaryPurity,
    kHighLevel,
    kStats,
    kJobs,
    kMarkdown,
    kListTables,
    kExportTables,
};

const std::vector<LongOption> kTreasureOptions{
    {"seed", true, kSeed},
    {"log", true, kLog},
    {"dir", true, kDir},
    {"roll", true, kRoll},
    {"count", true, kCount},
    {"json", false, kJson},
    {"vary-size", false, kVarySize},
    {"vary-purity", false, kVaryPurity},
    {"high-level", false, kHighLevel},
    {"stats", true, kStats},
    {"jobs", true, kJobs},
    {"markdown", false, kMarkdown},
    {"list-tables", false, kListTables},
    {"export-tables", true, kExportTables},
};

// Digits only, no sign, blank or anything after them, within the type.
template <typename Number>
std::optional<Number> StrictWholeNumber(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<char> TreasureLetter(std::string_view text) {
    if (text.size() != 1) {
        return std::nullopt;
    }
    const char letter = LowerTreasureLetter(text[0]);
    if (letter < 'a' || letter > 'v') {
        return std::nullopt;
    }
    return letter;
}

// "all" in any case.
bool IsAll(std::string_view text) {
    return text.size() == 3 && LowerTreasureLetter(text[0]) == 'a' &&
           LowerTreasureLetter(text[1]) == 'l' && LowerTreasureLetter(text[2]) == 'l';
}

class TreasureOptionReader {
  public:
    std::optional<std::string> Take(int id, const char* value) {
        switch (id) {
            case kSeed:
                return TakeSeed(value);
            case kLog:
                return TakeName(options_.logPath, value, "file", "--log");
            case kDir:
                return TakeName(options_.dir, value, "folder", "--dir");
            case kRoll:
                return TakeRoll(value);
            case kCount:
                NoteBatchOnly("--count");
                return TakeCount(value);
            case kStats:
                return TakeStats(value);
            case kJobs:
                NoteOption(firstStatsOnly_, "--jobs");
                return TakeJobs(value);
            case kMarkdown:
                NoteOption(firstRollOnly_, "--markdown");
                options_.markdown = true;
                return std::nullopt;
            case kJson:
                NoteBatchOnly("--json");
                options_.json = true;
                return std::nullopt;
            case kVarySize:
                NoteBatchOnly("--vary-size");
                options_.rollOptions.varySize = true;
                return std::nullopt;
            case kVaryPurity:
                NoteBatchOnly("--vary-purity");
                options_.rollOptions.varyPurity = true;
                return std::nullopt;
            case kHighLevel:
                NoteBatchOnly("--high-level");
                options_.rollOptions.belowLevel9 = false;
                return std::nullopt;
            case kListTables:
                NoteTablesAction("--list-tables");
                options_.listTables = true;
                return std::nullopt;
            case kExportTables:
                NoteTablesAction("--export-tables");
                return TakeName(options_.exportTablesTo, value, "folder", "--export-tables");
        }
        return "unhandled option";
    }

    // Once every option is read: an option that does not go with the others.
    std::optional<std::string> MisplacedOption() const {
        const bool roll = options_.rollLetter.has_value();
        const bool stats = options_.statsLetter.has_value();
        if (badCount_) {
            return "invalid count " + Quoted(badCount_->c_str()) +
                   (stats ? " (with --stats, a whole number from 1 to " +
                                std::to_string(kMostStatsCount) + ")"
                          : " (a whole number from 1 to " +
                                std::to_string(std::numeric_limits<int>::max()) + ")");
        }
        if (!tablesAction_.empty() && (roll || stats)) {
            return tablesAction_ + (roll ? " and --roll" : " and --stats") +
                   " cannot be used together";
        }
        if (options_.listTables && !options_.exportTablesTo.empty()) {
            return std::string("--list-tables and --export-tables cannot be used together");
        }
        if (roll && stats) {
            return std::string("--roll and --stats cannot be used together");
        }
        if (!firstBatchOnly_.empty() && !roll && !stats) {
            return firstBatchOnly_ + " needs --roll or --stats";
        }
        if (!firstRollOnly_.empty() && !roll) {
            return firstRollOnly_ + " needs --roll";
        }
        if (!firstStatsOnly_.empty() && !stats) {
            return firstStatsOnly_ + " needs --stats";
        }
        if (options_.markdown && options_.json) {
            return std::string("--markdown and --json cannot be used together");
        }
        if (stats && !options_.logPath.empty()) {
            return std::string("--log cannot be used with --stats (nothing is shown to log)");
        }
        if (stats && options_.count > kMostStatsCount) {
            return "invalid count '" + std::to_string(options_.count) +
                   "' (with --stats, a whole number from 1 to " + std::to_string(kMostStatsCount) +
                   ")";
        }
        return std::nullopt;
    }

    // The options as read, with the defaults that depend on the others.
    TreasureCommandLine options() const {
        TreasureCommandLine options = options_;
        if (options.statsLetter && !countGiven_) {
            options.count = kDefaultStatsCount;
        }
        return options;
    }

  private:
    std::optional<std::string> TakeSeed(const char* value) {
        options_.seed = StrictWholeNumber<std::uint32_t>(value);
        if (!options_.seed) {
            return "invalid seed " + Quoted(value) + " (a whole number from 0 to 4294967295)";
        }
        return std::nullopt;
    }

    // A count that cannot be read is told once every option is read, with
    // the range of --stats when it is given.
    std::optional<std::string> TakeCount(const char* value) {
        const std::optional<int> count = StrictWholeNumber<int>(value);
        if (!count || *count < 1) {
            badCount_ = value;
            return std::nullopt;
        }
        badCount_.reset();
        options_.count = *count;
        countGiven_ = true;
        return std::nullopt;
    }

    std::optional<std::string> TakeStats(const char* value) {
        options_.statsLetter =
            IsAll(value) ? std::optional<char>(kAllTreasureTypes) : TreasureLetter(value);
        if (!options_.statsLetter) {
            return "invalid treasure type " + Quoted(value) + " (a letter from A to V, or all)";
        }
        return std::nullopt;
    }

    std::optional<std::string> TakeJobs(const char* value) {
        const std::optional<int> jobs = StrictWholeNumber<int>(value);
        if (!jobs || *jobs < 1 || *jobs > kMostJobs) {
            return "invalid number of jobs " + Quoted(value) + " (a whole number from 1 to " +
                   std::to_string(kMostJobs) + ")";
        }
        options_.jobs = *jobs;
        return std::nullopt;
    }

    std::optional<std::string> TakeRoll(const char* value) {
        options_.rollLetter = TreasureLetter(value);
        if (!options_.rollLetter) {
            return "invalid treasure type " + Quoted(value) + " (a letter from A to V)";
        }
        return std::nullopt;
    }

    static std::optional<std::string> TakeName(std::string& name, const char* value,
                                               const char* kind, const char* option) {
        name = value;
        if (name.empty()) {
            return std::string("empty ") + kind + " name for " + option;
        }
        return std::nullopt;
    }

    void NoteBatchOnly(const char* option) { NoteOption(firstBatchOnly_, option); }

    static void NoteOption(std::string& first, const char* option) {
        if (first.empty()) {
            first = option;
        }
    }

    void NoteTablesAction(const char* option) {
        if (tablesAction_.empty()) {
            tablesAction_ = option;
        }
    }

    TreasureCommandLine options_;
    bool countGiven_ = false;
    std::optional<std::string> badCount_;
    std::string firstBatchOnly_;  // needs --roll or --stats
    std::string firstRollOnly_;
    std::string firstStatsOnly_;
    std::string tablesAction_;
};

}  // namespace

CommandLineOutcome ParseTreasureCommandLine(int argc, char* const argv[]) {
    TreasureOptionReader reader;
    const CommandLineSyntax syntax{"treasure", kTreasureUsage, kTreasureOptions};
    const auto take = [&reader](int id, const char* value) { return reader.Take(id, value); };
    if (std::optional<CommandLineStop> stop = ReadOptions(syntax, argc, argv, take)) {
        return StopOutcome<TreasureCommandLine>(std::move(*stop));
    }
    if (std::optional<std::string> misplaced = reader.MisplacedOption()) {
        return StopOutcome<TreasureCommandLine>(CommandLineMistake("treasure", *misplaced));
    }
    return {reader.options(), 0, "", ""};
}

}  // namespace orv
