#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "magic/item_lines.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::ScriptedRandom;

// The charge dice of every call: 4 + 6 + 7 = 17 for a wand, 20 + 3 = 23 for
// a staff, so a line shows which sum it took.
ScriptedRandom ItemAndCharges(int itemRoll) {
    return ScriptedRandom{itemRoll, 4, 6, 7, 20, 3};
}

const std::vector<int> kItemThenChargeDice{100, 10, 10, 10, 20, 20};

TEST(WandStaffRodTest, EveryRowWithItsClassAndCharges) {
    struct Case {
        int low;
        int high;
        std::string_view line;
    };
    for (const Case& c : {
             Case{1, 5, "wand of cold (magic user) 17 charges"},
             Case{6, 10, "wand of enemy detection (magic user) 17 charges"},
             Case{11, 14, "wand of of fear (magic user) 17 charges"},
             Case{15, 19, "wand of fireballs (magic user) 17 charges"},
             Case{20, 23, "wand of illusion (magic user) 17 charges"},
             Case{24, 28, "wand of lightning bolts (magic user) 17 charges"},
             Case{29, 33, "wand of magic detection (magic user) 17 charges"},
             Case{34, 38, "wand of metal detection (magic user) 17 charges"},
             Case{39, 42, "wand of negation (magic user) 17 charges"},
             Case{43, 47, "wand of paralyzation (magic user) 17 charges"},
             Case{48, 52, "wand of polymorphing (magic user) 17 charges"},
             Case{53, 56, "wand of secret door detection (magic user) 17 charges"},
             Case{57, 60, "wand of trap detection (magic user) 17 charges"},
             Case{61, 61, "staff of commanding (spell casters) 23 charges"},
             Case{62, 63, "staff of dispelling 23 charges"},
             Case{64, 66, "staff of the druids (druid) 23 charges"},
             Case{70, 71, "staff of harming (cleric) 23 charges"},
             Case{72, 78, "staff of healing (cleric) 23 charges"},
             Case{79, 79, "staff of power (magic user) 23 charges"},
             Case{80, 82, "snake staff (cleric) "},
             Case{83, 85, "staff of striking (spell casters) 23 charges"},
             Case{86, 87, "staff of whithering (cleric) 23 charges"},
             Case{88, 88, "staff of wizardry (magic user) 23 charges"},
             Case{89, 90, "rod of cancellation"},
             Case{91, 91, "rod of dominion"},
             Case{92, 92, "rod of health (cleric) "},
             Case{93, 94, "rod of inertia (non casters)"},
             Case{95, 95, "rod of parrying"},
             Case{96, 96, "rod of victory"},
             Case{97, 99, "rod of weaponry"},
             Case{100, 100, "rod of the wyrm"},
         }) {
        for (int roll : {c.low, c.high}) {
            SCOPED_TRACE(roll);
            ScriptedRandom rng = ItemAndCharges(roll);
            EXPECT_EQ(test::WriteItemLine(RollWandStaffRod, rng), c.line);
            // Both charge sums are drawn, after the item roll, whatever the item.
            EXPECT_EQ(rng.asked(), kItemThenChargeDice);
        }
    }
}

TEST(WandStaffRodTest, ElementalStaffDrawsItsElementAfterTheCharges) {
    struct Case {
        int staffRoll;
        int elementRoll;
        std::string_view element;
    };
    for (const Case& c : {
             Case{67, 1, "air"},
             Case{69, 21, "air"},
             Case{67, 22, "earth"},
             Case{67, 42, "earth"},
             Case{67, 43, "fire"},
             Case{67, 63, "fire"},
             Case{67, 64, "water"},
             Case{67, 84, "water"},
             Case{67, 85, "air and water"},
             Case{67, 91, "air and water"},
             Case{67, 92, "earth and fire"},
             Case{67, 98, "earth and fire"},
             Case{67, 99, "elemental power"},
             Case{69, 100, "elemental power"},
         }) {
        SCOPED_TRACE(testing::Message() << c.staffRoll << "/" << c.elementRoll);
        ScriptedRandom rng = ItemAndCharges(c.staffRoll);
        rng.addRoll(c.elementRoll);
        EXPECT_EQ(test::WriteItemLine(RollWandStaffRod, rng),
                  "staff of an element - " + std::string(c.element) + " (magic user) 23 charges");
        EXPECT_EQ(rng.asked(), (std::vector<int>{100, 10, 10, 10, 20, 20, 100}));
    }
}

}  // namespace
}  // namespace orv
