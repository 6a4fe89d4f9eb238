// What a table file holds once read, cell by cell, before its rows are put
// in force: the kinds of columns, a cell's value, a mistake found in a row,
// and the storage that keeps the texts of the tables read from files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "treasure/tables.h"

namespace orv {

enum class CellKind { text, number, decimal, choice };

// A cell as read from a file or taken from a row in force: a text column's
// holds its text, a view of the file's bytes, of the storage or of the
// program's own table; any other a whole number, a decimal or the value of
// a choice. One or the other, so that a large file's cells take little room.
struct CellValue {
    union {
        std::string_view text{};
        double value;
    };

    static CellValue Of(double number) {
        CellValue cell;
        cell.value = number;
        return cell;
    }
};

// Something wrong in a file: at a line (0: the table as a whole), in a
// column where it helps.
struct RowProblem {
    int line;
    std::string column;
    std::string message;
};

// Texts made while a file is read, each in a place of its own, so that
// views of them stay good however many more are added.
using KeptTexts = std::vector<std::unique_ptr<const std::string>>;

// Owns the rows and texts of the tables read from files; the tables in
// force view them. Neither moves what it holds.
class TableStorage {
  public:
    std::string_view keep(std::string text) {
        return *texts_.emplace_back(std::make_unique<const std::string>(std::move(text)));
    }
    // A short text, kept beside others in a block of its own: a large table
    // of short texts costs its characters.
    std::string_view keepShort(std::string_view text) {
        constexpr std::size_t kBlock = 64 * 1024;
        if (text.size() > kBlock / 16) {
            return keep(std::string(text));
        }
        if (shortBlocks_.empty() || blockUsed_ + text.size() > kBlock) {
            shortBlocks_.push_back(std::make_unique<char[]>(kBlock));
            blockUsed_ = 0;
        }
        char* start = shortBlocks_.back().get() + blockUsed_;
        std::copy(text.begin(), text.end(), start);
        blockUsed_ += text.size();
        return {start, text.size()};
    }
    // Room for rows of a table read from a file, `bytes` long, aligned as
    // any row is.
    std::byte* keepRows(std::size_t bytes) {
        return rowBlocks_.emplace_back(std::make_unique<std::byte[]>(bytes)).get();
    }
    template <typename Row>
    Table<Row> keep(const std::vector<Row>& rows) {
        static_assert(std::is_trivially_copyable_v<Row> && std::is_trivially_destructible_v<Row>);
        Row* kept = reinterpret_cast<Row*>(keepRows(rows.size() * sizeof(Row)));
        std::uninitialized_copy(rows.begin(), rows.end(), kept);
        return Table<Row>(std::span<const Row>(kept, rows.size()));
    }

    // Texts that views already point at; each stays where it is.
    void keep(KeptTexts&& texts) {
        for (std::unique_ptr<const std::string>& text : texts) {
            texts_.push_back(std::move(text));
        }
        texts.clear();
    }

  private:
    KeptTexts texts_;
    std::vector<std::unique_ptr<char[]>> shortBlocks_;
    std::size_t blockUsed_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> rowBlocks_;
};

}  // namespace orv
