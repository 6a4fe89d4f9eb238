// --export-tables and --export-types in their formats: every table in
// force, and every treasure type found, one file each in a folder that
// never has a file replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/export/new_files.h"
#include "treasure/tables/roll_tables.h"
#include "treasure/tables/table_digest.h"

namespace orv {

enum class ExportFormat {
    tsv,       // the table files treasure reads (the default)
    foundry,   // JSON documents of Foundry Virtual Tabletop
    obsidian,  // Markdown notes for Obsidian's Dice Roller
};

// The format --format names: "foundry", "obsidian" or "tsv".
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
// "foundry, obsidian, tsv", for a message.
std::string ExportFormatNames();

// Every table in force, the program's own and the referee's as loaded
// (nested ones too), as NAME.json or NAME.md. Not for tsv: the tables to
// edit are the program's own (ExportTables, table_export.h).
NewFilesOutcome ExportTableDocuments(const std::string& folder, ExportFormat format,
                                     const RollTables& tables, const TableDigests& digests);

// Every treasure type found in the folders (tra.txt to trv.txt, the first
// of each name), as treasure-type-L.json, .md or .tsv. None found: status
// 1, nothing written. Lets RuntimeStop through for a malformed file.
NewFilesOutcome ExportTreasureTypes(const std::string& folder, ExportFormat format,
                                    const std::vector<std::string>& treasureFolders);

}  // namespace orv
