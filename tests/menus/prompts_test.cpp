// Each wait of both programs tells what it waits for (Screen::prompt()), so
// that a front end can offer the answers: the screen at every wait, told
// apart by its text, and the prompt it must carry.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/random.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/menus/menus.h"
#include "trmake/trmake.h"

namespace orv {
namespace {

using test::ScriptedTerminal;

struct WaitKind {
    const char* screen;
    std::function<bool(const Screen&)> shows;
    Prompt expected;
};

bool Contains(const Screen& screen, int row, std::string_view text) {
    return screen.rowText(row).find(text) != std::string::npos;
}

bool MarkerIs(const Screen& screen, std::string_view marker) {
    return screen.rowText(kRows).substr(69, 4) == marker;
}

bool CursorRowHas(const Screen& screen, std::string_view text) {
    return Contains(screen, screen.row(), text);
}

// The first kind whose screen a wait shows is the one it must carry.
const std::vector<WaitKind>& TreasureWaits() {
    static const std::vector<WaitKind> kinds{
        {"the pause MORE", [](const Screen& s) { return MarkerIs(s, "MORE"); }, Prompt::kMore},
        {"the pause DONE", [](const Screen& s) { return MarkerIs(s, "DONE"); }, Prompt::kDone},
        {"the title",
         [](const Screen& s) { return Contains(s, 10, "Orvanta Treasure Calculator"); },
         Prompt::kTitle},
        {"the main menu", [](const Screen& s) { return Contains(s, 3, "Choose..."); },
         Prompt::kMenu},
        {"an option", [](const Screen& s) { return CursorRowHas(s, "(y/n)?"); }, Prompt::kYesNo},
        {"the options' question",
         [](const Screen& s) { return CursorRowHas(s, "Are all options satisfactory?"); },
         Prompt::kYesNo},
        {"the chooser",
         [](const Screen& s) { return CursorRowHas(s, "Choose the treasure type:"); },
         Prompt::kLetter},
    };
    return kinds;
}

const std::vector<WaitKind>& TrmakeWaits() {
    static const std::vector<WaitKind> kinds{
        {"the file name",
         [](const Screen& s) { return s.row() == 1 && CursorRowHas(s, "Name of treasure file:"); },
         Prompt::kName},
        {"a percent chance or dice", [](const Screen& s) { return s.row() >= 3 && s.row() <= 10; },
         Prompt::kNumber},
        {"the chance of magic items",
         [](const Screen& s) { return CursorRowHas(s, "Enter percent chance magic items:"); },
         Prompt::kNumber},
    };
    return kinds;
}

void ExpectEveryWaitCarriesItsPrompt(const std::vector<Screen>& waits,
                                     const std::vector<WaitKind>& kinds) {
    std::set<const char*> seen;
    for (std::size_t n = 0; n < waits.size(); ++n) {
        const Screen& wait = waits[n];
        const WaitKind* kind = nullptr;
        for (const WaitKind& candidate : kinds) {
            if (candidate.shows(wait)) {
                kind = &candidate;
                break;
            }
        }
        ASSERT_NE(kind, nullptr) << "wait " << n << " shows no screen of the table";
        EXPECT_EQ(wait.prompt(), kind->expected) << "wait " << n << ": " << kind->screen;
        seen.insert(kind->screen);
    }
    for (const WaitKind& kind : kinds) {
        EXPECT_TRUE(seen.contains(kind.screen)) << "the session never showed " << kind.screen;
    }
}

// Gems 20d1 (a MORE inside their list), jewelry 21d1 (another), one special
// treasure and magic items: every pause of a roll.
constexpr const char* kEveryPauseType =
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
    "100\r\n20\r\n1\r\n100\r\n21\r\n1\r\n100\r\n1\r\n1\r\n100\r\n";

TEST(WaitPrompts, EveryWaitOfTreasureCarriesItsPrompt) {
    test::TempDir dir;
    test::WorkIn workIn(dir.path());
    dir.writeFile("trg.txt", kEveryPauseType);
    // Title; an ignored key, help and colour at the menu; the options
    // refused, then each asked (one asked twice); a refused letter and a
    // corrected one; keys at every pause (the spare ones are ignored by the
    // menu after DONE); quit.
    ScriptedTerminal keys("xzh ccr?\rn\rq\ry\rn\ry\ry\rw\rx\bg\r" + std::string(60, ' ') + "q");
    Screen out(keys);
    TwisterRandom random(11);
    RollerState state;
    RunTreasure(out, random, state);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(out.prompt(), Prompt::kKey) << "a prompt outlives its read";
    ExpectEveryWaitCarriesItsPrompt(keys.waits(), TreasureWaits());
}

TEST(WaitPrompts, EveryWaitOfTrmakeCarriesItsPrompt) {
    test::TempDir dir;
    std::string form = "trx.txt\b\bxt\r";  // a name corrected as typed
    for (int answer = 0; answer < 25; ++answer) {
        form += answer == 0 ? "51\b0\r" : "1\r";
    }
    ScriptedTerminal keys(form);
    Screen screen(keys);
    trmake::MakeTreasureFile(screen, trmake::Output{dir.path()});
    EXPECT_EQ(keys.keysLeft(), 0u);
    ExpectEveryWaitCarriesItsPrompt(keys.waits(), TrmakeWaits());
}

}  // namespace
}  // namespace orv
