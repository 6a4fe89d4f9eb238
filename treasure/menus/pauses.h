#pragma once

#include "common/screen.h"

namespace orv {

// "MORE" in black on light grey at column 70, row 25; waits for a key, then
// ends the line in the menu colour (the screen scrolls up one row).
void MorePause(Screen& out, int menuColour);
// "DONE" likewise; the line is not ended.
void DonePause(Screen& out);

}  // namespace orv
