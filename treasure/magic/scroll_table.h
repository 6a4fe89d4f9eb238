// The scroll tables: one d100 names the scroll and the follow-up it rolls:
// a curse, the levels a scroll of spell catching catches, or the number of
// spells and the spell list they come from.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "treasure/tables.h"

namespace orv::scroll_table {

// Decides how a scroll's line goes on after its text and who ends it. For none, curse and
// caughtLevels RollScrollFrom ends the line itself. For oneSpell and severalSpells it sets the
// caller's spellCount, one list is rolled for the whole scroll, and RollSpellsFrom names the
// spells and ends the line. The other cases leave spellCount as the caller had it.
enum class FollowUp { none, curse, caughtLevels, oneSpell, severalSpells };

struct ScrollRow {
    int low;
    int high;
    std::string_view text;
    FollowUp followUp;
};

using enum FollowUp;

// A text with a follow-up ends in a blank, since the next text is written directly behind it. The
// indent for further spells in spells.cpp is as long as "spell scroll of ", so a new wording here
// needs a matching indent there.
inline constexpr std::array<ScrollRow, 25> kScrolls{{
    {1, 3, "scroll of communication", none},
    {4, 5, "scroll of creation", none},
    {6, 13, "cursed scroll - ", curse},
    {14, 14, "delay scroll of ", oneSpell},
    {15, 17, "scroll of equipment", none},
    {18, 19, "scroll of illumination", none},
    {20, 21, "scroll of mages", none},
    {22, 25, "map to normal treasure", none},
    {26, 28, "map to magical treasure", none},
    {29, 30, "map to combined treasure", none},
    {31, 31, "map to special treasure", none},
    {32, 34, "scroll of mapping", none},
    {35, 36, "scroll of portals", none},
    {37, 42, "scroll of protection from elementals", none},
    {43, 50, "scroll of protection from lycantheropes", none},
    {51, 54, "scroll of protection from magic", none},
    {55, 61, "scroll of protection from undead", none},
    {62, 63, "scroll of questioning", none},
    {64, 64, "repitition scroll of ", oneSpell},
    {65, 66, "scroll of seeing", none},
    {67, 68, "scroll of shelter", none},
    {69, 71, "scroll of spell catching ", caughtLevels},
    {72, 96, "spell scroll of ", severalSpells},
    {97, 98, "scroll of trapping", none},
    {99, 100, "scroll of truth", none},
}};
static_assert(CoversRange(kScrolls, 1, 100));

inline constexpr std::array<TextRow, 6> kCurses{{
    {1, 1, "reader turns into a frog"},
    {2, 2, "wandering monster appears"},
    {3, 3, "one magic item of the reader disappears"},
    {4, 4, "reader loses one level"},
    {5, 5, "reader must reroll Prime Requisite score"},
    {6, 6, "take twice as long to heal, magic heals half as much"},
}};
static_assert(CoversRange(kCurses, 1, 6));

inline constexpr std::array<TextRow, 4> kCaughtLevels{{
    {1, 4, "(1st or 2nd level spells)"},
    {5, 7, "(1st to 4th level spells)"},
    {8, 9, "(1st to 6th level spells)"},
    {10, 10, "(1st to 8th level spells)"},
}};
static_assert(CoversRange(kCaughtLevels, 1, 10));

struct SpellCountRow {
    int low;
    int high;
    // Same type as the spellCount reference it is stored in.
    std::int16_t spells;
};

// Rolled for severalSpells only, and half the rolls still give one spell: a 50 gives 1, a 51 gives
// 2.
inline constexpr std::array<SpellCountRow, 3> kSpellsOnSpellScroll{{
    {1, 50, 1},
    {51, 83, 2},
    {84, 100, 3},
}};
static_assert(CoversRange(kSpellsOnSpellScroll, 1, 100));

// ListOf treats none like magicUser, so NameSpellsOfOneList has to stop at none before calling
// RollSpellsFrom.
enum class SpellList { none, magicUser, cleric, druid };

struct SpellListRow {
    int low;
    int high;
    SpellList list;  // none: the scroll names no spell
};

// An 80 makes every spell on the scroll a cleric's.
inline constexpr std::array<SpellListRow, 3> kSpellLists{{
    {1, 70, SpellList::magicUser},
    {71, 95, SpellList::cleric},
    {96, 100, SpellList::druid},
}};
static_assert(CoversRange(kSpellLists, 1, 100));

}  // namespace orv::scroll_table
