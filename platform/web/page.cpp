#include "platform/web/page.h"

#include <emscripten.h>

// orvPage is the page's interface (site/js/interface.js); FS is emscripten's
// file system, and IDBFS its IndexedDB back end (linked with -lidbfs.js).

EM_JS(int, orv_page_take_key, (), { return orvPage.takeKey(); });
EM_ASYNC_JS(int, orv_page_wait_key, (int lineRead),
            { return await orvPage.waitKey(lineRead != 0); });
EM_ASYNC_JS(void, orv_page_delay, (int milliseconds), { await orvPage.delay(milliseconds); });
EM_JS(void, orv_page_paint_row, (int row, const char* markup),
      { orvPage.paintRow(row, UTF8ToString(markup)); });
EM_JS(void, orv_page_set_state, (const char* state), { orvPage.setState(UTF8ToString(state)); });
EM_JS(void, orv_page_set_prompt, (const char* prompt),
      { orvPage.setPrompt(UTF8ToString(prompt)); });
EM_JS(void, orv_page_open_storage, (), { orvPage.openStorage(FS, FS.filesystems.IDBFS); });
EM_ASYNC_JS(void, orv_page_save_storage, (), { await orvPage.saveStorage(); });
EM_ASYNC_JS(void, orv_page_wait_for_saved_files, (), { await orvPage.waitForSavedFiles(); });
// orv_export_tables is treasure's own export (treasure_main.cpp); the page
// gets a plain function, as the macro would split an arrow's "=>".
EM_JS(void, orv_page_offer_built_in_tables, (const char* list), {
    orvPage.offerBuiltInTables(
        UTF8ToString(list), function() { return _orv_export_tables(); });
});
EM_JS(void, orv_page_tables_refused, (const char* lines, const char* files),
      { orvPage.tablesRefused(UTF8ToString(lines), UTF8ToString(files)); });
EM_JS(void, orv_page_table_files_read, (const char* files),
      { orvPage.tableFilesRead(UTF8ToString(files)); });
EM_JS(unsigned, orv_page_seed, (), { return orvPage.seed(); });
EM_JS(int, orv_page_shared_session, (), { return orvPage.sharedSession() ? 1 : 0; });
EM_JS(void, orv_page_keep_roll, (const char* text), { orvPage.keepRoll(UTF8ToString(text)); });
EM_JS(void, orv_page_roll_so_far, (const char* text), { orvPage.rollSoFar(UTF8ToString(text)); });
EM_JS(void, orv_page_share_roll, (const char* text), { orvPage.shareRoll(UTF8ToString(text)); });
EM_JS(void, orv_page_offer_foundry_entry, (const char* file),
      { orvPage.offerFoundryEntry(UTF8ToString(file)); });
EM_JS(void, orv_page_offer_to_campaign, (const char* json),
      { orvPage.offerToCampaign(UTF8ToString(json)); });
EM_JS(void, orv_page_ended, (), { orvPage.ended(); });
EM_JS(void, orv_page_show_notes, (const char* lines), { orvPage.showNotes(UTF8ToString(lines)); });
EM_JS(void, orv_page_stopped, (const char* line, const char* sentence, const char* files),
      { orvPage.stopped(UTF8ToString(line), UTF8ToString(sentence), UTF8ToString(files)); });

namespace orv::web::page {
namespace {

// Lines handed to the page as one text, each ended by a newline.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line;
        joined += '\n';
    }
    return joined;
}

}  // namespace

int TakeKey() {
    return orv_page_take_key();
}
int WaitKey(bool lineRead) {
    return orv_page_wait_key(lineRead ? 1 : 0);
}
void Delay(int milliseconds) {
    orv_page_delay(milliseconds);
}
void PaintRow(int row, const std::string& markup) {
    orv_page_paint_row(row, markup.c_str());
}
void SetState(const char* state) {
    orv_page_set_state(state);
}
void SetPrompt(const char* prompt) {
    orv_page_set_prompt(prompt);
}
void OpenStorage() {
    orv_page_open_storage();
}
void SaveStorage() {
    orv_page_save_storage();
}
void WaitForSavedFiles() {
    orv_page_wait_for_saved_files();
}
std::uint32_t Seed() {
    return orv_page_seed();
}
bool SharedSession() {
    return orv_page_shared_session() != 0;
}
void KeepRoll(const std::string& text) {
    orv_page_keep_roll(text.c_str());
}
void RollSoFar(const std::string& text) {
    orv_page_roll_so_far(text.c_str());
}
void ShareRoll(const std::string& text) {
    orv_page_share_roll(text.c_str());
}
void OfferFoundryEntry(const std::string& file) {
    orv_page_offer_foundry_entry(file.c_str());
}
void OfferToCampaign(const std::string& json) {
    orv_page_offer_to_campaign(json.c_str());
}
void Ended() {
    orv_page_ended();
}
void Stopped(const std::string& line, const std::string& sentence,
             const std::vector<std::string>& files) {
    orv_page_stopped(line.c_str(), sentence.c_str(), Joined(files).c_str());
}

void OfferBuiltInTables(const std::string& list) {
    orv_page_offer_built_in_tables(list.c_str());
}
void TablesRefused(const std::vector<std::string>& lines, const std::vector<std::string>& files) {
    orv_page_tables_refused(Joined(lines).c_str(), Joined(files).c_str());
}

void TableFilesRead(const std::vector<std::string>& files) {
    orv_page_table_files_read(Joined(files).c_str());
}

void ShowNotes(const std::vector<std::string>& lines) {
    orv_page_show_notes(Joined(lines).c_str());
}

}  // namespace orv::web::page
