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

// The quantity dice make Q1 = 9 + 8, Q2 = 2 + 3 and Q3 = 4 + 4, so each
// quantity row shows which of the three it took.
TEST(MissileWeaponSimpleTest, TableThroughItsBoundaries) {
    const std::vector<LineRow> rows{
        {1, 6, "17 arrows +1"},        {7, 11, "5 arrows +2"},        {12, 15, "8 arrows +3"},
        {16, 18, "silver arrow +1"},   {19, 20, "silver arrow +2"},   {21, 21, "silver arrow +3"},
        {22, 25, "blowgun +1"},        {26, 28, "bola +1"},           {29, 33, "short bow +1"},
        {34, 37, "short bow +2"},      {38, 40, "short bow +3"},      {41, 45, "long bow +1"},
        {46, 49, "long bow +2"},       {50, 52, "long bow +3"},       {53, 57, "light crossbow +1"},
        {58, 61, "light crossbow +2"}, {62, 64, "light crossbow +3"}, {65, 69, "heavy crossbow +1"},
        {70, 73, "heavy crossbow +2"}, {74, 76, "heavy crossbow +3"}, {77, 82, "17 quarrels +1"},
        {83, 87, "5 quarrels +2"},     {88, 91, "8 quarrels +3"},     {92, 94, "silver quarrel +1"},
        {95, 96, "silver quarrel +2"}, {97, 97, "silver quarrel +3"}, {98, 100, "sling +1"},
    };
    for (const LineRow& row : rows) {
        AtBothEnds(row, [&](int k) {
            ScriptedRandom rng{k, 9, 8, 2, 3, 4, 4};
            EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, rng); }),
                      row.line)
                << "d100 " << k;
            EXPECT_EQ(rng.asked(), (std::vector<int>{100, 10, 10, 6, 6, 4, 4}))
                << "all six quantity dice are drawn, d100 " << k;
        });
    }
}

TEST(MissileWeaponSimpleTest, QuantitiesSpanTheirDice) {
    ScriptedRandom lowest{1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, lowest); }),
              "2 arrows +1");
    ScriptedRandom highest{6, 10, 10, 6, 6, 4, 4};
    EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, highest); }),
              "20 arrows +1");
}

// Ammunition: K, B = 1, pieces 3 + 4, a failed chance. Launcher: K, B = 1,
// G = 1, a failed chance.
TEST(MissileWeaponFullTest, KindTableThroughItsBoundaries) {
    struct KindRow {
        int low;
        int high;
        const char* line;
        bool ammunition;
    };
    const std::vector<KindRow> rows{
        {1, 37, "7 arrows +1", true},
        {38, 59, "7 quarrels +1", true},
        {60, 70, "7 sling stones +1", true},
        {71, 72, "blowgun +1 / range:  normal", false},
        {73, 80, "long bow +1 / range:  normal", false},
        {81, 85, "short bow +1 / range:  normal", false},
        {86, 87, "heavy crossbow +1 / range:  normal", false},
        {88, 92, "light crossbow +1 / range:  normal", false},
        {93, 100, "sling +1 / range:  normal", false},
    };
    for (const KindRow& row : rows) {
        AtBothEnds(row, [&](int k) {
            ScriptedRandom rng{k, 1};
            if (row.ammunition) {
                rng.addRolls({3, 4, 100});
            } else {
                rng.addRolls({1, 100});
            }
            WeaponRecord weapon;
            EXPECT_EQ(OneLine([&](Screen& out) {
                          test::WriteRolled(out, RollMissileWeapon, rng, weapon);
                      }),
                      row.line)
                << "d100 " << k;
        });
    }
}

TEST(MissileWeaponFullTest, AmmunitionBonusFixesTheDiceOfThePieces) {
    struct Case {
        int b;
        std::vector<int> dice;  // the rolls of the pieces dice
        std::vector<int> sides;
        const char* line;
    };
    const std::vector<Case> cases{
        {1, {10, 10}, {10, 10}, "20 arrows +1"}, {40, {1, 1}, {10, 10}, "2 arrows +1"},
        {41, {8, 8}, {8, 8}, "16 arrows +2"},    {67, {1, 2}, {8, 8}, "3 arrows +2"},
        {68, {6, 6}, {6, 6}, "12 arrows +3"},    {84, {1, 1}, {6, 6}, "2 arrows +3"},
        {85, {4, 4}, {4, 4}, "8 arrows +4"},     {94, {1, 1}, {4, 4}, "2 arrows +4"},
        {95, {4}, {4}, "5 arrows +5"},           {100, {1}, {4}, "2 arrows +5"},
    };
    for (const Case& c : cases) {
        ScriptedRandom rng{1, c.b};
        for (int die : c.dice) {
            rng.addRoll(die);
        }
        rng.addRoll(100);
        WeaponRecord weapon;
        EXPECT_EQ(
            OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, rng, weapon); }),
            c.line)
            << "bonus d100 " << c.b;
        std::vector<int> asked{100, 100};
        asked.insert(asked.end(), c.sides.begin(), c.sides.end());
        asked.push_back(100);
        EXPECT_EQ(rng.asked(), asked) << "bonus d100 " << c.b;
    }
}

// A chance draw equal to the chance gives a talent, one above it none.
TEST(MissileWeaponFullTest, AmmunitionSpecialChanceByBonus) {
    struct Case {
        int b;
        int bonus;
        int chance;
        int piecesDice;
    };
    const std::vector<Case> cases{
        {1, 1, 30, 2}, {41, 2, 25, 2}, {68, 3, 20, 2}, {85, 4, 15, 2}, {95, 5, 10, 1},
    };
    for (const Case& c : cases) {
        // Arrows of that bonus, every piece die a 1: always two pieces.
        const auto arrows = [&](int chanceDraw) {
            ScriptedRandom rng{1, c.b};
            for (int die = 0; die < c.piecesDice; ++die) {
                rng.addRoll(1);
            }
            rng.addRoll(chanceDraw);
            return rng;
        };
        const std::string plain = "2 arrows +" + std::to_string(c.bonus);
        WeaponRecord weapon;
        ScriptedRandom held = arrows(c.chance);
        held.addRoll(1);
        EXPECT_EQ(
            OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, held, weapon); }),
            plain + ", biting")
            << "chance " << c.chance;
        EXPECT_EQ(held.asked().size(), 4u + c.piecesDice) << "chance " << c.chance;

        ScriptedRandom failed = arrows(c.chance + 1);
        EXPECT_EQ(OneLine([&](Screen& out) {
                      test::WriteRolled(out, RollMissileWeapon, failed, weapon);
                  }),
                  plain)
            << "chance " << c.chance;
        EXPECT_EQ(failed.asked().size(), 3u + c.piecesDice)
            << "no talent drawn, chance " << c.chance;
    }
}

TEST(MissileWeaponFullTest, AmmunitionTalentTableThroughItsBoundaries) {
    const std::vector<LineRow> rows{
        {1, 4, "biting"},         {5, 9, "blinking"},    {10, 14, "charming"},
        {15, 21, "climbing"},     {22, 31, "curing"},    {32, 34, "disarming"},
        {35, 38, "dispelling"},   {39, 45, "flying"},    {46, 52, "lighting"},
        {53, 57, "penetrating"},  {58, 61, "refilling"}, {62, 67, "screaming"},
        {68, 72, "seeking"},      {73, 76, "sinking"},   {77, 78, "slaying"},
        {79, 85, "speaking"},     {86, 89, "stunning"},  {90, 91, "teleporting"},
        {92, 96, "transporting"}, {97, 100, "wounding"},
    };
    for (const LineRow& row : rows) {
        AtBothEnds(row, [&](int t) {
            ScriptedRandom rng{60, 1, 5, 6, 1, t};
            WeaponRecord weapon;
            EXPECT_EQ(OneLine([&](Screen& out) {
                          test::WriteRolled(out, RollMissileWeapon, rng, weapon);
                      }),
                      std::string("11 sling stones +1, ") + row.line)
                << "d100 " << t;
            EXPECT_EQ(weapon.special.talent, row.line) << "kept in the shared record";
            EXPECT_EQ(rng.asked(), (std::vector<int>{100, 100, 10, 10, 100, 100}));
        });
    }
}

// Launcher: K = 73 (long bow), B, G = 1, C.
TEST(MissileWeaponFullTest, LauncherBonusAndSpecialChance) {
    struct Case {
        int b;
        int bonus;
        int chance;
    };
    const std::vector<Case> cases{
        {1, 1, 30},  {70, 1, 30}, {71, 2, 25}, {88, 2, 25},  {89, 3, 20},
        {96, 3, 20}, {97, 4, 15}, {99, 4, 15}, {100, 5, 10},
    };
    for (const Case& c : cases) {
        const std::string plain = "long bow +" + std::to_string(c.bonus);
        WeaponRecord weapon;
        ScriptedRandom held{73, c.b, 1, c.chance, 100, 100};
        const std::string heldLine =
            OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, held, weapon); });
        EXPECT_EQ(heldLine.substr(0, plain.size() + 9), plain + ", wishing")
            << "bonus d100 " << c.b;
        EXPECT_EQ(held.asked(), (std::vector<int>{100, 100, 4, 100, 100, 100}));

        ScriptedRandom failed{73, c.b, 1, c.chance + 1};
        const std::string failedLine = OneLine(
            [&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, failed, weapon); });
        EXPECT_EQ(failedLine.substr(0, plain.size() + 3), plain + " / ") << "bonus d100 " << c.b;
        EXPECT_EQ(failed.asked(), (std::vector<int>{100, 100, 4, 100}));
    }
}

TEST(MissileWeaponFullTest, RangeByD4PlusBonus) {
    struct Case {
        int b;
        int g;
        const char* line;
    };
    const std::vector<Case> cases{
        {1, 1, "sling +1 / range:  normal"},     {1, 3, "sling +1 / range:  normal"},
        {1, 4, "sling +1 / range:  plus 50%"},   {71, 2, "sling +2 / range:  normal"},
        {71, 3, "sling +2 / range:  plus 50%"},  {89, 1, "sling +3 / range:  normal"},
        {89, 2, "sling +3 / range:  plus 50%"},  {89, 4, "sling +3 / range:  plus 50%"},
        {97, 1, "sling +4 / range:  plus 50%"},  {97, 3, "sling +4 / range:  plus 50%"},
        {97, 4, "sling +4 / range:  double"},    {100, 1, "sling +5 / range:  plus 50%"},
        {100, 2, "sling +5 / range:  plus 50%"}, {100, 3, "sling +5 / range:  double"},
        {100, 4, "sling +5 / range:  double"},
    };
    for (const Case& c : cases) {
        ScriptedRandom rng{93, c.b, c.g, 100};
        WeaponRecord weapon;
        EXPECT_EQ(
            OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, rng, weapon); }),
            c.line)
            << "bonus d100 " << c.b << ", d4 " << c.g;
    }
}

// A launcher rolls its property in standard mode whatever the flags held.
TEST(MissileWeaponFullTest, LauncherPropertyLines) {
    struct Case {
        int r1;
        int r2;
        const char* line;
    };
    const std::vector<Case> cases{
        {58, 77, "short bow +2, +5 vs undead / range:  plus 50%"},
        {75, 37, "short bow +2, +6 vs lycantheropes / range:  plus 50%"},
        {85, 1, "short bow +2, +7 vs bugs / range:  plus 50%"},
        {86, 100, "short bow +2, wishing / range:  plus 50%"},
    };
    for (const Case& c : cases) {
        WeaponRecord weapon;
        weapon.isSword = true;
        weapon.talentOnly = true;
        ScriptedRandom rng{81, 71, 3, 25, c.r1, c.r2};
        EXPECT_EQ(
            OneLine([&](Screen& out) { test::WriteRolled(out, RollMissileWeapon, rng, weapon); }),
            c.line)
            << "R1 " << c.r1;
        EXPECT_FALSE(weapon.isSword);
        EXPECT_FALSE(weapon.talentOnly);
    }
}

// One record serves every weapon of a roll: what an earlier weapon got must
// not show on a later one.
TEST(MissileWeaponFullTest, EarlierPropertyIsNeverPrintedAgain) {
    WeaponRecord weapon;
    ScriptedRandom rng;
    rng.addRolls({73, 1, 1, 1, 1, 77});   // long bow +1, +2 vs undead
    rng.addRolls({73, 1, 1, 31});         // long bow, chance failed
    rng.addRolls({73, 1, 1, 1, 100, 6});  // long bow +1, charming
    rng.addRolls({1, 1, 3, 4, 31});       // arrows, chance failed
    rng.addRolls({73, 1, 1, 1, 100, 6});  // long bow +1, charming
    rng.addRolls({73, 1, 1, 31});         // long bow, chance failed
    test::ScriptedTerminal keys;
    Screen screen(keys);
    for (int weapons = 0; weapons < 6; ++weapons) {
        test::WriteRolled(screen, RollMissileWeapon, rng, weapon);
    }
    EXPECT_EQ(test::Line(screen, 1), "long bow +1, +2 vs undead / range:  normal");
    EXPECT_EQ(test::Line(screen, 2), "long bow +1 / range:  normal");
    EXPECT_EQ(test::Line(screen, 3), "long bow +1, charming / range:  normal");
    EXPECT_EQ(test::Line(screen, 4), "7 arrows +1");
    EXPECT_EQ(test::Line(screen, 5), "long bow +1, charming / range:  normal");
    EXPECT_EQ(test::Line(screen, 6), "long bow +1 / range:  normal");
    EXPECT_EQ(rng.remaining(), 0u);
}

}  // namespace
}  // namespace orv
