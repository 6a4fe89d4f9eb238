// Start-up with the referee's tables: every table file read and checked, in
// the program and on a pseudo-terminal up to the painted title, beside
// start-up with none. And files made to be slow or big to read: each up to
// the 1 MiB limit, read and judged by treasure within a second and 32 MB,
// and the hostile sets of the unit tests.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_targets.h"
#include "bench/pty_session.h"
#include "tests/tables/hostile_table_sets.h"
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

// A file just under the limit, filled with `piece` after `head`.
std::string Filled(const std::string& head, const std::string& piece) {
    std::string bytes = head;
    while (bytes.size() + piece.size() < kTableFileLimit) {
        bytes += piece;
    }
    return bytes;
}

std::string DistinctNames() {
    std::string bytes = "weight\ttext\n1\t";
    for (int name = 1000000; bytes.size() + 12 < kTableFileLimit; ++name) {
        bytes += "{t-" + std::to_string(name) + "}";
    }
    return bytes + "\n";
}

// The file potions.tsv of each kind.
std::string HostileFile(int kind) {
    switch (kind) {
        case 0:
            return DistinctNames();
        case 1:  // rows by weight, all good: read, put in force, one roll
            return Filled("weight\ttext\n", "1\tx\n");
        case 2:  // every row overlapping the one before
            return Filled("roll\ttext\n", "1\tx\n");
        case 3:  // a header of columns, none of them known
            return Filled("roll", "\tx");
        case 4:  // one text of braces never closed
            return Filled("weight\ttext\n1\t", "{");
        case 5:  // one text of names never closed
            return Filled("weight\ttext\n1\t", "{a");
        case 6:  // one line of quotes
            return Filled("weight\ttext\n1\t\"", "\"\"");
        case 7:  // a text a megabyte wide
            return Filled("weight\ttext\n1\t", "x");
        default:  // short good rows of a table of many columns
            return Filled("weight\tprefix\ttext\tclass_text\n", "1\ta\tb\tc\n");
    }
}

std::string HostileFileName(int kind) {
    return kind == 8 ? "wands-staves-rods.tsv" : "potions.tsv";
}

const char* const kHostileKinds[] = {"distinct_names",  "good_rows",   "overlapping_rows",
                                     "unknown_columns", "open_braces", "open_names",
                                     "doubled_quotes",  "wide_text",   "many_columns"};

// treasure --roll h in a folder with that potions.tsv: its time, and its
// peak resident memory from the kernel's account of the child.
void HostileTableFile(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kHostileKinds[kind]);
    const std::filesystem::path folder =
        std::filesystem::current_path() / ("hostile-" + std::to_string(kind));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file("trh.txt", folder / "trh.txt",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / HostileFileName(kind), std::ios::binary) << HostileFile(kind);
    const std::string treasure = TreasurePath();
    long peak = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int sink = open("/dev/null", O_WRONLY);
            dup2(sink, STDOUT_FILENO);
            dup2(sink, STDERR_FILENO);
            if (chdir(folder.c_str()) == 0) {
                execl(treasure.c_str(), "treasure", "--roll", "h", static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2)) {
            state.SkipWithError("treasure did not judge the file");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        peak = std::max(peak, usage.ru_maxrss);  // kB
    }
    state.counters[kPeakCounter] = static_cast<double>(peak);
}

// The load of each hostile set of the unit tests, in the program.
void HostileSet(benchmark::State& state) {
    const test::HostileSet set = test::HostileSets()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(set.name);
    const std::filesystem::path folder =
        std::filesystem::current_path() / ("set-" + std::to_string(state.range(0)));
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : set.files) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    for (auto _ : state) {
        const TableLoad load = LoadTables({folder.string()});
        benchmark::DoNotOptimize(load.problemCount);
    }
}

// The most rolls an accepted potion can take: 38 chains of {NAME}s, each
// 8 tables deep, one screen column at the end of each. The time a potion.
void HeaviestAcceptedPotion(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::current_path() / "heaviest";
    std::filesystem::create_directories(folder);
    std::string text;
    for (int chain = 0; chain < 38; ++chain) {
        text += "{c1}";
    }
    std::ofstream(folder / "potions.tsv", std::ios::binary) << "weight\ttext\n1\t" + text + "\n";
    for (int table = 1; table <= 8; ++table) {
        std::ofstream(folder / ("c" + std::to_string(table) + ".tsv"), std::ios::binary)
            << "weight\ttext\n1\t" +
                   (table < 8 ? "{c" + std::to_string(table + 1) + "}" : std::string("x")) +
                   "\n2\t" +
                   (table < 8 ? "{c" + std::to_string(table + 1) + "}" : std::string("y")) + "\n";
    }
    const TableLoad load = LoadTables({folder.string()});
    if (!load.tables) {
        state.SkipWithError(load.problems.empty() ? "not read" : load.problems.front().c_str());
        return;
    }
    TwisterRandom random(7);
    std::size_t shown = 0;
    for (auto _ : state) {
        shown += ShownText(load.tables->tables().get<"potions">().front().text, random,
                           load.tables->tables())
                     .size();
    }
    benchmark::DoNotOptimize(shown);
}

BENCHMARK(HeaviestAcceptedPotion)->Unit(benchmark::kMicrosecond);
BENCHMARK(HostileTableFile)
    ->DenseRange(0, 8)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HostileSet)
    ->DenseRange(0, static_cast<int>(test::HostileSets().size()) - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadEveryTable, none, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadEveryTable, every_table, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StartUpInFolder, no_table, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpInFolder, every_table, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace orv::bench
