// Runs the benchmarks in a scratch folder that holds a treasure-type file H
// with every category at 100%, then holds the figures to their targets:
// the exit status is 1 when one is missed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_targets.h"

namespace orv::bench {

std::string TreasurePath() {
    const char* path = std::getenv("TREASURE");
    return path != nullptr ? path : ORV_TREASURE_PATH;
}

namespace {

// Letter H's dice with every chance at 100%: coins 3d8, 1d100, 10d4, 10d6,
// 5d4; gems 1d100, jewelry 10d4, specials 10d4; magic items 100.
constexpr const char* kEverythingH =
    "100\r\n3\r\n8\r\n100\r\n1\r\n100\r\n100\r\n10\r\n4\r\n100\r\n10\r\n6\r\n100\r\n5\r\n4\r\n"
    "100\r\n1\r\n100\r\n100\r\n10\r\n4\r\n100\r\n10\r\n4\r\n100\r\n";

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            std::ofstream(path_ / "trh.txt", std::ios::binary) << kEverythingH;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct Target {
    const char* benchmark;
    const char* what;
    const char* counter;  // nullptr: the real time per iteration
    double limit;         // in the benchmark's time unit, or the counter's
    const char* unit;
    bool atLeast = false;  // a rate: the figure must reach the limit
};

constexpr Target kTargets[] = {
    {"RollLetterH/defaults", "a full roll of H", nullptr, 100, "us"},
    {"RollLetterH/all_options", "a full roll of H, all options", nullptr, 100, "us"},
    {"StartUpToTitle/manual_time", "start-up to a painted title", nullptr, 20, "ms"},
    {"StartUpInFolder/every_table/manual_time", "start-up, every table replaced", nullptr, 20,
     "ms"},
    {"WholeSession/iterations:3", "peak memory through a session", kPeakCounter, 8192, "kB"},
    {"BatchRolls/text", "batch rolls of H, text", "items_per_second", 5000, "hoards/s", true},
    {"BatchRolls/json", "batch rolls of H, JSON", "items_per_second", 2000, "hoards/s", true},
};

// Shows the runs as the console reporter does and keeps each one's figure.
class TargetReporter : public benchmark::ConsoleReporter {
  public:
    TargetReporter() : ConsoleReporter(isatty(STDOUT_FILENO) == 1 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            Figures& figures = figures_[run.benchmark_name()];
            figures.time = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters) {
                figures.counters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints one line per target whose benchmark ran; false when one is missed.
    bool targetsMet() const {
        bool met = true;
        for (const Target& target : kTargets) {
            const auto found = figures_.find(target.benchmark);
            if (found == figures_.end()) {
                continue;
            }
            const Figures& figures = found->second;
            const double figure =
                target.counter == nullptr ? figures.time : figures.counters.at(target.counter);
            const bool ok = target.atLeast ? figure >= target.limit : figure <= target.limit;
            met = met && ok;
            std::printf("%-32s %10.1f %s (target %s %g %s): %s\n", target.what, figure, target.unit,
                        target.atLeast ? "at least" : "at most", target.limit, target.unit,
                        ok ? "met" : "MISSED");
        }
        return met;
    }

  private:
    struct Figures {
        double time = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> figures_;
};

}  // namespace

}  // namespace orv::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    const orv::bench::ScratchFolder folder;
    if (folder.path().empty() || chdir(folder.path().c_str()) != 0) {
        std::fprintf(stderr, "orv_bench: cannot make a scratch folder\n");
        return 2;
    }
    orv::bench::TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.targetsMet() ? 0 : 1;
}
