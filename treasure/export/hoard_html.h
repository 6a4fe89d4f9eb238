// A hoard as HTML, for a journal page of a virtual tabletop: the same
// parts in the same order as its Markdown (treasure/record/hoard_parts.h),
// every text escaped.
#pragma once

#include <string>

#include "treasure/record/hoard.h"

namespace orv {

std::string HoardHtml(const Hoard& record);

}  // namespace orv
