#include "treasure/menus/menus.h"

namespace orv {

namespace {

// Never black, never blinking.
int DrawMenuColour(Random& random) {
    return 1 + random.uniform(15);
}

void ShowTitle(Screen& out) {
    out.clear();
    out.gotoXY(24, 10);
    out.write("Orvanta Treasure Calculator");
}

void DrawMenu(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("Choose...");
    out.endLine();
    out.endLine();
    out.writeLine("                         (C)hange Color");
    out.writeLine("                         (R)oll Treasures/Display");
    out.writeLine("                         (H)elp");
    out.writeLine("                         (Q)uit");
}

}  // namespace

void DrawTitleColour(Random& random, RollerState& state) {
    state.menuColour = DrawMenuColour(random);
}

void RollHoardOfNextMenuPass(Random& random, RollerState& state, Hoard& hoard) {
    state.menuColour = DrawMenuColour(random);
    RollHoardOf(random, state, hoard);
}

void RunTreasure(Screen& out, Random& random, RollerState& state) {
    DrawTitleColour(random, state);
    out.setTextColour(state.menuColour);
    out.setBackground(0);
    state.quit = false;
    ShowTitle(out);
    out.readKey(Prompt::kTitle);
    do {
        state.menuColour = DrawMenuColour(random);
        out.setTextColour(state.menuColour);
        MainMenu(out, random, state);
    } while (!state.quit);
    out.clear();
}

void MainMenu(Screen& out, Random& random, RollerState& state) {
    DrawMenu(out);
    for (;;) {
        switch (out.readKey(Prompt::kMenu).ch) {
            case 'c':
            case 'C':
                return;
            case 'r':
            case 'R':
                RollDialogue(out, random, state);
                return;
            case 'h':
            case 'H':
                ShowHelp(out);
                return;
            case 'q':
            case 'Q':
                state.quit = true;
                return;
            default:
                break;  // any other key: nothing happens
        }
    }
}

}  // namespace orv
