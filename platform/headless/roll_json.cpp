#include "platform/headless/roll_json.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "treasure/record/gold_json.h"
#include "treasure/tables/table_digest_json.h"

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

Json CoinsJson(const HoardRecord& record) {
    const HoardCounts& counts = record.counts;
    return Json{{"copper", CoinCount(record, counts.copper)},
                {"silver", CoinCount(record, counts.silver)},
                {"electrum", CoinCount(record, counts.electrum)},
                {"gold", CoinCount(record, counts.gold)},
                {"platinum", CoinCount(record, counts.platinum)},
                {"unit", CountsThousands(record.letter) ? "thousands" : "each"}};
}

Json GemsJson(const HoardRecord& record) {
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

Json JewelryJson(const HoardRecord& record) {
    Json jewelry = Json::array();
    for (const JewelEntry& piece : record.jewelry) {
        jewelry.push_back(Json{{"name", piece.name}, {"value_gp", piece.valueGp}});
    }
    return jewelry;
}

Json SpecialsJson(const HoardRecord& record) {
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

Json MagicJson(const HoardRecord& record) {
    Json items = Json::array();
    for (const MagicEntry& item : record.magicItems) {
        items.push_back(Json{{"category", MagicCategoryKey(item.category)}, {"text", item.text}});
    }
    return items;
}

}  // namespace

Json RollJson(const HoardRecord& record) {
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

std::string FormatRollJson(const HoardRecord& record) {
    // UTF-8 as it is; a byte that is not UTF-8 becomes U+FFFD, as on the
    // screen, rather than stopping the batch.
    return RollJson(record).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace orv
