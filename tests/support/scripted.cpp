#include "support/scripted.h"

#include <gtest/gtest.h>

namespace orv::test {

void ScriptedTerminal::type(std::string_view keys) {
    for (char ch : keys) {
        keys_.push_back(Key{static_cast<unsigned char>(ch)});
    }
}

void ScriptedTerminal::pressNonCharacterKey() {
    keys_.push_back(Key{});
}

Key ScriptedTerminal::waitKey(const Screen& screen) {
    waits_.push_back(screen);
    if (keys_.empty()) {
        throw InputEnded{};
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::delay(int milliseconds, const Screen&) {
    delays_.push_back(milliseconds);
}

void ScriptedRandom::addRolls(std::initializer_list<int> rolls) {
    for (int roll : rolls) {
        addRoll(roll);
    }
}

int ScriptedRandom::uniform(int n) {
    asked_.push_back(n);
    if (draws_.empty() || n <= 0) {
        return 0;
    }
    const int draw = draws_.front();
    draws_.pop_front();
    if (draw < 0 || draw >= n) {
        ADD_FAILURE() << "scripted draw " << draw << " is outside 0.." << n - 1 << " (draw number "
                      << asked_.size() << ")";
        return 0;
    }
    return draw;
}

}  // namespace orv::test
