// treasure itself on a pseudo-terminal: how long it takes from the start to
// a painted title, and how much memory it holds at most through a session
// (title, menu, a full roll of letter H, back to the menu).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/bench_targets.h"
#include "bench/pty_session.h"

namespace orv::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds kScreenLimit{5000};
// The program paints a screen at once after a key and then waits; this
// long a silence means it is waiting.
constexpr Milliseconds kSettled{60};
// Enough blanks for every pause of a roll (gems, jewelry over two screens,
// specials, magic items, DONE); those left over fall on the menu, which
// ignores them.
constexpr int kPauseKeys = 8;

constexpr std::string_view kTitle = "Orvanta Treasure Calculator";
constexpr std::string_view kMenu = "(Q)uit";

// Leaves from the title by the menu's Q and reaps the program.
bool Quit(PtySession& session) {
    session.type(" ");
    if (!session.waitFor(kMenu, kScreenLimit)) {
        return false;
    }
    session.type("q");
    return session.waitForEnd(kScreenLimit) == 0;
}

void StartUpToTitle(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        PtySession session(TreasurePath());
        if (!session.started() || !session.waitFor(kTitle, kScreenLimit)) {
            state.SkipWithError("no title on the screen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!Quit(session)) {
            state.SkipWithError("treasure did not end by Q");
            break;
        }
    }
}

// One whole session; the peak memory, or nothing when it went wrong.
std::optional<long> RunSession(benchmark::State& state) {
    PtySession session(TreasurePath());
    const auto step = [&](std::string_view keys, std::string_view shows) {
        session.type(keys);
        return session.waitFor(shows, kScreenLimit);
    };
    if (!session.waitFor(kTitle, kScreenLimit) || !step(" ", kMenu) ||
        !step("r", "satisfactory?") || !step("y\r", "Choose the treasure type:")) {
        state.SkipWithError("the roll dialogue did not come");
        return std::nullopt;
    }
    bool sawMagic = false;
    session.type("h\r");
    for (int key = 0; key <= kPauseKeys; ++key) {
        if (key > 0) {
            session.type(" ");
        }
        session.waitQuiet(kSettled, kScreenLimit);
        sawMagic =
            sawMagic || session.sinceLastKey().find("Magical Treasures") != std::string::npos;
    }
    const std::optional<long> peak = session.peakKilobytes();
    session.type("q");
    if (!sawMagic || !peak || session.waitForEnd(kScreenLimit) != 0) {
        state.SkipWithError("the roll did not reach its magic items, or Q did not end it");
        return std::nullopt;
    }
    return peak;
}

void WholeSession(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        const std::optional<long> kilobytes = RunSession(state);
        if (!kilobytes) {
            break;
        }
        peak = std::max(peak, *kilobytes);
    }
    state.counters[kPeakCounter] = static_cast<double>(peak);
}

BENCHMARK(StartUpToTitle)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WholeSession)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace orv::bench
