// Magic weapons that are neither swords nor missile weapons. Below level 9 one
// table of finished texts; otherwise the kind, a bonus from the kind's table,
// and by chance an extra property (only ever a talent on a +5 weapon).
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/other_weapon_tables.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables.h"

namespace orv {

namespace {

using namespace other_weapon_tables;

constexpr int kTalentOnlyBonus = 5;

}  // namespace

void RollOtherWeapon(Screen& out, Random& random) {
    out.writeLine(LookUp(kSimpleOtherWeapons, PercentRoll(random)).text);
}

void RollOtherWeapon(Screen& out, Random& random, WeaponRecord& weapon) {
    weapon.isSword = false;
    const OtherWeaponKindRow& kind = LookUp(kOtherWeaponKinds, PercentRoll(random));
    const WeaponBonusRow& bonus = LookUp(*kind.bonusTable, PercentRoll(random));
    weapon.talentOnly = bonus.bonus == kTalentOnlyBonus;
    DrawSpecialByChance(random, weapon, bonus.specialChance);
    WriteWeaponWithSpecial(out, kind.kind, bonus.bonus, weapon.special);
    out.endLine();
}

}  // namespace orv
