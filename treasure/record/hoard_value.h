// What a hoard is worth: its coins at the game's rates and every gem, piece
// of jewelry and special treasure at its value; magic items carry no value.
// In copper pieces, so that every sum is exact.
#pragma once

#include <cstdint>

#include "treasure/record/hoard.h"

namespace orv {

constexpr long long kCopperPerGold = 100;

// The coins a shown amount stands for: letters A to O count coins in
// thousands, P to V each.
long long CoinCount(const Hoard& record, std::int16_t shown);

struct HoardWorth {
    long long coins = 0;
    long long gems = 0;
    long long jewelry = 0;
    long long specials = 0;  // each unit of goods sold by the unit

    long long total() const { return coins + gems + jewelry + specials; }
};

HoardWorth HoardWorthInCopper(const Hoard& record);

// The whole hoard.
long long HoardValueInCopper(const Hoard& record);

}  // namespace orv
