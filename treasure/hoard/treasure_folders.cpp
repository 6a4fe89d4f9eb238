#include "treasure/hoard/treasure_folders.h"

#include <stdlib.h>

#include <algorithm>

#include "treasure/state.h"

#ifndef ORV_INSTALLED_DATA_DIR
#define ORV_INSTALLED_DATA_DIR ""  // a build that installs nothing
#endif

namespace orv {

namespace {

constexpr std::string_view kPackageFolder = "orvanta-treasure";
// What the desktop's rules take when XDG_DATA_DIRS is unset or empty.
constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

void AddFolder(std::vector<std::string>& folders, std::string folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
        folders.push_back(std::move(folder));
    }
}

// "/usr/share/" and "/usr/share" name the same data folder.
std::string PackageFolderIn(std::string_view dataDir) {
    while (dataDir.size() > 1 && dataDir.back() == '/') {
        dataDir.remove_suffix(1);
    }
    std::string folder(dataDir);
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder + std::string(kPackageFolder);
}

// Each absolute folder of the list, in order; empty and relative entries
// are ignored, as the desktop's rules say.
void AddDataDirs(std::vector<std::string>& folders, std::string_view dataDirs) {
    while (true) {
        const std::size_t colon = dataDirs.find(':');
        const std::string_view entry = dataDirs.substr(0, colon);
        if (!entry.empty() && entry[0] == '/') {
            AddFolder(folders, PackageFolderIn(entry));
        }
        if (colon == std::string_view::npos) {
            return;
        }
        dataDirs.remove_prefix(colon + 1);
    }
}

}  // namespace

std::vector<std::string> TreasureFolders(const std::string& dirOption) {
    const char* xdgDataDirs = getenv("XDG_DATA_DIRS");
    return TreasureFolders(dirOption, ORV_INSTALLED_DATA_DIR,
                           xdgDataDirs == nullptr ? "" : xdgDataDirs);
}

std::vector<std::string> TreasureFolders(const std::string& dirOption,
                                         const std::string& installedFolder,
                                         std::string_view xdgDataDirs) {
    std::vector<std::string> folders{dirOption};
    if (!installedFolder.empty()) {
        AddFolder(folders, installedFolder);
    }
    AddDataDirs(folders, xdgDataDirs.empty() ? kDefaultDataDirs : xdgDataDirs);
    return folders;
}

std::string TreasureFilePath(const std::string& folder, const std::string& fileName) {
    if (folder.empty()) {
        return fileName;
    }
    return folder.back() == '/' ? folder + fileName : folder + '/' + fileName;
}

std::string FolderList(const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders) {
        list += list.empty() ? "" : ", ";
        list += folder.empty() ? "the current directory" : folder;
    }
    return list;
}

std::string MissingFileLine(char treasureLetter, const std::vector<std::string>& folders) {
    return "no treasure-type file " + TreasureFileName(treasureLetter) + " was found for type " +
           UpperTreasureLetter(treasureLetter) + " (looked in " + FolderList(folders) + ")";
}

std::optional<std::array<std::int16_t, kTreasureFileValues>> ReadTreasureFileFrom(
    const std::vector<std::string>& folders, const std::string& fileName) {
    for (const std::string& folder : folders) {
        auto values = ReadTreasureFile(TreasureFilePath(folder, fileName));
        if (values) {
            return values;
        }
    }
    return std::nullopt;
}

}  // namespace orv
