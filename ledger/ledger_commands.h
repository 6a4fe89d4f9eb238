// The commands of the ledger, each on an open campaign inside the
// transaction it opens itself: what it prints, or a LedgerError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/hoard_store.h"
#include "ledger/ledger.h"
#include "ledger/sqlite_db.h"

namespace orv::ledger {

std::string ImportHoards(Database& db, const LedgerRequest& request);
std::string ListHoards(Database& db, const LedgerRequest& request);
std::string ShowHoard(Database& db, const LedgerRequest& request);
std::string NoteHoard(Database& db, const LedgerRequest& request);
std::string RecoverHoard(Database& db, const LedgerRequest& request);
std::string ForgetHoard(Database& db, const LedgerRequest& request);
std::string WeighHoard(Database& db, const LedgerRequest& request);
std::string AddMember(Database& db, const LedgerRequest& request);
std::string SetMember(Database& db, const LedgerRequest& request);
std::string RetireMember(Database& db, const LedgerRequest& request);
std::string ListMembers(Database& db, const LedgerRequest& request);
std::string ShowSettings(Database& db, const LedgerRequest& request);
std::string SetSetting(Database& db, const LedgerRequest& request);
std::string DivideHoard(Database& db, const LedgerRequest& request);
std::string ReportCampaign(Database& db, const LedgerRequest& request);

// What the commands share.

// The command's arguments, at least `least` and at most `most` (-1: any
// number), or status 2 with `usage` ("show ID").
void ExpectArguments(const LedgerRequest& request, std::size_t least, int most, const char* usage);

// A member of the party as the file holds them.
struct Member {
    long long id = 0;
    std::string name;
    int shareHundredths = 100;
    int xpBonus = 0;
    bool active = true;
};

// The member of that name, or status 2 naming it.
Member FindMember(const Database& db, const std::string& name);
// Every member, active or retired, in the order they joined.
std::vector<Member> AllMembers(const Database& db);

// The parts of a hoard named on the command line, "c4=1200" or "g3": each
// entry once, amounts only for coins, within what the hoard holds.
struct EntryAmount {
    const StoredEntry* entry;
    long long amount;  // coins; 1 for a piece
};
std::vector<EntryAmount> NamedEntries(const StoredHoard& hoard,
                                      const std::vector<std::string>& named);

// Takes back a hoard's division: no holders, nothing sold, no shares.
void UndoDivision(const Database& db, long long hoard);

// The experience bonus as shown: "+10%", "0%", "-5%".
std::string BonusText(int percent);

}  // namespace orv::ledger
