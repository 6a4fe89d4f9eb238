#include "treasure/cli/treasure_options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace orv {

const char* const kTreasureUsage =
    "Usage: treasure [--seed N] [--log FILE] [--dir DIR] [--roll LETTER [OPTION]...]\n"
    "       treasure --list-tables | --export-tables DIR\n"
    "  --seed N         seed the dice with N (0 to 4294967295) instead of the clock\n"
    "  --log FILE       append every roll to FILE as plain text\n"
    "  --dir DIR        read the treasure-type files from DIR, not the current folder\n"
    "  --roll LETTER    print hoards of type LETTER (A to V) without the full screen\n"
    "  --count N        with --roll: print N hoards (1 or more, default 1)\n"
    "  --json           with --roll: print one JSON object a line instead of text\n"
    "  --vary-size      with --roll: vary the size of gems\n"
    "  --vary-purity    with --roll: vary the purity of gems\n"
    "  --high-level     with --roll: characters of level 9 and up (full weapon forms)\n"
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

    // Once every option is read: a batch option without --roll, or two
    // actions asked at once.
    std::optional<std::string> MisplacedOption() const {
        if (!tablesAction_.empty() && options_.rollLetter) {
            return tablesAction_ + " and --roll cannot be used together";
        }
        if (options_.listTables && !options_.exportTablesTo.empty()) {
            return std::string("--list-tables and --export-tables cannot be used together");
        }
        if (!firstBatchOnly_.empty() && !options_.rollLetter) {
            return firstBatchOnly_ + " needs --roll";
        }
        return std::nullopt;
    }

    const TreasureCommandLine& options() const { return options_; }

  private:
    std::optional<std::string> TakeSeed(const char* value) {
        options_.seed = StrictWholeNumber<std::uint32_t>(value);
        if (!options_.seed) {
            return "invalid seed " + Quoted(value) + " (a whole number from 0 to 4294967295)";
        }
        return std::nullopt;
    }

    std::optional<std::string> TakeCount(const char* value) {
        const std::optional<int> count = StrictWholeNumber<int>(value);
        if (!count || *count < 1) {
            return "invalid count " + Quoted(value) + " (a whole number from 1 to " +
                   std::to_string(std::numeric_limits<int>::max()) + ")";
        }
        options_.count = *count;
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

    void NoteBatchOnly(const char* option) {
        if (firstBatchOnly_.empty()) {
            firstBatchOnly_ = option;
        }
    }

    void NoteTablesAction(const char* option) {
        if (tablesAction_.empty()) {
            tablesAction_ = option;
        }
    }

    TreasureCommandLine options_;
    std::string firstBatchOnly_;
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
