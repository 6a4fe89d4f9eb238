// treasure --roll L --count N --foundry DIR: each hoard of the batch, as it
// reaches DONE, written into DIR as a Foundry journal entry
// (hoard-L-SEED-N.json) and its path printed; no file is ever replaced.
#pragma once

#include <cstdint>
#include <string>

#include "treasure/record/session_log.h"

namespace orv {

class FoundryBatchFiles {
  public:
    explicit FoundryBatchFiles(std::string folder) : folder_(std::move(folder)) {}

    // Before the first roll: the files of `count` hoards of the letter and
    // seed may be written. The problem when one is already there or the
    // folder cannot be made (nothing is written then), else "".
    std::string prepare(char treasureLetter, std::uint32_t seed, int count);
    // Every roll that reaches DONE is written into the folder.
    void addTo(SessionLog& log);
    // Files that could not be written, one sentence each.
    const std::vector<std::string>& failures() const { return failures_; }

  private:
    void write(const std::string& file);

    std::string folder_;
    std::vector<std::string> failures_;
};

}  // namespace orv
