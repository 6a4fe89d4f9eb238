// treasure's command line: the interactive roller's options and those of
// the batch rolls (--roll), read before any screen is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/command_line.h"
#include "treasure/state.h"

namespace orv {

// --stats all: every treasure type, A to V.
constexpr char kAllTreasureTypes = '*';

struct TreasureCommandLine {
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
    bool listTables = false;  // --list-tables: print the tables and stop
    std::string exportTablesTo;  // --export-tables DIR: write them there and stop; empty: not asked
    std::string campaignPath;    // --campaign FILE: keep every hoard shown there; empty: none
};

constexpr int kDefaultStatsCount = 10000;
constexpr int kMostStatsCount = 100000000;
constexpr int kMostJobs = 1024;

using CommandLineOutcome = CommandLineOutcomeFor<TreasureCommandLine>;

// The --help text.
extern const char* const kTreasureUsage;

// Reads treasure's command line; see CommandLineOutcomeFor and ReadOptions.
// An option given twice counts as given last. The batch options (--count,
// --json, --vary-size, --vary-purity, --high-level) need --roll or --stats;
// --markdown needs --roll, and not with --json; --jobs needs --stats, which
// takes neither --roll nor --log; --list-tables and --export-tables go with
// no other action; --campaign goes with the screens or --roll.
CommandLineOutcome ParseTreasureCommandLine(int argc, char* const argv[]);

}  // namespace orv
