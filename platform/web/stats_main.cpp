// The statistics of treasure --stats in the browser, for the page
// stats.html, which runs this module in Web Workers (stats-worker.js), one
// per core. Each worker starts the same run, rolls the blocks the page
// gives it into a tally of its own and hands the tally over as words; one
// of them merges the others' tallies into its own and gives the figures,
// the JSON of treasure --stats --json, with the report's labels and
// figures as the terminal program writes them, for the page to lay out.
// Tallies only add up, so the figures are the same on any number of
// workers. The referee's saved treasure types, the current directory as
// for the other programs, come before the shipped ones (/data), and the
// hoards are rolled on the referee's table files found there, read as
// treasure reads them.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "platform/web/referee_tables.h"
#include "platform/web/web_terminal.h"
#include "treasure/record/report_text.h"
#include "treasure/stats/hoard_stats.h"
#include "treasure/stats/stats_json.h"
#include "treasure/stats/stats_report.h"
#include "treasure/stats/stats_setup.h"
#include "treasure/tables/table_files.h"

namespace {

using Json = nlohmann::ordered_json;

// The run under way: one letter, its file read once.
struct StatsRun {
    std::optional<orv::StatsSetup> setup;
    std::uint32_t seed = 0;
    long long count = 0;
    orv::StatsTally tally;
};

StatsRun run;
std::string text;                  // what the last call hands the worker
std::vector<std::uint64_t> words;  // a tally handed over, either way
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

Json LineJson(const orv::StatsLine& line) {
    return Json{{"label", line.label}, {"figure", line.figure}, {"depth", line.depth}};
}

// The x axis of the chart: a tick at each power of ten gold pieces between
// the smallest and the largest bound of the bars above zero, or at those
// two where that gives fewer than two.
Json TicksJson(const orv::StatsFigures& figures) {
    const std::vector<orv::HistogramBar>& bars = figures.histogram;
    Json ticks = Json::array();
    if (bars.size() < 2) {
        return ticks;
    }
    const long long low = bars[1].lowCopper;
    const long long high = bars.back().highCopper;
    std::vector<long long> at;
    for (long long copper = 1; copper <= high; copper *= 10) {
        if (copper >= low) {
            at.push_back(copper);
        }
    }
    if (at.size() < 2) {
        at = {low, high};
    }
    for (const long long copper : at) {
        ticks.push_back(
            Json{{"gp", static_cast<double>(copper) / 100}, {"text", orv::GoldText(copper)}});
    }
    return ticks;
}

// What the page shows of the figures, in the words and number formats of
// the terminal program's report.
Json LabelsJson(const orv::StatsFigures& figures) {
    Json sections = Json::array();
    for (const orv::StatsSection& section : orv::StatsSections(figures)) {
        Json lines = Json::array();
        for (const orv::StatsLine& line : section.lines) {
            lines.push_back(LineJson(line));
        }
        sections.push_back(Json{{"heading", section.heading}, {"lines", lines}});
    }
    Json bars = Json::array();
    for (const orv::StatsLine& line : orv::HistogramLines(figures)) {
        bars.push_back(Json{{"label", line.label}, {"share", line.figure}});
    }
    const auto cells = orv::StatsTableCells(figures);
    Json columns = Json::array();
    for (const std::string_view column : orv::kStatsTableColumns) {
        columns.push_back(std::string(column));
    }
    return Json{{"heading", orv::StatsHeading(figures)},
                {"table_heading", orv::StatsTableHeading(figures)},
                {"options", orv::RollOptionsLine(figures.options)},
                {"sections", sections},
                {"listed_sentence", orv::ListedAverageSentence(figures)},
                {"mean", cells[2]},
                {"listed", figures.listed.gp ? Json(cells[1]) : Json(nullptr)},
                {"bars", bars},
                {"ticks", TicksJson(figures)},
                {"table", Json{{"columns", columns},
                               {"cells", Json(cells)},
                               {"note", std::string(orv::kStatsTableNote)}}}};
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
        text = "The count must be a whole number from 1 to " +
               orv::GroupedDigits(orv::kMostStatsHoards) + ".";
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

// The blocks of the run (from 0); the page gives each worker its share.
EMSCRIPTEN_KEEPALIVE double orv_stats_blocks() {
    return run.setup ? static_cast<double>(orv::BlockCount(run.count)) : 0;
}

// Rolls that block into this worker's tally; the hoards in it so far.
EMSCRIPTEN_KEEPALIVE double orv_stats_roll_block(double block) {
    if (run.setup && block >= 0 && block < static_cast<double>(orv::BlockCount(run.count))) {
        const auto number = static_cast<long long>(block);
        orv::TallyStatsBlock(*run.setup, run.seed, number, orv::HoardsInBlock(run.count, number),
                             run.tally);
    }
    return static_cast<double>(run.tally.hoards());
}

// This worker's tally as words (orv_stats_word_count() of them).
EMSCRIPTEN_KEEPALIVE const std::uint64_t* orv_stats_tally() {
    words = run.tally.words();
    return words.data();
}

EMSCRIPTEN_KEEPALIVE int orv_stats_word_count() {
    return static_cast<int>(words.size());
}

// Room for another worker's tally of that many words, to be merged.
EMSCRIPTEN_KEEPALIVE std::uint64_t* orv_stats_words_room(int count) {
    words.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
    return words.data();
}

// Merges the tally written into that room into this worker's: 1, or 0 for
// words that are no tally.
EMSCRIPTEN_KEEPALIVE int orv_stats_merge() {
    const std::optional<orv::StatsTally> other = orv::StatsTally::FromWords(words);
    if (!run.setup || !other) {
        return 0;
    }
    run.tally.merge(*other);
    return 1;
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

// The labels and figures of the run as the terminal program's report
// writes them, as JSON.
EMSCRIPTEN_KEEPALIVE const char* orv_stats_labels() {
    if (!run.setup) {
        text.clear();
        return text.c_str();
    }
    text = LabelsJson(orv::FiguresOf(*run.setup, run.seed, run.tally)).dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* orv_stats_text() {
    return text.c_str();
}
}
