// Tables are data: an array of rows, each with an inclusive range of one
// roll, looked up in order. Every table proves at compile time that its
// ranges cover the roll without gap or overlap.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/random.h"

namespace orv {

struct TextRow {
    int low;
    int high;
    std::string_view text;
};

template <typename Row, std::size_t N>
constexpr bool CoversRange(const std::array<Row, N>& rows, int low, int high) {
    if (N == 0 || rows[0].low != low || rows[N - 1].high != high) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].high < rows[i].low) {
            return false;
        }
        if (i > 0 && rows[i].low != rows[i - 1].high + 1) {
            return false;
        }
    }
    return true;
}

// The row whose range holds the roll; a roll below the first row takes the
// first, one above the last takes the last.
template <typename Row, std::size_t N>
constexpr const Row& LookUp(const std::array<Row, N>& rows, int roll) {
    for (const Row& row : rows) {
        if (roll <= row.high) {
            return row;
        }
    }
    return rows[N - 1];
}

// A table whose rows cover 1..N, read with one dN.
template <typename Row, std::size_t N>
const Row& RollOn(Random& random, const std::array<Row, N>& rows) {
    return LookUp(rows, Roll(random, rows.back().high));
}

template <std::size_t N>
std::string_view RollText(Random& random, const std::array<TextRow, N>& rows) {
    return RollOn(random, rows).text;
}

}  // namespace orv
