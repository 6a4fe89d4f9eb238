// After a completed form: the lines that treasure will not read as typed.
#pragma once

#include <string>
#include <vector>

#include "trmake/trmake.h"

namespace orv::trmake {

// One sentence per line that treasure would stop at (not a whole number
// from -32768 to 32767) or skip (empty, or only blanks), in line order,
// each starting "trmake: " and naming the file, the line and its text.
std::vector<std::string> LineWarnings(const CompletedForm& form);

}  // namespace orv::trmake
