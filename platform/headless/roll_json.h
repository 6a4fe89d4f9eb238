// One roll as a JSON object on one line, for scripts.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "treasure/record/hoard.h"
#include "treasure/record/hoard_value.h"

namespace orv {

// LF-ended.
std::string FormatRollJson(const Hoard& hoard);
// The same object, for a format that holds it (a Foundry journal entry).
nlohmann::ordered_json RollJson(const Hoard& hoard);

}  // namespace orv
