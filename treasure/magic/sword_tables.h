// The sword tables: the finished texts below level 9, and the kinds of the
// full form with their bonus tables.
#pragma once

#include <array>
#include <string_view>

#include "treasure/magic/weapon_lines.h"
#include "treasure/tables.h"

namespace orv::sword_tables {

// Row 88 lacks the word "sword": the table has always read so.
inline constexpr std::array<TextRow, 30> kSimpleSwords{{
    {1, 10, "short sword +1"},
    {11, 20, "short sword +2"},
    {21, 30, "short sword +3"},
    {31, 34, "sword +1"},
    {35, 35, "sword +1, +3 vs dragonkind"},
    {36, 36, "sword +1, +3 vs giantkind"},
    {37, 37, "sword +1, +3 vs lycantheropes"},
    {38, 38, "sword +1, +3 vs regenerating monsters"},
    {39, 39, "sword +1, +3 vs spellcasters"},
    {40, 40, "sword +1, +3 vs undead"},
    {41, 50, "sword +2"},
    {51, 60, "sword +3"},
    {61, 64, "bastard sword +1"},
    {65, 65, "bastard sword +1, +3 vs dragonkind"},
    {66, 66, "bastard sword +1, +3 vs giantkind"},
    {67, 67, "bastard sword +1, +3 vs lycantheropes"},
    {68, 68, "bastard sword +1, +3 vs regenerating monsters"},
    {69, 69, "bastard sword +1, +3 vs spellcasters"},
    {70, 70, "bastard sword +1, +3 vs undead"},
    {71, 75, "bastard sword +2"},
    {76, 80, "bastard sword +3"},
    {81, 84, "two-handed sword +1"},
    {85, 85, "two-handed sword +1, +3 vs dragonkind"},
    {86, 86, "two-handed sword +1, +3 vs giantkind"},
    {87, 87, "two-handed sword +1, +3 vs lycantheropes"},
    {88, 88, "two-handed +1, +3 vs regenerating monsters"},
    {89, 89, "two-handed sword +1, +3 vs spellcasters"},
    {90, 90, "two-handed sword +1, +3 vs undead"},
    {91, 95, "two-handed sword +2"},
    {96, 100, "two-handed sword +3"},
}};
// The build stops here if CoversRange turns the bands down. As they stand, each row starts one
// above the end of the row before, from 1 to 100, so a moved bound has to be matched in its
// neighbour.
static_assert(CoversRange(kSimpleSwords, 1, 100));

using SwordKindRow = WeaponKindRow;

// The last column picks the bonus table read by the next draw, so the same number can mean
// different swords. A kind draw of 70 gives a short sword on table60, where a bonus draw of 85
// falls in 82 to 92 and makes it +3. A kind draw of 90 gives a two-handed sword on table70, where
// the same 85 falls in 71 to 88 and makes it +2.
inline constexpr std::array<SwordKindRow, 4> kSwordKinds{{
    {1, 65, "sword", WeaponBonus::table60},
    {66, 84, "short sword", WeaponBonus::table60},
    {85, 92, "two-handed sword", WeaponBonus::table70},
    {93, 100, "bastard sword", WeaponBonus::table70},
}};
// No row here uses WeaponBonus::none, so each of these kinds goes on to a bonus draw.
static_assert(CoversRange(kSwordKinds, 1, 100));

}  // namespace orv::sword_tables
