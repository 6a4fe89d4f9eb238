// Text through the screen model as a batch of rolls writes it: a screen of
// lines, each line ended into a transcript, then a clear. Characters per
// second, for plain ASCII and for text in other scripts.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/screen.h"
#include "platform/headless/headless_terminal.h"

namespace orv::bench {

namespace {

constexpr std::string_view kAscii = "  2 Potion of Healing, Scroll of Protection from Undead";
// Umlauts, Greek, a combining accent and three CJK characters (two columns each).
constexpr std::string_view kOtherScripts =
    "  2 Heiltrank \xC3\xBC\xC3\xA4, \xCE\xA6\xCE\xAF\xCE\xBB\xCF\x84\xCF\x81\xCE\xBF, "
    "cafe\xCC\x81, \xE6\xB2\xBB\xE7\x99\x92\xE8\x96\xAC";

void ScreenWrites(benchmark::State& state, std::string_view line) {
    HeadlessTerminal terminal;
    Screen screen(terminal);
    std::vector<std::string> transcript;
    screen.attachTranscript(&transcript);
    for (auto _ : state) {
        screen.clear();
        for (int row = 1; row < kRows; ++row) {
            screen.writeLine(line);
        }
        benchmark::DoNotOptimize(screen.at(1, 1));
        transcript.clear();
    }
    state.SetItemsProcessed(state.iterations() * (kRows - 1) *
                            static_cast<std::int64_t>(line.size()));
}

BENCHMARK_CAPTURE(ScreenWrites, ascii, kAscii)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScreenWrites, other_scripts, kOtherScripts)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace orv::bench
