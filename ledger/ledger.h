// The campaign ledger: what the party does with a hoard. One request is one
// command on one campaign file, run in one transaction, its output made as
// text. No terminal, no process-wide state: trledger's main parses its
// command line into a request and prints the output; the browser's page
// builds the same requests from its forms.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ledger/campaign_file.h"

namespace orv::ledger {

enum class LedgerCommand {
    import,       // import FILE|-: the JSON Lines in `input`
    list,         // list
    show,         // show ID
    note,         // note ID TEXT...
    recover,      // recover ID [ENTRY[=AMOUNT]...]
    forget,       // forget ID
    partyAdd,     // party add NAME
    partySet,     // party set NAME
    partyRetire,  // party retire NAME
    partyList,    // party list
    divide,       // divide ID
    weight,       // weight ID [ENTRY[=AMOUNT]...]
    settings,     // settings
    set,          // set KEY VALUE
    report,       // report
};

enum class OutputFormat { text, json, markdown, csv };

struct LedgerRequest {
    LedgerCommand command = LedgerCommand::list;
    // What follows the command's words, as typed: the hoard's id, entries,
    // a member's name, a note's words, a key and its value.
    std::vector<std::string> arguments;
    std::string input;                     // import: the JSON Lines
    std::string inputName;                 // import: where they came from, for messages
    std::optional<std::string> share;      // party add/set --share F
    std::optional<std::string> xpBonus;    // party add/set --xp-bonus P
    std::optional<std::string> among;      // divide --among NAME,...
    std::optional<std::string> sell;       // divide --sell CATEGORY,...
    std::optional<std::string> sellRate;   // divide --sell-rate PCT
    std::vector<std::string> magicValues;  // divide --magic-value ENTRY=GP
    bool redo = false;                     // divide, recover --redo
    OutputFormat format = OutputFormat::text;
    std::string now;  // the local date and time that the command records
};

struct LedgerOutput {
    int status = 0;  // 0; 2 for the referee's mistake; 1 for the system's
    std::string out;
    std::vector<std::string> problems;  // one sentence each, for the standard error
};

// Whether the command changes the campaign (and so creates a missing file).
bool ChangesCampaign(LedgerCommand command);

// Runs one request on the campaign at `path` (named `name` in messages),
// opened as `opening` says with the access the command needs.
LedgerOutput RunLedgerCommand(const std::string& path, const std::string& name,
                              const LedgerRequest& request, CampaignOpening opening = {});

// The same on a campaign already open.
LedgerOutput RunLedgerCommand(Database& db, const LedgerRequest& request);

// Where the campaign is when no file is named: $TREASURE_CAMPAIGN, else
// $XDG_DATA_HOME/orvanta-treasure/campaign.sqlite, else the same under
// $HOME/.local/share; empty when none of them is set. The caller reads the
// environment and passes what it found (nullptr: not set).
std::string DefaultCampaignPath(const char* treasureCampaign, const char* xdgDataHome,
                                const char* home);

}  // namespace orv::ledger
