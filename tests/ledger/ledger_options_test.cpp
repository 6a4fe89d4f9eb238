// trledger's command line: the command and its arguments among GNU long
// options, each option only with the commands that take it.
#include "trledger/ledger_options.h"

#include <gtest/gtest.h>

#include "tests/ledger/ledger_support.h"

namespace orv::ledger::test {
namespace {

LedgerCommandLineOutcome Parse(const std::vector<std::string>& args) {
    const Argv argv(args);
    return ParseLedgerCommandLine(argv.argc(), argv.argv());
}

TEST(LedgerOptionsTest, CommandsArgumentsAndOptionsInAnyOrder) {
    LedgerCommandLineOutcome parsed =
        Parse({"divide", "--among", "Arn,Bel", "3", "--campaign=c.sqlite", "--sell", "gems",
               "--magic-value", "m1=500", "--magic-value=m2=20", "--redo", "--markdown"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    const LedgerRequest& request = parsed.run->request;
    EXPECT_EQ(request.command, LedgerCommand::divide);
    EXPECT_EQ(request.arguments, std::vector<std::string>{"3"});
    EXPECT_EQ(parsed.run->campaignPath, "c.sqlite");
    EXPECT_EQ(request.among, "Arn,Bel");
    EXPECT_EQ(request.sell, "gems");
    EXPECT_EQ(request.magicValues, (std::vector<std::string>{"m1=500", "m2=20"}));
    EXPECT_TRUE(request.redo);
    EXPECT_EQ(request.format, OutputFormat::markdown);

    parsed = Parse({"party", "add", "Old Tom", "--share", "0.5", "--xp-bonus", "-5"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    EXPECT_EQ(parsed.run->request.command, LedgerCommand::partyAdd);
    EXPECT_EQ(parsed.run->request.arguments, std::vector<std::string>{"Old Tom"});
    EXPECT_EQ(parsed.run->request.xpBonus, "-5");

    // After "--" a note may begin with a dash.
    parsed = Parse({"note", "2", "--", "-10", "gp", "--json"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    EXPECT_EQ(parsed.run->request.arguments,
              (std::vector<std::string>{"2", "-10", "gp", "--json"}));

    parsed = Parse({"import", "-"});
    ASSERT_TRUE(parsed.run) << parsed.err;
    EXPECT_EQ(parsed.run->importFile, "-");
    EXPECT_TRUE(parsed.run->request.arguments.empty());
}

TEST(LedgerOptionsTest, MistakesNamedWithStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } kMistakes[] = {
        {{}, "trledger: no command given"},
        {{"roll"}, "trledger: unknown command 'roll'"},
        {{"party"}, "trledger: party needs add, set, retire or list"},
        {{"party", "hire", "Arn"}, "trledger: unknown command 'party hire'"},
        {{"list", "--markdown"}, "trledger: option '--markdown' does not go with list"},
        {{"note", "1", "x", "--json"}, "trledger: option '--json' does not go with note"},
        {{"party", "list", "--share", "2"},
         "trledger: option '--share' does not go with party list"},
        {{"report", "--json", "--csv"}, "trledger: --json and --csv cannot be used together"},
        {{"import"}, "trledger: import takes one FILE"},
        {{"import", "a", "b"}, "trledger: import takes one FILE"},
        {{"list", "--campaign="}, "trledger: empty file name for --campaign"},
        {{"list", "--frob"}, "trledger: unrecognized option '--frob'"},
        {{"divide", "1", "--s", "x"},
         "trledger: option '--s' is ambiguous (--share, --sell, --sell-rate)"},
        {{"divide", "1", "--among"}, "trledger: option '--among' requires an argument"},
    };
    for (const auto& mistake : kMistakes) {
        const LedgerCommandLineOutcome parsed = Parse(mistake.args);
        EXPECT_FALSE(parsed.run) << Typed(mistake.args);
        EXPECT_EQ(parsed.status, 2) << Typed(mistake.args);
        EXPECT_EQ(parsed.err.rfind(mistake.says, 0), 0u) << parsed.err;
        EXPECT_NE(parsed.err.find("Try 'trledger --help'."), std::string::npos) << parsed.err;
    }
}

TEST(LedgerOptionsTest, HelpAndVersion) {
    LedgerCommandLineOutcome parsed = Parse({"divide", "--help"});
    EXPECT_EQ(parsed.status, 0);
    EXPECT_EQ(parsed.out, kLedgerUsage);
    parsed = Parse({"--version"});
    EXPECT_EQ(parsed.out, std::string("trledger ") + ProgramVersion() + "\n");
}

}  // namespace
}  // namespace orv::ledger::test
