// A hoard as the ledger takes it in: what was rolled, typed, whether it
// comes from treasure's own roll (treasure --campaign) or from a line of
// treasure --roll --json (trledger import).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/tables/table_digest.h"

namespace orv::ledger {

// The five metals, from the least valuable; their ids in a hoard are c1
// (copper) to c5 (platinum), whichever the hoard holds.
enum class Metal : std::size_t { copper, silver, electrum, gold, platinum };
constexpr std::size_t kMetalCount = 5;
constexpr std::array<long long, kMetalCount> kCopperPerCoin{1, 10, 50, 100, 500};
constexpr std::array<const char*, kMetalCount> kMetalNames{"copper", "silver", "electrum", "gold",
                                                           "platinum"};
constexpr std::array<const char*, kMetalCount> kMetalAbbreviations{"cp", "sp", "ep", "gp", "pp"};
constexpr long long kCopperPerGold = 100;
static_assert(kCopperPerCoin[static_cast<std::size_t>(Metal::gold)] == kCopperPerGold);

using Coins = std::array<long long, kMetalCount>;

struct RolledGem {
    int count = 1;
    std::string name;
    std::string size;       // the size word, or empty
    std::string purity;     // the purity word, or empty
    long long valueGp = 0;  // one gem
};

struct RolledJewel {
    std::string name;
    long long valueGp = 0;
};

struct RolledSpecial {
    std::string name;
    long long valueGp = 0;  // each unit, for goods sold by the unit
    int units = 0;          // 0: not sold by the unit
    std::string unit;
};

struct RolledMagicItem {
    std::string category;            // "scroll", as in the JSON of rolls
    std::string text;                // the item on one line
    std::vector<std::string> lines;  // the lines as shown, when more than one
    std::vector<std::string> spells;
    std::string spellClass;  // "magic user", "cleric", "druid", or empty
    std::optional<long long> charges;
    std::optional<long long> bonus;
};

struct RolledHoard {
    char type = 'A';  // upper case, A to V
    std::uint32_t seed = 0;
    int roll = 1;
    bool varySize = false;
    bool varyPurity = false;
    bool belowLevel9 = true;
    bool fileMissing = false;
    std::string rolled;  // local date and time of the roll; empty: not known
    TableDigests tables;
    Coins coins{};  // coins, not thousands
    std::vector<RolledGem> gems;
    std::vector<RolledJewel> jewelry;
    std::vector<RolledSpecial> specials;
    std::vector<RolledMagicItem> magicItems;
};

// What the hoard is worth as rolled, in copper pieces; magic items count 0.
long long RolledWorthCp(const RolledHoard& hoard);

// Adds a further line of the item above (a scroll's second spell, as the
// older JSON and the screens give it) to `item`, whose lines hold its first
// line as shown: its text grows by the line's words.
void AddItemLine(RolledMagicItem& item, std::string_view line);
// Once every line is in: an item of one line keeps no lines.
void DropSingleLines(RolledHoard& hoard);

// A text as one line: its blanks at the ends dropped, runs of blanks
// between words made one.
std::string Words(std::string_view line);

// Reads one line of treasure --roll --json. Each magic item is one entry
// (category, text, lines, spells, spell_class, charges, bonus); an entry of
// the older form that only continues the item above (a text that starts
// with blanks) joins it. Throws LedgerError (status 2) naming what is wrong.
RolledHoard ReadRolledHoardJson(std::string_view line);

// The limits a line is held to, so that every sum of a campaign stays exact.
constexpr long long kMostCoins = 1'000'000'000;    // of one metal
constexpr long long kMostValueGp = 1'000'000'000;  // of one piece, or one unit
constexpr long long kMostPieces = 100'000;         // gems, jewelry, specials, items
constexpr std::size_t kMostTextBytes = 1000;       // a name or an item's text

}  // namespace orv::ledger
