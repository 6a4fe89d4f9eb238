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

void RollSwordFrom(Screen& out, Random& random, const RollTables& tables) {
    WriteShown(out, RollText(random, tables.simpleSwords), random, tables);
    out.endLine();
}

void RollSwordFrom(Screen& out, Random& random, WeaponRecord& weapon, const RollTables& tables) {
    weapon.isSword = true;
    weapon.talentOnly = false;
    const WeaponKindRow& kind = RollOn(random, tables.swordKinds);
    if (kind.bonusTable == WeaponBonus::none) {
        weapon.special = WeaponSpecial{};
        WriteShown(out, kind.kind, random, tables);
    } else {
        const WeaponBonusRow& bonus = RollOn(random, WeaponBonusTableOf(tables, kind.bonusTable));
        DrawSpecialByChance(random, weapon, bonus.specialChance, tables);
        WriteWeaponWithSpecial(out, random, tables, kind.kind, bonus.bonus, weapon.special);
    }
    if (PercentRoll(random) > kIntelligentAbove) {
        out.write(" / intelligent sword");
    }
    out.endLine();
}

void RollSword(Screen& out, Random& random) {
    RollSwordFrom(out, random, BuiltInTables());
}

void RollSword(Screen& out, Random& random, WeaponRecord& weapon) {
    RollSwordFrom(out, random, weapon, BuiltInTables());
}

}  // namespace orv
