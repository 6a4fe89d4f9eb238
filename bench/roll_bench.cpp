// A whole roll of letter H on the screen model, with no terminal: the
// options, the table of treasure types, the chooser, and every section of
// the hoard up to "DONE". The treasure-type file in the current directory
// holds every category at 100% (see bench_main.cpp).
#include <benchmark/benchmark.h>

#include <string_view>

#include "common/random.h"
#include "common/screen.h"
#include "platform/headless/headless_terminal.h"
#include "treasure/menus/menus.h"
#include "treasure/state.h"

namespace orv::bench {

namespace {

// Defaults: "y" to the options, then letter h.
constexpr std::string_view kDefaults = "y\rh\r";
// Every option the other way: gem sizes and purities vary, characters of
// level 9 and above (the full weapon forms).
constexpr std::string_view kAllOptions = "n\ry\ry\rn\ry\rh\r";

void RollLetterH(benchmark::State& state, std::string_view keys) {
    HeadlessTerminal terminal;  // the keys typed, then a blank at every pause
    Screen screen(terminal);
    TwisterRandom random(20240601);
    RollerState roller;
    for (auto _ : state) {
        terminal.type(keys);
        RollDialogue(screen, random, roller);
        benchmark::DoNotOptimize(screen.at(1, 1));
        if (!roller.hoard.magicItems) {
            state.SkipWithError("no magic items: is trh.txt with every category at 100% here?");
            break;
        }
    }
}

BENCHMARK_CAPTURE(RollLetterH, defaults, kDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RollLetterH, all_options, kAllOptions)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace orv::bench
