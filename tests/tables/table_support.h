// What the table tests share: table files written into a fresh folder and
// loaded as treasure loads them, and batches of hoards rolled on them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "record/session_support.h"
#include "support/temp_dir.h"
#include "treasure/tables/table_files.h"

namespace orv::test {

using TableFiles = std::vector<std::pair<std::string, std::string>>;

// The files written into the folder, then the load of that folder alone.
inline TableLoad LoadFiles(const TempDir& dir, const TableFiles& files) {
    for (const auto& [name, bytes] : files) {
        dir.writeFile(name, bytes);
    }
    return LoadTables({dir.path().string()});
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The log and the JSON of a batch of hoards.
struct BatchOutput {
    std::string text;
    std::string json;
};

inline BatchOutput RollBatch(const std::vector<std::string>& folders, char letter,
                             RollOptions options, std::uint32_t seed, int count,
                             const LoadedTables& tables) {
    TempDir dir;
    BatchOutput output;
    {
        LogFile text(dir.path() / "batch.log");
        LogFile json(dir.path() / "batch.json");
        SessionLog log(seed);
        log.setClock(FixedClock);
        log.setTables(tables.digests());
        log.addOutput(text.fd(), FormatRollText, "batch.log");
        log.addOutput(json.fd(), FormatRollJson, "batch.json");
        RunBatchRolls(BatchRequest{letter, count, options, seed, folders, &tables.tables()}, log);
        output = {text.text(), json.text()};
    }
    return output;
}

}  // namespace orv::test
