#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screens.h"
#include "support/scripted.h"
#include "treasure/hoard/hoard.h"
#include "treasure/menus/hoard_screens.h"

namespace orv {
namespace {

using test::ScriptedRandom;
using test::ScriptedTerminal;

constexpr int kMenuColour = 11;

struct GemRoll {
    bool varySize = false;
    bool varyPurity = false;
    bool belowLevel9 = false;
    std::int16_t gemCount = 1;
};

// One call of RollGems on a fresh screen: the empty line takes row 1, the
// first gem line stands on row 2.
class GemList {
  public:
    explicit GemList(std::vector<int> rolls, std::string_view keys = {}) : keys_(keys) {
        for (int roll : rolls) {
            random_.addRoll(roll);
        }
    }

    GemList& run(const GemRoll& roll) {
        RollContext context{random_, BuiltInTables(),
                            RollOptions{roll.varySize, roll.varyPurity, roll.belowLevel9}, work_};
        gems_.clear();
        RollGems(context, roll.gemCount, gems_);
        ShowGems(screen_, gems_, kMenuColour);
        return *this;
    }

    std::string row(int number) const {
        std::string text = screen_.rowText(number);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    Screen& screen() { return screen_; }
    const ScriptedTerminal& keys() const { return keys_; }
    const ScriptedRandom& random() const { return random_; }
    const std::vector<GemEntry>& gems() const { return gems_; }

  private:
    ScriptedTerminal keys_;
    Screen screen_{keys_};
    ScriptedRandom random_;
    RollWork work_;
    std::vector<GemEntry> gems_;
};

double Varied(bool size, Random& random, double value, std::string& text) {
    RollWork work;
    RollContext context{random, BuiltInTables(), {}, work};
    if (size) {
        VaryGemSize(context, value, text);
    } else {
        VaryGemPurity(context, value, text);
    }
    return value;
}

// Rolls of 11 to 15 leave a kind's size and purity alone.
void AddPlainSteps(std::vector<int>& rolls, int steps) {
    rolls.insert(rolls.end(), 2 * steps, 15);
}

TEST(GemsTest, ClassAndKindTablesThroughTheirBoundaries) {
    struct Case {
        bool belowLevel9;
        std::vector<int> rolls;  // class roll, then special and kind rolls
        std::string line;
    };
    const std::vector<Case> cases = {
        {false, {1, 1}, "1 agate gem(s) - 10 gp each"},
        {false, {3, 2}, "1 quartz gem(s) - 10 gp each"},
        {false, {3, 3}, "1 turquoise gem(s) - 10 gp each"},
        {false, {4, 1}, "1 crystal gem(s) - 50 gp each"},
        {false, {10, 2}, "1 jasper gem(s) - 50 gp each"},
        {false, {10, 3}, "1 onyx gem(s) - 50 gp each"},
        {false, {11, 1}, "1 amber gem(s) - 100 gp each"},
        {false, {25, 2}, "1 amethyst gem(s) - 100 gp each"},
        {false, {25, 3}, "1 coral gem(s) - 100 gp each"},
        {false, {25, 4}, "1 garnet gem(s) - 100 gp each"},
        {false, {25, 5}, "1 jade gem(s) - 100 gp each"},
        {false, {26, 1}, "1 aquamarine gem(s) - 500 gp each"},
        {false, {46, 2}, "1 pearl gem(s) - 500 gp each"},
        {false, {46, 3}, "1 topaz gem(s) - 500 gp each"},
        {false, {47, 1}, "1 carbuncle gem(s) - 1000 gp each"},
        {false, {47, 2}, "1 carbuncle gem(s) - 1000 gp each"},
        {false, {71, 3}, "1 opal gem(s) - 1000 gp each"},
        {false, {71, 4}, "1 opal gem(s) - 1000 gp each"},
        {false, {72, 1}, "1 emerald gem(s) - 5000 gp each"},
        {false, {90, 2}, "1 ruby gem(s) - 5000 gp each"},
        {false, {90, 3}, "1 sapphire gem(s) - 5000 gp each"},
        {false, {91, 1}, "1 diamond gem(s) - 1000 gp each"},
        {false, {97, 2}, "1 diamond gem(s) - 1000 gp each"},
        {false, {97, 3}, "1 jacinth gem(s) - 1000 gp each"},
        {false, {97, 4}, "1 jacinth gem(s) - 1000 gp each"},
        // 98..100 are special gems; their values draw 0 here, so 10.
        {false, {98, 1}, "1 starstone gem(s) - 10 gp each"},
        {false, {100, 2}, "1 starstone gem(s) - 10 gp each"},
        {false, {98, 3, 1}, "1 golden yellow tristal(s) - 10 hundred gp each"},
        {false, {99, 4, 2}, "1 deep violet tristal(s) - 10 hundred gp each"},
        {false, {100, 3, 3}, "1 brilliant orange tristal(s) - 10 hundred gp each"},
        // Below level 9 the roll is 10 less: -9..90.
        {true, {1, 1}, "1 agate gem(s) - 10 gp each"},
        {true, {13, 3}, "1 turquoise gem(s) - 10 gp each"},
        {true, {14, 1}, "1 crystal gem(s) - 50 gp each"},
        {true, {20, 3}, "1 onyx gem(s) - 50 gp each"},
        {true, {21, 1}, "1 amber gem(s) - 100 gp each"},
        {true, {81, 4}, "1 opal gem(s) - 1000 gp each"},
        {true, {82, 1}, "1 emerald gem(s) - 5000 gp each"},
        {true, {100, 3}, "1 sapphire gem(s) - 5000 gp each"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " from class roll " + std::to_string(c.rolls[0]));
        GemList list(c.rolls);
        list.run({.belowLevel9 = c.belowLevel9});
        EXPECT_EQ(list.row(1), "");
        EXPECT_EQ(list.row(2), c.line);
        EXPECT_EQ(list.row(3), "");
    }
}

TEST(GemsTest, GemsOfOneKindShareOneLine) {
    GemList list({});  // every draw 0: class 1, agate
    list.run({.gemCount = 1000});
    EXPECT_EQ(list.row(2), "1000 agate gem(s) - 10 gp each");
    EXPECT_EQ(list.row(3), "");
}

TEST(GemsTest, NoGemsWritesOnlyTheEmptyLine) {
    for (std::int16_t count : {0, -5}) {
        GemList list({});
        list.run({.gemCount = count});
        EXPECT_EQ(test::ScreenText(list.screen()), std::string(25, '\n'));
        EXPECT_EQ(list.screen().row(), 2);
        EXPECT_EQ(list.screen().column(), 1);
    }
}

TEST(GemsTest, SizeAndPurityScaleTheValueAndNameTheWord) {
    struct Case {
        int roll;
        double before;
        double after;
        std::string sizeText;
        std::string purityText;
    };
    const std::vector<Case> cases = {
        {1, 10, 1, "very small ", "very poor "},    // 1.25 rounded
        {1, 100, 13, "very small ", "very poor "},  // 12.5 rounded up
        {1, 1, 0, "very small ", "very poor "},     // 0.125 rounded
        {2, 10, 3, "small ", "poor "},              // 2.5 rounded up
        {3, 50, 13, "small ", "poor "},
        {3, 5, 1, "small ", "poor "},
        {4, 5, 2.5, "fairly small ", "fairly poor "},  // halving keeps the fraction
        {5, 2.5, 1.25, "fairly small ", "fairly poor "},
        {6, 10, 20, "fairly large ", "fairly good "},
        {7, 2.5, 5, "fairly large ", "fairly good "},
        {8, 10, 40, "large ", "good "},
        {9, 5000, 20000, "large ", "good "},
        {10, 10, 80, "very large ", "very good "},
        {11, 10, 10, "", ""},
        {15, 2.5, 2.5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll) + " on " + std::to_string(c.before));
        ScriptedRandom random{c.roll, c.roll};
        std::string sizeText;
        EXPECT_DOUBLE_EQ(Varied(true, random, c.before, sizeText), c.after);
        EXPECT_EQ(sizeText, c.sizeText);
        std::string purityText;
        EXPECT_DOUBLE_EQ(Varied(false, random, c.before, purityText), c.after);
        EXPECT_EQ(purityText, c.purityText);
        EXPECT_EQ(random.asked(), (std::vector<int>{15, 15}));
    }
}

TEST(GemsTest, ValuesArePrintedRoundedInAFieldOfTwo) {
    struct Case {
        int sizeRoll;
        int purityRoll;
        std::string line;
    };
    const std::vector<Case> cases = {
        {4, 5, "1 fairly small fairly poor agate gem(s) -  3 gp each"},  // 2.5
        {1, 1, "1 very small very poor agate gem(s) -  0 gp each"},      // 1, then 0.125
        {2, 11, "1 small agate gem(s) -  3 gp each"},                    // 2.5 rounded at once
        {12, 6, "1 fairly good agate gem(s) - 20 gp each"},
        {6, 10, "1 fairly large very good agate gem(s) - 160 gp each"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GemList list({1, 1, c.sizeRoll, c.purityRoll});  // one agate
        list.run({.varySize = true, .varyPurity = true});
        EXPECT_EQ(list.row(2), c.line);
    }
}

TEST(GemsTest, VeryLargeVeryGoodEmeraldIsPrintedInFull) {
    std::vector<int> rolls = {72, 1};  // one emerald, the 17th kind
    AddPlainSteps(rolls, 16);
    rolls.insert(rolls.end(), {10, 10});
    GemList list(rolls);
    list.run({.varySize = true, .varyPurity = true});
    EXPECT_EQ(list.row(2), "1 very large very good emerald gem(s) - 320000 gp each");
}

TEST(GemsTest, SpecialGemsDrawTheirOwnValues) {
    // A starstone and a golden yellow tristal.
    GemList list({98, 1, 98, 3, 1, 1000, 100});
    list.run({.gemCount = 2});
    EXPECT_EQ(list.row(2), "1 starstone gem(s) - 1009 gp each");
    EXPECT_EQ(list.row(3), "1 golden yellow tristal(s) - 109 hundred gp each");
    EXPECT_EQ(list.row(4), "");
}

TEST(GemsTest, TristalValueIsVariedAndRoundedOnlyWhenPrinted) {
    std::vector<int> rolls = {98, 3, 1};  // one golden yellow tristal
    rolls.insert(rolls.end(), 21, 15);    // the sizes of the 21 kinds
    rolls.insert(rolls.end(), {1, 15});   // starstone's value and size
    rolls.insert(rolls.end(), {6, 4});    // tristal value 15, halved to 7.5
    GemList list(rolls);
    list.run({.varySize = true, .gemCount = 1});
    EXPECT_EQ(list.row(2), "1 fairly small golden yellow tristal(s) -  8 hundred gp each");
}

TEST(GemsTest, DrawsClassesThenKindsClassByClassThenEveryListingStep) {
    // Gems in the order class 5, class 1, tristal, starstone. The kinds are
    // rolled class 1 first: quartz (2 of 3), then opal (4 of 4), then the
    // tristal's colour, deep violet.
    std::vector<int> rolls = {50, 2, 99, 4, 98, 2, 2, 4, 2};
    AddPlainSteps(rolls, 21);
    rolls.insert(rolls.end(), {501, 15, 15, 1, 15, 15, 51, 15, 15, 1, 15, 15});
    GemList list(rolls);
    list.run({.varySize = true, .varyPurity = true, .gemCount = 4});

    std::vector<int> expected = {100, 100, 100, 4, 100, 4, 3, 4, 3};
    expected.insert(expected.end(), 42, 15);
    for (int valueSpan : {1000, 100, 100, 100}) {
        expected.insert(expected.end(), {valueSpan, 15, 15});
    }
    EXPECT_EQ(list.random().asked(), expected);
    EXPECT_EQ(list.random().remaining(), 0U);
    EXPECT_EQ(list.row(2), "1 quartz gem(s) - 10 gp each");
    EXPECT_EQ(list.row(3), "1 opal gem(s) - 1000 gp each");
    EXPECT_EQ(list.row(4), "1 starstone gem(s) - 510 gp each");
    EXPECT_EQ(list.row(5), "1 deep violet tristal(s) - 60 hundred gp each");
    EXPECT_EQ(list.row(6), "");
}

TEST(GemsTest, WithoutVariationOnlyTheSpecialGemValuesAreDrawn) {
    GemList list({});
    list.run({.gemCount = 0});
    EXPECT_EQ(list.random().asked(), (std::vector<int>{1000, 100, 100, 100}));
}

// A list of one gem of each of the first `kinds` kinds, below a stand-in
// for the coin report, which leaves the cursor on row 9.
GemList& ListOfKinds(GemList& list, int kinds) {
    Screen& screen = list.screen();
    for (int row = 3; row <= 7; ++row) {
        screen.gotoXY(26, row);
        screen.write("coins");
    }
    screen.gotoXY(1, 9);
    return list.run({.gemCount = static_cast<std::int16_t>(kinds)});
}

std::vector<int> RollsForKinds(int kinds) {
    // Class rolls for classes 1 to 6, then each class's kind rolls.
    const std::vector<std::vector<int>> kindRolls = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3, 4, 5},
                                                     {1, 2, 3}, {1, 3},    {1}};
    const std::vector<int> classRolls = {1, 4, 11, 26, 47, 72};
    std::vector<int> rolls;
    std::vector<std::vector<int>> kindsTaken(classRolls.size());
    int left = kinds;
    for (std::size_t gemClass = 0; gemClass < classRolls.size() && left > 0; ++gemClass) {
        for (int kind : kindRolls[gemClass]) {
            if (left-- > 0) {
                rolls.push_back(classRolls[gemClass]);
                kindsTaken[gemClass].push_back(kind);
            }
        }
    }
    for (const auto& taken : kindsTaken) {
        rolls.insert(rolls.end(), taken.begin(), taken.end());
    }
    return rolls;
}

TEST(GemsTest, FifteenLinesDoNotPause) {
    GemList list(RollsForKinds(15));
    ListOfKinds(list, 15);
    EXPECT_TRUE(list.keys().waits().empty());
    test::ExpectScreen(list.screen(), "gems_15_lines.txt");
}

TEST(GemsTest, SixteenLinesPauseAfterTheLast) {
    GemList list(RollsForKinds(16), " ");
    ListOfKinds(list, 16);
    ASSERT_EQ(list.keys().waits().size(), 1U);
    test::ExpectScreen(list.keys().waits()[0], "gems_16_lines_more.txt");
    test::ExpectScreen(list.screen(), "gems_16_lines_end.txt");
    EXPECT_EQ(list.screen().row(), 25);
    EXPECT_EQ(list.screen().column(), 1);
}

TEST(GemsTest, SeventeenLinesPauseOnceAfterTheSixteenth) {
    GemList list(RollsForKinds(17), " ");
    ListOfKinds(list, 17);
    ASSERT_EQ(list.keys().waits().size(), 1U);
    test::ExpectScreen(list.keys().waits()[0], "gems_16_lines_more.txt");
    test::ExpectScreen(list.screen(), "gems_17_lines_end.txt");
    EXPECT_EQ(test::RowColours(list.screen(), 24).substr(0, 4), "bbbb")
        << "the line after the pause is in the menu colour";
}

}  // namespace
}  // namespace orv
