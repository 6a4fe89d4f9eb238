#include "treasure/export/new_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orv {

namespace {

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A dangling link counts as there: the write would follow it.
bool Exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

std::string AlreadyThere(const std::vector<std::string>& paths) {
    std::vector<const std::string*> present;
    for (const std::string& path : paths) {
        if (Exists(path)) {
            present.push_back(&path);
        }
    }
    if (present.empty()) {
        return {};
    }
    std::string problem = *present.front() + " is already there";
    if (present.size() > 1) {
        problem += " (and " + std::to_string(present.size() - 1) + " more)";
    }
    return problem + "; nothing was written";
}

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

NewFilesOutcome WriteNewFiles(const std::string& folder, const std::vector<NewFile>& files) {
    std::vector<std::string> paths;
    for (const NewFile& file : files) {
        paths.push_back(PathInFolder(folder, file.name));
    }
    NewFilesOutcome outcome;
    if (std::string problem = AlreadyThere(paths); !problem.empty()) {
        return NewFilesOutcome{kNothingWritten, {}, std::move(problem)};
    }
    if (std::string problem = MakeFolders(folder); !problem.empty()) {
        return NewFilesOutcome{kNothingWritten, {}, std::move(problem)};
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::string problem = WriteNewFile(paths[i], files[i].text); !problem.empty()) {
            outcome.status = kWriteFailed;
            outcome.problem = std::move(problem);
            return outcome;
        }
        outcome.written.push_back(paths[i]);
    }
    return outcome;
}

}  // namespace orv
