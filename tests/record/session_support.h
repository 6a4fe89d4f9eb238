// Sessions of the roller on the screen model, kept by a session log.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "treasure/record/session_log.h"
#include "treasure/state.h"

namespace orv::test {

inline std::string FixedClock() {
    return "2026-12-22 07:30:15 +0000";
}

// Each roll of this letter and these options, then every pause answered:
// the menu ignores the pause keys left over after DONE.
inline std::string SessionKeys(char letter, const RollOptions& options, int rolls) {
    const auto answer = [](bool yes) { return std::string(yes ? "y\r" : "n\r"); };
    std::string keys = " ";
    for (int roll = 0; roll < rolls; ++roll) {
        keys += "r";
        if (!options.varySize && !options.varyPurity && options.belowLevel9) {
            keys += answer(true);
        } else {
            keys += answer(false) + answer(options.varySize) + answer(options.varyPurity) +
                    answer(options.belowLevel9) + answer(true);
        }
        keys += letter;
        keys += "\r" + std::string(8, 'z');
    }
    return keys + "q";
}

// A file the log writes to, read back whole.
class LogFile {
  public:
    explicit LogFile(const std::filesystem::path& path)
        : path_(path), fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
    ~LogFile() { close(fd_); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    int fd() const { return fd_; }
    std::string text() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

  private:
    std::filesystem::path path_;
    int fd_;
};

// The 25 values of a treasure-type file, CR LF ended.
inline std::string TreasureFile(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        text += std::to_string(value) + "\r\n";
    }
    return text;
}

// Every kind present, gems over two pages, jewelry over two pages, more
// special treasures than a screen holds, magic items.
inline std::string EverySectionFile() {
    return TreasureFile({100, 3, 8,   100, 1, 100, 100, 10, 4,   100, 10, 6,  100,
                         5,   4, 100, 200, 1, 100, 25,  1,  100, 30,  1,  100});
}

}  // namespace orv::test
