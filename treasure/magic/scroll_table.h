// The scroll table: one d100 names the scroll and the follow-up it rolls.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::scroll_table {

enum class FollowUp { none, curse, caughtLevels, oneSpell, severalSpells };

struct ScrollRow {
    int low;
    int high;
    std::string_view text;
    FollowUp followUp;
};

using enum FollowUp;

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

}  // namespace orv::scroll_table
