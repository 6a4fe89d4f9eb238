#include "treasure/menus/pauses.h"

namespace orv {

namespace {

void ShowMarker(Screen& out, std::string_view marker) {
    out.gotoXY(70, 25);
    out.setBackground(7);
    out.setTextColour(0);
    out.writeMarker(marker);
}

}  // namespace

void MorePause(Screen& out, int menuColour) {
    ShowMarker(out, "MORE");
    out.readKey(Prompt::kMore);
    out.setBackground(0);
    out.setTextColour(menuColour);
    out.endLine();
}

void DonePause(Screen& out) {
    ShowMarker(out, "DONE");
    out.setBackground(0);
    out.readKey(Prompt::kDone);
}

}  // namespace orv
