// The progress bar's line: the bar, hoards done of how many, the time
// left, always within the terminal's width.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/progress_bar.h"

namespace orv {
namespace {

// Columns of a line of ASCII and the block characters (three bytes each).
std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (const unsigned char ch : line) {
        columns += (ch & 0xC0) != 0x80 ? 1 : 0;
    }
    return columns;
}

TEST(ProgressLine, BarCountsAndTimeLeftWithinTheWidth) {
    struct Case {
        long long done;
        long long total;
        double secondsLeft;
        int columns;
        bool unicode;
        std::string line;
    };
    const std::string tail = " 250,000 of 1,000,000 hoards, 4 s left";
    const std::vector<Case> cases{
        {250000, 1000000, 3.2, 80, false, std::string(10, '#') + std::string(30, '.') + tail},
        {250000, 1000000, 3.2, 48, false, "##" + std::string(7, '.') + tail},
        {250000, 1000000, 3.2, 30, false, "250,000 of 1,000,000 hoards, "},
        {7, 10, 125.0, 60, false,
         std::string(19, '#') + std::string(9, '.') + " 7 of 10 hoards, 2 min 5 s left"},
        {0, 10, -1, 60, false, std::string(40, '.') + " 0 of 10 hoards"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.columns);
        const std::string line =
            ProgressLine(each.done, each.total, each.secondsLeft, each.columns, each.unicode);
        EXPECT_EQ(line, each.line);
        EXPECT_LT(Columns(line), static_cast<std::size_t>(each.columns));
    }
    const std::string blocks = ProgressLine(500, 1000, 1, 80, true);
    EXPECT_EQ(blocks.find("\u2588\u2588"), 0u);
    EXPECT_EQ(Columns(blocks), 40 + std::string(" 500 of 1,000 hoards, 1 s left").size());
}

}  // namespace
}  // namespace orv
