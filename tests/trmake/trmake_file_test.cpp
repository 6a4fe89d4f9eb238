/*
 * Runs the whole treasure form with scripted keys against real temporary directories and checks
 * what is left on disk after it completes, is abandoned, fails or is struck by a signal. RunForm
 * serves the cases where the test process can go on. Cases that end the process, lower its rights
 * or limit its file size go through RunAndExit in a forked child, which reports by exit status
 * while the parent looks at the directory afterwards. The directory listings include hidden names,
 * so a leftover temporary file fails a test even when the treasure file itself is right.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "support/scripted.h"
#include "trmake/trmake.h"
#include "trmake/trmake_support.h"

namespace orv::trmake {
namespace {

namespace fs = std::filesystem;
using orv::test::ScriptedTerminal;
using test::FormKeys;
using test::PlainAnswers;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Differs from anything the plain answers produce, so a comparison tells whether the earlier file
// survived or was replaced.
constexpr std::string_view kEarlierBytes = "50\r\n1\r\n6\r\nthe referee's own file\r\n";
const std::string kPlainFile = "100\r\n1\r\n1\r\n" + [] {
    std::string zeros;
    for (int line = 4; line <= 25; ++line) {
        zeros += "0\r\n";
    }
    return zeros;
}();

// Lets RuntimeStop and InputEnded pass through to the caller, so a test can expect them. Terminal
// and screen are gone on return; use them directly where they must be inspected.
void RunForm(std::string_view keys, const Output& output) {
    ScriptedTerminal terminal(keys);
    Screen screen(terminal);
    MakeTreasureFile(screen, output);
}

// In a forked child: runs the form and ends the child with the number of
// its orderly stop (0 after a completed form, 99 when the keys run out).
[[noreturn]] void RunAndExit(Terminal& terminal, const Output& output) {
    Screen screen(terminal);
    // Catching here unwinds the form first, so its own cleanup has run before the child ends.
    // _exit then skips the destructors of the objects copied by the fork; otherwise the child's
    // TempDir would delete the directory that the parent still has to examine.
    try {
        MakeTreasureFile(screen, output);
    } catch (const RuntimeStop& stop) {
        _exit(stop.code());
    } catch (const InputEnded&) {
        _exit(99);
    }
    _exit(0);
}

// Permissions mean nothing to root: a child that tests them runs as nobody.
void GiveUpRoot() {
    // The order matters: once the user id is given up, the process may no longer change its
    // groups. Any failure ends the child with 98, which no test expects, so a check made with
    // root's rights cannot pass by mistake. Without root nothing needs to be done.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(98);
    }
}

TEST(TrmakeFileTest, CompletedFormHoldsEveryAnswerAsTyped) {
    TempDir dir;
    // Covers an answer of 24 characters, which is cut to 20, an empty one, which still takes a
    // line, and text that is no number or has blanks around it, which is kept as typed.
    std::vector<std::string> answers{"50",  "1",    "6",   "123456789012345678901234",
                                     "",    "many", " 7 ", "50%",
                                     "2d6", "100",  "2",   "4"};
    answers.resize(24, "0");
    answers.push_back("15");
    RunForm(FormKeys("tra.txt", answers), Output{dir.path()});
    EXPECT_EQ(ReadBytes(dir / "tra.txt"),
              "50\r\n1\r\n6\r\n12345678901234567890\r\n\r\nmany\r\n 7 \r\n50%\r\n2d6\r\n"
              "100\r\n2\r\n4\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
              "15\r\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"tra.txt"}) << "nothing else is left behind";
}

// The 26 letters are cut after the twentieth, "t", and the file is created under the shortened
// name.
TEST(TrmakeFileTest, NameIsCutToTwentyCharacters) {
    TempDir dir;
    RunForm(FormKeys("abcdefghijklmnopqrstuvwxyz", PlainAnswers()), Output{dir.path()});
    EXPECT_EQ(dir.entries(), std::set<std::string>{"abcdefghijklmnopqrst"});
}

TEST(TrmakeFileTest, ReplacedFileHoldsOnlyTheNewLinesAndKeepsItsPermissions) {
    TempDir dir;
    // Much longer than the 77 bytes of the new file, so any old content left past the new end
    // would show.
    WriteBytes(dir / "tra.txt", std::string(4000, '9'));
    fs::permissions(dir / "tra.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    RunForm(FormKeys("tra.txt", PlainAnswers()), Output{dir.path()});
    EXPECT_EQ(ReadBytes(dir / "tra.txt"), kPlainFile);
    EXPECT_EQ(fs::status(dir / "tra.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"tra.txt"});
}

TEST(TrmakeFileTest, LinkedFileIsReplacedAndTheLinkStays) {
    TempDir dir;
    fs::create_directory(dir / "types");
    WriteBytes(dir / "types" / "a.txt", kEarlierBytes);
    // The target is relative to the link's own directory. Renaming a new file over the link itself
    // would turn tra.txt into a plain file and leave types/a.txt with its earlier bytes, which the
    // checks below rule out.
    fs::create_symlink("types/a.txt", dir / "tra.txt");
    RunForm(FormKeys("tra.txt", PlainAnswers()), Output{dir.path()});
    EXPECT_TRUE(fs::is_symlink(dir / "tra.txt"));
    EXPECT_EQ(ReadBytes(dir / "types" / "a.txt"), kPlainFile);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"tra.txt", "types"}));
}

TEST(TrmakeFileTest, EmptyNameWritesTheLinesToTheStandardOutput) {
    TempDir dir;
    // The test creates this file itself, so it is the one entry expected in the directory at the
    // end.
    const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(out, 0);
    RunForm(FormKeys("", PlainAnswers()), Output{dir.path(), out, false});
    ::close(out);
    EXPECT_EQ(ReadBytes(dir / "out"), kPlainFile);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"out"}) << "no file was created";
}

TEST(TrmakeFileTest, AbandonedFormLeavesTheEarlierFileAlone) {
    for (const bool earlier : {true, false}) {
        // The keys run out right after the name, halfway through, and with just the last answer
        // missing. Even 24 complete lines must not appear under the final name.
        for (const std::size_t typed : {std::size_t{0}, std::size_t{12}, std::size_t{24}}) {
            SCOPED_TRACE(testing::Message() << "earlier file " << earlier << ", answers " << typed);
            TempDir dir;
            if (earlier) {
                WriteBytes(dir / "tra.txt", kEarlierBytes);
            }
            EXPECT_THROW(RunForm(FormKeys("tra.txt", PlainAnswers(typed)), Output{dir.path()}),
                         InputEnded);
            if (earlier) {
                EXPECT_EQ(ReadBytes(dir / "tra.txt"), kEarlierBytes);
                EXPECT_EQ(dir.entries(), std::set<std::string>{"tra.txt"});
            } else {
                EXPECT_EQ(dir.entries(), std::set<std::string>{});
            }
        }
    }
}

struct FailureCase {
    const char* what;
    std::function<void(const TempDir&)> setUp;
    // Typed as the name of the treasure file; when empty, the lines go to standardOutput instead.
    std::string name;
    const char* standardOutput;  // opened for the lines of an empty name
    int code;
    // Zero when the name already fails, one when the device refuses the first line as soon as its
    // answer is entered.
    std::size_t answersRead;  // before the stop
};

TEST(TrmakeFailureTest, StopsWithTheClassicFileErrorNumber) {
    const auto nothing = [](const TempDir&) {};
    const std::vector<FailureCase> cases{
        {"missing directory", nothing, "nodir/tra.txt", nullptr, 3, 0},
        {"a file where a directory should be",
         [](const TempDir& d) { WriteBytes(d / "plain", "x"); }, "plain/tra.txt", nullptr, 3, 0},
        {"the name is a directory", [](const TempDir& d) { fs::create_directory(d / "sub"); },
         "sub", nullptr, 5, 0},
        {"a link that loops", [](const TempDir& d) { fs::create_symlink("loop", d / "loop"); },
         "loop", nullptr, 2, 0},
        {"a device that is always full", nothing, "/dev/full", nullptr, 101, 1},
        {"standard output always full", nothing, "", "/dev/full", 101, 1},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The setup comes before the listing, so its own files count as already there and only
        // changes made by the form are noticed.
        c.setUp(dir);
        const std::set<std::string> before = dir.entries();
        const int out = c.standardOutput ? ::open(c.standardOutput, O_WRONLY) : -1;
        const std::string keys = FormKeys(c.name, PlainAnswers());
        ScriptedTerminal terminal(keys);
        Screen screen(terminal);
        // Stays empty if the form completes, so the assertion below fails instead of reading a
        // code that was never set.
        std::optional<RuntimeStop> stop;
        try {
            MakeTreasureFile(screen, Output{dir.path(), out, false});
        } catch (const RuntimeStop& caught) {
            stop = caught;
        }
        if (out >= 0) {
            ::close(out);
        }
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->code(), c.code);
        // The message must say which file failed, or name the standard output when no name was
        // typed.
        EXPECT_NE(std::string(stop->what()).find(c.name.empty() ? "standard output" : c.name),
                  std::string::npos)
            << stop->what();
        // Counts the keys up to the Enter of the last answer read. For "/dev/full" that is 10 for
        // the name and 4 for "100", 14 of 62, so 48 must be left; a form that asked on after the
        // failure would leave fewer.
        const std::size_t typed = FormKeys(c.name, PlainAnswers(c.answersRead)).size();
        EXPECT_EQ(terminal.keysLeft(), keys.size() - typed) << "stops at once";
        EXPECT_EQ(dir.entries(), before);
    }
}

TEST(TrmakeFailureDeathTest, PlacesWithoutTheRightToWriteRefuseAccess) {
    struct Case {
        const char* what;
        fs::perms directory;
        bool earlierReadOnlyFile;
    };
    // The open directory in the second case would let anyone replace the file by a rename, so the
    // refusal has to come from the permissions of the file itself.
    for (const Case& c : {Case{"read-only directory", fs::perms(0555), false},
                          Case{"read-only file", fs::perms(0777), true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.earlierReadOnlyFile) {
            WriteBytes(dir / "tra.txt", kEarlierBytes);
            fs::permissions(dir / "tra.txt", fs::perms(0444));
        }
        // Set after the file is written, since the first case takes away the right to create
        // anything here. It also opens the directory to the child, which may run as another user.
        fs::permissions(dir.path(), c.directory);
        // Rights are given up inside the child alone; the parent keeps its own for the cleanup.
        EXPECT_EXIT(
            {
                GiveUpRoot();
                ScriptedTerminal terminal(FormKeys("tra.txt", PlainAnswers()));
                RunAndExit(terminal, Output{dir.path()});
            },
            testing::ExitedWithCode(5), "");
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(dir.entries(), c.earlierReadOnlyFile ? std::set<std::string>{"tra.txt"}
                                                       : std::set<std::string>{});
    }
}

TEST(TrmakeFailureDeathTest, WriteFailingMidwayKeepsTheEarlierFile) {
    TempDir dir;
    WriteBytes(dir / "tra.txt", kEarlierBytes);
    // Called inside EXPECT_EXIT, so the limit and the ignored signal apply to the child and not to
    // later tests.
    const auto runWithRoomForEightBytes = [&] {
        // Room for "100" and "1"; the third line finds the disk full.
        const rlimit eightBytes{8, 8};
        setrlimit(RLIMIT_FSIZE, &eightBytes);
        // By default, going past the limit kills the process. With the signal ignored the write
        // returns an error instead, which the form can turn into its stop with 101.
        signal(SIGXFSZ, SIG_IGN);
        ScriptedTerminal terminal(FormKeys("tra.txt", PlainAnswers()));
        RunAndExit(terminal, Output{dir.path()});
    };
    EXPECT_EXIT(runWithRoomForEightBytes(), testing::ExitedWithCode(101), "");
    EXPECT_EQ(ReadBytes(dir / "tra.txt"), kEarlierBytes);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"tra.txt"});
}

// Scripted keys, with a signal raised at one key wait along the way.
class SignalAtKey : public Terminal {
  public:
    // waitNumber counts from zero: 0 raises the signal at the very first key wait.
    SignalAtKey(std::string_view keys, std::size_t waitNumber, int signal)
        : keys_(keys), waitNumber_(waitNumber), signal_(signal) {}

    Key waitKey(const Screen& screen) override {
        // Compares before counting up, so the signal is raised once. A handler runs before raise
        // returns; if the signal is ignored, the key is handed over as usual and the form goes on.
        if (waits_++ == waitNumber_) {
            raise(signal_);
        }
        return keys_.waitKey(screen);
    }
    // Returns at once, so pauses cost the tests no time.
    void delay(int, const Screen&) override {}

  private:
    ScriptedTerminal keys_;
    std::size_t waits_ = 0;
    std::size_t waitNumber_;
    int signal_;
};

// Must lie past the 8 waits for "tra.txt" and its Enter, so that the name is already entered, and
// below the 60 keys of the whole form, or no signal would be raised.
constexpr std::size_t kMidForm = 30;  // a key wait among the silver answers

TEST(TrmakeSignalDeathTest, SignalMidwayRemovesTheTemporaryFile) {
    struct Case {
        int signal;
        bool terminalHandler;  // the terminal layer's own, which ends the program
    };
    // Without a handler the child must still die by the signal itself, so that its parent sees the
    // true cause. With one, that handler must still get its turn after the form has cleaned up.
    for (const Case& c : {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGHUP, false},
                          Case{SIGTERM, true}, Case{SIGHUP, true}}) {
        SCOPED_TRACE(testing::Message()
                     << strsignal(c.signal) << ", handler " << c.terminalHandler);
        TempDir dir;
        WriteBytes(dir / "tra.txt", kEarlierBytes);
        const auto runUntilTheSignal = [&] {
            if (c.terminalHandler) {
                // Installed before the form starts, so the form finds it in place. The status 42
                // can come from this handler alone.
                signal(c.signal, [](int) { _exit(42); });
            }
            SignalAtKey terminal(FormKeys("tra.txt", PlainAnswers()), kMidForm, c.signal);
            RunAndExit(terminal, Output{dir.path()});
        };
        if (c.terminalHandler) {
            EXPECT_EXIT(runUntilTheSignal(), testing::ExitedWithCode(42), "");
        } else {
            EXPECT_EXIT(runUntilTheSignal(), testing::KilledBySignal(c.signal), "");
        }
        EXPECT_EQ(ReadBytes(dir / "tra.txt"), kEarlierBytes);
        EXPECT_EQ(dir.entries(), std::set<std::string>{"tra.txt"});
    }
}

// Under nohup a hangup ends nothing, so it must not take the file away.
TEST(TrmakeSignalDeathTest, IgnoredSignalLeavesTheFormToFinish) {
    TempDir dir;
    WriteBytes(dir / "tra.txt", kEarlierBytes);
    // If the form caught the hangup regardless, the child would end early; status 0 and the new
    // bytes show that it read the remaining answers and replaced the file.
    EXPECT_EXIT(
        {
            signal(SIGHUP, SIG_IGN);
            SignalAtKey terminal(FormKeys("tra.txt", PlainAnswers()), kMidForm, SIGHUP);
            RunAndExit(terminal, Output{dir.path()});
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(dir / "tra.txt"), kPlainFile);
}

TEST(TrmakeSignalTest, EarlierHandlersAreBackAfterTheForm) {
    TempDir dir;
    const auto handlers = [] {
        std::vector<void (*)(int)> now;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction action {};
            // A null new action makes sigaction report the current handler without changing it.
            sigaction(signal, nullptr, &action);
            now.push_back(action.sa_handler);
        }
        return now;
    };
    const std::vector<void (*)(int)> before = handlers();
    RunForm(FormKeys("tra.txt", PlainAnswers()), Output{dir.path()});
    EXPECT_EQ(handlers(), before) << "after a completed form";
    // Here the form is left by an exception, so the handlers must be restored on that way out too.
    EXPECT_THROW(RunForm(FormKeys("trb.txt", PlainAnswers(5)), Output{dir.path()}), InputEnded);
    EXPECT_EQ(handlers(), before) << "after an abandoned form";
}

}  // namespace
}  // namespace orv::trmake
