// The ring tables: one d100 names the ring; an elemental ring rolls its
// element, a ring of wishes their number.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::ring_table {

enum class RingKind {
    kPlain,
    kDelusion,   // the text, then another ring on the same line
    kElemental,  // an element, then the text
    kWishes,     // the text, then the number of wishes
};

struct RingRow {
    int low;
    int high;
    std::string_view text;
    RingKind kind = RingKind::kPlain;
};

inline constexpr std::array<RingRow, 33> kRings{{
    {1, 2, "animal control"},
    {3, 8, "delusion - ", RingKind::kDelusion},
    {9, 9, "djinni summoning"},
    {10, 13, "ear"},
    {14, 17, " adaption", RingKind::kElemental},
    {18, 23, "fire resistance"},
    {24, 26, "holiness (cleric or druid)"},
    {27, 27, "human control"},
    {28, 32, "invisibility"},
    {33, 35, "life protection"},
    {36, 38, "memory (spell caster)"},
    {39, 40, "plant control"},
    {41, 45, "protection +1"},
    {46, 48, "protection +2"},
    {49, 50, "protection +3"},
    {51, 51, "protection +4"},
    {52, 55, "quickness"},
    {56, 56, "regeneration"},
    {57, 59, "remedies"},
    {60, 61, "safety"},
    {62, 64, "seeing"},
    {65, 67, "spell eating"},
    {68, 69, "spell storing"},
    {70, 71, "spell turning"},
    {72, 75, "survival"},
    {76, 77, "telekinesis"},
    {78, 81, "truth"},
    {82, 84, "truthfulness"},
    {85, 86, "truthlessness"},
    {87, 91, "water walking"},
    {92, 96, "weakness"},
    {97, 98, "wishes ", RingKind::kWishes},
    {99, 100, "x-ray vision"},
}};
static_assert(CoversRange(kRings, 1, 100));

inline constexpr std::array<TextRow, 7> kElements{{
    {1, 21, "air"},
    {22, 42, "earth"},
    {43, 63, "fire"},
    {64, 84, "water"},
    {85, 91, "air and water"},
    {92, 98, "earth and fire"},
    {99, 100, "all elemental"},
}};
static_assert(CoversRange(kElements, 1, 100));

inline constexpr std::array<TextRow, 4> kWishCounts{{
    {1, 4, "(1)"},
    {5, 7, "(2)"},
    {8, 9, "(3)"},
    {10, 10, "(4)"},
}};
static_assert(CoversRange(kWishCounts, 1, 10));

}  // namespace orv::ring_table
