// treasure: the referee's treasure roller.
#include "platform/curses/curses_terminal.h"
#include "treasure/menus/menus.h"

int main() {
    return orv::RunOnTerminal("treasure", orv::OutputRule::RequireTerminal, [](orv::Screen& out) {
        orv::TwisterRandom random(orv::FreshSeed());
        orv::RollerState state;
        orv::RunTreasure(out, random, state);
    });
}
