// trmake: writes one treasure-type file from a form of nine rows. With an
// empty file name the 25 lines go to the standard output; when that is
// redirected, the form is drawn on the terminal itself.
#include <unistd.h>

#include <cstdio>

#include "platform/curses/curses_terminal.h"
#include "trmake/line_warnings.h"
#include "trmake/options.h"
#include "trmake/trmake.h"

int main(int argc, char* argv[]) {
    const orv::trmake::CommandLineOutcome commandLine = orv::trmake::ParseCommandLine(argc, argv);
    if (!commandLine.run) {
        return orv::WriteCommandLineStop("trmake", commandLine);
    }
    const orv::trmake::Output output{{}, STDOUT_FILENO, isatty(STDOUT_FILENO) == 1};
    orv::trmake::CompletedForm form;
    const int status = orv::RunOnTerminal(
        "trmake", orv::OutputRule::TerminalOrTty,
        [&](orv::Screen& screen) { form = orv::trmake::MakeTreasureFile(screen, output); });
    // Only now is the terminal restored, so the warnings stay in view.
    if (status == 0) {
        for (const std::string& warning : orv::trmake::LineWarnings(form)) {
            std::fprintf(stderr, "%s\n", warning.c_str());
        }
    }
    return status;
}
