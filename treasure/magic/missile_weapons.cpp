// Magic missile weapons: ammunition by the piece, or a launcher with its
// range. Below level 9 one table of finished texts; otherwise the kind, a
// bonus, and by chance an ammunition talent or a launcher's extra property.
#include <string>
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

void RollAmmunition(RollContext& context, MagicEntry& item, std::string_view kind) {
    WeaponSpecial& special = context.work.weapon.special;
    const AmmunitionBonusRow& row = RollOn(context.random, context.tables.ammunitionBonus);
    const int pieces = RollPieces(context.random, row);
    if (PercentRoll(context.random) <= row.specialChance) {
        special.talent = context.shown(RollText(context.random, context.tables.ammunitionTalents));
    }
    item.quantity = pieces;
    item.lines.back() += std::to_string(pieces);
    item.lines.back() += ' ';
    AddWeaponWithSpecial(context, item, kind, row.bonus, WeaponSpecial{{}, special.talent, 0});
}

void RollLauncher(RollContext& context, MagicEntry& item, std::string_view kind) {
    const WeaponBonusRow& row = RollOn(context.random, context.tables.launcherBonus);
    const int rangeScore = Roll(context.random, 4) + row.bonus;
    DrawSpecialByChance(context, row.specialChance);
    AddWeaponWithSpecial(context, item, kind, row.bonus, context.work.weapon.special);
    item.lines.back() += " / range:  ";
    context.addShown(item.lines.back(), LookUp(context.tables.launcherRanges, rangeScore).text);
}

// Below level 9: all six quantity dice are drawn, whatever the row turns
// out to be.
void RollSimpleMissileWeapon(RollContext& context, MagicEntry& item) {
    Random& random = context.random;
    const int kindRoll = Roll(random, context.tables.simpleMissiles.die());
    const int q1 = Roll(random, 10) + Roll(random, 10);
    const int q2 = Roll(random, 6) + Roll(random, 6);
    const int q3 = Roll(random, 4) + Roll(random, 4);
    const SimpleMissileRow& row = LookUp(context.tables.simpleMissiles, kindRoll);
    switch (row.quantity) {
        case Quantity::kQ1:
            item.quantity = q1;
            break;
        case Quantity::kQ2:
            item.quantity = q2;
            break;
        case Quantity::kQ3:
            item.quantity = q3;
            break;
        case Quantity::kNone:
            break;
    }
    if (item.quantity) {
        item.lines.back() += std::to_string(*item.quantity);
    }
    context.addShown(item.lines.back(), row.text);
}

}  // namespace

void RollMissileWeapon(RollContext& context, MagicEntry& item) {
    if (context.options.belowLevel9) {
        RollSimpleMissileWeapon(context, item);
        return;
    }
    WeaponRecord& weapon = context.work.weapon;
    weapon.isSword = false;
    weapon.talentOnly = false;
    weapon.special.talent.clear();
    const MissileKindRow& kind = RollOn(context.random, context.tables.missileKinds);
    if (kind.ammunition) {
        RollAmmunition(context, item, kind.kind);
    } else {
        RollLauncher(context, item, kind.kind);
    }
}

}  // namespace orv
