// --list-tables and --export-tables: the tables a referee can replace, as
// a list and as files to edit.
#pragma once

#include <string>
#include <vector>

#include "treasure/export/new_files.h"

namespace orv {

// One line per table: its name and what it decides.
std::string TableList();

// 0; 2: not written; 1: a file could not be written (new_files.h).
using ExportOutcome = NewFilesOutcome;

// Writes every built-in table into the folder (made when missing) as
// NAME.tsv. When any of those files is already there, nothing is written.
ExportOutcome ExportTables(const std::string& folder);

}  // namespace orv
