// A referee's table file in force, as the log and the JSON of a roll name
// it: the table's name and the first 8 hex digits of the SHA-256 of the
// file's bytes, so that a replay can tell whether the tables were the same.
#pragma once

#include <string>
#include <vector>

namespace orv {

struct TableDigest {
    std::string name;
    std::string digest;

    bool operator==(const TableDigest&) const = default;
};

using TableDigests = std::vector<TableDigest>;

}  // namespace orv
