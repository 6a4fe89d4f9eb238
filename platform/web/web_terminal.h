// The browser under the screen model: the page's screen element and keys.
// RunOnPage owns a program's life in the page, as RunOnTerminal does on the
// terminal: it runs the program on a fresh screen and shows how it ended.
#pragma once

#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/runtime_stop.h"
#include "common/screen.h"

namespace orv::web {

// The shipped treasure types, built into the site, read-only.
constexpr const char* kShippedFolder = "/data";
// The referee's own files, kept in the browser's storage.
constexpr const char* kSavedFolder = "/saved";

// The saved folder is the programs' current directory, so that they name
// a saved file as the terminal programs name a file of theirs: "trh.txt".
// The page has made the folder by then (mounted or not).
inline void EnterSavedFolder() {
    [[maybe_unused]] const int entered = chdir(kSavedFolder);
}

// Runs body on a fresh screen. After a normal end the page says the program
// has ended; after RuntimeStop its line is written at the cursor, onStop is
// told, and the page shows the line and its sentence under the screen with
// the saved files onStop names, to remove.
// beforeWait is called each time the program is about to wait for a key
// or a delay: the page may be closed during any wait.
void RunOnPage(const std::function<void(Screen&)>& body,
               const std::function<std::vector<std::string>(const RuntimeStop&)>& onStop = {},
               const std::function<void()>& beforeWait = {});

}  // namespace orv::web
