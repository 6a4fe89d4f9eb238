/*
 * Builds the stop's text with three digits: code 7 gives "Runtime error 007".
 */
#include "common/runtime_stop.h"

#include <cstdio>

namespace orv {

std::string RuntimeStop::line() const {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", code_ % 1000);
    return std::string("Runtime error ") + digits;
}

}  // namespace orv
