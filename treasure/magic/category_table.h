// The magic category table: one d100 names the category of a table roll.
#pragma once

#include <array>
#include <string_view>

#include "treasure/magic/magic_category.h"
#include "treasure/tables.h"

namespace orv::category_table {

using enum MagicCategory;

// The text is written ahead of each item of the category.
struct CategoryRow {
    int low;
    int high;
    MagicCategory category;
    std::string_view text = {};
};

inline constexpr std::array<CategoryRow, 9> kCategories{{
    {1, 25, potion},
    {26, 37, scroll},
    {38, 46, wandStaffRod},
    {47, 52, ring, "ring of "},
    {53, 62, miscItem},
    {63, 72, armor},
    {73, 83, missileWeapon},
    {84, 92, sword},
    {93, 100, otherWeapon},
}};
static_assert(CoversRange(kCategories, 1, 100));

}  // namespace orv::category_table
