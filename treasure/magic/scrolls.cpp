// Scrolls: most are one text. Cursed scrolls name their curse, scrolls of
// spell catching the levels they catch, and delay, repetition and spell
// scrolls their spells from one of the three spell lists.
#include "treasure/magic/magic.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace scroll_table;

// The chosen list names the spells and its tag; a row of the referee's
// without a list leaves the scroll's text alone.
void NameSpellsOfOneList(RollContext& context, MagicEntry& item) {
    const SpellList list = RollOn(context.random, context.tables.scrollSpellLists).list;
    if (list != SpellList::none) {
        RollSpells(context, list, item);
    }
}

}  // namespace

void RollScroll(RollContext& context, MagicEntry& item) {
    const ScrollRow& scroll = RollOn(context.random, context.tables.scrolls);
    std::string& line = item.lines.back();
    context.addShown(line, scroll.text);
    switch (scroll.followUp) {
        case none:
            break;
        case curse:
            context.addShown(line, RollText(context.random, context.tables.scrollCurses));
            break;
        case caughtLevels:
            context.addShown(line, RollText(context.random, context.tables.scrollSpellCatching));
            break;
        case oneSpell:
            context.work.spellCount = 1;
            NameSpellsOfOneList(context, item);
            break;
        case severalSpells:
            context.work.spellCount =
                RollOn(context.random, context.tables.scrollSpellCounts).spells;
            NameSpellsOfOneList(context, item);
            break;
    }
}

}  // namespace orv
