// Batch rolls of letter H with every kind at 100% (the scratch folder's
// trh.txt), written to /dev/null in text and in JSON: hoards per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "treasure/record/session_log.h"

namespace orv::bench {

namespace {

constexpr int kHoardsPerRun = 100;

void BatchRolls(benchmark::State& state, RollFormat format) {
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        SessionLog log(seed);
        log.addOutput(sink, format, "/dev/null", false);
        RunBatchRolls(BatchRequest{'h', kHoardsPerRun, {}, seed++, {""}}, log);
        if (log.rollsBegun() != kHoardsPerRun) {
            state.SkipWithError("the batch stopped early");
            break;
        }
    }
    close(sink);
    state.SetItemsProcessed(state.iterations() * kHoardsPerRun);
}

BENCHMARK_CAPTURE(BatchRolls, text, FormatRollText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BatchRolls, json, FormatRollJson)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace orv::bench
