// Gold pieces in JSON, for the formats that write them (nlohmann::json).
#pragma once

#include <nlohmann/json.hpp>

#include "treasure/record/hoard_value.h"

namespace orv {

// Whole gold pieces as an integer, fractions as the shortest decimal.
inline nlohmann::ordered_json GoldPiecesJson(long long copper) {
    if (copper % kCopperPerGold == 0) {
        return nlohmann::ordered_json(copper / kCopperPerGold);
    }
    return nlohmann::ordered_json(static_cast<double>(copper) /
                                  static_cast<double>(kCopperPerGold));
}

}  // namespace orv
