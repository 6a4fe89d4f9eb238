// The referee's tables in force as the JSON of rolls and statistics names
// them: an object from each table's name to its digest, {} with none.
#pragma once

#include <nlohmann/json.hpp>

#include "treasure/tables/table_digest.h"

namespace orv {

inline nlohmann::ordered_json TablesJson(const TableDigests& tables) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const TableDigest& table : tables) {
        object[table.name] = table.digest;
    }
    return object;
}

}  // namespace orv
