#include "support/screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orv::test {

std::string ScreenText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        std::string line = screen.rowText(row);
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text += '\n';
    }
    return text;
}

std::string RowColours(const Screen& screen, int row) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string colours;
    for (int column = 1; column <= kColumns; ++column) {
        colours.push_back(kHex[screen.at(column, row).colour]);
    }
    return colours;
}

static std::string FixturePath(std::string_view name) {
    return std::string(ORV_FIXTURE_DIR) + "/" + std::string(name);
}

std::string LoadFixture(std::string_view name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void ExpectScreen(const Screen& screen, std::string_view fixtureName) {
    const std::string actual = ScreenText(screen);
    const char* update = std::getenv("ORV_UPDATE_FIXTURES");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(FixturePath(fixtureName), std::ios::binary) << actual;
        return;
    }
    const std::string expected = LoadFixture(fixtureName);
    EXPECT_EQ(expected, actual) << "screen differs from fixture " << fixtureName
                                << "\n--- expected\n"
                                << expected << "--- actual\n"
                                << actual;
}

}  // namespace orv::test
