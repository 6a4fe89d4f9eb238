// The calls from the programs into the page, in one place. Each is a thin
// wrapper over one function of the page's interface, window.orvPage,
// which site/js/interface.js assembles in the order of this file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::web::page {

// What TakeKey gives when no key is waiting in the page's queue.
constexpr int kNoKeyQueued = -2;
// The code of a key that gives no character (arrows, function keys, a tap).
constexpr int kNoCharacter = -1;

// The oldest key pressed and not yet taken, or kNoKeyQueued.
int TakeKey();
// Marks the screen "line" or "key" and waits for the next key (ASYNCIFY).
int WaitKey(bool lineRead);
void Delay(int milliseconds);

void PaintRow(int row, const std::string& markup);
// "running", "key", "line" or "ended": the screen element's data-state.
void SetState(const char* state);
// What the program waits for (title, menu, yes-no, letter, more, done,
// name, number or key): the screen element's data-prompt, set at each wait.
void SetPrompt(const char* prompt);

// Mounts the browser's storage at the saved folder and starts loading it;
// no key reaches the program before it is loaded (or, when the storage does
// not answer, known to live in memory only, which the bar then says).
// trmake opens no file before its first key; treasure waits for the folder
// (WaitForSavedFiles) before it reads its table files.
void OpenStorage();
// Writes the saved folder back to the browser's storage and shows the saved
// files in the bar.
void SaveStorage();
// Waits until the saved folder is loaded, or known to be in memory only:
// treasure reads the referee's table files before its title.
void WaitForSavedFiles();

// ?seed=N of the page's address, or a fresh seed from the browser.
std::uint32_t Seed();
// The page was opened from a shared link (?seed=N&keys=...): it plays those
// keys, and the session rolls from the shipped treasure types only, the
// ones every browser has.
bool SharedSession();

// The log kept in the browser's storage, across sessions: a roll's text as
// the log writes it, once it reached DONE or was cut short.
void KeepRoll(const std::string& text);
// The roll under way as the log would keep it were the page closed now, or
// empty for none. The page holds on to it, so that a tab closed while the
// program waits for a key loses nothing of what it showed.
void RollSoFar(const std::string& text);
// The roll at DONE as text to share ("Copy as text").
void ShareRoll(const std::string& text);
// The roll at DONE as a Foundry journal entry ("Download for Foundry"):
// the file's name, a line feed, then its JSON (HoardEntryFile).
void OfferFoundryEntry(const std::string& file);
// The roll at DONE as one line of JSON, as treasure --roll --json writes
// it: the page adds it to the campaign when the referee keeps the hoards
// there ("Keep in the campaign"), through the ledger's own import.
void OfferToCampaign(const std::string& json);

// The built-in tables the page offers as files, one line each as
// treasure --list-tables prints them. The page has them written into
// kExportedTablesFolder (orv_export_tables) when it first reads one.
void OfferBuiltInTables(const std::string& list);
// treasure does not start for mistakes in the referee's table files: the
// lines the terminal program writes, and the saved files they name, which
// the page offers to remove before it starts treasure again.
void TablesRefused(const std::vector<std::string>& lines, const std::vector<std::string>& files);
// The referee's table files treasure read at its start, nested ones
// included: the bar marks a saved file that no program reads.
void TableFilesRead(const std::vector<std::string>& files);

// The program has ended: the page says so, with a link to start again.
void Ended();
// The orderly stop: its line and sentence under the screen, and the saved
// files it names (a malformed treasure type), which the page offers to
// remove before it starts the program again.
void Stopped(const std::string& line, const std::string& sentence,
             const std::vector<std::string>& files = {});
// Lines under the screen that the terminal program writes to standard error
// once it has ended (trmake's warnings); none: nothing is shown.
void ShowNotes(const std::vector<std::string>& lines);

}  // namespace orv::web::page
