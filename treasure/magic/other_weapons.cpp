// Magic weapons that are neither swords nor missile weapons. Below level 9 one
// table of finished texts; otherwise the kind, a bonus from the kind's table,
// and by chance an extra property (only ever a talent on a +5 weapon).
#include "treasure/magic/magic.h"
#include "treasure/magic/other_weapon_tables.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

constexpr int kTalentOnlyBonus = 5;

}  // namespace

void RollOtherWeapon(RollContext& context, MagicEntry& item) {
    if (context.options.belowLevel9) {
        context.addShown(item.lines.back(),
                         RollText(context.random, context.tables.simpleOtherWeapons));
        return;
    }
    WeaponRecord& weapon = context.work.weapon;
    weapon.isSword = false;
    const WeaponKindRow& kind = RollOn(context.random, context.tables.otherWeaponKinds);
    if (kind.bonusTable == WeaponBonus::none) {
        weapon.talentOnly = false;
        weapon.special = WeaponSpecial{};
        context.addShown(item.lines.back(), kind.kind);
        return;
    }
    const WeaponBonusRow& bonus =
        RollOn(context.random, WeaponBonusTableOf(context.tables, kind.bonusTable));
    weapon.talentOnly = bonus.bonus == kTalentOnlyBonus;
    DrawSpecialByChance(context, bonus.specialChance);
    AddWeaponWithSpecial(context, item, kind.kind, bonus.bonus, weapon.special);
}

}  // namespace orv
