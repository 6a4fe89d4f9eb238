// One row of the screen as the page shows it: its characters as UTF-8 text
// (HTML-escaped), one a column and a wide one for its two, in runs of one
// colour, each run a span whose classes name the colours:
//   fgN     text colour N, 0..15
//   bgN     background colour N, 0..7
//   blink   blinking text
//   cursor  the cell under the cursor, a span of its own
// and inside them a span of class "wide" for each character two columns wide.
// The page's style sheet gives the classes their PC colours, so a row's text
// can be selected and copied, and a test can read each cell's colours.
#pragma once

#include <string>

#include "common/screen.h"

namespace orv::web {

// cursorColumn is 1..80 when the cursor stands on this row, 0 otherwise.
// A control character shows as '?', as on the terminal.
std::string RowMarkup(const Screen& screen, int row, int cursorColumn);

}  // namespace orv::web
