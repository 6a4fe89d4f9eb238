// Magic items: the allotment by treasure letter and one table routine per
// category. Every routine writes at the cursor, at the start of a line, and
// ends its own line(s); none of them pages. Each routine rolls on the tables
// given ("...From"); the shorter forms roll on the program's own tables.
#pragma once

#include <cstdint>

#include "common/random.h"
#include "common/screen.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/state.h"

namespace orv {

struct HoardRecord;

// The "Magical Treasures" screen of one hoard; the record, when given,
// notes every item line with its category.
void RollMagicItems(Screen& out, Random& random, bool belowLevel9, char treasureLetter,
                    std::int16_t& spellCount, WeaponRecord& weapon, HoardRecord* record = nullptr,
                    const RollTables& tables = BuiltInTables());

void RollPotion(Screen& out, Random& random);
void RollScroll(Screen& out, Random& random, std::int16_t& spellCount);
void RollMagicUserSpell(Screen& out, Random& random, std::int16_t spellCount);
void RollClericSpell(Screen& out, Random& random, std::int16_t spellCount);
void RollDruidSpell(Screen& out, Random& random, std::int16_t spellCount);
// Writes the rest of a line that the caller began with "ring of ".
void RollRing(Screen& out, Random& random);
void RollWandStaffRod(Screen& out, Random& random);
void RollMiscItem(Screen& out, Random& random);
void RollArmor(Screen& out, Random& random);

void RollPotionFrom(Screen& out, Random& random, const RollTables& tables);
void RollScrollFrom(Screen& out, Random& random, std::int16_t& spellCount,
                    const RollTables& tables);
// Names the spells of a scroll from one list, its tag after the last.
void RollSpellsFrom(Screen& out, Random& random, std::int16_t spellCount,
                    scroll_table::SpellList list, const RollTables& tables);
void RollRingFrom(Screen& out, Random& random, const RollTables& tables);
void RollWandStaffRodFrom(Screen& out, Random& random, const RollTables& tables);
void RollMiscItemFrom(Screen& out, Random& random, const RollTables& tables);
void RollArmorFrom(Screen& out, Random& random, const RollTables& tables);

// Draws the extra property of a full-form weapon; writes nothing.
WeaponSpecial RollWeaponSpecial(Random& random, bool isSword, bool talentOnly,
                                const RollTables& tables = BuiltInTables());

// The simple forms, for characters below level 9.
void RollMissileWeapon(Screen& out, Random& random);
void RollSword(Screen& out, Random& random);
void RollOtherWeapon(Screen& out, Random& random);
void RollMissileWeaponFrom(Screen& out, Random& random, const RollTables& tables);
void RollSwordFrom(Screen& out, Random& random, const RollTables& tables);
void RollOtherWeaponFrom(Screen& out, Random& random, const RollTables& tables);
// The full forms, for characters of level 9 and above.
void RollMissileWeapon(Screen& out, Random& random, WeaponRecord& weapon);
void RollSword(Screen& out, Random& random, WeaponRecord& weapon);
void RollOtherWeapon(Screen& out, Random& random, WeaponRecord& weapon);
void RollMissileWeaponFrom(Screen& out, Random& random, WeaponRecord& weapon,
                           const RollTables& tables);
void RollSwordFrom(Screen& out, Random& random, WeaponRecord& weapon, const RollTables& tables);
void RollOtherWeaponFrom(Screen& out, Random& random, WeaponRecord& weapon,
                         const RollTables& tables);

}  // namespace orv
