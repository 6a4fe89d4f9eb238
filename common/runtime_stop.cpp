#include "common/runtime_stop.h"

#include <charconv>

namespace orv {

// The code's last three digits, padded with zeros as "%03d" pads them;
// written by hand, for printf would be the only user of the whole of the C
// library's formatting in the browser edition.
std::string RuntimeStop::line() const {
    const int code = code_ % 1000;
    char digits[8];
    const char* end = std::to_chars(digits, digits + sizeof digits, code < 0 ? -code : code).ptr;
    std::string padded(code < 0 ? "-" : "");
    const std::size_t width = code < 0 ? 2 : 3;
    const auto written = static_cast<std::size_t>(end - digits);
    if (written < width) {
        padded.append(width - written, '0');
    }
    padded.append(digits, written);
    return "Runtime error " + padded;
}

}  // namespace orv
