#include "ledger/roll_keeper.h"

#include "ledger/hoard_store.h"
#include "treasure/record/hoard_value.h"

namespace orv::ledger {

RolledHoard RolledHoardOf(const HoardRecord& record) {
    RolledHoard hoard;
    hoard.type = UpperTreasureLetter(record.letter);
    hoard.seed = record.seed;
    hoard.roll = record.roll;
    hoard.varySize = record.options.varySize;
    hoard.varyPurity = record.options.varyPurity;
    hoard.belowLevel9 = record.options.belowLevel9;
    hoard.fileMissing = record.fileMissing;
    hoard.rolled = record.started;
    hoard.tables = record.tables;
    const HoardCounts& counts = record.counts;
    const std::int16_t shown[] = {counts.copper, counts.silver, counts.electrum, counts.gold,
                                  counts.platinum};
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        hoard.coins[metal] = CoinCount(record, shown[metal]);
    }
    for (const GemEntry& gem : record.gems) {
        hoard.gems.push_back(RolledGem{gem.count, gem.name, gem.size, gem.purity, gem.valueGp});
    }
    for (const JewelEntry& piece : record.jewelry) {
        hoard.jewelry.push_back(RolledJewel{piece.name, piece.valueGp});
    }
    for (const SpecialEntry& special : record.specials) {
        hoard.specials.push_back(
            RolledSpecial{special.name, special.valueGp, special.units, special.unit});
    }
    for (const MagicEntry& item : record.magicItems) {
        if (item.continuesItem && !hoard.magicItems.empty()) {
            AddItemLine(hoard.magicItems.back(), item.text);
            continue;
        }
        RolledMagicItem entry;
        entry.category = std::string(MagicCategoryKey(item.category));
        entry.text = Words(item.text);
        entry.lines.push_back(item.text);
        hoard.magicItems.push_back(std::move(entry));
    }
    DropSingleLines(hoard);
    return hoard;
}

std::optional<std::string> KeepHoard(Database& campaign, const RolledHoard& hoard,
                                     const std::string& now) {
    try {
        Transaction transaction(campaign, Transaction::Kind::write);
        HoardWriter(campaign).add(hoard, "treasure", now);
        transaction.commit();
    } catch (const LedgerError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace orv::ledger
