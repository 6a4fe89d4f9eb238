// The calls from the programs into the page (site/web.js, window.orvPage),
// in one place. Each is a thin wrapper over one function of the page.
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
// not answer, known to live in memory only, which the bar then says). The
// programs open no file before their first key.
void OpenStorage();
// Writes the saved folder back to the browser's storage and shows the saved
// files in the bar.
void SaveStorage();

// ?seed=N of the page's address, or a fresh seed from the browser.
std::uint32_t Seed();

// The program has ended: the page says so, with a link to start again.
void Ended();
// The orderly stop: its line and sentence under the screen.
void Stopped(const std::string& line, const std::string& sentence);
// Lines under the screen that the terminal program writes to standard error
// once it has ended (trmake's warnings); none: nothing is shown.
void ShowNotes(const std::vector<std::string>& lines);

}  // namespace orv::web::page
