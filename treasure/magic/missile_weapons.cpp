// Magic missile weapons: ammunition by the piece, or a launcher with its
// range. Below level 9 one table of finished texts; otherwise the kind, a
// bonus, and by chance an ammunition talent or a launcher's extra property.
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/missile_weapon_tables.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/tables.h"

namespace orv {

namespace {

using namespace missile_weapon_tables;

// One draw on table 40 fixes the bonus, the special chance and the dice that
// count the pieces.
struct AmmunitionBonusRow {
    int low;
    int high;
    int bonus;
    int specialChance;
    int diceCount;
    int dieSides;
    int piecesAdded;
};

constexpr std::array<AmmunitionBonusRow, 5> kAmmunitionBonus{{
    {1, 40, 1, 30, 2, 10, 0},
    {41, 67, 2, 25, 2, 8, 0},
    {68, 84, 3, 20, 2, 6, 0},
    {85, 94, 4, 15, 2, 4, 0},
    {95, 100, 5, 10, 1, 4, 1},
}};
static_assert(CoversRange(kAmmunitionBonus, 1, 100));

// A launcher's special chance differs from the melee table 70 of the same name.
constexpr WeaponBonusTable kLauncherBonus{{
    {1, 70, 1, 30},
    {71, 88, 2, 25},
    {89, 96, 3, 20},
    {97, 99, 4, 15},
    {100, 100, 5, 10},
}};
static_assert(CoversRange(kLauncherBonus, 1, 100));

constexpr std::array<TextRow, 3> kRanges{{
    {2, 4, "normal"},
    {5, 7, "plus 50%"},
    {8, 9, "double"},
}};
static_assert(CoversRange(kRanges, 2, 9));

constexpr std::array<TextRow, 20> kAmmunitionTalents{{
    {1, 4, "biting"},     {5, 9, "blinking"},      {10, 14, "charming"},     {15, 21, "climbing"},
    {22, 31, "curing"},   {32, 34, "disarming"},   {35, 38, "dispelling"},   {39, 45, "flying"},
    {46, 52, "lighting"}, {53, 57, "penetrating"}, {58, 61, "refilling"},    {62, 67, "screaming"},
    {68, 72, "seeking"},  {73, 76, "sinking"},     {77, 78, "slaying"},      {79, 85, "speaking"},
    {86, 89, "stunning"}, {90, 91, "teleporting"}, {92, 96, "transporting"}, {97, 100, "wounding"},
}};
static_assert(CoversRange(kAmmunitionTalents, 1, 100));

int RollPieces(Random& random, const AmmunitionBonusRow& row) {
    int pieces = row.piecesAdded;
    for (int die = 0; die < row.diceCount; ++die) {
        pieces += Roll(random, row.dieSides);
    }
    return pieces;
}

void RollAmmunition(Screen& out, Random& random, std::string_view kind, WeaponSpecial& special) {
    const AmmunitionBonusRow& row = LookUp(kAmmunitionBonus, PercentRoll(random));
    const int pieces = RollPieces(random, row);
    if (PercentRoll(random) <= row.specialChance) {
        special.talent = LookUp(kAmmunitionTalents, PercentRoll(random)).text;
    }
    out.write(static_cast<long>(pieces));
    out.write(" ");
    out.write(kind);
    out.write(" +");
    out.write(static_cast<long>(row.bonus));
    if (!special.talent.empty()) {
        out.write(", ");
        out.write(special.talent);
    }
    out.endLine();
}

void RollLauncher(Screen& out, Random& random, std::string_view kind, WeaponRecord& weapon) {
    const WeaponBonusRow& row = LookUp(kLauncherBonus, PercentRoll(random));
    const int rangeScore = Roll(random, 4) + row.bonus;
    DrawSpecialByChance(random, weapon, row.specialChance);
    WriteWeaponWithSpecial(out, kind, row.bonus, weapon.special);
    out.write(" / range:  ");
    out.write(LookUp(kRanges, rangeScore).text);
    out.endLine();
}

}  // namespace

void RollMissileWeapon(Screen& out, Random& random) {
    const int kindRoll = PercentRoll(random);
    // All six quantity dice are drawn, whatever the row turns out to be.
    const int q1 = Roll(random, 10) + Roll(random, 10);
    const int q2 = Roll(random, 6) + Roll(random, 6);
    const int q3 = Roll(random, 4) + Roll(random, 4);
    const SimpleMissileRow& row = LookUp(kSimpleMissiles, kindRoll);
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
    out.writeLine(row.text);
}

void RollMissileWeapon(Screen& out, Random& random, WeaponRecord& weapon) {
    weapon.isSword = false;
    weapon.talentOnly = false;
    weapon.special.talent.clear();
    const MissileKindRow& kind = LookUp(kMissileKinds, PercentRoll(random));
    if (kind.ammunition) {
        RollAmmunition(out, random, kind.kind, weapon.special);
    } else {
        RollLauncher(out, random, kind.kind, weapon);
    }
}

}  // namespace orv
