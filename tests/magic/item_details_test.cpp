// What the tables decided about an item, kept in its entry beside its
// lines: the spells of a scroll and their list, a wand's or staff's
// charges, the bonus and extra property of a weapon or armor, the pieces of
// ammunition, an intelligent sword, a ring's wishes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "magic/item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::ScriptedRandom;

constexpr RollOptions kSimple{false, false, true};
constexpr RollOptions kFull{false, false, false};

struct Case {
    const char* name;
    RollItem routine;
    RollOptions options;
    std::vector<int> rolls;
    const char* lead;
    std::string text;  // the item on one line
    std::vector<std::string> spells{};
    SpellClass spellClass = SpellClass::none;
    std::optional<int> charges{};
    std::optional<int> bonus{};
    WeaponSpecial special{};
    std::optional<int> quantity{};
    bool intelligent = false;
    std::string power{};
    std::optional<int> wishes{};
};

TEST(ItemDetails, KeptBesideTheLines) {
    const std::vector<Case> cases{
        {"sword against an enemy",
         RollSword,
         kFull,
         {1, 61, 30, 51, 77, 80},
         "",
         "sword +2, +5 vs undead",
         {},
         SpellClass::none,
         {},
         2,
         WeaponSpecial{"undead", "", 3}},
        {"intelligent sword with a talent",
         RollSword,
         kFull,
         {1, 61, 30, 76, 100, 100},
         "",
         "sword +2, wishing / intelligent sword",
         {},
         SpellClass::none,
         {},
         2,
         WeaponSpecial{"", "wishing", 0},
         {},
         true},
        // A finished text: the tables give no bonus of their own.
        {"sword below level 9", RollSword, kSimple, {35}, "", "sword +1, +3 vs dragonkind"},
        {"arrows with a talent",
         RollMissileWeapon,
         kFull,
         {1, 1, 1, 1, 30, 1},
         "",
         "2 arrows +1, biting",
         {},
         SpellClass::none,
         {},
         1,
         WeaponSpecial{"", "biting", 0},
         2},
        {"arrows below level 9",
         RollMissileWeapon,
         kSimple,
         {1, 10, 7, 1, 1, 1, 1},
         "",
         "17 arrows +1",
         {},
         SpellClass::none,
         {},
         {},
         {},
         17},
        {"wand",
         RollWandStaffRod,
         kSimple,
         {1, 4, 6, 7, 20, 3},
         "",
         "wand of cold (magic user) 17 charges",
         {},
         SpellClass::none,
         17},
        {"staff",
         RollWandStaffRod,
         kSimple,
         {62, 4, 6, 7, 20, 3},
         "",
         "staff of dispelling 23 charges",
         {},
         SpellClass::none,
         23},
        {"rod", RollWandStaffRod, kSimple, {91, 4, 6, 7, 20, 3}, "", "rod of dominion"},
        {"ring of wishes",
         RollRing,
         kSimple,
         {98, 10},
         "ring of ",
         "ring of wishes (4)",
         {},
         SpellClass::none,
         {},
         {},
         {},
         {},
         false,
         "",
         4},
        {"armor with a power",
         RollArmor,
         kSimple,
         {99, 56, 95, 48, 30},
         "",
         "giant shield +5 with the power of ethreality",
         {},
         SpellClass::none,
         {},
         5,
         {},
         {},
         false,
         "ethreality"},
        {"armor without",
         RollArmor,
         kSimple,
         {99, 56, 95, 48, 31},
         "",
         "giant shield +5",
         {},
         SpellClass::none,
         {},
         5},
        {"scroll of three spells",
         RollScroll,
         kSimple,
         {72, 84, 1, 28, 12, 29, 13, 100, 1, 1},
         "",
         "spell scroll of sleep & wizard lock & contingency (magic user)",
         {"sleep", "wizard lock", "contingency"},
         SpellClass::magicUser},
        {"delay scroll",
         RollScroll,
         kSimple,
         {14, 71, 100, 8},
         "",
         "delay scroll of wizardry (cleric)",
         {"wizardry"},
         SpellClass::cleric},
        {"cursed scroll",
         RollScroll,
         kSimple,
         {6, 1},
         "",
         "cursed scroll - reader turns into a frog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random;
        for (int roll : c.rolls) {
            random.addRoll(roll);
        }
        RollWork work;
        const MagicEntry item = test::RolledItem(c.routine, random, work, c.options, c.lead);
        EXPECT_EQ(random.remaining(), 0u);
        EXPECT_EQ(MagicItemText(item), c.text);
        EXPECT_EQ(item.spells, c.spells);
        EXPECT_EQ(item.spellClass, c.spellClass);
        EXPECT_EQ(item.charges, c.charges);
        EXPECT_EQ(item.bonus, c.bonus);
        EXPECT_EQ(item.special.enemyKind, c.special.enemyKind);
        EXPECT_EQ(item.special.talent, c.special.talent);
        EXPECT_EQ(item.special.extraBonus, c.special.extraBonus);
        EXPECT_EQ(item.quantity, c.quantity);
        EXPECT_EQ(item.intelligent, c.intelligent);
        EXPECT_EQ(item.power, c.power);
        EXPECT_EQ(item.wishes, c.wishes);
    }
}

// An earlier weapon's property stays in the session's record, but the
// entry of a weapon without one names none.
TEST(ItemDetails, AWeaponWithoutAPropertyNamesNone) {
    RollWork work;
    ScriptedRandom special{1, 61, 30, 51, 77, 80};
    EXPECT_EQ(test::RolledItem(RollSword, special, work, kFull).special.enemyKind, "undead");
    ScriptedRandom arrows{1, 1, 1, 1, 31};
    const MagicEntry plain = test::RolledItem(RollMissileWeapon, arrows, work, kFull);
    EXPECT_EQ(MagicItemText(plain), "2 arrows +1");
    EXPECT_EQ(work.weapon.special.enemyKind, "undead") << "the record keeps what it held";
    EXPECT_TRUE(plain.special.enemyKind.empty());
    EXPECT_TRUE(plain.special.talent.empty());
}

}  // namespace
}  // namespace orv
