// The three spell lists a scroll can carry. Each call names its spells on
// the line the scroll's prefix began, one spell per line when there are
// several, and ends with the list's tag.
#include <cstddef>
#include <span>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/spell_tables.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using scroll_table::SpellList;
using spell_tables::SpellLevelRow;

// One spell list as the tables in force hold it: its levels by the level
// d100, the spells of each level, the die drawn for every spell and the tag
// written after the last spell.
struct SpellListTables {
    Table<SpellLevelRow> levels;
    std::span<const Table<TextRow>> spells;  // level 1 first
    int spellDie;
    std::string_view tag;
};

SpellListTables ListOf(const RollTables& tables, SpellList list) {
    switch (list) {
        case SpellList::cleric:
            return {tables.spellLevels[1], tables.clericSpells, spell_tables::kClericSpellDie,
                    " (cleric)"};
        case SpellList::druid:
            return {tables.spellLevels[2], tables.druidSpells, spell_tables::kDruidSpellDie,
                    " (druid)"};
        case SpellList::magicUser:
        case SpellList::none:
            break;
    }
    return {tables.spellLevels[0], tables.magicUserSpells, spell_tables::kMagicUserSpellDie,
            " (magic user)"};
}

// Further spells stand under the first one, behind an indent as long as
// "spell scroll of " and "delay scroll of ".
constexpr std::string_view kJoiner = " &";
constexpr std::string_view kIndent = "                ";
static_assert(kIndent.size() == std::string_view("spell scroll of ").size());
static_assert(kIndent.size() == std::string_view("delay scroll of ").size());

// The level d100, then the spell die. A level whose spells do not fill the
// die (the magic-user's ninth) throws that roll away and draws a fresh die
// of its own size. A level of the referee's without spells names none.
std::string_view RollSpellText(Random& random, const SpellListTables& list) {
    const int level = LookUp(list.levels, PercentRoll(random)).level;
    int spell = Roll(random, list.spellDie);
    if (level < 1) {
        return {};
    }
    const Table<TextRow> spells = list.spells[static_cast<std::size_t>(level - 1)];
    if (spells.die() != list.spellDie) {
        spell = Roll(random, spells.die());
    }
    return LookUp(spells, spell).text;
}

}  // namespace

void RollSpellsFrom(Screen& out, Random& random, std::int16_t spellCount, SpellList list,
                    const RollTables& tables) {
    const SpellListTables spellList = ListOf(tables, list);
    for (int spell = 1; spell <= spellCount; ++spell) {
        WriteShown(out, RollSpellText(random, spellList), random, tables);
        if (spell < spellCount) {
            out.writeLine(kJoiner);
            out.write(kIndent);
        } else {
            out.writeLine(spellList.tag);
        }
    }
}

void RollMagicUserSpell(Screen& out, Random& random, std::int16_t spellCount) {
    RollSpellsFrom(out, random, spellCount, SpellList::magicUser, BuiltInTables());
}

void RollClericSpell(Screen& out, Random& random, std::int16_t spellCount) {
    RollSpellsFrom(out, random, spellCount, SpellList::cleric, BuiltInTables());
}

void RollDruidSpell(Screen& out, Random& random, std::int16_t spellCount) {
    RollSpellsFrom(out, random, spellCount, SpellList::druid, BuiltInTables());
}

}  // namespace orv
