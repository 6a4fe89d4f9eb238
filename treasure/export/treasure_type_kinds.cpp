#include "treasure/export/treasure_type_kinds.h"

#include <algorithm>
#include <string_view>

#include "treasure/magic/allotment.h"
#include "treasure/state.h"

namespace orv {

namespace {

constexpr int kKindsWithDice = 8;
constexpr int kMagicChance = 24;
constexpr int kSurely = 100;

// NdM; a die of one side or none counts 1, so N of them count N.
std::string Dice(int count, int sides) {
    return sides <= 1 ? std::to_string(count) : std::to_string(count) + "d" + std::to_string(sides);
}

}  // namespace

std::string TreasureTypeKinds::name() const {
    return std::string("Treasure type ") + UpperTreasureLetter(letter);
}

std::string TreasureTypeKinds::fileName() const {
    return std::string("treasure-type-") + letter;
}

TreasureTypeKinds KindsOf(char treasureLetter,
                          const std::array<std::int16_t, kTreasureFileValues>& values) {
    static constexpr std::array<std::string_view, kKindsWithDice> kKinds{
        "copper",   "silver", "electrum",          "gold",
        "platinum", "gems",   "pieces of jewelry", "special treasures"};
    TreasureTypeKinds type;
    type.letter = LowerTreasureLetter(treasureLetter);
    const bool thousands = CountsThousands(type.letter);
    for (int kind = 0; kind < kKindsWithDice; ++kind) {
        const int chance = values[kind * 3];
        const int count = values[kind * 3 + 1];
        if (chance <= 0 || count <= 0) {
            continue;
        }
        const std::string dice = Dice(count, values[kind * 3 + 2]);
        const bool coins = kind < 5;
        // "3d6 thousand copper" of a lair, "3d8 copper pieces" of an individual.
        const std::string text = dice + (coins && thousands ? " thousand " : " ") +
                                 std::string(kKinds[kind]) + (coins && !thousands ? " pieces" : "");
        type.kinds.push_back({std::min(chance, kSurely), dice, text});
    }
    const std::string magic = MagicAllotmentWords(type.letter);
    if (values[kMagicChance] > 0 && !magic.empty()) {
        type.kinds.push_back({std::min<int>(values[kMagicChance], kSurely), "", magic});
    }
    return type;
}

}  // namespace orv
