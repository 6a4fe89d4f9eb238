#include "ledger/roll_keeper.h"

#include "ledger/hoard_store.h"
#include "treasure/record/hoard_value.h"

namespace orv::ledger {

RolledHoard RolledHoardOf(const Hoard& hoard, const std::string& rolled) {
    RolledHoard kept;
    kept.type = UpperTreasureLetter(hoard.letter);
    kept.seed = hoard.seed;
    kept.roll = hoard.roll;
    kept.varySize = hoard.options.varySize;
    kept.varyPurity = hoard.options.varyPurity;
    kept.belowLevel9 = hoard.options.belowLevel9;
    kept.fileMissing = hoard.fileMissing;
    kept.rolled = rolled;
    kept.tables = hoard.tables;
    const HoardCounts& counts = hoard.counts;
    const std::int16_t shown[] = {counts.copper, counts.silver, counts.electrum, counts.gold,
                                  counts.platinum};
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        kept.coins[metal] = CoinCount(hoard, shown[metal]);
    }
    for (const GemEntry& gem : hoard.gems) {
        kept.gems.push_back(RolledGem{gem.count, gem.name, gem.size, gem.purity, gem.valueGp});
    }
    for (const JewelEntry& piece : hoard.jewelry) {
        kept.jewelry.push_back(RolledJewel{piece.name, piece.valueGp});
    }
    for (const SpecialEntry& special : hoard.specials) {
        kept.specials.push_back(
            RolledSpecial{special.name, special.valueGp, special.units, special.unit});
    }
    for (const MagicEntry& item : hoard.magicItems) {
        RolledMagicItem entry;
        entry.category = std::string(MagicCategoryKey(item.category));
        entry.text = MagicItemText(item);
        if (item.lines.size() > 1) {
            for (const std::string& line : item.lines) {
                entry.lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
            }
        }
        if (item.spellClass != SpellClass::none) {
            entry.spells = item.spells;
            entry.spellClass = std::string(SpellClassName(item.spellClass));
        }
        entry.charges = item.charges;
        entry.bonus = item.bonus;
        kept.magicItems.push_back(std::move(entry));
    }
    return kept;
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
