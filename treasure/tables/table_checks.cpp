// What a table of the referee's would break in the program beyond each
// row on its own: the categories treasure types B and F roll until they
// get, one text per category, and values the program counts in 16 bits.
#include <array>
#include <initializer_list>
#include <string>

#include "treasure/tables/table_list.h"

namespace orv {

std::vector<RowProblem> CheckCategories(Table<category_table::CategoryRow> rows,
                                        const std::vector<int>& lines) {
    using enum MagicCategory;
    std::vector<RowProblem> problems;
    const auto any = [&rows](std::initializer_list<MagicCategory> wanted) {
        for (const category_table::CategoryRow& row : rows) {
            for (MagicCategory category : wanted) {
                if (row.category == category) {
                    return true;
                }
            }
        }
        return false;
    };
    if (!any({armor, sword, otherWeapon})) {
        problems.push_back({0, "category",
                            "no row gives armor, a sword or an other weapon, which treasure type "
                            "B rolls until it gets one (keep at least one such row)"});
    }
    if (!any({armor, potion, scroll, ring, wandStaffRod, miscItem})) {
        problems.push_back({0, "category",
                            "no row gives an item other than a weapon, which treasure type F "
                            "rolls until it gets three (keep at least one such row)"});
    }
    // Each row against the first of its category.
    std::array<std::size_t, kMagicCategoryCount + 1> first;
    first.fill(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t& firstOfIt = first[Index(rows[i].category)];
        if (firstOfIt == rows.size()) {
            firstOfIt = i;
        } else if (rows[firstOfIt].text != rows[i].text) {
            problems.push_back({lines[i], "text",
                                "the rows of one category are written with one text, and line " +
                                    std::to_string(lines[firstOfIt]) +
                                    " gives this category another (give both the same text)"});
        }
    }
    return problems;
}

std::vector<RowProblem> CheckSpecialValues(Table<special_treasure_table::SpecialTreasureRow> rows,
                                           const std::vector<int>& lines) {
    std::vector<RowProblem> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const long highest = (static_cast<long>(row.dice) * row.sides + row.add) * row.times;
        if (highest > kLargestCount) {
            problems.push_back({lines[i], "times",
                                "the value can reach " + std::to_string(highest) +
                                    " gp, more than the " + std::to_string(kLargestCount) +
                                    " the program counts (make the dice or times smaller)"});
        }
    }
    return problems;
}

}  // namespace orv
