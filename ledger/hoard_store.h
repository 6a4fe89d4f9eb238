// The hoards of a campaign file: each rolled hoard written as a row of
// hoards and one row of entries per coin metal and per piece, every entry
// with the id it keeps (c1 copper to c5 platinum; g1.. each gem, j1..
// jewelry, s1.. special treasures, m1.. magic items), and read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_settings.h"
#include "ledger/rolled_hoard.h"
#include "ledger/sqlite_db.h"

namespace orv::ledger {

enum class EntryKind { coins, gem, jewelry, special, magic };

// "coins", "gem", "jewelry", "special", "magic": the kind column.
const char* EntryKindKey(EntryKind kind);

struct StoredEntry {
    std::string id;
    EntryKind kind = EntryKind::coins;
    std::string name;       // the metal, gem, piece, special treasure or item
    long long count = 1;    // coins of the metal; 1 for a piece
    long long valueCp = 0;  // the whole entry as rolled; magic items 0
    std::string size;       // gems
    std::string purity;     // gems
    long long units = 0;    // special treasures sold by the unit
    std::string unit;
    std::string category;  // magic items
    std::vector<std::string> lines;
    std::vector<std::string> spells;
    std::string spellClass;
    std::optional<long long> charges;
    std::optional<long long> bonus;
    long long recovered = 0;  // coins carried out; 1 for a piece carried out
    bool sold = false;
    std::optional<long long> givenCp;  // a magic item's value when divided
    std::string holder;                // the member holding the piece; empty: none

    bool isPiece() const { return kind != EntryKind::coins; }
    std::size_t metal() const;  // coins: the metal's index
    // What the part carried out is worth: the coins taken, or the piece
    // (a magic item at its given value).
    long long recoveredCp() const;
};

struct StoredHoard {
    long long id = 0;
    std::string type;
    long long seed = 0;
    long long roll = 0;
    bool varySize = false;
    bool varyPurity = false;
    bool belowLevel9 = true;
    bool fileMissing = false;
    std::string tables;  // "potions:1a2b3c4d rings:09f8e7d6"
    std::string rolled;
    std::string source;  // "treasure" or "import"
    long long totalCp = 0;
    std::string state;  // "rolled", "recovered", "divided"
    std::string note;
    // Once divided:
    std::string divided;
    std::string sold;  // "gems,jewelry"
    long long sellRate = 0;
    long long saleCp = 0;
    long long worthCp = 0;
    double xpPerGp = 0;
    long long xp = 0;
    double xpLeftOver = 0;
    std::vector<StoredEntry> entries;

    const StoredEntry* find(std::string_view entry) const;
};

// Writes hoards within the caller's transaction, its statements prepared
// once for many.
class HoardWriter {
  public:
    explicit HoardWriter(const Database& db);
    // The new hoard's id. `rolled` is the roll's date, or when it was
    // added where the hoard does not say.
    long long add(const RolledHoard& hoard, std::string_view source, const std::string& now);

  private:
    void beginEntry(long long hoard, char letter, int number, EntryKind kind, std::string_view name,
                    long long count, long long valueCp);

    Statement hoard_;
    Statement entry_;
    int place_ = 0;
};

// The hoard named by the referee's text ("3"): its id, or status 2.
long long FindHoardId(const Database& db, std::string_view text);
StoredHoard LoadHoard(const Database& db, long long id);

// "15,000 copper pieces", "large flawless ruby", "incense, 12 sticks at
// 5 gp each", "war hammer +2".
std::string EntryDescription(const StoredEntry& entry);
// What `amount` of the entry (coins) or the piece weighs, in coins.
long long EntryWeight(const StoredEntry& entry, const Settings& settings, long long amount);

}  // namespace orv::ledger
