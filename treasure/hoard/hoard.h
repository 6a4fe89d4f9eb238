// The hoard: the treasure-type file, the roll of its make-up, and the
// reports of coins, gems, jewelry and special treasures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"
#include "common/screen.h"
#include "treasure/hoard/treasure_file.h"
#include "treasure/state.h"

namespace orv {

struct HoardRecord;

// Rolls the make-up of a hoard from its 25 values; the record, when given,
// notes the counts.
HoardCounts RollHoardFromValues(Random& random,
                                const std::array<std::int16_t, kTreasureFileValues>& values,
                                HoardRecord* record = nullptr);

// Reads the letter's file in the current directory and rolls the hoard. A
// file that cannot be opened shows "FILE NOT FOUND" and gives all zeros.
HoardCounts RollHoard(Screen& out, Random& random, char treasureLetter, int menuColour);
// The same, with the file taken from the first of the folders that has it;
// the record, when given, notes the counts and a missing file.
HoardCounts RollHoard(Screen& out, Random& random, char treasureLetter, int menuColour,
                      const std::vector<std::string>& folders, HoardRecord* record);

void ShowCoins(Screen& out, char treasureLetter, std::int16_t copper, std::int16_t silver,
               std::int16_t electrum, std::int16_t gold, std::int16_t platinum);

// Each report rolls on the tables given, the program's own unless said.
void VaryGemSize(Random& random, double& value, std::string& sizeText,
                 const RollTables& tables = BuiltInTables());
void VaryGemPurity(Random& random, double& value, std::string& purityText,
                   const RollTables& tables = BuiltInTables());
void RollGems(Screen& out, Random& random, bool varySize, bool varyPurity, bool belowLevel9,
              std::int16_t gemCount, GemWork& work, int menuColour, HoardRecord* record = nullptr,
              const RollTables& tables = BuiltInTables());

void RollJewelry(Screen& out, Random& random, bool belowLevel9, std::int16_t jewelryCount,
                 int menuColour, HoardRecord* record = nullptr,
                 const RollTables& tables = BuiltInTables());

void RollSpecialTreasures(Screen& out, Random& random, std::int16_t specialCount,
                          HoardRecord* record = nullptr,
                          const RollTables& tables = BuiltInTables());

}  // namespace orv
