#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic/item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::AtBothEnds;
using test::OneLine;
using test::ScriptedRandom;

struct LineRow {
    int low;
    int high;
    const char* line;
};

TEST(OtherWeaponSimpleTest, TableThroughItsBoundaries) {
    const std::vector<LineRow> rows{
        {1, 5, "battle axe +1"},
        {6, 8, "battle axe +2"},
        {9, 10, "battle axe +3"},
        {11, 15, "hand axe +1"},
        {16, 18, "hand axe +2"},
        {19, 20, "hand axe +3"},
        {21, 25, "dagger +1"},
        {26, 28, "dagger +2"},
        {29, 30, "dagger +3"},
        {31, 35, "throwing hammer +1"},
        {36, 38, "throwing hammer +2"},
        {39, 40, "throwing hammer +3"},
        {41, 45, "war hammer +1"},
        {46, 48, "war hammer +2"},
        {49, 50, "war hammer +3"},
        {51, 55, "mace +1"},
        {56, 58, "mace +2"},
        {59, 60, "mace +3"},
        {61, 65, "polearm +1"},
        {66, 68, "polearm +2"},
        {69, 70, "polearm +3"},
        {71, 72, "horned shield +1"},
        {73, 75, "knife shield +1"},
        {76, 78, "sword shield +1"},
        {79, 80, "tusked shield +1"},
        {81, 85, "spear +1"},
        {86, 88, "spear +2"},
        {89, 90, "spear +3"},
        {91, 95, "staff +1"},
        {96, 98, "staff +2"},
        {99, 100, "staff +3"},
    };
    for (const LineRow& row : rows) {
        AtBothEnds(row, [&](int k) {
            ScriptedRandom rng{k};
            EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollOtherWeapon, rng); }),
                      row.line)
                << "d100 " << k;
            EXPECT_EQ(rng.asked(), (std::vector<int>{100}));
        });
    }
}

// Bonus draws of 51 and 61 tell the three bonus tables apart: table 50 gives
// +2 and +2, table 60 +1 and +2, table 70 +1 and +1.
TEST(OtherWeaponFullTest, KindTableWithTheBonusTableOfEachKind) {
    struct KindRow {
        int low;
        int high;
        const char* kind;
        int table;
    };
    const std::vector<KindRow> rows{
        {1, 9, "battle axe", 60},
        {10, 15, "hand axe", 50},
        {16, 17, "hand axe (returning)", 50},
        {18, 20, "blackjack", 60},
        {21, 22, "bola", 50},
        {23, 23, "bola (returning)", 50},
        {24, 28, "club", 60},
        {29, 40, "dagger", 50},
        {41, 43, "dagger (returning)", 50},
        {44, 53, "war hammer", 60},
        {54, 56, "war hammer (returning)", 60},
        {57, 59, "javelin", 50},
        {60, 60, "javelin (returning)", 50},
        {61, 64, "lance", 70},
        {65, 76, "mace", 60},
        {77, 78, "net", 50},
        {79, 79, "net (returning)", 50},
        {80, 84, "polearm", 70},
        {85, 94, "spear", 50},
        {95, 97, "spear (returning)", 50},
        {98, 100, "whip", 60},
    };
    for (const KindRow& row : rows) {
        const int bonusAt51 = row.table == 50 ? 2 : 1;
        const int bonusAt61 = row.table == 70 ? 1 : 2;
        AtBothEnds(row, [&](int k) {
            WeaponRecord weapon;
            ScriptedRandom at51{k, 51, 100};
            EXPECT_EQ(OneLine([&](Screen& out) {
                          test::WriteRolled(out, RollOtherWeapon, at51, weapon);
                      }),
                      std::string(row.kind) + " +" + std::to_string(bonusAt51))
                << "d100 " << k;
            ScriptedRandom at61{k, 61, 100};
            EXPECT_EQ(OneLine([&](Screen& out) {
                          test::WriteRolled(out, RollOtherWeapon, at61, weapon);
                      }),
                      std::string(row.kind) + " +" + std::to_string(bonusAt61))
                << "d100 " << k;
        });
    }
}

// K = 29 (dagger) takes table 50, 1 (battle axe) table 60, 61 (lance) table
// 70. A chance draw equal to the chance gives the property, one above it
// none. The property draws are R1 = 1, R2 = 100: an enemy kind at +1 to +4,
// but always a talent at +5.
TEST(OtherWeaponFullTest, BonusTablesAndSpecialChance) {
    struct Case {
        int k;
        int b;
        int bonus;
        int chance;
    };
    const std::vector<Case> cases{
        {29, 1, 1, 40},  {29, 50, 1, 40}, {29, 51, 2, 30}, {29, 74, 2, 30},  {29, 75, 3, 20},
        {29, 88, 3, 20}, {29, 89, 4, 15}, {29, 96, 4, 15}, {29, 97, 5, 10},  {29, 100, 5, 10},
        {1, 1, 1, 40},   {1, 60, 1, 40},  {1, 61, 2, 30},  {1, 81, 2, 30},   {1, 82, 3, 20},
        {1, 92, 3, 20},  {1, 93, 4, 15},  {1, 98, 4, 15},  {1, 99, 5, 10},   {1, 100, 5, 10},
        {61, 1, 1, 40},  {61, 70, 1, 40}, {61, 71, 2, 30}, {61, 88, 2, 30},  {61, 89, 3, 20},
        {61, 96, 3, 20}, {61, 97, 4, 15}, {61, 99, 4, 15}, {61, 100, 5, 10},
    };
    for (const Case& c : cases) {
        const char* kind = c.k == 29 ? "dagger" : c.k == 1 ? "battle axe" : "lance";
        const std::string plain = std::string(kind) + " +" + std::to_string(c.bonus);
        const std::string property =
            c.bonus == 5 ? ", wishing"
                         : ", +" + std::to_string(c.bonus + 1) + " vs weapon-using monsters";
        WeaponRecord weapon;
        ScriptedRandom held{c.k, c.b, c.chance, 1, 100};
        EXPECT_EQ(
            OneLine([&](Screen& out) { test::WriteRolled(out, RollOtherWeapon, held, weapon); }),
            plain + property)
            << "d100 " << c.k << ", bonus d100 " << c.b;
        EXPECT_EQ(held.asked(), (std::vector<int>(5, 100)));
        EXPECT_EQ(weapon.talentOnly, c.bonus == 5);

        ScriptedRandom failed{c.k, c.b, c.chance + 1};
        EXPECT_EQ(
            OneLine([&](Screen& out) { test::WriteRolled(out, RollOtherWeapon, failed, weapon); }),
            plain)
            << "d100 " << c.k << ", bonus d100 " << c.b;
        EXPECT_EQ(failed.asked(), (std::vector<int>(3, 100)));
    }
}

// Standard mode below +5 whatever the flags held before: R1 = 75 is +4 there
// (it would be +5 on the sword table), R1 = 76 is +4 (a talent on the sword
// table).
TEST(OtherWeaponFullTest, PropertyLines) {
    struct Case {
        int b;
        int r1;
        int r2;
        const char* line;
    };
    const std::vector<Case> cases{
        {51, 75, 77, "mace +1, +5 vs undead"}, {51, 76, 37, "mace +1, +5 vs lycantheropes"},
        {51, 86, 6, "mace +1, charming"},      {99, 1, 6, "mace +5, charming"},
        {99, 85, 100, "mace +5, wishing"},
    };
    for (const Case& c : cases) {
        WeaponRecord weapon;
        weapon.isSword = true;
        weapon.talentOnly = true;
        ScriptedRandom rng{65, c.b, 10, c.r1, c.r2};
        EXPECT_EQ(
            OneLine([&](Screen& out) { test::WriteRolled(out, RollOtherWeapon, rng, weapon); }),
            c.line)
            << "bonus d100 " << c.b << ", R1 " << c.r1;
        EXPECT_FALSE(weapon.isSword);
    }
}

// One record serves every weapon of a roll: a +5 weapon's talent-only mode
// must not stay on for the next, and a failed chance prints nothing earlier.
TEST(OtherWeaponFullTest, EarlierWeaponsLeaveNothingBehind) {
    WeaponRecord weapon;
    ScriptedRandom rng;
    rng.addRolls({85, 97, 10, 1, 100});  // spear +5, wishing
    rng.addRolls({85, 89, 15, 1, 77});   // spear +4, +5 vs undead
    rng.addRolls({85, 89, 16});          // spear +4, chance failed
    rng.addRolls({85, 97, 10, 1, 6});    // spear +5, charming
    rng.addRolls({85, 97, 11});          // spear +5, chance failed
    test::ScriptedTerminal keys;
    Screen screen(keys);
    for (int weapons = 0; weapons < 5; ++weapons) {
        test::WriteRolled(screen, RollOtherWeapon, rng, weapon);
    }
    EXPECT_EQ(test::Line(screen, 1), "spear +5, wishing");
    EXPECT_EQ(test::Line(screen, 2), "spear +4, +5 vs undead");
    EXPECT_EQ(test::Line(screen, 3), "spear +4");
    EXPECT_EQ(test::Line(screen, 4), "spear +5, charming");
    EXPECT_EQ(test::Line(screen, 5), "spear +5");
    EXPECT_EQ(rng.remaining(), 0u);
}

}  // namespace
}  // namespace orv
