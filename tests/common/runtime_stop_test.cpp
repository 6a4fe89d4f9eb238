// The orderly stop's line: the code's last three digits as "%03d" writes
// them (written without printf, which the browser edition does not link).
#include "common/runtime_stop.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace orv {
namespace {

TEST(RuntimeStopTest, LineIsTheLastThreeDigitsAsPrintfPadsThem) {
    for (const int code : {0, 7, 42, 106, 999, 1000, 1106, 65535, -6, -45, -106, -1999}) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%03d", code % 1000);
        EXPECT_EQ(RuntimeStop(code, "why").line(), std::string("Runtime error ") + expected)
            << "code " << code;
    }
}

}  // namespace
}  // namespace orv
