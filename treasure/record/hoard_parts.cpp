#include "treasure/record/hoard_parts.h"

#include <array>
#include <string_view>

#include "treasure/hoard/treasure_file.h"
#include "treasure/record/hoard_value.h"
#include "treasure/record/report_text.h"

namespace orv {

namespace {

EntryPiece Own(std::string text) {
    return {std::move(text), false};
}

EntryPiece FromTables(std::string text) {
    return {std::move(text), true};
}

std::string Gp(long long gp) {
    return GroupedDigits(gp) + " gp";
}

std::vector<HoardEntry> CoinEntries(const Hoard& record) {
    static constexpr std::array<std::string_view, 5> kMetals{"copper", "silver", "electrum", "gold",
                                                             "platinum"};
    const HoardCounts& counts = record.counts;
    const std::array<std::int16_t, 5> shown{counts.copper, counts.silver, counts.electrum,
                                            counts.gold, counts.platinum};
    std::vector<HoardEntry> entries;
    for (std::size_t metal = 0; metal < kMetals.size(); ++metal) {
        const long long coins = CoinCount(record, shown[metal]);
        if (coins > 0) {
            entries.push_back({Own(GroupedDigits(coins) + " " + std::string(kMetals[metal]) +
                                   (coins == 1 ? " piece" : " pieces"))});
        }
    }
    return entries;
}

std::vector<HoardEntry> GemEntries(const Hoard& record) {
    std::vector<HoardEntry> entries;
    for (const GemEntry& gem : record.gems) {
        HoardEntry entry{Own(GroupedDigits(gem.count) + " ")};
        for (const std::string& word : {gem.size, gem.purity}) {
            if (!word.empty()) {
                entry.push_back(FromTables(word));
                entry.push_back(Own(" "));
            }
        }
        entry.push_back(FromTables(gem.name));
        entry.push_back(Own(", " + Gp(gem.valueGp) + (gem.count != 1 ? " each" : "")));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<HoardEntry> JewelryEntries(const Hoard& record) {
    std::vector<HoardEntry> entries;
    for (const JewelEntry& piece : record.jewelry) {
        entries.push_back({FromTables(piece.name), Own(", " + Gp(piece.valueGp))});
    }
    return entries;
}

std::vector<HoardEntry> SpecialEntries(const Hoard& record) {
    std::vector<HoardEntry> entries;
    for (const SpecialEntry& special : record.specials) {
        HoardEntry entry{FromTables(special.name), Own(", ")};
        if (special.units > 0) {
            entry.push_back(Own(GroupedDigits(special.units) + " "));
            entry.push_back(FromTables(special.unit));
            entry.push_back(Own(std::string(UnitPluralEnding(special.units, special.unit)) +
                                " at " + Gp(special.valueGp) + " each, " +
                                Gp(static_cast<long long>(special.valueGp) * special.units)));
        } else {
            entry.push_back(Own(Gp(special.valueGp)));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// One entry per item, the lines of a scroll of several spells on one.
std::vector<HoardEntry> MagicEntries(const Hoard& record) {
    std::vector<HoardEntry> entries;
    for (const MagicEntry& item : record.magicItems) {
        entries.push_back({FromTables(MagicItemText(item))});
    }
    return entries;
}

}  // namespace

HoardParts HoardPartsOf(const Hoard& record) {
    HoardParts hoard;
    hoard.heading = std::string("Type ") + UpperTreasureLetter(record.letter) + ", roll " +
                    std::to_string(record.roll) + " (seed " + std::to_string(record.seed) + ")";
    hoard.options = RollOptionsLine(record.options);
    if (record.fileMissing) {
        hoard.fileMissing = "The treasure-type file " + TreasureFileName(record.letter) +
                            " was not found: nothing was rolled.";
    }
    const std::array<HoardPart, 5> parts{HoardPart{"Coins", CoinEntries(record)},
                                         HoardPart{"Gems", GemEntries(record)},
                                         HoardPart{"Jewelry", JewelryEntries(record)},
                                         HoardPart{"Special treasures", SpecialEntries(record)},
                                         HoardPart{"Magic items", MagicEntries(record)}};
    for (const HoardPart& part : parts) {
        if (!part.entries.empty()) {
            hoard.parts.push_back(part);
        }
    }
    hoard.nothing = hoard.parts.empty() && !record.fileMissing;
    hoard.total = "Total: " + GoldText(HoardValueInCopper(record)) + " gp";
    return hoard;
}

}  // namespace orv
