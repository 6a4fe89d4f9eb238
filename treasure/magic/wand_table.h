// The table of wands, staves and rods: one d100 names the item, the class
// that can use it and its charges.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::wand_table {

// Tells RollWandStaffRodFrom which of its two ready-drawn sums to print. The choice there is
// kNone, kWand or anything else, so a further value added here would print the staff sum unless
// that code changes too.
enum class Charges { kNone, kWand, kStaff };

// The texts are written one straight after the other, prefix, name, element if there is one, then
// class. Nothing is put between them, so every blank in the finished line has to be part of a
// text.
struct WandRow {
    int low;
    int high;
    std::string_view prefix;
    std::string_view name;
    std::string_view classText;
    Charges charges;
    // The default lets the other rows leave this out. A row that sets it costs one more draw, made
    // after the item and both charge sums.
    bool namesElement = false;  // the name is followed by an element
};

// The blank on each side parts the class from the name before it and from the number after it, as
// in "wand of cold (magic user) 17 charges".
inline constexpr std::string_view kMagicUser = " (magic user) ";
inline constexpr std::string_view kCleric = " (cleric) ";
// A single blank still has to part the name from the charges, as in "staff of dispelling 23
// charges". Rows with neither class nor charges use an empty text instead, so that their line ends
// with the name.
inline constexpr std::string_view kNoClass = " ";

// A roll of 68 finds the element row: "staff of ", "an element - ", then a draw on the elements,
// say 50 for "fire", then the class and the 2d20 sum. The snake staff has an empty prefix because
// its name already says what it is.
inline constexpr std::array<WandRow, 32> kWandsStavesRods{{
    {1, 5, "wand of ", "cold", kMagicUser, Charges::kWand},
    {6, 10, "wand of ", "enemy detection", kMagicUser, Charges::kWand},
    {11, 14, "wand of ", "of fear", kMagicUser, Charges::kWand},
    {15, 19, "wand of ", "fireballs", kMagicUser, Charges::kWand},
    {20, 23, "wand of ", "illusion", kMagicUser, Charges::kWand},
    {24, 28, "wand of ", "lightning bolts", kMagicUser, Charges::kWand},
    {29, 33, "wand of ", "magic detection", kMagicUser, Charges::kWand},
    {34, 38, "wand of ", "metal detection", kMagicUser, Charges::kWand},
    {39, 42, "wand of ", "negation", kMagicUser, Charges::kWand},
    {43, 47, "wand of ", "paralyzation", kMagicUser, Charges::kWand},
    {48, 52, "wand of ", "polymorphing", kMagicUser, Charges::kWand},
    {53, 56, "wand of ", "secret door detection", kMagicUser, Charges::kWand},
    {57, 60, "wand of ", "trap detection", kMagicUser, Charges::kWand},
    {61, 61, "staff of ", "commanding (spell casters)", kNoClass, Charges::kStaff},
    {62, 63, "staff of ", "dispelling", kNoClass, Charges::kStaff},
    {64, 66, "staff of ", "the druids", " (druid) ", Charges::kStaff},
    {67, 69, "staff of ", "an element - ", kMagicUser, Charges::kStaff, true},
    {70, 71, "staff of ", "harming", kCleric, Charges::kStaff},
    {72, 78, "staff of ", "healing", kCleric, Charges::kStaff},
    {79, 79, "staff of ", "power", kMagicUser, Charges::kStaff},
    {80, 82, "", "snake staff", kCleric, Charges::kNone},
    {83, 85, "staff of ", "striking (spell casters)", kNoClass, Charges::kStaff},
    {86, 87, "staff of ", "whithering", kCleric, Charges::kStaff},
    {88, 88, "staff of ", "wizardry", kMagicUser, Charges::kStaff},
    {89, 90, "rod of ", "cancellation", "", Charges::kNone},
    {91, 91, "rod of ", "dominion", "", Charges::kNone},
    {92, 92, "rod of ", "health", kCleric, Charges::kNone},
    {93, 94, "rod of ", "inertia (non casters)", "", Charges::kNone},
    {95, 95, "rod of ", "parrying", "", Charges::kNone},
    {96, 96, "rod of ", "victory", "", Charges::kNone},
    {97, 99, "rod of ", "weaponry", "", Charges::kNone},
    {100, 100, "rod of ", "the wyrm", "", Charges::kNone},
}};
static_assert(CoversRange(kWandsStavesRods, 1, 100));

// Read only for a row with namesElement set. The text lands between the name's closing blank and
// the leading blank of the class, so it carries none of its own.
inline constexpr std::array<TextRow, 7> kStaffElements{{
    {1, 21, "air"},
    {22, 42, "earth"},
    {43, 63, "fire"},
    {64, 84, "water"},
    {85, 91, "air and water"},
    {92, 98, "earth and fire"},
    {99, 100, "elemental power"},
}};
static_assert(CoversRange(kStaffElements, 1, 100));

}  // namespace orv::wand_table
