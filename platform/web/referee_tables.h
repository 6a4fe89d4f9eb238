// The referee's table files in the browser, for treasure and the
// statistics: their mistakes as the terminal program writes them, the saved
// files those name, and the built-in tables written out as files for the
// page to offer.
#pragma once

#include <string>
#include <vector>

#include "treasure/tables/table_files.h"
#include "treasure/tables/table_digest.h"

namespace orv::web {

// Where the built-in tables are written, in memory, when the page first
// asks for one.
constexpr const char* kExportedTablesFolder = "/tables";

// The lines treasure writes on standard error when it does not start for
// the table files' mistakes: "treasure: potions.tsv:2: ...".
std::vector<std::string> TableProblemLines(const TableLoad& load);

// The files of the current directory (the saved folder) that the problems
// name, in order: those the referee may remove to start again.
std::vector<std::string> FilesNamedBy(const std::vector<std::string>& problems);

// The saved treasure-type file of that letter, when treasure reads it
// there (the current directory first among the folders): the one a stop
// while rolling the letter names. Empty otherwise.
std::string SavedTreasureFile(char treasureLetter, const std::vector<std::string>& folders);

// The table files the tables in force were read from, as named in the
// saved folder: NAME.tsv for each digest.
std::vector<std::string> TableFilesOf(const TableDigests& digests);

// Writes every built-in table into kExportedTablesFolder as
// treasure --export-tables writes it, the first time it is called; true
// once they are there.
bool ExportBuiltInTables();

}  // namespace orv::web
