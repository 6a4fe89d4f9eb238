// Where treasure looks for a treasure-type file: the current directory (or
// the folder asked for), then the installed treasure types, then the data
// folders of the desktop (XDG_DATA_DIRS). The first folder holding the file
// wins, so a referee's own files always come before the shipped ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/hoard/treasure_file.h"

namespace orv {

// The folders in the order they are tried. "" stands for the current
// directory; dirOption, when not empty, takes its place.
std::vector<std::string> TreasureFolders(const std::string& dirOption);

// The same with the installed folder and the value of XDG_DATA_DIRS given
// ("" for an unset variable, and for no installed folder).
std::vector<std::string> TreasureFolders(const std::string& dirOption,
                                         const std::string& installedFolder,
                                         std::string_view xdgDataDirs);

// fileName in folder; just fileName for the current directory ("").
std::string TreasureFilePath(const std::string& folder, const std::string& fileName);

// The folders for a message, in order and as a referee reads them:
// "the current directory, /usr/local/share/orvanta-treasure".
std::string FolderList(const std::vector<std::string>& folders);

// What standard error says when the file of a letter is in none of the
// folders: "no treasure-type file trh.txt was found for type H (looked in
// the current directory, ...)".
std::string MissingFileLine(char treasureLetter, const std::vector<std::string>& folders);

// The values of the first file of that name in the folders, or nothing when
// none holds one (see ReadTreasureFile). A file that is there but malformed
// stops with RuntimeStop as usual: the later folders are not tried.
std::optional<std::array<std::int16_t, kTreasureFileValues>> ReadTreasureFileFrom(
    const std::vector<std::string>& folders, const std::string& fileName);

}  // namespace orv
