// A terminal with no screen under it: keys come from a queue, delays pass
// at once, nothing is painted. Batch rolls run the roller on it.
#pragma once

#include <deque>
#include <string_view>

#include "common/screen.h"

namespace orv {

class HeadlessTerminal : public Terminal {
  public:
    // '\r' is Enter.
    void type(std::string_view keys);

    // The next key typed; with none left, a blank, the key that answers a
    // pause. A program that keeps asking past that has gone astray and
    // gets the end of input.
    Key waitKey(const Screen& screen) override;
    void delay(int milliseconds, const Screen& screen) override;

  private:
    static constexpr int kIdleKeysAtMost = 1000;
    std::deque<Key> keys_;
    int idleKeys_ = 0;
};

}  // namespace orv
