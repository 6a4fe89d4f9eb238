// trmake in the browser: the file is made in the saved folder, the current
// directory, which the page keeps in the browser's storage. An empty name
// shows the 25 lines on the screen, as the terminal program does when its
// output is the terminal. The warnings about lines treasure will not read
// as typed show under the screen.
#include <unistd.h>

#include "platform/web/page.h"
#include "platform/web/web_terminal.h"
#include "trmake/line_warnings.h"
#include "trmake/trmake.h"

int main() {
    orv::web::page::OpenStorage();
    orv::web::EnterSavedFolder();
    const orv::trmake::Output output{"", STDOUT_FILENO, true};
    orv::web::RunOnPage([&](orv::Screen& screen) {
        const orv::trmake::CompletedForm form = orv::trmake::MakeTreasureFile(screen, output);
        orv::web::page::SaveStorage();
        orv::web::page::ShowNotes(orv::trmake::LineWarnings(form));
    });
}
