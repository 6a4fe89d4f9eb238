// Statistics of letter H with the shipped treasure types: a million hoards
// on 1, 2 and all cores, against the text batch of the same letter on one
// core; and the peak memory of treasure --stats, which stays the same at
// any count.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "bench/bench_targets.h"
#include "platform/headless/batch_rolls.h"
#include "platform/headless/stats_batch.h"
#include "treasure/record/session_log.h"

namespace orv::bench {

namespace {

constexpr long long kStatsHoards = 1000000;
constexpr int kBatchHoards = 2000;

class NoWatcher : public StatsWatcher {
  public:
    bool stopRequested() override { return false; }
    void hoardsDone(long long) override {}
};

// 0 for all the cores there are.
void StatsOfShippedH(benchmark::State& state) {
    const int jobs = state.range(0) == 0 ? AvailableCores() : static_cast<int>(state.range(0));
    const std::optional<StatsSetup> setup = PrepareStats('h', {}, {ORV_SHIPPED_TYPES});
    if (!setup) {
        state.SkipWithError("no trh.txt among the shipped treasure types");
        return;
    }
    NoWatcher watcher;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const std::optional<StatsFigures> figures =
            RunStatsInParallel(*setup, kStatsHoards, seed++, jobs, watcher);
        benchmark::DoNotOptimize(figures);
    }
    state.counters["jobs"] = jobs;
    state.SetItemsProcessed(state.iterations() * kStatsHoards);
}

void TextBatchOfShippedH(benchmark::State& state) {
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        SessionLog log(seed);
        log.addOutput(sink, FormatRollText, "/dev/null", false);
        RunBatchRolls(BatchRequest{'h', kBatchHoards, {}, seed++, {ORV_SHIPPED_TYPES}}, log);
    }
    close(sink);
    state.SetItemsProcessed(state.iterations() * kBatchHoards);
}

// treasure --stats h on every core, as a referee runs it: its peak resident
// memory from the kernel's account of the child.
void StatsPeakMemory(benchmark::State& state) {
    const std::string treasure = TreasurePath();
    long peak = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            const int sink = open("/dev/null", O_WRONLY);
            dup2(sink, STDOUT_FILENO);
            execl(treasure.c_str(), "treasure", "--stats", "h", "--count", "3000000", "--dir",
                  ORV_SHIPPED_TYPES, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("treasure --stats did not run");
            return;
        }
        peak = std::max(peak, usage.ru_maxrss);  // kB
    }
    state.counters[kPeakCounter] = static_cast<double>(peak);
}

BENCHMARK(StatsOfShippedH)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(TextBatchOfShippedH)->Unit(benchmark::kMillisecond);
BENCHMARK(StatsPeakMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

}  // namespace orv::bench
