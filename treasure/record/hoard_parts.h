// A hoard as a referee reads it in notes, before any markup: the heading,
// the options, a list per part that holds anything, the total. The
// Markdown of --roll --markdown and "Copy as text", and the HTML of a
// hoard brought into a virtual tabletop, are both drawn from these parts,
// so they hold the same entries in the same order.
#pragma once

#include <string>
#include <vector>

#include "treasure/record/hoard.h"

namespace orv {

// A piece of an entry: the program's own words, or a text that comes from
// a table or a file (a gem's name, an item) and may hold anything.
struct EntryPiece {
    std::string text;
    bool fromTables = false;
};
using HoardEntry = std::vector<EntryPiece>;

struct HoardPart {
    std::string heading;  // "Coins", "Gems", "Jewelry", "Special treasures", "Magic items"
    std::vector<HoardEntry> entries;
};

struct HoardParts {
    std::string heading;           // "Type H, roll 1 (seed 7)"
    std::string options;           // "Options: vary gem size no, ..."
    std::string fileMissing;       // the sentence when the treasure-type file was missing, or ""
    std::vector<HoardPart> parts;  // those that hold anything, in order
    bool nothing = false;          // no part, and the file was there
    std::string total;             // "Total: 55,350 gp"
};

// Everything is read from the record here, and only here.
HoardParts HoardPartsOf(const Hoard& record);

}  // namespace orv
