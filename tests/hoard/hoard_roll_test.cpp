#include <gtest/gtest.h>

#include <ostream>

#include "support/screens.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/hoard/hoard.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/menus/hoard_screens.h"

namespace orv {
namespace {

using test::ScriptedRandom;
using test::ScriptedTerminal;
using Values = std::array<std::int16_t, kTreasureFileValues>;

// Only copper is in play: percent, dice, sides; everything else never.
Values CopperOnly(std::int16_t percent, std::int16_t dice, std::int16_t sides) {
    Values values{};
    values[0] = percent;
    values[1] = dice;
    values[2] = sides;
    return values;
}

struct CopperCase {
    const char* name;
    Values values;
    std::vector<int> rolls;  // the percent roll, then the dice
    std::int16_t copper;
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const CopperCase& c, std::ostream* os) {
    *os << c.name;
}

class CopperAmount : public testing::TestWithParam<CopperCase> {};

TEST_P(CopperAmount, IsRolled) {
    ScriptedRandom random;
    for (int roll : GetParam().rolls) {
        random.addRoll(roll);
    }
    EXPECT_EQ(RollHoardFromValues(random, GetParam().values).copper, GetParam().copper);
}

INSTANTIATE_TEST_SUITE_P(
    HoardRoll, CopperAmount,
    testing::Values(CopperCase{"Percent100Always", CopperOnly(100, 1, 6), {100, 4}, 4},
                    CopperCase{"Percent0Never", CopperOnly(0, 1, 6), {1, 4}, 0},
                    CopperCase{"Percent50AtRoll50", CopperOnly(50, 1, 6), {50, 3}, 3},
                    CopperCase{"Percent50NotAtRoll51", CopperOnly(50, 1, 6), {51, 3}, 0},
                    CopperCase{"SumOfDice", CopperOnly(100, 3, 8), {1, 8, 8, 2}, 18},
                    CopperCase{"NoDice", CopperOnly(100, 0, 6), {1}, 0},
                    CopperCase{"NegativeDice", CopperOnly(100, -3, 6), {1}, 0},
                    CopperCase{"OneSidedDice", CopperOnly(100, 5, 1), {1}, 5},
                    CopperCase{"NoSides", CopperOnly(100, 5, 0), {1}, 5},
                    CopperCase{"NegativeSides", CopperOnly(100, 4, -6), {1}, 4},
                    CopperCase{"SumHeldAtTheLargestCount",
                               CopperOnly(100, 2, 32767),
                               {1, 32767, 32767},
                               32767}),
    [](const auto& info) { return info.param.name; });

TEST(HoardRoll, DrawsAPercentForEveryCategoryAndDiceOnlyForPresentOnes) {
    Values values{};
    for (int category = 0; category < 8; ++category) {
        values[category * 3] = category % 2 == 0 ? 100 : 0;  // copper, electrum, platinum, jewelry
        values[category * 3 + 1] = 2;
        values[category * 3 + 2] = 10 + category;
    }
    values[24] = 100;
    ScriptedRandom random;
    const HoardCounts counts = RollHoardFromValues(random, values);
    const std::vector<int> expected = {100, 10, 10,  100, 100, 12, 12,  100, 100,
                                       14,  14, 100, 100, 16,  16, 100, 100};
    EXPECT_EQ(random.asked(), expected);
    EXPECT_EQ(counts, (HoardCounts{2, 0, 2, 0, 2, 0, 2, 0, true}));
}

TEST(HoardRoll, FieldsFollowTheFileOrder) {
    Values values{};
    for (int category = 0; category < 8; ++category) {
        values[category * 3] = 100;
        values[category * 3 + 1] = static_cast<std::int16_t>(category + 1);
        values[category * 3 + 2] = 1;
    }
    values[24] = 0;
    ScriptedRandom random;
    EXPECT_EQ(RollHoardFromValues(random, values), (HoardCounts{1, 2, 3, 4, 5, 6, 7, 8, false}));
}

TEST(HoardRoll, MagicItemsWhenTheRollIsAtMostThePercent) {
    Values values{};
    values[24] = 40;
    for (auto [roll, present] : {std::pair{40, true}, std::pair{41, false}}) {
        ScriptedRandom random{1, 1, 1, 1, 1, 1, 1, 1, roll};
        EXPECT_EQ(RollHoardFromValues(random, values).magicItems, present) << roll;
    }
}

// Reads the letter's file in the current directory and rolls its hoard; a
// missing file's notice is shown as the screens show it.
Hoard RollFromFile(Screen& out, Random& random, char letter, int menuColour) {
    RollWork work;
    RollContext context{random, BuiltInTables(), {}, work};
    Hoard hoard;
    RollHoard(context, letter, ReadTreasureFileFrom({""}, TreasureFileName(letter)), hoard);
    if (hoard.fileMissing) {
        ShowFileNotFound(out, menuColour);
    }
    return hoard;
}

class HoardFiles : public testing::Test {
  protected:
    test::TempDir dir;
    test::WorkIn workIn{dir.path()};
};

TEST_F(HoardFiles, FifteenLineFileGivesCoinsOnly) {
    std::string lines;
    for (int i = 0; i < 5; ++i) {
        lines += "100\r\n1\r\n1\r\n";
    }
    dir.writeFile("trc.txt", lines);
    ScriptedTerminal keys;
    Screen out(keys);
    ScriptedRandom random;
    EXPECT_EQ(RollFromFile(out, random, 'C', 7).counts,
              (HoardCounts{1, 1, 1, 1, 1, 0, 0, 0, false}));
    EXPECT_EQ(random.asked().size(), 5u * 2 + 3 + 1) << "percents for all eight and the magic";
}

TEST_F(HoardFiles, UpperAndLowerCaseReadTheSameFile) {
    dir.writeFile("tra.txt", "100\r\n1\r\n1\r\n");
    ScriptedTerminal keys;
    Screen out(keys);
    for (char letter : {'a', 'A'}) {
        ScriptedRandom random;
        EXPECT_EQ(RollFromFile(out, random, letter, 7).counts.copper, 1) << letter;
    }
    EXPECT_TRUE(keys.delays().empty()) << "no message for a file that is there";
}

TEST_F(HoardFiles, MissingFileBlinksFileNotFoundForTwoSecondsAndGivesZeros) {
    ScriptedTerminal keys;
    Screen out(keys);
    out.setTextColour(11);
    out.gotoXY(1, 24);
    ScriptedRandom random;
    const Hoard hoard = RollFromFile(out, random, 'b', 11);
    EXPECT_EQ(hoard.counts, HoardCounts{});
    EXPECT_TRUE(hoard.fileMissing);
    EXPECT_EQ(random.asked(), std::vector<int>{100}) << "only the magic roll is drawn";
    EXPECT_EQ(keys.delays(), std::vector<int>{2000});
    // After the wait the message has moved up to row 23 with the final line end.
    EXPECT_EQ(out.rowText(23).substr(0, 40), std::string(26, ' ') + "FILE NOT FOUND");
    EXPECT_EQ(out.at(27, 23), (Cell{'F', 15, true, 0}));
    EXPECT_EQ(out.textColour(), 11);
    EXPECT_FALSE(out.blinking());
    EXPECT_EQ(out.row(), 25);
    EXPECT_EQ(out.column(), 1);
}

TEST_F(HoardFiles, FolderOfTheFilesNameIsNotFound) {
    std::filesystem::create_directory(dir.path() / "trd.txt");
    ScriptedTerminal keys;
    Screen out(keys);
    ScriptedRandom random;
    EXPECT_EQ(RollFromFile(out, random, 'd', 7).counts, HoardCounts{});
    EXPECT_EQ(keys.delays(), std::vector<int>{2000});
}

}  // namespace
}  // namespace orv
