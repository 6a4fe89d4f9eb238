// Every shipped treasure type rolls to its end: the coin report, in
// thousands for A to O and "each" for P to V, and "DONE" at the end.
#include <gtest/gtest.h>

#include <regex>

#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/menus/menus.h"

namespace orv {
namespace {

using test::ScriptedTerminal;

// The first screen that shows the copper row, and that row: a long gem
// list may have scrolled the coins up before its first pause.
std::pair<const Screen*, int> CoinScreen(const std::vector<Screen>& waits) {
    for (const Screen& wait : waits) {
        for (int row = 1; row <= 3; ++row) {
            if (wait.rowText(row).find("copper:") != std::string::npos) {
                return {&wait, row};
            }
        }
    }
    return {nullptr, 0};
}

TEST(ShippedTypes, EveryLetterShowsItsCoinsAndEndsWithDone) {
    test::WorkIn workIn(ORV_DATA_DIR);
    const std::regex thousands(R"( {25}[a-z]+: +(0|[1-9][0-9]*,000) *)");
    const std::regex each(R"( {25}[a-z]+: +[0-9]+ each *)");
    for (char letter = 'A'; letter <= 'V'; ++letter) {
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(testing::Message() << "letter " << letter << ", seed " << seed);
            ScriptedTerminal keys(std::string(seed % 2 ? "y\r" : "n\ry\ry\rn\ry\r") + letter +
                                  "\r" + std::string(4, ' '));
            Screen out(keys);
            TwisterRandom random(seed);
            RollerState state;
            RollDialogue(out, random, state);
            const auto [coins, copperRow] = CoinScreen(keys.waits());
            ASSERT_NE(coins, nullptr);
            for (int row = copperRow; row < copperRow + 5; ++row) {
                EXPECT_TRUE(std::regex_match(coins->rowText(row), letter <= 'O' ? thousands : each))
                    << coins->rowText(row);
            }
            EXPECT_EQ(keys.waits().back().rowText(25).substr(69, 4), "DONE");
            EXPECT_TRUE(keys.keysLeft() <= 4u);
        }
    }
}

}  // namespace
}  // namespace orv
