/*
 * Writes the figures of one treasure type as a single JSON object. FormatStatsJson sets the plain
 * members itself and takes the nested ones from the small builders before it. The ordered JSON
 * type keeps members in the order written here. Copper amounts pass through GoldPiecesJson, while
 * means and shares go out as plain doubles.
 */
#include "treasure/stats/stats_json.h"

#include <nlohmann/json.hpp>

#include "treasure/record/gold_json.h"
#include "treasure/tables/table_digest_json.h"

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

Json OptionsJson(const RollOptions& options) {
    return Json{{"vary_size", options.varySize},
                {"vary_purity", options.varyPurity},
                {"below_level_9", options.belowLevel9}};
}

Json PercentilesJson(const StatsFigures& figures) {
    Json percentiles = Json::object();
    for (std::size_t i = 0; i < kStatsPercentiles.size(); ++i) {
        // The key is the percent as text, such as "90", since JSON member names are strings.
        percentiles[std::to_string(kStatsPercentiles[i])] =
            GoldPiecesJson(figures.percentilesCopper[i]);
    }
    return percentiles;
}

// The indexes follow the order in which StatsTally::add fills its parts.
Json PartsJson(const StatsFigures& figures) {
    return Json{{"coins", figures.partsMeanGp[0]},
                {"gems", figures.partsMeanGp[1]},
                {"jewelry", figures.partsMeanGp[2]},
                {"special_treasures", figures.partsMeanGp[3]}};
}

Json MagicCountsJson(const StatsFigures& figures) {
    Json counts = Json::object();
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        counts[std::string(MagicCategoryKey(static_cast<MagicCategory>(category)))] =
            figures.magicMeanCount[category];
    }
    return counts;
}

Json HistogramJson(const StatsFigures& figures) {
    Json bars = Json::array();
    for (const HistogramBar& bar : figures.histogram) {
        bars.push_back(Json{{"low_gp", GoldPiecesJson(bar.lowCopper)},
                            {"high_gp", GoldPiecesJson(bar.highCopper)},
                            {"count", bar.count}});
    }
    return bars;
}

}  // namespace

std::string FormatStatsJson(const StatsFigures& figures) {
    // The letter becomes a string first because the library writes a bare char as its number, 65
    // for A. An absent listed average becomes null, and both arms of that choice are Json so that
    // they share a type.
    const Json stats{
        {"type", std::string(1, UpperTreasureLetter(figures.letter))},
        {"options", OptionsJson(figures.options)},
        {"seed", figures.seed},
        {"count", figures.count},
        {"tables", TablesJson(figures.tables)},
        {"mean_gp", figures.meanGp},
        {"median_gp", GoldPiecesJson(figures.medianCopper)},
        {"percentiles_gp", PercentilesJson(figures)},
        {"min_gp", GoldPiecesJson(figures.smallestCopper)},
        {"max_gp", GoldPiecesJson(figures.largestCopper)},
        {"zero_share", figures.zeroShare},
        {"parts_mean_gp", PartsJson(figures)},
        {"magic_share", figures.magicShare},
        {"magic_mean_count", MagicCountsJson(figures)},
        {"listed_average_gp", figures.listed.gp ? Json(*figures.listed.gp) : Json(nullptr)},
        {"histogram", HistogramJson(figures)}};
    // Without an indent argument dump puts no line breaks into the object, so the added newline
    // ends its one line.
    return stats.dump() + "\n";
}

}  // namespace orv
