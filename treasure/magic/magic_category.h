// The nine categories of magic items, in the order the "Magical Treasures"
// screen lists them, and their names in the JSON of rolls and statistics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orv {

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

// "missile_weapon", "sword", "other_weapon", "armor", "potion", "scroll",
// "ring", "wand_staff_rod", "misc_item".
std::string_view MagicCategoryKey(MagicCategory category);

// Items per category.
using MagicCounts = std::array<std::int16_t, kMagicCategoryCount>;

}  // namespace orv
