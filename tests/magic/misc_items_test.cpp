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

TEST(MiscItemTest, PlainItemsTakeOneRoll) {
    struct Case {
        int low;
        int high;
        std::string_view line;
    };
    for (const Case& c : {
             Case{1, 2, "amulet of protection from crystal balls and ESP"},
             Case{3, 4, "bag of devouring"},
             Case{5, 9, "bag of holding"},
             Case{10, 12, "undersea boat"},
             Case{13, 14, "boots of levitation"},
             Case{15, 17, "boots of speed"},
             Case{18, 19, "boots of traveling and leaping"},
             Case{20, 20, "bowl of commanding water elementals"},
             Case{21, 21, "braizer of commanding fire elementals"},
             Case{22, 23, "broom of flying"},
             Case{24, 24, "censer of contolling air elementals"},
             Case{25, 27, "chime of time"},
             Case{28, 29, "crystal ball (magic user)"},
             Case{30, 30, "crystal ball with clairaudience (magic user)"},
             Case{31, 31, "crystal ball with ESP (magic user)"},
             Case{32, 33, "displacer cloak"},
             Case{34, 34, "drums of panic"},
             Case{35, 35, "efreeti bottle"},
             Case{36, 38, "egg of wonder"},
             Case{39, 40, "elven boots"},
             Case{41, 42, "elven cloak"},
             Case{43, 43, "flying carpet"},
             Case{44, 45, "guantlets of ogre power"},
             Case{46, 47, "girdle of giant strength"},
             Case{48, 49, "helm of alignment changing"},
             Case{50, 51, "helm of reading"},
             Case{52, 52, "helm of telepathy"},
             Case{53, 53, "helm of teleportation (magic user)"},
             Case{54, 54, "horn of blasting"},
             Case{55, 56, "hurricane lamp"},
             Case{57, 59, "lamp of long burning"},
             Case{60, 61, "medallion of ESP, 30' range"},
             Case{62, 62, "medallion of ESP, 90' range"},
             Case{63, 63, "mirror of life trapping"},
             Case{64, 66, "muzzle of training"},
             Case{67, 68, "finger nail"},
             Case{69, 71, "nail of pointing"},
             Case{77, 79, "pouch of security"},
             Case{80, 82, "quill of copying (spell caster)"},
             Case{83, 86, "rope of climbing"},
             Case{87, 88, "scarab of protection"},
             Case{89, 91, "slate of identification (spell caster)"},
             Case{92, 92, "stone of controlling earth elementals"},
             Case{95, 97, "wheel of floating"},
             Case{98, 98, "wheel of fortune"},
             Case{99, 100, "square wheel"},
         }) {
        for (int roll : {c.low, c.high}) {
            SCOPED_TRACE(roll);
            ScriptedRandom rng{roll};
            EXPECT_EQ(test::WriteItemLine(RollMiscItem, rng), c.line);
            EXPECT_EQ(rng.asked(), std::vector<int>{100});
        }
    }
}

TEST(MiscItemTest, OintmentKindFromASixSidedDie) {
    struct Case {
        int itemRoll;
        int d6;
        std::string_view kind;
    };
    for (const Case& c :
         {Case{72, 1, "blessing"}, Case{76, 2, "healing"}, Case{72, 3, "poison"},
          Case{72, 4, "scarring"}, Case{72, 5, "soothing"}, Case{76, 6, "tanning"}}) {
        SCOPED_TRACE(testing::Message() << c.itemRoll << "/" << c.d6);
        ScriptedRandom rng{c.itemRoll, c.d6};
        EXPECT_EQ(test::WriteItemLine(RollMiscItem, rng), "ointment of " + std::string(c.kind));
        EXPECT_EQ(rng.asked(), (std::vector<int>{100, 6}));
    }
}

TEST(MiscItemTest, TalismanElementFromATenSidedDie) {
    struct Case {
        int itemRoll;
        int d10;
        std::string_view element;
    };
    for (const Case& c :
         {Case{93, 1, "air"}, Case{93, 2, "air"}, Case{93, 3, "earth"}, Case{93, 4, "earth"},
          Case{93, 5, "fire"}, Case{93, 6, "fire"}, Case{94, 7, "water"}, Case{94, 8, "water"},
          Case{94, 9, "all elements"}, Case{94, 10, "all elements"}}) {
        SCOPED_TRACE(testing::Message() << c.itemRoll << "/" << c.d10);
        ScriptedRandom rng{c.itemRoll, c.d10};
        EXPECT_EQ(test::WriteItemLine(RollMiscItem, rng),
                  "talisman of elemental travel " + std::string(c.element));
        EXPECT_EQ(rng.asked(), (std::vector<int>{100, 10}));
    }
}

}  // namespace
}  // namespace orv
