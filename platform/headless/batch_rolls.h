// Batch rolls: hoards rolled without a terminal, for scripts and notes. The
// roller itself runs on a headless screen with the keys a referee would
// type, so a batch shows exactly what a session with the same seed shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "treasure/record/session_log.h"
#include "treasure/state.h"

namespace orv {

struct BatchRequest {
    char treasureLetter = 'a';
    int count = 1;
    RollOptions options;
    std::uint32_t seed = 0;
    std::vector<std::string> treasureFolders{""};
    const RollTables* tables = &BuiltInTables();
};

// The keys that roll one hoard from the main menu: R, the options
// dialogue, the letter.
std::string RollKeys(char treasureLetter, const RollOptions& options);

// Rolls request.count hoards as a session started with the request's seed,
// each told to the log as it reaches DONE. Stops early when the log's
// standard output has gone away. Lets RuntimeStop through.
void RunBatchRolls(const BatchRequest& request, SessionLog& log);

}  // namespace orv
