// The campaign file: an SQLite database with plain tables a referee can
// query (hoards, entries, members, shares, settings). Its schema carries a
// version (PRAGMA user_version) and moves forward by migrations, each in
// the transaction that sets the new version; the application id marks the
// file as a campaign. A file that is not SQLite, is another program's
// database or is of a newer version is refused before anything is written
// to it.
#pragma once

#include <span>
#include <string>

#include "ledger/sqlite_db.h"

namespace orv::ledger {

// "OTLG": the Orvanta treasure ledger, in the database header.
constexpr int kCampaignApplicationId = 0x4F544C47;

// One step of the schema: the statements that take a file of version
// `version - 1` to `version`.
struct Migration {
    int version;
    const char* sql;
};

// This program's migrations, from an empty file to kCampaignVersion.
std::span<const Migration> CampaignMigrations();
constexpr int kCampaignVersion = 1;

enum class Access {
    read,   // a missing or empty file reads as an empty campaign, and is not created
    write,  // a missing file is created, with its folder
};

// How the browser keeps the file differs from a desktop's: there, without
// shared memory between tabs, the journal is the classic one.
enum class JournalMode { wal, rollback };

struct CampaignOpening {
    Access access = Access::write;
    JournalMode journal = JournalMode::wal;
    // How long a write waits for another program's write to end.
    int busyMilliseconds = 10000;
    std::span<const Migration> migrations = CampaignMigrations();
};

// Opens the campaign at `path` (named `name` in messages), checks it and
// brings its schema up to date: foreign keys on, the journal as asked, the
// busy timeout set. Throws LedgerError: status 2 for a file that is no
// campaign or a newer one (left untouched) or cannot be opened, 1 when it
// cannot be written.
Database OpenCampaign(const std::string& path, const std::string& name,
                      const CampaignOpening& opening = {});

}  // namespace orv::ledger
