// Any bytes as the contents of a treasure-type file: the reader gives 25
// values or stops with error 106, and never crashes, reads out of bounds or
// hangs. Rewrites of the input that must not change what it reads are
// checked against the original: a Ctrl-Z with junk after it appended (the
// file ends at the Ctrl-Z), and every CR LF turned into a bare LF. Blanks
// put in front, so that the input straddles the limit of what the reader
// looks at (1 KiB in the fuzz build), change nothing either, unless the
// reader then needs more than the limit and stops: the file is too long.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/runtime_stop.h"
#include "treasure/hoard/hoard.h"

namespace {

constexpr std::string_view kFileName = "trh.txt";
constexpr int kMalformedNumber = 106;

using Values = std::array<std::int16_t, orv::kTreasureFileValues>;

struct Reading {
    std::optional<Values> values;  // nothing: the orderly stop
    std::string sentence;

    bool operator==(const Reading&) const = default;
    bool tooLong() const { return sentence.find(" is too long: ") != std::string::npos; }
};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

Reading Read(std::string_view contents) {
    try {
        return Reading{orv::ReadTreasureValues(contents, kFileName), {}};
    } catch (const orv::RuntimeStop& stop) {
        Require(stop.code() == kMalformedNumber);
        Require(stop.line() == "Runtime error 106");
        Require(std::string_view(stop.what()).find(kFileName) != std::string_view::npos);
        return Reading{std::nullopt, stop.what()};
    }
}

std::string WithBareLineFeeds(std::string_view contents) {
    std::string result;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') {
            continue;
        }
        result.push_back(contents[i]);
    }
    return result;
}

// Blanks before the first number are skipped on line 1: the same numbers on
// the same lines, only further into the file.
void CheckBlanksInFront(std::string_view contents, const Reading& original) {
    const std::size_t blanks = orv::kTreasureFileLimit - contents.size() / 2;
    std::string moved(blanks, ' ');
    moved += contents;
    const Reading reading = Read(moved);
    if (moved.size() <= orv::kTreasureFileLimit) {
        Require(reading == original);
    } else {
        Require(reading == original || reading.tooLong());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const Reading original = Read(contents);

    // The Ctrl-Z must lie within what the reader looks at.
    if (contents.size() < orv::kTreasureFileLimit) {
        std::string endedEarly(contents);
        endedEarly += '\x1a';
        endedEarly += contents;
        Require(Read(endedEarly) == original);
    }

    // Line numbers in the sentence may shift (a lone CR ends a line of its
    // own), so only the values and the stop are compared. Shorter contents
    // may fit within the limit that the original overran.
    if (!original.tooLong()) {
        const Reading withLineFeeds = Read(WithBareLineFeeds(contents));
        Require(withLineFeeds.values == original.values);
    }

    if (contents.size() <= orv::kTreasureFileLimit) {
        CheckBlanksInFront(contents, original);
    }
    return 0;
}
