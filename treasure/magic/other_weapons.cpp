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

void RollOtherWeaponFrom(Screen& out, Random& random, const RollTables& tables) {
    WriteShown(out, RollText(random, tables.simpleOtherWeapons), random, tables);
    out.endLine();
}

void RollOtherWeaponFrom(Screen& out, Random& random, WeaponRecord& weapon,
                         const RollTables& tables) {
    weapon.isSword = false;
    const WeaponKindRow& kind = RollOn(random, tables.otherWeaponKinds);
    if (kind.bonusTable == WeaponBonus::none) {
        weapon.talentOnly = false;
        weapon.special = WeaponSpecial{};
        WriteShown(out, kind.kind, random, tables);
        out.endLine();
        return;
    }
    const WeaponBonusRow& bonus = RollOn(random, WeaponBonusTableOf(tables, kind.bonusTable));
    weapon.talentOnly = bonus.bonus == kTalentOnlyBonus;
    DrawSpecialByChance(random, weapon, bonus.specialChance, tables);
    WriteWeaponWithSpecial(out, random, tables, kind.kind, bonus.bonus, weapon.special);
    out.endLine();
}

void RollOtherWeapon(Screen& out, Random& random) {
    RollOtherWeaponFrom(out, random, BuiltInTables());
}

void RollOtherWeapon(Screen& out, Random& random, WeaponRecord& weapon) {
    RollOtherWeaponFrom(out, random, weapon, BuiltInTables());
}

}  // namespace orv
