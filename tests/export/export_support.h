// What the export tests share: a referee's tables of every kind the exports
// must carry (weights, nesting, a table rolled with modifiers, a launcher
// bonus of their own, texts in UTF-8 with HTML and Markdown in them), and
// the files of an export read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tables/table_support.h"

namespace orv::test {

inline const TableFiles& RefereeTables() {
    static const TableFiles files{
        // Weights, a nested draw, a whole text that is one draw, markup, UTF-8.
        {"potions.tsv",
         "weight\ttext\tfollow_up\n"
         "3\tpotion of {herbs}\t\n"
         "1\t{herbs}\t\n"
         "2\tpotion of <b>\"fire\" & ice</b> | *x*\t\n"
         "5\tTrank №5 des Glücks\tantidote\n"},
        // Rolled, nesting further.
        {"herbs.tsv", "roll\ttext\n1-2\tmint\n3\tGewürz {roots}\n"},
        {"roots.tsv", "weight\ttext\n5\toak #root\n2\t[[yew]] `x`\n"},
        // Rolled with modifiers: rows below -9 and beyond 90 no default roll reaches.
        {"gem-classes.tsv", "roll\tclass\n-10\t1\n-9-50\t2\n51-90\tspecial\n91-100\t\n"},
        // The bonuses a launcher's range is rolled with.
        {"launcher-bonus.tsv", "weight\tbonus\tspecial_chance\n3\t1\t30\n1\t4\t10\n"},
    };
    return files;
}

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file of the folder, by name.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = FileText(entry.path());
    }
    return files;
}

}  // namespace orv::test
