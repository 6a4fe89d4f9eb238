// The hoard: the treasure-type file, the roll of its make-up, and the rolls
// of its gems, jewelry and special treasures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/random.h"
#include "treasure/hoard/roll_context.h"
#include "treasure/hoard/treasure_file.h"
#include "treasure/record/hoard.h"
#include "treasure/state.h"

namespace orv {

using TreasureValues = std::array<std::int16_t, kTreasureFileValues>;

// Rolls the make-up of a hoard from its 25 values.
HoardCounts RollHoardFromValues(Random& random, const TreasureValues& values);

// Rolls the whole hoard of the letter from the values of its treasure-type
// file into `hoard`, which is emptied first; its roll, seed and tables are
// left as they are. Without values (the file was not found) nothing is
// present, but the magic roll is still drawn.
void RollHoard(RollContext& context, char treasureLetter,
               const std::optional<TreasureValues>& values, Hoard& hoard);

// Each roll adds its entries in listing order.
void VaryGemSize(RollContext& context, double& value, std::string& sizeText);
void VaryGemPurity(RollContext& context, double& value, std::string& purityText);
void RollGems(RollContext& context, std::int16_t gemCount, std::vector<GemEntry>& gems);
void RollJewelry(RollContext& context, std::int16_t jewelryCount, std::vector<JewelEntry>& jewelry);
void RollSpecialTreasures(RollContext& context, std::int16_t specialCount,
                          std::vector<SpecialEntry>& specials);

}  // namespace orv
