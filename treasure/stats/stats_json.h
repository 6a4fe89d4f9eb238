// The figures of a treasure type as one JSON object on one line, for
// scripts and for the browser's chart.
#pragma once

#include <string>

#include "treasure/stats/hoard_stats.h"

namespace orv {

// LF-ended. Amounts in gold pieces: whole ones as integers.
std::string FormatStatsJson(const StatsFigures& figures);

}  // namespace orv
