// divide: what the party carried out of a hoard, shared by the members'
// shares (see division.cpp), with its experience and what each carries.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "ledger/division.h"
#include "ledger/ledger_commands.h"
#include "ledger/ledger_text.h"
#include "treasure/record/gold_json.h"

namespace orv::ledger {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMostMembers = 1000;
// Experience is counted in ten-thousandths: xp-per-gp in hundredths times a
// worth in copper pieces.
constexpr long long kXpUnit = 10000;

struct SellCategory {
    const char* name;
    EntryKind kind;
};
constexpr SellCategory kSellCategories[] = {
    {"gems", EntryKind::gem},
    {"jewelry", EntryKind::jewelry},
    {"specials", EntryKind::special},
};

struct Receiver {
    Member member;
    MemberPart part;
    long long fairNumerator = 0;  // over the sum of the shares
    long long xpBase = 0;         // before the bonus
    long long xp = 0;
    long long weight = 0;
};

struct Outcome {
    StoredHoard hoard;
    std::vector<Receiver> receivers;  // in the order the members joined
    long long shareSum = 0;
    long long worthCp = 0;      // what is divided: the sold pieces at what they fetched
    long long recoveredCp = 0;  // what was carried out: the sold pieces at their value
    Coins coins{};
    std::vector<std::string> sold;  // the categories sold
    long long soldPieces = 0;
    long long sellRate = 100;
    long long saleCp = 0;
    long long xpPerGp = 0;     // hundredths
    long long xpScaled = 0;    // ten-thousandths
    long long xpLeftOver = 0;  // ten-thousandths
    long long coinsPerPound = 10;
    std::string date;
};

std::vector<std::string> CommaList(const std::string& text, const char* what) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
        if (item.empty()) {
            throw BadInput(std::string("an empty name in the list of ") + what + " '" + text + "'");
        }
        items.push_back(std::move(item));
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

std::vector<Member> MembersAmong(const Database& db, const LedgerRequest& request) {
    std::vector<Member> members;
    if (request.among) {
        for (const std::string& name : CommaList(*request.among, "members")) {
            Member member = FindMember(db, name);
            if (!member.active) {
                throw BadInput(member.name + " has retired and takes no share");
            }
            for (const Member& earlier : members) {
                if (earlier.id == member.id) {
                    throw BadInput(member.name + " is named twice in --among");
                }
            }
            members.push_back(std::move(member));
        }
    } else {
        for (Member& member : AllMembers(db)) {
            if (member.active) {
                members.push_back(std::move(member));
            }
        }
        if (members.empty()) {
            throw BadInput(
                "the party has no active members: add them with trledger party add NAME");
        }
    }
    if (members.size() > kMostMembers) {
        throw BadInput("a hoard is divided among at most " + std::to_string(kMostMembers) +
                       " members");
    }
    std::sort(members.begin(), members.end(),
              [](const Member& a, const Member& b) { return a.id < b.id; });
    return members;
}

std::vector<EntryKind> SoldKinds(const LedgerRequest& request, std::vector<std::string>& names) {
    std::vector<EntryKind> kinds;
    if (!request.sell) {
        return kinds;
    }
    for (const std::string& name : CommaList(*request.sell, "categories")) {
        const SellCategory* found = nullptr;
        for (const SellCategory& category : kSellCategories) {
            if (name == category.name) {
                found = &category;
            }
        }
        if (found == nullptr) {
            throw BadInput("cannot sell '" + name + "' (--sell takes gems, jewelry, specials)");
        }
        if (std::find(kinds.begin(), kinds.end(), found->kind) == kinds.end()) {
            kinds.push_back(found->kind);
            names.emplace_back(found->name);
        }
    }
    return kinds;
}

long long SellRate(const LedgerRequest& request, const Settings& settings) {
    if (!request.sellRate) {
        return settings[Setting::sellRate];
    }
    const std::optional<long long> rate = ReadDecimal(*request.sellRate, 0, false, true);
    if (!rate || *rate > 100) {
        throw BadInput("invalid sell rate '" + *request.sellRate +
                       "' (a whole percent from 0 to 100)");
    }
    return *rate;
}

// --magic-value ENTRY=GP, each a magic item carried out.
std::vector<std::pair<std::string, long long>> MagicValues(const StoredHoard& hoard,
                                                           const LedgerRequest& request) {
    std::vector<std::pair<std::string, long long>> values;
    for (const std::string& text : request.magicValues) {
        const std::size_t equals = text.find('=');
        const std::string id = text.substr(0, equals);
        const StoredEntry* entry = hoard.find(id);
        if (equals == std::string::npos) {
            throw BadInput("--magic-value '" + text + "' gives no value (ENTRY=GP, m1=500)");
        }
        if (entry == nullptr) {
            throw BadInput("hoard " + std::to_string(hoard.id) + " has no entry '" + id + "'");
        }
        if (entry->kind != EntryKind::magic) {
            throw BadInput("--magic-value '" + text + "': " + id +
                           " is no magic item (only magic items take a value)");
        }
        if (entry->recovered == 0) {
            throw BadInput("--magic-value '" + text + "': " + id + " was not recovered");
        }
        const std::optional<long long> gp = ReadDecimal(text.substr(equals + 1), 0);
        if (!gp || *gp > kMostValueGp) {
            throw BadInput("invalid value in --magic-value '" + text +
                           "' (whole gold pieces from 0 to " + std::to_string(kMostValueGp) + ")");
        }
        for (const auto& earlier : values) {
            if (earlier.first == id) {
                throw BadInput("--magic-value names " + id + " twice");
            }
        }
        values.emplace_back(id, *gp * kCopperPerGold);
    }
    return values;
}

long long PieceWeight(const StoredEntry& entry, const Settings& settings) {
    return EntryWeight(entry, settings, 1);
}

Outcome Work(const Database& db, const LedgerRequest& request) {
    Outcome outcome;
    outcome.date = request.now;
    const long long id = FindHoardId(db, request.arguments[0]);
    outcome.hoard = LoadHoard(db, id);
    StoredHoard& hoard = outcome.hoard;
    if (hoard.state == "rolled") {
        throw BadInput("nothing of hoard " + std::to_string(id) +
                       " is marked recovered yet: trledger recover " + std::to_string(id) +
                       " [ENTRY...] says what the party carried out");
    }
    if (hoard.state == "divided" && !request.redo) {
        throw BadInput("hoard " + std::to_string(id) + " was divided on " + hoard.divided +
                       "; --redo divides it again");
    }
    const Settings settings = ReadSettings(db);
    const std::vector<Member> members = MembersAmong(db, request);
    const std::vector<EntryKind> soldKinds = SoldKinds(request, outcome.sold);
    outcome.sellRate = SellRate(request, settings);
    const auto magicValues = MagicValues(hoard, request);
    outcome.xpPerGp = settings[Setting::xpPerGp];
    outcome.coinsPerPound = settings[Setting::coinsPerPound];

    DivisionInput input;
    for (StoredEntry& entry : hoard.entries) {
        entry.sold = false;
        entry.givenCp.reset();
        entry.holder.clear();
        if (entry.recovered == 0) {
            continue;
        }
        if (entry.kind == EntryKind::coins) {
            input.coins[entry.metal()] += entry.recovered;
            continue;
        }
        if (std::find(soldKinds.begin(), soldKinds.end(), entry.kind) != soldKinds.end()) {
            entry.sold = true;
            outcome.saleCp += entry.valueCp / kCopperPerGold * outcome.sellRate;
            outcome.recoveredCp += entry.valueCp;
            ++outcome.soldPieces;
            continue;
        }
        for (const auto& [magic, value] : magicValues) {
            if (magic == entry.id) {
                entry.givenCp = value;
            }
        }
        input.pieces.push_back(DivisionPiece{
            entry.id, entry.kind == EntryKind::magic ? entry.givenCp.value_or(0) : entry.valueCp});
    }
    // What the sold pieces fetch is paid in gold, and what is below a gold
    // piece in silver and copper.
    input.coins[static_cast<std::size_t>(Metal::gold)] += outcome.saleCp / 100;
    input.coins[static_cast<std::size_t>(Metal::silver)] += outcome.saleCp % 100 / 10;
    input.coins[static_cast<std::size_t>(Metal::copper)] += outcome.saleCp % 10;
    outcome.coins = input.coins;

    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        outcome.worthCp += input.coins[metal] * kCopperPerCoin[metal];
    }
    for (const DivisionPiece& piece : input.pieces) {
        outcome.worthCp += piece.valueCp;
    }
    outcome.recoveredCp += outcome.worthCp - outcome.saleCp;
    if (outcome.worthCp > kMostDividedCp || outcome.recoveredCp > kMostDividedCp) {
        throw BadInput("hoard " + std::to_string(id) + " is worth more than " +
                       GpText(kMostDividedCp) + " gp, more than is divided exactly");
    }

    for (const Member& member : members) {
        input.members.push_back(DivisionMember{member.name, member.shareHundredths});
        outcome.shareSum += member.shareHundredths;
    }
    const std::vector<MemberPart> parts = Divide(input);

    // Experience: the pool, for the worth carried out (a sale at less than
    // the value does not lessen it), then each member's part of it by
    // shares, rounded down, then the bonus, rounded down.
    outcome.xpScaled = outcome.xpPerGp * outcome.recoveredCp;
    const long long per = kXpUnit * outcome.shareSum;
    const long long whole = outcome.xpScaled / per;
    const long long rest = outcome.xpScaled % per;
    long long given = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        Receiver receiver;
        receiver.member = members[i];
        receiver.part = parts[i];
        receiver.fairNumerator = FairShareNumerator(outcome.worthCp, members[i].shareHundredths);
        receiver.xpBase =
            whole * members[i].shareHundredths + rest * members[i].shareHundredths / per;
        receiver.xp = receiver.xpBase * (100 + members[i].xpBonus) / 100;
        given += receiver.xpBase;
        for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
            receiver.weight += receiver.part.coins[metal];
        }
        for (const std::string& piece : receiver.part.pieces) {
            for (StoredEntry& entry : hoard.entries) {
                if (entry.id == piece) {
                    entry.holder = members[i].name;
                    receiver.weight += PieceWeight(entry, settings);
                }
            }
        }
        outcome.receivers.push_back(std::move(receiver));
    }
    outcome.xpLeftOver = outcome.xpScaled - given * kXpUnit;
    return outcome;
}

void Record(const Database& db, const Outcome& outcome) {
    const long long id = outcome.hoard.id;
    UndoDivision(db, id);
    Statement piece(db,
                    "UPDATE entries SET holder = ?, sold = ?, given_cp = ? "
                    "WHERE hoard_id = ? AND entry = ?");
    for (const StoredEntry& entry : outcome.hoard.entries) {
        if (!entry.isPiece() || entry.recovered == 0) {
            continue;
        }
        long long holder = 0;
        for (const Receiver& receiver : outcome.receivers) {
            if (receiver.member.name == entry.holder) {
                holder = receiver.member.id;
            }
        }
        piece.reset();
        piece.bind(1, holder != 0 ? std::optional<long long>(holder) : std::nullopt)
            .bind(2, static_cast<long long>(entry.sold))
            .bind(3, entry.givenCp)
            .bind(4, id)
            .bind(5, std::string_view(entry.id))
            .run();
    }
    Statement share(db,
                    "INSERT INTO shares (hoard_id, member_id, share, xp_bonus, fair_cp, copper, "
                    "silver, electrum, gold, platinum, worth_cp, xp) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Receiver& receiver : outcome.receivers) {
        share.reset();
        share.bind(1, id)
            .bind(2, receiver.member.id)
            .bind(3, static_cast<double>(receiver.member.shareHundredths) / 100.0)
            .bind(4, static_cast<long long>(receiver.member.xpBonus))
            .bind(5, RoundedCp(receiver.fairNumerator, outcome.shareSum));
        for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
            share.bind(6 + static_cast<int>(metal), receiver.part.coins[metal]);
        }
        share.bind(11, receiver.part.worthCp).bind(12, receiver.xp).run();
    }
    std::string sold;
    for (const std::string& category : outcome.sold) {
        sold += (sold.empty() ? "" : ",") + category;
    }
    Statement hoard(db,
                    "UPDATE hoards SET state = 'divided', divided = ?, sold = ?, sell_rate = ?, "
                    "sale_cp = ?, worth_cp = ?, xp_per_gp = ?, xp = ?, xp_left_over = ? "
                    "WHERE id = ?");
    hoard.bind(1, std::string_view(outcome.date))
        .bind(2, std::string_view(sold))
        .bind(3, outcome.sellRate)
        .bind(4, outcome.saleCp)
        .bind(5, outcome.worthCp)
        .bind(6, static_cast<double>(outcome.xpPerGp) / 100.0)
        .bind(7, outcome.xpScaled / kXpUnit)
        .bind(8, static_cast<double>(outcome.xpLeftOver) / static_cast<double>(kXpUnit))
        .bind(9, id)
        .run();
}

// "0.5", "2", "0.0025": ten-thousandths as a decimal.
std::string XpText(long long scaled) {
    std::string text = Count(scaled / kXpUnit);
    long long fraction = scaled % kXpUnit;
    if (fraction == 0) {
        return text;
    }
    std::string digits = std::to_string(fraction + kXpUnit).substr(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    return text + "." + digits;
}

std::string CoinsText(const Coins& coins) {
    std::string text;
    for (std::size_t metal = kMetalCount; metal-- > 0;) {
        if (coins[metal] > 0) {
            text +=
                (text.empty() ? "" : ", ") + Count(coins[metal]) + " " + kMetalAbbreviations[metal];
        }
    }
    return text.empty() ? "none" : text;
}

const StoredEntry& EntryOf(const StoredHoard& hoard, const std::string& id) {
    return *hoard.find(id);
}

std::string PieceText(const StoredEntry& entry) {
    std::string text = entry.id + " " + EntryDescription(entry);
    if (entry.kind != EntryKind::magic || entry.givenCp) {
        text +=
            " (" + GpText(entry.kind == EntryKind::magic ? *entry.givenCp : entry.valueCp) + " gp)";
    }
    return text;
}

std::string PiecesText(const Outcome& outcome, const Receiver& receiver) {
    std::string text;
    for (const std::string& id : receiver.part.pieces) {
        text += (text.empty() ? "" : ", ") + PieceText(EntryOf(outcome.hoard, id));
    }
    return text.empty() ? "none" : text;
}

std::string SaleLine(const Outcome& outcome) {
    std::string categories;
    for (std::size_t i = 0; i < outcome.sold.size(); ++i) {
        categories += (i == 0                         ? ""
                       : i + 1 == outcome.sold.size() ? " and "
                                                      : ", ") +
                      outcome.sold[i];
    }
    return "Sold: " + categories + " (" + Counted(outcome.soldPieces, "piece") + ") at " +
           std::to_string(outcome.sellRate) + "%, for " + GpText(outcome.saleCp) + " gp in coins\n";
}

std::string XpLine(const Outcome& outcome) {
    return "Experience: " + XpText(outcome.xpScaled) + " at " + DecimalText(outcome.xpPerGp, 2) +
           " per gp; " + XpText(outcome.xpLeftOver) + " left over by rounding, given to no one\n";
}

std::string HeadLine(const Outcome& outcome) {
    return "Hoard " + std::to_string(outcome.hoard.id) + " (type " + outcome.hoard.type +
           ") divided among " +
           Counted(static_cast<long long>(outcome.receivers.size()), "member") + ", " +
           DecimalText(outcome.shareSum, 2) + " shares: " + GpText(outcome.worthCp) + " gp\n";
}

TextTable MemberTable(const Outcome& outcome) {
    using Align = TextTable::Align;
    TextTable table({{"member", Align::left},
                     {"share", Align::right},
                     {"fair share gp", Align::right},
                     {"worth gp", Align::right},
                     {"difference", Align::right},
                     {"experience", Align::right},
                     {"weight", Align::right},
                     {"lb", Align::right}});
    for (const Receiver& receiver : outcome.receivers) {
        const long long differenceNumerator =
            receiver.part.worthCp * outcome.shareSum - receiver.fairNumerator;
        std::string xp = Count(receiver.xp);
        if (receiver.member.xpBonus != 0) {
            xp += " (" + BonusText(receiver.member.xpBonus) + ")";
        }
        table.add({receiver.member.name, DecimalText(receiver.member.shareHundredths, 2),
                   FractionGpText(receiver.fairNumerator, outcome.shareSum),
                   GpText(receiver.part.worthCp),
                   DifferenceGpText(differenceNumerator, outcome.shareSum), xp,
                   Count(receiver.weight), PoundsText(receiver.weight, outcome.coinsPerPound)});
    }
    return table;
}

std::string Text(const Outcome& outcome) {
    std::string text = HeadLine(outcome) + "Coins divided: " + CoinsText(outcome.coins) + "\n";
    if (!outcome.sold.empty()) {
        text += SaleLine(outcome);
    }
    text += XpLine(outcome) + "\n" + MemberTable(outcome).text() + "\n";
    for (const Receiver& receiver : outcome.receivers) {
        text += receiver.member.name + "\n  coins: " + CoinsText(receiver.part.coins) +
                "\n  pieces: " + PiecesText(outcome, receiver) + "\n";
    }
    return text;
}

std::string Markdown(const Outcome& outcome) {
    std::string text =
        "## " + MarkdownEscaped(HeadLine(outcome).substr(0, HeadLine(outcome).size() - 1)) + "\n\n";
    text += "Coins divided: " + MarkdownEscaped(CoinsText(outcome.coins)) + "  \n";
    if (!outcome.sold.empty()) {
        const std::string sale = SaleLine(outcome);
        text += MarkdownEscaped(sale.substr(0, sale.size() - 1)) + "  \n";
    }
    const std::string xp = XpLine(outcome);
    text += MarkdownEscaped(xp.substr(0, xp.size() - 1)) + "\n\n" +
            MemberTable(outcome).markdown() + "\n";
    using Align = TextTable::Align;
    TextTable holdings({{"member", Align::left}, {"coins", Align::left}, {"pieces", Align::left}});
    for (const Receiver& receiver : outcome.receivers) {
        holdings.add(
            {receiver.member.name, CoinsText(receiver.part.coins), PiecesText(outcome, receiver)});
    }
    return text + holdings.markdown();
}

Json CoinsJson(const Coins& coins) {
    Json json = Json::object();
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        json[kMetalNames[metal]] = coins[metal];
    }
    return json;
}

Json XpJson(long long scaled) {
    if (scaled % kXpUnit == 0) {
        return Json(scaled / kXpUnit);
    }
    return Json(static_cast<double>(scaled) / static_cast<double>(kXpUnit));
}

Json FractionJson(long long numerator, long long denominator) {
    return GoldPiecesJson(RoundedCp(numerator, denominator));
}

std::string JsonText(const Outcome& outcome) {
    Json members = Json::array();
    for (const Receiver& receiver : outcome.receivers) {
        Json pieces = Json::array();
        for (const std::string& id : receiver.part.pieces) {
            const StoredEntry& entry = EntryOf(outcome.hoard, id);
            const long long value =
                entry.kind == EntryKind::magic ? entry.givenCp.value_or(0) : entry.valueCp;
            pieces.push_back(Json{{"id", id},
                                  {"kind", EntryKindKey(entry.kind)},
                                  {"name", EntryDescription(entry)},
                                  {"value_gp", GoldPiecesJson(value)}});
        }
        members.push_back(
            Json{{"name", receiver.member.name},
                 {"share", static_cast<double>(receiver.member.shareHundredths) / 100.0},
                 {"fair_share_gp", FractionJson(receiver.fairNumerator, outcome.shareSum)},
                 {"coins", CoinsJson(receiver.part.coins)},
                 {"pieces", std::move(pieces)},
                 {"worth_gp", GoldPiecesJson(receiver.part.worthCp)},
                 {"difference_gp",
                  FractionJson(receiver.part.worthCp * outcome.shareSum - receiver.fairNumerator,
                               outcome.shareSum)},
                 {"xp_bonus", receiver.member.xpBonus},
                 {"xp", receiver.xp},
                 {"weight_coins", receiver.weight}});
    }
    const Json json{{"hoard", outcome.hoard.id},
                    {"type", outcome.hoard.type},
                    {"divided", outcome.date},
                    {"worth_gp", GoldPiecesJson(outcome.worthCp)},
                    {"coins", CoinsJson(outcome.coins)},
                    {"sold",
                     {{"categories", outcome.sold},
                      {"pieces", outcome.soldPieces},
                      {"rate", outcome.sellRate},
                      {"proceeds_gp", GoldPiecesJson(outcome.saleCp)}}},
                    {"xp",
                     {{"per_gp", static_cast<double>(outcome.xpPerGp) / 100.0},
                      {"total", XpJson(outcome.xpScaled)},
                      {"left_over", XpJson(outcome.xpLeftOver)}}},
                    {"coins_per_pound", outcome.coinsPerPound},
                    {"members", std::move(members)}};
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string DivideHoard(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, 1,
                    "divide ID [--among NAME,...] [--sell CATEGORY,...] [--sell-rate PCT] "
                    "[--magic-value ENTRY=GP]... [--redo] [--json|--markdown]");
    Transaction transaction(db, Transaction::Kind::write);
    const Outcome outcome = Work(db, request);
    Record(db, outcome);
    transaction.commit();
    switch (request.format) {
        case OutputFormat::json:
            return JsonText(outcome);
        case OutputFormat::markdown:
            return Markdown(outcome);
        default:
            return Text(outcome);
    }
}

}  // namespace orv::ledger
