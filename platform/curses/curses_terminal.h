// The real terminal under the screen model, on ncurses. RunOnTerminal owns
// the whole life of the full-screen view: it starts curses, runs the
// program on a Screen, and restores the terminal on every way out (normal
// end, the orderly stop, end of input, SIGINT, SIGTERM, SIGHUP).
#pragma once

#include <functional>

#include "common/random.h"
#include "common/screen.h"

namespace orv {

enum class OutputRule {
    // Standard input and output must both be terminals (treasure).
    RequireTerminal,
    // Standard input must be a terminal; when standard output is redirected
    // the screen is drawn on the controlling terminal (/dev/tty) instead, and
    // standard output stays free for the program's data (trmake).
    TerminalOrTty,
};

// A stop signal (SIGINT, SIGTERM, SIGHUP) arrived while body ran: it
// unwinds to RunOnTerminal, which restores the terminal before the program
// ends by that signal.
struct SignalArrived {
    int signalNumber;
};

// Runs body on a fresh screen and returns the exit status: 0 after a normal
// end, NNN after RuntimeStop (its line is written at the cursor, and after
// the terminal is restored the same line and its sentence go to standard
// error), 1 when the terminal cannot be used or the keyboard input ended
// (the work was not finished). A signal ends the program by that signal
// once the terminal is restored. afterRestore, when given, runs once the
// terminal is restored (also before a signal ends the program) and may
// change the status.
int RunOnTerminal(const char* programName, OutputRule rule,
                  const std::function<void(Screen&)>& body,
                  const std::function<int(int status)>& afterRestore = {});

}  // namespace orv
