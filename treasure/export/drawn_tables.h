// The tables as the exports write them: each row's text as a referee reads
// it, and the odds the program draws each row with under its default
// options, as one die and the values of it that give the row.
#pragma once

#include <string>
#include <vector>

#include "treasure/tables/roll_tables.h"
#include "treasure/tables/table_digest.h"

namespace orv {

struct DrawnRow {
    long long low;     // the values of the formula that give the row
    long long high;    // (low <= high)
    std::string text;  // the row's text, each {NAME} kept as it is
};

struct DrawnTable {
    std::string name;
    std::string decides;    // what it decides, in the words of the game
    std::string rollWords;  // how the program rolls it, in words
    // The formula 1dSIDES + OFFSET; every value it gives belongs to one row.
    long long sides = 1;
    long long offset = 0;
    // What the formula alone does not tell: how the other options change
    // it, or how it stands for a roll the program makes otherwise. "" none.
    std::string rollNote;
    std::vector<DrawnRow> rows;  // in order; those no roll can reach left out
    std::string digest;          // 8 hex digits, as the log's header gives a table's
    bool referees = false;       // read from a file of the referee's

    // "1d100", "1d100 - 10".
    std::string formula() const;
    long long lowest() const { return 1 + offset; }
    long long highest() const { return sides + offset; }
};

// Every table in force: the program's own in the game's order (those the
// referee's files replace among them, as read), then the referee's tables
// that texts name as {NAME}, by name. `digests` are those of the files read.
std::vector<DrawnTable> DrawnTables(const RollTables& tables, const TableDigests& digests);

}  // namespace orv
