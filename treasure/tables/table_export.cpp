#include "treasure/tables/table_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "treasure/hoard/treasure_folders.h"
#include "treasure/tables/table_registry.h"

namespace orv {

namespace {

constexpr int kNotWritten = 2;
constexpr int kWriteFailed = 1;

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// Makes the folder and those above it that are missing; the reason when it
// cannot.
std::string MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            return "cannot make the folder " + part + ": " + std::strerror(errno);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return IsFolder(folder) ? std::string() : folder + " is not a folder";
}

std::string WriteNewFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            close(fd);
            return "cannot write " + path + ": " + std::strerror(error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) {
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    return {};
}

}  // namespace

std::string TableList() {
    const auto definitions = TableDefinitions();
    std::size_t width = 0;
    for (const auto& table : definitions) {
        width = std::max(width, table->info().name.size());
    }
    std::string list;
    for (const auto& table : definitions) {
        const TableInfo& info = table->info();
        list += info.name + std::string(width + 2 - info.name.size(), ' ') + info.decides + "\n";
    }
    return list;
}

ExportOutcome ExportTables(const std::string& folder) {
    const auto definitions = TableDefinitions();
    std::vector<std::string> paths;
    std::vector<std::string> present;
    for (const auto& table : definitions) {
        paths.push_back(TreasureFilePath(folder, table->info().name + ".tsv"));
        if (Exists(paths.back())) {
            present.push_back(paths.back());
        }
    }
    ExportOutcome outcome;
    if (!present.empty()) {
        outcome.status = kNotWritten;
        outcome.problem = present.front() + " is already there";
        if (present.size() > 1) {
            outcome.problem += " (and " + std::to_string(present.size() - 1) + " more)";
        }
        outcome.problem += "; nothing was written";
        return outcome;
    }
    if (std::string problem = MakeFolders(folder); !problem.empty()) {
        return ExportOutcome{kNotWritten, {}, problem};
    }
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        std::string problem =
            WriteNewFile(paths[i], ExportedTable(*definitions[i], BuiltInTables()));
        if (!problem.empty()) {
            outcome.status = kWriteFailed;
            outcome.problem = std::move(problem);
            return outcome;
        }
        outcome.written.push_back(paths[i]);
    }
    return outcome;
}

}  // namespace orv
