#include "treasure/cli/treasure_options.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <variant>

namespace orv {

namespace {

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

using Taken = std::optional<std::string>;

Taken TakeSeed(TreasureCommandLine& options, const char* value) {
    options.seed = StrictWholeNumber<std::uint32_t>(value);
    if (!options.seed) {
        return "invalid seed " + Quoted(value) + " (a whole number from 0 to 4294967295)";
    }
    return std::nullopt;
}

Taken TakeName(std::string& name, const char* value, const char* kind, const char* option) {
    name = value;
    if (name.empty()) {
        return std::string("empty ") + kind + " name for " + option;
    }
    return std::nullopt;
}

Taken TakeRoll(TreasureCommandLine& options, const char* value) {
    options.rollLetter = TreasureLetter(value);
    if (!options.rollLetter) {
        return "invalid treasure type " + Quoted(value) + " (a letter from A to V)";
    }
    return std::nullopt;
}

Taken TakeStats(TreasureCommandLine& options, const char* value) {
    options.statsLetter =
        IsAll(value) ? std::optional<char>(kAllTreasureTypes) : TreasureLetter(value);
    if (!options.statsLetter) {
        return "invalid treasure type " + Quoted(value) + " (a letter from A to V, or all)";
    }
    return std::nullopt;
}

// The range of --stats is checked once the mode is known.
Taken TakeCount(TreasureCommandLine& options, const char* value) {
    const std::optional<int> count = StrictWholeNumber<int>(value);
    if (!count || *count < 1) {
        return "invalid count " + Quoted(value) + " (a whole number from 1 to " +
               std::to_string(std::numeric_limits<int>::max()) + ")";
    }
    options.count = *count;
    return std::nullopt;
}

Taken TakeJobs(TreasureCommandLine& options, const char* value) {
    const std::optional<int> jobs = StrictWholeNumber<int>(value);
    if (!jobs || *jobs < 1 || *jobs > kMostJobs) {
        return "invalid number of jobs " + Quoted(value) + " (a whole number from 1 to " +
               std::to_string(kMostJobs) + ")";
    }
    options.jobs = *jobs;
    return std::nullopt;
}

Taken TakeFormat(TreasureCommandLine& options, const char* value) {
    const std::optional<ExportFormat> format = ExportFormatNamed(value);
    if (!format) {
        return "invalid format " + Quoted(value) + " (one of " + ExportFormatNames() + ")";
    }
    options.format = *format;
    return std::nullopt;
}

using Mode = TreasureMode;
constexpr ModeSet kBatch = InModes({Mode::roll, Mode::stats});

}  // namespace

const OptionTable<TreasureCommandLine> kTreasureOptionTable{
    "treasure",
    "Usage: treasure [--seed N] [--log FILE] [--dir DIR] [--campaign FILE]\n"
    "                [--roll LETTER [OPTION]...]\n"
    "       treasure [--seed N] [--dir DIR] --stats LETTER|all [OPTION]...\n"
    "       treasure --list-tables | --export-tables DIR | --export-types DIR\n",
    {
        {.name = "seed",
         .argument = "N",
         .modes = kEveryMode,
         .help = "seed the dice with N (0 to 4294967295) instead of the clock",
         .take = TakeSeed},
        {.name = "log",
         .argument = "FILE",
         .modes = InModes(
             {Mode::screens, Mode::roll, Mode::listTables, Mode::exportTables, Mode::exportTypes}),
         .help = "append every roll to FILE as plain text",
         .take =
             [](TreasureCommandLine& options, const char* value) {
                 return TakeName(options.logPath, value, "file", "--log");
             },
         .whyNotIn = "nothing is shown to log"},
        {.name = "dir",
         .argument = "DIR",
         .modes = kEveryMode,
         .help = "read the treasure-type and table files from DIR, not the\n"
                 "current folder (the installed ones still come after it)",
         .take = [](TreasureCommandLine& options,
                    const char* value) { return TakeName(options.dir, value, "folder", "--dir"); }},
        {.name = "campaign",
         .argument = "FILE",
         .modes = InModes({Mode::screens, Mode::roll}),
         .help = "add every hoard that reaches DONE, or that --roll prints,\n"
                 "to the campaign FILE of trledger(1)",
         .take =
             [](TreasureCommandLine& options, const char* value) {
                 return TakeName(options.campaignPath, value, "file", "--campaign");
             },
         .whyNotIn = "no hoard is shown to keep"},
        {.name = "roll",
         .argument = "LETTER",
         .modes = InModes({Mode::roll}),
         .help = "print hoards of type LETTER (A to V) without the full screen",
         .take = TakeRoll,
         .selects = static_cast<int>(Mode::roll)},
        {.name = "stats",
         .argument = "LETTER",
         .modes = InModes({Mode::stats}),
         .help = "roll many hoards of LETTER (all: each of A to V) and print\n"
                 "what they are worth",
         .take = TakeStats,
         .selects = static_cast<int>(Mode::stats)},
        {.name = "count",
         .argument = "N",
         .modes = kBatch,
         .help = "with --roll: print N hoards (1 or more, default 1); with\n"
                 "--stats: roll N hoards (1 to 100000000, default 10000)",
         .take = TakeCount},
        {.name = "json",
         .argument = nullptr,
         .modes = kBatch,
         .help = "with --roll or --stats: print JSON, one object a line",
         .take =
             [](TreasureCommandLine& options, const char*) {
                 options.json = true;
                 return Taken();
             },
         .notWith = "foundry"},
        {.name = "jobs",
         .argument = "N",
         .modes = InModes({Mode::stats}),
         .help = "with --stats: roll on N threads (default: one per core)",
         .take = TakeJobs},
        {.name = "markdown",
         .argument = nullptr,
         .modes = InModes({Mode::roll}),
         .help = "with --roll: print each hoard as Markdown, for notes",
         .take =
             [](TreasureCommandLine& options, const char*) {
                 options.markdown = true;
                 return Taken();
             },
         .notWith = "json foundry"},
        {.name = "vary-size",
         .argument = nullptr,
         .modes = kBatch,
         .help = "with --roll or --stats: vary the size of gems",
         .take =
             [](TreasureCommandLine& options, const char*) {
                 options.rollOptions.varySize = true;
                 return Taken();
             }},
        {.name = "vary-purity",
         .argument = nullptr,
         .modes = kBatch,
         .help = "with --roll or --stats: vary the purity of gems",
         .take =
             [](TreasureCommandLine& options, const char*) {
                 options.rollOptions.varyPurity = true;
                 return Taken();
             }},
        {.name = "high-level",
         .argument = nullptr,
         .modes = kBatch,
         .help = "with --roll or --stats: characters of level 9 and up\n"
                 "(full weapon forms)",
         .take =
             [](TreasureCommandLine& options, const char*) {
                 options.rollOptions.belowLevel9 = false;
                 return Taken();
             }},
        {.name = "list-tables",
         .argument = nullptr,
         .modes = InModes({Mode::listTables}),
         .help = "list the tables a referee can replace, and what each decides",
         .take = [](TreasureCommandLine&, const char*) { return Taken(); },
         .selects = static_cast<int>(Mode::listTables)},
        {.name = "export-tables",
         .argument = "DIR",
         .modes = InModes({Mode::exportTables}),
         .help = "write every table into DIR as NAME.tsv, to edit and put\n"
                 "beside the treasure-type files (no file is ever replaced)",
         .take =
             [](TreasureCommandLine& options, const char* value) {
                 return TakeName(options.exportTablesTo, value, "folder", "--export-tables");
             },
         .selects = static_cast<int>(Mode::exportTables)},
        {.name = "export-types",
         .argument = "DIR",
         .modes = InModes({Mode::exportTypes}),
         .help = "write every treasure type found into DIR as a table",
         .take =
             [](TreasureCommandLine& options, const char* value) {
                 return TakeName(options.exportTypesTo, value, "folder", "--export-types");
             },
         .selects = static_cast<int>(Mode::exportTypes)},
        {.name = "format",
         .argument = "FORMAT",
         .modes = InModes({Mode::exportTables, Mode::exportTypes}),
         .help = "with --export-tables or --export-types: tsv (the default),\n"
                 "foundry (Foundry VTT roll tables) or obsidian (notes for\n"
                 "Obsidian's Dice Roller); foundry and obsidian write the\n"
                 "referee's tables in force too",
         .take = TakeFormat},
        {.name = "foundry",
         .argument = "DIR",
         .modes = InModes({Mode::roll}),
         .help = "with --roll: write each hoard into DIR as a Foundry VTT\n"
                 "journal entry, hoard-L-SEED-N.json, and print its name",
         .take =
             [](TreasureCommandLine& options, const char* value) {
                 return TakeName(options.foundryTo, value, "folder", "--foundry");
             }},
    },
    "An option given more than once counts as given last.\n",
};

const std::string kTreasureUsage = UsageText(kTreasureOptionTable);

CommandLineOutcome ParseTreasureCommandLine(int argc, char* const argv[]) {
    auto read = ReadOptionTable(kTreasureOptionTable, argc, argv);
    if (CommandLineStop* stop = std::get_if<CommandLineStop>(&read)) {
        return StopOutcome<TreasureCommandLine>(std::move(*stop));
    }
    OptionsRead<TreasureCommandLine>& taken = std::get<OptionsRead<TreasureCommandLine>>(read);
    TreasureCommandLine& options = taken.options;
    options.mode = static_cast<TreasureMode>(taken.mode);
    if (options.mode == TreasureMode::stats) {
        if (!taken.wasGiven("count")) {
            options.count = kDefaultStatsCount;
        }
        if (options.count > kMostStatsCount) {
            return StopOutcome<TreasureCommandLine>(
                CommandLineMistake("treasure", "invalid count '" + std::to_string(options.count) +
                                                   "' (with --stats, a whole number from 1 to " +
                                                   std::to_string(kMostStatsCount) + ")"));
        }
    }
    return {std::move(options), 0, "", ""};
}

}  // namespace orv
