#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "treasure/hoard/hoard.h"

namespace orv {
namespace {

using Values = std::array<std::int16_t, kTreasureFileValues>;

std::string Lines(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

Values Leading(std::initializer_list<std::int16_t> first) {
    Values values{};
    std::copy(first.begin(), first.end(), values.begin());
    return values;
}

struct ReadCase {
    const char* name;
    std::string contents;
    Values expected;
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadsValues : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadsValues, GivesTheValues) {
    EXPECT_EQ(ReadTreasureValues(GetParam().contents, "tra.txt"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TreasureFile, ReadsValues,
    testing::Values(
        ReadCase{"PlainNumbers", Lines({"25", "1", "6", "30"}), Leading({25, 1, 6, 30})},
        ReadCase{"BlanksAroundAndSign", Lines({"  50  ", "+50", "-7", "\t12"}),
                 Leading({50, 50, -7, 12})},
        ReadCase{"TextAfterABlankIsIgnored", Lines({"50 percent", "50 60", "3"}),
                 Leading({50, 50, 3})},
        ReadCase{"EmptyLineIsSkipped", Lines({"1", "", "2", "3"}), Leading({1, 2, 3})},
        ReadCase{"EmptyFileIsAllZero", "", Values{}},
        ReadCase{"FileEndingEarlyGivesZeros", Lines({"100", "2", "6"}), Leading({100, 2, 6})},
        ReadCase{"LastLineWithoutLineEnd", "5\r\n6", Leading({5, 6})},
        ReadCase{"CtrlZEndsTheFile",
                 "5\r\n\x1a"
                 "7\r\n",
                 Leading({5})},
        ReadCase{"BareLineFeedEndsALine", Lines({"5", "6", "7"}, "\n"), Leading({5, 6, 7})},
        ReadCase{"ExtremesOfTheRange", Lines({"32767", "-32768", "007"}),
                 Leading({32767, -32768, 7})},
        ReadCase{
            "MoreThan25LinesReadsTheFirst25", Lines(std::vector<std::string>(30, "9")),
            Values{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}}),
    [](const auto& info) { return info.param.name; });

struct MalformedCase {
    const char* name;
    std::string contents;
    std::string mention;  // what the stop's sentence must name
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class StopsOnMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(StopsOnMalformed, WithError106NamingFileLineAndText) {
    try {
        ReadTreasureValues(GetParam().contents, "trh.txt");
        FAIL() << "no stop";
    } catch (const RuntimeStop& stop) {
        EXPECT_EQ(stop.code(), 106);
        EXPECT_EQ(stop.line(), "Runtime error 106");
        const std::string sentence = stop.what();
        EXPECT_NE(sentence.find("trh.txt"), std::string::npos) << sentence;
        EXPECT_NE(sentence.find(GetParam().mention), std::string::npos) << sentence;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TreasureFile, StopsOnMalformed,
    testing::Values(MalformedCase{"Percent", Lines({"1", "2", "50%"}), "\"50%\" on line 3"},
                    MalformedCase{"Dice", Lines({"2d6"}), "\"2d6\" on line 1"},
                    MalformedCase{"Word", Lines({"10", "", "lots"}), "\"lots\" on line 3"},
                    MalformedCase{"SignAlone", Lines({"-"}), "\"-\""},
                    MalformedCase{"TooLarge", Lines({"32768"}), "\"32768\""},
                    MalformedCase{"TooSmall", Lines({"-32769"}), "\"-32769\""},
                    MalformedCase{"BareLineFeeds", Lines({"1", "x"}, "\n"), "on line 2"}),
    [](const auto& info) { return info.param.name; });

TEST(TreasureFile, NameIsTheLowerCaseLetter) {
    EXPECT_EQ(TreasureFileName('A'), "tra.txt");
    EXPECT_EQ(TreasureFileName('a'), "tra.txt");
    EXPECT_EQ(TreasureFileName('V'), "trv.txt");
}

}  // namespace
}  // namespace orv
