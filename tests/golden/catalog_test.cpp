// The seed catalog: many whole rolls from fixed seeds, every screen of each
// written out as text. Any change to a table, a text or the order of draws
// shows up here at once. After a deliberate change, rewrite the catalog with
// ORV_UPDATE_FIXTURES=1 and read its diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/screens.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/menus/menus.h"

namespace orv {
namespace {

using test::ScriptedTerminal;

std::string TrimmedScreen(const Screen& screen) {
    std::string text = test::ScreenText(screen);
    text.erase(text.find_last_not_of('\n') + 1);
    return text + "\n";
}

std::string YesNo(bool flag) {
    return flag ? "yes" : "no";
}

// Every screen of one roll, from the hoard to "DONE".
std::string CatalogEntry(char letter, std::uint32_t seed, RollOptions options) {
    std::ostringstream entry;
    entry << "=== letter " << letter << ", seed " << seed << ", vary size "
          << YesNo(options.varySize) << ", vary purity " << YesNo(options.varyPurity)
          << ", below level 9 " << YesNo(options.belowLevel9) << "\n";
    ScriptedTerminal keys(std::string(8, ' '));
    Screen out(keys);
    TwisterRandom random(seed);
    RollerState state;
    state.options = options;
    state.treasureLetter = letter;
    state.menuColour = 7;
    RollAndShowHoard(out, random, state);
    int number = 0;
    for (const Screen& wait : keys.waits()) {
        entry << "--- screen " << ++number << "\n" << TrimmedScreen(wait);
    }
    return entry.str();
}

constexpr RollOptions kOptionSets[] = {
    {false, false, true},
    {false, false, false},
    {true, true, false},
    {true, false, true},
};

std::string BuildCatalog() {
    std::string catalog;
    {
        test::WorkIn shipped(ORV_DATA_DIR);
        for (char letter = 'A'; letter <= 'V'; ++letter) {
            for (std::uint32_t seed = 1; seed <= 4; ++seed) {
                catalog += CatalogEntry(letter, seed * 1000 + letter, kOptionSets[seed - 1]);
            }
        }
    }
    // Every category at 100% under the letters whose magic items differ.
    test::TempDir dir;
    test::WorkIn rich(dir.path());
    const std::string everything =
        "100\r\n1\r\n10\r\n100\r\n1\r\n10\r\n100\r\n1\r\n10\r\n100\r\n1\r\n10\r\n100\r\n1\r\n10\r\n"
        "100\r\n1\r\n100\r\n100\r\n10\r\n4\r\n100\r\n10\r\n4\r\n100\r\n";
    for (char letter : std::string("abcdefghinouv")) {
        dir.writeFile(std::string("tr") + letter + ".txt", everything);
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            catalog += CatalogEntry(letter, seed * 7919 + letter, kOptionSets[seed - 1]);
        }
    }
    return catalog;
}

TEST(SeedCatalog, RollsAsRecorded) {
    const std::string path = std::string(ORV_FIXTURE_DIR) + "/golden/catalog.txt";
    const std::string catalog = BuildCatalog();
    const char* update = std::getenv("ORV_UPDATE_FIXTURES");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << catalog;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::ostringstream recorded;
    recorded << in.rdbuf();
    if (recorded.str() == catalog) {
        return;
    }
    // Show the first entry that differs rather than the whole catalog.
    std::istringstream want(recorded.str());
    std::istringstream got(catalog);
    std::string wantLine;
    std::string gotLine;
    std::string entry;
    for (int line = 1;; ++line) {
        const bool moreWant = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        if (!moreWant && !moreGot) {
            break;
        }
        if (gotLine.rfind("===", 0) == 0) {
            entry = gotLine;
        }
        if (moreWant != moreGot || wantLine != gotLine) {
            FAIL() << "catalog differs at line " << line << " (in " << entry
                   << ")\nrecorded: " << wantLine << "\nrolled:   " << gotLine;
        }
    }
}

}  // namespace
}  // namespace orv
