#include "platform/headless/foundry_batch.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/headless/hoard_entry.h"
#include "treasure/export/new_files.h"
#include "treasure/state.h"

namespace orv {

namespace {

// The roll's number in a file name "PREFIX" N ".json", N from 1 without
// leading zeros; 0 for another name.
long RollNumberIn(const std::string& name, const std::string& prefix) {
    const std::string suffix = ".json";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 10 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stol(digits);
}

}  // namespace

// The folder is read once rather than each of the batch's names tried.
std::string FoundryBatchFiles::prepare(char treasureLetter, std::uint32_t seed, int count) {
    const std::string prefix = std::string("hoard-") + LowerTreasureLetter(treasureLetter) + "-" +
                               std::to_string(seed) + "-";
    std::vector<long> present;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(
        opendir(folder_.empty() ? "." : folder_.c_str()), closedir);
    if (folder) {
        while (const dirent* entry = readdir(folder.get())) {
            const long roll = RollNumberIn(entry->d_name, prefix);
            if (roll >= 1 && roll <= count) {
                present.push_back(roll);
            }
        }
    }
    if (!present.empty()) {
        long first = present.front();
        for (const long roll : present) {
            first = std::min(first, roll);
        }
        std::string problem =
            PathInFolder(folder_, prefix + std::to_string(first) + ".json") + " is already there";
        if (present.size() > 1) {
            problem += " (and " + std::to_string(present.size() - 1) + " more)";
        }
        return problem + "; nothing was written";
    }
    return MakeFolders(folder_);
}

void FoundryBatchFiles::addTo(SessionLog& log) {
    log.addOutput([this](const std::string& file) { write(file); }, HoardEntryFile, false);
}

void FoundryBatchFiles::write(const std::string& file) {
    const std::size_t end = file.find('\n');
    const std::string path = PathInFolder(folder_, file.substr(0, end));
    std::string problem = WriteNewFile(path, file.substr(end + 1));
    if (!problem.empty()) {
        failures_.push_back(std::move(problem));
        return;
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
}

}  // namespace orv
