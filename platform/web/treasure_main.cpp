// treasure in the browser. The referee's saved treasure types are the
// current directory, searched before the shipped ones (/data), as the
// terminal program prefers its current directory. Every roll goes to the
// log the page keeps in the browser's storage; the roll under way is handed
// over at each wait, so that a closed tab keeps it as far as it was shown.
// A shared link replays its session on the shipped types alone.
//
// The referee's table files are looked for in the same folders and read
// once, before the title, as the terminal program reads them; with a
// mistake in one, treasure does not start, and the page shows the lines
// the terminal program writes and offers to remove the file; it does the
// same for a saved treasure type that stops the roll.
#include <emscripten.h>

#include "common/random.h"
#include "platform/headless/hoard_entry.h"
#include "platform/headless/roll_json.h"
#include "platform/web/page.h"
#include "platform/web/referee_tables.h"
#include "platform/web/web_terminal.h"
#include "treasure/menus/menus.h"
#include "treasure/record/hoard_markdown.h"
#include "treasure/record/session_log.h"
#include "treasure/tables/table_export.h"
#include "treasure/tables/table_files.h"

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

// The page asks for the built-in tables as files: 1 once they are in
// kExportedTablesFolder.
extern "C" EMSCRIPTEN_KEEPALIVE int orv_export_tables() {
    return web::ExportBuiltInTables() ? 1 : 0;
}

int main() {
    web::page::OpenStorage();
    web::EnterSavedFolder();
    const std::uint32_t seed = web::page::Seed();
    orv::SessionLog log(seed);
    log.addOutput(web::page::KeepRoll, orv::FormatRollText);
    // "Copy as text" at DONE: the text of `treasure --roll ... --markdown`.
    log.addOutput(web::page::ShareRoll, orv::HoardMarkdown, false);
    // "Download for Foundry" at DONE: the file of `treasure --roll ... --foundry`.
    log.addOutput(web::page::OfferFoundryEntry, orv::HoardEntryFile, false);
    // "Keep in the campaign": the JSON of `treasure --roll ... --json`.
    log.addOutput(web::page::OfferToCampaign, orv::FormatRollJson, false);
    RollSoFar soFar(log);
    orv::TwisterRandom random(seed);
    orv::RollerState state;
    state.treasureFolders = {web::kShippedFolder};
    if (!web::page::SharedSession()) {
        state.treasureFolders.insert(state.treasureFolders.begin(), "");
    }
    state.recorder = &log;
    web::page::OfferBuiltInTables(orv::TableList());
    web::page::WaitForSavedFiles();
    const orv::TableLoad tables = orv::LoadTables(state.treasureFolders);
    if (!tables.tables) {
        web::page::TablesRefused(web::TableProblemLines(tables),
                                 web::FilesNamedBy(tables.problems));
        return 0;
    }
    log.setTables(tables.tables->digests());
    if (!web::page::SharedSession()) {
        web::page::TableFilesRead(web::TableFilesOf(tables.tables->digests()));
    }
    state.tables = &tables.tables->tables();
    web::RunOnPage([&](orv::Screen& screen) { orv::RunTreasure(screen, random, state); },
                   [&](const orv::RuntimeStop& stop) {
                       log.cutShort(stop.line());
                       const std::string file =
                           web::SavedTreasureFile(state.treasureLetter, state.treasureFolders);
                       return file.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{file};
                   },
                   [&] { soFar.handOver(); });
}
