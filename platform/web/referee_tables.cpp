#include "platform/web/referee_tables.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <set>

#include "treasure/hoard/treasure_file.h"
#include "treasure/tables/table_export.h"
#include "treasure/tables/table_files.h"

namespace orv::web {
namespace {

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// In the order of their names (a set of the kind the table loader keeps,
// rather than a sort of its own).
std::set<std::string, std::less<>> FilesHere() {
    std::set<std::string, std::less<>> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("."), closedir);
    if (!folder) {
        return names;
    }
    while (const dirent* entry = readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name.front() != '.' && IsRegularFile(name)) {
            names.insert(name);
        }
    }
    return names;
}

}  // namespace

std::vector<std::string> TableProblemLines(const TableLoad& load) {
    std::vector<std::string> lines;
    for (const std::string& line : ProblemLines(load)) {
        lines.push_back("treasure: " + line);
    }
    return lines;
}

// A problem names its file first, "potions.tsv:2: ..." or "potions.tsv: ...".
std::vector<std::string> FilesNamedBy(const std::vector<std::string>& problems) {
    std::vector<std::string> named;
    for (const std::string& name : FilesHere()) {
        const std::string prefix = name + ":";
        if (std::any_of(problems.begin(), problems.end(), [&prefix](const std::string& problem) {
                return problem.compare(0, prefix.size(), prefix) == 0;
            })) {
            named.push_back(name);
        }
    }
    return named;
}

std::string SavedTreasureFile(char treasureLetter, const std::vector<std::string>& folders) {
    const std::string name = TreasureFileName(treasureLetter);
    return !folders.empty() && folders.front().empty() && IsRegularFile(name) ? name : "";
}

std::vector<std::string> TableFilesOf(const TableDigests& digests) {
    std::vector<std::string> files;
    for (const TableDigest& table : digests) {
        files.push_back(table.name + ".tsv");
    }
    return files;
}

bool ExportBuiltInTables() {
    static bool exported = false;
    if (!exported) {
        exported = ExportTables(kExportedTablesFolder).status == 0;
    }
    return exported;
}

}  // namespace orv::web
