// The three spell lists a scroll can carry. Each call names its spells on
// the line the scroll's prefix began, one spell per line when there are
// several, and closes with the list's tag.
#include <cstddef>
#include <string>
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
    TableSeries<TextRow> spells;  // level 1 first
    int spellDie;
    std::string_view tag;
    SpellClass spellClass;
};

SpellListTables ListOf(const RollTables& tables, SpellList list) {
    switch (list) {
        case SpellList::cleric:
            return {tables.get<"cleric-levels">(), tables.series<"cleric-spells">(),
                    spell_tables::kClericSpellDie, " (cleric)", SpellClass::cleric};
        case SpellList::druid:
            return {tables.get<"druid-levels">(), tables.series<"druid-spells">(),
                    spell_tables::kDruidSpellDie, " (druid)", SpellClass::druid};
        case SpellList::magicUser:
        case SpellList::none:
            break;
    }
    return {tables.get<"magic-user-levels">(), tables.series<"magic-user-spells">(),
            spell_tables::kMagicUserSpellDie, " (magic user)", SpellClass::magicUser};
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

std::string WithoutOuterBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

void RollSpells(RollContext& context, SpellList list, MagicEntry& item) {
    const SpellListTables spellList = ListOf(context.tables, list);
    item.spellClass = spellList.spellClass;
    const std::int16_t spellCount = context.work.spellCount;
    for (int spell = 1; spell <= spellCount; ++spell) {
        std::string& line = item.lines.back();
        const std::size_t start = line.size();
        context.addShown(line, RollSpellText(context.random, spellList));
        item.spells.push_back(WithoutOuterBlanks(std::string_view(line).substr(start)));
        if (spell < spellCount) {
            line += kJoiner;
            item.lines.emplace_back(kIndent);
        } else {
            line += spellList.tag;
        }
    }
}

}  // namespace orv
