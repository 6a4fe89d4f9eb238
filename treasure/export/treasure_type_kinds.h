// A treasure type as a table of the kinds of treasure it may hold: each
// kind with its percent chance, rolled on its own, and its dice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "treasure/hoard/treasure_file.h"

namespace orv {

struct TreasureKind {
    int chance = 0;    // percent, 1 to 100: in the hoard when a d100 is at or under it
    std::string dice;  // "3d8"; "2" for dice of one side; "" for the magic items
    std::string text;  // "3d8 thousand copper", "4 magic items, 1 scroll and 1 potion"
};

struct TreasureTypeKinds {
    char letter = 'a';                // lower case
    std::vector<TreasureKind> kinds;  // those the type can hold, in the file's order

    std::string name() const;      // "Treasure type H"
    std::string fileName() const;  // "treasure-type-h", the exported files' name
};

// The kinds the file's 25 values give the letter: a kind with no chance or
// no dice, and magic items for a letter that allots none, are left out.
TreasureTypeKinds KindsOf(char treasureLetter,
                          const std::array<std::int16_t, kTreasureFileValues>& values);

}  // namespace orv
