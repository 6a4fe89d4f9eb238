// trledger's command line: the campaign file, the command with its
// arguments, and the options each command takes, read before the campaign
// is opened.
#pragma once

#include <string>

#include "common/command_line.h"
#include "ledger/ledger.h"

namespace orv {

struct LedgerCommandLine {
    std::string campaignPath;  // --campaign FILE; empty: the default campaign
    std::string importFile;    // import FILE; "-" is the standard input
    ledger::LedgerRequest request;
};

using LedgerCommandLineOutcome = CommandLineOutcomeFor<LedgerCommandLine>;

// The --help text.
extern const char* const kLedgerUsage;

// Reads trledger's command line: GNU long options anywhere among the
// command's words and arguments ("--" ends them), each option allowed only
// with the commands that take it.
LedgerCommandLineOutcome ParseLedgerCommandLine(int argc, char* const argv[]);

}  // namespace orv
