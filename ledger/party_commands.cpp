// party add, set, retire and list; settings and set.
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/utf8.h"
#include "ledger/ledger_commands.h"
#include "ledger/ledger_text.h"
#include "treasure/record/gold_json.h"

namespace orv::ledger {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMostNameColumns = 64;
constexpr int kLeastShare = 10;
constexpr int kMostShare = 1000;
constexpr int kMostBonus = 50;

std::string CheckedName(const std::string& name) {
    if (!IsValidUtf8(name)) {
        throw BadInput("a member's name must be UTF-8 text");
    }
    const int columns = TextColumns(name);
    if (columns < 0) {
        throw BadInput("a member's name cannot hold a control character");
    }
    if (name.empty() || name.front() == ' ' || name.back() == ' ') {
        throw BadInput("a member's name cannot be empty or begin or end with a blank");
    }
    if (name.find(',') != std::string::npos) {
        throw BadInput("a member's name cannot hold a comma (--among separates names by commas)");
    }
    if (columns > kMostNameColumns) {
        throw BadInput("the name '" + name + "' is " + std::to_string(columns) +
                       " columns wide (at most " + std::to_string(kMostNameColumns) + ")");
    }
    return name;
}

int ShareOf(const std::string& text) {
    const std::optional<long long> share = ReadDecimal(text, 2);
    if (!share || *share < kLeastShare || *share > kMostShare) {
        throw BadInput("invalid share '" + text + "' (from 0.1 to 10, with up to two decimals)");
    }
    return static_cast<int>(*share);
}

int BonusOf(const std::string& text) {
    const std::optional<long long> bonus = ReadDecimal(text, 0, true, true);
    if (!bonus || *bonus < -kMostBonus || *bonus > kMostBonus) {
        throw BadInput("invalid experience bonus '" + text + "' (a whole percent from -50 to +50)");
    }
    return static_cast<int>(*bonus);
}

Member MemberOfRow(const Statement& row) {
    return Member{row.integer(0), row.text(1), static_cast<int>(std::llround(row.real(2) * 100.0)),
                  static_cast<int>(row.integer(3)), row.integer(4) != 0};
}

std::string Described(const Member& member) {
    return "share " + DecimalText(member.shareHundredths, 2) + ", experience bonus " +
           BonusText(member.xpBonus);
}

}  // namespace

std::string BonusText(int percent) {
    return (percent > 0 ? "+" : "") + std::to_string(percent) + "%";
}

Member FindMember(const Database& db, const std::string& name) {
    Statement row(db, "SELECT id, name, share, xp_bonus, active FROM members WHERE name = ?");
    row.bind(1, std::string_view(name));
    if (!row.step()) {
        throw BadInput("no member named '" + name + "' in the party (see trledger party list)");
    }
    return MemberOfRow(row);
}

std::vector<Member> AllMembers(const Database& db) {
    Statement rows(db, "SELECT id, name, share, xp_bonus, active FROM members ORDER BY id");
    std::vector<Member> members;
    while (rows.step()) {
        members.push_back(MemberOfRow(rows));
    }
    return members;
}

std::string AddMember(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, 1, "party add NAME [--share F] [--xp-bonus P]");
    Member member;
    member.name = CheckedName(request.arguments[0]);
    member.shareHundredths = request.share ? ShareOf(*request.share) : 100;
    member.xpBonus = request.xpBonus ? BonusOf(*request.xpBonus) : 0;
    Transaction transaction(db, Transaction::Kind::write);
    Statement existing(db, "SELECT active FROM members WHERE name = ?");
    existing.bind(1, std::string_view(member.name));
    if (existing.step()) {
        throw BadInput("there is already a member named '" + member.name + "'" +
                       (existing.integer(0) != 0 ? "" : " (retired)"));
    }
    Statement insert(db, "INSERT INTO members (name, share, xp_bonus, joined) VALUES (?, ?, ?, ?)");
    insert.bind(1, std::string_view(member.name))
        .bind(2, static_cast<double>(member.shareHundredths) / 100.0)
        .bind(3, static_cast<long long>(member.xpBonus))
        .bind(4, std::string_view(request.now))
        .run();
    transaction.commit();
    return member.name + " joins the party: " + Described(member) + "\n";
}

std::string SetMember(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, 1, "party set NAME [--share F] [--xp-bonus P]");
    if (!request.share && !request.xpBonus) {
        throw BadInput("party set needs --share or --xp-bonus");
    }
    Transaction transaction(db, Transaction::Kind::write);
    Member member = FindMember(db, request.arguments[0]);
    if (request.share) {
        member.shareHundredths = ShareOf(*request.share);
    }
    if (request.xpBonus) {
        member.xpBonus = BonusOf(*request.xpBonus);
    }
    Statement update(db, "UPDATE members SET share = ?, xp_bonus = ? WHERE id = ?");
    update.bind(1, static_cast<double>(member.shareHundredths) / 100.0)
        .bind(2, static_cast<long long>(member.xpBonus))
        .bind(3, member.id)
        .run();
    transaction.commit();
    return member.name + ": " + Described(member) + "\n";
}

std::string RetireMember(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 1, 1, "party retire NAME");
    Transaction transaction(db, Transaction::Kind::write);
    const Member member = FindMember(db, request.arguments[0]);
    if (!member.active) {
        return member.name + " has already retired\n";
    }
    Statement update(db, "UPDATE members SET active = 0, retired = ? WHERE id = ?");
    update.bind(1, std::string_view(request.now)).bind(2, member.id).run();
    transaction.commit();
    return member.name + " retires, keeping what they received\n";
}

std::string ListMembers(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 0, 0, "party list [--json]");
    Transaction transaction(db, Transaction::Kind::read);
    Statement rows(db,
                   "SELECT m.name, m.share, m.xp_bonus, m.active, m.joined, "
                   "count(s.hoard_id), coalesce(sum(s.worth_cp), 0), coalesce(sum(s.xp), 0) "
                   "FROM members m LEFT JOIN shares s ON s.member_id = m.id "
                   "GROUP BY m.id ORDER BY m.id");
    using Align = TextTable::Align;
    TextTable table({{"name", Align::left},
                     {"share", Align::right},
                     {"xp bonus", Align::right},
                     {"state", Align::left},
                     {"hoards", Align::right},
                     {"received gp", Align::right},
                     {"experience", Align::right}});
    std::string json;
    while (rows.step()) {
        const int share = static_cast<int>(std::llround(rows.real(1) * 100.0));
        const int bonus = static_cast<int>(rows.integer(2));
        const bool active = rows.integer(3) != 0;
        if (request.format == OutputFormat::json) {
            json += Json{{"name", rows.text(0)},
                         {"share", static_cast<double>(share) / 100.0},
                         {"xp_bonus", bonus},
                         {"active", active},
                         {"joined", rows.text(4)},
                         {"hoards", rows.integer(5)},
                         {"received_gp", GoldPiecesJson(rows.integer(6))},
                         {"xp", rows.integer(7)}}
                        .dump(-1, ' ', false, Json::error_handler_t::replace) +
                    "\n";
            continue;
        }
        table.add({rows.text(0), DecimalText(share, 2), BonusText(bonus),
                   active ? "active" : "retired", Count(rows.integer(5)), GpText(rows.integer(6)),
                   Count(rows.integer(7))});
    }
    if (request.format == OutputFormat::json) {
        return json;
    }
    return table.empty() ? "No members in the party yet (trledger party add NAME).\n"
                         : table.text();
}

std::string ShowSettings(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 0, 0, "settings");
    Transaction transaction(db, Transaction::Kind::read);
    const Settings settings = ReadSettings(db);
    using Align = TextTable::Align;
    TextTable table({{"key", Align::left},
                     {"value", Align::right},
                     {"default", Align::right},
                     {"range", Align::left},
                     {"what it is", Align::left}});
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const SettingRow& row = kSettingRows[i];
        table.add(
            {row.key, DecimalText(settings.values[i], row.decimals),
             DecimalText(row.byDefault, row.decimals),
             DecimalText(row.least, row.decimals) + " to " + DecimalText(row.most, row.decimals),
             row.about});
    }
    return table.text();
}

std::string SetSetting(Database& db, const LedgerRequest& request) {
    ExpectArguments(request, 2, 2, "set KEY VALUE");
    const std::string& key = request.arguments[0];
    const SettingRow* row = FindSetting(key);
    if (row == nullptr) {
        std::string keys;
        for (const SettingRow& each : kSettingRows) {
            keys += (keys.empty() ? "" : ", ") + std::string(each.key);
        }
        throw BadInput("no setting '" + key + "' (the settings are " + keys + ")");
    }
    const std::string& text = request.arguments[1];
    const std::optional<long long> value = ReadDecimal(text, row->decimals);
    if (!value || *value < row->least || *value > row->most) {
        throw BadInput("invalid value '" + text + "' for " + key + " (" + RangeText(*row) + ")");
    }
    Transaction transaction(db, Transaction::Kind::write);
    Statement upsert(db,
                     "INSERT INTO settings (key, value) VALUES (?, ?) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    upsert.bind(1, std::string_view(row->key));
    if (row->decimals == 0) {
        upsert.bind(2, *value);
    } else {
        upsert.bind(2, static_cast<double>(*value) / 100.0);
    }
    upsert.run();
    transaction.commit();
    return std::string(key) + " is " + DecimalText(*value, row->decimals) + "\n";
}

}  // namespace orv::ledger
