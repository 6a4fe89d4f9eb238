// The extra property of a full-form weapon: an enemy kind with an extra bonus
// against it, or a talent. Swords roll their extra bonus on a table of their
// own; other weapons of +5 only ever get a talent.
#include <cstddef>
#include <cstdint>

#include "treasure/magic/magic.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

// Both flags set would be sword mode: the sword table wins. The roll is
// drawn in every mode.
std::int16_t RollExtraBonus(Random& random, bool isSword, bool talentOnly,
                            const RollTables& tables) {
    if (isSword) {
        return RollOn(random, tables.swordExtraBonus).extraBonus;
    }
    if (talentOnly) {
        PercentRoll(random);
        return 0;
    }
    return RollOn(random, tables.weaponExtraBonus).extraBonus;
}

}  // namespace

WeaponSpecial RollWeaponSpecial(Random& random, bool isSword, bool talentOnly,
                                const RollTables& tables) {
    WeaponSpecial special;
    special.extraBonus = RollExtraBonus(random, isSword, talentOnly, tables);
    if (special.extraBonus != 0) {
        special.enemyKind = ShownText(RollText(random, tables.enemyKinds), random, tables);
    } else {
        special.talent = ShownText(RollText(random, tables.weaponTalents), random, tables);
    }
    return special;
}

Table<WeaponBonusRow> WeaponBonusTableOf(const RollTables& tables, WeaponBonus bonusTable) {
    return tables.weaponBonus[static_cast<std::size_t>(bonusTable) - 1];
}

void DrawSpecialByChance(Random& random, WeaponRecord& weapon, int specialChance,
                         const RollTables& tables) {
    if (PercentRoll(random) <= specialChance) {
        weapon.special = RollWeaponSpecial(random, weapon.isSword, weapon.talentOnly, tables);
    } else {
        weapon.special = WeaponSpecial{};
    }
}

void WriteWeaponWithSpecial(Screen& out, Random& random, const RollTables& tables,
                            std::string_view kind, int bonus, const WeaponSpecial& special) {
    WriteShown(out, kind, random, tables);
    out.write(" +");
    out.write(static_cast<long>(bonus));
    if (!special.enemyKind.empty()) {
        out.write(", +");
        out.write(static_cast<long>(bonus + special.extraBonus));
        out.write(" vs ");
        out.write(special.enemyKind);
    }
    if (!special.talent.empty()) {
        out.write(", ");
        out.write(special.talent);
    }
}

}  // namespace orv
