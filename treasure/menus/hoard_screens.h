// The result of a roll on the screen, drawn from the Hoard: the coins, then
// the gems below them, the jewelry, the special treasures and the magic
// items, each on a screen of its own, with the pauses between them.
#pragma once

#include <cstdint>
#include <vector>

#include "common/screen.h"
#include "treasure/record/hoard.h"

namespace orv {

// Every screen of the hoard up to, not including, the DONE pause; with a
// missing file first the notice "FILE NOT FOUND" and its wait.
void ShowHoard(Screen& out, const Hoard& hoard, int menuColour);

// The parts, each on its own.
void ShowFileNotFound(Screen& out, int menuColour);
void ShowCoins(Screen& out, char treasureLetter, std::int16_t copper, std::int16_t silver,
               std::int16_t electrum, std::int16_t gold, std::int16_t platinum);
// Below the coins, pausing with MORE after the 16th line.
void ShowGems(Screen& out, const std::vector<GemEntry>& gems, int menuColour);
// Pausing with MORE after the 20th piece when there are more.
void ShowJewelry(Screen& out, const std::vector<JewelEntry>& jewelry, int menuColour);
void ShowSpecialTreasures(Screen& out, const std::vector<SpecialEntry>& specials);
void ShowMagicItems(Screen& out, const std::vector<MagicEntry>& items);
// One item at the cursor, every line ended.
void WriteMagicItem(Screen& out, const MagicEntry& item);

}  // namespace orv
