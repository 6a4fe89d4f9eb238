#include "platform/headless/roll_json.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

namespace orv {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, kMagicCategoryCount> kCategoryNames{
    "missile_weapon", "sword", "other_weapon",   "armor",    "potion",
    "scroll",         "ring",  "wand_staff_rod", "misc_item"};

long long Coins(const HoardRecord& record, std::int16_t shown) {
    return static_cast<long long>(shown) * (CountsThousands(record.letter) ? 1000 : 1);
}

Json CoinsJson(const HoardRecord& record) {
    const HoardCounts& counts = record.counts;
    return Json{{"copper", Coins(record, counts.copper)},
                {"silver", Coins(record, counts.silver)},
                {"electrum", Coins(record, counts.electrum)},
                {"gold", Coins(record, counts.gold)},
                {"platinum", Coins(record, counts.platinum)},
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
        items.push_back(
            Json{{"category", kCategoryNames[Index(item.category)]}, {"text", item.text}});
    }
    return items;
}

// Whole gold pieces as an integer, fractions as the shortest decimal.
Json GoldPieces(long long copper) {
    if (copper % 100 == 0) {
        return Json(copper / 100);
    }
    return Json(static_cast<double>(copper) / 100.0);
}

}  // namespace

Json TablesJson(const TableDigests& tables) {
    Json object = Json::object();
    for (const TableDigest& table : tables) {
        object[table.name] = table.digest;
    }
    return object;
}

long long HoardValueInCopper(const HoardRecord& record) {
    const HoardCounts& counts = record.counts;
    long long copper = Coins(record, counts.copper) + Coins(record, counts.silver) * 10 +
                       Coins(record, counts.electrum) * 50 + Coins(record, counts.gold) * 100 +
                       Coins(record, counts.platinum) * 500;
    for (const GemEntry& gem : record.gems) {
        copper += static_cast<long long>(gem.count) * gem.valueGp * 100;
    }
    for (const JewelEntry& piece : record.jewelry) {
        copper += static_cast<long long>(piece.valueGp) * 100;
    }
    for (const SpecialEntry& special : record.specials) {
        copper +=
            static_cast<long long>(special.valueGp) * (special.units > 0 ? special.units : 1) * 100;
    }
    return copper;
}

std::string FormatRollJson(const HoardRecord& record) {
    const Json hoard{{"type", std::string(1, UpperTreasureLetter(record.letter))},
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
                     {"total_gp", GoldPieces(HoardValueInCopper(record))},
                     {"tables", TablesJson(record.tables)}};
    return hoard.dump() + "\n";
}

}  // namespace orv
