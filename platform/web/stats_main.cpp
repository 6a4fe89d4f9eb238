// The statistics of treasure --stats in the browser, for the page
// stats.html, which runs this module in a Web Worker (stats-worker.js).
// The worker starts a run, rolls its blocks one after another, a few at a
// time so that it can tell the progress between them, and takes the
// figures as the JSON of treasure --stats --json. The referee's saved
// treasure types, the current directory as for the other programs, come
// before the shipped ones (/data), and the hoards are rolled on the
// referee's table files found there, read as treasure reads them.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "common/runtime_stop.h"
#include "platform/web/referee_tables.h"
#include "platform/web/web_terminal.h"
#include "treasure/stats/hoard_stats.h"
#include "treasure/stats/stats_json.h"
#include "treasure/stats/stats_setup.h"
#include "treasure/tables/table_files.h"

namespace {

// The run under way: one letter, its file read once.
struct StatsRun {
    std::optional<orv::StatsSetup> setup;
    std::uint32_t seed = 0;
    long long count = 0;
    long long nextBlock = 0;
    orv::StatsTally tally;
};

StatsRun run;
std::string text;  // what the last call hands the worker
// The tables in force, read at the first run: the worker's copy of the
// saved folder is taken once, when it starts.
std::unique_ptr<orv::LoadedTables> tables;

// The tables in force, or null with text saying what is wrong in them.
const orv::LoadedTables* TablesInForce(const std::vector<std::string>& folders) {
    if (!tables) {
        orv::TableLoad load = orv::LoadTables(folders);
        if (!load.tables) {
            text.clear();
            for (const std::string& line : orv::web::TableProblemLines(load)) {
                text += line + "\n";
            }
            return nullptr;
        }
        tables = std::move(load.tables);
    }
    return tables.get();
}

}  // namespace

extern "C" {

// 0: started; 1: no file for the letter; 2: a count out of range or a
// table file with mistakes (the status treasure stops with); or the
// failure's number (106: a malformed file). orv_stats_text() then says why.
EMSCRIPTEN_KEEPALIVE int orv_stats_start(int letter, int varySize, int varyPurity, int belowLevel9,
                                         double count, double seed) {
    run = StatsRun{};
    if (!(count >= 1 && count <= orv::kMostStatsHoards)) {
        text = "The count must be a whole number from 1 to 100,000,000.";
        return 2;
    }
    run.count = static_cast<long long>(count);
    run.seed = static_cast<std::uint32_t>(seed);
    const orv::RollOptions options{varySize != 0, varyPurity != 0, belowLevel9 != 0};
    orv::web::EnterSavedFolder();
    const std::vector<std::string> folders = {"", orv::web::kShippedFolder};
    const orv::LoadedTables* inForce = TablesInForce(folders);
    if (!inForce) {
        return 2;
    }
    try {
        run.setup = orv::PrepareStatsOn(static_cast<char>(letter), options, folders, *inForce);
    } catch (const orv::RuntimeStop& stop) {
        text = stop.line() + "\n" + stop.what();
        return stop.code();
    }
    if (!run.setup) {
        text = "No treasure-type file " + orv::TreasureFileName(static_cast<char>(letter)) +
               " was found.";
        return 1;
    }
    return 0;
}

// Rolls up to `blocks` more blocks; the hoards rolled so far.
EMSCRIPTEN_KEEPALIVE double orv_stats_roll(int blocks) {
    if (!run.setup) {
        return 0;
    }
    const long long total = orv::BlockCount(run.count);
    for (int i = 0; i < blocks && run.nextBlock < total; ++i, ++run.nextBlock) {
        orv::TallyStatsBlock(*run.setup, run.seed, run.nextBlock,
                             orv::HoardsInBlock(run.count, run.nextBlock), run.tally);
    }
    return static_cast<double>(run.tally.hoards());
}

// The figures of the run, as one line of JSON.
EMSCRIPTEN_KEEPALIVE const char* orv_stats_figures() {
    if (!run.setup) {
        text.clear();
        return text.c_str();
    }
    text = orv::FormatStatsJson(orv::FiguresOf(*run.setup, run.seed, run.tally));
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* orv_stats_text() {
    return text.c_str();
}
}
