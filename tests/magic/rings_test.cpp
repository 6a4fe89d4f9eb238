#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "magic/item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::ScriptedRandom;

struct RingCase {
    std::vector<int> rolls;
    std::string_view line;  // after "ring of "
    std::vector<int> asked;
};

void ExpectRings(std::initializer_list<RingCase> cases) {
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedRandom rng;
        for (int roll : c.rolls) {
            rng.addRoll(roll);
        }
        EXPECT_EQ(test::WriteItemLine(RollRing, rng, "ring of "), "ring of " + std::string(c.line));
        EXPECT_EQ(rng.asked(), c.asked);
    }
}

const std::vector<int> kOneRing{100};

TEST(RingTest, PlainRingsTakeOneRoll) {
    ExpectRings({
        {{1}, "animal control", kOneRing},
        {{2}, "animal control", kOneRing},
        {{9}, "djinni summoning", kOneRing},
        {{10}, "ear", kOneRing},
        {{13}, "ear", kOneRing},
        {{18}, "fire resistance", kOneRing},
        {{23}, "fire resistance", kOneRing},
        {{24}, "holiness (cleric or druid)", kOneRing},
        {{26}, "holiness (cleric or druid)", kOneRing},
        {{27}, "human control", kOneRing},
        {{28}, "invisibility", kOneRing},
        {{32}, "invisibility", kOneRing},
        {{33}, "life protection", kOneRing},
        {{35}, "life protection", kOneRing},
        {{36}, "memory (spell caster)", kOneRing},
        {{38}, "memory (spell caster)", kOneRing},
        {{39}, "plant control", kOneRing},
        {{40}, "plant control", kOneRing},
        {{41}, "protection +1", kOneRing},
        {{45}, "protection +1", kOneRing},
        {{46}, "protection +2", kOneRing},
        {{48}, "protection +2", kOneRing},
        {{49}, "protection +3", kOneRing},
        {{50}, "protection +3", kOneRing},
        {{51}, "protection +4", kOneRing},
        {{52}, "quickness", kOneRing},
        {{55}, "quickness", kOneRing},
        {{56}, "regeneration", kOneRing},
        {{57}, "remedies", kOneRing},
        {{59}, "remedies", kOneRing},
        {{60}, "safety", kOneRing},
        {{61}, "safety", kOneRing},
        {{62}, "seeing", kOneRing},
        {{64}, "seeing", kOneRing},
        {{65}, "spell eating", kOneRing},
        {{67}, "spell eating", kOneRing},
        {{68}, "spell storing", kOneRing},
        {{69}, "spell storing", kOneRing},
        {{70}, "spell turning", kOneRing},
        {{71}, "spell turning", kOneRing},
        {{72}, "survival", kOneRing},
        {{75}, "survival", kOneRing},
        {{76}, "telekinesis", kOneRing},
        {{77}, "telekinesis", kOneRing},
        {{78}, "truth", kOneRing},
        {{81}, "truth", kOneRing},
        {{82}, "truthfulness", kOneRing},
        {{84}, "truthfulness", kOneRing},
        {{85}, "truthlessness", kOneRing},
        {{86}, "truthlessness", kOneRing},
        {{87}, "water walking", kOneRing},
        {{91}, "water walking", kOneRing},
        {{92}, "weakness", kOneRing},
        {{96}, "weakness", kOneRing},
        {{99}, "x-ray vision", kOneRing},
        {{100}, "x-ray vision", kOneRing},
    });
}

TEST(RingTest, ElementalAdaptionTakesASecondPercentRoll) {
    const std::vector<int> twoRolls{100, 100};
    ExpectRings({
        {{14, 1}, "air adaption", twoRolls},
        {{17, 21}, "air adaption", twoRolls},
        {{14, 22}, "earth adaption", twoRolls},
        {{14, 42}, "earth adaption", twoRolls},
        {{14, 43}, "fire adaption", twoRolls},
        {{14, 63}, "fire adaption", twoRolls},
        {{14, 64}, "water adaption", twoRolls},
        {{14, 84}, "water adaption", twoRolls},
        {{14, 85}, "air and water adaption", twoRolls},
        {{14, 91}, "air and water adaption", twoRolls},
        {{14, 92}, "earth and fire adaption", twoRolls},
        {{14, 98}, "earth and fire adaption", twoRolls},
        {{14, 99}, "all elemental adaption", twoRolls},
        {{17, 100}, "all elemental adaption", twoRolls},
    });
}

TEST(RingTest, WishesCountFromATenSidedDie) {
    const std::vector<int> ringAndD10{100, 10};
    ExpectRings({
        {{97, 1}, "wishes (1)", ringAndD10},
        {{97, 4}, "wishes (1)", ringAndD10},
        {{97, 5}, "wishes (2)", ringAndD10},
        {{98, 7}, "wishes (2)", ringAndD10},
        {{98, 8}, "wishes (3)", ringAndD10},
        {{98, 9}, "wishes (3)", ringAndD10},
        {{98, 10}, "wishes (4)", ringAndD10},
    });
}

// A delusion names another ring on the same line, which may be a delusion
// again or need its own follow-up roll; the line ends once, after the last.
TEST(RingTest, DelusionsChainOnOneLine) {
    ExpectRings({
        {{3, 87}, "delusion - water walking", {100, 100}},
        {{8, 3, 60}, "delusion - delusion - safety", {100, 100, 100}},
        {{5, 8, 4, 27}, "delusion - delusion - delusion - human control", {100, 100, 100, 100}},
        {{3, 14, 99}, "delusion - all elemental adaption", {100, 100, 100}},
        {{8, 97, 10}, "delusion - wishes (4)", {100, 100, 10}},
    });
}

}  // namespace
}  // namespace orv
