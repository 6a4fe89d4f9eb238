// Statistics rolled on every core: the blocks of hoards shared out among
// worker threads while the calling thread watches for a stop and shows the
// progress. The figures are the same on any number of threads.
#pragma once

#include <optional>

#include "treasure/stats/hoard_stats.h"

namespace orv {

// What the calling thread does while the workers roll, every few tens of
// milliseconds.
class StatsWatcher {
  public:
    virtual ~StatsWatcher() = default;
    // True once the run is to stop (Ctrl-C).
    virtual bool stopRequested() = 0;
    virtual void hoardsDone(long long done) = 0;
};

// Rolls `count` hoards of the setup on `jobs` threads (at least one, at
// most one per block). Nothing when the watcher stopped the run.
std::optional<StatsFigures> RunStatsInParallel(const StatsSetup& setup, long long count,
                                               std::uint32_t seed, int jobs, StatsWatcher& watcher);

// The processors this process may run on.
int AvailableCores();

}  // namespace orv
