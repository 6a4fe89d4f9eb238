// The extra property of a full-form weapon: an enemy kind with an extra bonus
// against it, or a talent. Swords roll their extra bonus on a table of their
// own; other weapons of +5 only ever get a talent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "treasure/magic/magic.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

// Both flags set would be sword mode: the sword table wins. The roll is
// drawn in every mode.
std::int16_t RollExtraBonus(RollContext& context, bool isSword, bool talentOnly) {
    if (isSword) {
        return RollOn(context.random, context.tables.swordExtraBonus).extraBonus;
    }
    if (talentOnly) {
        PercentRoll(context.random);
        return 0;
    }
    return RollOn(context.random, context.tables.weaponExtraBonus).extraBonus;
}

}  // namespace

WeaponSpecial RollWeaponSpecial(RollContext& context, bool isSword, bool talentOnly) {
    WeaponSpecial special;
    special.extraBonus = RollExtraBonus(context, isSword, talentOnly);
    if (special.extraBonus != 0) {
        special.enemyKind = context.shown(RollText(context.random, context.tables.enemyKinds));
    } else {
        special.talent = context.shown(RollText(context.random, context.tables.weaponTalents));
    }
    return special;
}

Table<WeaponBonusRow> WeaponBonusTableOf(const RollTables& tables, WeaponBonus bonusTable) {
    return tables.weaponBonus[static_cast<std::size_t>(bonusTable) - 1];
}

void DrawSpecialByChance(RollContext& context, int specialChance) {
    WeaponRecord& weapon = context.work.weapon;
    if (PercentRoll(context.random) <= specialChance) {
        weapon.special = RollWeaponSpecial(context, weapon.isSword, weapon.talentOnly);
    } else {
        weapon.special = WeaponSpecial{};
    }
}

void AddWeaponWithSpecial(RollContext& context, MagicEntry& item, std::string_view kind, int bonus,
                          const WeaponSpecial& special) {
    std::string& line = item.lines.back();
    context.addShown(line, kind);
    line += " +";
    line += std::to_string(bonus);
    item.bonus = bonus;
    if (!special.enemyKind.empty()) {
        line += ", +";
        line += std::to_string(bonus + special.extraBonus);
        line += " vs ";
        line += special.enemyKind;
        item.special.enemyKind = special.enemyKind;
        item.special.extraBonus = special.extraBonus;
    }
    if (!special.talent.empty()) {
        line += ", ";
        line += special.talent;
        item.special.talent = special.talent;
    }
}

}  // namespace orv
