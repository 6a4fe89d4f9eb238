// trmake: the form that writes one treasure-type file of 25 lines, the
// percent chance and dice of each kind of treasure and the chance of magic
// items, every answer as typed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen.h"
#include "trmake/treasure_file.h"

namespace orv::trmake {

constexpr int kFormColour = 12;  // light red
// Of the name and of every answer, only this much goes into the file.
constexpr std::size_t kFieldLength = 20;

// The eight kinds of treasure in file order, then the last line's.
constexpr std::array<std::string_view, 9> kCategoryLabels{"copper",  "silver",   "electrum",
                                                          "gold",    "platinum", "gems",
                                                          "jewelry", "specials", "magic items"};

// What a completed form wrote.
struct CompletedForm {
    std::string name;                  // empty: the standard output
    std::vector<std::string> answers;  // the 25 lines, as written
};

// The whole program: the name prompt, the form, the file, the cleared
// screen. Throws RuntimeStop when the file cannot be made or written, and
// lets InputEnded through; either way an earlier file of the name is kept.
CompletedForm MakeTreasureFile(Screen& screen, const Output& output);

}  // namespace orv::trmake
