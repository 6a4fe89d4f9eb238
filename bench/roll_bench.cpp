// A whole roll of letter H on the screen model, with no terminal: the
// options, the table of treasure types, the chooser, and every section of
// the hoard up to "DONE". The treasure-type file in the current directory
// holds every category at 100% (see bench_main.cpp).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string_view>

#include "common/random.h"
#include "common/screen.h"
#include "treasure/menus/menus.h"
#include "treasure/state.h"

namespace orv::bench {

namespace {

// Types its script, then answers every further pause with a blank.
class KeyScript : public Terminal {
  public:
    void start(std::string_view script) {
        script_ = script;
        waits_ = 0;
    }

    Key waitKey(const Screen&) override {
        if (++waits_ > kMostWaits) {
            throw std::runtime_error("the roll never ended");
        }
        if (script_.empty()) {
            return Key{' '};
        }
        const char key = script_.front();
        script_.remove_prefix(1);
        return Key{key};
    }

    void delay(int, const Screen&) override {}

  private:
    static constexpr int kMostWaits = 200;
    std::string_view script_;
    int waits_ = 0;
};

// Defaults: "y" to the options, then letter h.
constexpr std::string_view kDefaults = "y\rh\r";
// Every option the other way: gem sizes and purities vary, characters of
// level 9 and above (the full weapon forms).
constexpr std::string_view kAllOptions = "n\ry\ry\rn\ry\rh\r";

void RollLetterH(benchmark::State& state, std::string_view keys) {
    KeyScript terminal;
    Screen screen(terminal);
    TwisterRandom random(20240601);
    RollerState roller;
    for (auto _ : state) {
        terminal.start(keys);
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
