// The figures of a treasure type as text for the terminal: one report per
// letter, or one table row per letter.
#pragma once

#include <string>
#include <vector>

#include "treasure/stats/hoard_stats.h"

namespace orv {

// How the histogram's bars are drawn: Unicode block characters (eighths of
// a column), or # where the terminal's character set is not UTF-8.
enum class BarStyle { blocks, hashes };

// The whole report, LF-ended lines.
std::string FormatStatsText(const StatsFigures& figures, BarStyle style);

// One row per letter: listed average, measured mean, median, 90th
// percentile and the share of hoards with magic items. The figures share
// one count, seed and options.
std::string FormatStatsTable(const std::vector<StatsFigures>& letters);

}  // namespace orv
