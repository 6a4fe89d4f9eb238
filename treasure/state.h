// The few values that live for the whole run of the roller. The main loop
// owns one RollerState and hands it on by reference.
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "treasure/hoard/treasure_file.h"

namespace orv {

// Upper and lower case name the same treasure type.
inline char LowerTreasureLetter(char treasureLetter) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(treasureLetter)));
}
inline char UpperTreasureLetter(char treasureLetter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(treasureLetter)));
}

// Letters A to O are lair hoards, their coins counted in thousands; P to V
// are individual treasures.
inline bool CountsThousands(char treasureLetter) {
    const char lower = LowerTreasureLetter(treasureLetter);
    return lower >= 'a' && lower <= 'o';
}

struct RollOptions {
    bool varySize = false;
    bool varyPurity = false;
    bool belowLevel9 = true;
};

struct HoardCounts {
    std::int16_t copper = 0;
    std::int16_t silver = 0;
    std::int16_t electrum = 0;
    std::int16_t gold = 0;
    std::int16_t platinum = 0;
    std::int16_t gems = 0;
    std::int16_t jewelry = 0;
    std::int16_t specials = 0;
    bool magicItems = false;

    bool operator==(const HoardCounts&) const = default;
};

// The extra property of a full-form weapon: an enemy kind with an extra
// bonus against it, or a talent.
struct WeaponSpecial {
    std::string enemyKind;
    std::string talent;
    std::int16_t extraBonus = 0;
};

// The shared record of the weapon tables with its two mode flags.
struct WeaponRecord {
    WeaponSpecial special;
    bool isSword = false;
    bool talentOnly = false;
};

// The gem list's working variables, owned by the roll dialogue.
struct GemWork {
    double value = 0.0;
    std::string sizeText;
    std::string purityText;
};

// What the roll routines of a session share from one roll to the next: the
// gem list's working variables, the number of spells of the last scroll of
// spells, and the weapon tables' record.
struct RollWork {
    GemWork gems;
    std::int16_t spellCount = 0;
    WeaponRecord weapon;
};

class RollRecorder;
struct RollTables;
const RollTables& BuiltInTables();

struct RollerState {
    int menuColour = 7;
    bool quit = false;
    char treasureLetter = 'a';
    RollOptions options;
    HoardCounts hoard;
    RollWork work;
    // Where the treasure-type files are looked for, in order; "" is the
    // current directory.
    std::vector<std::string> treasureFolders{""};
    // Told of every roll, when set.
    RollRecorder* recorder = nullptr;
    // When set, the values of the letter's treasure-type file, read once for
    // many rolls of one letter (statistics). Otherwise every roll reads the
    // file anew, so that a file changed between rolls counts at once.
    const std::array<std::int16_t, kTreasureFileValues>* treasureValues = nullptr;
    // The tables every hoard is rolled on.
    const RollTables* tables = &BuiltInTables();
};

}  // namespace orv
