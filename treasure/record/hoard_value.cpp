#include "treasure/record/hoard_value.h"

namespace orv {

namespace {

long long CoinsInCopper(const Hoard& record) {
    const HoardCounts& counts = record.counts;
    return CoinCount(record, counts.copper) + CoinCount(record, counts.silver) * 10 +
           CoinCount(record, counts.electrum) * 50 + CoinCount(record, counts.gold) * 100 +
           CoinCount(record, counts.platinum) * 500;
}

long long GemsInCopper(const Hoard& record) {
    long long copper = 0;
    for (const GemEntry& gem : record.gems) {
        copper += static_cast<long long>(gem.count) * gem.valueGp * kCopperPerGold;
    }
    return copper;
}

long long JewelryInCopper(const Hoard& record) {
    long long copper = 0;
    for (const JewelEntry& piece : record.jewelry) {
        copper += static_cast<long long>(piece.valueGp) * kCopperPerGold;
    }
    return copper;
}

long long SpecialsInCopper(const Hoard& record) {
    long long copper = 0;
    for (const SpecialEntry& special : record.specials) {
        copper += static_cast<long long>(special.valueGp) *
                  (special.units > 0 ? special.units : 1) * kCopperPerGold;
    }
    return copper;
}

}  // namespace

long long CoinCount(const Hoard& record, std::int16_t shown) {
    return static_cast<long long>(shown) * (CountsThousands(record.letter) ? 1000 : 1);
}

HoardWorth HoardWorthInCopper(const Hoard& record) {
    return HoardWorth{CoinsInCopper(record), GemsInCopper(record), JewelryInCopper(record),
                      SpecialsInCopper(record)};
}

long long HoardValueInCopper(const Hoard& record) {
    return HoardWorthInCopper(record).total();
}

}  // namespace orv
