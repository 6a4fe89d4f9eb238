#include "ledger/ledger.h"

#include "ledger/ledger_commands.h"

namespace orv::ledger {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

using CommandRoutine = std::string (*)(Database&, const LedgerRequest&);

struct CommandRow {
    LedgerCommand command;
    CommandRoutine routine;
    bool changes;
};

constexpr CommandRow kCommands[] = {
    {LedgerCommand::import, ImportHoards, true},
    {LedgerCommand::list, ListHoards, false},
    {LedgerCommand::show, ShowHoard, false},
    {LedgerCommand::note, NoteHoard, true},
    {LedgerCommand::recover, RecoverHoard, true},
    {LedgerCommand::forget, ForgetHoard, true},
    {LedgerCommand::partyAdd, AddMember, true},
    {LedgerCommand::partySet, SetMember, true},
    {LedgerCommand::partyRetire, RetireMember, true},
    {LedgerCommand::partyList, ListMembers, false},
    {LedgerCommand::divide, DivideHoard, true},
    {LedgerCommand::weight, WeighHoard, false},
    {LedgerCommand::settings, ShowSettings, false},
    {LedgerCommand::set, SetSetting, true},
    {LedgerCommand::report, ReportCampaign, false},
};

const CommandRow& RowOf(LedgerCommand command) {
    for (const CommandRow& row : kCommands) {
        if (row.command == command) {
            return row;
        }
    }
    return kCommands[1];
}

LedgerOutput Failure(const LedgerError& error) {
    return LedgerOutput{error.status(), "", Lines(error.what())};
}

}  // namespace

bool ChangesCampaign(LedgerCommand command) {
    return RowOf(command).changes;
}

LedgerOutput RunLedgerCommand(Database& db, const LedgerRequest& request) {
    try {
        return LedgerOutput{0, RowOf(request.command).routine(db, request), {}};
    } catch (const LedgerError& error) {
        return Failure(error);
    } catch (const std::exception& error) {
        // Out of memory, or a fault of this program's: the transaction is
        // rolled back all the same.
        return LedgerOutput{
            kSystemFailure, "", {std::string("the command failed: ") + error.what()}};
    }
}

LedgerOutput RunLedgerCommand(const std::string& path, const std::string& name,
                              const LedgerRequest& request, CampaignOpening opening) {
    opening.access = ChangesCampaign(request.command) ? Access::write : Access::read;
    try {
        Database db = OpenCampaign(path, name, opening);
        return RunLedgerCommand(db, request);
    } catch (const LedgerError& error) {
        return Failure(error);
    } catch (const std::exception& error) {
        return LedgerOutput{
            kSystemFailure, "", {std::string("the command failed: ") + error.what()}};
    }
}

std::string DefaultCampaignPath(const char* treasureCampaign, const char* xdgDataHome,
                                const char* home) {
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (set(treasureCampaign)) {
        return treasureCampaign;
    }
    constexpr const char* kInData = "/orvanta-treasure/campaign.sqlite";
    // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
    if (set(xdgDataHome) && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + kInData;
    }
    if (set(home)) {
        return std::string(home) + "/.local/share" + kInData;
    }
    return {};
}

}  // namespace orv::ledger
