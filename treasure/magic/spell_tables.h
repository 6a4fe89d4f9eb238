// The three spell lists a scroll can carry. Each list is divided into
// levels, picked by a d100; a level's spells are picked by the list's spell
// die. The magic-user's ninth level has one spell fewer than the die.
#pragma once

#include <array>
#include <string_view>

#include "treasure/tables.h"

namespace orv::spell_tables {

// Supplies the two steps by which RollSpellText finds a spell: a percent roll picks a level from
// the list's level rows, and the spell die picks a row from that level's table. Both steps are
// repeated for each spell, so one scroll can mix levels and can name the same spell twice. The
// list's die is rolled before the level's table is looked at, and a table of another size costs
// one more roll. The level rows, the spell tables and the die of a list therefore have to be
// changed together.
struct SpellLevelRow {
    int low;
    int high;
    // Level 1 is the first table of the list, so the lookup uses level - 1 as the index. With a
    // level below 1 both dice are still rolled, and the spell's text is empty.
    int level;  // 1 up; 0: no spell
};

// The share shrinks with each level, from 28 numbers for level 1 to the 100 alone for level 9. A
// 60 falls in 50 to 64 and gives level 3.
inline constexpr std::array<SpellLevelRow, 9> kMagicUserLevels{{
    {1, 28, 1},
    {29, 49, 2},
    {50, 64, 3},
    {65, 75, 4},
    {76, 84, 5},
    {85, 91, 6},
    {92, 96, 7},
    {97, 99, 8},
    {100, 100, 9},
}};
// Beyond the ranges, the level values matter too: RollSpellText uses them as an index without an
// upper check, so the highest level here must have a spell table.
static_assert(CoversRange(kMagicUserLevels, 1, 100));

// The cleric's and the druid's levels fall alike.
inline constexpr std::array<SpellLevelRow, 7> kClericLevels{{
    {1, 34, 1},
    {35, 58, 2},
    {59, 76, 3},
    {77, 88, 4},
    {89, 95, 5},
    {96, 99, 6},
    {100, 100, 7},
}};
// A 90 gives level 5, and only a 100 reaches level 7.
static_assert(CoversRange(kClericLevels, 1, 100));
// A copy of the cleric's rows, so any change to those changes the druid's as well. Different odds
// for druids need rows of their own here.
inline constexpr std::array<SpellLevelRow, 7> kDruidLevels = kClericLevels;

// Rolled once for each spell, whatever its level. If it no longer matched the size of the level
// tables, every spell would take a second roll and the later results of the same random sequence
// would shift.
inline constexpr int kMagicUserSpellDie = 13;
// Matches the eight rows of each cleric level, so the first roll of the die stands.
inline constexpr int kClericSpellDie = 8;
// Matches the four rows of each druid level.
inline constexpr int kDruidSpellDie = 4;

// Magic-user spells end with a blank, so a magic-user line shows two blanks
// before " &" or the list's tag.

inline constexpr std::array<TextRow, 13> kMagicUserLevel1{{
    {1, 1, "analyze "},
    {2, 2, "charm person "},
    {3, 3, "detect magic "},
    {4, 4, "floating disc "},
    {5, 5, "hold portal "},
    {6, 6, "light "},
    {7, 7, "magic missile "},
    {8, 8, "protection from evil "},
    {9, 9, "read languages "},
    {10, 10, "read magic "},
    {11, 11, "shield "},
    {12, 12, "sleep "},
    {13, 13, "ventriloquism "},
}};
// Each spell has one number, so the row's number is the die's result. A new spell must keep the
// trailing blank of the others to be spaced like them.
static_assert(CoversRange(kMagicUserLevel1, 1, 13));

inline constexpr std::array<TextRow, 13> kMagicUserLevel2{{
    {1, 1, "continual light "},
    {2, 2, "detect evil "},
    {3, 3, "detect invisible "},
    {4, 4, "entangle "},
    {5, 5, "ESP "},
    {6, 6, "invisibility "},
    {7, 7, "knock "},
    {8, 8, "levitate "},
    {9, 9, "locate object "},
    {10, 10, "mirror image "},
    {11, 11, "phantasmal force "},
    {12, 12, "web "},
    {13, 13, "wizard lock "},
}};
// Some names, such as "detect evil", also stand in a cleric table without the blank. The tag at
// the end of the last line tells the lists apart.
static_assert(CoversRange(kMagicUserLevel2, 1, 13));

inline constexpr std::array<TextRow, 13> kMagicUserLevel3{{
    {1, 1, "clairvoyance "},
    {2, 2, "create air "},
    {3, 3, "dispel magic "},
    {4, 4, "fireball "},
    {5, 5, "fly "},
    {6, 6, "haste "},
    {7, 7, "hold person "},
    {8, 8, "infravision "},
    {9, 9, "invisibility 10' radius "},
    {10, 10, "lightning bolt "},
    {11, 11, "protection from evil 10' radius "},
    {12, 12, "protection from normal missles "},
    {13, 13, "water breathing "},
}};
// After a level roll of 60, a 4 on the spell die writes "fireball ".
static_assert(CoversRange(kMagicUserLevel3, 1, 13));

inline constexpr std::array<TextRow, 13> kMagicUserLevel4{{
    {1, 1, "charm monster "},
    {2, 2, "clothform "},
    {3, 3, "confusion "},
    {4, 4, "dimension door "},
    {5, 5, "growth of plants "},
    {6, 6, "hallucinatory terrain "},
    {7, 7, "ice storm/wall of ice "},
    {8, 8, "massmorph "},
    {9, 9, "polymorph other "},
    {10, 10, "polymorph self "},
    {11, 11, "remove curse "},
    {12, 12, "wall of fire "},
    {13, 13, "wizard eye "},
}};
// Reached by level rolls 65 to 75.
static_assert(CoversRange(kMagicUserLevel4, 1, 13));

inline constexpr std::array<TextRow, 13> kMagicUserLevel5{{
    {1, 1, "animate dead "},
    {2, 2, "cloudkill "},
    {3, 3, "conjure elemental "},
    {4, 4, "contact outer plane "},
    {5, 5, "dissolve "},
    {6, 6, "feeblemind "},
    {7, 7, "hold monster "},
    {8, 8, "magic jar "},
    {9, 9, "passwall "},
    {10, 10, "telekinesis "},
    {11, 11, "teleport "},
    {12, 12, "wall of stone "},
    {13, 13, "woodform "},
}};
// Level rolls 76 to 84 lead here. "dissolve" is also a druid spell of level 5.
static_assert(CoversRange(kMagicUserLevel5, 1, 13));

inline constexpr std::array<TextRow, 13> kMagicUserLevel6{{
    {1, 1, "anti-magic shell "},
    {2, 2, "death spell "},
    {3, 3, "disintigrate "},
    {4, 4, "geas "},
    {5, 5, "invisible stalker "},
    {6, 6, "lower water "},
    {7, 7, "move earth "},
    {8, 8, "projected image "},
    {9, 9, "reincarnation "},
    {10, 10, "stone to flesh "},
    {11, 11, "stoneform "},
    {12, 12, "wall of iron "},
    {13, 13, "weather control "},
}};
// The same spell can have another level on another list: "weather control" is level 6 here and
// level 7 for druids.
static_assert(CoversRange(kMagicUserLevel6, 1, 13));

inline constexpr std::array<TextRow, 13> kMagicUserLevel7{{
    {1, 1, "charm plant "},
    {2, 2, "create normal monsters "},
    {3, 3, "delayed blast fireball "},
    {4, 4, "iron form "},
    {5, 5, "lore "},
    {6, 6, "magic door "},
    {7, 7, "mass invisibility "},
    {8, 8, "power word stun "},
    {9, 9, "reverse gravity "},
    {10, 10, "statue "},
    {11, 11, "summon object "},
    {12, 12, "sword "},
    {13, 13, "teleport any object "},
}};
// Five level rolls of a hundred, 92 to 96, lead here.
static_assert(CoversRange(kMagicUserLevel7, 1, 13));

inline constexpr std::array<TextRow, 13> kMagicUserLevel8{{
    {1, 1, "clone "},
    {2, 2, "create magical monsters "},
    {3, 3, "dance "},
    {4, 4, "explosive cloud "},
    {5, 5, "force field "},
    {6, 6, "mass charm "},
    {7, 7, "mind barrier "},
    {8, 8, "permanence "},
    {9, 9, "polymorph any object "},
    {10, 10, "power word blind "},
    {11, 11, "steelform "},
    {12, 12, "symbol "},
    {13, 13, "travel "},
}};
// The last magic-user level with thirteen spells, and so the last where the first spell roll is
// kept.
static_assert(CoversRange(kMagicUserLevel8, 1, 13));

inline constexpr std::array<TextRow, 12> kMagicUserLevel9{{
    {1, 1, "contingency "},
    {2, 2, "create any monster "},
    {3, 3, "gate "},
    {4, 4, "heal "},
    {5, 5, "immunity "},
    {6, 6, "maze "},
    {7, 7, "meteor swarm "},
    {8, 8, "power word kill "},
    {9, 9, "prismatic wall "},
    {10, 10, "shapechange "},
    {11, 11, "survival "},
    {12, 12, "timestop "},
}};
// The check runs to 12 because this level has twelve spells. After a level roll of 100 the
// thirteen-sided roll is dropped, even when it is 12 or less, and a new one is made with this
// table's own die. A thirteenth spell would remove that extra roll.
static_assert(CoversRange(kMagicUserLevel9, 1, 12));

inline constexpr std::array<TextRow, 8> kClericLevel1{{
    {1, 1, "cure light wounds"},
    {2, 2, "detect evil"},
    {3, 3, "detect magic"},
    {4, 4, "light"},
    {5, 5, "protection from evil"},
    {6, 6, "purify food and water"},
    {7, 7, "remove fear"},
    {8, 8, "resist cold"},
}};
// Cleric and druid names have no trailing blank, because the joiner and the tag bring their own:
// "light" becomes "light (cleric)".
static_assert(CoversRange(kClericLevel1, 1, 8));

inline constexpr std::array<TextRow, 8> kClericLevel2{{
    {1, 1, "bless"},
    {2, 2, "find traps"},
    {3, 3, "hold person"},
    {4, 4, "know alignment"},
    {5, 5, "resist fire"},
    {6, 6, "silence 15' radius"},
    {7, 7, "snake charm"},
    {8, 8, "speak with animal"},
}};
static_assert(CoversRange(kClericLevel2, 1, 8));

inline constexpr std::array<TextRow, 8> kClericLevel3{{
    {1, 1, "continual light"},
    {2, 2, "cure blindness"},
    {3, 3, "cure disease"},
    {4, 4, "growth of animal"},
    {5, 5, "locate object"},
    {6, 6, "remove curse"},
    {7, 7, "speak with the dead"},
    {8, 8, "striking"},
}};
// Level rolls 59 to 76 lead here, and a 2 on the spell die then gives "cure blindness".
static_assert(CoversRange(kClericLevel3, 1, 8));

inline constexpr std::array<TextRow, 8> kClericLevel4{{
    {1, 1, "animate dead"},
    {2, 2, "create water"},
    {3, 3, "cure serious wounds"},
    {4, 4, "dispel magic"},
    {5, 5, "neutralize poison"},
    {6, 6, "protection from evil 10' radius"},
    {7, 7, "speak with plants"},
    {8, 8, "sticks to snakes"},
}};
static_assert(CoversRange(kClericLevel4, 1, 8));

inline constexpr std::array<TextRow, 8> kClericLevel5{{
    {1, 1, "commune"},
    {2, 2, "create food and water"},
    {3, 3, "cure critical wounds"},
    {4, 4, "dispel evil"},
    {5, 5, "insect plague"},
    {6, 6, "quest"},
    {7, 7, "raise dead"},
    {8, 8, "truesight"},
}};
// Reached by level rolls 89 to 95.
static_assert(CoversRange(kClericLevel5, 1, 8));

inline constexpr std::array<TextRow, 8> kClericLevel6{{
    {1, 1, "aerial servant"},
    {2, 2, "animate object"},
    {3, 3, "barrier"},
    {4, 4, "create normal animals"},
    {5, 5, "cureall"},
    {6, 6, "find the path"},
    {7, 7, "speak with monsters"},
    {8, 8, "word of recall"},
}};
static_assert(CoversRange(kClericLevel6, 1, 8));

inline constexpr std::array<TextRow, 8> kClericLevel7{{
    {1, 1, "earthquake"},
    {2, 2, "holy word"},
    {3, 3, "raise dead fully"},
    {4, 4, "restore"},
    {5, 5, "survival"},
    {6, 6, "travel"},
    {7, 7, "wish"},
    {8, 8, "wizardry"},
}};
// Needs a level roll of 100, so "wish" comes up once in 800 cleric spells on average, 1 in 100
// times 1 in 8.
static_assert(CoversRange(kClericLevel7, 1, 8));

inline constexpr std::array<TextRow, 4> kDruidLevel1{{
    {1, 1, "detect danger"},
    {2, 2, "faerie fire"},
    {3, 3, "locate"},
    {4, 4, "predict weather"},
}};
// With four spells to a level, each has a quarter of its level's share: 34 level rolls of a
// hundred lead here.
static_assert(CoversRange(kDruidLevel1, 1, 4));

inline constexpr std::array<TextRow, 4> kDruidLevel2{{
    {1, 1, "heat metal"},
    {2, 2, "obscure"},
    {3, 3, "produce fire"},
    {4, 4, "warp wood"},
}};
static_assert(CoversRange(kDruidLevel2, 1, 4));

inline constexpr std::array<TextRow, 4> kDruidLevel3{{
    {1, 1, "call lightning"},
    {2, 2, "hold animal"},
    {3, 3, "protection from poison"},
    {4, 4, "water breathing"},
}};
// Level rolls 59 to 76, as for the cleric. "water breathing" is a magic-user spell of level 3 too.
static_assert(CoversRange(kDruidLevel3, 1, 4));

inline constexpr std::array<TextRow, 4> kDruidLevel4{{
    {1, 1, "control temperature 10' radius"},
    {2, 2, "plant door"},
    {3, 3, "protection from lightning"},
    {4, 4, "summon animals"},
}};
static_assert(CoversRange(kDruidLevel4, 1, 4));

inline constexpr std::array<TextRow, 4> kDruidLevel5{{
    {1, 1, "anti-plant shell"},
    {2, 2, "control winds"},
    {3, 3, "dissolve"},
    {4, 4, "pass plant"},
}};
static_assert(CoversRange(kDruidLevel5, 1, 4));

inline constexpr std::array<TextRow, 4> kDruidLevel6{{
    {1, 1, "anti-animal shell"},
    {2, 2, "summon weather"},
    {3, 3, "transport through plants"},
    {4, 4, "turn wood"},
}};
static_assert(CoversRange(kDruidLevel6, 1, 4));

inline constexpr std::array<TextRow, 4> kDruidLevel7{{
    {1, 1, "creeping doom"},
    {2, 2, "metal to wood"},
    {3, 3, "summon elemental"},
    {4, 4, "weather control"},
}};
// Level 7 is the highest value in the druid's level rows. An eighth table would stay unused until
// a level row named it, and those rows are shared with the cleric.
static_assert(CoversRange(kDruidLevel7, 1, 4));

}  // namespace orv::spell_tables
