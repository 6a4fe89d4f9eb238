// Files written into a folder as one whole: the folder is made when it is
// missing, and when any of the files is already there none is written, so
// that an export never replaces what a referee keeps there.
#pragma once

#include <string>
#include <vector>

namespace orv {

struct NewFile {
    std::string name;  // in the folder
    std::string text;
};

// Files that were already there, or a folder that cannot be made: nothing
// written. A file that could not be written: those before it stay.
constexpr int kNothingWritten = 2;
constexpr int kWriteFailed = 1;

struct NewFilesOutcome {
    int status = 0;                    // 0, kNothingWritten or kWriteFailed
    std::vector<std::string> written;  // the paths, in the order written
    std::string problem;               // one line when the status is not 0
};

// NAME in the folder; just NAME for the current directory ("").
std::string PathInFolder(const std::string& folder, const std::string& name);

// "FOLDER/NAME is already there (and 3 more); nothing was written" for the
// first of the paths that is there, or "" when none is.
std::string AlreadyThere(const std::vector<std::string>& paths);

// Makes the folder and those above it that are missing; the reason when it
// cannot, or "".
std::string MakeFolders(const std::string& folder);

// Creates the file (never over one that is there) and writes the text; the
// reason when it cannot, or "".
std::string WriteNewFile(const std::string& path, const std::string& text);

// Every file into the folder, in order, or none when one is there.
NewFilesOutcome WriteNewFiles(const std::string& folder, const std::vector<NewFile>& files);

}  // namespace orv
