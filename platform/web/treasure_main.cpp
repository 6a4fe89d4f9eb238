// treasure in the browser: the shipped treasure types are in /data, the
// referee's own in /saved, which is searched first.
#include <unistd.h>

#include "common/random.h"
#include "platform/web/page.h"
#include "platform/web/web_terminal.h"
#include "treasure/menus/menus.h"

int main() {
    orv::web::page::OpenStorage();
    const std::uint32_t seed = orv::web::page::Seed();
    orv::TwisterRandom random(seed);
    orv::RollerState state;
    chdir(orv::web::kShippedFolder);
    orv::web::RunOnPage([&](orv::Screen& screen) { orv::RunTreasure(screen, random, state); });
}
