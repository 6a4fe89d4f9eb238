// The table of miscellaneous magic items: one d100 names the item.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::misc_item_table {

// Tells RollMiscItemFrom which second table to roll on after the text is written. A new kind needs
// its own case in the switch there.
enum class MiscKind {
    kPlain,
    kOintment,  // the text, then an ointment kind (d6)
    kTalisman,  // the text, then an element (d10)
};

// Both ends of a range belong to the row, so its width is its percent chance: 72 to 76 makes an
// ointment five times in a hundred.
struct MiscRow {
    int low;
    int high;
    std::string_view text;
    // The default lets ordinary rows leave the kind out; only a row with a second die has to name
    // one.
    MiscKind kind = MiscKind::kPlain;
};

// The ointment and talisman texts end in a space because the second word is written straight after
// them. A 74 followed by a 2 on the d6 gives "ointment of healing"; without that space the words
// would run together.
inline constexpr std::array<MiscRow, 48> kMiscItems{{
    {1, 2, "amulet of protection from crystal balls and ESP"},
    {3, 4, "bag of devouring"},
    {5, 9, "bag of holding"},
    {10, 12, "undersea boat"},
    {13, 14, "boots of levitation"},
    {15, 17, "boots of speed"},
    {18, 19, "boots of traveling and leaping"},
    {20, 20, "bowl of commanding water elementals"},
    {21, 21, "braizer of commanding fire elementals"},
    {22, 23, "broom of flying"},
    {24, 24, "censer of contolling air elementals"},
    {25, 27, "chime of time"},
    {28, 29, "crystal ball (magic user)"},
    {30, 30, "crystal ball with clairaudience (magic user)"},
    {31, 31, "crystal ball with ESP (magic user)"},
    {32, 33, "displacer cloak"},
    {34, 34, "drums of panic"},
    {35, 35, "efreeti bottle"},
    {36, 38, "egg of wonder"},
    {39, 40, "elven boots"},
    {41, 42, "elven cloak"},
    {43, 43, "flying carpet"},
    {44, 45, "guantlets of ogre power"},
    {46, 47, "girdle of giant strength"},
    {48, 49, "helm of alignment changing"},
    {50, 51, "helm of reading"},
    {52, 52, "helm of telepathy"},
    {53, 53, "helm of teleportation (magic user)"},
    {54, 54, "horn of blasting"},
    {55, 56, "hurricane lamp"},
    {57, 59, "lamp of long burning"},
    {60, 61, "medallion of ESP, 30' range"},
    {62, 62, "medallion of ESP, 90' range"},
    {63, 63, "mirror of life trapping"},
    {64, 66, "muzzle of training"},
    {67, 68, "finger nail"},
    {69, 71, "nail of pointing"},
    {72, 76, "ointment of ", MiscKind::kOintment},
    {77, 79, "pouch of security"},
    {80, 82, "quill of copying (spell caster)"},
    {83, 86, "rope of climbing"},
    {87, 88, "scarab of protection"},
    {89, 91, "slate of identification (spell caster)"},
    {92, 92, "stone of controlling earth elementals"},
    {93, 94, "talisman of elemental travel ", MiscKind::kTalisman},
    {95, 97, "wheel of floating"},
    {98, 98, "wheel of fortune"},
    {99, 100, "square wheel"},
}};
// Checked while compiling: a row that is widened must take its numbers from a neighbour, or the
// build stops.
static_assert(CoversRange(kMiscItems, 1, 100));

// The die is as large as the table, so a seventh row would make it a d7. With one face per row,
// each ointment is equally likely.
inline constexpr std::array<TextRow, 6> kOintments{{
    {1, 1, "blessing"},
    {2, 2, "healing"},
    {3, 3, "poison"},
    {4, 4, "scarring"},
    {5, 5, "soothing"},
    {6, 6, "tanning"},
}};
static_assert(CoversRange(kOintments, 1, 6));

// Two faces per row give each result one chance in five, "all elements" included.
inline constexpr std::array<TextRow, 5> kTalismanElements{{
    {1, 2, "air"},
    {3, 4, "earth"},
    {5, 6, "fire"},
    {7, 8, "water"},
    {9, 10, "all elements"},
}};
static_assert(CoversRange(kTalismanElements, 1, 10));

}  // namespace orv::misc_item_table
