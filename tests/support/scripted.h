// Test doubles for what lies under the roller: scripted keys instead of a
// keyboard, scripted draws instead of the random generator.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"
#include "common/screen.h"

namespace orv::test {

// Hands out keys from a script; '\r' is Enter, '\b' is Backspace. When the
// script runs out the keyboard "ends" (InputEnded), so a test never hangs.
class ScriptedTerminal : public Terminal {
  public:
    explicit ScriptedTerminal(std::string_view keys = {}) { type(keys); }

    void type(std::string_view keys);
    void pressNonCharacterKey();

    Key waitKey(const Screen& screen) override;
    void delay(int milliseconds, const Screen& screen) override;

    // The screen as it stood at every key wait, in order.
    const std::vector<Screen>& waits() const { return waits_; }
    const std::vector<int>& delays() const { return delays_; }
    std::size_t keysLeft() const { return keys_.size(); }

  private:
    std::deque<Key> keys_;
    std::vector<Screen> waits_;
    std::vector<int> delays_;
};

// Hands out scripted draws and records every n asked for. Once the script
// is used up every draw is 0 (a roll of 1).
class ScriptedRandom : public Random {
  public:
    ScriptedRandom() = default;
    // The script as rolls of 1..n: the draw handed out is the roll minus 1.
    ScriptedRandom(std::initializer_list<int> rolls) { addRolls(rolls); }

    void addRolls(std::initializer_list<int> rolls);
    void addRoll(int roll) { draws_.push_back(roll - 1); }
    // A draw as the generator gives it, 0..n-1.
    void addDraw(int draw) { draws_.push_back(draw); }

    int uniform(int n) override;

    const std::vector<int>& asked() const { return asked_; }
    std::size_t remaining() const { return draws_.size(); }

  private:
    std::deque<int> draws_;
    std::vector<int> asked_;
};

}  // namespace orv::test
