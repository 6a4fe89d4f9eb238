// The working parts of the magic items of a hoard: how many items of each
// category a treasure letter allots, and the rolling of those items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/hoard/roll_context.h"
#include "treasure/magic/magic_category.h"
#include "treasure/record/hoard.h"

namespace orv {

// Draws every allotment roll of the letter (either case) on the category
// table in force.
MagicCounts AllotMagicItems(RollContext& context, char treasureLetter);

// What the letter (either case) allots, in words: "4 magic items, 1 scroll
// and 1 potion", "2d4 potions"; "" for a letter that allots nothing.
std::string MagicAllotmentWords(char treasureLetter);

// Rolls one item of a category onto the item's last line.
using RollItem = void (*)(RollContext& context, MagicEntry& item);
// One routine per category, indexed by MagicCategory.
using MagicListing = std::array<RollItem, kMagicCategoryCount>;

// The category routines of the roller, indexed by MagicCategory, each
// beginning its item with the category's text ("ring of ").
const MagicListing& TableRoutines();

// Rolls the allotted items category by category, in listing order.
void ListMagicItems(RollContext& context, const MagicCounts& counts, const MagicListing& listing,
                    std::vector<MagicEntry>& items);

}  // namespace orv
