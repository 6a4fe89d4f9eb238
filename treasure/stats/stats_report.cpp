#include "treasure/stats/stats_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "treasure/record/hoard_value.h"
#include "treasure/record/report_text.h"

namespace orv {

namespace {

constexpr int kLongestBar = 40;  // columns
constexpr std::array<std::string_view, 4> kPartNames{"coins", "gems", "jewelry",
                                                     "special treasures"};
constexpr std::array<std::string_view, kMagicCategoryCount> kCategoryNames{
    "missile weapons", "swords", "other weapons",          "armor and shields",  "potions",
    "scrolls",         "rings",  "wands, staves and rods", "miscellaneous items"};

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    if (padded.size() < width) {
        padded.append(width - padded.size(), ' ');
    }
    return padded;
}

std::string RightAligned(std::string_view text, std::size_t width) {
    std::string aligned;
    if (text.size() < width) {
        aligned.assign(width - text.size(), ' ');
    }
    return aligned + std::string(text);
}

// A mean in gold pieces: whole pieces from 1,000 up, hundredths below.
std::string MeanText(double gp) {
    if (gp >= 1000) {
        return GroupedDigits(std::llround(gp));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", gp);
    return text;
}

std::string PercentText(double share) {
    if (share > 0 && share < 0.0005) {
        return "<0.1%";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

std::string CountText(double count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", count);
    return text;
}

std::string Line(std::string_view label, std::string_view figure) {
    return "  " + Padded(label, 30) + RightAligned(figure, 14) + "\n";
}

std::string HeadingLine(const StatsFigures& figures, std::string_view what,
                        std::string_view hoards) {
    return std::string(what) + ": " + GroupedDigits(figures.count) + std::string(hoards) +
           ", seed " + std::to_string(figures.seed);
}

// The referee's tables in force, one line ("" with none).
std::string TablesLine(const StatsFigures& figures) {
    std::string text;
    for (std::size_t i = 0; i < figures.tables.size(); ++i) {
        text += (i == 0 ? "Tables of your own: " : ", ") + figures.tables[i].name + " (" +
                figures.tables[i].digest + ")" + (i + 1 == figures.tables.size() ? "\n" : "");
    }
    return text;
}

StatsSection ValueSection(const StatsFigures& figures) {
    StatsSection section{"Value of a hoard in gold pieces", {}};
    section.lines.push_back({"mean", MeanText(figures.meanGp)});
    section.lines.push_back({"median", GoldText(figures.medianCopper)});
    for (std::size_t i = 0; i < kStatsPercentiles.size(); ++i) {
        if (kStatsPercentiles[i] == 50) {
            continue;  // the median
        }
        section.lines.push_back({std::to_string(kStatsPercentiles[i]) + "th percentile",
                                 GoldText(figures.percentilesCopper[i])});
    }
    section.lines.push_back({"smallest", GoldText(figures.smallestCopper)});
    section.lines.push_back({"largest", GoldText(figures.largestCopper)});
    section.lines.push_back({"worth nothing", PercentText(figures.zeroShare)});
    return section;
}

StatsSection PartsSection(const StatsFigures& figures) {
    StatsSection section{"Mean worth of each part in gold pieces", {}};
    for (std::size_t part = 0; part < kPartNames.size(); ++part) {
        section.lines.push_back(
            {std::string(kPartNames[part]), MeanText(figures.partsMeanGp[part])});
    }
    return section;
}

StatsSection MagicSection(const StatsFigures& figures) {
    StatsSection section{"Magic items", {}};
    section.lines.push_back({"hoards with at least one", PercentText(figures.magicShare)});
    section.lines.push_back({"mean count per hoard", ""});
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        section.lines.push_back({std::string(kCategoryNames[category]),
                                 CountText(figures.magicMeanCount[category]), 1});
    }
    return section;
}

std::string SectionText(const StatsSection& section) {
    std::string text = "\n" + section.heading + "\n";
    for (const StatsLine& line : section.lines) {
        const std::string label =
            std::string(2 * static_cast<std::size_t>(line.depth), ' ') + line.label;
        text += line.figure.empty() ? "  " + label + "\n" : Line(label, line.figure);
    }
    return text;
}

std::string BarLabel(const HistogramBar& bar, bool zero, bool last) {
    if (zero) {
        return "nothing";
    }
    return GoldText(bar.lowCopper) + (last ? " to " : " to under ") + GoldText(bar.highCopper);
}

// In eighths of a column for blocks, in columns for hashes; a bar that
// holds any hoard shows at least its smallest piece.
std::string Bar(long long count, long long most, BarStyle style) {
    if (count == 0 || most == 0) {
        return "";
    }
    const int steps = style == BarStyle::blocks ? 8 : 1;
    const double exact =
        static_cast<double>(count) * kLongestBar * steps / static_cast<double>(most);
    const long long length = std::max(1LL, std::llround(exact));
    if (style == BarStyle::hashes) {
        return std::string(static_cast<std::size_t>(length), '#');
    }
    static constexpr std::array<std::string_view, 8> kEighths{
        "", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589"};
    std::string bar;
    for (long long full = 0; full < length / 8; ++full) {
        bar += "\u2588";
    }
    return bar + std::string(kEighths[static_cast<std::size_t>(length % 8)]);
}

std::string HistogramSection(const StatsFigures& figures, BarStyle style) {
    const std::vector<HistogramBar>& bars = figures.histogram;
    const std::vector<StatsLine> lines = HistogramLines(figures);
    long long most = 0;
    std::size_t width = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        most = std::max(most, bars[i].count);
        width = std::max(width, lines[i].label.size());
    }
    std::string text = "\nValue of a hoard in gold pieces, share of hoards\n";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        std::string line = "  " + Padded(lines[i].label, width) + RightAligned(lines[i].figure, 8) +
                           "  " + Bar(bars[i].count, most, style);
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

std::string ListedCell(const StatsFigures& figures) {
    if (!figures.listed.hasRow) {
        return "no row";
    }
    return figures.listed.gp ? GroupedDigits(*figures.listed.gp) : "special";
}

// The table's columns: the letter's after two blanks, then each right-aligned
// to its width; the heading's first name takes one more column than the letter.
constexpr std::array<std::size_t, kStatsTableColumns.size()> kColumnWidths{3, 17, 15, 13, 17, 12};

}  // namespace

std::string StatsHeading(const StatsFigures& figures) {
    return HeadingLine(figures, std::string("Treasure type ") + UpperTreasureLetter(figures.letter),
                       " hoards");
}

std::string StatsTableHeading(const StatsFigures& first) {
    return HeadingLine(first, "Treasure types A to V", " hoards of each");
}

std::vector<StatsSection> StatsSections(const StatsFigures& figures) {
    return {ValueSection(figures), PartsSection(figures), MagicSection(figures)};
}

std::string ListedAverageSentence(const StatsFigures& figures) {
    const char upper = UpperTreasureLetter(figures.letter);
    if (!figures.listed.hasRow) {
        return std::string("The table of treasure types has no row for ") + upper +
               " (an individual treasure), so no listed average.";
    }
    if (!figures.listed.gp) {
        return std::string("The table of treasure types lists no number for ") + upper +
               " (\"special\"), so no listed average.";
    }
    const long listed = *figures.listed.gp;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f", figures.meanGp / static_cast<double>(listed));
    return "Listed average " + GroupedDigits(listed) + " gp, measured mean " +
           MeanText(figures.meanGp) + " gp: " + ratio + " times the listed average.";
}

std::vector<StatsLine> HistogramLines(const StatsFigures& figures) {
    const std::vector<HistogramBar>& bars = figures.histogram;
    std::vector<StatsLine> lines;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double share = figures.count == 0 ? 0.0
                                                : static_cast<double>(bars[i].count) /
                                                      static_cast<double>(figures.count);
        lines.push_back({BarLabel(bars[i], i == 0, i + 1 == bars.size()), PercentText(share)});
    }
    return lines;
}

std::array<std::string, kStatsTableColumns.size()> StatsTableCells(const StatsFigures& figures) {
    const std::size_t ninetieth = 4;  // kStatsPercentiles[4] is 90
    return {std::string(1, UpperTreasureLetter(figures.letter)),
            ListedCell(figures),
            MeanText(figures.meanGp),
            GoldText(figures.medianCopper),
            GoldText(figures.percentilesCopper[ninetieth]),
            PercentText(figures.magicShare)};
}

std::string FormatStatsText(const StatsFigures& figures, BarStyle style) {
    std::string text = StatsHeading(figures) + "\n" + RollOptionsLine(figures.options) + "\n" +
                       TablesLine(figures);
    for (const StatsSection& section : StatsSections(figures)) {
        text += SectionText(section);
    }
    return text + "\n" + ListedAverageSentence(figures) + "\n" + HistogramSection(figures, style);
}

std::string FormatStatsTable(const std::vector<StatsFigures>& letters) {
    if (letters.empty()) {
        return "";
    }
    std::string text = StatsTableHeading(letters.front()) + "\n" +
                       RollOptionsLine(letters.front().options) + "\n" +
                       TablesLine(letters.front()) + "\n";
    text += std::string(kStatsTableColumns[0]);
    for (std::size_t column = 1; column < kStatsTableColumns.size(); ++column) {
        const std::size_t width = kColumnWidths[column] - (column == 1 ? 1 : 0);
        text += RightAligned(kStatsTableColumns[column], width);
    }
    text += "\n";
    for (const StatsFigures& figures : letters) {
        const auto cells = StatsTableCells(figures);
        text += "  " + cells[0];
        for (std::size_t column = 1; column < cells.size(); ++column) {
            text += RightAligned(cells[column], kColumnWidths[column]);
        }
        text += "\n";
    }
    return text + std::string(kStatsTableNote) + "\n";
}

}  // namespace orv
