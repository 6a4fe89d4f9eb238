// Scrolls: most are one text. Cursed scrolls name their curse, scrolls of
// spell catching the levels they catch, and delay, repetition and spell
// scrolls their spells from one of the three spell lists.
#include <array>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/tables.h"

namespace orv {
namespace {

using namespace scroll_table;

constexpr std::array<TextRow, 6> kCurses{{
    {1, 1, "reader turns into a frog"},
    {2, 2, "wandering monster appears"},
    {3, 3, "one magic item of the reader disappears"},
    {4, 4, "reader loses one level"},
    {5, 5, "reader must reroll Prime Requisite score"},
    {6, 6, "take twice as long to heal, magic heals half as much"},
}};
static_assert(CoversRange(kCurses, 1, 6));

constexpr std::array<TextRow, 4> kCaughtLevels{{
    {1, 4, "(1st or 2nd level spells)"},
    {5, 7, "(1st to 4th level spells)"},
    {8, 9, "(1st to 6th level spells)"},
    {10, 10, "(1st to 8th level spells)"},
}};
static_assert(CoversRange(kCaughtLevels, 1, 10));

struct SpellCountRow {
    int low;
    int high;
    std::int16_t spells;
};

constexpr std::array<SpellCountRow, 3> kSpellsOnSpellScroll{{
    {1, 50, 1},
    {51, 83, 2},
    {84, 100, 3},
}};
static_assert(CoversRange(kSpellsOnSpellScroll, 1, 100));

using SpellListRoll = void (*)(Screen&, Random&, std::int16_t);

struct SpellListRow {
    int low;
    int high;
    SpellListRoll nameSpells;
};

constexpr std::array<SpellListRow, 3> kSpellLists{{
    {1, 70, RollMagicUserSpell},
    {71, 95, RollClericSpell},
    {96, 100, RollDruidSpell},
}};
static_assert(CoversRange(kSpellLists, 1, 100));

// The chosen list writes the spells and its tag, and ends the line.
void NameSpellsOfOneList(Screen& out, Random& random, std::int16_t spellCount) {
    RollOn(random, kSpellLists).nameSpells(out, random, spellCount);
}

}  // namespace

void RollScroll(Screen& out, Random& random, std::int16_t& spellCount) {
    const ScrollRow& scroll = LookUp(kScrolls, PercentRoll(random));
    out.write(scroll.text);
    switch (scroll.followUp) {
        case none:
            out.endLine();
            break;
        case curse:
            out.writeLine(RollText(random, kCurses));
            break;
        case caughtLevels:
            out.writeLine(RollText(random, kCaughtLevels));
            break;
        case oneSpell:
            spellCount = 1;
            NameSpellsOfOneList(out, random, spellCount);
            break;
        case severalSpells:
            spellCount = RollOn(random, kSpellsOnSpellScroll).spells;
            NameSpellsOfOneList(out, random, spellCount);
            break;
    }
}

}  // namespace orv
