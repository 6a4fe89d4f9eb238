// What the benchmarks share: where treasure is, and the targets they are
// held to.
#pragma once

#include <string>

namespace orv::bench {

// The treasure built beside the benchmarks, or $TREASURE when set.
std::string TreasurePath();

// The counter of WholeSession: peak resident memory in kilobytes.
inline constexpr const char* kPeakCounter = "peak_rss_kB";

}  // namespace orv::bench
