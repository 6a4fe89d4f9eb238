// The treasure-type file: 25 whole numbers, one a line, for the eight kinds
// of treasure (percent, dice, sides) and the percent chance of magic items.
// Read by treasure; trmake checks its answers with the same reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

constexpr int kTreasureFileValues = 25;
// The reader looks at no more of a file than this: 25 numbers that need
// more make the file malformed (too long). The fuzz build looks at less, so
// that its inputs of a few KiB reach the limit.
#ifdef ORV_TREASURE_FILE_LIMIT
constexpr std::size_t kTreasureFileLimit = ORV_TREASURE_FILE_LIMIT;
#else
constexpr std::size_t kTreasureFileLimit = 64 * 1024;
#endif
static_assert(kTreasureFileLimit % 1024 == 0, "the messages give the limit in KiB");
// A text quoted in a message is cut to this many characters and "...".
constexpr std::size_t kQuotedTextLimit = 40;

// "tra.txt" for a or A, and so on.
std::string TreasureFileName(char treasureLetter);

// Reads the 25 numbers of a treasure-type file's contents; values after the
// end of the file are 0. Throws RuntimeStop (106) on a malformed number,
// naming fileName and the line in its sentence, and on contents whose 25
// numbers do not end within the first kTreasureFileLimit bytes.
std::array<std::int16_t, kTreasureFileValues> ReadTreasureValues(std::string_view contents,
                                                                 std::string_view fileName);

// The values of the treasure-type file at that path, or nothing when there
// is no regular file there (missing, unreadable, a folder, a device, a FIFO
// or a socket, links followed). Throws RuntimeStop: 106 as above, 100 when
// the file cannot be read.
std::optional<std::array<std::int16_t, kTreasureFileValues>> ReadTreasureFile(
    const std::string& path);

// A line that treasure would not read as meant.
struct LineProblem {
    enum class Kind {
        NotANumber,  // treasure stops there with error 106
        NoNumber,    // empty or blank: skipped, so the later values move up
    };
    int line;  // from 1
    Kind kind;
    std::string text;  // the whole line

    bool operator==(const LineProblem&) const = default;
};

// What treasure makes of these lines, written one a line as in a
// treasure-type file: every line among those it reads for its 25 numbers
// that holds no number, or whose number is malformed. Throws nothing.
std::vector<LineProblem> CheckTreasureLines(const std::vector<std::string>& lines);

}  // namespace orv
