// --list-tables and --export-tables: the tables a referee can replace, as
// a list and as files to edit.
#pragma once

#include <string>
#include <vector>

namespace orv {

// One line per table: its name and what it decides.
std::string TableList();

struct ExportOutcome {
    int status = 0;                    // 0; 2: not written; 1: a file could not be written
    std::vector<std::string> written;  // the files, in the order written
    std::string problem;               // one line when the status is not 0
};

// Writes every built-in table into the folder (made when missing) as
// NAME.tsv. When any of those files is already there, nothing is written.
ExportOutcome ExportTables(const std::string& folder);

}  // namespace orv
