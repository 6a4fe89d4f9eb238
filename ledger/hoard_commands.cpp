// import, list, show, note, recover, forget and weight: the hoards of the
// campaign and what the party carried out of them.
#include <nlohmann/json.hpp>

#include "common/utf8.h"
#include "ledger/ledger_commands.h"
#include "ledger/ledger_text.h"
#include "treasure/record/gold_json.h"
#include "treasure/record/report_text.h"

namespace orv::ledger {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMostProblemsTold = 20;
constexpr std::size_t kMostNoteBytes = 1000;

std::string JsonLine(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

long long RecoveredWorthCp(const StoredHoard& hoard) {
    long long worth = 0;
    for (const StoredEntry& entry : hoard.entries) {
        worth += entry.recoveredCp();
    }
    return worth;
}

std::string StateLine(const StoredHoard& hoard) {
    if (hoard.state == "rolled") {
        return "State: rolled (nothing marked recovered yet)";
    }
    if (hoard.state == "recovered") {
        return "State: recovered, worth " + GpText(RecoveredWorthCp(hoard)) + " gp carried out";
    }
    std::string line =
        "State: divided " + hoard.divided + ", worth " + GpText(hoard.worthCp) + " gp";
    if (!hoard.sold.empty()) {
        line += " with " + hoard.sold + " sold at " + std::to_string(hoard.sellRate) + "%";
    }
    return line;
}

RollOptions OptionsOf(const StoredHoard& hoard) {
    RollOptions options;
    options.varySize = hoard.varySize;
    options.varyPurity = hoard.varyPurity;
    options.belowLevel9 = hoard.belowLevel9;
    return options;
}

std::string ValueCell(const StoredEntry& entry) {
    if (entry.kind == EntryKind::magic) {
        return entry.givenCp ? GpText(*entry.givenCp) : "-";
    }
    return GpText(entry.valueCp);
}

std::string RecoveredCell(const StoredHoard& hoard, const StoredEntry& entry) {
    if (hoard.state == "rolled") {
        return "-";
    }
    if (entry.kind == EntryKind::coins) {
        return Count(entry.recovered);
    }
    return entry.recovered > 0 ? "yes" : "no";
}

std::string HolderCell(const StoredHoard& hoard, const StoredEntry& entry) {
    if (hoard.state != "divided" || entry.recovered == 0) {
        return "";
    }
    if (entry.kind == EntryKind::coins) {
        return "shared";
    }
    return entry.sold ? "sold" : entry.holder;
}

TextTable EntryTable(const StoredHoard& hoard, const Settings& settings) {
    using Align = TextTable::Align;
    TextTable table({{"entry", Align::left},
                     {"what", Align::left},
                     {"value gp", Align::right},
                     {"weight", Align::right},
                     {"recovered", Align::right},
                     {"held by", Align::left}});
    for (const StoredEntry& entry : hoard.entries) {
        table.add({entry.id, EntryDescription(entry), ValueCell(entry),
                   Count(EntryWeight(entry, settings, entry.count)), RecoveredCell(hoard, entry),
                   HolderCell(hoard, entry)});
    }
    return table;
}

std::string Heading(const StoredHoard& hoard) {
    return "Hoard " + std::to_string(hoard.id) + ": type " + hoard.type + ", seed " +
           std::to_string(hoard.seed) + ", roll " + std::to_string(hoard.roll);
}

std::string SummaryLines(const StoredHoard& hoard) {
    std::string text = "Rolled " + hoard.rolled +
                       (hoard.source == "import" ? " (imported)" : " (by treasure)") + "; worth " +
                       GpText(hoard.totalCp) + " gp as rolled\n" +
                       RollOptionsLine(OptionsOf(hoard)) + "\n";
    if (!hoard.tables.empty()) {
        text += "Tables: " + hoard.tables + "\n";
    }
    if (hoard.fileMissing) {
        text += "The treasure-type file was not found: nothing was rolled.\n";
    }
    text += StateLine(hoard) + "\n";
    if (!hoard.note.empty()) {
        text += "Note: " + hoard.note + "\n";
    }
    return text;
}

Json EntryJson(const StoredHoard& hoard, const StoredEntry& entry, const Settings& settings) {
    Json json{{"id", entry.id}, {"kind", EntryKindKey(entry.kind)}};
    if (entry.kind == EntryKind::coins) {
        json["metal"] = entry.name;
        json["count"] = entry.count;
    } else {
        json["name"] = entry.name;
    }
    if (entry.kind == EntryKind::gem) {
        json["size"] = entry.size;
        json["purity"] = entry.purity;
    }
    if (entry.kind == EntryKind::special && entry.units > 0) {
        json["units"] = entry.units;
        json["unit"] = entry.unit;
    }
    if (entry.kind == EntryKind::magic) {
        json["category"] = entry.category;
        if (!entry.lines.empty()) {
            json["lines"] = entry.lines;
        }
        if (!entry.spells.empty()) {
            json["spells"] = entry.spells;
            json["spell_class"] = entry.spellClass;
        }
        if (entry.charges) {
            json["charges"] = *entry.charges;
        }
        if (entry.bonus) {
            json["bonus"] = *entry.bonus;
        }
        json["value_gp"] = entry.givenCp ? GoldPiecesJson(*entry.givenCp) : Json(nullptr);
    } else {
        json["value_gp"] = GoldPiecesJson(entry.valueCp);
    }
    json["weight"] = EntryWeight(entry, settings, entry.count);
    if (entry.kind == EntryKind::coins) {
        json["recovered"] = entry.recovered;
    } else {
        json["recovered"] = entry.recovered > 0;
    }
    if (hoard.state == "divided" && entry.isPiece() && entry.recovered > 0) {
        json["held_by"] = entry.sold ? Json(nullptr) : Json(entry.holder);
        json["sold"] = entry.sold;
    }
    return json;
}

Json HoardJson(const StoredHoard& hoard, const Settings& settings) {
    Json json{{"id", hoard.id},
              {"type", hoard.type},
              {"seed", hoard.seed},
              {"roll", hoard.roll},
              {"options",
               {{"vary_size", hoard.varySize},
                {"vary_purity", hoard.varyPurity},
                {"below_level_9", hoard.belowLevel9}}},
              {"rolled", hoard.rolled},
              {"source", hoard.source},
              {"tables", hoard.tables},
              {"file_missing", hoard.fileMissing},
              {"total_gp", GoldPiecesJson(hoard.totalCp)},
              {"state", hoard.state},
              {"note", hoard.note},
              {"recovered_gp", GoldPiecesJson(RecoveredWorthCp(hoard))}};
    if (hoard.state == "divided") {
        json["divided"] = Json{{"date", hoard.divided},
                               {"worth_gp", GoldPiecesJson(hoard.worthCp)},
                               {"sold", hoard.sold},
                               {"sell_rate", hoard.sellRate},
                               {"xp", hoard.xp}};
    }
    Json entries = Json::array();
    for (const StoredEntry& entry : hoard.entries) {
        entries.push_back(EntryJson(hoard, entry, settings));
    }
    json["entries"] = std::move(entries);
    return json;
}

std::string CheckedNote(const std::string& note) {
    if (!IsValidUtf8(note)) {
        throw BadInput("the note is not UTF-8 text");
    }
    if (TextColumns(note) < 0) {
        throw BadInput("the note holds a control character (a line break, a tab): one line only");
    }
    if (note.size() > kMostNoteBytes) {
        throw BadInput("the note is longer than " + std::to_string(kMostNoteBytes) + " bytes");
    }
    return note;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) {
        text += (i > from ? " " : "") + words[i];
    }
    return text;
}

struct PartWeight {
    const char* what;
    long long count = 0;
    long long coins = 0;
};

}  // namespace

void ExpectArguments(const LedgerRequest& request, std::size_t least, int most, const char* usage) {
    const std::size_t given = request.arguments.size();
    if (given < least || (most >= 0 && given > static_cast<std::size_t>(most))) {
        throw BadInput(std::string(given < least ? "too few" : "too many") +
                       " arguments: trledger " + usage);
    }
}

namespace {

// "g3-g12": the ids from the first to the last, both of one kind; nothing
// when the text is no range.
std::vector<std::string> RangeOf(const std::string& text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash < 2 || dash + 2 >= text.size() ||
        text[0] != text[dash + 1]) {
        return {};
    }
    const std::optional<long long> first = ReadDecimal(text.substr(1, dash - 1), 0);
    const std::optional<long long> last = ReadDecimal(text.substr(dash + 2), 0);
    if (!first || !last || *first < 1 || *last < *first || *last - *first > kMostPieces) {
        return {};
    }
    std::vector<std::string> ids;
    for (long long number = *first; number <= *last; ++number) {
        ids.push_back(text[0] + std::to_string(number));
    }
    return ids;
}

}  // namespace

std::vector<EntryAmount> NamedEntries(const StoredHoard& hoard,
                                      const std::vector<std::string>& named) {
    std::vector<std::string> each;
    for (const std::string& text : named) {
        const std::vector<std::string> range = RangeOf(text);
        if (range.empty()) {
            each.push_back(text);
        } else {
            each.insert(each.end(), range.begin(), range.end());
        }
    }
    std::vector<EntryAmount> amounts;
    std::vector<bool> seen(hoard.entries.size(), false);
    for (const std::string& text : each) {
        const std::size_t equals = text.find('=');
        const std::string id = text.substr(0, equals);
        const StoredEntry* entry = hoard.find(id);
        if (entry == nullptr) {
            throw BadInput("hoard " + std::to_string(hoard.id) + " has no entry '" + id +
                           "' (see trledger show " + std::to_string(hoard.id) + ")");
        }
        const std::size_t index = static_cast<std::size_t>(entry - hoard.entries.data());
        if (seen[index]) {
            throw BadInput("entry " + id + " is named twice");
        }
        seen[index] = true;
        long long amount = entry->count;
        if (equals != std::string::npos) {
            if (entry->isPiece()) {
                throw BadInput("'" + text + "': only coins are taken in part; name a piece (" + id +
                               ") without an amount");
            }
            const std::optional<long long> given = ReadDecimal(text.substr(equals + 1), 0);
            if (!given) {
                throw BadInput("invalid amount in '" + text + "' (a whole number of coins)");
            }
            if (*given > entry->count) {
                throw BadInput("'" + text + "': hoard " + std::to_string(hoard.id) + " holds " +
                               EntryDescription(*entry));
            }
            amount = *given;
        }
        amounts.push_back(EntryAmount{entry, amount});
    }
    return amounts;
}

void UndoDivision(const Database& db, long long hoard) {
    Statement entries(db,
                      "UPDATE entries SET holder = NULL, sold = 0, given_cp = NULL "
                      "WHERE hoard_id = ?");
    entries.bind(1, hoard).run();
    Statement shares(db, "DELETE FROM shares WHERE hoard_id = ?");
    shares.bind(1, hoard).run();
    Statement row(db,
                  "UPDATE hoards SET state = 'recovered', divided = NULL, sold = NULL, "
                  "sell_rate = NULL, sale_cp = NULL, worth_cp = NULL, xp_per_gp = NULL, "
                  "xp = NULL, xp_left_over = NULL WHERE id = ?");
    row.bind(1, hoard).run();
}

std::string ImportHoards(Database& db, const LedgerRequest& request) {
    std::vector<RolledHoard> hoards;
    std::vector<std::string> problems;
    std::size_t bad = 0;
    std::size_t number = 0;
    std::size_t start = 0;
    const std::string& input = request.input;
    while (start < input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line(input.data() + start, end - start);
        start = end + 1;
        ++number;
        if (IsBlank(line)) {
            continue;
        }
        try {
            hoards.push_back(ReadRolledHoardJson(line));
        } catch (const LedgerError& error) {
            if (++bad <= kMostProblemsTold) {
                problems.push_back(request.inputName + ":" + std::to_string(number) + ": " +
                                   error.what());
            }
        }
    }
    if (bad > 0) {
        std::string message;
        for (const std::string& problem : problems) {
            message += problem + "\n";
        }
        if (bad > kMostProblemsTold) {
            message += "and " + std::to_string(bad - kMostProblemsTold) + " more bad lines\n";
        }
        throw BadInput(message + "nothing was imported (" +
                       Counted(static_cast<long long>(bad), "bad line") + ")");
    }
    if (hoards.empty()) {
        return "nothing to import: " + request.inputName + " holds no hoards\n";
    }
    Transaction transaction(db, Transaction::Kind::write);
    HoardWriter writer(db);
    long long first = 0;
    long long last = 0;
    for (const RolledHoard& hoard : hoards) {
        last = writer.add(hoard, "import", request.now);
        first = first == 0 ? last : first;
    }
    transaction.commit();
    return "imported " + Counted(static_cast<long long>(hoards.size()), "hoard") +
           (first == last ? ": hoard " + std::to_string(first)
                          : ": hoards " + std::to_string(first) + " to " + std::to_string(last)) +
           "\n";
}

std::string ListHoards(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 0, 0, "list [--json]");
    Transaction transaction(db, Transaction::Kind::read);
    Statement rows(db,
                   "SELECT id, rolled, type, seed, roll, total_cp, state, note, source "
                   "FROM hoards ORDER BY id");
    using Align = TextTable::Align;
    TextTable table({{"id", Align::right},
                     {"date", Align::left},
                     {"type", Align::left},
                     {"seed", Align::right},
                     {"total gp", Align::right},
                     {"state", Align::left},
                     {"note", Align::left}});
    std::string json;
    while (rows.step()) {
        if (request.format == OutputFormat::json) {
            json += JsonLine(Json{{"id", rows.integer(0)},
                                  {"date", rows.text(1)},
                                  {"type", rows.text(2)},
                                  {"seed", rows.integer(3)},
                                  {"roll", rows.integer(4)},
                                  {"total_gp", GoldPiecesJson(rows.integer(5))},
                                  {"state", rows.text(6)},
                                  {"note", rows.text(7)},
                                  {"source", rows.text(8)}});
            continue;
        }
        table.add({std::to_string(rows.integer(0)), rows.text(1).substr(0, 16), rows.text(2),
                   std::to_string(rows.integer(3)), GpText(rows.integer(5)), rows.text(6),
                   rows.text(7)});
    }
    if (request.format == OutputFormat::json) {
        return json;
    }
    return table.empty() ? "No hoards in the campaign yet.\n" : table.text();
}

std::string ShowHoard(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, 1, "show ID [--json|--markdown]");
    Transaction transaction(db, Transaction::Kind::read);
    const StoredHoard hoard = LoadHoard(db, FindHoardId(db, request.arguments[0]));
    const Settings settings = ReadSettings(db);
    switch (request.format) {
        case OutputFormat::json:
            return JsonLine(HoardJson(hoard, settings));
        case OutputFormat::markdown: {
            std::string text = "## " + MarkdownEscaped(Heading(hoard)) + "\n\n";
            std::string summary = SummaryLines(hoard);
            std::size_t start = 0;
            while (start < summary.size()) {
                const std::size_t end = summary.find('\n', start);
                text += MarkdownEscaped(summary.substr(start, end - start)) + "  \n";
                start = end + 1;
            }
            return text + "\n" + EntryTable(hoard, settings).markdown();
        }
        default:
            break;
    }
    const TextTable table = EntryTable(hoard, settings);
    return Heading(hoard) + "\n" + SummaryLines(hoard) +
           (table.empty() ? std::string("\nNothing was rolled.\n") : "\n" + table.text());
}

std::string NoteHoard(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, -1, "note ID TEXT");
    const std::string note = CheckedNote(Joined(request.arguments, 1));
    Transaction transaction(db, Transaction::Kind::write);
    const long long id = FindHoardId(db, request.arguments[0]);
    Statement update(db, "UPDATE hoards SET note = ? WHERE id = ?");
    update.bind(1, std::string_view(note)).bind(2, id).run();
    transaction.commit();
    return "hoard " + std::to_string(id) + (note.empty() ? ": note removed\n" : ": note kept\n");
}

std::string RecoverHoard(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, -1, "recover ID [ENTRY[=AMOUNT]...]");
    Transaction transaction(db, Transaction::Kind::write);
    const long long id = FindHoardId(db, request.arguments[0]);
    StoredHoard hoard = LoadHoard(db, id);
    if (hoard.state == "divided" && !request.redo) {
        throw BadInput("hoard " + std::to_string(id) + " was divided on " + hoard.divided +
                       ": what was recovered changes only with --redo, which takes back the "
                       "division");
    }
    std::vector<EntryAmount> amounts;
    if (request.arguments.size() > 1) {
        amounts = NamedEntries(hoard, std::vector<std::string>(request.arguments.begin() + 1,
                                                               request.arguments.end()));
    } else {
        for (const StoredEntry& entry : hoard.entries) {
            amounts.push_back(EntryAmount{&entry, entry.count});
        }
    }
    if (hoard.state == "divided") {
        UndoDivision(db, id);
    }
    Statement clear(db, "UPDATE entries SET recovered = 0 WHERE hoard_id = ?");
    clear.bind(1, id).run();
    Statement mark(db, "UPDATE entries SET recovered = ? WHERE hoard_id = ? AND entry = ?");
    long long worth = 0;
    for (const EntryAmount& amount : amounts) {
        mark.reset();
        mark.bind(1, amount.amount).bind(2, id).bind(3, std::string_view(amount.entry->id)).run();
        worth += amount.entry->kind == EntryKind::coins
                     ? amount.amount * kCopperPerCoin[amount.entry->metal()]
                     : amount.entry->valueCp;
    }
    Statement state(db, "UPDATE hoards SET state = 'recovered' WHERE id = ?");
    state.bind(1, id).run();
    transaction.commit();
    return "hoard " + std::to_string(id) + ": recovered " + std::to_string(amounts.size()) +
           " of " + Counted(static_cast<long long>(hoard.entries.size()), "entry", "entries") +
           ", worth " + GpText(worth) + " gp of " + GpText(hoard.totalCp) + " gp rolled\n";
}

std::string ForgetHoard(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, 1, "forget ID");
    Transaction transaction(db, Transaction::Kind::write);
    const long long id = FindHoardId(db, request.arguments[0]);
    const StoredHoard hoard = LoadHoard(db, id);
    if (hoard.state == "divided") {
        throw BadInput("hoard " + std::to_string(id) + " was divided on " + hoard.divided +
                       ": a divided hoard stays in the campaign");
    }
    Statement remove(db, "DELETE FROM hoards WHERE id = ?");
    remove.bind(1, id).run();
    transaction.commit();
    return "hoard " + std::to_string(id) + " forgotten\n";
}

std::string WeighHoard(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, -1, "weight ID [ENTRY[=AMOUNT]...]");
    Transaction transaction(db, Transaction::Kind::read);
    const StoredHoard hoard = LoadHoard(db, FindHoardId(db, request.arguments[0]));
    const Settings settings = ReadSettings(db);
    std::vector<EntryAmount> amounts;
    std::string what;
    if (request.arguments.size() > 1) {
        amounts = NamedEntries(hoard, std::vector<std::string>(request.arguments.begin() + 1,
                                                               request.arguments.end()));
        what = "the entries named";
    } else {
        const bool recovered = hoard.state != "rolled";
        for (const StoredEntry& entry : hoard.entries) {
            const long long amount = recovered ? entry.recovered : entry.count;
            if (amount > 0) {
                amounts.push_back(EntryAmount{&entry, amount});
            }
        }
        what = recovered ? "what was recovered" : "everything rolled (nothing is marked recovered)";
    }
    PartWeight parts[] = {{"coins"}, {"gems"}, {"jewelry"}, {"special treasures"}, {"magic items"}};
    long long total = 0;
    for (const EntryAmount& amount : amounts) {
        PartWeight& part = parts[static_cast<std::size_t>(amount.entry->kind)];
        const long long weight = EntryWeight(*amount.entry, settings, amount.amount);
        part.count += amount.entry->kind == EntryKind::coins ? amount.amount : 1;
        part.coins += weight;
        total += weight;
    }
    const long long perPound = settings[Setting::coinsPerPound];
    using Align = TextTable::Align;
    TextTable table({{"", Align::left},
                     {"count", Align::right},
                     {"weight in coins", Align::right},
                     {"pounds", Align::right}});
    for (const PartWeight& part : parts) {
        if (part.count == 0) {
            continue;
        }
        const bool weighed = &part != &parts[static_cast<std::size_t>(EntryKind::magic)];
        table.add({part.what, Count(part.count), weighed ? Count(part.coins) : "not weighed",
                   weighed ? PoundsText(part.coins, perPound) : ""});
    }
    table.add({"total", "", Count(total), PoundsText(total, perPound)});
    return "Weight of hoard " + std::to_string(hoard.id) + ", " + what + ", at " +
           Counted(perPound, "coin") + " to the pound:\n" + table.text();
}

}  // namespace orv::ledger
