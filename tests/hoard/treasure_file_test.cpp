#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "treasure/hoard/hoard.h"

namespace orv {

void PrintTo(const LineProblem& problem, std::ostream* os) {
    *os << "line " << problem.line
        << (problem.kind == LineProblem::Kind::NotANumber ? " not a number: \"" : " no number: \"")
        << problem.text << '"';
}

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
        ReadCase{"LongRunOfLeadingZeros", Lines({std::string(60, '0') + "12"}), Leading({12})},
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
    testing::Values(
        MalformedCase{"Percent", Lines({"1", "2", "50%"}), "\"50%\" on line 3"},
        MalformedCase{"Dice", Lines({"2d6"}), "\"2d6\" on line 1"},
        MalformedCase{"Word", Lines({"10", "", "lots"}), "\"lots\" on line 3"},
        MalformedCase{"SignAlone", Lines({"-"}), "\"-\""},
        MalformedCase{"TooLarge", Lines({"32768"}), "\"32768\""},
        MalformedCase{"TooSmall", Lines({"-32769"}), "\"-32769\""},
        MalformedCase{"BareLineFeeds", Lines({"1", "x"}, "\n"), "on line 2"},
        MalformedCase{"FortyCharactersAreQuotedWhole", Lines({std::string(39, '9') + "x"}),
                      "\"" + std::string(39, '9') + "x\" on line 1"},
        MalformedCase{"LongerTextIsCutAtForty",
                      Lines({"1", std::string(40, 'w') + "TAIL" + std::string(1000, 'v')}),
                      "\"" + std::string(40, 'w') + "...\" on line 2"}),
    [](const auto& info) { return info.param.name; });

// Contents of exactly `size` bytes: `head`, blanks, then `tail` at the end.
std::string Padded(std::string_view head, std::size_t size, std::string_view tail = {}) {
    std::string contents(head);
    contents.resize(size - tail.size(), ' ');
    contents += tail;
    return contents;
}

const std::string kTwentyFourNines = Lines(std::vector<std::string>(24, "9"));
const Values kNinesThenSeven{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
                             9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 7};

struct LimitCase {
    const char* name;
    std::string contents;
    std::optional<Values> expected;  // nothing: too long
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class LooksAtTheFirst64KiB : public testing::TestWithParam<LimitCase> {};

TEST_P(LooksAtTheFirst64KiB, ReadsOrStopsAsTooLong) {
    const LimitCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(ReadTreasureValues(c.contents, "trh.txt"), *c.expected);
        return;
    }
    try {
        ReadTreasureValues(c.contents, "trh.txt");
        FAIL() << "no stop";
    } catch (const RuntimeStop& stop) {
        EXPECT_EQ(stop.code(), 106);
        EXPECT_EQ(std::string(stop.what()),
                  "The treasure file trh.txt is too long: its 25 numbers do not end within its "
                  "first 64 KiB.");
    }
}

constexpr std::size_t kLimit = kTreasureFileLimit;

INSTANTIATE_TEST_SUITE_P(
    TreasureFile, LooksAtTheFirst64KiB,
    testing::Values(
        LimitCase{"AnythingAfterThe25NumbersIsNeverLookedAt",
                  kTwentyFourNines + "7\r\n" + std::string(3 * kLimit, 'x'), kNinesThenSeven},
        LimitCase{"LastNumberEndingJustInside",
                  Padded(kTwentyFourNines, kLimit, "7\r") + std::string(kLimit, 'x'),
                  kNinesThenSeven},
        LimitCase{"LastNumberCutByTheLimit", Padded(kTwentyFourNines, kLimit, "7") + "7\r\n",
                  std::nullopt},
        LimitCase{
            "FileOfExactly64KiBEndingEarly", Padded(kTwentyFourNines, kLimit),
            Values{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0}},
        LimitCase{"OneByteMoreThatMustBeLookedAt", Padded(kTwentyFourNines, kLimit + 1),
                  std::nullopt},
        LimitCase{"BlankLinesRunningPastTheLimit",
                  Lines({"5"}) + Lines(std::vector<std::string>(kLimit, ""), "\n"), std::nullopt},
        LimitCase{"CtrlZInsideEndsTheFile", Lines({"5"}) + "\x1a" + std::string(2 * kLimit, '\n'),
                  Leading({5})},
        LimitCase{"OneLongLineOfDigits", std::string(2 * kLimit, '1'), std::nullopt}),
    [](const auto& info) { return info.param.name; });

// The 25 plain answers of a form, with some of them replaced.
std::vector<std::string> Answers(std::initializer_list<std::pair<int, std::string>> changed) {
    std::vector<std::string> lines(kTreasureFileValues, "0");
    for (const auto& [line, text] : changed) {
        lines[line - 1] = text;
    }
    return lines;
}

using Kind = LineProblem::Kind;

struct CheckCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<LineProblem> expected;
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class ChecksLines : public testing::TestWithParam<CheckCase> {};

TEST_P(ChecksLines, AsTreasureReadsThem) {
    EXPECT_EQ(CheckTreasureLines(GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TreasureFile, ChecksLines,
    testing::Values(
        CheckCase{"PlainNumbers", Answers({}), {}},
        CheckCase{"WhatTreasureReadsAsANumber",
                  Answers({{1, " 50 "},
                           {2, "+3"},
                           {3, "50 percent"},
                           {4, "-32768"},
                           {5, "32767"},
                           {6, "007"}}),
                  {}},
        CheckCase{"NotANumber",
                  Answers({{1, "50%"}, {3, "2d6"}, {10, "lots of"}, {16, "32768"}, {25, "-"}}),
                  {{1, Kind::NotANumber, "50%"},
                   {3, Kind::NotANumber, "2d6"},
                   {10, Kind::NotANumber, "lots of"},
                   {16, Kind::NotANumber, "32768"},
                   {25, Kind::NotANumber, "-"}}},
        CheckCase{"EmptyAndBlankLines",
                  Answers({{1, ""}, {7, "   "}, {8, ""}, {25, ""}}),
                  {{1, Kind::NoNumber, ""},
                   {7, Kind::NoNumber, "   "},
                   {8, Kind::NoNumber, ""},
                   {25, Kind::NoNumber, ""}}},
        CheckCase{
            "BothOnOneForm",
            Answers({{4, "50%"}, {5, ""}, {6, "1d6"}}),
            {{4, Kind::NotANumber, "50%"}, {5, Kind::NoNumber, ""}, {6, Kind::NotANumber, "1d6"}}},
        // Lines past the 25th number are not read; an empty line earlier
        // moves the 26th line in.
        CheckCase{"LinesAfterThe25thNumberAreNotRead",
                  [] {
                      auto lines = Answers({});
                      lines.insert(lines.end(), {"x", ""});
                      return lines;
                  }(),
                  {}},
        CheckCase{"EmptyLineMovesTheNextLineIn",
                  [] {
                      auto lines = Answers({{9, ""}});
                      lines.insert(lines.end(), {"x", ""});
                      return lines;
                  }(),
                  {{9, Kind::NoNumber, ""}, {26, Kind::NotANumber, "x"}}},
        CheckCase{"FewerLinesEndEarly", {"5", "", "6"}, {{2, Kind::NoNumber, ""}}}),
    [](const auto& info) { return info.param.name; });

TEST(TreasureFile, NameIsTheLowerCaseLetter) {
    EXPECT_EQ(TreasureFileName('A'), "tra.txt");
    EXPECT_EQ(TreasureFileName('a'), "tra.txt");
    EXPECT_EQ(TreasureFileName('V'), "trv.txt");
}

}  // namespace
}  // namespace orv
