// trledger's commands on a real campaign file: what goes in by import,
// what the party recovers, how it is divided with its experience and
// weight, and the report; every mistake named with status 2 and nothing
// changed.
#include <nlohmann/json.hpp>

#include "ledger/ledger_settings.h"
#include "tests/ledger/ledger_support.h"

namespace orv::ledger::test {
namespace {

using Json = nlohmann::json;

// A hoard of H worked by hand: 1,000 gp in gold, two agates of 10 gp, a
// locket of 100 gp, 12 sticks of incense at 5 gp and a sword: 1,180 gp.
constexpr const char* kSmallHoard =
    R"j({"type":"H","options":{"vary_size":false,"vary_purity":false,"below_level_9":true},)j"
    R"j("seed":7,"roll":1,"file_missing":false,)j"
    R"j("coins":{"copper":0,"silver":0,"electrum":0,"gold":1000,"platinum":0,"unit":"thousands"},)j"
    R"j("gems":[{"count":2,"name":"agate","size":"","purity":"","value_gp":10}],)j"
    R"j("jewelry":[{"name":"locket","value_gp":100}],)j"
    R"j("special_treasures":[{"name":"incense","value_gp":5,"units":12,"unit":"stick"}],)j"
    R"j("magic_items":[{"category":"sword","text":"sword +1","bonus":1}],)j"
    R"j("total_gp":1180,"tables":{}})j";

// Ten gold pieces and a copper piece, for experience that does not divide.
constexpr const char* kTenGold =
    R"j({"type":"P","seed":1,"coins":{"copper":1,"silver":0,"electrum":0,"gold":10,"platinum":0},)j"
    R"j("gems":[],"jewelry":[],"special_treasures":[],"magic_items":[]})j";

// Takes exactly one JSON value, with blanks or a line feed around it; for other text the parser
// throws, which fails the test. Output of one JSON value per line has to be split first, as
// SettingsAsJson does.
Json JsonOf(const std::string& text) {
    return Json::parse(text);
}

// The text with each run of blanks made one, to look for a table's row.
std::string Collapsed(const std::string& text) {
    // Only blanks are run together. Line feeds stay, so a search can begin and end with one and so
    // match a whole row, not the tail of a longer figure.
    std::string collapsed;
    for (const char ch : text) {
        // A blank is dropped only when the last character kept is a blank too. The test for empty
        // comes before back(), which must not be called on an empty string.
        if (ch != ' ' || collapsed.empty() || collapsed.back() != ' ') {
            collapsed += ch;
        }
    }
    return collapsed;
}

// Each test drives one campaign through a series of commands: Ok gives back what a command
// printed, Refused the text of its complaint. What one command stores the next ones find, so the
// order of the calls in a test matters.
class LedgerTest : public CampaignTest {
  protected:
    // The shares are 1, 1 and 0.5, so a fair share is the worth divided by 2.5, and Cid's half of
    // that. The worked figures in several tests rest on these shares and bonuses; changing one
    // here means working them again.
    void AddParty() {
        Ok({"party", "add", "Arn", "--xp-bonus", "10"});
        Ok({"party", "add", "Bel"});
        Ok({"party", "add", "Cid", "--share", "0.5", "--xp-bonus=-5"});
    }

    // Finds a member by name, so that a test does not depend on the order in which a division
    // lists them. What comes back is a copy and outlives the division.
    Json Member(const Json& division, const std::string& name) {
        for (const Json& member : division["members"]) {
            if (member["name"] == name) {
                return member;
            }
        }
        // ADD_FAILURE records the failure but does not leave the function, so something must still
        // be returned. The null value makes a caller's lookup by key in a const Json throw, which
        // ends the test there.
        ADD_FAILURE() << "no member " << name;
        return Json();
    }
};

TEST_F(LedgerTest, ImportedHoardKeepsEveryEntryWithItsId) {
    EXPECT_EQ(Ok({"import", "-"}, std::string(kSmallHoard) + "\n"), "imported 1 hoard: hoard 1\n");
    // With a const Json, operator[] cannot add a key that is absent: the key has to be there.
    // Where a test asks whether a key is missing it uses contains instead.
    const Json hoard = JsonOf(Ok({"show", "1", "--json"}));
    EXPECT_EQ(hoard["type"], "H");
    EXPECT_EQ(hoard["seed"], 7);
    // 1,000 in gold, 2 x 10 for the agates, 100 for the locket and 12 x 5 for the incense. The
    // sword adds nothing, as it has no value.
    EXPECT_EQ(hoard["total_gp"], 1180);
    EXPECT_EQ(hoard["state"], "rolled");
    EXPECT_EQ(hoard["rolled"], kNow);  // the JSON of a roll has no date: when it was imported
    std::vector<std::string> ids;
    // The order counts as well as the ids, because the checks below, here and in other tests,
    // reach entries by position: 0 is the gold, 1 and 2 the agates, 3 the locket, 4 the incense, 5
    // the sword.
    for (const Json& entry : hoard["entries"]) {
        ids.push_back(entry["id"]);
    }
    // Gold is c4 whichever metals a hoard holds; each gem an entry of its own.
    EXPECT_EQ(ids, (std::vector<std::string>{"c4", "g1", "g2", "j1", "s1", "m1"}));
    EXPECT_EQ(hoard["entries"][0]["count"], 1000);
    EXPECT_EQ(hoard["entries"][1]["name"], "agate");
    EXPECT_EQ(hoard["entries"][4]["units"], 12);
    // The hoard's JSON gives 5 gp a stick; the entry gives the worth of the whole lot, 12 x 5.
    EXPECT_EQ(hoard["entries"][4]["value_gp"], 60);
    EXPECT_EQ(hoard["entries"][5]["bonus"], 1);
    // Null, not 0: a magic item has no value until a division is given one with --magic-value.
    EXPECT_TRUE(hoard["entries"][5]["value_gp"].is_null());
    // The piece as the text shows it, its units counted as the hoard's
    // Markdown counts them.
    EXPECT_NE(Ok({"show", "1"}).find("incense, 12 sticks at 5 gp each"), std::string::npos);
}

// Each magic item is one entry; the older JSON gave each further line of a
// scroll as an entry of its own, and that joins the scroll above.
TEST_F(LedgerTest, MagicItemsOneEntryEachInTheNewJsonAndTheOld) {
    // Left open after "magic_items": on purpose; each variant below adds its own list and the
    // closing brace.
    const std::string base =
        R"j({"type":"A","seed":3,"coins":{"copper":0,"silver":0,"electrum":0,"gold":0,"platinum":0},)j"
        R"j("gems":[],"jewelry":[],"special_treasures":[],"magic_items":)j";
    // Here the scroll is one object: its whole text, its lines as laid out, and its spells and
    // class as details of their own.
    const std::string newer =
        base +
        R"j([{"category":"scroll","text":"spell scroll of infravision & geas (magic user)",)j"
        R"j("lines":["spell scroll of infravision  &","                geas  (magic user)"],)j"
        R"j("spells":["infravision","geas"],"spell_class":"magic user"},)j"
        R"j({"category":"wand_staff_rod","text":"wand of enemy detection (magic user) 14 charges",)j"
        R"j("charges":14}]})j";
    // The same two items in three objects. The second begins with a run of blanks, just like the
    // second of the lines above, and must not become an entry of its own.
    const std::string older =
        base +
        R"j([{"category":"scroll","text":"spell scroll of infravision  &"},)j"
        R"j({"category":"scroll","text":"                geas  (magic user)"},)j"
        R"j({"category":"wand_staff_rod","text":"wand of enemy detection (magic user) 14 charges"}]})j";
    // Two lines in one import become hoards 1 and 2, in the order of the lines, so that the loop
    // can hold both forms to the same expectations.
    Ok({"import", "-"}, newer + "\n" + older + "\n");
    for (const char* id : {"1", "2"}) {
        const Json entries = JsonOf(Ok({"show", id, "--json"}))["entries"];
        // ASSERT, not EXPECT: the checks below index entries 0 and 1, which must not be tried on a
        // shorter list. A count of 3 would mean that the scroll's second line had stayed apart.
        ASSERT_EQ(entries.size(), 2u) << "hoard " << id;
        EXPECT_EQ(entries[0]["id"], "m1");
        // For the older form this name has to be made from the two lines: joined, with each run of
        // blanks made one. The lines themselves, checked next, keep their blanks.
        EXPECT_EQ(entries[0]["name"], "spell scroll of infravision & geas (magic user)");
        EXPECT_EQ(entries[0]["lines"], Json::array({"spell scroll of infravision  &",
                                                    "                geas  (magic user)"}));
        EXPECT_EQ(entries[1]["id"], "m2");
        EXPECT_EQ(entries[1]["category"], "wand_staff_rod");
    }
    // Details in another form than a number or a name are left to the text.
    Ok({"import", "-"},
       base + R"j([{"category":"sword","text":"sword +1, +3 vs lycanthropes","bonus":"+1",)j"
              R"j("spells":[{"name":"x"}],"charges":null}]})j");
    const Json sword = JsonOf(Ok({"show", "3", "--json"}))["entries"][0];
    EXPECT_EQ(sword["name"], "sword +1, +3 vs lycanthropes");
    // The bonus came as the string "+1" and the spells as objects, not names. Both are left out of
    // the entry, yet the import goes through, and the name still has all of the text.
    EXPECT_FALSE(sword.contains("bonus"));
    EXPECT_FALSE(sword.contains("spells"));
    // Spells, class and charges are checked for hoard 1 alone, since the older form has no such
    // fields to take them from.
    const Json newerScroll = JsonOf(Ok({"show", "1", "--json"}))["entries"][0];
    EXPECT_EQ(newerScroll["spells"], Json::array({"infravision", "geas"}));
    EXPECT_EQ(newerScroll["spell_class"], "magic user");
    EXPECT_EQ(JsonOf(Ok({"show", "1", "--json"}))["entries"][1]["charges"], 14);
}

// A bad line is named with its number and nothing of the file is added.
TEST_F(LedgerTest, BadLineNamesItsNumberAndNothingIsImported) {
    const std::string good = kSmallHoard;
    // Makes a bad line from the good one by changing the first place where the text occurs. If the
    // text is not found the check fails and replace throws, so an edit to kSmallHoard cannot
    // quietly leave a case testing an unchanged line.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string line = good;
        const std::size_t at = line.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return line.replace(at, from.size(), to);
    };
    // Each line breaks one rule, and says is a part of the message expected. In the locket's case
    // the doubled backslash leaves a JSON escape in the line, so the control character appears
    // only once it is parsed. In the jewelry case "x" takes over the old list to keep the line
    // valid JSON. 2e632 is beyond the range of a double, so the parser itself rejects it.
    const struct {
        std::string line;
        const char* says;
    } kBad[] = {
        {"{\"type\":\"H\",", "not JSON"},
        {"[1,2]", "not a hoard"},
        {with(R"("type":"H")", R"("type":"W")"), "\"type\" 'W' is no treasure type"},
        {with(R"("seed":7,)", ""), "no \"seed\""},
        {with(R"("gold":1000)", R"("gold":-5)"), "coins.gold is -5"},
        {with(R"("gold":1000)", R"("gold":"many")"), "coins.gold is not a whole number"},
        {with(R"("count":2)", R"("count":0)"), "gems[1].count is 0"},
        {with(R"("category":"sword")", R"("category":"laser")"), "is no category of magic items"},
        {with(R"("name":"locket")", "\"name\":\"lo\\u0007cket\""), "holds a control character"},
        {with(R"("total_gp":1180)", R"("total_gp":1181)"), "the entries add up to 1180 gp"},
        {with(R"("jewelry":[)", R"("jewelry":7,"x":[)"), "\"jewelry\" is not a list"},
        {with(R"("gold":1000)", R"("gold":2e632)"), "not JSON: number overflow"},
    };
    for (const auto& bad : kBad) {
        // The bad line is the third: a good one, an empty one, then the bad. The number expected
        // below is therefore right only if empty lines are counted. The good lines before and
        // after it show that neither is kept.
        const std::string input = good + "\n\n" + bad.line + "\n" + good + "\n";
        const std::string problems = Refused({"import", "-"}, 2, input);
        EXPECT_NE(problems.find("hoards.jsonl:3: "), std::string::npos) << problems;
        EXPECT_NE(problems.find(bad.says), std::string::npos) << problems;
        EXPECT_NE(problems.find("nothing was imported"), std::string::npos) << problems;
    }
    // Asked once after all the cases, which share one campaign: a single good line kept from any
    // of them would show up here.
    EXPECT_EQ(Ok({"list"}), "No hoards in the campaign yet.\n");
}

TEST_F(LedgerTest, RecoverTakesAllOrTheEntriesNamedAndCoinsInPart) {
    Ok({"import", "-"}, kSmallHoard);
    // 400 gp of the gold and the locket's 100 make 500; the sword counts as an entry but adds no
    // worth. Coins taken in part still count as one entry.
    EXPECT_EQ(Ok({"recover", "1", "c4=400", "j1", "m1"}),
              "hoard 1: recovered 3 of 6 entries, worth 500 gp of 1,180 gp rolled\n");
    Json hoard = JsonOf(Ok({"show", "1", "--json"}));
    EXPECT_EQ(hoard["state"], "recovered");
    // For coins recovered is a number, how many were taken; for other entries it is true or false.
    EXPECT_EQ(hoard["entries"][0]["recovered"], 400);
    EXPECT_EQ(hoard["entries"][1]["recovered"], false);
    EXPECT_EQ(hoard["entries"][3]["recovered"], true);
    // A range of entries of one kind.
    EXPECT_EQ(Ok({"recover", "1", "g1-g2"}),
              "hoard 1: recovered 2 of 6 entries, worth 20 gp of 1,180 gp rolled\n");
    // Recovering again says it all anew.
    Ok({"recover", "1"});
    // Without entries named, recover takes everything and the coins in full: the gold is at 1,000
    // again although the call before had left it out.
    hoard = JsonOf(Ok({"show", "1", "--json"}));
    EXPECT_EQ(hoard["entries"][0]["recovered"], 1000);
    EXPECT_EQ(hoard["recovered_gp"], 1180);

    // Some of these turn on the hoard's contents: c1 is no entry because the hoard has no copper,
    // and g1-g2 followed by g2 is a repeat because the range already covers g2. A range has to
    // stay within one kind, so g2-j1 is looked up as a single id and not found.
    const struct {
        std::vector<std::string> words;
        const char* says;
    } kMistakes[] = {
        {{"recover", "9"}, "no hoard '9' in the campaign"},
        {{"recover", "one"}, "no hoard 'one' in the campaign"},
        {{"recover", "1", "g7"}, "hoard 1 has no entry 'g7'"},
        {{"recover", "1", "c1"}, "hoard 1 has no entry 'c1'"},
        {{"recover", "1", "j1=1"}, "only coins are taken in part"},
        {{"recover", "1", "c4=1001"}, "hoard 1 holds 1,000 gold pieces"},
        {{"recover", "1", "c4=-1"}, "invalid amount in 'c4=-1'"},
        {{"recover", "1", "g1", "g1"}, "entry g1 is named twice"},
        {{"recover", "1", "g1-g2", "g2"}, "entry g2 is named twice"},
        {{"recover", "1", "g1-g3"}, "hoard 1 has no entry 'g3'"},
        {{"recover", "1", "g2-j1"}, "hoard 1 has no entry 'g2-j1'"},
    };
    for (const auto& mistake : kMistakes) {
        EXPECT_NE(Refused(mistake.words).find(mistake.says), std::string::npos)
            << Typed(mistake.words);
    }
    // The refused commands have left the full recovery as it was, even those whose first words,
    // such as g1, were good.
    EXPECT_EQ(JsonOf(Ok({"show", "1", "--json"}))["recovered_gp"], 1180);
}

// Experience and weight worked by hand. Arn (share 1, +10%), Bel (share 1)
// and Cid (share 0.5, -5%) divide 1,680 gp: the hoard's 1,180 and the sword
// valued at 500. Fair shares 672, 672 and 336. The sword goes to Arn (the
// tie with Bel by name), the locket, the incense and both agates to Bel,
// then gold makes each whole: Arn 172, Bel 492, Cid 336.
TEST_F(LedgerTest, DivisionWithItsExperienceAndWeightByHand) {
    Ok({"import", "-"}, kSmallHoard);
    AddParty();
    Ok({"recover", "1"});
    // The value for the sword raises the worth from 1,180 to 1,680, and a fair share is then 1,680
    // / 2.5 = 672.
    const Json division = JsonOf(Ok({"divide", "1", "--magic-value", "m1=500", "--json"}));
    EXPECT_EQ(division["worth_gp"], 1680);
    const Json arn = Member(division, "Arn");
    const Json bel = Member(division, "Bel");
    const Json cid = Member(division, "Cid");
    EXPECT_EQ(arn["fair_share_gp"], 672);
    EXPECT_EQ(cid["fair_share_gp"], 336);
    // What each still lacks once the pieces are given out: Arn 672 - 500 = 172; Bel 672 - (100 +
    // 60 + 20) = 492; Cid, with no piece, the full 336. Together that is exactly the 1,000 gold
    // pieces.
    EXPECT_EQ(arn["coins"]["gold"], 172);
    EXPECT_EQ(bel["coins"]["gold"], 492);
    EXPECT_EQ(cid["coins"]["gold"], 336);
    EXPECT_EQ(arn["pieces"][0]["id"], "m1");
    std::vector<std::string> belsPieces;
    for (const Json& piece : bel["pieces"]) {
        belsPieces.push_back(piece["id"]);
    }
    // The pieces are listed from the dearest down, 100, 60, 10 and 10 gp, not in the order of the
    // hoard, where the agates come before the locket.
    EXPECT_EQ(belsPieces, (std::vector<std::string>{"j1", "s1", "g1", "g2"}));
    // Zero for all three only because the gold is enough to make up every gap; other figures could
    // leave a difference.
    for (const Json& member : {arn, bel, cid}) {
        EXPECT_EQ(member["difference_gp"], 0) << member["name"];
    }
    // 1 experience a gold piece: 672, 672 and 336, then the bonuses
    // rounded down: 739.2 and 319.2.
    EXPECT_EQ(division["xp"]["total"], 1680);
    // The left over concerns the split before the bonuses: the 0.2 that Arn and Cid each lose when
    // their bonuses are rounded down is not part of it. Nor is the total of 1,680 the sum of what
    // the members get, which is 1,730.
    EXPECT_EQ(division["xp"]["left_over"], 0);
    EXPECT_EQ(arn["xp"], 739);
    EXPECT_EQ(bel["xp"], 672);
    EXPECT_EQ(cid["xp"], 319);
    // In coins: gold one each, a gem 1, jewelry 10, incense 10 a stick, the
    // sword nothing.
    EXPECT_EQ(arn["weight_coins"], 172);
    EXPECT_EQ(bel["weight_coins"], 492 + 10 + 120 + 2);
    EXPECT_EQ(cid["weight_coins"], 336);
    // Who holds what stays with the entries.
    const Json hoard = JsonOf(Ok({"show", "1", "--json"}));
    EXPECT_EQ(hoard["state"], "divided");
    EXPECT_EQ(hoard["entries"][5]["held_by"], "Arn");
    // The value given on the command line is kept with the entry, where an undivided hoard shows
    // null.
    EXPECT_EQ(hoard["entries"][5]["value_gp"], 500);
    EXPECT_EQ(hoard["entries"][3]["held_by"], "Bel");
}

// Experience that does not divide: the left over is said, not lost.
TEST_F(LedgerTest, ExperienceLeftOverIsSaid) {
    Ok({"import", "-"}, kTenGold);
    Ok({"party", "add", "Arn"});
    Ok({"party", "add", "Bel"});
    Ok({"party", "add", "Cid"});
    // Has to come before the division, whose experience is worked out at this rate.
    Ok({"set", "xp-per-gp", "1.5"});
    Ok({"recover", "1"});
    const std::string text = Ok({"divide", "1"});
    // 10.01 gp at 1.5: 15.015 experience, 5 each, 0.015 left over.
    EXPECT_NE(text.find("Experience: 15.015 at 1.5 per gp; 0.015 left over by rounding"),
              std::string::npos)
        << text;
    const Json report = JsonOf(Ok({"report", "--json"}));
    // What the members received, 3 x 5, and not the 15.015 there was to divide.
    EXPECT_EQ(report["campaign"]["xp"], 15);
    EXPECT_DOUBLE_EQ(report["campaign"]["xp_left_over"].get<double>(), 0.015);
    // The ten gold pieces: four to the first name, three to each other; the
    // copper piece to whoever is then furthest behind.
    const Json members = report["members"];
    EXPECT_EQ(members[0]["coins"]["gold"], 4);
    EXPECT_EQ(members[1]["coins"]["gold"], 3);
    EXPECT_EQ(members[2]["coins"]["gold"], 3);
    // Bel and Cid are level at three gold pieces each, so only the sum is checked: either may get
    // the copper piece. The figures are taken out as int because Json values cannot be added.
    EXPECT_EQ(members[1]["coins"]["copper"].get<int>() + members[2]["coins"]["copper"].get<int>(),
              1);
}

TEST_F(LedgerTest, SoldCategoriesBecomeCoinsAtTheSellRate) {
    Ok({"import", "-"}, kSmallHoard);
    AddParty();
    Ok({"recover", "1"});
    // Gems and jewelry, 120 gp, at 85%: 102 gp, paid in gold.
    const Json division =
        JsonOf(Ok({"divide", "1", "--sell", "gems,jewelry", "--sell-rate", "85", "--json"}));
    // Two agates and the locket: three pieces, since each gem is an entry of its own.
    EXPECT_EQ(division["sold"]["pieces"], 3);
    EXPECT_EQ(division["sold"]["proceeds_gp"], 102);
    EXPECT_EQ(division["coins"]["gold"], 1102);
    // The gold with the proceeds in it, and the incense, the one piece of value left unsold. The
    // sword was given no value and adds nothing.
    EXPECT_EQ(division["worth_gp"], 1102 + 60);
    // Experience for what was carried out, the gems and the locket at their
    // value, not at what they fetched.
    EXPECT_EQ(division["xp"]["total"], 1180);
    const Json hoard = JsonOf(Ok({"show", "1", "--json"}));
    // A sold piece is marked so and held by nobody; its worth reaches the members as coins.
    EXPECT_EQ(hoard["entries"][1]["sold"], true);
    EXPECT_TRUE(hoard["entries"][1]["held_by"].is_null());
    // What is below a gold piece comes in silver and copper.
    const Json again =
        JsonOf(Ok({"divide", "1", "--redo", "--sell", "gems", "--sell-rate", "33", "--json"}));
    // Only the agates are sold this time: 20 gp at 33% is 6.6 gp, paid as 6 gold and 6 silver. The
    // gold is 1,006 and not 1,108, so the first sale has been undone, the locket's included.
    EXPECT_EQ(again["sold"]["proceeds_gp"], 6.6);
    EXPECT_EQ(again["coins"]["gold"], 1006);
    EXPECT_EQ(again["coins"]["silver"], 6);
}

TEST_F(LedgerTest, DivisionIsRefusedUntilRecoveredAndRedoneOnlyWhenAsked) {
    Ok({"import", "-"}, kSmallHoard);
    // The party has no members yet either, but the hoard's state is what gets named first. Only
    // after recover does the lack of members come up, so the order of these steps is part of the
    // test.
    EXPECT_NE(Refused({"divide", "1"}).find("nothing of hoard 1 is marked recovered yet"),
              std::string::npos);
    Ok({"recover", "1"});
    EXPECT_NE(Refused({"divide", "1"}).find("the party has no active members"), std::string::npos);
    AddParty();
    Ok({"divide", "1"});
    EXPECT_NE(Refused({"divide", "1"}).find("--redo divides it again"), std::string::npos);
    // Once divided, a hoard can be neither forgotten nor, without --redo, recovered anew: the
    // members' totals rest on it.
    EXPECT_NE(Refused({"forget", "1"}).find("a divided hoard stays in the campaign"),
              std::string::npos);
    EXPECT_NE(Refused({"recover", "1", "c4"}).find("changes only with --redo"), std::string::npos);
    // A division done again replaces the first: the report counts it once.
    Ok({"divide", "1", "--redo", "--among", "Bel,Cid"});
    const Json report = JsonOf(Ok({"report", "--json"}));
    // 1,180 and not twice that. Arn, first in the report, is still listed but has nothing, as the
    // second division was among Bel and Cid alone.
    EXPECT_EQ(report["campaign"]["worth_gp"], 1180);
    EXPECT_EQ(report["members"][0]["hoards"], 0);
    EXPECT_EQ(report["members"][0]["pieces"], 0);
    // Recovering again takes the division back.
    Ok({"recover", "1", "c4", "--redo"});
    EXPECT_EQ(JsonOf(Ok({"show", "1", "--json"}))["state"], "recovered");
    // With its division taken back the hoard adds nothing to the campaign's worth: recovered alone
    // is not enough to count.
    EXPECT_EQ(JsonOf(Ok({"report", "--json"}))["campaign"]["worth_gp"], 0);
}

TEST_F(LedgerTest, TheSameDivisionWhateverTheOrderOfTheMembersNamed) {
    Ok({"import", "-"}, kSmallHoard);
    AddParty();
    // A third member with a share of 1 beside Arn and Bel, so that ties have to be settled. The
    // shares now add up to 3.5, and 1,180 / 3.5 is no whole number, so the division has to deal
    // with fractions too.
    Ok({"party", "add", "Dunya"});
    Ok({"recover", "1"});
    const std::string first = Ok({"divide", "1", "--among", "Arn,Bel,Cid,Dunya"});
    const std::string shown = Ok({"show", "1"});
    for (const char* among : {"Dunya,Cid,Bel,Arn", "Cid,Arn,Dunya,Bel"}) {
        // The whole text is compared, so the order in which the members are printed must not
        // follow --among either. From the second division on --redo is needed, as the hoard is
        // already divided.
        EXPECT_EQ(Ok({"divide", "1", "--redo", "--among", among}), first) << among;
        EXPECT_EQ(Ok({"show", "1"}), shown) << among;
    }
}

TEST_F(LedgerTest, DivideNamesEveryMistake) {
    Ok({"import", "-"}, kSmallHoard);
    AddParty();
    Ok({"party", "retire", "Cid"});
    // The sword is left out so that a value for m1 can be refused as not recovered; Cid retired
    // above for the case that names a retired member. Gold, an agate and the locket make the hoard
    // ready to divide, so each command fails for its own mistake alone.
    Ok({"recover", "1", "c4", "g1", "j1"});
    const struct {
        std::vector<std::string> words;
        const char* says;
    } kMistakes[] = {
        {{"divide", "1", "--among", "Arn,Zed"}, "no member named 'Zed'"},
        {{"divide", "1", "--among", "Arn,Cid"}, "Cid has retired and takes no share"},
        {{"divide", "1", "--among", "Arn,Arn"}, "Arn is named twice"},
        {{"divide", "1", "--among", "Arn,,Bel"}, "an empty name"},
        {{"divide", "1", "--sell", "gems,swords"}, "cannot sell 'swords'"},
        {{"divide", "1", "--sell-rate", "101"}, "invalid sell rate '101'"},
        {{"divide", "1", "--magic-value", "m1=500"}, "m1 was not recovered"},
        {{"divide", "1", "--magic-value", "j1=500"}, "j1 is no magic item"},
        {{"divide", "1", "--magic-value", "m9=5"}, "hoard 1 has no entry 'm9'"},
        {{"divide", "1", "--magic-value", "m1"}, "gives no value"},
        {{"divide", "2"}, "no hoard '2'"},
    };
    for (const auto& mistake : kMistakes) {
        EXPECT_NE(Refused(mistake.words).find(mistake.says), std::string::npos)
            << Typed(mistake.words);
    }
    // Still recovered and not divided: none of the refused commands went through in part.
    EXPECT_EQ(JsonOf(Ok({"show", "1", "--json"}))["state"], "recovered");
}

TEST_F(LedgerTest, RetiredMemberKeepsWhatTheyReceived) {
    // The same hoard twice, which is no mistake: they become hoards 1 and 2. The last line may
    // lack its line feed.
    Ok({"import", "-"}, std::string(kSmallHoard) + "\n" + kSmallHoard);
    AddParty();
    Ok({"recover", "1"});
    Ok({"divide", "1", "--magic-value", "m1=500"});
    EXPECT_EQ(Ok({"party", "retire", "Arn"}), "Arn retires, keeping what they received\n");
    Ok({"recover", "2"});
    // No --among here: the active members take part, so Arn, retired by now, gets nothing of the
    // second hoard.
    Ok({"divide", "2"});
    const Json report = JsonOf(Ok({"report", "--json"}));
    const Json arn = report["members"][0];
    EXPECT_EQ(arn["name"], "Arn");
    EXPECT_EQ(arn["active"], false);
    EXPECT_EQ(arn["hoards"], 1);
    // The fair share from the first hoard, 172 in gold and the sword at 500. Retiring changes only
    // active.
    EXPECT_EQ(arn["worth_gp"], 672);
    EXPECT_EQ(arn["pieces"], 1);
    EXPECT_EQ(report["members"][1]["hoards"], 2);
    // Per metal, the members received what the hoards held.
    long long gold = 0;
    for (const Json& member : report["members"]) {
        gold += member["coins"]["gold"].get<long long>();
    }
    // The sum runs over all members, the retired one too; without Arn's 172 it would fall short of
    // the campaign's 2,000.
    EXPECT_EQ(gold, report["campaign"]["coins"]["gold"].get<long long>());
    EXPECT_EQ(gold, 1000 + 1000 + 0);
}

TEST_F(LedgerTest, PartyMembersAndTheirChecks) {
    EXPECT_EQ(Ok({"party", "add", "Old Tom", "--share", "0.5"}),
              "Old Tom joins the party: share 0.5, experience bonus 0%\n");
    EXPECT_EQ(Ok({"party", "set", "Old Tom", "--xp-bonus", "+5%"}),
              "Old Tom: share 0.5, experience bonus +5%\n");
    // One column more than a name may have.
    const std::string wide(65, 'x');
    // The numbers lie just past a limit or have a decimal too many: 0.05 and 11 for a share from
    // 0.1 to 10, 1.234 with three decimals, 2.5 for a bonus in whole percent. A comma is refused
    // because --among separates names with it, and the byte ff occurs nowhere in valid UTF-8.
    const struct {
        std::vector<std::string> words;
        const char* says;
    } kMistakes[] = {
        {{"party", "add", "Old Tom"}, "already a member named 'Old Tom'"},
        {{"party", "add", "Arn", "--share", "0.05"}, "invalid share '0.05' (from 0.1 to 10"},
        {{"party", "add", "Arn", "--share", "11"}, "invalid share '11'"},
        {{"party", "add", "Arn", "--share", "1.234"}, "invalid share '1.234'"},
        {{"party", "add", "Arn", "--xp-bonus", "51"}, "invalid experience bonus '51'"},
        {{"party", "add", "Arn", "--xp-bonus", "2.5"}, "invalid experience bonus '2.5'"},
        {{"party", "add", wide}, "is 65 columns wide (at most 64)"},
        {{"party", "add", "Arn,Bel"}, "cannot hold a comma"},
        {{"party", "add", "Arn\tthe Bold"}, "cannot hold a control character"},
        {{"party", "add", " Arn"}, "cannot be empty or begin or end with a blank"},
        {{"party", "add", "\xff"}, "must be UTF-8 text"},
        {{"party", "set", "Zed", "--share", "2"}, "no member named 'Zed'"},
        {{"party", "set", "Old Tom"}, "party set needs --share or --xp-bonus"},
        {{"party", "retire", "Zed"}, "no member named 'Zed'"},
    };
    for (const auto& mistake : kMistakes) {
        EXPECT_NE(Refused(mistake.words).find(mistake.says), std::string::npos)
            << Typed(mistake.words);
    }
    // 64 columns of wide characters: 32 of them, 96 bytes.
    std::string han;
    for (int i = 0; i < 32; ++i) {
        han += "\xe5\xad\x97";
    }
    Ok({"party", "add", han});
    // Widths are counted in columns, not in bytes or characters: 96 bytes just fit, and one narrow
    // letter more makes 65 columns.
    EXPECT_NE(Refused({"party", "add", han + "x"}).find("65 columns wide"), std::string::npos);
    // Text goes into the file as data, never as part of a statement.
    const std::string sly = "Bob'); DROP TABLE members; --";
    Ok({"party", "add", sly});
    const std::string listed = Ok({"party", "list", "--json"});
    EXPECT_NE(listed.find("DROP TABLE members"), std::string::npos);
    EXPECT_NE(listed.find("\"name\":\"Old Tom\""), std::string::npos);
}

TEST_F(LedgerTest, WeightOfWhatWasRecoveredOrNamed) {
    Ok({"import", "-"}, kSmallHoard);
    // Nothing recovered yet: everything rolled, 1,000 + 2 + 10 + 120 coins.
    std::string text = Ok({"weight", "1"});
    EXPECT_NE(text.find("everything rolled"), std::string::npos) << text;
    // At the default of 10 coins to the pound, 1,132 coins are 113.2 lb. The line feeds on both
    // sides hold the search to the whole row.
    EXPECT_NE(Collapsed(text).find("\ntotal 1,132 113.2\n"), std::string::npos) << text;
    Ok({"set", "coins-per-pound", "20"});
    Ok({"set", "special-weight", "5"});
    Ok({"recover", "1", "c4=300", "s1", "m1"});
    text = Ok({"weight", "1"});
    // 300 gold pieces and 12 sticks at the new weight of 5 make 360 coins, or 18 lb at 20 to the
    // pound. The sword is recovered but has no weight, and the text says so instead of showing a
    // 0.
    EXPECT_NE(text.find("what was recovered, at 20 coins to the pound"), std::string::npos) << text;
    EXPECT_NE(Collapsed(text).find("\nmagic items 1 not weighed\ntotal 360 18\n"),
              std::string::npos)
        << text;
    text = Ok({"weight", "1", "c4=99", "g2", "j1"});
    // Entries named go before what was recovered: 99 coins, not the 300, and an agate and the
    // locket that were never recovered. 99 + 1 + 10 = 110 coins, 5.5 lb.
    EXPECT_NE(Collapsed(text).find("\ntotal 110 5.5\n"), std::string::npos) << text;
}

// weight --json: the same figures as the text, part by part.
TEST_F(LedgerTest, WeightAsJson) {
    Ok({"import", "-"}, kSmallHoard);
    const Json rolled = JsonOf(Ok({"weight", "1", "--json"}));
    EXPECT_EQ(rolled["weighed"], "rolled");
    EXPECT_EQ(rolled["weight_coins"], 1132);
    EXPECT_EQ(rolled["weight_lb"], 113.2);
    Ok({"set", "coins-per-pound", "20"});
    Ok({"set", "special-weight", "5"});
    Ok({"recover", "1", "c4=300", "s1", "m1"});
    // Pounds are rounded to a tenth part by part: 99 coins are 4.95 lb, given as 5, and one gem
    // 0.05, given as 0.1. The total comes from the coins, 110 / 20 = 5.5, and not from the rounded
    // parts, which add up to 5.6. The count is of coins for coins but of entries otherwise, so 12
    // sticks count as 1.
    const struct {
        std::vector<std::string> named;
        const char* weighed;
        Json parts;  // [part, count, coins, lb] each
        long long coins;
        double pounds;
    } kCases[] = {
        {{},
         "recovered",
         Json::parse(
             R"([["coins", 300, 300, 15], ["specials", 1, 60, 3], ["magic", 1, null, null]])"),
         360,
         18},
        {{"c4=99", "g2", "j1"},
         "named",
         Json::parse(R"([["coins", 99, 99, 5], ["gems", 1, 1, 0.1], ["jewelry", 1, 10, 0.5]])"),
         110,
         5.5},
    };
    for (const auto& each : kCases) {
        std::vector<std::string> words{"weight", "1", "--json"};
        words.insert(words.end(), each.named.begin(), each.named.end());
        const Json weight = JsonOf(Ok(words));
        SCOPED_TRACE(Typed(words));
        EXPECT_EQ(weight["hoard"], 1);
        EXPECT_EQ(weight["weighed"], each.weighed);
        EXPECT_EQ(weight["coins_per_pound"], 20);
        // Stops the test if the lengths differ, before the loop indexes both lists.
        ASSERT_EQ(weight["parts"].size(), each.parts.size());
        for (std::size_t i = 0; i < each.parts.size(); ++i) {
            const Json& part = weight["parts"][i];
            // The four fields are put into one array to be compared at once. Whole numbers and
            // decimals compare by value, so 15 equals 15.0, and the sword's null matches only
            // null.
            EXPECT_EQ(
                Json::array({part["part"], part["count"], part["weight_coins"], part["weight_lb"]}),
                each.parts[i]);
        }
        EXPECT_EQ(weight["weight_coins"], each.coins);
        EXPECT_EQ(weight["weight_lb"], each.pounds);
    }
    EXPECT_NE(Refused({"weight", "1", "--json", "g9"}).find("no entry 'g9'"), std::string::npos);
}

// settings --json: a line per setting, in the order of the text, values in
// their own unit.
TEST_F(LedgerTest, SettingsAsJson) {
    Ok({"set", "xp-per-gp", "0.25"});
    Ok({"set", "sell-rate", "80"});
    std::vector<Json> lines;
    const std::string text = Ok({"settings", "--json"});
    // Declared outside the loop because it is checked afterwards: it equals the text's size only
    // if the last line too ended with a line feed. A last line without one would not be collected.
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(JsonOf(text.substr(start, end - start)));
    }
    EXPECT_EQ(start, text.size()) << "every line ends with a line feed";
    ASSERT_EQ(lines.size(), kSettingCount);
    // Key, description and range are held against the program's own table, so a new setting needs
    // no change here unless it shifts the positions used below.
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        EXPECT_EQ(lines[i]["key"], kSettingRows[i].key);
        EXPECT_EQ(lines[i]["about"], kSettingRows[i].about);
        EXPECT_EQ(lines[i]["range"], RangeText(kSettingRows[i]));
    }
    // The positions are those of xp-per-gp, coins-per-pound and sell-rate. The first and last were
    // set above and must show the new value beside the old default; the middle one was left alone,
    // so both are 10.
    const struct {
        std::size_t line;
        Json value, byDefault, least, most;
    } kValues[] = {
        {0, 0.25, 1, 0, 100},
        {1, 10, 10, 1, 1000},
        {5, 80, 100, 0, 100},
    };
    for (const auto& each : kValues) {
        const Json& line = lines[each.line];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["value"], each.value);
        EXPECT_EQ(line["default"], each.byDefault);
        EXPECT_EQ(line["least"], each.least);
        EXPECT_EQ(line["most"], each.most);
    }
    EXPECT_EQ(lines[0]["decimals"], 2);
    EXPECT_EQ(lines[1]["decimals"], 0);
}

TEST_F(LedgerTest, SettingsAndTheirRanges) {
    EXPECT_EQ(Ok({"set", "xp-per-gp", "0.25"}), "xp-per-gp is 0.25\n");
    EXPECT_EQ(Ok({"set", "sell-rate", "80"}), "sell-rate is 80\n");
    const std::string listed = Collapsed(Ok({"settings"}));
    // Name, present value, default, then the range: 0.25 is what was just set, 1 the default.
    EXPECT_NE(listed.find("xp-per-gp 0.25 1 0 to 100"), std::string::npos) << listed;
    EXPECT_NE(listed.find("sell-rate 80 100 0 to 100"), std::string::npos) << listed;
    EXPECT_NE(
        Refused({"set", "xp-per-gp", "101"})
            .find("invalid value '101' for xp-per-gp (from 0 to 100, with up to two decimals)"),
        std::string::npos);
    // Zero lies outside the range, and has to: the weight in pounds is the weight in coins divided
    // by this setting.
    EXPECT_NE(Refused({"set", "coins-per-pound", "0"}).find("(from 1 to 1000, a whole number)"),
              std::string::npos);
    EXPECT_NE(Refused({"set", "gem-weight", "1.5"}).find("invalid value '1.5'"), std::string::npos);
    // An unknown name is answered with the names there are, in the order of the settings' table.
    EXPECT_NE(Refused({"set", "colour", "red"})
                  .find("no setting 'colour' (the settings are xp-per-gp, coins-per-pound"),
              std::string::npos);
}

TEST_F(LedgerTest, NotesForgetAndTheList) {
    Ok({"import", "-"}, std::string(kSmallHoard) + "\n" + kTenGold + "\n");
    // The words after the id are joined with single blanks, so a note needs no quotes around it.
    EXPECT_EQ(Ok({"note", "2", "the", "troll's", "purse"}), "hoard 2: note kept\n");
    EXPECT_NE(Refused({"note", "2", "two\nlines"}).find("one line only"), std::string::npos);
    const std::string list = Ok({"list"});
    // Compared as a whole, so the widths of the columns count. A row without a note ends right
    // after its state, with no blanks behind it. Ten gold pieces and one copper piece are 10.01
    // gp.
    EXPECT_EQ(list,
              "id  date              type  seed  total gp  state   note\n"
              " 1  2027-01-02 10:00  H        7     1,180  rolled\n"
              " 2  2027-01-02 10:00  P        1     10.01  rolled  the troll's purse\n");
    EXPECT_EQ(Ok({"forget", "1"}), "hoard 1 forgotten\n");
    // The hoard left keeps its id of 2 when the first is gone. Its roll is 1 although kTenGold
    // names none.
    EXPECT_EQ(Ok({"list", "--json"}),
              R"j({"id":2,"date":"2027-01-02 10:00:00 +0000","type":"P","seed":1,"roll":1,)j"
              R"j("total_gp":10.01,"state":"rolled","note":"the troll's purse","source":"import"})j"
              "\n");
    EXPECT_NE(Refused({"show", "1"}).find("no hoard '1'"), std::string::npos);
}

TEST_F(LedgerTest, ReportInEveryFormat) {
    Ok({"import", "-"}, kSmallHoard);
    AddParty();
    Ok({"recover", "1"});
    Ok({"divide", "1", "--magic-value", "m1=500"});
    const std::string csv = Ok({"report", "--csv"});
    // Columns that do not apply to a row stay empty but keep their commas. The members' rows add
    // up to the hoard's: experience 739 + 672 + 319 = 1730, bonuses included; weight 172 + 624 +
    // 336 = 1132; pieces 1 + 4 + 0 = 5, coins not being pieces.
    EXPECT_EQ(csv,
              "scope,hoard,type,member,hoards,copper,silver,electrum,gold,platinum,worth_gp,"
              "pieces,xp,weight_coins,weight_lb\n"
              "member,,,Arn,1,0,0,0,172,0,672,1,739,172,17.2\n"
              "member,,,Bel,1,0,0,0,492,0,672,4,672,624,62.4\n"
              "member,,,Cid,1,0,0,0,336,0,336,0,319,336,33.6\n"
              "hoard,1,H,,1,0,0,0,1000,0,1680,5,1730,1132,113.2\n"
              "campaign,,,,1,0,0,0,1000,0,1680,5,1730,1132,113.2\n");
    const std::string text = Ok({"report"});
    // The worth here is 1,180, without the sword's 500, while the campaign row of the CSV has 1680
    // with it.
    EXPECT_NE(text.find("Campaign: 1 hoard (0 rolled, 0 recovered, 1 divided), worth 1,180 gp"),
              std::string::npos)
        << text;
    const std::string markdown = Ok({"report", "--markdown"});
    // The empty line between heading and table is part of what is looked for.
    EXPECT_NE(markdown.find("### Members\n\n| member | hoards |"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("| Bel | 1 |"), std::string::npos) << markdown;
}

}  // namespace
}  // namespace orv::ledger::test
