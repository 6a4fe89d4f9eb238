#include "trmake/treasure_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "common/runtime_stop.h"
#include "trmake/signal_cleanup.h"

namespace orv::trmake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kTemporaryNameAttempts = 100;

int CreateFailureCode(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return kAccessDenied;
        default:
            return kCannotCreate;
    }
}

int ReplaceFailureCode(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? kAccessDenied : kWriteFailed;
}

std::string DescribeFile(const fs::path& path) {
    return "the treasure file \"" + path.string() + "\"";
}

// "Cannot create the treasure file "tra.txt": Permission denied."
[[noreturn]] void Stop(int code, std::string_view failure, const std::string& what, int error) {
    throw RuntimeStop(code, std::string(failure) + " " + what + ": " + std::strerror(error) + ".");
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::string WithLineEnd(std::string_view answer) {
    std::string line(answer);
    line += kLineEnd;
    return line;
}

// Closing twice is never right, and on Linux a close cut by a signal has
// closed the descriptor all the same.
bool CloseSucceeded(int fd) {
    return ::close(fd) == 0 || errno == EINTR;
}

// The standard output, or a device or pipe named by the user: written in
// place, since there is no earlier file to keep.
class DescriptorSink : public AnswerSink {
  public:
    DescriptorSink(int fd, bool owned, std::string what)
        : fd_(fd), owned_(owned), what_(std::move(what)) {}
    ~DescriptorSink() override {
        if (owned_ && fd_ >= 0) {
            ::close(fd_);
        }
    }
    DescriptorSink(const DescriptorSink&) = delete;
    DescriptorSink& operator=(const DescriptorSink&) = delete;

    void writeLine(std::string_view answer) override {
        if (const int error = WriteAll(fd_, WithLineEnd(answer)); error != 0) {
            Stop(kWriteFailed, "Cannot write", what_, error);
        }
    }

    void finish() override {
        if (owned_ && !CloseSucceeded(std::exchange(fd_, -1))) {
            Stop(kWriteFailed, "Cannot close", what_, errno);
        }
    }

  private:
    int fd_;
    bool owned_;
    std::string what_;
};

// The standard output when it is the terminal itself: the lines appear on
// the screen at the cursor, among the form, as they are written.
class ScreenSink : public AnswerSink {
  public:
    explicit ScreenSink(Screen& screen) : screen_(screen) {}

    void writeLine(std::string_view answer) override {
        screen_.write(answer);
        screen_.endLine();
    }
    void finish() override {}

  private:
    Screen& screen_;
};

// The answers go to a temporary file beside the target, which is renamed
// over the target only once the last line is written, flushed and closed.
// Any other way out removes the temporary file and leaves the target alone.
class ReplacingFile : public AnswerSink {
  public:
    struct Earlier {
        mode_t mode;
        uid_t owner;
        gid_t group;
    };

    ReplacingFile(fs::path target, std::string what, std::optional<Earlier> earlier)
        : target_(std::move(target)), what_(std::move(what)) {
        const fs::path directory =
            target_.has_parent_path() ? target_.parent_path() : fs::path(".");
        const SignalsHeld held;
        createTemporaryIn(directory);
        removal_.emplace(temporary_);
        if (earlier) {
            keep(*earlier);
        }
    }

    ~ReplacingFile() override {
        if (placed_) {
            return;
        }
        const SignalsHeld held;
        if (fd_ >= 0) {
            ::close(fd_);
        }
        ::unlink(temporary_.c_str());
        removal_.reset();
    }

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void writeLine(std::string_view answer) override {
        if (const int error = WriteAll(fd_, WithLineEnd(answer)); error != 0) {
            Stop(kWriteFailed, "Cannot write", what_, error);
        }
    }

    void finish() override {
        // A signal from here on waits until the file is in place: the form is
        // complete, and the earlier file is replaced or kept whole.
        const SignalsHeld held;
        // EINVAL: a file system that has nothing to flush.
        if (::fsync(fd_) != 0 && errno != EINVAL) {
            Stop(kWriteFailed, "Cannot write", what_, errno);
        }
        if (!CloseSucceeded(std::exchange(fd_, -1))) {
            Stop(kWriteFailed, "Cannot close", what_, errno);
        }
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            Stop(ReplaceFailureCode(errno), "Cannot replace", what_, errno);
        }
        placed_ = true;
        removal_.reset();
    }

  private:
    void createTemporaryIn(const fs::path& directory) {
        for (int attempt = 0;; ++attempt) {
            temporary_ = directory / (".trmake-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(attempt) + ".tmp");
            fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                return;
            }
            if (errno != EEXIST || attempt + 1 == kTemporaryNameAttempts) {
                Stop(CreateFailureCode(errno), "Cannot create", what_, errno);
            }
        }
    }

    // The new file keeps the old one's permissions, and its owner where we
    // may give it; a failure here costs nothing but that.
    void keep(const Earlier& earlier) {
        if (::fchown(fd_, earlier.owner, earlier.group) != 0) {
            // not ours to give away: the new file stays ours
        }
        ::fchmod(fd_, earlier.mode);
    }

    fs::path target_;
    std::string what_;
    fs::path temporary_;
    int fd_ = -1;
    bool placed_ = false;
    std::optional<RemoveOnSignal> removal_;
};

// A symbolic link stays a link: the file it points to is the one replaced.
fs::path FinalTarget(const fs::path& named) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(named, error))) {
        return named;
    }
    const fs::path target = fs::canonical(named, error);
    return error ? named : target;
}

std::unique_ptr<AnswerSink> OpenStandardOutput(const Output& output, Screen& screen) {
    if (output.standardOutputIsTerminal) {
        return std::make_unique<ScreenSink>(screen);
    }
    return std::make_unique<DescriptorSink>(output.standardOutput, false, "the standard output");
}

std::unique_ptr<AnswerSink> OpenInPlace(const fs::path& named, const std::string& what) {
    const int fd = ::open(named.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        Stop(CreateFailureCode(errno), "Cannot create", what, errno);
    }
    return std::make_unique<DescriptorSink>(fd, true, what);
}

// What the old file would have let us do: open it for writing.
void CheckReplaceable(const fs::path& named, const std::string& what) {
    const int fd = ::open(named.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        Stop(CreateFailureCode(errno), "Cannot create", what, errno);
    }
    ::close(fd);
}

}  // namespace

std::unique_ptr<AnswerSink> OpenTreasureFile(const std::string& name, const Output& output,
                                             Screen& screen) {
    if (name.empty()) {
        return OpenStandardOutput(output, screen);
    }
    const fs::path named = output.directory / name;
    const std::string what = DescribeFile(named);
    struct stat found {};
    if (::stat(named.c_str(), &found) != 0) {
        if (errno != ENOENT) {
            Stop(CreateFailureCode(errno), "Cannot create", what, errno);
        }
        // A new file; a missing directory shows when the temporary file is made.
        return std::make_unique<ReplacingFile>(named, what, std::nullopt);
    }
    if (S_ISDIR(found.st_mode)) {
        Stop(kAccessDenied, "Cannot create", what, EISDIR);
    }
    if (!S_ISREG(found.st_mode)) {
        return OpenInPlace(named, what);
    }
    CheckReplaceable(named, what);
    return std::make_unique<ReplacingFile>(
        FinalTarget(named), what,
        ReplacingFile::Earlier{static_cast<mode_t>(found.st_mode & 07777), found.st_uid,
                               found.st_gid});
}

}  // namespace orv::trmake
