/*
 * Keeps the roller supplied with keys from inside its own callbacks. RunBatchRolls queues the keys
 * for the first hoard and hands control to RunTreasure; when a roll is shown, the recorder queues
 * the keys for the next hoard or for quitting. The key queue is thus shared by the screen's
 * terminal and the recorder, and the state of the caller's log decides when the batch stops.
 */
#include "platform/headless/batch_rolls.h"

#include "common/random.h"
#include "common/screen.h"
#include "platform/headless/headless_terminal.h"
#include "treasure/menus/menus.h"

namespace orv {

namespace {

std::string Answer(bool yes) {
    return yes ? "y\r" : "n\r";
}

// Passes every roll on to the log and, when a roll reaches DONE, types what
// comes next: the key for DONE, then the next roll or Q.
class BatchRecorder : public RollRecorder {
  public:
    BatchRecorder(SessionLog& log, HeadlessTerminal& keys, const BatchRequest& request)
        : log_(log), keys_(keys), request_(request) {}

    HoardRecord& beginRoll(char treasureLetter, const RollOptions& options) override {
        return log_.beginRoll(treasureLetter, options);
    }

    void rollShown() override {
        log_.rollShown();
        // Asked only after the log has dealt with this roll, so an output found closed by then
        // ends the batch here. With a count of 3 and 3 rolls begun, 3 < 3 fails and Q is typed.
        const bool more = log_.rollsBegun() < request_.count && !log_.outputClosed();
        keys_.type(more ? " " + RollKeys(request_.treasureLetter, request_.options) : " q");
    }

  private:
    SessionLog& log_;
    HeadlessTerminal& keys_;
    const BatchRequest& request_;
};

}  // namespace

std::string RollKeys(char treasureLetter, const RollOptions& options) {
    const bool defaults = options.varySize == RollOptions{}.varySize &&
                          options.varyPurity == RollOptions{}.varyPurity &&
                          options.belowLevel9 == RollOptions{}.belowLevel9;
    std::string keys = "r";
    if (defaults) {
        keys += Answer(true);
    } else {
        // No to the defaults, then the three settings in the order the dialogue must ask for them,
        // then a closing yes.
        keys += Answer(false) + Answer(options.varySize) + Answer(options.varyPurity) +
                Answer(options.belowLevel9) + Answer(true);
    }
    keys += treasureLetter;
    keys += '\r';
    return keys;
}

void RunBatchRolls(const BatchRequest& request, SessionLog& log) {
    HeadlessTerminal keys;
    Screen out(keys);
    TwisterRandom random(request.seed);
    RollerState state;
    state.treasureFolders = request.treasureFolders;
    state.tables = request.tables;
    BatchRecorder recorder(log, keys, request);
    state.recorder = &recorder;
    keys.type(" " + RollKeys(request.treasureLetter, request.options));  // the title's key first
    RunTreasure(out, random, state);
}

}  // namespace orv
