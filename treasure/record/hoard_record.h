// What one roll showed, kept beside the screen: the lines the screen ended
// while the hoard was shown, and the same hoard as data for scripts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "treasure/magic/allotment.h"
#include "treasure/state.h"
#include "treasure/tables/table_digest.h"

namespace orv {

struct GemEntry {
    int count = 0;
    std::string name;    // "agate", "starstone", "golden yellow tristal"
    std::string size;    // the size word shown, or empty
    std::string purity;  // the purity word shown, or empty
    long valueGp = 0;    // one gem, as shown; a tristal's hundreds multiplied out
};

struct JewelEntry {
    std::string name;
    long valueGp = 0;
};

struct SpecialEntry {
    std::string name;
    long valueGp = 0;  // each unit, for goods sold by the unit
    int units = 0;     // 0: not sold by the unit
    std::string unit;  // "stick", "vial", "sqr yrd", "cn", "bottle"
};

struct MagicEntry {
    MagicCategory category;
    std::string text;            // one line as shown
    bool continuesItem = false;  // a further line of the item above (a scroll's spells)
};

struct HoardRecord {
    char letter = 'a';  // lower case
    RollOptions options;
    std::uint32_t seed = 0;
    int roll = 0;         // 1 for the first roll of the session
    std::string started;  // local date and time the roll began
    TableDigests tables;  // the referee's table files in force
    bool fileMissing = false;
    HoardCounts counts;
    std::vector<GemEntry> gems;
    std::vector<JewelEntry> jewelry;
    std::vector<SpecialEntry> specials;
    std::vector<MagicEntry> magicItems;  // noted from the lines, so only where they are kept
    MagicCounts magicAllotted{};         // items of each category
    std::vector<std::string> lines;      // every line shown, once, in the order written
    bool shown = false;                  // reached DONE
};

// Told of every roll of a session. The roll dialogue fills in the record it
// is handed while the hoard is shown.
class RollRecorder {
  public:
    virtual ~RollRecorder() = default;
    virtual HoardRecord& beginRoll(char treasureLetter, const RollOptions& options) = 0;
    // The roll reached DONE (before its key is read).
    virtual void rollShown() = 0;
    // Whether the record keeps the lines shown (and so the magic items'
    // texts). Statistics need only the values and counts.
    virtual bool keepsLines() const { return true; }
};

}  // namespace orv
