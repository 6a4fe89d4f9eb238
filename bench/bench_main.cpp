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
    // When set, the figure is the counter's ratio to the same counter of
    // this benchmark.
    const char* relativeTo = nullptr;
};

constexpr const char* kStatsOnOne = "StatsOfShippedH/jobs:1/iterations:1/real_time";
constexpr const char* kStatsOnTwo = "StatsOfShippedH/jobs:2/iterations:1/real_time";
constexpr const char* kStatsOnAll = "StatsOfShippedH/jobs:0/iterations:1/real_time";
constexpr const char* kTextBatchOfH = "TextBatchOfShippedH";

constexpr Target kTargets[] = {
    {"RollLetterH/defaults", "a full roll of H", nullptr, 100, "us"},
    {"RollLetterH/all_options", "a full roll of H, all options", nullptr, 100, "us"},
    {"StartUpToTitle/manual_time", "start-up to a painted title", nullptr, 20, "ms"},
    {"StartUpInFolder/every_table/manual_time", "start-up, every table replaced", nullptr, 20,
     "ms"},
    {"WholeSession/iterations:3", "peak memory through a session", kPeakCounter, 8192, "kB"},
    {"BatchRolls/text", "batch rolls of H, text", "items_per_second", 5000, "hoards/s", true},
    {"BatchRolls/json", "batch rolls of H, JSON", "items_per_second", 2000, "hoards/s", true},
    {kStatsOnTwo, "a million hoards of H, 2 cores", nullptr, 5, "s"},
    {kStatsOnOne, "stats / text batch of H, 1 core", "items_per_second", 5, "times", true,
     kTextBatchOfH},
    {kStatsOnOne, "statistics of H, 1 core", "items_per_second", 600000, "hoards/s", true},
    {"StatsPeakMemory/iterations:1/real_time", "peak memory of --stats h", kPeakCounter, 65536,
     "kB"},
    {"LedgerImport/iterations:3", "trledger import of 10,000 hoards", nullptr, 2000, "ms"},
    {"LedgerDivide", "divide 1,000 pieces among 10", nullptr, 50, "ms"},
    {"LedgerReport", "report of 10,000 divided hoards", nullptr, 200, "ms"},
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
            double figure =
                target.counter == nullptr ? figures.time : figures.counters.at(target.counter);
            if (target.relativeTo != nullptr) {
                const auto base = figures_.find(target.relativeTo);
                if (base == figures_.end()) {
                    continue;
                }
                figure /= base->second.counters.at(target.counter);
            }
            const bool ok = target.atLeast ? figure >= target.limit : figure <= target.limit;
            met = met && ok;
            std::printf("%-32s %10.1f %s (target %s %g %s): %s\n", target.what, figure, target.unit,
                        target.atLeast ? "at least" : "at most", target.limit, target.unit,
                        ok ? "met" : "MISSED");
        }
        return met;
    }

    // Hoards per second of the statistics on each number of cores, with
    // their speed-up over one core, and of the text batch.
    void printSpeedUps() const {
        const auto one = figures_.find(kStatsOnOne);
        if (one == figures_.end()) {
            return;
        }
        const double base = one->second.counters.at("items_per_second");
        for (const char* name : {kStatsOnOne, kStatsOnTwo, kStatsOnAll}) {
            const auto found = figures_.find(name);
            if (found == figures_.end()) {
                continue;
            }
            const auto& counters = found->second.counters;
            const double rate = counters.at("items_per_second");
            std::printf("statistics of H, --jobs %2.0f %10.0f hoards/s, speed-up %5.2f\n",
                        counters.at("jobs"), rate, rate / base);
        }
        const auto batch = figures_.find(kTextBatchOfH);
        if (batch != figures_.end()) {
            const double rate = batch->second.counters.at("items_per_second");
            std::printf(
                "text batch of H, one core %10.0f hoards/s; the statistics %4.1f times as fast\n",
                rate, base / rate);
        }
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
    reporter.printSpeedUps();
    return reporter.targetsMet() ? 0 : 1;
}
