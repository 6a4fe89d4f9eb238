// report: per member what they received, what it is worth, the pieces they
// hold, their experience and what they carry; per divided hoard and for the
// whole campaign, the totals.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "ledger/ledger_commands.h"
#include "ledger/ledger_text.h"
#include "treasure/record/gold_json.h"

namespace orv::ledger {

namespace {

using Json = nlohmann::ordered_json;

struct Totals {
    Coins coins{};
    long long worthCp = 0;
    long long pieces = 0;
    long long xp = 0;
    long long weight = 0;  // in coins, with the settings in force

    void add(const Totals& other) {
        for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
            coins[metal] += other.coins[metal];
        }
        worthCp += other.worthCp;
        pieces += other.pieces;
        xp += other.xp;
        weight += other.weight;
    }
};

struct MemberRow {
    Member member;
    long long hoards = 0;
    Totals totals;
};

struct HoardRow {
    long long id = 0;
    std::string type;
    std::string divided;
    long long members = 0;
    double leftOver = 0;
    Totals totals;
};

struct Report {
    long long rolled = 0;
    long long recovered = 0;
    long long divided = 0;
    long long rolledCp = 0;
    double leftOver = 0;
    std::vector<MemberRow> members;
    std::vector<HoardRow> hoards;
    Totals totals;
    long long coinsPerPound = 10;
};

long long PieceWeight(const std::string& kind, long long units, const Settings& settings) {
    if (kind == "gem") {
        return settings[Setting::gemWeight];
    }
    if (kind == "jewelry") {
        return settings[Setting::jewelryWeight];
    }
    if (kind == "special") {
        return settings[Setting::specialWeight] * (units > 0 ? units : 1);
    }
    return 0;
}

// Three passes over the file, each table read once in its own order:
// the hoards, the shares, the pieces held.
Report Gather(const Database& db) {
    Report report;
    const Settings settings = ReadSettings(db);
    report.coinsPerPound = settings[Setting::coinsPerPound];

    std::unordered_map<long long, std::size_t> hoardAt;
    Statement hoards(db,
                     "SELECT id, type, state, total_cp, divided, worth_cp, xp_left_over "
                     "FROM hoards ORDER BY id");
    while (hoards.step()) {
        const std::string state = hoards.text(2);
        report.rolledCp += hoards.integer(3);
        if (state == "rolled") {
            ++report.rolled;
            continue;
        }
        if (state == "recovered") {
            ++report.recovered;
            continue;
        }
        ++report.divided;
        HoardRow row;
        row.id = hoards.integer(0);
        row.type = hoards.text(1);
        row.divided = hoards.text(4);
        row.totals.worthCp = hoards.integer(5);
        row.leftOver = hoards.real(6);
        report.leftOver += row.leftOver;
        hoardAt.emplace(row.id, report.hoards.size());
        report.hoards.push_back(std::move(row));
    }

    std::unordered_map<long long, std::size_t> memberAt;
    for (Member& member : AllMembers(db)) {
        memberAt[member.id] = report.members.size();
        report.members.push_back(MemberRow{std::move(member), 0, {}});
    }
    Statement shares(db,
                     "SELECT hoard_id, member_id, copper, silver, electrum, gold, platinum, "
                     "worth_cp, xp FROM shares");
    while (shares.step()) {
        MemberRow& member = report.members[memberAt.at(shares.integer(1))];
        const auto hoard = hoardAt.find(shares.integer(0));
        ++member.hoards;
        for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
            const long long coins = shares.integer(2 + static_cast<int>(metal));
            member.totals.coins[metal] += coins;
            member.totals.weight += coins;
            if (hoard != hoardAt.end()) {
                report.hoards[hoard->second].totals.coins[metal] += coins;
                report.hoards[hoard->second].totals.weight += coins;
            }
        }
        member.totals.worthCp += shares.integer(7);
        member.totals.xp += shares.integer(8);
        if (hoard != hoardAt.end()) {
            HoardRow& row = report.hoards[hoard->second];
            ++row.members;
            row.totals.xp += shares.integer(8);
        }
    }

    Statement held(db,
                   "SELECT hoard_id, holder, kind, units FROM entries WHERE holder IS NOT NULL");
    while (held.step()) {
        const long long weight = PieceWeight(held.text(2), held.integer(3), settings);
        MemberRow& member = report.members[memberAt.at(held.integer(1))];
        ++member.totals.pieces;
        member.totals.weight += weight;
        const auto hoard = hoardAt.find(held.integer(0));
        if (hoard != hoardAt.end()) {
            ++report.hoards[hoard->second].totals.pieces;
            report.hoards[hoard->second].totals.weight += weight;
        }
    }
    for (const HoardRow& row : report.hoards) {
        report.totals.add(row.totals);
    }
    return report;
}

std::string LeftOverText(double leftOver) {
    const long long scaled = std::llround(leftOver * 10000.0);
    std::string text = std::to_string(scaled / 10000);
    std::string digits = std::to_string(scaled % 10000 + 10000).substr(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    return digits.empty() ? text : text + "." + digits;
}

std::vector<TextTable::Column> TotalsColumns(std::vector<TextTable::Column> first) {
    using Align = TextTable::Align;
    for (const char* metal : kMetalAbbreviations) {
        first.push_back({metal, Align::right});
    }
    for (const char* heading : {"worth gp", "pieces", "experience", "weight", "lb"}) {
        first.push_back({heading, Align::right});
    }
    return first;
}

std::vector<std::string> TotalsCells(std::vector<std::string> first, const Totals& totals,
                                     long long coinsPerPound) {
    for (const long long coins : totals.coins) {
        first.push_back(Count(coins));
    }
    first.push_back(GpText(totals.worthCp));
    first.push_back(Count(totals.pieces));
    first.push_back(Count(totals.xp));
    first.push_back(Count(totals.weight));
    first.push_back(PoundsText(totals.weight, coinsPerPound));
    return first;
}

TextTable MembersTable(const Report& report) {
    using Align = TextTable::Align;
    TextTable table(TotalsColumns({{"member", Align::left}, {"hoards", Align::right}}));
    for (const MemberRow& row : report.members) {
        table.add(TotalsCells(
            {row.member.name + (row.member.active ? "" : " (retired)"), Count(row.hoards)},
            row.totals, report.coinsPerPound));
    }
    return table;
}

TextTable HoardsTable(const Report& report) {
    using Align = TextTable::Align;
    TextTable table(TotalsColumns({{"hoard", Align::right},
                                   {"type", Align::left},
                                   {"divided", Align::left},
                                   {"members", Align::right}}));
    for (const HoardRow& row : report.hoards) {
        table.add(TotalsCells(
            {std::to_string(row.id), row.type, row.divided.substr(0, 10), Count(row.members)},
            row.totals, report.coinsPerPound));
    }
    table.add(TotalsCells({"total", "", "", ""}, report.totals, report.coinsPerPound));
    return table;
}

std::string CampaignLines(const Report& report) {
    return "Campaign: " + Counted(report.rolled + report.recovered + report.divided, "hoard") +
           " (" + Count(report.rolled) + " rolled, " + Count(report.recovered) + " recovered, " +
           Count(report.divided) + " divided), worth " + GpText(report.rolledCp) +
           " gp as rolled\nDivided: " + GpText(report.totals.worthCp) + " gp; experience " +
           Count(report.totals.xp) + " (" + LeftOverText(report.leftOver) +
           " left over by rounding); weights at " + Counted(report.coinsPerPound, "coin") +
           " to the pound\n";
}

std::string Text(const Report& report) {
    std::string text = CampaignLines(report) + "\nMembers\n";
    text += report.members.empty() ? "  none yet\n" : MembersTable(report).text();
    text += "\nDivided hoards\n";
    text += report.hoards.empty() ? "  none yet\n" : HoardsTable(report).text();
    return text;
}

std::string Markdown(const Report& report) {
    const std::string lines = CampaignLines(report);
    const std::size_t end = lines.find('\n');
    std::string text = "## Campaign report\n\n" + MarkdownEscaped(lines.substr(0, end)) + "  \n" +
                       MarkdownEscaped(lines.substr(end + 1, lines.size() - end - 2)) + "\n\n";
    text += "### Members\n\n" +
            (report.members.empty() ? std::string("None yet.\n") : MembersTable(report).markdown());
    text += "\n### Divided hoards\n\n" +
            (report.hoards.empty() ? std::string("None yet.\n") : HoardsTable(report).markdown());
    return text;
}

Json TotalsJson(const Totals& totals, long long coinsPerPound) {
    Json coins = Json::object();
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        coins[kMetalNames[metal]] = totals.coins[metal];
    }
    return Json{
        {"coins", std::move(coins)},
        {"worth_gp", GoldPiecesJson(totals.worthCp)},
        {"pieces", totals.pieces},
        {"xp", totals.xp},
        {"weight_coins", totals.weight},
        {"weight_lb", static_cast<double>(RoundedCp(totals.weight * 10, coinsPerPound)) / 10.0}};
}

std::string JsonText(const Report& report) {
    Json members = Json::array();
    for (const MemberRow& row : report.members) {
        Json member{{"name", row.member.name},
                    {"active", row.member.active},
                    {"share", static_cast<double>(row.member.shareHundredths) / 100.0},
                    {"xp_bonus", row.member.xpBonus},
                    {"hoards", row.hoards}};
        member.update(TotalsJson(row.totals, report.coinsPerPound));
        members.push_back(std::move(member));
    }
    Json hoards = Json::array();
    for (const HoardRow& row : report.hoards) {
        Json hoard{{"id", row.id},
                   {"type", row.type},
                   {"divided", row.divided},
                   {"members", row.members},
                   {"xp_left_over", row.leftOver}};
        hoard.update(TotalsJson(row.totals, report.coinsPerPound));
        hoards.push_back(std::move(hoard));
    }
    Json campaign{
        {"hoards",
         {{"rolled", report.rolled}, {"recovered", report.recovered}, {"divided", report.divided}}},
        {"rolled_gp", GoldPiecesJson(report.rolledCp)},
        {"xp_left_over", report.leftOver},
        {"coins_per_pound", report.coinsPerPound}};
    campaign.update(TotalsJson(report.totals, report.coinsPerPound));
    const Json json{{"campaign", std::move(campaign)},
                    {"members", std::move(members)},
                    {"hoards", std::move(hoards)}};
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::vector<std::string> CsvTotals(std::vector<std::string> first, const Totals& totals,
                                   long long coinsPerPound) {
    for (const long long coins : totals.coins) {
        first.push_back(std::to_string(coins));
    }
    first.push_back(GoldPiecesJson(totals.worthCp).dump());
    first.push_back(std::to_string(totals.pieces));
    first.push_back(std::to_string(totals.xp));
    first.push_back(std::to_string(totals.weight));
    std::string pounds = PoundsText(totals.weight, coinsPerPound);
    pounds.erase(std::remove(pounds.begin(), pounds.end(), ','), pounds.end());
    first.push_back(pounds);
    return first;
}

std::string Csv(const Report& report) {
    std::string text =
        CsvLine({"scope", "hoard", "type", "member", "hoards", "copper", "silver", "electrum",
                 "gold", "platinum", "worth_gp", "pieces", "xp", "weight_coins", "weight_lb"});
    const auto line = [&](std::vector<std::string> first, const Totals& totals) {
        return CsvLine(CsvTotals(std::move(first), totals, report.coinsPerPound));
    };
    for (const MemberRow& row : report.members) {
        text += line({"member", "", "", row.member.name, std::to_string(row.hoards)}, row.totals);
    }
    for (const HoardRow& row : report.hoards) {
        text += line({"hoard", std::to_string(row.id), row.type, "", "1"}, row.totals);
    }
    text += line({"campaign", "", "", "", std::to_string(report.divided)}, report.totals);
    return text;
}

}  // namespace

std::string ReportCampaign(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 0, 0, "report [--json|--markdown|--csv]");
    Transaction transaction(db, Transaction::Kind::read);
    const Report report = Gather(db);
    switch (request.format) {
        case OutputFormat::json:
            return JsonText(report);
        case OutputFormat::markdown:
            return Markdown(report);
        case OutputFormat::csv:
            return Csv(report);
        default:
            return Text(report);
    }
}

}  // namespace orv::ledger
