// Texts the reports of rolls share: amounts as a referee reads them
// (digits grouped by thousands, gold pieces with their fraction where
// there is one) and the options of a roll.
#pragma once

#include <string>

#include "treasure/state.h"

namespace orv {

// "55,350"; "-1,200".
std::string GroupedDigits(long long number);

// An amount of copper pieces in gold pieces: "55,350" when whole, "0.07"
// and "1,234.50" when not.
std::string GoldText(long long copper);

// "Options: vary gem size no, vary gem purity no, characters below level 9 yes"
std::string RollOptionsLine(const RollOptions& options);

}  // namespace orv
