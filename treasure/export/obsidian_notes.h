// Notes for Obsidian's Dice Roller plugin: a table as a lookup table whose
// header is its die (`dice: 1d100`), each row with the rolls that give it,
// and a block id under it, so that `dice: [[NAME#^ID]]` rolls it from any
// note; a {NAME} in a text is such an inline roll, so the nested draw
// rolls in the note. A treasure type is a table of its kinds to roll one
// by one.
#pragma once

#include <string>

#include "treasure/export/drawn_tables.h"
#include "treasure/export/treasure_type_kinds.h"

namespace orv {

// The note's text; its file is NoteName(table.name) + ".md".
std::string ObsidianTableNote(const DrawnTable& table);

// The note's text; its file is type.fileName() + ".md".
std::string ObsidianTreasureTypeNote(const TreasureTypeKinds& type);

// `dice: [[NOTE#^ID]]`: the inline roll of the table of that name.
std::string InlineTableRoll(const std::string& name);

}  // namespace orv
