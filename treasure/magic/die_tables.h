// Follow-up tables read with one die as large as the table: a table whose
// rows cover 1..N is read with a dN.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/random.h"
#include "treasure/tables.h"

namespace orv {

template <typename Row, std::size_t N>
const Row& RollOn(Random& random, const std::array<Row, N>& table) {
    return LookUp(table, Roll(random, table.back().high));
}

template <std::size_t N>
std::string_view RollText(Random& random, const std::array<TextRow, N>& table) {
    return RollOn(random, table).text;
}

}  // namespace orv
