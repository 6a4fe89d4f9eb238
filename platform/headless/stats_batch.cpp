#include "platform/headless/stats_batch.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orv {

namespace {

constexpr auto kWatchEvery = std::chrono::milliseconds(50);

// The blocks still to roll, handed out one at a time, and the end of the
// workers told to the watching thread.
class BlockQueue {
  public:
    BlockQueue(long long blocks, int workers) : blocks_(blocks), working_(workers) {}

    std::optional<long long> next() {
        const long long block = next_.fetch_add(1, std::memory_order_relaxed);
        if (block >= blocks_) {
            return std::nullopt;
        }
        return block;
    }

    void workerDone(std::exception_ptr failure) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failure && !failure_) {
            failure_ = failure;
        }
        --working_;
        allDone_.notify_all();
    }

    // False when the time passed first.
    bool waitForWorkers(std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> lock(mutex_);
        return allDone_.wait_for(lock, time, [this] { return working_ == 0; });
    }

    std::exception_ptr failure() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failure_;
    }

  private:
    const long long blocks_;
    std::atomic<long long> next_{0};
    std::mutex mutex_;
    std::condition_variable allDone_;
    int working_;
    std::exception_ptr failure_;
};

}  // namespace

std::optional<StatsFigures> RunStatsInParallel(const StatsSetup& setup, long long count,
                                               std::uint32_t seed, int jobs,
                                               StatsWatcher& watcher) {
    const long long blocks = BlockCount(count);
    const int workers = static_cast<int>(std::clamp<long long>(blocks, 1, std::max(jobs, 1)));
    std::vector<StatsTally> tallies(static_cast<std::size_t>(workers));
    std::atomic<bool> stop{false};
    std::atomic<long long> done{0};
    const BlockWatch watch{&stop, &done};
    BlockQueue queue(blocks, workers);
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&, worker] {
            std::exception_ptr failure;
            try {
                StatsTally& tally = tallies[static_cast<std::size_t>(worker)];
                while (const std::optional<long long> block = queue.next()) {
                    if (stop.load(std::memory_order_relaxed)) {
                        break;
                    }
                    TallyStatsBlock(setup, seed, *block, HoardsInBlock(count, *block), tally,
                                    watch);
                }
            } catch (...) {
                failure = std::current_exception();
                stop = true;
            }
            queue.workerDone(failure);
        });
    }
    while (!queue.waitForWorkers(kWatchEvery)) {
        if (watcher.stopRequested()) {
            stop = true;
        }
        watcher.hoardsDone(done.load(std::memory_order_relaxed));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (std::exception_ptr failure = queue.failure()) {
        std::rethrow_exception(failure);
    }
    if (stop || watcher.stopRequested()) {
        return std::nullopt;
    }
    watcher.hoardsDone(done.load());
    StatsTally whole;
    for (const StatsTally& tally : tallies) {
        whole.merge(tally);
    }
    return FiguresOf(setup, seed, whole);
}

int AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace orv
