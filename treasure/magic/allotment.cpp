// The magic items of a hoard: the treasure letter allots a number of items
// per category, all drawn before the first item is rolled, and the items
// are then rolled category by category.
#include "treasure/magic/allotment.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "treasure/magic/category_table.h"
#include "treasure/magic/magic.h"
#include "treasure/tables.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using enum MagicCategory;
using namespace category_table;

using CategorySet = std::uint16_t;

constexpr CategorySet SetOf(std::initializer_list<MagicCategory> categories) {
    CategorySet set = 0;
    for (MagicCategory category : categories) {
        set = static_cast<CategorySet>(set | (1U << Index(category)));
    }
    return set;
}

constexpr bool Holds(CategorySet set, MagicCategory category) {
    return (set & (1U << Index(category))) != 0;
}

constexpr CategorySet kAnyCategory =
    SetOf({missileWeapon, sword, otherWeapon, armor, potion, scroll, ring, wandStaffRod, miscItem});
constexpr CategorySet kArmorOrHandWeapon = SetOf({armor, sword, otherWeapon});
constexpr CategorySet kNoWeapon = SetOf({armor, potion, scroll, ring, wandStaffRod, miscItem});

// The allotment of one treasure letter. Table rolls are repeated until
// `tableRolls` of them fall in an accepted category; a roll outside allots
// nothing and does not count. The fixed extras and the d4 rolls follow.
struct LetterRule {
    char letter;
    int tableRolls;
    CategorySet accepted;
    std::int16_t extraScrolls;
    std::int16_t extraPotions;
    int potionD4s;
    int scrollD4s;
};

// Letters not listed (j to m, p to t) allot nothing.
constexpr std::array<LetterRule, 13> kLetterRules{{
    {'a', 3, kAnyCategory, 0, 0, 0, 0},
    {'b', 1, kArmorOrHandWeapon, 0, 0, 0, 0},
    {'c', 2, kAnyCategory, 0, 0, 0, 0},
    {'d', 2, kAnyCategory, 0, 1, 0, 0},
    {'e', 3, kAnyCategory, 1, 0, 0, 0},
    {'f', 3, kNoWeapon, 1, 1, 0, 0},
    {'g', 4, kAnyCategory, 1, 0, 0, 0},
    {'h', 4, kAnyCategory, 1, 1, 0, 0},
    {'i', 1, kAnyCategory, 0, 0, 0, 0},
    {'n', 0, kAnyCategory, 0, 0, 2, 0},
    {'o', 0, kAnyCategory, 0, 0, 0, 1},
    {'u', 1, kAnyCategory, 0, 0, 0, 0},
    {'v', 1, kAnyCategory, 0, 0, 0, 0},
}};

const LetterRule* FindLetterRule(char treasureLetter) {
    const char letter = LowerTreasureLetter(treasureLetter);
    const auto rule = std::find_if(kLetterRules.begin(), kLetterRules.end(),
                                   [letter](const LetterRule& r) { return r.letter == letter; });
    return rule == kLetterRules.end() ? nullptr : &*rule;
}

void AllotTableRolls(Random& random, const LetterRule& rule, Table<CategoryRow> categories,
                     MagicCounts& counts) {
    for (int counted = 0; counted < rule.tableRolls;) {
        const MagicCategory category = RollOn(random, categories).category;
        if (Holds(rule.accepted, category)) {
            ++counts[Index(category)];
            ++counted;
        }
    }
}

void AddD4s(Random& random, int dice, std::int16_t& count) {
    for (int die = 0; die < dice; ++die) {
        count = static_cast<std::int16_t>(count + Roll(random, 4));
    }
}

// The text every item of a category begins with ("ring of "): that of the
// category's first row. The load makes sure its rows agree.
std::string CategoryText(RollContext& context, MagicCategory category) {
    for (const CategoryRow& row : context.tables.magicCategories) {
        if (row.category == category) {
            return context.shown(row.text);
        }
    }
    return {};
}

// The item begins with its category's text.
template <MagicCategory Category, RollItem Roll>
void RollWithCategoryText(RollContext& context, MagicEntry& item) {
    item.lines.back() += CategoryText(context, Category);
    Roll(context, item);
}

constexpr MagicListing kTableListing{
    RollWithCategoryText<missileWeapon, RollMissileWeapon>,
    RollWithCategoryText<sword, RollSword>,
    RollWithCategoryText<otherWeapon, RollOtherWeapon>,
    RollWithCategoryText<armor, RollArmor>,
    RollWithCategoryText<potion, RollPotion>,
    RollWithCategoryText<scroll, RollScroll>,
    RollWithCategoryText<ring, RollRing>,
    RollWithCategoryText<wandStaffRod, RollWandStaffRod>,
    RollWithCategoryText<miscItem, RollMiscItem>,
};
static_assert(std::none_of(kTableListing.begin(), kTableListing.end(),
                           [](RollItem roll) { return roll == nullptr; }));

}  // namespace

std::string_view MagicCategoryKey(MagicCategory category) {
    static constexpr std::array<std::string_view, kMagicCategoryCount> kKeys{
        "missile_weapon", "sword", "other_weapon",   "armor",    "potion",
        "scroll",         "ring",  "wand_staff_rod", "misc_item"};
    return kKeys[Index(category)];
}

MagicCounts AllotMagicItems(RollContext& context, char treasureLetter) {
    MagicCounts counts{};
    const LetterRule* rule = FindLetterRule(treasureLetter);
    if (rule == nullptr) {
        return counts;
    }
    AllotTableRolls(context.random, *rule, context.tables.magicCategories, counts);
    counts[Index(scroll)] = static_cast<std::int16_t>(counts[Index(scroll)] + rule->extraScrolls);
    counts[Index(potion)] = static_cast<std::int16_t>(counts[Index(potion)] + rule->extraPotions);
    AddD4s(context.random, rule->potionD4s, counts[Index(potion)]);
    AddD4s(context.random, rule->scrollD4s, counts[Index(scroll)]);
    return counts;
}

void ListMagicItems(RollContext& context, const MagicCounts& counts, const MagicListing& listing,
                    std::vector<MagicEntry>& items) {
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        for (std::int16_t item = 0; item < counts[category]; ++item) {
            MagicEntry& entry = items.emplace_back();
            entry.category = static_cast<MagicCategory>(category);
            entry.lines.emplace_back();
            listing[category](context, entry);
        }
    }
}

std::string MagicAllotmentWords(char treasureLetter) {
    const LetterRule* rule = FindLetterRule(treasureLetter);
    if (rule == nullptr) {
        return {};
    }
    const auto counted = [](long count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    std::vector<std::string> parts;
    if (rule->tableRolls > 0) {
        const char* kind = rule->accepted == kArmorOrHandWeapon
                               ? " (armor, a sword or another weapon)"
                           : rule->accepted == kNoWeapon ? " other than weapons"
                                                         : "";
        parts.push_back(counted(rule->tableRolls, "magic item", "magic items") + kind);
    }
    if (rule->extraScrolls > 0) {
        parts.push_back(counted(rule->extraScrolls, "scroll", "scrolls"));
    }
    if (rule->extraPotions > 0) {
        parts.push_back(counted(rule->extraPotions, "potion", "potions"));
    }
    if (rule->potionD4s > 0) {
        parts.push_back(std::to_string(rule->potionD4s) + "d4 potions");
    }
    if (rule->scrollD4s > 0) {
        parts.push_back(std::to_string(rule->scrollD4s) + "d4 scrolls");
    }
    std::string words;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        words += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    }
    return words;
}

const MagicListing& TableRoutines() {
    return kTableListing;
}

void RollMagicItems(RollContext& context, char treasureLetter, std::vector<MagicEntry>& items) {
    ListMagicItems(context, AllotMagicItems(context, treasureLetter), kTableListing, items);
}

}  // namespace orv
