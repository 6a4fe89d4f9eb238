// The roller's screens: title and main loop, the main menu, the roll
// dialogue and the help screen.
#pragma once

#include <optional>

#include "common/random.h"
#include "common/screen.h"
#include "treasure/record/hoard.h"
#include "treasure/state.h"

namespace orv {

// The whole program: title, main menu passes until Q, a cleared screen.
void RunTreasure(Screen& out, Random& random, RollerState& state);

void MainMenu(Screen& out, Random& random, RollerState& state);
void RollDialogue(Screen& out, Random& random, RollerState& state);
void ShowHelp(Screen& out);

// The parts of the roll dialogue, each on its own.
RollOptions AskRollOptions(Screen& out);
void ShowTreasureTypes(Screen& out);

// The last letter with a row in the table of treasure types; P to V are
// the individual treasures, chosen below it.
constexpr char kLastListedLetter = 'o';

// The average value the table of treasure types lists for a letter (either
// case): a number of gold pieces for A to M, "special" for N and O, no row
// for P to V. A fixed figure of the game's, not measured from the files.
struct ListedAverage {
    bool hasRow = false;
    std::optional<long> gp;
};
ListedAverage ListedAverageOf(char treasureLetter);
char ChooseTreasureLetter(Screen& out);
// Rolls the hoard of the state's letter and options, then shows it screen
// by screen up to DONE; the state's recorder, when set, is handed the roll.
void RollAndShowHoard(Screen& out, Random& random, RollerState& state);
// Rolls the hoard alone, on the values read beforehand when the state has
// them, else on the letter's treasure-type file read now.
void RollHoardOf(Random& random, RollerState& state, Hoard& hoard);

// A session that rolls one letter again and again from the first menu (as
// a batch roll does) without its menus, dialogue and screens: the same
// draws, so the same hoards. The title's colour is drawn first, then before
// each hoard the colour of its menu pass. The state's letter and options
// are rolled.
void DrawTitleColour(Random& random, RollerState& state);
void RollHoardOfNextMenuPass(Random& random, RollerState& state, Hoard& hoard);

}  // namespace orv
