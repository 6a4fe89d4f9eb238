// The referee's table files: NAME.tsv for each table of the program that the
// referee replaces, and the tables a text names as {NAME}. They are looked
// for where the treasure-type files are (treasure_folders.h) and read once,
// when treasure starts; a file with any mistake stops it before anything is
// drawn, every mistake named with its file and line. Each file is read by
// ReadTableText (table_reader.h); this part finds the files, follows the
// {NAME}s, checks what the tables do together and puts them in force.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/tables/roll_tables.h"
#include "treasure/tables/table_digest.h"
#include "treasure/tables/table_reader.h"
#include "treasure/tables/table_registry.h"

namespace orv {

// At most this much of a table file is read.
constexpr std::size_t kTableFileLimit = 1024 * 1024;
// A text's {NAME} may lead this many tables deep below the table it is in.
constexpr int kNestingLimit = 8;
// The rolls on the referee's tables that one text may need at most,
// counting every {NAME} with what its own texts need.
constexpr long kDrawLimit = 10000;
// The problems written before "and N more".
constexpr std::size_t kProblemsShown = 20;

// The tables in force: the program's own, with those the referee's files
// replace. Neither copied nor moved, since the tables view its storage.
class LoadedTables {
  public:
    LoadedTables();
    LoadedTables(const LoadedTables&) = delete;
    LoadedTables& operator=(const LoadedTables&) = delete;

    const RollTables& tables() const { return tables_; }
    // Every file read, nested ones included, by name; empty with none.
    const TableDigests& digests() const { return digests_; }

  private:
    friend class TableLoader;
    RollTables tables_;
    TableStorage storage_;
    NestedTables nested_;
    TableDigests digests_;
};

struct TableLoad {
    std::unique_ptr<LoadedTables> tables;  // when there is no problem
    // One line each, "FILE:LINE: COLUMN: what is wrong (what would be right)",
    // file by file, each in line order: the first kProblemsKept of a file.
    std::vector<std::string> problems;
    std::size_t problemCount = 0;  // all of them, also those not kept
    // Files in the folders that are passed over, one line each, for
    // standard error: "potion.tsv: no table has this name (did you mean
    // potions.tsv?)". They stop nothing.
    std::vector<std::string> warnings;
};

// Looks for every table's file in the folders, in order ("" is the current
// directory); the first regular file found counts.
TableLoad LoadTables(const std::vector<std::string>& folders);

// The problems as treasure writes them: at most kProblemsShown, then a line
// with the number left out.
std::vector<std::string> ProblemLines(const TableLoad& load);

// The table a file name was most likely meant for ("potion.tsv",
// "Potions.tsv", "potions (1).tsv", "potions.tsv.txt": "potions"), among
// the program's tables and the other names given; empty when none is near.
std::string NearestTableName(std::string_view fileName,
                             const std::vector<std::string>& otherNames = {});

}  // namespace orv
