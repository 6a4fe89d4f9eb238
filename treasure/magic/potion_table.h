// The potion tables: one d100 names the potion and the follow-up it rolls,
// and each follow-up appends a text of its own table.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::potion_table {

// Drives a potion line from one row to the next text. RollPotionFrom writes the row's text, then
// FollowUpTable turns the row's value into the table to roll, or into a null pointer when there is
// nothing to append. The delusion has no table: the roller calls itself, and the innermost call
// ends the line. A 4 and then a 10 give "potion of antidote (all poisons)". A new value here needs
// its own case in FollowUpTable to append anything.
enum class FollowUp { none, antidote, defense, dragon, element, giant, delusion };

// The rows below fill the members by position, so their order matters.
struct PotionRow {
    int low;
    int high;
    // Written before the follow-up is rolled, so it must make sense with that text behind it.
    std::string_view text;
    FollowUp followUp;
};

using enum FollowUp;

// "delusion " ends in a blank because another potion's text follows directly. Rolls of 20 and 38
// give "delusion potion of flying". The false potion comes from this same table, so a second roll
// of 19 to 22 adds one more "delusion ".
inline constexpr std::array<PotionRow, 46> kPotions{{
    {1, 2, "potion of agility", none},
    {3, 3, "potion of animal control", none},
    {4, 6, "potion of antidote", antidote},
    {7, 8, "potion of blending", none},
    {9, 10, "potion of bug repellent", none},
    {11, 12, "potion of clairaudience", none},
    {13, 14, "potion of clairvoyance", none},
    {15, 16, "potion of climbing", none},
    {17, 18, "potion of defense", defense},
    {19, 22, "delusion ", delusion},
    {23, 24, "potion of diminution", none},
    {25, 25, "potion of dragon control", dragon},
    {26, 27, "potion of dreamspeech", none},
    {28, 28, "potion of elasticity", none},
    {29, 30, "potion of elemental form", element},
    {31, 32, "potion of ESP", none},
    {33, 33, "potion of ethreality", none},
    {34, 36, "potion of fire resistance", none},
    {37, 39, "potion of flying", none},
    {40, 41, "potion of fortitude", none},
    {42, 42, "potion of freedom", none},
    {43, 45, "potion of gaseous form", none},
    {46, 46, "potion of giant control", giant},
    {47, 49, "potion of giant strength", none},
    {50, 51, "potion of growth", none},
    {52, 57, "potion of healing", none},
    {58, 60, "potion of heroism", none},
    {61, 61, "potion of human control", none},
    {62, 64, "potion of invisibility", none},
    {65, 66, "potion of invulnerability", none},
    {67, 68, "potion of levitation", none},
    {69, 70, "potion of longevity", none},
    {71, 71, "potion of luck", none},
    {72, 72, "potion of merging", none},
    {73, 74, "potion of plant control", none},
    {75, 77, "flask of poison", none},
    {78, 80, "potion of polymorph self", none},
    {81, 82, "potion of sight", none},
    {83, 84, "potion of speech", none},
    {85, 88, "potion of speed", none},
    {89, 90, "potion of strength", none},
    {91, 93, "potion of super-healing", none},
    {94, 96, "potion of swimming", none},
    {97, 97, "potion of treasure finding", none},
    {98, 98, "potion of undead control", none},
    {99, 100, "potion of water breathing", none},
}};
// The assertion stops the build when the check on the rows fails, so a changed range must be
// balanced by its neighbours.
static_assert(CoversRange(kPotions, 1, 100));

// The texts of this and the other follow-up tables start with a blank, as they go straight behind
// the potion's name.
inline constexpr std::array<TextRow, 4> kAntidoteStrength{{
    {1, 4, " (poisons from 3 HD or lesser creatures)"},
    {5, 7, " (poisons from 7 HD or lesser creatures)"},
    {8, 9, " (poisons from 15 HD or lesser creatures)"},
    {10, 10, " (all poisons)"},
}};
static_assert(CoversRange(kAntidoteStrength, 1, 10));

// Bonus 1 takes three numbers of ten, bonuses 2 to 4 two each, and bonus 5 only the 10.
inline constexpr std::array<TextRow, 5> kDefenseBonus{{
    {1, 3, " (AC bonus 1)"},
    {4, 5, " (AC bonus 2)"},
    {6, 7, " (AC bonus 3)"},
    {8, 9, " (AC bonus 4)"},
    {10, 10, " (AC bonus 5)"},
}};
static_assert(CoversRange(kDefenseBonus, 1, 10));

// Runs to 20, not 10: a 16 gives " (blue/sapphire)".
inline constexpr std::array<TextRow, 6> kDragonColour{{
    {1, 5, " (white/crystal)"},
    {6, 10, " (black/onyx)"},
    {11, 14, " (green/jade)"},
    {15, 17, " (blue/sapphire)"},
    {18, 19, " (red/ruby)"},
    {20, 20, " (gold/amber)"},
}};
static_assert(CoversRange(kDragonColour, 1, 20));

inline constexpr std::array<TextRow, 4> kElement{{
    {1, 1, " (air)"},
    {2, 2, " (earth)"},
    {3, 3, " (fire)"},
    {4, 4, " (water)"},
}};
static_assert(CoversRange(kElement, 1, 4));

// Hill and stone take five numbers each, while the last four kinds have one each.
inline constexpr std::array<TextRow, 8> kGiantKind{{
    {1, 5, " (hill)"},
    {6, 10, " (stone)"},
    {11, 14, " (frost)"},
    {15, 16, " (fire)"},
    {17, 17, " (mountain)"},
    {18, 18, " (sea)"},
    {19, 19, " (cloud)"},
    {20, 20, " (storm)"},
}};
static_assert(CoversRange(kGiantKind, 1, 20));

}  // namespace orv::potion_table
