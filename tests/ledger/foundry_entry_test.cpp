// trledger show ID --foundry DIR: a kept hoard as the Foundry journal entry
// that treasure --roll --foundry writes for its roll, with who holds what
// once divided, and never a file written over.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ledger/roll_keeper.h"
#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "tests/ledger/ledger_support.h"
#include "treasure/export/foundry_documents.h"
#include "treasure/export/hoard_html.h"
#include "treasure/export/markup.h"
#include "treasure/record/session_log.h"

namespace orv::ledger::test {
namespace {

using Json = nlohmann::json;

// A hoard of H by hand: 1,000 gold pieces, two agates of 10 gp (kept as g1 and g2),
// a locket, 12 sticks of incense and a sword.
constexpr const char* kSmallHoard =
    R"j({"type":"H","options":{"vary_size":false,"vary_purity":false,"below_level_9":true},)j"
    R"j("seed":7,"roll":1,"file_missing":false,)j"
    R"j("coins":{"copper":0,"silver":0,"electrum":0,"gold":1000,"platinum":0,"unit":"thousands"},)j"
    R"j("gems":[{"count":2,"name":"agate","size":"","purity":"","value_gp":10}],)j"
    R"j("jewelry":[{"name":"locket","value_gp":100}],)j"
    R"j("special_treasures":[{"name":"incense","value_gp":5,"units":12,"unit":"stick"}],)j"
    R"j("magic_items":[{"category":"sword","text":"sword +1","bonus":1}],)j"
    R"j("total_gp":1180,"tables":{}})j";

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class FoundryEntryTest : public CampaignTest {
  protected:
    std::string folder() const { return (dir().path() / "foundry").string(); }

    // show ID --foundry: the path printed, and the document written there.
    Json Exported(const std::string& id) {
        const std::string path = folder() + "/hoard-" + id + ".json";
        EXPECT_EQ(Ok({"show", id, "--foundry", folder()}), path + "\n");
        return Json::parse(FileText(path));
    }
};

TEST_F(FoundryEntryTest, TheDocumentHoldsTheHoardAndWhoHoldsWhat) {
    const struct {
        const char* what;
        std::vector<std::string> members;  // none: not divided
        std::vector<std::string> divide;   // the options of divide
    } kCases[] = {
        {"undivided", {}, {}},
        {"divided", {"Arn", "Bel"}, {"--magic-value", "m1=500"}},
        {"a name with markup, gems sold", {"<i>Ann</i> & \"Bo\"", "Cid"}, {"--sell", "gems"}},
    };
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.what);
        std::filesystem::remove_all(folder());
        for (const char* end : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path() + end);
        }
        Ok({"import", "-"}, kSmallHoard);
        for (const std::string& name : each.members) {
            Ok({"party", "add", name});
        }
        Json division;
        if (!each.members.empty()) {
            Ok({"recover", "1"});
            std::vector<std::string> divide{"divide", "1", "--json"};
            divide.insert(divide.end(), each.divide.begin(), each.divide.end());
            division = Json::parse(Ok(divide));
        }
        const Json entry = Exported("1");

        EXPECT_EQ(entry["name"], "Type H, roll 1 (seed 7)");
        ASSERT_EQ(entry["pages"].size(), 1u);
        const Json& page = entry["pages"][0];
        EXPECT_EQ(page["type"], "text");
        EXPECT_EQ(page["text"]["format"], 1);
        const std::string html = page["text"]["content"];
        // The hoard as its roll listed it: the two agates kept one by one
        // are one line again.
        for (const char* part : {"<h2>Type H, roll 1 (seed 7)</h2>", "<li>1,000 gold pieces</li>",
                                 "<li>2 agate, 10 gp each</li>", "<li>locket, 100 gp</li>",
                                 "<li>incense, 12 sticks at 5 gp each, 60 gp</li>",
                                 "<li>sword +1</li>", "<p><strong>Total: 1,180 gp</strong></p>"}) {
            EXPECT_NE(html.find(part), std::string::npos) << part << " in " << html;
        }
        const Json& flags = entry["flags"]["orvanta-treasure"];
        EXPECT_EQ(flags["hoard"], Json::parse(Ok({"show", "1", "--json"})));

        const std::size_t section = html.find("<h3>Division</h3>");
        if (each.members.empty()) {
            EXPECT_EQ(section, std::string::npos) << html;
            EXPECT_FALSE(flags.contains("division"));
            continue;
        }
        ASSERT_NE(section, std::string::npos) << html;
        EXPECT_GT(section, html.find("Total: ")) << "the division comes after the hoard";
        ASSERT_EQ(flags["division"]["members"].size(), each.members.size());
        for (std::size_t i = 0; i < each.members.size(); ++i) {
            const Json& kept = flags["division"]["members"][i];
            const Json& divided = division["members"][i];
            for (const char* key : {"name", "coins", "worth_gp", "xp", "fair_share_gp"}) {
                EXPECT_EQ(kept[key], divided[key]) << key;
            }
            // The same pieces, in the hoard's order where divide gives
            // them in the order it handed them out.
            std::vector<Json> keptPieces(kept["pieces"].begin(), kept["pieces"].end());
            std::vector<Json> dividedPieces(divided["pieces"].begin(), divided["pieces"].end());
            const auto byId = [](const Json& a, const Json& b) { return a["id"] < b["id"]; };
            std::sort(keptPieces.begin(), keptPieces.end(), byId);
            std::sort(dividedPieces.begin(), dividedPieces.end(), byId);
            EXPECT_EQ(keptPieces, dividedPieces);
            EXPECT_EQ(kept["name"], each.members[i]);
            // Each row names the member, escaped, and the pieces they hold.
            const std::size_t row =
                html.find("<tr><td>" + HtmlEscaped(each.members[i]) + "</td>", section);
            ASSERT_NE(row, std::string::npos) << each.members[i] << " in " << html;
            const std::string line = html.substr(row, html.find('\n', row) - row);
            for (const Json& piece : divided["pieces"]) {
                EXPECT_NE(line.find(piece["id"].get<std::string>() + " "), std::string::npos)
                    << piece << " in " << line;
            }
        }
        EXPECT_EQ(html.find("<i>"), std::string::npos) << "a name's markup is escaped";
    }
}

// The page of a kept hoard is the page its roll's own export draws, and the
// journal entry is the same document (the same _id), for real rolls of
// every kind.
TEST_F(FoundryEntryTest, KeptRollsGiveTheirRollsPage) {
    std::vector<HoardRecord> records;
    {
        Database campaign = OpenCampaign(path(), "campaign");
        for (char letter = 'a'; letter <= 'v'; ++letter) {
            SessionLog log(31);
            log.addKeeper(
                [&](const HoardRecord& record) {
                    records.push_back(record);
                    return KeepHoard(campaign, RolledHoardOf(record, record.started), kNow);
                },
                "the campaign");
            const RollOptions options{letter % 2 == 0, letter % 3 == 0, letter % 5 != 0};
            RunBatchRolls(BatchRequest{letter, 4, options, 31, {ORV_DATA_DIR}}, log);
            ASSERT_TRUE(log.failures().empty()) << letter;
            ASSERT_EQ(records.size(), static_cast<std::size_t>(letter - 'a' + 1) * 4) << letter;
        }
    }
    ASSERT_EQ(records.size(), 22u * 4u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        const Json entry = Exported(id);
        const Json rolled = HoardJournalEntry(records[i], RollJson(records[i]));
        EXPECT_EQ(entry["_id"], rolled["_id"]) << id;
        EXPECT_EQ(entry["name"], rolled["name"]) << id;
        EXPECT_EQ(entry["pages"][0]["text"]["content"], HoardHtml(records[i])) << id;
    }
}

TEST_F(FoundryEntryTest, NothingIsWrittenOverOrWrittenWrong) {
    Ok({"import", "-"}, kSmallHoard);
    std::filesystem::create_directories(folder());
    const std::filesystem::path mine = std::filesystem::path(folder()) / "hoard-1.json";
    std::ofstream(mine) << "the referee's own notes\n";
    EXPECT_EQ(Refused({"show", "1", "--foundry", folder()}),
              mine.string() + " is already there; nothing was written\n");
    EXPECT_EQ(FileText(mine), "the referee's own notes\n");

    // Coins that no roll of the type gives cannot be drawn as its roll.
    Ok({"import", "-"},
       R"j({"type":"H","seed":1,"coins":{"copper":1234,"silver":0,"electrum":0,"gold":0,)j"
       R"j("platinum":0},"gems":[],"jewelry":[],"special_treasures":[],"magic_items":[]})j");
    EXPECT_NE(Refused({"show", "2", "--foundry", folder()})
                  .find("hoard 2 holds 1,234 copper pieces, which no roll of type H gives"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder()) / "hoard-2.json"));
    EXPECT_NE(Refused({"show", "3", "--foundry", folder()}).find("no hoard '3'"),
              std::string::npos);
}

}  // namespace
}  // namespace orv::ledger::test
