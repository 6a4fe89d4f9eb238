// Scrolls: most are one text. Cursed scrolls name their curse, scrolls of
// spell catching the levels they catch, and delay, repetition and spell
// scrolls their spells from one of the three spell lists.
#include "treasure/magic/magic.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace scroll_table;

// The chosen list writes the spells and its tag, and ends the line; a row
// of the referee's without a list ends the line after the scroll's text.
void NameSpellsOfOneList(Screen& out, Random& random, std::int16_t spellCount,
                         const RollTables& tables) {
    const SpellList list = RollOn(random, tables.scrollSpellLists).list;
    if (list == SpellList::none) {
        out.endLine();
        return;
    }
    RollSpellsFrom(out, random, spellCount, list, tables);
}

}  // namespace

void RollScrollFrom(Screen& out, Random& random, std::int16_t& spellCount,
                    const RollTables& tables) {
    const ScrollRow& scroll = RollOn(random, tables.scrolls);
    WriteShown(out, scroll.text, random, tables);
    switch (scroll.followUp) {
        case none:
            out.endLine();
            break;
        case curse:
            WriteShown(out, RollText(random, tables.scrollCurses), random, tables);
            out.endLine();
            break;
        case caughtLevels:
            WriteShown(out, RollText(random, tables.scrollSpellCatching), random, tables);
            out.endLine();
            break;
        case oneSpell:
            spellCount = 1;
            NameSpellsOfOneList(out, random, spellCount, tables);
            break;
        case severalSpells:
            spellCount = RollOn(random, tables.scrollSpellCounts).spells;
            NameSpellsOfOneList(out, random, spellCount, tables);
            break;
    }
}

void RollScroll(Screen& out, Random& random, std::int16_t& spellCount) {
    RollScrollFrom(out, random, spellCount, BuiltInTables());
}

}  // namespace orv
