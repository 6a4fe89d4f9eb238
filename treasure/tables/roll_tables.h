// The tables a hoard is rolled on. A default RollTables holds the program's
// own tables; a referee's table files replace some of them when treasure
// starts (treasure/tables/table_files.h), before anything is rolled, and the
// set is read-only from then on, so rolls in several threads may share it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/random.h"
#include "treasure/hoard/gem_tables.h"
#include "treasure/hoard/jewelry_tables.h"
#include "treasure/hoard/special_treasure_table.h"
#include "treasure/magic/armor_tables.h"
#include "treasure/magic/category_table.h"
#include "treasure/magic/misc_item_table.h"
#include "treasure/magic/missile_weapon_tables.h"
#include "treasure/magic/other_weapon_tables.h"
#include "treasure/magic/potion_table.h"
#include "treasure/magic/ring_table.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/magic/spell_tables.h"
#include "treasure/magic/sword_tables.h"
#include "treasure/magic/wand_table.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/magic/weapon_special_tables.h"
#include "treasure/tables.h"

namespace orv {

// The referee's own tables that a text names as {NAME}, by name.
using NestedTables = std::map<std::string, Table<TextRow>, std::less<>>;

struct RollTables {
    // Gems
    Table<gem_tables::GroupRow> gemClasses = gem_tables::kClassTable;
    Table<gem_tables::SpecialRow> gemSpecials = gem_tables::kSpecialTable;
    std::array<Table<gem_tables::GemKindRow>, gem_tables::kClassGroups> gemKinds{
        gem_tables::kClass1Kinds, gem_tables::kClass2Kinds, gem_tables::kClass3Kinds,
        gem_tables::kClass4Kinds, gem_tables::kClass5Kinds, gem_tables::kClass6Kinds,
        gem_tables::kClass7Kinds};
    Table<TextRow> tristalColours = gem_tables::kTristalColours;
    Table<gem_tables::VariationRow> gemSizes = gem_tables::kGemSizes;
    Table<gem_tables::VariationRow> gemPurities = gem_tables::kGemPurities;

    // Jewelry and special treasures; the name lists cheap, fine, precious.
    Table<jewelry_tables::JewelryValueRow> jewelryValues = jewelry_tables::kValueTable;
    std::array<Table<TextRow>, 3> jewelryNames{
        jewelry_tables::kCheapNames, jewelry_tables::kFineNames, jewelry_tables::kPreciousNames};
    Table<special_treasure_table::SpecialTreasureRow> specialTreasures =
        special_treasure_table::kSpecialTreasures;

    // The magic item allotment
    Table<category_table::CategoryRow> magicCategories = category_table::kCategories;

    // Weapons: the extra property, missile weapons, swords, other weapons and
    // the melee bonus tables 50, 60 and 70.
    Table<weapon_special_tables::ExtraBonusRow> swordExtraBonus =
        weapon_special_tables::kSwordExtraBonus;
    Table<weapon_special_tables::ExtraBonusRow> weaponExtraBonus =
        weapon_special_tables::kStandardExtraBonus;
    Table<TextRow> enemyKinds = weapon_special_tables::kEnemyKinds;
    Table<TextRow> weaponTalents = weapon_special_tables::kTalents;
    Table<missile_weapon_tables::SimpleMissileRow> simpleMissiles =
        missile_weapon_tables::kSimpleMissiles;
    Table<missile_weapon_tables::MissileKindRow> missileKinds =
        missile_weapon_tables::kMissileKinds;
    Table<missile_weapon_tables::AmmunitionBonusRow> ammunitionBonus =
        missile_weapon_tables::kAmmunitionBonus;
    Table<WeaponBonusRow> launcherBonus = missile_weapon_tables::kLauncherBonus;
    Table<TextRow> launcherRanges = missile_weapon_tables::kRanges;
    Table<TextRow> ammunitionTalents = missile_weapon_tables::kAmmunitionTalents;
    Table<TextRow> simpleSwords = sword_tables::kSimpleSwords;
    Table<WeaponKindRow> swordKinds = sword_tables::kSwordKinds;
    Table<TextRow> simpleOtherWeapons = other_weapon_tables::kSimpleOtherWeapons;
    Table<WeaponKindRow> otherWeaponKinds = other_weapon_tables::kOtherWeaponKinds;
    std::array<Table<WeaponBonusRow>, 3> weaponBonus{kBonusTable50, kBonusTable60, kBonusTable70};

    // Armor and shields; the bonus tables 40, 50, 60 and 70.
    Table<TextRow> armorSizes = armor_tables::kSizes;
    Table<armor_tables::ArmorRow> armorKinds = armor_tables::kArmors;
    std::array<Table<armor_tables::BonusRow>, 4> armorBonus{
        armor_tables::kBonus40, armor_tables::kBonus50, armor_tables::kBonus60,
        armor_tables::kBonus70};
    Table<TextRow> armorPowers = armor_tables::kPowers;

    // Rings, wands, staves and rods, miscellaneous items
    Table<ring_table::RingRow> rings = ring_table::kRings;
    Table<TextRow> ringElements = ring_table::kElements;
    Table<TextRow> ringWishes = ring_table::kWishCounts;
    Table<wand_table::WandRow> wandsStavesRods = wand_table::kWandsStavesRods;
    Table<TextRow> staffElements = wand_table::kStaffElements;
    Table<misc_item_table::MiscRow> miscItems = misc_item_table::kMiscItems;
    Table<TextRow> ointments = misc_item_table::kOintments;
    Table<TextRow> talismanElements = misc_item_table::kTalismanElements;

    // Potions
    Table<potion_table::PotionRow> potions = potion_table::kPotions;
    Table<TextRow> potionAntidotes = potion_table::kAntidoteStrength;
    Table<TextRow> potionDefense = potion_table::kDefenseBonus;
    Table<TextRow> potionDragons = potion_table::kDragonColour;
    Table<TextRow> potionElements = potion_table::kElement;
    Table<TextRow> potionGiants = potion_table::kGiantKind;

    // Scrolls and their spells
    Table<scroll_table::ScrollRow> scrolls = scroll_table::kScrolls;
    Table<TextRow> scrollCurses = scroll_table::kCurses;
    Table<TextRow> scrollSpellCatching = scroll_table::kCaughtLevels;
    Table<scroll_table::SpellCountRow> scrollSpellCounts = scroll_table::kSpellsOnSpellScroll;
    Table<scroll_table::SpellListRow> scrollSpellLists = scroll_table::kSpellLists;
    // The levels of the magic-user, cleric and druid lists.
    std::array<Table<spell_tables::SpellLevelRow>, 3> spellLevels{
        spell_tables::kMagicUserLevels, spell_tables::kClericLevels, spell_tables::kDruidLevels};
    std::array<Table<TextRow>, 9> magicUserSpells{
        spell_tables::kMagicUserLevel1, spell_tables::kMagicUserLevel2,
        spell_tables::kMagicUserLevel3, spell_tables::kMagicUserLevel4,
        spell_tables::kMagicUserLevel5, spell_tables::kMagicUserLevel6,
        spell_tables::kMagicUserLevel7, spell_tables::kMagicUserLevel8,
        spell_tables::kMagicUserLevel9};
    std::array<Table<TextRow>, 7> clericSpells{
        spell_tables::kClericLevel1, spell_tables::kClericLevel2, spell_tables::kClericLevel3,
        spell_tables::kClericLevel4, spell_tables::kClericLevel5, spell_tables::kClericLevel6,
        spell_tables::kClericLevel7};
    std::array<Table<TextRow>, 7> druidSpells{
        spell_tables::kDruidLevel1, spell_tables::kDruidLevel2, spell_tables::kDruidLevel3,
        spell_tables::kDruidLevel4, spell_tables::kDruidLevel5, spell_tables::kDruidLevel6,
        spell_tables::kDruidLevel7};

    // What a text's {NAME} rolls on; none with the program's own tables.
    const NestedTables* nested = nullptr;
};

// The program's own tables.
const RollTables& BuiltInTables();

// A table text as shown: each {NAME} in it replaced by the text of a roll
// on the nested table NAME, itself shown so.
std::string ShownText(std::string_view text, Random& random, const RollTables& tables);
// The same, added to the end of `shown`.
void AppendShown(std::string& shown, std::string_view text, Random& random,
                 const RollTables& tables);

}  // namespace orv
