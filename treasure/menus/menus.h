// The roller's screens: title and main loop, the main menu, the roll
// dialogue and the help screen.
#pragma once

#include "common/random.h"
#include "common/screen.h"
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
char ChooseTreasureLetter(Screen& out);
void RollAndShowHoard(Screen& out, Random& random, RollerState& state);

}  // namespace orv
