// The working parts of the "Magical Treasures" screen: how many items of
// each category a treasure letter allots, and the listing of those items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/random.h"
#include "common/screen.h"
#include "treasure/state.h"

namespace orv {

// The nine categories, declared in the order they are listed.
enum class MagicCategory : std::size_t {
    missileWeapon,
    sword,
    otherWeapon,
    armor,
    potion,
    scroll,
    ring,
    wandStaffRod,
    miscItem,
    none,  // a row of the referee's category table that allots nothing
};
inline constexpr std::size_t kMagicCategoryCount = 9;

constexpr std::size_t Index(MagicCategory category) {
    return static_cast<std::size_t>(category);
}

// The category's name in the JSON of rolls and statistics: "missile_weapon",
// "sword", "other_weapon", "armor", "potion", "scroll", "ring",
// "wand_staff_rod", "misc_item".
std::string_view MagicCategoryKey(MagicCategory category);

// Items allotted, per category.
using MagicCounts = std::array<std::int16_t, kMagicCategoryCount>;

// Draws every allotment roll of the letter (either case) on the category
// table given, the program's own unless said; writes nothing.
MagicCounts AllotMagicItems(Random& random, char treasureLetter,
                            const RollTables& tables = BuiltInTables());

// What the letter (either case) allots, in words: "4 magic items, 1 scroll
// and 1 potion", "2d4 potions"; "" for a letter that allots nothing.
std::string MagicAllotmentWords(char treasureLetter);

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
