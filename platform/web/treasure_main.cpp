// treasure in the browser. The referee's saved treasure types (/saved) are
// searched before the shipped ones (/data), as the terminal program prefers
// its current directory; every roll goes to this session's log, which the
// bar downloads.
#include <fcntl.h>
#include <sys/stat.h>

#include "common/random.h"
#include "platform/web/page.h"
#include "platform/web/web_terminal.h"
#include "treasure/menus/menus.h"
#include "treasure/record/session_log.h"

int main() {
    namespace web = orv::web;
    web::page::OpenStorage();
    const std::uint32_t seed = web::page::Seed();
    orv::SessionLog log(seed);
    mkdir(web::kSessionFolder, 0755);
    const int logFd = open(web::kSessionLog, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (logFd >= 0) {
        log.addOutput(logFd, orv::FormatRollText, "treasure.log");
    }
    orv::TwisterRandom random(seed);
    orv::RollerState state;
    state.treasureFolders = {web::kSavedFolder, web::kShippedFolder};
    state.recorder = &log;
    web::RunOnPage([&](orv::Screen& screen) { orv::RunTreasure(screen, random, state); },
                   [&](const orv::RuntimeStop& stop) { log.cutShort(stop.line()); });
}
