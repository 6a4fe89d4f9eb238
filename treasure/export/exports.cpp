#include "treasure/export/exports.h"

#include "treasure/export/drawn_tables.h"
#include "treasure/export/foundry_documents.h"
#include "treasure/export/markup.h"
#include "treasure/export/obsidian_notes.h"
#include "treasure/export/treasure_type_kinds.h"
#include "treasure/hoard/treasure_folders.h"

namespace orv {

namespace {

// A treasure type as a tab-separated table, for a spreadsheet: a comment,
// the columns' names, then one kind a row.
std::string TreasureTypeTsv(const TreasureTypeKinds& type) {
    std::string text = "# " + type.name() +
                       ": each kind of treasure is in the hoard when a d100 is at or under its "
                       "chance, and its dice give how much.\nchance\ttreasure\n";
    for (const TreasureKind& kind : type.kinds) {
        text += std::to_string(kind.chance) + "\t" + kind.text + "\n";
    }
    return text;
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
    if (name == "tsv") {
        return ExportFormat::tsv;
    }
    if (name == "foundry") {
        return ExportFormat::foundry;
    }
    if (name == "obsidian") {
        return ExportFormat::obsidian;
    }
    return std::nullopt;
}

std::string ExportFormatNames() {
    return "foundry, obsidian, tsv";
}

NewFilesOutcome ExportTableDocuments(const std::string& folder, ExportFormat format,
                                     const RollTables& tables, const TableDigests& digests) {
    std::vector<NewFile> files;
    for (const DrawnTable& table : DrawnTables(tables, digests)) {
        if (format == ExportFormat::foundry) {
            files.push_back({table.name + ".json", DocumentText(FoundryRollTable(table))});
        } else {
            files.push_back({NoteName(table.name) + ".md", ObsidianTableNote(table)});
        }
    }
    return WriteNewFiles(folder, files);
}

NewFilesOutcome ExportTreasureTypes(const std::string& folder, ExportFormat format,
                                    const std::vector<std::string>& treasureFolders) {
    std::vector<NewFile> files;
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        const auto values = ReadTreasureFileFrom(treasureFolders, TreasureFileName(letter));
        if (!values) {
            continue;
        }
        const TreasureTypeKinds type = KindsOf(letter, *values);
        switch (format) {
            case ExportFormat::foundry:
                files.push_back(
                    {type.fileName() + ".json", DocumentText(FoundryTreasureType(type))});
                break;
            case ExportFormat::obsidian:
                files.push_back({type.fileName() + ".md", ObsidianTreasureTypeNote(type)});
                break;
            case ExportFormat::tsv:
                files.push_back({type.fileName() + ".tsv", TreasureTypeTsv(type)});
                break;
        }
    }
    if (files.empty()) {
        return NewFilesOutcome{
            kWriteFailed,
            {},
            "no treasure-type file (tra.txt to trv.txt) was found; nothing was written"};
    }
    return WriteNewFiles(folder, files);
}

}  // namespace orv
