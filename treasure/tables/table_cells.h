// What a table file holds once read, cell by cell, before its rows are put
// in force: the kinds of columns, a cell's value, a mistake found in a row,
// and the storage that keeps the texts of the tables read from files.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/tables.h"

namespace orv {

enum class CellKind { text, number, decimal, choice };

// A cell as read from a file or taken from a row in force. A text is a
// view: of the file's bytes, of the storage, or of the program's own table.
struct CellValue {
    std::string_view text;
    double value = 0;  // a whole number, a decimal, or the value of a choice
};

// Something wrong in a file: at a line (0: the table as a whole), in a
// column where it helps.
struct RowProblem {
    int line;
    std::string column;
    std::string message;
};

// Owns the rows and texts of the tables read from files; the tables in
// force view them. Neither moves what it holds.
class TableStorage {
  public:
    std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
    template <typename Row>
    Table<Row> keep(std::vector<Row> rows) {
        auto kept = std::make_shared<const std::vector<Row>>(std::move(rows));
        rows_.push_back(kept);
        return Table<Row>(std::span<const Row>(*kept));
    }

    // Texts that views already point at; the deque's elements stay where
    // they are.
    void keep(std::deque<std::string>&& texts) {
        if (!texts.empty()) {
            blocks_.push_back(std::make_unique<std::deque<std::string>>(std::move(texts)));
        }
    }

  private:
    std::deque<std::string> texts_;
    std::vector<std::unique_ptr<std::deque<std::string>>> blocks_;
    std::vector<std::shared_ptr<const void>> rows_;
};

}  // namespace orv
