// The figures of a treasure type as text for the terminal: one report per
// letter, or one table row per letter. The report's parts (its labelled
// figures, its sentence on the listed average, the bars' labels and the
// cells of the table) are also given on their own, for the browser's
// statistics page, which lays them out itself.
#pragma once

#include <array>
#include <string>
#include <string_view>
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

// One figure of the report: its label and its text. A line without a
// figure heads the lines after it, which stand one step deeper.
struct StatsLine {
    std::string label;
    std::string figure;
    int depth = 0;
};

struct StatsSection {
    std::string heading;
    std::vector<StatsLine> lines;
};

// "Treasure type H: 3,000 hoards, seed 11"
std::string StatsHeading(const StatsFigures& figures);
// "Treasure types A to V: 150 hoards of each, seed 5", of the table.
std::string StatsTableHeading(const StatsFigures& first);
// The figures of the report: the value of a hoard, the parts' worth and
// the magic items.
std::vector<StatsSection> StatsSections(const StatsFigures& figures);
// The sentence on the listed average of the table of treasure types.
std::string ListedAverageSentence(const StatsFigures& figures);

// Each bar of the histogram: its bounds in gold pieces as the label
// ("nothing" for the zero bar) and its share of the hoards as the figure.
std::vector<StatsLine> HistogramLines(const StatsFigures& figures);

// The table of all letters: its columns' names, one row's cells and the
// note under it.
inline constexpr std::array<std::string_view, 6> kStatsTableColumns{
    "Type", "Listed average", "Measured mean", "Median", "90th percentile", "With magic"};
std::array<std::string, kStatsTableColumns.size()> StatsTableCells(const StatsFigures& figures);
inline constexpr std::string_view kStatsTableNote =
    "(The listed averages are those of the table of treasure types, for A to O.)";

}  // namespace orv
