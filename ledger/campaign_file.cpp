#include "ledger/campaign_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace orv::ledger {

namespace {

// Money is kept in copper pieces (100 to the gold piece), so that every sum
// is exact; weights in coins. Dates are local, "2027-01-02 04:26:23 +0000".
constexpr const char* kSchemaVersion1 = R"sql(
CREATE TABLE settings (
    key TEXT PRIMARY KEY,
    value NUMERIC NOT NULL
);
CREATE TABLE members (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    share REAL NOT NULL CHECK (share >= 0.1 AND share <= 10),
    xp_bonus INTEGER NOT NULL DEFAULT 0 CHECK (xp_bonus BETWEEN -50 AND 50),
    active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1)),
    joined TEXT NOT NULL,
    retired TEXT
);
CREATE TABLE hoards (
    id INTEGER PRIMARY KEY,
    type TEXT NOT NULL,
    seed INTEGER NOT NULL,
    roll INTEGER NOT NULL,
    vary_size INTEGER NOT NULL,
    vary_purity INTEGER NOT NULL,
    below_level_9 INTEGER NOT NULL,
    file_missing INTEGER NOT NULL,
    tables TEXT NOT NULL,
    rolled TEXT NOT NULL,
    source TEXT NOT NULL CHECK (source IN ('treasure', 'import')),
    total_cp INTEGER NOT NULL,
    state TEXT NOT NULL DEFAULT 'rolled' CHECK (state IN ('rolled', 'recovered', 'divided')),
    note TEXT NOT NULL DEFAULT '',
    divided TEXT,
    sold TEXT,
    sell_rate INTEGER,
    sale_cp INTEGER,
    worth_cp INTEGER,
    xp_per_gp REAL,
    xp INTEGER,
    xp_left_over REAL
);
CREATE TABLE entries (
    hoard_id INTEGER NOT NULL REFERENCES hoards (id) ON DELETE CASCADE,
    entry TEXT NOT NULL,
    place INTEGER NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('coins', 'gem', 'jewelry', 'special', 'magic')),
    name TEXT NOT NULL,
    count INTEGER NOT NULL,
    value_cp INTEGER NOT NULL,
    size TEXT,
    purity TEXT,
    units INTEGER,
    unit TEXT,
    category TEXT,
    lines TEXT,
    spells TEXT,
    spell_class TEXT,
    charges INTEGER,
    bonus INTEGER,
    recovered INTEGER NOT NULL DEFAULT 0,
    sold INTEGER NOT NULL DEFAULT 0,
    given_cp INTEGER,
    holder INTEGER REFERENCES members (id),
    PRIMARY KEY (hoard_id, entry)
) WITHOUT ROWID;
CREATE INDEX entries_holder ON entries (holder, kind, units) WHERE holder IS NOT NULL;
CREATE TABLE shares (
    hoard_id INTEGER NOT NULL REFERENCES hoards (id) ON DELETE CASCADE,
    member_id INTEGER NOT NULL REFERENCES members (id),
    share REAL NOT NULL,
    xp_bonus INTEGER NOT NULL,
    fair_cp INTEGER NOT NULL,
    copper INTEGER NOT NULL,
    silver INTEGER NOT NULL,
    electrum INTEGER NOT NULL,
    gold INTEGER NOT NULL,
    platinum INTEGER NOT NULL,
    worth_cp INTEGER NOT NULL,
    xp INTEGER NOT NULL,
    PRIMARY KEY (hoard_id, member_id)
) WITHOUT ROWID;
CREATE INDEX shares_member ON shares (member_id);
)sql";

constexpr Migration kMigrations[] = {
    {1, kSchemaVersion1},
};
static_assert(kMigrations[std::size(kMigrations) - 1].version == kCampaignVersion,
              "the last migration reaches the current version");

struct FileMarks {
    long long applicationId = 0;
    long long version = 0;
    long long objects = 0;
};

// In one statement, so that the three agree even while another program is
// making the campaign.
FileMarks ReadMarks(const Database& db) {
    Statement marks(db,
                    "SELECT (SELECT application_id FROM pragma_application_id), "
                    "(SELECT user_version FROM pragma_user_version), "
                    "(SELECT count(*) FROM sqlite_master)");
    marks.step();
    return FileMarks{marks.integer(0), marks.integer(1), marks.integer(2)};
}

bool IsEmptyFile(const FileMarks& marks) {
    return marks.applicationId == 0 && marks.version == 0 && marks.objects == 0;
}

// Refuses what is no campaign of a version this program knows; reads only.
void CheckMarks(const FileMarks& marks, const std::string& name, int newest) {
    if (IsEmptyFile(marks)) {
        return;
    }
    if (marks.applicationId != kCampaignApplicationId) {
        throw BadInput(name + " is not a campaign file (an SQLite database of another program)");
    }
    if (marks.version > newest) {
        throw BadInput(name + " was written by a newer trledger (campaign version " +
                       std::to_string(marks.version) + "; this one knows up to " +
                       std::to_string(newest) + "): it is left as it is");
    }
}

int NewestVersion(std::span<const Migration> migrations) {
    return migrations.empty() ? 0 : migrations.back().version;
}

// Within one write transaction, so that two programs creating the same
// campaign at once both find it made once.
void Migrate(Database& db, const std::string& name, std::span<const Migration> migrations) {
    const int newest = NewestVersion(migrations);
    Transaction transaction(db, Transaction::Kind::write);
    const FileMarks marks = ReadMarks(db);
    CheckMarks(marks, name, newest);
    if (marks.version == newest) {
        return;
    }
    for (const Migration& migration : migrations) {
        if (migration.version > marks.version) {
            db.execute(migration.sql);
        }
    }
    // Neither pragma takes a parameter; both are numbers of this program's.
    db.execute(("PRAGMA application_id = " + std::to_string(kCampaignApplicationId)).c_str());
    db.execute(("PRAGMA user_version = " + std::to_string(newest)).c_str());
    transaction.commit();
}

void CreateFolderOf(const std::string& path, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw BadInput("cannot make the folder " + folder.string() + " for the campaign " + name +
                       ": " + error.message());
    }
}

bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

void SetJournal(Database& db, JournalMode journal) {
    db.execute(journal == JournalMode::wal ? "PRAGMA journal_mode = WAL"
                                           : "PRAGMA journal_mode = DELETE");
}

// A new campaign is made whole beside its place and linked into it, so
// that no program ever finds it half made; a campaign that another program
// made meanwhile is kept, and this one dropped. (Two programs switching a
// new file's journal at once would fail at once, busy timeout or not.)
void CreateCampaign(const std::string& path, const std::string& name,
                    const CampaignOpening& opening) {
    CreateFolderOf(path, name);
    std::string made = path + ".new-XXXXXX";
    const int fd = mkstemp(made.data());
    if (fd < 0) {
        throw BadInput("cannot make the campaign " + name + ": " + std::strerror(errno));
    }
    close(fd);
    try {
        Database db(made, SQLITE_OPEN_READWRITE, name);
        SetJournal(db, opening.journal);
        Migrate(db, name, opening.migrations);
    } catch (...) {
        unlink(made.c_str());
        throw;
    }
    // link() never replaces; where the file system has no links, rename()
    // does the same but for the instant between the look and the move.
    if (link(made.c_str(), path.c_str()) != 0 && errno != EEXIST && !Exists(path)) {
        if (rename(made.c_str(), path.c_str()) != 0) {
            const int error = errno;
            unlink(made.c_str());
            throw BadInput("cannot make the campaign " + name + ": " + std::strerror(error));
        }
        return;
    }
    unlink(made.c_str());
}

Database EmptyCampaign(const std::string& name, std::span<const Migration> migrations) {
    Database db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, name);
    Migrate(db, name, migrations);
    return db;
}

}  // namespace

std::span<const Migration> CampaignMigrations() {
    return kMigrations;
}

Database OpenCampaign(const std::string& path, const std::string& name,
                      const CampaignOpening& opening) {
    const bool exists = Exists(path);
    if (!exists && opening.access == Access::read) {
        return EmptyCampaign(name, opening.migrations);
    }
    if (!exists) {
        CreateCampaign(path, name, opening);
    }
    // Looked at read-only first: a file refused is not even checkpointed.
    FileMarks marks;
    {
        Database look(path, SQLITE_OPEN_READONLY, name);
        look.setBusyTimeout(opening.busyMilliseconds);
        marks = ReadMarks(look);
        CheckMarks(marks, name, NewestVersion(opening.migrations));
    }
    Database db(path, SQLITE_OPEN_READWRITE, name);
    db.setBusyTimeout(opening.busyMilliseconds);
    if (IsEmptyFile(marks) && opening.access == Access::read) {
        return EmptyCampaign(name, opening.migrations);
    }
    db.execute("PRAGMA foreign_keys = ON");
    // Room for the pages of a large import or report (16 MiB).
    db.execute("PRAGMA cache_size = -16384");
    if (opening.access == Access::write || marks.version < NewestVersion(opening.migrations)) {
        SetJournal(db, opening.journal);
        db.execute("PRAGMA synchronous = NORMAL");
        Migrate(db, name, opening.migrations);
    }
    return db;
}

}  // namespace orv::ledger
