// A hoard as a Foundry journal entry, with the hoard's JSON of --roll
// --json in its flags: the one way the terminal program and the browser
// write it.
#pragma once

#include <string>

#include "treasure/record/hoard_record.h"

namespace orv {

// The file's name ("hoard-h-7-1.json"), a line feed, then its text: what a
// roll's output (session_log.h) hands on for the file to be written.
std::string HoardEntryFile(const HoardRecord& record);

}  // namespace orv
