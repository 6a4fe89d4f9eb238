// Any bytes as the contents of a treasure-type file: the reader gives 25
// values or stops with error 106, and never crashes, reads out of bounds or
// hangs. Two rewrites of the input that must not change what it reads are
// checked against the original: a Ctrl-Z with junk after it appended (the
// file ends at the Ctrl-Z), and every CR LF turned into a bare LF.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const Reading original = Read(contents);

    std::string endedEarly(contents);
    endedEarly += '\x1a';
    endedEarly += contents;
    const Reading withCtrlZ = Read(endedEarly);
    Require(withCtrlZ.values == original.values);
    Require(withCtrlZ.sentence == original.sentence);

    // Line numbers in the sentence may shift (a lone CR ends a line of its
    // own), so only the values and the stop are compared.
    const Reading withLineFeeds = Read(WithBareLineFeeds(contents));
    Require(withLineFeeds.values == original.values);
    return 0;
}
