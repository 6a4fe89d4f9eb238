// The working parts of the "Magical Treasures" screen: how many items of
// each category a treasure letter allots, and the listing of those items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/random.h"
#include "common/screen.h"
#include "treasure/magic/magic_category.h"
#include "treasure/state.h"

namespace orv {

// Draws every allotment roll of the letter (either case) on the category
// table given, the program's own unless said; writes nothing.
MagicCounts AllotMagicItems(Random& random, char treasureLetter,
                            const RollTables& tables = BuiltInTables());

// What the category routines may need besides the screen and the draws.
struct HoardRecord;

struct ListingContext {
    bool belowLevel9;
    std::int16_t& spellCount;
    WeaponRecord& weapon;
    HoardRecord* record = nullptr;  // notes each item's lines with its category
    const RollTables* tables = &BuiltInTables();
};

// Writes one item of a category.
using ListItem = void (*)(Screen& out, Random& random, const ListingContext& context);
// One routine per category, indexed by MagicCategory.
using MagicListing = std::array<ListItem, kMagicCategoryCount>;

// The category routines of the roller, indexed by MagicCategory.
const MagicListing& TableRoutines();

// Lists the allotted items category by category, in listing order.
void ListMagicItems(Screen& out, Random& random, const MagicCounts& counts,
                    const MagicListing& listing, const ListingContext& context);

}  // namespace orv
