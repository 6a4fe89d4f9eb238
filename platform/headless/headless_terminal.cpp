/*
 * Hands out queued keys in the order typed, then blanks up to a limit.
 */
#include "platform/headless/headless_terminal.h"

namespace orv {

void HeadlessTerminal::type(std::string_view keys) {
    for (char ch : keys) {
        keys_.push_back(Key{static_cast<unsigned char>(ch)});
    }
}

Key HeadlessTerminal::waitKey(const Screen&) {
    if (!keys_.empty()) {
        idleKeys_ = 0;
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    // The 1001st request in a row that finds the queue empty throws; a queued key restarts the
    // count.
    if (++idleKeys_ > kIdleKeysAtMost) {
        throw InputEnded{};
    }
    return Key{' '};
}

void HeadlessTerminal::delay(int, const Screen&) {}

}  // namespace orv
