// Tables are data: rows, each with an inclusive range of one roll, looked up
// in order. A Table is a view of such rows, whether they are one of the
// program's own arrays (each proving at compile time that its ranges cover
// the roll without gap or overlap) or rows read from a referee's file; the
// roll routines read both the same way.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "common/random.h"

namespace orv {

struct TextRow {
    int low;
    int high;
    std::string_view text;
};

template <typename Row>
class Table {
  public:
    constexpr Table() = default;
    template <std::size_t N>
    constexpr Table(const std::array<Row, N>& rows) : rows_(rows.data(), N) {}
    constexpr explicit Table(std::span<const Row> rows) : rows_(rows) {}

    constexpr std::size_t size() const { return rows_.size(); }
    constexpr bool empty() const { return rows_.empty(); }
    constexpr const Row& operator[](std::size_t i) const { return rows_[i]; }
    constexpr const Row& front() const { return rows_.front(); }
    constexpr const Row& back() const { return rows_.back(); }
    constexpr const Row* data() const { return rows_.data(); }
    constexpr auto begin() const { return rows_.begin(); }
    constexpr auto end() const { return rows_.end(); }
    // A table read with one plain die covers 1..die.
    constexpr int die() const { return rows_.back().high; }

  private:
    std::span<const Row> rows_;
};

template <typename Row>
constexpr bool CoversRange(Table<Row> rows, int low, int high) {
    const std::size_t n = rows.size();
    if (n == 0 || rows[0].low != low || rows[n - 1].high != high) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (rows[i].high < rows[i].low) {
            return false;
        }
        if (i > 0 && rows[i].low != rows[i - 1].high + 1) {
            return false;
        }
    }
    return true;
}

template <typename Row, std::size_t N>
constexpr bool CoversRange(const std::array<Row, N>& rows, int low, int high) {
    return CoversRange(Table<Row>(rows), low, high);
}

// The row whose range holds the roll; a roll below the first row takes the
// first, one above the last takes the last. The ranges stand in order, so
// the row is the one after all those that end below the roll: in a small
// table counted without a branch, which a random roll would mispredict; in
// a large one (a referee's may have many thousand rows) found by halving.
template <typename Row>
constexpr const Row& LookUp(Table<Row> rows, int roll) {
    constexpr std::size_t kCountedRows = 64;
    if (rows.size() <= kCountedRows) {
        std::size_t below = 0;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            below += static_cast<std::size_t>(rows[i].high < roll);
        }
        return rows[below];
    }
    std::size_t first = 0;
    std::size_t last = rows.size() - 1;
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        if (roll <= rows[middle].high) {
            last = middle;
        } else {
            first = middle + 1;
        }
    }
    return rows[first];
}

template <typename Row, std::size_t N>
constexpr const Row& LookUp(const std::array<Row, N>& rows, int roll) {
    return LookUp(Table<Row>(rows), roll);
}

// A table whose rows cover 1..N, read with one dN.
template <typename Row>
const Row& RollOn(Random& random, Table<Row> rows) {
    return LookUp(rows, Roll(random, rows.die()));
}

template <typename Row, std::size_t N>
const Row& RollOn(Random& random, const std::array<Row, N>& rows) {
    return RollOn(random, Table<Row>(rows));
}

inline std::string_view RollText(Random& random, Table<TextRow> rows) {
    return RollOn(random, rows).text;
}

// A table's name written in the code, "potions": the tables in force are
// reached by it (RollTables::get), checked when the program is built.
template <std::size_t N>
struct TableName {
    char text[N]{};
    constexpr TableName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            text[i] = name[i];
        }
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

}  // namespace orv
