// Magic swords. Below level 9 one table of finished texts; otherwise the kind,
// a bonus, by chance an extra property, and one sword in five is intelligent.
#include "treasure/magic/magic.h"
#include "treasure/magic/sword_tables.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

constexpr int kIntelligentAbove = 80;

}  // namespace

void RollSword(RollContext& context, MagicEntry& item) {
    if (context.options.belowLevel9) {
        context.addShown(item.lines.back(), RollText(context.random, context.tables.simpleSwords));
        return;
    }
    WeaponRecord& weapon = context.work.weapon;
    weapon.isSword = true;
    weapon.talentOnly = false;
    const WeaponKindRow& kind = RollOn(context.random, context.tables.swordKinds);
    if (kind.bonusTable == WeaponBonus::none) {
        weapon.special = WeaponSpecial{};
        context.addShown(item.lines.back(), kind.kind);
    } else {
        const WeaponBonusRow& bonus =
            RollOn(context.random, WeaponBonusTableOf(context.tables, kind.bonusTable));
        DrawSpecialByChance(context, bonus.specialChance);
        AddWeaponWithSpecial(context, item, kind.kind, bonus.bonus, weapon.special);
    }
    if (PercentRoll(context.random) > kIntelligentAbove) {
        item.intelligent = true;
        item.lines.back() += " / intelligent sword";
    }
}

}  // namespace orv
