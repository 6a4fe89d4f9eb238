#include "trledger/ledger_options.h"

#include <vector>

namespace orv {

using ledger::LedgerCommand;
using ledger::OutputFormat;

const char* const kLedgerUsage =
    "Usage: trledger [--campaign FILE] COMMAND [ARGUMENT]... [OPTION]...\n"
    "Keeps the hoards of a campaign, what the party carried out and how it was\n"
    "shared, in an SQLite file (--campaign FILE, else $TREASURE_CAMPAIGN, else\n"
    "$XDG_DATA_HOME/orvanta-treasure/campaign.sqlite).\n"
    "Hoards:\n"
    "  import FILE|-            add the hoards of treasure --roll ... --json\n"
    "  list [--json]            one line per hoard\n"
    "  show ID [--json|--markdown]\n"
    "                           a hoard's entries (c1.. coins, g1.. gems, j1..\n"
    "                           jewelry, s1.. special treasures, m1.. magic items)\n"
    "  note ID TEXT             a note on the hoard (an empty TEXT removes it)\n"
    "  recover ID [ENTRY[=AMOUNT]...] [--redo]\n"
    "                           what the party carried out: all when none is named;\n"
    "                           coins in part as c4=1200, entries of one kind as\n"
    "                           g1-g15\n"
    "  forget ID                remove a hoard not yet divided\n"
    "  weight ID [ENTRY[=AMOUNT]...]\n"
    "                           the weight of what was recovered, or of the entries\n"
    "Party:\n"
    "  party add NAME [--share F] [--xp-bonus P]\n"
    "                           a member: share 0.1 to 10 (default 1), experience\n"
    "                           bonus -50 to +50 percent (default 0)\n"
    "  party set NAME [--share F] [--xp-bonus P]\n"
    "  party retire NAME        no more shares; keeps what they received\n"
    "  party list [--json]\n"
    "Dividing:\n"
    "  divide ID [--among NAME,...] [--sell CATEGORY,...] [--sell-rate PCT]\n"
    "         [--magic-value ENTRY=GP]... [--redo] [--json|--markdown]\n"
    "                           share what was recovered by the members' shares;\n"
    "                           --sell gems,jewelry,specials turns them into gold\n"
    "  report [--json|--markdown|--csv]\n"
    "                           per member and per hoard: coins, worth, pieces,\n"
    "                           experience, weight\n"
    "Settings:\n"
    "  settings                 the settings, their defaults and ranges\n"
    "  set KEY VALUE            xp-per-gp, coins-per-pound, gem-weight,\n"
    "                           jewelry-weight, special-weight, sell-rate\n"
    "  --help                   show this help and exit\n"
    "  --version                show the version and exit\n"
    "An option given more than once counts as given last (--magic-value adds up).\n";

namespace {

enum LedgerOptionId : int {
    kCampaign = kFirstProgramOptionId,
    kShare,
    kXpBonus,
    kAmong,
    kSell,
    kSellRate,
    kMagicValue,
    kRedo,
    kJson,
    kMarkdown,
    kCsv,
};

const std::vector<LongOption> kLedgerOptions{
    {"campaign", true, kCampaign},
    {"share", true, kShare},
    {"xp-bonus", true, kXpBonus},
    {"among", true, kAmong},
    {"sell", true, kSell},
    {"sell-rate", true, kSellRate},
    {"magic-value", true, kMagicValue},
    {"redo", false, kRedo},
    {"json", false, kJson},
    {"markdown", false, kMarkdown},
    {"csv", false, kCsv},
};

// Which options a command takes, besides --campaign.
constexpr unsigned Bit(int id) {
    return 1u << (id - kFirstProgramOptionId);
}

struct CommandWords {
    const char* first;
    const char* second;  // party's commands; nullptr for the others
    LedgerCommand command;
    unsigned options;
};

constexpr CommandWords kCommands[] = {
    {"import", nullptr, LedgerCommand::import, 0},
    {"list", nullptr, LedgerCommand::list, Bit(kJson)},
    {"show", nullptr, LedgerCommand::show, Bit(kJson) | Bit(kMarkdown)},
    {"note", nullptr, LedgerCommand::note, 0},
    {"recover", nullptr, LedgerCommand::recover, Bit(kRedo)},
    {"forget", nullptr, LedgerCommand::forget, 0},
    {"weight", nullptr, LedgerCommand::weight, 0},
    {"party", "add", LedgerCommand::partyAdd, Bit(kShare) | Bit(kXpBonus)},
    {"party", "set", LedgerCommand::partySet, Bit(kShare) | Bit(kXpBonus)},
    {"party", "retire", LedgerCommand::partyRetire, 0},
    {"party", "list", LedgerCommand::partyList, Bit(kJson)},
    {"divide", nullptr, LedgerCommand::divide,
     Bit(kAmong) | Bit(kSell) | Bit(kSellRate) | Bit(kMagicValue) | Bit(kRedo) | Bit(kJson) |
         Bit(kMarkdown)},
    {"settings", nullptr, LedgerCommand::settings, 0},
    {"set", nullptr, LedgerCommand::set, 0},
    {"report", nullptr, LedgerCommand::report, Bit(kJson) | Bit(kMarkdown) | Bit(kCsv)},
};

std::string Dashed(int id) {
    for (const LongOption& option : kLedgerOptions) {
        if (option.id == id) {
            return std::string("--") + option.name;
        }
    }
    return "";
}

class LedgerOptionReader {
  public:
    std::optional<std::string> Take(int id, const char* value) {
        given_.push_back(id);
        ledger::LedgerRequest& request = options_.request;
        switch (id) {
            case kCampaign:
                options_.campaignPath = value;
                if (options_.campaignPath.empty()) {
                    return std::string("empty file name for --campaign");
                }
                return std::nullopt;
            case kShare:
                request.share = value;
                return std::nullopt;
            case kXpBonus:
                request.xpBonus = value;
                return std::nullopt;
            case kAmong:
                request.among = value;
                return std::nullopt;
            case kSell:
                request.sell = value;
                return std::nullopt;
            case kSellRate:
                request.sellRate = value;
                return std::nullopt;
            case kMagicValue:
                request.magicValues.emplace_back(value);
                return std::nullopt;
            case kRedo:
                request.redo = true;
                return std::nullopt;
            case kJson:
                return TakeFormat(OutputFormat::json, id);
            case kMarkdown:
                return TakeFormat(OutputFormat::markdown, id);
            case kCsv:
                return TakeFormat(OutputFormat::csv, id);
        }
        return "unhandled option";
    }

    // Once every option and argument is read: the command, and whether
    // each option goes with it.
    std::optional<std::string> Finish(std::vector<std::string> words) {
        if (words.empty()) {
            return std::string(
                "no command given (import, list, show, note, recover, forget, "
                "weight, party, divide, report, settings, set)");
        }
        const CommandWords* command = nullptr;
        std::size_t used = 1;
        for (const CommandWords& each : kCommands) {
            if (words[0] != each.first) {
                continue;
            }
            if (each.second == nullptr) {
                command = &each;
                break;
            }
            if (words.size() > 1 && words[1] == each.second) {
                command = &each;
                used = 2;
                break;
            }
        }
        if (command == nullptr) {
            if (words[0] == "party") {
                return words.size() > 1
                           ? "unknown command 'party " + words[1] + "' (add, set, retire, list)"
                           : std::string("party needs add, set, retire or list");
            }
            return "unknown command " + Quoted(words[0]);
        }
        const std::string name = std::string(command->first) +
                                 (command->second != nullptr ? " " : "") +
                                 (command->second != nullptr ? command->second : "");
        for (const int id : given_) {
            if (id != kCampaign && (command->options & Bit(id)) == 0) {
                return "option '" + Dashed(id) + "' does not go with " + name;
            }
        }
        ledger::LedgerRequest& request = options_.request;
        request.command = command->command;
        request.arguments.assign(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());
        if (command->command == LedgerCommand::import) {
            if (request.arguments.size() != 1) {
                return std::string("import takes one FILE, or - for the standard input");
            }
            options_.importFile = request.arguments[0];
            request.arguments.clear();
        }
        return std::nullopt;
    }

    LedgerCommandLine options() const { return options_; }

  private:
    std::optional<std::string> TakeFormat(OutputFormat format, int id) {
        ledger::LedgerRequest& request = options_.request;
        if (formatId_ != 0 && formatId_ != id) {
            return Dashed(formatId_) + " and " + Dashed(id) + " cannot be used together";
        }
        formatId_ = id;
        request.format = format;
        return std::nullopt;
    }

    LedgerCommandLine options_;
    std::vector<int> given_;
    int formatId_ = 0;
};

}  // namespace

LedgerCommandLineOutcome ParseLedgerCommandLine(int argc, char* const argv[]) {
    LedgerOptionReader reader;
    const CommandLineSyntax syntax{"trledger", kLedgerUsage, kLedgerOptions};
    const auto take = [&reader](int id, const char* value) { return reader.Take(id, value); };
    std::vector<std::string> words;
    if (std::optional<CommandLineStop> stop =
            ReadOptionsAndArguments(syntax, argc, argv, take, words)) {
        return StopOutcome<LedgerCommandLine>(std::move(*stop));
    }
    if (std::optional<std::string> mistake = reader.Finish(std::move(words))) {
        return StopOutcome<LedgerCommandLine>(CommandLineMistake("trledger", *mistake));
    }
    return {reader.options(), 0, "", ""};
}

}  // namespace orv
