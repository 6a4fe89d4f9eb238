// Magic missile weapons: ammunition by the piece, or a launcher with its
// range. Below level 9 one table of finished texts; otherwise the kind, a
// bonus, and by chance an ammunition talent or a launcher's extra property.
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/missile_weapon_tables.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

using namespace missile_weapon_tables;

int RollPieces(Random& random, const AmmunitionBonusRow& row) {
    int pieces = row.piecesAdded;
    for (int die = 0; die < row.diceCount; ++die) {
        pieces += Roll(random, row.dieSides);
    }
    return pieces;
}

void RollAmmunition(Screen& out, Random& random, const RollTables& tables, std::string_view kind,
                    WeaponSpecial& special) {
    const AmmunitionBonusRow& row = RollOn(random, tables.ammunitionBonus);
    const int pieces = RollPieces(random, row);
    if (PercentRoll(random) <= row.specialChance) {
        special.talent = ShownText(RollText(random, tables.ammunitionTalents), random, tables);
    }
    out.write(static_cast<long>(pieces));
    out.write(" ");
    WriteShown(out, kind, random, tables);
    out.write(" +");
    out.write(static_cast<long>(row.bonus));
    if (!special.talent.empty()) {
        out.write(", ");
        out.write(special.talent);
    }
    out.endLine();
}

void RollLauncher(Screen& out, Random& random, const RollTables& tables, std::string_view kind,
                  WeaponRecord& weapon) {
    const WeaponBonusRow& row = RollOn(random, tables.launcherBonus);
    const int rangeScore = Roll(random, 4) + row.bonus;
    DrawSpecialByChance(random, weapon, row.specialChance, tables);
    WriteWeaponWithSpecial(out, random, tables, kind, row.bonus, weapon.special);
    out.write(" / range:  ");
    WriteShown(out, LookUp(tables.launcherRanges, rangeScore).text, random, tables);
    out.endLine();
}

}  // namespace

void RollMissileWeaponFrom(Screen& out, Random& random, const RollTables& tables) {
    const int kindRoll = Roll(random, tables.simpleMissiles.die());
    // All six quantity dice are drawn, whatever the row turns out to be.
    const int q1 = Roll(random, 10) + Roll(random, 10);
    const int q2 = Roll(random, 6) + Roll(random, 6);
    const int q3 = Roll(random, 4) + Roll(random, 4);
    const SimpleMissileRow& row = LookUp(tables.simpleMissiles, kindRoll);
    switch (row.quantity) {
        case Quantity::kQ1:
            out.write(static_cast<long>(q1));
            break;
        case Quantity::kQ2:
            out.write(static_cast<long>(q2));
            break;
        case Quantity::kQ3:
            out.write(static_cast<long>(q3));
            break;
        case Quantity::kNone:
            break;
    }
    WriteShown(out, row.text, random, tables);
    out.endLine();
}

void RollMissileWeaponFrom(Screen& out, Random& random, WeaponRecord& weapon,
                           const RollTables& tables) {
    weapon.isSword = false;
    weapon.talentOnly = false;
    weapon.special.talent.clear();
    const MissileKindRow& kind = RollOn(random, tables.missileKinds);
    if (kind.ammunition) {
        RollAmmunition(out, random, tables, kind.kind, weapon.special);
    } else {
        RollLauncher(out, random, tables, kind.kind, weapon);
    }
}

void RollMissileWeapon(Screen& out, Random& random) {
    RollMissileWeaponFrom(out, random, BuiltInTables());
}

void RollMissileWeapon(Screen& out, Random& random, WeaponRecord& weapon) {
    RollMissileWeaponFrom(out, random, weapon, BuiltInTables());
}

}  // namespace orv
