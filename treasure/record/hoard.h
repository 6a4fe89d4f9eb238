// A hoard as data: what one roll gave, part by part, with what the tables
// decided about each thing, and the roll it came from. The roll routines
// fill it and draw nothing; the screens, the log, --roll's text and JSON,
// Markdown and the statistics are each drawn from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/magic/magic_category.h"
#include "treasure/state.h"
#include "treasure/tables/table_digest.h"

namespace orv {

// One line of the gem list: the gems of one kind, which share one size,
// one purity and one value.
struct GemEntry {
    int count = 0;
    std::string name{};    // "agate", "starstone", "golden yellow tristal"
    std::string size{};    // the size word shown, without its blank; empty when none
    std::string purity{};  // the purity word shown, without its blank; empty when none
    long valueGp = 0;      // one gem, as shown; a tristal's hundreds multiplied out
    bool tristal = false;  // shown by its colour, its value in hundreds of gp
};

struct JewelEntry {
    std::string name{};       // empty for a value whose list names nothing
    long valueGp = 0;         // as counted
    std::string valueText{};  // as shown before " gp" ("1000")
};

struct SpecialEntry {
    std::string name{};
    long valueGp = 0;    // each unit, for goods sold by the unit
    int units = 0;       // 0: not sold by the unit
    std::string unit{};  // "stick", "vial", "sqr yrd", "cn", "bottle"
    // The words shown around the number of units: " each stick (" and
    // " stick(s))".
    std::string unitsBefore{};
    std::string unitsAfter{};
};

// What a count of units takes after the unit: "3 sticks", but "12 sqr yrd"
// and "4 cn" (an abbreviation takes no s) and "1 stick".
std::string_view UnitPluralEnding(long long units, std::string_view unit);

// The list a scroll's spells come from.
enum class SpellClass { none, magicUser, cleric, druid };

// "magic user", "cleric", "druid"; empty for none.
std::string_view SpellClassName(SpellClass spellClass);

// One magic item. Most take one line; a scroll of several spells takes one
// line per spell.
struct MagicEntry {
    MagicCategory category = MagicCategory::none;
    // The lines as written, each without its line end; a line may end in a
    // blank the screen shows ("plate mail +2 ").
    std::vector<std::string> lines{};

    // What the tables decided, where the item has it.
    std::vector<std::string> spells{};  // a scroll's spells, in order, without blanks at the ends
    SpellClass spellClass = SpellClass::none;  // the list they come from
    std::optional<int> charges{};              // a wand's or staff's
    std::optional<int> bonus{};                // a full-form weapon's, ammunition's or armor's "+2"
    WeaponSpecial special{};                   // a full-form weapon's extra property
    std::optional<int> quantity{};             // pieces of ammunition
    bool intelligent = false;                  // a sword of level 9 and above
    std::string power{};                       // armor's special power
    std::optional<int> wishes{};               // a ring of wishes', when its text gives a number
};

// The item on one line, as the Markdown and the JSON show it: the words of
// its lines, one blank between them.
std::string MagicItemText(const MagicEntry& item);

struct Hoard {
    // The roll it came from.
    char letter = 'a';  // lower case
    RollOptions options{};
    std::uint32_t seed = 0;    // the session's
    int roll = 0;              // 1 for the first roll of the session
    TableDigests tables{};     // the referee's table files in force
    bool fileMissing = false;  // the letter's treasure-type file was not found

    // The make-up the file's dice gave: the coins of each metal as shown
    // (thousands for A to O, each for P to V), and how many gems, pieces of
    // jewelry and special treasures there are, and whether magic items.
    HoardCounts counts{};
    std::vector<GemEntry> gems{};  // in listing order
    std::vector<JewelEntry> jewelry{};
    std::vector<SpecialEntry> specials{};
    std::vector<MagicEntry> magicItems{};  // in listing order, category by category
};

// The magic items of each category.
MagicCounts MagicItemsByCategory(const Hoard& hoard);

}  // namespace orv
