#include <gtest/gtest.h>

#include <ostream>

#include "support/screens.h"
#include "support/scripted.h"
#include "treasure/menus/hoard_screens.h"

namespace orv {
namespace {

using test::ScriptedTerminal;

struct CoinCase {
    const char* name;
    char letter;
    std::array<std::int16_t, 5> amounts;
    const char* fixture;
    int endRow;  // where the cursor ends, at column 1
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinReport : public testing::TestWithParam<CoinCase> {};

TEST_P(CoinReport, ShowsTheAmounts) {
    const CoinCase& c = GetParam();
    ScriptedTerminal keys;
    Screen out(keys);
    out.writeLine("left over from the chooser");
    ShowCoins(out, c.letter, c.amounts[0], c.amounts[1], c.amounts[2], c.amounts[3], c.amounts[4]);
    test::ExpectScreen(out, c.fixture);
    EXPECT_EQ(out.row(), c.endRow);
    EXPECT_EQ(out.column(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Coins, CoinReport,
    testing::Values(
        CoinCase{"ThousandsOnlyAboveZero", 'A', {12, 0, 3, 150, 4}, "coins_a.txt", 9},
        CoinCase{"LowerCaseLetterTheSame", 'a', {12, 0, 3, 150, 4}, "coins_a.txt", 9},
        CoinCase{"NoPlatinumEndsOneRowHigher", 'O', {1, 2, 3, 4, 0}, "coins_o_no_platinum.txt", 8},
        CoinCase{"AllZeroHasNoThousands", 'h', {0, 0, 0, 0, 0}, "coins_h_zero.txt", 8},
        CoinCase{"IndividualTreasureEach", 'P', {0, 0, 0, 0, 0}, "coins_p_zero.txt", 9},
        CoinCase{"IndividualLowerCase", 'v', {0, 57, 100, 32767, -1}, "coins_v.txt", 9}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orv
