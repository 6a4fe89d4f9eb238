// The missile weapon tables: the finished texts below level 9, and the
// kinds of the full form.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::missile_weapon_tables {

// Which of the three quantities a simple row writes in front of its text.
enum class Quantity { kNone, kQ1, kQ2, kQ3 };

struct SimpleMissileRow {
    int low;
    int high;
    Quantity quantity;
    std::string_view text;
};

inline constexpr std::array<SimpleMissileRow, 27> kSimpleMissiles{{
    {1, 6, Quantity::kQ1, " arrows +1"},
    {7, 11, Quantity::kQ2, " arrows +2"},
    {12, 15, Quantity::kQ3, " arrows +3"},
    {16, 18, Quantity::kNone, "silver arrow +1"},
    {19, 20, Quantity::kNone, "silver arrow +2"},
    {21, 21, Quantity::kNone, "silver arrow +3"},
    {22, 25, Quantity::kNone, "blowgun +1"},
    {26, 28, Quantity::kNone, "bola +1"},
    {29, 33, Quantity::kNone, "short bow +1"},
    {34, 37, Quantity::kNone, "short bow +2"},
    {38, 40, Quantity::kNone, "short bow +3"},
    {41, 45, Quantity::kNone, "long bow +1"},
    {46, 49, Quantity::kNone, "long bow +2"},
    {50, 52, Quantity::kNone, "long bow +3"},
    {53, 57, Quantity::kNone, "light crossbow +1"},
    {58, 61, Quantity::kNone, "light crossbow +2"},
    {62, 64, Quantity::kNone, "light crossbow +3"},
    {65, 69, Quantity::kNone, "heavy crossbow +1"},
    {70, 73, Quantity::kNone, "heavy crossbow +2"},
    {74, 76, Quantity::kNone, "heavy crossbow +3"},
    {77, 82, Quantity::kQ1, " quarrels +1"},
    {83, 87, Quantity::kQ2, " quarrels +2"},
    {88, 91, Quantity::kQ3, " quarrels +3"},
    {92, 94, Quantity::kNone, "silver quarrel +1"},
    {95, 96, Quantity::kNone, "silver quarrel +2"},
    {97, 97, Quantity::kNone, "silver quarrel +3"},
    {98, 100, Quantity::kNone, "sling +1"},
}};
static_assert(CoversRange(kSimpleMissiles, 1, 100));

struct MissileKindRow {
    int low;
    int high;
    std::string_view kind;
    bool ammunition;
};

inline constexpr std::array<MissileKindRow, 9> kMissileKinds{{
    {1, 37, "arrows", true},
    {38, 59, "quarrels", true},
    {60, 70, "sling stones", true},
    {71, 72, "blowgun", false},
    {73, 80, "long bow", false},
    {81, 85, "short bow", false},
    {86, 87, "heavy crossbow", false},
    {88, 92, "light crossbow", false},
    {93, 100, "sling", false},
}};
static_assert(CoversRange(kMissileKinds, 1, 100));

}  // namespace orv::missile_weapon_tables
