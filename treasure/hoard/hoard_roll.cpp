// The hoard roll: which kinds of treasure a hoard holds and how much of each.
#include <algorithm>
#include <limits>

#include "treasure/hoard/hoard.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/record/hoard_record.h"

namespace orv {

namespace {

constexpr int kCategories = 8;  // copper .. specials, three values each
constexpr int kMagicPercentIndex = 24;

// NdM; a die of no sides counts 1. The sum is held at the largest count a
// hoard can carry rather than wrapping round to a negative count.
std::int16_t RollDice(Random& random, int diceCount, int dieSides) {
    long sum = 0;
    for (int die = 0; die < diceCount; ++die) {
        sum =
            std::min<long>(sum + Roll(random, dieSides), std::numeric_limits<std::int16_t>::max());
    }
    return static_cast<std::int16_t>(sum);
}

bool PercentSucceeds(Random& random, int percent) {
    return PercentRoll(random) <= percent;
}

}  // namespace

HoardCounts RollHoardFromValues(Random& random,
                                const std::array<std::int16_t, kTreasureFileValues>& values,
                                HoardRecord* record) {
    std::array<std::int16_t, kCategories> amounts{};
    for (int category = 0; category < kCategories; ++category) {
        const int percent = values[category * 3];
        const int diceCount = values[category * 3 + 1];
        const int dieSides = values[category * 3 + 2];
        if (PercentSucceeds(random, percent)) {
            amounts[category] = RollDice(random, diceCount, dieSides);
        }
    }
    HoardCounts counts;
    counts.copper = amounts[0];
    counts.silver = amounts[1];
    counts.electrum = amounts[2];
    counts.gold = amounts[3];
    counts.platinum = amounts[4];
    counts.gems = amounts[5];
    counts.jewelry = amounts[6];
    counts.specials = amounts[7];
    counts.magicItems = PercentSucceeds(random, values[kMagicPercentIndex]);
    if (record != nullptr) {
        record->counts = counts;
    }
    return counts;
}

HoardCounts RollHoard(Screen& out, Random& random, char treasureLetter, int menuColour) {
    return RollHoard(out, random, treasureLetter, menuColour, {""}, nullptr);
}

HoardCounts RollHoard(Screen& out, Random& random, char treasureLetter, int menuColour,
                      const std::vector<std::string>& folders, HoardRecord* record) {
    const auto values = ReadTreasureFileFrom(folders, TreasureFileName(treasureLetter));
    if (!values) {
        if (record != nullptr) {
            record->fileMissing = true;
        }
        out.endLine();
        out.setTextColour(143);
        out.write("                          FILE NOT FOUND");
        out.endLine();
        out.delay(2000);
        out.setTextColour(menuColour);
        out.endLine();
        // No file: nothing is present, but the magic roll is still drawn.
        PercentSucceeds(random, 0);
        return HoardCounts{};
    }
    return RollHoardFromValues(random, *values, record);
}

}  // namespace orv
