// What one roll showed, kept beside the screen for the log: the hoard, the
// date and time the roll began, and the lines the screen ended while the
// hoard was shown.
#pragma once

#include <string>
#include <vector>

#include "treasure/record/hoard.h"
#include "treasure/state.h"

namespace orv {

struct HoardRecord : Hoard {
    std::string started;             // local date and time the roll began
    std::vector<std::string> lines;  // every line shown, once, in the order written
    bool shown = false;              // reached DONE
};

// Told of every roll of a session. The roll dialogue rolls the hoard into
// the record it is handed and keeps the lines shown in it.
class RollRecorder {
  public:
    virtual ~RollRecorder() = default;
    virtual HoardRecord& beginRoll(char treasureLetter, const RollOptions& options) = 0;
    // The roll reached DONE (before its key is read).
    virtual void rollShown() = 0;
};

}  // namespace orv
