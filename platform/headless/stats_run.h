// treasure --stats: many hoards of one treasure type, or of each of A to V,
// rolled on every core with the progress on standard error, and their
// figures printed as text, a table or JSON. No terminal is needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "treasure/state.h"
#include "treasure/tables/table_files.h"

namespace orv {

struct StatsRequest {
    char treasureLetter = 'a';  // lower case, or kAllTreasureTypes
    long long count = 0;        // hoards of each type
    int jobs = 0;               // threads; 0: one per core
    bool json = false;
    RollOptions options;
    std::uint32_t seed = 0;
    std::vector<std::string> treasureFolders{""};
    const LoadedTables* tables = nullptr;
};

// Runs the statistics and returns the exit status: 0; 1 when a file is
// missing or the figures could not be written; 130 when Ctrl-C stopped
// them; a RuntimeStop's code (a malformed file), said on standard error.
int RunStats(const StatsRequest& request);

}  // namespace orv
