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

TEST(SwordSimpleTest, TableThroughItsBoundaries) {
    const std::vector<LineRow> rows{
        {1, 10, "short sword +1"},
        {11, 20, "short sword +2"},
        {21, 30, "short sword +3"},
        {31, 34, "sword +1"},
        {35, 35, "sword +1, +3 vs dragonkind"},
        {36, 36, "sword +1, +3 vs giantkind"},
        {37, 37, "sword +1, +3 vs lycantheropes"},
        {38, 38, "sword +1, +3 vs regenerating monsters"},
        {39, 39, "sword +1, +3 vs spellcasters"},
        {40, 40, "sword +1, +3 vs undead"},
        {41, 50, "sword +2"},
        {51, 60, "sword +3"},
        {61, 64, "bastard sword +1"},
        {65, 65, "bastard sword +1, +3 vs dragonkind"},
        {66, 66, "bastard sword +1, +3 vs giantkind"},
        {67, 67, "bastard sword +1, +3 vs lycantheropes"},
        {68, 68, "bastard sword +1, +3 vs regenerating monsters"},
        {69, 69, "bastard sword +1, +3 vs spellcasters"},
        {70, 70, "bastard sword +1, +3 vs undead"},
        {71, 75, "bastard sword +2"},
        {76, 80, "bastard sword +3"},
        {81, 84, "two-handed sword +1"},
        {85, 85, "two-handed sword +1, +3 vs dragonkind"},
        {86, 86, "two-handed sword +1, +3 vs giantkind"},
        {87, 87, "two-handed sword +1, +3 vs lycantheropes"},
        {88, 88, "two-handed +1, +3 vs regenerating monsters"},
        {89, 89, "two-handed sword +1, +3 vs spellcasters"},
        {90, 90, "two-handed sword +1, +3 vs undead"},
        {91, 95, "two-handed sword +2"},
        {96, 100, "two-handed sword +3"},
    };
    for (const LineRow& row : rows) {
        AtBothEnds(row, [&](int k) {
            ScriptedRandom rng{k};
            EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollSword, rng); }),
                      row.line)
                << "d100 " << k;
            EXPECT_EQ(rng.asked(), (std::vector<int>{100}));
        });
    }
}

// K, B = 1, a failed chance, no intelligence.
TEST(SwordFullTest, KindTableThroughItsBoundaries) {
    const std::vector<LineRow> rows{
        {1, 65, "sword +1"},
        {66, 84, "short sword +1"},
        {85, 92, "two-handed sword +1"},
        {93, 100, "bastard sword +1"},
    };
    for (const LineRow& row : rows) {
        AtBothEnds(row, [&](int k) {
            ScriptedRandom rng{k, 1, 100, 1};
            WeaponRecord weapon;
            EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollSword, rng, weapon); }),
                      row.line)
                << "d100 " << k;
        });
    }
}

// "sword" and "short sword" take table 60, the other two table 70. A chance
// draw equal to the chance gives the property, one above it none. The
// property is R1 = 1 (extra +1), R2 = 1 (bugs).
TEST(SwordFullTest, BonusTablesAndSpecialChance) {
    struct Case {
        int k;
        int b;
        const char* kind;
        int bonus;
        int chance;
    };
    const std::vector<Case> cases{
        {1, 1, "sword", 1, 40},
        {66, 60, "short sword", 1, 40},
        {1, 61, "sword", 2, 30},
        {66, 81, "short sword", 2, 30},
        {1, 82, "sword", 3, 20},
        {1, 92, "sword", 3, 20},
        {66, 93, "short sword", 4, 15},
        {1, 98, "sword", 4, 15},
        {1, 99, "sword", 5, 10},
        {66, 100, "short sword", 5, 10},
        {85, 1, "two-handed sword", 1, 40},
        {93, 70, "bastard sword", 1, 40},
        {85, 71, "two-handed sword", 2, 30},
        {93, 88, "bastard sword", 2, 30},
        {85, 89, "two-handed sword", 3, 20},
        {93, 96, "bastard sword", 3, 20},
        {85, 97, "two-handed sword", 4, 15},
        {93, 99, "bastard sword", 4, 15},
        {85, 100, "two-handed sword", 5, 10},
    };
    for (const Case& c : cases) {
        const std::string plain = std::string(c.kind) + " +" + std::to_string(c.bonus);
        WeaponRecord weapon;
        ScriptedRandom held{c.k, c.b, c.chance, 1, 1, 1};
        EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollSword, held, weapon); }),
                  plain + ", +" + std::to_string(c.bonus + 1) + " vs bugs")
            << "d100 " << c.k << ", bonus d100 " << c.b;
        EXPECT_EQ(held.asked(), (std::vector<int>(6, 100)));

        ScriptedRandom failed{c.k, c.b, c.chance + 1, 1};
        EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollSword, failed, weapon); }),
                  plain)
            << "d100 " << c.k << ", bonus d100 " << c.b;
        EXPECT_EQ(failed.asked(), (std::vector<int>(4, 100)));
    }
}

// Sword mode whatever the flags held before: R1 = 75 is +5 and R1 = 76 a
// talent on the sword table, +4 both in standard mode.
TEST(SwordFullTest, PropertyAndIntelligenceLines) {
    struct Case {
        int r1;
        int r2;
        int intelligence;
        const char* line;
    };
    const std::vector<Case> cases{
        {51, 77, 80, "sword +2, +5 vs undead"},
        {51, 77, 81, "sword +2, +5 vs undead / intelligent sword"},
        {75, 37, 1, "sword +2, +7 vs lycantheropes"},
        {76, 100, 100, "sword +2, wishing / intelligent sword"},
    };
    for (const Case& c : cases) {
        WeaponRecord weapon;
        weapon.isSword = false;
        weapon.talentOnly = true;
        ScriptedRandom rng{1, 61, 30, c.r1, c.r2, c.intelligence};
        EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollSword, rng, weapon); }),
                  c.line)
            << "R1 " << c.r1 << ", intelligence " << c.intelligence;
        EXPECT_TRUE(weapon.isSword);
        EXPECT_FALSE(weapon.talentOnly);
    }
}

// The intelligence draw comes last: a failed chance of 41 followed by 81
// makes an intelligent sword, the other way round it would not.
TEST(SwordFullTest, IntelligenceIsTheLastDraw) {
    WeaponRecord weapon;
    ScriptedRandom plain{93, 1, 41, 81};
    EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollSword, plain, weapon); }),
              "bastard sword +1 / intelligent sword");
    ScriptedRandom special{93, 1, 40, 1, 100, 81};
    EXPECT_EQ(OneLine([&](Screen& out) { test::WriteRolled(out, RollSword, special, weapon); }),
              "bastard sword +1, +2 vs weapon-using monsters / intelligent sword");
}

TEST(SwordFullTest, EarlierPropertyIsNeverPrintedAgain) {
    WeaponRecord weapon;
    ScriptedRandom rng;
    rng.addRolls({1, 1, 1, 1, 77, 1});   // sword +1, +2 vs undead
    rng.addRolls({1, 1, 41, 1});         // sword +1, chance failed
    rng.addRolls({1, 1, 1, 100, 6, 1});  // sword +1, charming
    rng.addRolls({1, 1, 41, 81});        // sword +1, chance failed, intelligent
    test::ScriptedTerminal keys;
    Screen screen(keys);
    for (int swords = 0; swords < 4; ++swords) {
        test::WriteRolled(screen, RollSword, rng, weapon);
    }
    EXPECT_EQ(test::Line(screen, 1), "sword +1, +2 vs undead");
    EXPECT_EQ(test::Line(screen, 2), "sword +1");
    EXPECT_EQ(test::Line(screen, 3), "sword +1, charming");
    EXPECT_EQ(test::Line(screen, 4), "sword +1 / intelligent sword");
    EXPECT_EQ(rng.remaining(), 0u);
}

}  // namespace
}  // namespace orv
