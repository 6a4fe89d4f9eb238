// A hoard as Markdown, for the notes a referee keeps of an adventure: a
// heading with the type, roll and seed, the options, a list per part that
// holds anything, and the total value.
#pragma once

#include <string>

#include "treasure/record/hoard.h"

namespace orv {

// LF-ended lines, closed by an empty line so that hoards follow each other.
std::string HoardMarkdown(const Hoard& record);

}  // namespace orv
