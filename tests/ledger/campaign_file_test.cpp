// The campaign file itself: made on the first write with its folder, moved
// forward by migrations, refused unchanged when it is no campaign or a
// newer one, rolled back whole when it cannot be written; and the hoards
// that treasure --campaign keeps, drawn from the roll's record.
#include "ledger/campaign_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "ledger/roll_keeper.h"
#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "tests/ledger/ledger_support.h"
#include "treasure/record/session_log.h"

namespace orv::ledger::test {
namespace {

using Json = nlohmann::json;

constexpr const char* kCoinsOnly =
    R"({"type":"P","seed":1,"coins":{"copper":1,"silver":0,"electrum":0,"gold":10,"platinum":0},)"
    R"("gems":[],"jewelry":[],"special_treasures":[],"magic_items":[]})";

LedgerRequest Request(LedgerCommand command, std::vector<std::string> arguments) {
    LedgerRequest request;
    request.command = command;
    request.arguments = std::move(arguments);
    request.now = kNow;
    return request;
}

class CampaignFileTest : public CampaignTest {
  protected:
    long long Count(const std::string& sql) {
        Database db(path(), SQLITE_OPEN_READONLY, "campaign");
        Statement count(db, sql);
        count.step();
        return count.integer(0);
    }
};

TEST_F(CampaignFileTest, MadeOnTheFirstWriteWithItsFolderNotByReading) {
    for (const std::vector<std::string>& reading :
         {std::vector<std::string>{"list"}, {"report"}, {"party", "list"}, {"settings"}}) {
        Ok(reading);
    }
    EXPECT_NE(Refused({"show", "1"}).find("no hoard '1'"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path()));

    const std::string deep = (dir().path() / "a" / "b" / "campaign.sqlite").string();
    const LedgerOutput output =
        RunLedgerCommand(deep, "deep", Request(LedgerCommand::set, {"sell-rate", "90"}));
    EXPECT_EQ(output.status, 0);
    EXPECT_TRUE(std::filesystem::exists(deep));
    // No file is left beside it from its making.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir().path() / "a" / "b"),
                            std::filesystem::directory_iterator()),
              1);
}

// The plain tables a referee queries with sqlite3, and the marks that say
// what the file is.
TEST_F(CampaignFileTest, PlainTablesVersionAndJournal) {
    Ok({"import", "-"}, kCoinsOnly);
    for (const char* table : {"hoards", "entries", "members", "shares", "settings"}) {
        EXPECT_EQ(Count(std::string("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                    "name = '") +
                        table + "'"),
                  1)
            << table;
    }
    EXPECT_EQ(Count("PRAGMA user_version"), kCampaignVersion);
    EXPECT_EQ(Count("PRAGMA application_id"), kCampaignApplicationId);
    Database db(path(), SQLITE_OPEN_READONLY, "campaign");
    Statement journal(db, "PRAGMA journal_mode");
    journal.step();
    EXPECT_EQ(journal.text(0), "wal");
    Statement entry(db,
                    "SELECT entry, kind, name, count, value_cp FROM entries WHERE hoard_id = 1");
    ASSERT_TRUE(entry.step());
    EXPECT_EQ(entry.text(0), "c1");
    EXPECT_EQ(entry.text(1), "coins");
    EXPECT_EQ(entry.text(2), "copper");
    ASSERT_TRUE(entry.step());
    EXPECT_EQ(entry.text(0), "c4");
    EXPECT_EQ(entry.integer(4), 1000);
}

// A file that is not SQLite, another program's database and a newer
// campaign: status 2, and not a byte of them changed, by reading or by
// writing.
TEST_F(CampaignFileTest, RefusedUnchanged) {
    Ok({"party", "add", "Arn"});
    {
        Database db(path(), SQLITE_OPEN_READWRITE, "campaign");
        db.execute("PRAGMA user_version = 99");
    }
    dir().writeFile("notes.txt",
                    std::string("the troll's cave: 300 gp\n") + std::string(5000, 'x'));
    {
        Database other((dir().path() / "other.sqlite").string(),
                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "other");
        other.execute("CREATE TABLE spells (name TEXT); INSERT INTO spells VALUES ('sleep')");
    }
    const struct {
        std::string file;
        const char* says;
    } kFiles[] = {
        {"campaign.sqlite",
         "was written by a newer trledger (campaign version 99; this one knows up to 1): it is "
         "left "
         "as it is"},
        {"notes.txt", "is not a campaign file (not an SQLite database)"},
        {"other.sqlite", "is not a campaign file (an SQLite database of another program)"},
    };
    for (const auto& file : kFiles) {
        const std::string before = dir().readFile(file.file);
        const std::string named = (dir().path() / file.file).string();
        for (const LedgerCommand command : {LedgerCommand::list, LedgerCommand::partyAdd}) {
            const LedgerOutput output =
                RunLedgerCommand(named, file.file, Request(command, {"Bel"}));
            EXPECT_EQ(output.status, 2) << file.file;
            ASSERT_EQ(output.problems.size(), 1u) << file.file;
            EXPECT_EQ(output.problems[0], file.file + " " + file.says);
        }
        EXPECT_EQ(dir().readFile(file.file), before) << file.file;
    }
}

// Migrations: each step in the transaction that sets its version, the
// file's rows kept.
TEST_F(CampaignFileTest, OlderCampaignMovesForwardKeepingItsRows) {
    Ok({"party", "add", "Arn"});
    const Migration kNext[] = {
        CampaignMigrations()[0],
        {2, "ALTER TABLE members ADD COLUMN title TEXT NOT NULL DEFAULT 'the Bold'"},
    };
    {
        Database db = OpenCampaign(path(), "campaign",
                                   CampaignOpening{Access::read, JournalMode::wal, 1000, kNext});
        Statement member(db, "SELECT name, title FROM members");
        ASSERT_TRUE(member.step());
        EXPECT_EQ(member.text(0), "Arn");
        EXPECT_EQ(member.text(1), "the Bold");
    }
    EXPECT_EQ(Count("PRAGMA user_version"), 2);
    // And this program, which knows only version 1, now refuses it.
    EXPECT_NE(Refused({"party", "list"}).find("campaign version 2; this one knows up to 1"),
              std::string::npos);
    // A step that fails leaves the file as it was.
    const Migration kBroken[] = {
        kNext[0], kNext[1], {3, "CREATE TABLE loot (x); INSERT INTO nowhere VALUES (1)"}};
    EXPECT_THROW(OpenCampaign(path(), "campaign",
                              CampaignOpening{Access::write, JournalMode::wal, 1000, kBroken}),
                 LedgerError);
    EXPECT_EQ(Count("PRAGMA user_version"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM sqlite_master WHERE name = 'loot'"), 0);
}

// Another program's write in progress: the command waits for the busy
// timeout, then fails with status 1 and changes nothing.
TEST_F(CampaignFileTest, LockedFileIsStatusOneAndNothingChanges) {
    Ok({"import", "-"}, kCoinsOnly);
    Database holder(path(), SQLITE_OPEN_READWRITE, "campaign");
    holder.execute("BEGIN IMMEDIATE; UPDATE hoards SET note = 'held'");
    opening_.busyMilliseconds = 50;
    const std::string problems = Refused({"import", "-"}, 1, kCoinsOnly);
    EXPECT_NE(problems.find("the campaign campaign.sqlite is in use by another program"),
              std::string::npos)
        << problems;
    EXPECT_NE(Refused({"note", "1", "mine"}, 1).find("nothing was changed"), std::string::npos);
    holder.execute("ROLLBACK");
    EXPECT_EQ(Count("SELECT count(*) FROM hoards"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM hoards WHERE note = ''"), 1);
    // Reading goes on beside a writer.
    holder.execute("BEGIN IMMEDIATE; UPDATE hoards SET note = 'held'");
    EXPECT_NE(Ok({"list"}).find("10.01"), std::string::npos);
    holder.execute("ROLLBACK");
}

// treasure --roll --campaign: each hoard kept as the roll's JSON gives it,
// from the same record.
TEST_F(CampaignFileTest, RolledHoardsKeptAsTheirJsonGivesThem) {
    Database campaign = OpenCampaign(path(), "campaign");
    SessionLog log(2027);
    std::vector<std::string> lines;
    log.addOutput([&](const std::string& text) { lines.push_back(text); }, FormatRollJson, false);
    log.addKeeper(
        [&](const HoardRecord& record) {
            return KeepHoard(campaign, RolledHoardOf(record, record.started), kNow);
        },
        "the campaign");
    RunBatchRolls(BatchRequest{'a', 40, {true, true, false}, 2027, {ORV_DATA_DIR}}, log);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_TRUE(log.failures().empty());
    const std::string listed = Ok({"list", "--json"});
    std::size_t start = 0;
    for (const std::string& line : lines) {
        const Json rolled = Json::parse(line);
        const std::size_t end = listed.find('\n', start);
        const Json kept = Json::parse(listed.substr(start, end - start));
        start = end + 1;
        EXPECT_EQ(kept["total_gp"], rolled["total_gp"]);
        const Json shown =
            Json::parse(Ok({"show", std::to_string(kept["id"].get<int>()), "--json"}));
        EXPECT_EQ(shown["source"], "treasure");
        EXPECT_EQ(shown["seed"], 2027);
        EXPECT_EQ(shown["options"]["vary_size"], true);
        EXPECT_EQ(shown["options"]["below_level_9"], false);
        // One entry per gem; one per magic item, however many lines it has.
        std::size_t gems = 0;
        std::size_t items = 0;
        std::size_t jewelry = 0;
        for (const Json& entry : shown["entries"]) {
            gems += entry["kind"] == "gem" ? 1 : 0;
            items += entry["kind"] == "magic" ? 1 : 0;
            jewelry += entry["kind"] == "jewelry" ? 1 : 0;
        }
        std::size_t rolledGems = 0;
        for (const Json& gem : rolled["gems"]) {
            rolledGems += gem["count"].get<std::size_t>();
        }
        std::size_t rolledItems = 0;
        for (const Json& item : rolled["magic_items"]) {
            rolledItems += item["text"].get<std::string>().front() == ' ' ? 0 : 1;
        }
        EXPECT_EQ(gems, rolledGems);
        EXPECT_EQ(jewelry, rolled["jewelry"].size());
        EXPECT_EQ(items, rolledItems);
    }
    // The same rolls imported from their JSON are the same hoards.
    std::string jsonLines;
    for (const std::string& line : lines) {
        jsonLines += line;
    }
    Ok({"import", "-"}, jsonLines);
    for (int id = 1; id <= 40; ++id) {
        Json kept = Json::parse(Ok({"show", std::to_string(id), "--json"}));
        Json imported = Json::parse(Ok({"show", std::to_string(id + 40), "--json"}));
        EXPECT_EQ(kept["entries"], imported["entries"]) << "hoard " << id;
    }
}

// A roll that cannot be kept is told as the log's failures are, and the
// session goes on.
TEST_F(CampaignFileTest, HoardThatCannotBeKeptIsReported) {
    Database campaign =
        OpenCampaign(path(), "campaign", CampaignOpening{Access::write, JournalMode::wal, 20});
    Database holder(path(), SQLITE_OPEN_READWRITE, "campaign");
    holder.execute("BEGIN IMMEDIATE");
    SessionLog log(5);
    log.addKeeper(
        [&](const HoardRecord& record) {
            return KeepHoard(campaign, RolledHoardOf(record, record.started), kNow);
        },
        "the campaign c.sqlite");
    RunBatchRolls(BatchRequest{'p', 2, {}, 5, {ORV_DATA_DIR}}, log);
    holder.execute("ROLLBACK");
    ASSERT_EQ(log.failures().size(), 2u);
    EXPECT_EQ(log.failures()[0].rfind("roll 1 was not added to the campaign c.sqlite: ", 0), 0u)
        << log.failures()[0];
    EXPECT_EQ(Ok({"list"}), "No hoards in the campaign yet.\n");
}

}  // namespace
}  // namespace orv::ledger::test
