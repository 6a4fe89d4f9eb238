// treasure's command line: the interactive roller's options and those of
// the batch rolls (--roll), read before any screen is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/command_line.h"
#include "common/option_table.h"
#include "treasure/export/exports.h"
#include "treasure/state.h"

namespace orv {

// --stats all: every treasure type, A to V.
constexpr char kAllTreasureTypes = '*';

// What treasure does, chosen by at most one option: the screens (none),
// batch rolls (--roll), statistics (--stats), the list of the tables
// (--list-tables) or their export (--export-tables). Named in this order
// when two are asked for.
enum class TreasureMode { screens, listTables, exportTables, exportTypes, roll, stats };

struct TreasureCommandLine {
    TreasureMode mode = TreasureMode::screens;
    std::optional<std::uint32_t> seed;  // --seed N, 0..4294967295
    std::string logPath;                // --log FILE; empty: none
    std::string dir;                    // --dir DIR; empty: current directory
    std::optional<char> rollLetter;  // --roll LETTER (a..v, either case), stored lower case: batch
    // --stats LETTER, stored lower case, or kAllTreasureTypes: statistics
    std::optional<char> statsLetter;
    int count = 1;            // --count N: with --roll 1 or more (default 1), with --stats at most
                              // kMostStatsCount (default kDefaultStatsCount)
    int jobs = 0;             // --jobs N, with --stats; 0: one per core
    bool json = false;        // --json, batch or statistics
    bool markdown = false;    // --markdown, batch only
    RollOptions rollOptions;  // --vary-size, --vary-purity, --high-level (belowLevel9=false), batch
                              // or statistics
    std::string exportTablesTo;  // --export-tables DIR: write them there and stop
    std::string exportTypesTo;   // --export-types DIR: the treasure types as tables there
    ExportFormat format = ExportFormat::tsv;  // --format, with --export-tables or --export-types
    std::string foundryTo;     // --foundry DIR, with --roll: each hoard a journal entry there
    std::string campaignPath;  // --campaign FILE: keep every hoard shown there; empty: none
};

constexpr int kDefaultStatsCount = 10000;
constexpr int kMostStatsCount = 100000000;
constexpr int kMostJobs = 1024;

using CommandLineOutcome = CommandLineOutcomeFor<TreasureCommandLine>;

// Every option of treasure, in the order --help lists them, with the modes
// it goes with.
extern const OptionTable<TreasureCommandLine> kTreasureOptionTable;

// The --help text.
extern const std::string kTreasureUsage;

// Reads treasure's command line by kTreasureOptionTable; see
// CommandLineOutcomeFor, ReadOptions and ModeOfOptions. An option given
// twice counts as given last. The mode's defaults are filled in: --count
// with --stats is 10000 unless given, and at most kMostStatsCount.
CommandLineOutcome ParseTreasureCommandLine(int argc, char* const argv[]);

}  // namespace orv
