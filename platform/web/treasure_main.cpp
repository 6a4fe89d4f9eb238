// treasure in the browser. The referee's saved treasure types are the
// current directory, searched before the shipped ones (/data), as the
// terminal program prefers its current directory. Every roll goes to the
// log the page keeps in the browser's storage; the roll under way is handed
// over at each wait, so that a closed tab keeps it as far as it was shown.
// A shared link replays its session on the shipped types alone.
#include "common/random.h"
#include "platform/web/page.h"
#include "platform/web/web_terminal.h"
#include "treasure/menus/menus.h"
#include "treasure/record/hoard_markdown.h"
#include "treasure/record/session_log.h"

namespace {

namespace web = orv::web;

constexpr const char* kPageClosed = "the page was closed";

// Hands the page the roll under way whenever it has grown.
class RollSoFar {
  public:
    explicit RollSoFar(const orv::SessionLog& log) : log_(log) {}
    void handOver() {
        std::string text = log_.rollSoFar(orv::FormatRollText, kPageClosed);
        if (text != handed_) {
            web::page::RollSoFar(text);
            handed_ = std::move(text);
        }
    }

  private:
    const orv::SessionLog& log_;
    std::string handed_;
};

}  // namespace

int main() {
    web::page::OpenStorage();
    web::EnterSavedFolder();
    const std::uint32_t seed = web::page::Seed();
    orv::SessionLog log(seed);
    log.addOutput(web::page::KeepRoll, orv::FormatRollText);
    // "Copy as text" at DONE: the text of `treasure --roll ... --markdown`.
    log.addOutput(web::page::ShareRoll, orv::HoardMarkdown, false);
    RollSoFar soFar(log);
    orv::TwisterRandom random(seed);
    orv::RollerState state;
    state.treasureFolders = {web::kShippedFolder};
    if (!web::page::SharedSession()) {
        state.treasureFolders.insert(state.treasureFolders.begin(), "");
    }
    state.recorder = &log;
    web::RunOnPage([&](orv::Screen& screen) { orv::RunTreasure(screen, random, state); },
                   [&](const orv::RuntimeStop& stop) { log.cutShort(stop.line()); },
                   [&] { soFar.handOver(); });
}
