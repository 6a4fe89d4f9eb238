// A whole roll from the chooser's Enter to "DONE", screen by screen.
#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/menus/menus.h"

namespace orv {
namespace {

using test::ExpectScreen;
using test::ScriptedRandom;
using test::ScriptedTerminal;

TEST(WholeRoll, CoinsWithGemsThenJewelryThenSpecialTreasuresThenDone) {
    test::TempDir dir;
    test::WorkIn workIn(dir.path());
    // copper 100% 1d6, gold 100% 2d4, gems 100% 1d3, jewelry 100% 1d2,
    // specials 100% 1d2, no magic.
    dir.writeFile("trg.txt",
                  "100\r\n1\r\n6\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n100\r\n2\r\n4\r\n0\r\n0\r\n0\r\n"
                  "100\r\n1\r\n3\r\n100\r\n1\r\n2\r\n100\r\n1\r\n2\r\n0\r\n");
    ScriptedRandom random{
        50, 4,         // copper: present, 4
        1,  1,         // silver and electrum: 0 percent, absent
        1,  3,  4,     // gold: 7
        1,             // platinum: absent
        1,  2,         // two gems
        1,  2,         // two pieces of jewelry
        1,  1,         // one special treasure
        1,             // magic items: 0 percent, absent
        60, 95,        // gem classes (less 10 below level 9): 5 and 6
        4,  2,         // opal, ruby
        1,  1,  1, 1,  // starstone and tristal values, drawn though absent
        60, 8,         // jewelry: 5000 gp, necklace
        5,  3,         // 100 gp, bracelet
        96, 4,  2,     // rare wine, 4 gp, 2 bottles
    };
    ScriptedTerminal keys("y\rg\r   ");
    Screen out(keys);
    RollerState state;
    state.menuColour = 14;
    out.setTextColour(14);
    RollDialogue(out, random, state);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(keys.keysLeft(), 0u);
    const auto& waits = keys.waits();
    ASSERT_GE(waits.size(), 3u);
    ExpectScreen(waits[waits.size() - 3], "whole_roll_1_coins_gems.txt");
    ExpectScreen(waits[waits.size() - 2], "whole_roll_2_jewelry.txt");
    ExpectScreen(waits[waits.size() - 1], "whole_roll_3_specials.txt");
}

}  // namespace
}  // namespace orv
