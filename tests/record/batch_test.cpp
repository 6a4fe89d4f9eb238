// Batch rolls are the rolls of a session: the same seed and the same keys
// give the same screens, and a batch of N hoards is the N hoards of a
// session that rolls the same letter N times from the first menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "record/session_support.h"
#include "support/screens.h"
#include "support/scripted.h"
#include "support/temp_dir.h"
#include "treasure/menus/menus.h"

namespace orv {
namespace {

using test::FixedClock;
using test::LogFile;
using test::SessionKeys;

struct Session {
    std::vector<std::string> screens;  // at every wait
    std::string text;
    std::string json;
};

// A session log writing text and JSON into files of a fresh folder.
class KeptSession {
  public:
    explicit KeptSession(std::uint32_t seed) : log(seed) {
        log.setClock(FixedClock);
        log.addOutput(text_.fd(), FormatRollText, "session.log");
        log.addOutput(json_.fd(), FormatRollJson, "session.json");
    }
    Session result(std::vector<std::string> screens = {}) const {
        return Session{std::move(screens), text_.text(), json_.text()};
    }

    SessionLog log;

  private:
    test::TempDir dir_;
    LogFile text_{dir_.path() / "session.log"};
    LogFile json_{dir_.path() / "session.json"};
};

Session Interactive(const std::vector<std::string>& folders, char letter, RollOptions options,
                    std::uint32_t seed, int rolls) {
    KeptSession kept(seed);
    test::ScriptedTerminal keys(SessionKeys(letter, options, rolls));
    Screen out(keys);
    TwisterRandom random(seed);
    RollerState state;
    state.treasureFolders = folders;
    state.recorder = &kept.log;
    RunTreasure(out, random, state);
    EXPECT_EQ(keys.keysLeft(), 0u);
    std::vector<std::string> screens;
    for (const Screen& wait : keys.waits()) {
        screens.push_back(test::ScreenText(wait));
    }
    return kept.result(std::move(screens));
}

Session Batch(const std::vector<std::string>& folders, char letter, RollOptions options,
              std::uint32_t seed, int rolls) {
    KeptSession kept(seed);
    RunBatchRolls(BatchRequest{letter, rolls, options, seed, folders}, kept.log);
    return kept.result();
}

constexpr RollOptions kOptionSets[] = {
    {false, false, true},
    {false, false, false},
    {true, true, false},
    {true, false, true},
};

TEST(Replay, SameSeedAndKeysGiveTheSameScreens) {
    const std::vector<std::string> folders{ORV_DATA_DIR};
    for (const std::uint32_t seed : {1u, 99u, 4000000000u}) {
        const Session first = Interactive(folders, 'a', kOptionSets[2], seed, 3);
        const Session second = Interactive(folders, 'a', kOptionSets[2], seed, 3);
        EXPECT_EQ(first.screens, second.screens) << "seed " << seed;
        EXPECT_EQ(first.text, second.text);
    }
}

TEST(Batch, HoardsEqualThoseOfASessionForEveryLetterAndOptionSet) {
    const std::vector<std::string> folders{ORV_DATA_DIR};
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        for (const RollOptions& options : kOptionSets) {
            const std::uint32_t seed =
                1000u * static_cast<std::uint32_t>(letter) + options.varySize;
            const Session session = Interactive(folders, letter, options, seed, 3);
            const Session batch = Batch(folders, letter, options, seed, 3);
            ASSERT_EQ(batch.text, session.text) << letter;
            ASSERT_EQ(batch.json, session.json) << letter;
        }
    }
}

TEST(Batch, EverySectionPagingAndScrollingAndAMissingFileToo) {
    test::TempDir dir;
    dir.writeFile("trh.txt", test::EverySectionFile());
    const std::vector<std::string> folders{dir.path().string()};
    for (const RollOptions& options : kOptionSets) {
        for (const char letter : {'h', 'd'}) {  // no trd.txt in the folder
            const Session session = Interactive(folders, letter, options, 77, 4);
            const Session batch = Batch(folders, letter, options, 77, 4);
            EXPECT_EQ(batch.text, session.text) << letter;
            EXPECT_EQ(batch.json, session.json) << letter;
        }
    }
}

TEST(Batch, StopsAfterTheCountAndAtAClosedOutput) {
    test::TempDir dir;
    LogFile text(dir.path() / "batch.log");
    SessionLog log(5);
    log.addOutput(text.fd(), FormatRollText, "batch.log");
    RunBatchRolls(BatchRequest{'p', 5, {}, 5, {ORV_DATA_DIR}}, log);
    EXPECT_EQ(log.rollsBegun(), 5);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const auto previous = signal(SIGPIPE, SIG_IGN);
    SessionLog closed(5);
    closed.addOutput(ends[1], FormatRollText, "standard output");
    RunBatchRolls(BatchRequest{'p', 1000, {}, 5, {ORV_DATA_DIR}}, closed);
    signal(SIGPIPE, previous);
    close(ends[1]);
    EXPECT_EQ(closed.rollsBegun(), 1) << "nothing more is rolled for a reader that has gone";
}

TEST(Batch, KeysOfOneRoll) {
    EXPECT_EQ(RollKeys('h', {}), "ry\rh\r");
    EXPECT_EQ(RollKeys('c', {true, false, false}), "rn\ry\rn\rn\ry\rc\r");
}

}  // namespace
}  // namespace orv
