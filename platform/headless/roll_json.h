// One roll as a JSON object on one line, for scripts.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "treasure/record/hoard_record.h"

namespace orv {

// The hoard's value in copper pieces: the coins at the game's rates, every
// gem, piece of jewelry and special treasure (each unit of goods sold by
// the unit); magic items carry no value.
long long HoardValueInCopper(const HoardRecord& record);

// The referee's table files in force, from name to digest: {} with none.
nlohmann::ordered_json TablesJson(const TableDigests& tables);

// LF-ended.
std::string FormatRollJson(const HoardRecord& record);

}  // namespace orv
