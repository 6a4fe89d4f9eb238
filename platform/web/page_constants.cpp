// Writes js/program-constants.js, the ES module of what the page's script
// shares with the programs: the folders of the saved and the exported
// files, the names of the files the programs read and the most hoards the
// statistics roll. Each is defined once, in C++; this program, built with
// emscripten and run under node at build time, hands them to JavaScript.
//
//   node page_constants.js OUTPUT
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/web/referee_tables.h"
#include "platform/web/web_terminal.h"
#include "treasure/hoard/treasure_file.h"
#include "treasure/record/report_text.h"
#include "treasure/stats/hoard_stats.h"
#include "treasure/tables/table_export.h"

namespace {

using Json = nlohmann::json;

// Each table's file, NAME.tsv, in the order of --list-tables.
std::vector<std::string> TableFiles() {
    std::vector<std::string> files;
    std::istringstream list(orv::TableList());
    for (std::string line; std::getline(list, line);) {
        files.push_back(line.substr(0, line.find(' ')) + ".tsv");
    }
    return files;
}

std::vector<std::string> TreasureTypeFiles() {
    std::vector<std::string> files;
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        files.push_back(orv::TreasureFileName(letter));
    }
    return files;
}

std::string Constant(const char* name, const Json& value, const char* comment) {
    return std::string("// ") + comment + "\nexport const " + name + " = " + value.dump() + ";\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_constants OUTPUT\n");
        return 2;
    }
    const std::string module =
        "// Written by the build (platform/web/page_constants.cpp) from the programs'\n"
        "// own definitions: change them there.\n\n" +
        Constant("SAVED_FOLDER", orv::web::kSavedFolder,
                 "The referee's saved files, the programs' current directory.") +
        Constant("EXPORTED_TABLES_FOLDER", orv::web::kExportedTablesFolder,
                 "Where treasure writes the built-in tables for the page to offer.") +
        Constant("TREASURE_TYPE_FILES", TreasureTypeFiles(),
                 "The treasure-type files treasure reads, A to V.") +
        Constant("TABLE_FILES", TableFiles(), "The files of the tables a referee can replace.") +
        Constant("MOST_STATS_HOARDS", orv::kMostStatsHoards,
                 "The most hoards the statistics roll of a letter.") +
        Constant("MOST_STATS_HOARDS_TEXT", orv::GroupedDigits(orv::kMostStatsHoards),
                 "The same, as the programs write it.");
    std::FILE* output = std::fopen(argv[1], "w");
    if (!output || std::fputs(module.c_str(), output) < 0 || std::fclose(output) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
