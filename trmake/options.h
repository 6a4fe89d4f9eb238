// trmake's command line: only --help and --version; the form takes no
// arguments.
#pragma once

#include "common/command_line.h"

namespace orv::trmake {

// trmake has no options to run with.
struct CommandLine {};

using CommandLineOutcome = CommandLineOutcomeFor<CommandLine>;

// The --help text.
extern const char* const kUsage;

// Reads trmake's command line; see CommandLineOutcomeFor and ReadOptions.
CommandLineOutcome ParseCommandLine(int argc, char* const argv[]);

}  // namespace orv::trmake
