// The set-up of a run of statistics, the same on the terminal (--stats) and
// in the browser: each treasure type's file read once, before the first
// hoard is rolled, and the tables in force attached.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "treasure/state.h"
#include "treasure/stats/hoard_stats.h"
#include "treasure/tables/table_files.h"

namespace orv {

// The letter's set-up on the tables in force, its file read from the first
// folder that has it. Nothing when none has it; throws RuntimeStop on a
// malformed file.
std::optional<StatsSetup> PrepareStatsOn(char treasureLetter, const RollOptions& options,
                                         const std::vector<std::string>& folders,
                                         const LoadedTables& tables);

// The set-ups of several letters, in order, or the first letter whose file
// is missing.
struct StatsSetups {
    std::vector<StatsSetup> setups;
    std::optional<char> missing;
};
StatsSetups PrepareStatsLetters(const std::string& letters, const RollOptions& options,
                                const std::vector<std::string>& folders,
                                const LoadedTables& tables);

}  // namespace orv
