#include "platform/headless/roll_json.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "treasure/record/gold_json.h"
#include "treasure/tables/table_digest_json.h"

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

Json CoinsJson(const Hoard& record) {
    const HoardCounts& counts = record.counts;
    return Json{{"copper", CoinCount(record, counts.copper)},
                {"silver", CoinCount(record, counts.silver)},
                {"electrum", CoinCount(record, counts.electrum)},
                {"gold", CoinCount(record, counts.gold)},
                {"platinum", CoinCount(record, counts.platinum)},
                {"unit", CountsThousands(record.letter) ? "thousands" : "each"}};
}

Json GemsJson(const Hoard& record) {
    Json gems = Json::array();
    for (const GemEntry& gem : record.gems) {
        gems.push_back(Json{{"count", gem.count},
                            {"name", gem.name},
                            {"size", gem.size},
                            {"purity", gem.purity},
                            {"value_gp", gem.valueGp}});
    }
    return gems;
}

Json JewelryJson(const Hoard& record) {
    Json jewelry = Json::array();
    for (const JewelEntry& piece : record.jewelry) {
        jewelry.push_back(Json{{"name", piece.name}, {"value_gp", piece.valueGp}});
    }
    return jewelry;
}

Json SpecialsJson(const Hoard& record) {
    Json specials = Json::array();
    for (const SpecialEntry& special : record.specials) {
        Json entry{{"name", special.name}, {"value_gp", special.valueGp}};
        if (special.units > 0) {
            entry["units"] = special.units;
            entry["unit"] = special.unit;
        }
        specials.push_back(std::move(entry));
    }
    return specials;
}

// A line as the log shows it, without the blanks at its end.
std::string Trimmed(const std::string& line) {
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// One entry per item, whatever the number of its lines.
Json MagicItemJson(const MagicEntry& item) {
    Json entry{{"category", MagicCategoryKey(item.category)}, {"text", MagicItemText(item)}};
    if (item.lines.size() > 1) {
        Json lines = Json::array();
        for (const std::string& line : item.lines) {
            lines.push_back(Trimmed(line));
        }
        entry["lines"] = std::move(lines);
    }
    if (item.spellClass != SpellClass::none) {
        entry["spells"] = item.spells;
        entry["spell_class"] = SpellClassName(item.spellClass);
    }
    if (item.charges) {
        entry["charges"] = *item.charges;
    }
    if (item.bonus) {
        entry["bonus"] = *item.bonus;
    }
    return entry;
}

Json MagicJson(const Hoard& record) {
    Json items = Json::array();
    for (const MagicEntry& item : record.magicItems) {
        items.push_back(MagicItemJson(item));
    }
    return items;
}

}  // namespace

Json RollJson(const Hoard& record) {
    return Json{{"type", std::string(1, UpperTreasureLetter(record.letter))},
                {"options",
                 {{"vary_size", record.options.varySize},
                  {"vary_purity", record.options.varyPurity},
                  {"below_level_9", record.options.belowLevel9}}},
                {"seed", record.seed},
                {"roll", record.roll},
                {"file_missing", record.fileMissing},
                {"coins", CoinsJson(record)},
                {"gems", GemsJson(record)},
                {"jewelry", JewelryJson(record)},
                {"special_treasures", SpecialsJson(record)},
                {"magic_items", MagicJson(record)},
                {"total_gp", GoldPiecesJson(HoardValueInCopper(record))},
                {"tables", TablesJson(record.tables)}};
}

std::string FormatRollJson(const Hoard& record) {
    // UTF-8 as it is; a byte that is not UTF-8 becomes U+FFFD, as on the
    // screen, rather than stopping the batch.
    return RollJson(record).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace orv
