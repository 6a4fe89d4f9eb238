// Magic items: the allotment by treasure letter and one table routine per
// category. Each routine rolls one item on the tables in force onto the
// item's last line (lead text such as "ring of " may stand there already)
// and adds any further lines the item takes; it notes what the tables
// decided in the entry. None of them draws anything.
#pragma once

#include <cstdint>

#include "treasure/hoard/roll_context.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/record/hoard.h"
#include "treasure/state.h"

namespace orv {

// The items of a hoard: the letter allots them, all drawn before the first
// item is rolled, and they are rolled category by category.
void RollMagicItems(RollContext& context, char treasureLetter, std::vector<MagicEntry>& items);

void RollPotion(RollContext& context, MagicEntry& item);
// A scroll of spells sets the session's spell count to its number of spells.
void RollScroll(RollContext& context, MagicEntry& item);
// Names the session's spell count of spells from one list, its tag after
// the last.
void RollSpells(RollContext& context, scroll_table::SpellList list, MagicEntry& item);
// The rest of a line that begins "ring of ".
void RollRing(RollContext& context, MagicEntry& item);
void RollWandStaffRod(RollContext& context, MagicEntry& item);
void RollMiscItem(RollContext& context, MagicEntry& item);
void RollArmor(RollContext& context, MagicEntry& item);
// Below level 9 the simple forms, one table of finished texts; otherwise the
// full forms, which keep the session's weapon record.
void RollMissileWeapon(RollContext& context, MagicEntry& item);
void RollSword(RollContext& context, MagicEntry& item);
void RollOtherWeapon(RollContext& context, MagicEntry& item);

// Draws the extra property of a full-form weapon.
WeaponSpecial RollWeaponSpecial(RollContext& context, bool isSword, bool talentOnly);

}  // namespace orv
