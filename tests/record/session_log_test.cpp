// The session log: what a roll leaves in it, and what happens when it
// cannot be written.
#include "treasure/record/session_log.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "record/session_support.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/menus/menus.h"

namespace orv {
namespace {

using test::FixedClock;
using test::LogFile;
using test::SessionKeys;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(ch);
        }
    }
    return lines;
}

// The screen's rows as the log writes them: markers left out, trailing
// blanks trimmed, empty rows dropped.
std::vector<std::string> ShownLines(const Screen& screen) {
    std::vector<std::string> lines;
    for (int row = 1; row <= kRows; ++row) {
        std::string text = screen.rowText(row);
        for (int column = 1; column <= kColumns; ++column) {
            if (screen.at(column, row).background != 0) {
                text[column - 1] = ' ';  // only the paging markers have a background
            }
        }
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) {
            lines.push_back(text);
        }
    }
    return lines;
}

class SessionLogTest : public testing::Test {
  protected:
    void SetUp() override { log.setClock(FixedClock); }

    // Runs a session and returns the screens at its waits.
    std::vector<Screen> runSession(const std::string& keys, std::uint32_t seed) {
        test::ScriptedTerminal terminal(keys);
        Screen out(terminal);
        TwisterRandom random(seed);
        RollerState state;
        state.treasureFolders = {dir.path().string()};
        state.recorder = &log;
        RunTreasure(out, random, state);
        return terminal.waits();
    }

    test::TempDir dir;
    SessionLog log{4242};
};

TEST_F(SessionLogTest, EveryLineOfAWholeRollOnceInTheOrderShown) {
    dir.writeFile("trh.txt", test::EverySectionFile());
    LogFile file(dir.path() / "roll.log");
    log.addOutput(file.fd(), FormatRollText, "roll.log");
    const std::vector<Screen> waits = runSession(SessionKeys('h', {true, true, false}, 1), 4242);

    const std::vector<std::string> logged = SplitLines(file.text());
    ASSERT_GE(logged.size(), 3u);
    EXPECT_EQ(logged.front(),
              "=== 2026-12-22 07:30:15 +0000 | type H | vary size yes | vary purity yes | "
              "below level 9 no | seed 4242 | roll 1");
    EXPECT_EQ(logged.back(), "") << "a roll ends with one empty line";
    const std::vector<std::string> lines(logged.begin() + 1, logged.end() - 1);

    // Every line on every screen of the hoard (the waits at MORE and DONE),
    // in order, each once.
    std::size_t next = 0;
    for (const Screen& wait : waits) {
        if (wait.at(70, 25).background == 0) {
            continue;
        }
        for (const std::string& shown : ShownLines(wait)) {
            const auto found =
                std::find(lines.begin() + static_cast<long>(std::min(next, lines.size())),
                          lines.end(), shown);
            if (found != lines.end()) {
                next = static_cast<std::size_t>(found - lines.begin()) + 1;
            } else {
                // A line seen on the screen before (it moved up) is already logged.
                EXPECT_NE(std::find(lines.begin(), lines.end(), shown), lines.end()) << shown;
            }
        }
    }
    for (const std::string_view marker : {"MORE", "DONE"}) {
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find(marker), std::string::npos) << line;
        }
    }
    const auto count = [&](std::string_view part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(count("copper:"), 1);
    const auto gemLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.ends_with(" gp each");
    });
    EXPECT_EQ(gemLines, count("gem(s)") + count("tristal(s)"));
    EXPECT_GT(count("gem(s)") + count("tristal(s)"), 16) << "the gems took two pages";
    EXPECT_EQ(count("Jewelry"), 1);
    EXPECT_EQ(count("Special Treasures"), 1);
    EXPECT_EQ(count("Magical Treasures"), 1);
    // 25 pieces of jewelry and 30 special treasures, the first of which
    // scrolled out of sight.
    const auto heading = [&](std::string_view name) {
        return std::find_if(
                   lines.begin(), lines.end(),
                   [&](const std::string& line) { return line.find(name) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_EQ(heading("Special Treasures") - heading("Jewelry") - 1, 25);
    EXPECT_EQ(heading("Magical Treasures") - heading("Special Treasures") - 1, 30);
}

TEST_F(SessionLogTest, AppendsToWhatTheFileHeldAndNumbersTheRolls) {
    dir.writeFile("tri.txt", test::EverySectionFile());
    dir.writeFile("roll.log", "an earlier session\n");
    LogFile file(dir.path() / "roll.log");
    log.addOutput(file.fd(), FormatRollText, "roll.log");
    runSession(SessionKeys('I', {}, 2), 7);
    const std::string text = file.text();
    EXPECT_EQ(text.rfind("an earlier session\n=== ", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("| type I |"), std::string::npos);
    EXPECT_NE(text.find("| seed 4242 | roll 1\n"), std::string::npos);
    EXPECT_NE(text.find("| seed 4242 | roll 2\n"), std::string::npos);
}

TEST_F(SessionLogTest, MissingFileIsLoggedWhereTheScreenShowsIt) {
    LogFile file(dir.path() / "roll.log");
    log.addOutput(file.fd(), FormatRollText, "roll.log");
    runSession(SessionKeys('b', {}, 1), 1);
    const std::vector<std::string> lines = SplitLines(file.text());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "                          FILE NOT FOUND");
    EXPECT_EQ(lines[2], "                         copper:        0");
}

TEST_F(SessionLogTest, RollCutShortIsWrittenAsFarAsItWentWithAClosingLine) {
    dir.writeFile("trh.txt", test::EverySectionFile());
    dir.writeFile("trc.txt", "50%\r\n");
    LogFile file(dir.path() / "roll.log");
    log.addOutput(file.fd(), FormatRollText, "roll.log");
    // Cut at the first pause of H (the keyboard ends there), then 106 on C.
    for (const std::string& keys : {std::string(" ry\rh\r"), std::string(" ry\rc\r")}) {
        try {
            runSession(keys, 3);
            ADD_FAILURE() << "the session should not end by itself";
        } catch (const InputEnded&) {
            log.cutShort("the keyboard input ended");
        } catch (const RuntimeStop& stop) {
            log.cutShort(stop.line());
        }
    }
    const std::vector<std::string> lines = SplitLines(file.text());
    const auto at = [&](std::string_view text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    const auto firstCut = at("(cut short: the keyboard input ended)");
    ASSERT_LT(firstCut, static_cast<long>(lines.size()));
    EXPECT_NE(lines[static_cast<std::size_t>(firstCut) - 1].find("gem(s)"), std::string::npos)
        << "the gems shown before the cut are there";
    const auto secondCut = at("(cut short: Runtime error 106)");
    ASSERT_LT(secondCut, static_cast<long>(lines.size()));
    EXPECT_NE(lines[static_cast<std::size_t>(secondCut) - 1].find("type C"), std::string::npos);
    log.cutShort("again");
    EXPECT_EQ(SplitLines(file.text()).size(), lines.size()) << "no roll under way: nothing more";
}

// A front end that may be closed without warning keeps the roll under way
// as a cut would write it; an output that is no file gets the same texts.
TEST_F(SessionLogTest, SinksTakeTheRollsAndTheRollSoFarIsWhatTheCutWrites) {
    dir.writeFile("trh.txt", test::EverySectionFile());
    LogFile file(dir.path() / "roll.log");
    log.addOutput(file.fd(), FormatRollText, "roll.log");
    std::vector<std::string> kept;
    std::vector<std::string> shownOnly;
    log.addOutput([&](const std::string& text) { kept.push_back(text); }, FormatRollText);
    log.addOutput([&](const std::string& text) { shownOnly.push_back(text); }, FormatRollText,
                  false);
    EXPECT_EQ(log.rollSoFar(FormatRollText, "the page was closed"), "");

    // A whole roll of H, then a second one cut at its first pause.
    std::string keys = SessionKeys('h', {}, 1);
    keys.back() = 'r';
    keys += "y\rh\r";
    EXPECT_THROW(runSession(keys, 3), InputEnded);
    const std::string soFar = log.rollSoFar(FormatRollText, "the page was closed");
    log.cutShort("the page was closed");

    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(file.text(), kept[0] + kept[1]);
    EXPECT_EQ(shownOnly, std::vector<std::string>{kept[0]});
    EXPECT_EQ(kept[1], soFar);
    EXPECT_TRUE(soFar.ends_with("gp each\n(cut short: the page was closed)\n\n")) << soFar;
    EXPECT_EQ(log.rollSoFar(FormatRollText, "the page was closed"), "");
}

TEST_F(SessionLogTest, FailedWritesAreReportedPerRollAndTheSessionGoesOn) {
    dir.writeFile("trh.txt", test::EverySectionFile());
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    log.addOutput(full, FormatRollText, "/dev/full");
    const std::vector<Screen> waits = runSession(SessionKeys('h', {}, 2), 5);
    close(full);
    EXPECT_EQ(log.failures(), (std::vector<std::string>{
                                  "roll 1 was not logged to /dev/full: No space left on device",
                                  "roll 2 was not logged to /dev/full: No space left on device"}));
    EXPECT_FALSE(log.outputClosed());
}

TEST_F(SessionLogTest, ClosedPipeStopsThatOutputQuietly) {
    dir.writeFile("trh.txt", test::EverySectionFile());
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const auto previous = signal(SIGPIPE, SIG_IGN);
    log.addOutput(ends[1], FormatRollText, "standard output");
    runSession(SessionKeys('h', {}, 2), 5);
    signal(SIGPIPE, previous);
    close(ends[1]);
    EXPECT_TRUE(log.outputClosed());
    EXPECT_TRUE(log.failures().empty());
}

// The header's date and time, written without strftime, as strftime writes
// "%Y-%m-%d %H:%M:%S %z": zero-padded fields, the offset's sign, hours and
// minutes (seconds of an offset dropped).
TEST(DateTimeTextTest, IsWhatStrftimeWrites) {
    struct When {
        int year, month, day, hour, minute, second;
        long offset;
    };
    for (const When& when : {When{2026, 12, 22, 7, 30, 15, 0}, When{2027, 1, 2, 0, 0, 0, 3600},
                             When{1999, 10, 31, 23, 59, 59, -18000},
                             When{2030, 6, 9, 12, 5, 9, 19800}, When{2031, 3, 4, 5, 6, 7, -34200},
                             When{2032, 2, 29, 1, 2, 3, 20700}, When{2033, 7, 8, 9, 10, 11, -59},
                             When{2034, 8, 7, 6, 5, 4, 50400}, When{2035, 5, 5, 5, 5, 5, -1}}) {
        std::tm time{};
        time.tm_year = when.year - 1900;
        time.tm_mon = when.month - 1;
        time.tm_mday = when.day;
        time.tm_hour = when.hour;
        time.tm_min = when.minute;
        time.tm_sec = when.second;
        time.tm_gmtoff = when.offset;
        char expected[40];
        std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S %z", &time);
        EXPECT_EQ(DateTimeText(time), expected) << "offset " << when.offset;
    }
}

}  // namespace
}  // namespace orv
