// The "Magical Treasures" screen: the treasure letter allots a number of
// items per category, all drawn before the first item is written, and the
// items are then listed category by category.
#include "treasure/magic/allotment.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "treasure/magic/category_table.h"
#include "treasure/magic/magic.h"
#include "treasure/record/hoard_record.h"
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

void WriteHeading(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                           Magical Treasures");
    out.endLine();
}

// The text written ahead of every item of a category ("ring of "): that of
// the category's first row. The load makes sure its rows agree.
void WriteCategoryText(Screen& out, Random& random, const RollTables& tables,
                       MagicCategory category) {
    for (const CategoryRow& row : tables.magicCategories) {
        if (row.category == category) {
            WriteShown(out, row.text, random, tables);
            return;
        }
    }
}

template <MagicCategory Category, void (*Simple)(Screen&, Random&, const RollTables&),
          void (*Full)(Screen&, Random&, WeaponRecord&, const RollTables&)>
void ListWeapon(Screen& out, Random& random, const ListingContext& context) {
    WriteCategoryText(out, random, *context.tables, Category);
    if (context.belowLevel9) {
        Simple(out, random, *context.tables);
    } else {
        Full(out, random, context.weapon, *context.tables);
    }
}

template <MagicCategory Category, void (*RollItem)(Screen&, Random&, const RollTables&)>
void ListItemOf(Screen& out, Random& random, const ListingContext& context) {
    WriteCategoryText(out, random, *context.tables, Category);
    RollItem(out, random, *context.tables);
}

void ListScroll(Screen& out, Random& random, const ListingContext& context) {
    WriteCategoryText(out, random, *context.tables, scroll);
    RollScrollFrom(out, random, context.spellCount, *context.tables);
}

constexpr MagicListing kTableListing = [] {
    MagicListing listing{};
    listing[Index(missileWeapon)] =
        ListWeapon<missileWeapon, RollMissileWeaponFrom, RollMissileWeaponFrom>;
    listing[Index(sword)] = ListWeapon<sword, RollSwordFrom, RollSwordFrom>;
    listing[Index(otherWeapon)] = ListWeapon<otherWeapon, RollOtherWeaponFrom, RollOtherWeaponFrom>;
    listing[Index(armor)] = ListItemOf<armor, RollArmorFrom>;
    listing[Index(potion)] = ListItemOf<potion, RollPotionFrom>;
    listing[Index(scroll)] = ListScroll;
    listing[Index(ring)] = ListItemOf<ring, RollRingFrom>;
    listing[Index(wandStaffRod)] = ListItemOf<wandStaffRod, RollWandStaffRodFrom>;
    listing[Index(miscItem)] = ListItemOf<miscItem, RollMiscItemFrom>;
    return listing;
}();
static_assert(std::none_of(kTableListing.begin(), kTableListing.end(),
                           [](ListItem list) { return list == nullptr; }));

// The lines an item added to the record's transcript are that item's.
void NoteItemLines(HoardRecord& record, MagicCategory category, std::size_t linesBefore) {
    for (std::size_t line = linesBefore; line < record.lines.size(); ++line) {
        record.magicItems.push_back(MagicEntry{category, record.lines[line], line > linesBefore});
    }
}

}  // namespace

std::string_view MagicCategoryKey(MagicCategory category) {
    static constexpr std::array<std::string_view, kMagicCategoryCount> kKeys{
        "missile_weapon", "sword", "other_weapon",   "armor",    "potion",
        "scroll",         "ring",  "wand_staff_rod", "misc_item"};
    return kKeys[Index(category)];
}

MagicCounts AllotMagicItems(Random& random, char treasureLetter, const RollTables& tables) {
    MagicCounts counts{};
    const LetterRule* rule = FindLetterRule(treasureLetter);
    if (rule == nullptr) {
        return counts;
    }
    AllotTableRolls(random, *rule, tables.magicCategories, counts);
    counts[Index(scroll)] = static_cast<std::int16_t>(counts[Index(scroll)] + rule->extraScrolls);
    counts[Index(potion)] = static_cast<std::int16_t>(counts[Index(potion)] + rule->extraPotions);
    AddD4s(random, rule->potionD4s, counts[Index(potion)]);
    AddD4s(random, rule->scrollD4s, counts[Index(scroll)]);
    return counts;
}

void ListMagicItems(Screen& out, Random& random, const MagicCounts& counts,
                    const MagicListing& listing, const ListingContext& context) {
    for (std::size_t category = 0; category < kMagicCategoryCount; ++category) {
        for (std::int16_t item = 0; item < counts[category]; ++item) {
            const std::size_t linesBefore = context.record ? context.record->lines.size() : 0;
            listing[category](out, random, context);
            if (context.record != nullptr) {
                NoteItemLines(*context.record, static_cast<MagicCategory>(category), linesBefore);
            }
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

void RollMagicItems(Screen& out, Random& random, bool belowLevel9, char treasureLetter,
                    std::int16_t& spellCount, WeaponRecord& weapon, HoardRecord* record,
                    const RollTables& tables) {
    WriteHeading(out);
    const MagicCounts counts = AllotMagicItems(random, treasureLetter, tables);
    if (record != nullptr) {
        record->magicAllotted = counts;
    }
    ListMagicItems(out, random, counts, kTableListing,
                   ListingContext{belowLevel9, spellCount, weapon, record, &tables});
}

}  // namespace orv
