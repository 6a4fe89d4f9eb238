#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic/item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

WeaponSpecial RollSpecial(Random& random, bool isSword, bool talentOnly) {
    RollWork work;
    RollContext context{random, BuiltInTables(), {}, work};
    return RollWeaponSpecial(context, isSword, talentOnly);
}

using test::AtBothEnds;
using test::ScriptedRandom;

struct ModeCase {
    bool isSword;
    bool talentOnly;
    int r1;
    int extraBonus;
};

// R2 = 100 names the last row of either list, so the text shows which list
// was used.
TEST(WeaponSpecialTest, ExtraBonusByModeDecidesEnemyKindOrTalent) {
    const std::vector<ModeCase> cases{
        // sword mode
        {true, false, 1, 1},
        {true, false, 29, 1},
        {true, false, 30, 2},
        {true, false, 50, 2},
        {true, false, 51, 3},
        {true, false, 64, 3},
        {true, false, 65, 4},
        {true, false, 72, 4},
        {true, false, 73, 5},
        {true, false, 75, 5},
        {true, false, 76, 0},
        {true, false, 100, 0},
        // standard mode
        {false, false, 1, 1},
        {false, false, 33, 1},
        {false, false, 34, 2},
        {false, false, 57, 2},
        {false, false, 58, 3},
        {false, false, 73, 3},
        {false, false, 74, 4},
        {false, false, 75, 4},
        {false, false, 76, 4},
        {false, false, 82, 4},
        {false, false, 83, 5},
        {false, false, 85, 5},
        {false, false, 86, 0},
        {false, false, 100, 0},
        // talent-only mode, whatever R1 is
        {false, true, 1, 0},
        {false, true, 75, 0},
        {false, true, 85, 0},
        // both flags: the sword table applies
        {true, true, 75, 5},
        {true, true, 76, 0},
    };
    for (const ModeCase& c : cases) {
        ScriptedRandom rng{c.r1, 100};
        const WeaponSpecial special = RollSpecial(rng, c.isSword, c.talentOnly);
        const std::string label = "isSword " + std::to_string(c.isSword) + ", talentOnly " +
                                  std::to_string(c.talentOnly) + ", R1 " + std::to_string(c.r1);
        EXPECT_EQ(special.extraBonus, c.extraBonus) << label;
        if (c.extraBonus == 0) {
            EXPECT_EQ(special.talent, "wishing") << label;
            EXPECT_EQ(special.enemyKind, "") << label;
        } else {
            EXPECT_EQ(special.enemyKind, "weapon-using monsters") << label;
            EXPECT_EQ(special.talent, "") << label;
        }
        EXPECT_EQ(rng.asked(), (std::vector<int>{100, 100})) << label;
    }
}

struct ListRow {
    int low;
    int high;
    const char* text;
};

TEST(WeaponSpecialTest, EnemyTableThroughItsBoundaries) {
    const std::vector<ListRow> rows{
        {1, 6, "bugs"},
        {7, 9, "constructs"},
        {10, 15, "dragonkind"},
        {16, 24, "enchanted monsters"},
        {25, 36, "giantkind"},
        {37, 48, "lycantheropes"},
        {49, 52, "planar monsters"},
        {53, 58, "regenerating monsters"},
        {59, 67, "reptiles and dinosaurs"},
        {68, 70, "spell-immune monsters"},
        {71, 76, "spellcasters"},
        {77, 88, "undead"},
        {89, 94, "water-breathing monsters"},
        {95, 100, "weapon-using monsters"},
    };
    for (const ListRow& row : rows) {
        AtBothEnds(row, [&](int r2) {
            ScriptedRandom rng{1, r2};
            const WeaponSpecial special = RollSpecial(rng, false, false);
            EXPECT_EQ(special.enemyKind, row.text) << "R2 " << r2;
            EXPECT_EQ(special.talent, "") << "R2 " << r2;
        });
    }
}

TEST(WeaponSpecialTest, TalentTableThroughItsBoundaries) {
    const std::vector<ListRow> rows{
        {1, 5, "breathing"},       {6, 12, "charming"},    {13, 16, "deceiving"},
        {17, 23, "defending"},     {24, 25, "deflecting"}, {26, 27, "draining"},
        {28, 32, "extinguishing"}, {33, 38, "finding"},    {39, 43, "flaming"},
        {44, 46, "flying"},        {47, 54, "healing"},    {55, 59, "hiding"},
        {60, 65, "holding"},       {66, 73, "lighting"},   {74, 79, "silencing"},
        {80, 81, "slicing"},       {82, 85, "slowing"},    {86, 89, "speeding"},
        {90, 94, "translating"},   {95, 99, "watching"},   {100, 100, "wishing"},
    };
    for (const ListRow& row : rows) {
        AtBothEnds(row, [&](int r2) {
            ScriptedRandom rng{100, r2};
            const WeaponSpecial special = RollSpecial(rng, false, false);
            EXPECT_EQ(special.talent, row.text) << "R2 " << r2;
            EXPECT_EQ(special.enemyKind, "") << "R2 " << r2;
            EXPECT_EQ(special.extraBonus, 0) << "R2 " << r2;
        });
    }
}

}  // namespace
}  // namespace orv
