// Where the answers of the form go: a treasure-type file that takes the
// place of the old one only once it is whole, or the standard output.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/screen.h"

namespace orv::trmake {

// The classic file-error numbers of the orderly stop.
constexpr int kCannotCreate = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kWriteFailed = 101;

// The outside world of trmake, as a value, so tests can point it at a
// temporary directory and at a descriptor of their own.
struct Output {
    // Named files are made relative to this (empty: the current directory).
    std::filesystem::path directory;
    // Takes the 25 lines when the file name is empty.
    int standardOutput = STDOUT_FILENO;
    // The standard output is the terminal the form is drawn on: the lines are
    // then written on the screen, at the cursor.
    bool standardOutputIsTerminal = false;
};

class AnswerSink {
  public:
    virtual ~AnswerSink() = default;
    // One answer as it goes into the file, followed by CR LF.
    virtual void writeLine(std::string_view answer) = 0;
    // After the last answer: flush and close, and put the file in place.
    virtual void finish() = 0;
};

// Creates the file under that name, or makes sure an existing one can be
// replaced; an empty name means the standard output. Failing that, and on
// any failing write or close later, throws RuntimeStop with the classic
// number. A sink dropped without finish() leaves any earlier file as it was.
std::unique_ptr<AnswerSink> OpenTreasureFile(const std::string& name, const Output& output,
                                             Screen& screen);

}  // namespace orv::trmake
