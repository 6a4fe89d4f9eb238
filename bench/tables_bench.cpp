// Start-up with the referee's tables: every table file read and checked, in
// the program and on a pseudo-terminal up to the painted title, beside
// start-up with none.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_targets.h"
#include "bench/pty_session.h"
#include "treasure/tables/table_export.h"
#include "treasure/tables/table_files.h"

namespace orv::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds kScreenLimit{5000};

// A folder below the scratch folder: empty, or with every table exported.
std::string Folder(bool everyTable) {
    const std::filesystem::path folder =
        std::filesystem::current_path() / (everyTable ? "every-table" : "no-table");
    if (!std::filesystem::exists(folder)) {
        std::filesystem::create_directory(folder);
        if (everyTable && ExportTables(folder.string()).status != 0) {
            return {};
        }
    }
    return folder.string();
}

void LoadEveryTable(benchmark::State& state, bool everyTable) {
    const std::string folder = Folder(everyTable);
    for (auto _ : state) {
        const TableLoad load = LoadTables({folder});
        if (!load.tables) {
            state.SkipWithError("the exported tables did not load");
            break;
        }
        benchmark::DoNotOptimize(load.tables->digests().size());
    }
}

// From the start in that folder to the painted title, then Q.
void StartUpInFolder(benchmark::State& state, bool everyTable) {
    const std::string folder = Folder(everyTable);
    const std::filesystem::path back = std::filesystem::current_path();
    for (auto _ : state) {
        std::filesystem::current_path(folder);
        const auto start = Clock::now();
        PtySession session(TreasurePath());
        const bool titled = session.started() && session.waitFor("Orvanta", kScreenLimit);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        std::filesystem::current_path(back);
        session.type(" ");
        const bool menu = titled && session.waitFor("(Q)uit", kScreenLimit);
        session.type("q");
        if (!menu || session.waitForEnd(kScreenLimit) != 0) {
            state.SkipWithError("no title, or Q did not end treasure");
            break;
        }
    }
}

BENCHMARK_CAPTURE(LoadEveryTable, none, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadEveryTable, every_table, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StartUpInFolder, no_table, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpInFolder, every_table, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace orv::bench
