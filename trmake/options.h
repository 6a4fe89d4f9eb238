// trmake's command line: only --help and --version; the form takes no
// arguments.
#pragma once

#include <string>

#include "common/command_line.h"
#include "common/option_table.h"

namespace orv::trmake {

// trmake has no options to run with.
struct CommandLine {};

using CommandLineOutcome = CommandLineOutcomeFor<CommandLine>;

// Every option of trmake besides --help and --version: none yet.
extern const OptionTable<CommandLine> kOptionTable;

// The --help text.
extern const std::string kUsage;

// Reads trmake's command line; see CommandLineOutcomeFor and ReadOptions.
CommandLineOutcome ParseCommandLine(int argc, char* const argv[]);

}  // namespace orv::trmake
