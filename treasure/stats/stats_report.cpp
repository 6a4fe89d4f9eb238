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

std::string HeadingLines(const StatsFigures& figures, std::string_view what,
                         std::string_view hoards = " hoards") {
    std::string text = std::string(what) + ": " + GroupedDigits(figures.count) +
                       std::string(hoards) + ", seed " + std::to_string(figures.seed) + "\n" +
                       RollOptionsLine(figures.options) + "\n";
    for (std::size_t i = 0; i < figures.tables.size(); ++i) {
        text += (i == 0 ? "Tables of your own: " : ", ") + figures.tables[i].name + " (" +
                figures.tables[i].digest + ")" + (i + 1 == figures.tables.size() ? "\n" : "");
    }
    return text;
}

std::string ValueSection(const StatsFigures& figures) {
    std::string text = "\nValue of a hoard in gold pieces\n";
    text += Line("mean", MeanText(figures.meanGp));
    text += Line("median", GoldText(figures.medianCopper));
    for (std::size_t i = 0; i < kStatsPercentiles.size(); ++i) {
        if (kStatsPercentiles[i] == 50) {
            continue;  // the median
        }
        text += Line(std::to_string(kStatsPercentiles[i]) + "th percentile",
                     GoldText(figures.percentilesCopper[i]));
    }
    text += Line("smallest", GoldText(figures.smallestCopper));
    text += Line("largest", GoldText(figures.largestCopper));
    text += Line("worth nothing", PercentText(figures.zeroShare));
    return text;
}

std::string PartsSection(const StatsFigures& figures) {
    std::string text = "\nMean worth of each part in gold pieces\n";
    for (std::size_t part = 0; part < kPartNames.size(); ++part) {
        text += Line(kPartNames[part], MeanText(figures.partsMeanGp[part]));
    }
    return text;
}

std::string MagicSection(const StatsFigures& figures) {
    std::string text = "\nMagic items\n";
    text += Line("hoards with at least one", PercentText(figures.magicShare));
    text += "  mean count per hoard\n";
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        text += Line("  " + std::string(kCategoryNames[category]),
                     CountText(figures.magicMeanCount[category]));
    }
    return text;
}

std::string ListedSection(const StatsFigures& figures) {
    const char upper = UpperTreasureLetter(figures.letter);
    std::string text = "\n";
    if (!figures.listed.hasRow) {
        return text + "The table of treasure types has no row for " + upper +
               " (an individual treasure), so no listed average.\n";
    }
    if (!figures.listed.gp) {
        return text + "The table of treasure types lists no number for " + upper +
               " (\"special\"), so no listed average.\n";
    }
    const long listed = *figures.listed.gp;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f", figures.meanGp / static_cast<double>(listed));
    return text + "Listed average " + GroupedDigits(listed) + " gp, measured mean " +
           MeanText(figures.meanGp) + " gp: " + ratio + " times the listed average.\n";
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
    std::vector<std::string> labels;
    long long most = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        labels.push_back(BarLabel(bars[i], i == 0, i + 1 == bars.size()));
        most = std::max(most, bars[i].count);
    }
    std::size_t width = 0;
    for (const std::string& label : labels) {
        width = std::max(width, label.size());
    }
    std::string text = "\nValue of a hoard in gold pieces, share of hoards\n";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double share = figures.count == 0 ? 0.0
                                                : static_cast<double>(bars[i].count) /
                                                      static_cast<double>(figures.count);
        std::string line = "  " + Padded(labels[i], width) + RightAligned(PercentText(share), 8) +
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

}  // namespace

std::string FormatStatsText(const StatsFigures& figures, BarStyle style) {
    return HeadingLines(figures,
                        std::string("Treasure type ") + UpperTreasureLetter(figures.letter)) +
           ValueSection(figures) + PartsSection(figures) + MagicSection(figures) +
           ListedSection(figures) + HistogramSection(figures, style);
}

std::string FormatStatsTable(const std::vector<StatsFigures>& letters) {
    if (letters.empty()) {
        return "";
    }
    std::string text =
        HeadingLines(letters.front(), "Treasure types A to V", " hoards of each") + "\n";
    text += "Type  Listed average  Measured mean       Median  90th percentile  With magic\n";
    const std::size_t ninetieth = 4;  // kStatsPercentiles[4] is 90
    for (const StatsFigures& figures : letters) {
        text += "  ";
        text += UpperTreasureLetter(figures.letter);
        text += RightAligned(ListedCell(figures), 17) + RightAligned(MeanText(figures.meanGp), 15) +
                RightAligned(GoldText(figures.medianCopper), 13) +
                RightAligned(GoldText(figures.percentilesCopper[ninetieth]), 17) +
                RightAligned(PercentText(figures.magicShare), 12) + "\n";
    }
    return text + "(The listed averages are those of the table of treasure types, for A to O.)\n";
}

}  // namespace orv
