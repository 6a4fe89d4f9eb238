// Magic swords. Below level 9 one table of finished texts; otherwise the kind,
// a bonus, by chance an extra property, and one sword in five is intelligent.
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/sword_tables.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables.h"

namespace orv {

namespace {

using namespace sword_tables;

constexpr int kIntelligentAbove = 80;

}  // namespace

void RollSword(Screen& out, Random& random) {
    out.writeLine(LookUp(kSimpleSwords, PercentRoll(random)).text);
}

void RollSword(Screen& out, Random& random, WeaponRecord& weapon) {
    weapon.isSword = true;
    weapon.talentOnly = false;
    const SwordKindRow& kind = LookUp(kSwordKinds, PercentRoll(random));
    const WeaponBonusRow& bonus = LookUp(*kind.bonusTable, PercentRoll(random));
    DrawSpecialByChance(random, weapon, bonus.specialChance);
    WriteWeaponWithSpecial(out, kind.kind, bonus.bonus, weapon.special);
    if (PercentRoll(random) > kIntelligentAbove) {
        out.write(" / intelligent sword");
    }
    out.endLine();
}

}  // namespace orv
