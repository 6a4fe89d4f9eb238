// The hoard roll: which kinds of treasure a hoard holds and how much of each.
#include <algorithm>
#include <limits>

#include "treasure/hoard/hoard.h"
#include "treasure/magic/magic.h"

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

HoardCounts RollHoardFromValues(Random& random, const TreasureValues& values) {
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
    return counts;
}

void RollHoard(RollContext& context, char treasureLetter,
               const std::optional<TreasureValues>& values, Hoard& hoard) {
    hoard.letter = LowerTreasureLetter(treasureLetter);
    hoard.options = context.options;
    hoard.fileMissing = !values;
    hoard.gems.clear();
    hoard.jewelry.clear();
    hoard.specials.clear();
    hoard.magicItems.clear();
    if (!values) {
        // No file: nothing is present, but the magic roll is still drawn.
        PercentSucceeds(context.random, 0);
        hoard.counts = HoardCounts{};
        return;
    }
    const HoardCounts counts = RollHoardFromValues(context.random, *values);
    hoard.counts = counts;
    if (counts.gems > 0) {
        RollGems(context, counts.gems, hoard.gems);
    }
    if (counts.jewelry > 0) {
        RollJewelry(context, counts.jewelry, hoard.jewelry);
    }
    if (counts.specials > 0) {
        RollSpecialTreasures(context, counts.specials, hoard.specials);
    }
    if (counts.magicItems) {
        RollMagicItems(context, treasureLetter, hoard.magicItems);
    }
}

}  // namespace orv
