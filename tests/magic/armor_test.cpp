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

constexpr int kNoPower = 100;  // a chance draw above every special chance

// One armor line from the five draws: size, armor, bonus, power, chance.
std::string ArmorLine(int size, int armor, int bonus, int power, int chance) {
    ScriptedRandom rng{size, armor, bonus, power, chance};
    const std::string line = test::WriteItemLine(RollArmor, rng);
    EXPECT_EQ(rng.asked(), (std::vector<int>{100, 100, 100, 100, 100}));
    EXPECT_EQ(rng.remaining(), 0u);
    return line;
}

TEST(ArmorTest, DrawsSizeArmorBonusPowerAndChanceInThatOrder) {
    EXPECT_EQ(ArmorLine(99, 56, 95, 48, 30), "giant shield +5 with the power of ethreality");
    // Without a power all five draws are still made.
    EXPECT_EQ(ArmorLine(99, 56, 95, 48, 31), "giant shield +5 ");
}

TEST(ArmorTest, SizeWordOnlyForWearersOtherThanHumans) {
    struct Case {
        int roll;
        std::string_view line;
    };
    for (const Case& c :
         {Case{1, "leather armor +1 "}, Case{68, "leather armor +1 "},
          Case{69, "dwarf leather armor +1 "}, Case{81, "dwarf leather armor +1 "},
          Case{82, "elf leather armor +1 "}, Case{91, "elf leather armor +1 "},
          Case{92, "halfling leather armor +1 "}, Case{98, "halfling leather armor +1 "},
          Case{99, "giant leather armor +1 "}, Case{100, "giant leather armor +1 "}}) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(ArmorLine(c.roll, 1, 1, 1, kNoPower), c.line);
    }
}

// Each kind of armor is served by the bonus table named by the top of its +1
// band: a bonus draw at that top gives +1, one above it +2.
TEST(ArmorTest, ArmorKindsAndTheirBonusTables) {
    struct Case {
        int roll;
        std::string_view armor;
        int tableTop;
    };
    for (const Case& c : {
             Case{1, "leather armor", 70},
             Case{10, "leather armor", 70},
             Case{11, "scale mail", 70},
             Case{17, "scale mail", 70},
             Case{18, "chain mail", 60},
             Case{30, "chain mail", 60},
             Case{31, "banded mail", 70},
             Case{39, "banded mail", 70},
             Case{40, "plate mail", 50},
             Case{50, "plate mail", 50},
             Case{51, "suit armor", 50},
             Case{55, "suit armor", 50},
             Case{56, "shield", 40},
             Case{75, "shield", 40},
             Case{76, "scale mail & shield", 70},
             Case{77, "scale mail & shield", 70},
             Case{78, "chain mail & shield", 60},
             Case{79, "chain mail & shield", 60},
             Case{80, "banded mail & shield", 70},
             Case{90, "banded mail & shield", 70},
             Case{91, "plate mail & shield", 50},
             Case{100, "plate mail & shield", 50},
         }) {
        SCOPED_TRACE(c.roll);
        const std::string armor(c.armor);
        EXPECT_EQ(ArmorLine(1, c.roll, c.tableTop, 1, kNoPower), armor + " +1 ");
        EXPECT_EQ(ArmorLine(1, c.roll, c.tableTop + 1, 1, kNoPower), armor + " +2 ");
    }
}

// Every band of every bonus table, with the special chance that comes with
// the bonus: a chance draw equal to it gives the power, one above gives none.
TEST(ArmorTest, BonusBandsAndTheirSpecialChances) {
    struct Case {
        int armorRoll;
        int bonusRoll;
        std::string_view line;
        int specialChance;
    };
    constexpr int kLeather = 1;  // table 70
    constexpr int kChain = 18;   // table 60
    constexpr int kPlate = 40;   // table 50
    constexpr int kShield = 56;  // table 40
    for (const Case& c : {
             Case{kLeather, 1, "leather armor +1 ", 10},
             Case{kLeather, 70, "leather armor +1 ", 10},
             Case{kLeather, 71, "leather armor +2 ", 15},
             Case{kLeather, 88, "leather armor +2 ", 15},
             Case{kLeather, 89, "leather armor +3 ", 20},
             Case{kLeather, 96, "leather armor +3 ", 20},
             Case{kLeather, 97, "leather armor +4 ", 25},
             Case{kLeather, 99, "leather armor +4 ", 25},
             Case{kLeather, 100, "leather armor +5 ", 30},
             Case{kChain, 1, "chain mail +1 ", 10},
             Case{kChain, 60, "chain mail +1 ", 10},
             Case{kChain, 61, "chain mail +2 ", 15},
             Case{kChain, 81, "chain mail +2 ", 15},
             Case{kChain, 82, "chain mail +3 ", 20},
             Case{kChain, 92, "chain mail +3 ", 20},
             Case{kChain, 93, "chain mail +4 ", 25},
             Case{kChain, 98, "chain mail +4 ", 25},
             Case{kChain, 99, "chain mail +5 ", 30},
             Case{kChain, 100, "chain mail +5 ", 30},
             Case{kPlate, 1, "plate mail +1 ", 10},
             Case{kPlate, 50, "plate mail +1 ", 10},
             Case{kPlate, 51, "plate mail +2 ", 15},
             Case{kPlate, 74, "plate mail +2 ", 15},
             Case{kPlate, 75, "plate mail +3 ", 20},
             Case{kPlate, 88, "plate mail +3 ", 20},
             Case{kPlate, 89, "plate mail +4 ", 25},
             Case{kPlate, 96, "plate mail +4 ", 25},
             Case{kPlate, 97, "plate mail +5 ", 30},
             Case{kPlate, 100, "plate mail +5 ", 30},
             Case{kShield, 1, "shield +1 ", 10},
             Case{kShield, 40, "shield +1 ", 10},
             Case{kShield, 41, "shield +2 ", 15},
             Case{kShield, 67, "shield +2 ", 15},
             Case{kShield, 68, "shield +3 ", 20},
             Case{kShield, 84, "shield +3 ", 20},
             Case{kShield, 85, "shield +4 ", 25},
             Case{kShield, 94, "shield +4 ", 25},
             Case{kShield, 95, "shield +5 ", 30},
             Case{kShield, 100, "shield +5 ", 30},
         }) {
        SCOPED_TRACE(testing::Message() << c.armorRoll << "/" << c.bonusRoll);
        const std::string line(c.line);
        EXPECT_EQ(ArmorLine(1, c.armorRoll, c.bonusRoll, 1, c.specialChance),
                  line + "with the power of absorption");
        EXPECT_EQ(ArmorLine(1, c.armorRoll, c.bonusRoll, 1, c.specialChance + 1), line);
    }
}

TEST(ArmorTest, Powers) {
    struct Case {
        int roll;
        std::string_view power;
    };
    for (const Case& c : {
             Case{1, "absorption"},    Case{7, "absorption"},    Case{8, "charm"},
             Case{17, "charm"},        Case{18, "cure wounds"},  Case{32, "cure wounds"},
             Case{33, "electricity"},  Case{42, "electricity"},  Case{43, "energy drain"},
             Case{47, "energy drain"}, Case{48, "ethreality"},   Case{50, "ethreality"},
             Case{51, "fly"},          Case{60, "fly"},          Case{61, "gaseous form"},
             Case{66, "gaseous form"}, Case{67, "haste"},        Case{75, "haste"},
             Case{76, "invisibility"}, Case{85, "invisibility"}, Case{86, "reflection"},
             Case{93, "reflection"},   Case{94, "remove curse"}, Case{100, "remove curse"},
         }) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(ArmorLine(1, 1, 1, c.roll, 1),
                  "leather armor +1 with the power of " + std::string(c.power));
    }
}

}  // namespace
}  // namespace orv
