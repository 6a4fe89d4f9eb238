// The campaign ledger in the browser, for the page ledger.html and the
// treasure page's "Keep in the campaign": trledger's core with SQLite
// inside, one command at a time. The page builds each request from its
// forms, as trledger's main builds one from its command line, and hands it
// over as JSON; the answer is the command's exit status, its output and
// the lines trledger writes on standard error. The page reads the campaign
// file from the browser's storage before the command and writes it back
// after it (site/js/ledger-store.js); the file is closed in between.
//
// A request: {"command": "divide", "arguments": ["3"], "among": "Ann,Bo",
// "sell": "gems", "sell_rate": "80", "magic_values": ["m1=500"],
// "redo": false, "format": "json"}; "input" and "input_name" for an
// import, "share" and "xp_bonus" for the party. The commands are named as
// on trledger's command line: "party add" for a new member. Besides them:
// "keep", the hoard at DONE on the treasure page (its line of treasure
// --roll --json in "input") kept as treasure --campaign keeps the hoards it
// shows; and the settings as JSON Lines, for the page's form.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/campaign_file.h"
#include "ledger/ledger.h"
#include "ledger/ledger_settings.h"
#include "ledger/roll_keeper.h"
#include "ledger/rolled_hoard.h"
#include "treasure/record/session_log.h"

namespace {

namespace ledger = orv::ledger;
using Json = nlohmann::json;

struct CommandName {
    const char* name;
    ledger::LedgerCommand command;
};

constexpr CommandName kCommandNames[] = {
    {"import", ledger::LedgerCommand::import},
    {"list", ledger::LedgerCommand::list},
    {"show", ledger::LedgerCommand::show},
    {"note", ledger::LedgerCommand::note},
    {"recover", ledger::LedgerCommand::recover},
    {"forget", ledger::LedgerCommand::forget},
    {"party add", ledger::LedgerCommand::partyAdd},
    {"party set", ledger::LedgerCommand::partySet},
    {"party retire", ledger::LedgerCommand::partyRetire},
    {"party list", ledger::LedgerCommand::partyList},
    {"divide", ledger::LedgerCommand::divide},
    {"weight", ledger::LedgerCommand::weight},
    {"settings", ledger::LedgerCommand::settings},
    {"set", ledger::LedgerCommand::set},
    {"report", ledger::LedgerCommand::report},
};

struct FormatName {
    const char* name;
    ledger::OutputFormat format;
};

constexpr FormatName kFormatNames[] = {
    {"text", ledger::OutputFormat::text},
    {"json", ledger::OutputFormat::json},
    {"markdown", ledger::OutputFormat::markdown},
    {"csv", ledger::OutputFormat::csv},
};

// What the page made of a request it should not have: a mistake of the
// page's, said as trledger says the referee's.
struct RequestError {
    std::string message;
};

std::string Text(const Json& request, const char* key) {
    const auto found = request.find(key);
    if (found == request.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw RequestError{std::string("\"") + key + "\" is not a text"};
    }
    return found->get<std::string>();
}

std::optional<std::string> OptionalText(const Json& request, const char* key) {
    if (!request.contains(key) || request[key].is_null()) {
        return std::nullopt;
    }
    return Text(request, key);
}

std::vector<std::string> Texts(const Json& request, const char* key) {
    std::vector<std::string> texts;
    const auto found = request.find(key);
    if (found == request.end()) {
        return texts;
    }
    if (!found->is_array()) {
        throw RequestError{std::string("\"") + key + "\" is not a list"};
    }
    for (const Json& each : *found) {
        if (!each.is_string()) {
            throw RequestError{std::string("\"") + key + "\" holds what is not a text"};
        }
        texts.push_back(each.get<std::string>());
    }
    return texts;
}

ledger::LedgerRequest ReadRequest(const Json& request) {
    ledger::LedgerRequest made;
    const std::string command = Text(request, "command");
    const CommandName* name = nullptr;
    for (const CommandName& each : kCommandNames) {
        if (command == each.name) {
            name = &each;
        }
    }
    if (name == nullptr) {
        throw RequestError{"there is no command \"" + command + "\""};
    }
    made.command = name->command;
    const std::string format = request.contains("format") ? Text(request, "format") : "text";
    const FormatName* formatName = nullptr;
    for (const FormatName& each : kFormatNames) {
        if (format == each.name) {
            formatName = &each;
        }
    }
    if (formatName == nullptr) {
        throw RequestError{"there is no format \"" + format + "\""};
    }
    made.format = formatName->format;
    made.arguments = Texts(request, "arguments");
    made.input = Text(request, "input");
    made.inputName = Text(request, "input_name");
    made.share = OptionalText(request, "share");
    made.xpBonus = OptionalText(request, "xp_bonus");
    made.among = OptionalText(request, "among");
    made.sell = OptionalText(request, "sell");
    made.sellRate = OptionalText(request, "sell_rate");
    made.magicValues = Texts(request, "magic_values");
    const auto redo = request.find("redo");
    made.redo = redo != request.end() && redo->is_boolean() && redo->get<bool>();
    made.now = orv::LocalDateTime();
    return made;
}

ledger::CampaignOpening Opening(ledger::Access access) {
    ledger::CampaignOpening opening;
    opening.access = access;
    // Tabs share no memory: the classic journal, gone once a command ends.
    opening.journal = ledger::JournalMode::rollback;
    return opening;
}

// The hoard at DONE on the treasure page, added as treasure --campaign adds
// the hoards it shows.
ledger::LedgerOutput Keep(const std::string& path, const std::string& name,
                          const ledger::LedgerRequest& request) {
    try {
        const ledger::RolledHoard hoard = ledger::ReadRolledHoardJson(request.input);
        ledger::Database campaign =
            ledger::OpenCampaign(path, name, Opening(ledger::Access::write));
        if (const std::optional<std::string> problem =
                ledger::KeepHoard(campaign, hoard, request.now)) {
            return ledger::LedgerOutput{ledger::kSystemFailure, "", {*problem}};
        }
        return ledger::LedgerOutput{0, "kept\n", {}};
    } catch (const ledger::LedgerError& error) {
        return ledger::LedgerOutput{error.status(), "", {error.what()}};
    }
}

// Each setting as a line of JSON: its key, value, default, range and what
// it is, as trledger settings shows them.
ledger::LedgerOutput SettingsJson(const std::string& path, const std::string& name) {
    try {
        ledger::Database campaign = ledger::OpenCampaign(path, name, Opening(ledger::Access::read));
        const ledger::Settings settings = ledger::ReadSettings(campaign);
        std::string lines;
        for (std::size_t i = 0; i < ledger::kSettingCount; ++i) {
            const ledger::SettingRow& row = ledger::kSettingRows[i];
            lines += Json{{"key", row.key},
                          {"value", ledger::DecimalText(settings.values[i], row.decimals)},
                          {"default", ledger::DecimalText(row.byDefault, row.decimals)},
                          {"range", ledger::RangeText(row)},
                          {"about", row.about}}
                         .dump() +
                     "\n";
        }
        return ledger::LedgerOutput{0, lines, {}};
    } catch (const ledger::LedgerError& error) {
        return ledger::LedgerOutput{error.status(), "", {error.what()}};
    }
}

ledger::LedgerOutput Run(const std::string& path, const std::string& name, std::string_view text) {
    const Json request = Json::parse(text, nullptr, false);
    if (!request.is_object()) {
        throw RequestError{"the request is not a JSON object"};
    }
    const std::string command = Text(request, "command");
    if (command == "keep") {
        ledger::LedgerRequest keep;
        keep.input = Text(request, "input");
        keep.now = orv::LocalDateTime();
        return Keep(path, name, keep);
    }
    const ledger::LedgerRequest made = ReadRequest(request);
    if (made.command == ledger::LedgerCommand::settings &&
        made.format == ledger::OutputFormat::json) {
        return SettingsJson(path, name);
    }
    return ledger::RunLedgerCommand(path, name, made, Opening(ledger::Access::write));
}

std::string output;
std::string problems;

}  // namespace

extern "C" {

// Runs one request on the campaign file at `path`, shown to the referee as
// `name` in messages; trledger's exit status. orv_ledger_output() and
// orv_ledger_problems() then give what it wrote: its standard output, and
// its lines on standard error without trledger's name before them.
EMSCRIPTEN_KEEPALIVE int orv_ledger_run(const char* path, const char* name, const char* request) {
    output.clear();
    problems.clear();
    ledger::LedgerOutput answer;
    try {
        answer = Run(path, name, request);
    } catch (const RequestError& error) {
        answer = ledger::LedgerOutput{ledger::kBadInput, "", {error.message}};
    }
    output = std::move(answer.out);
    for (const std::string& line : answer.problems) {
        problems += line + "\n";
    }
    return answer.status;
}

EMSCRIPTEN_KEEPALIVE const char* orv_ledger_output() {
    return output.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* orv_ledger_problems() {
    return problems.c_str();
}
}
