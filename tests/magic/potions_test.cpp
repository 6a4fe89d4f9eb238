#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::EndedLines;
using test::ScriptedRandom;
using test::ScriptedTerminal;

struct Potion {
    std::vector<std::string> lines;
    std::vector<int> asked;
    std::size_t unused;
};

Potion RollScripted(const std::vector<int>& rolls) {
    ScriptedTerminal keys;
    Screen screen(keys);
    ScriptedRandom random;
    for (int roll : rolls) {
        random.addRoll(roll);
    }
    RollWork work;
    WriteMagicItem(screen, test::RolledItem(RollPotion, random, work));
    EXPECT_EQ(screen.column(), 1) << "the line is ended";
    return {EndedLines(screen), random.asked(), random.remaining()};
}

// Each entry from both ends of its range, with a second roll of 1 scripted:
// a follow-up reads it (its first row), a delusion takes it as the d100 of
// the false potion, and every other entry leaves it alone.
TEST(PotionTest, EveryEntryFromBothEndsOfItsRange) {
    struct Case {
        int low;
        int high;
        std::string line;
        int secondDie;  // 0: nothing drawn after the table d100
    };
    const std::vector<Case> cases{
        {1, 2, "potion of agility", 0},
        {3, 3, "potion of animal control", 0},
        {4, 6, "potion of antidote (poisons from 3 HD or lesser creatures)", 10},
        {7, 8, "potion of blending", 0},
        {9, 10, "potion of bug repellent", 0},
        {11, 12, "potion of clairaudience", 0},
        {13, 14, "potion of clairvoyance", 0},
        {15, 16, "potion of climbing", 0},
        {17, 18, "potion of defense (AC bonus 1)", 10},
        {19, 22, "delusion potion of agility", 100},
        {23, 24, "potion of diminution", 0},
        {25, 25, "potion of dragon control (white/crystal)", 20},
        {26, 27, "potion of dreamspeech", 0},
        {28, 28, "potion of elasticity", 0},
        {29, 30, "potion of elemental form (air)", 4},
        {31, 32, "potion of ESP", 0},
        {33, 33, "potion of ethreality", 0},
        {34, 36, "potion of fire resistance", 0},
        {37, 39, "potion of flying", 0},
        {40, 41, "potion of fortitude", 0},
        {42, 42, "potion of freedom", 0},
        {43, 45, "potion of gaseous form", 0},
        {46, 46, "potion of giant control (hill)", 20},
        {47, 49, "potion of giant strength", 0},
        {50, 51, "potion of growth", 0},
        {52, 57, "potion of healing", 0},
        {58, 60, "potion of heroism", 0},
        {61, 61, "potion of human control", 0},
        {62, 64, "potion of invisibility", 0},
        {65, 66, "potion of invulnerability", 0},
        {67, 68, "potion of levitation", 0},
        {69, 70, "potion of longevity", 0},
        {71, 71, "potion of luck", 0},
        {72, 72, "potion of merging", 0},
        {73, 74, "potion of plant control", 0},
        {75, 77, "flask of poison", 0},
        {78, 80, "potion of polymorph self", 0},
        {81, 82, "potion of sight", 0},
        {83, 84, "potion of speech", 0},
        {85, 88, "potion of speed", 0},
        {89, 90, "potion of strength", 0},
        {91, 93, "potion of super-healing", 0},
        {94, 96, "potion of swimming", 0},
        {97, 97, "potion of treasure finding", 0},
        {98, 98, "potion of undead control", 0},
        {99, 100, "potion of water breathing", 0},
    };
    for (const Case& c : cases) {
        for (int roll : {c.low, c.high}) {
            SCOPED_TRACE(roll);
            const Potion potion = RollScripted({roll, 1});
            EXPECT_EQ(potion.lines, std::vector<std::string>{c.line});
            std::vector<int> asked{100};
            if (c.secondDie > 0) {
                asked.push_back(c.secondDie);
            }
            EXPECT_EQ(potion.asked, asked);
        }
    }
}

TEST(PotionTest, FollowUpTablesThroughTheirBoundaries) {
    struct Case {
        int potionRoll;
        int followUpRoll;
        int die;
        std::string line;
    };
    const std::vector<Case> cases{
        {6, 4, 10, "potion of antidote (poisons from 3 HD or lesser creatures)"},
        {4, 5, 10, "potion of antidote (poisons from 7 HD or lesser creatures)"},
        {4, 7, 10, "potion of antidote (poisons from 7 HD or lesser creatures)"},
        {4, 8, 10, "potion of antidote (poisons from 15 HD or lesser creatures)"},
        {4, 9, 10, "potion of antidote (poisons from 15 HD or lesser creatures)"},
        {4, 10, 10, "potion of antidote (all poisons)"},
        {18, 3, 10, "potion of defense (AC bonus 1)"},
        {17, 4, 10, "potion of defense (AC bonus 2)"},
        {17, 5, 10, "potion of defense (AC bonus 2)"},
        {17, 6, 10, "potion of defense (AC bonus 3)"},
        {17, 7, 10, "potion of defense (AC bonus 3)"},
        {17, 8, 10, "potion of defense (AC bonus 4)"},
        {17, 9, 10, "potion of defense (AC bonus 4)"},
        {17, 10, 10, "potion of defense (AC bonus 5)"},
        {25, 5, 20, "potion of dragon control (white/crystal)"},
        {25, 6, 20, "potion of dragon control (black/onyx)"},
        {25, 10, 20, "potion of dragon control (black/onyx)"},
        {25, 11, 20, "potion of dragon control (green/jade)"},
        {25, 14, 20, "potion of dragon control (green/jade)"},
        {25, 15, 20, "potion of dragon control (blue/sapphire)"},
        {25, 17, 20, "potion of dragon control (blue/sapphire)"},
        {25, 18, 20, "potion of dragon control (red/ruby)"},
        {25, 19, 20, "potion of dragon control (red/ruby)"},
        {25, 20, 20, "potion of dragon control (gold/amber)"},
        {30, 2, 4, "potion of elemental form (earth)"},
        {29, 3, 4, "potion of elemental form (fire)"},
        {29, 4, 4, "potion of elemental form (water)"},
        {46, 5, 20, "potion of giant control (hill)"},
        {46, 6, 20, "potion of giant control (stone)"},
        {46, 10, 20, "potion of giant control (stone)"},
        {46, 11, 20, "potion of giant control (frost)"},
        {46, 14, 20, "potion of giant control (frost)"},
        {46, 15, 20, "potion of giant control (fire)"},
        {46, 16, 20, "potion of giant control (fire)"},
        {46, 17, 20, "potion of giant control (mountain)"},
        {46, 18, 20, "potion of giant control (sea)"},
        {46, 19, 20, "potion of giant control (cloud)"},
        {46, 20, 20, "potion of giant control (storm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Potion potion = RollScripted({c.potionRoll, c.followUpRoll});
        EXPECT_EQ(potion.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(potion.asked, (std::vector<int>{100, c.die}));
    }
}

// However many links, a delusion chain is one line, ended once, and the
// false potion at its end keeps its follow-up.
TEST(PotionTest, DelusionChainsMakeOneLine) {
    struct Case {
        std::vector<int> rolls;
        std::string line;
    };
    const std::vector<Case> cases{
        {{19, 37}, "delusion potion of flying"},
        {{22, 75}, "delusion flask of poison"},
        {{21, 19, 46, 20}, "delusion delusion potion of giant control (storm)"},
        {{20, 21, 22, 4, 10}, "delusion delusion delusion potion of antidote (all poisons)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Potion potion = RollScripted(c.rolls);
        EXPECT_EQ(potion.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(potion.asked.size(), c.rolls.size());
        EXPECT_EQ(potion.unused, 0u);
    }
}

}  // namespace
}  // namespace orv
