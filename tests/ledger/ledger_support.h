// What the tests of the campaign ledger share: a campaign file in a fresh
// folder, and commands run on it as trledger's command line reads them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "support/temp_dir.h"
#include "trledger/ledger_options.h"

namespace orv::ledger::test {

// argv as main gets it: the program's name first, a null pointer last.
class Argv {
  public:
    explicit Argv(const std::vector<std::string>& args) : texts_{"trledger"} {
        texts_.insert(texts_.end(), args.begin(), args.end());
        for (std::string& text : texts_) {
            pointers_.push_back(text.data());
        }
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(texts_.size()); }
    char* const* argv() const { return pointers_.data(); }

  private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// The command line as typed, for messages.
inline std::string Typed(const std::vector<std::string>& words) {
    std::string text = "trledger";
    for (const std::string& word : words) {
        text += " " + word;
    }
    return text;
}

inline constexpr const char* kNow = "2027-01-02 10:00:00 +0000";

class CampaignTest : public ::testing::Test {
  protected:
    std::string path() const { return (dir_.path() / "campaign.sqlite").string(); }
    const orv::test::TempDir& dir() const { return dir_; }

    // The command line's words, with `input` as what import reads.
    LedgerOutput Run(const std::vector<std::string>& words, const std::string& input = "") const {
        const Argv argv(words);
        LedgerCommandLineOutcome parsed = ParseLedgerCommandLine(argv.argc(), argv.argv());
        EXPECT_TRUE(parsed.run.has_value()) << parsed.err;
        if (!parsed.run) {
            return LedgerOutput{parsed.status, parsed.out, {parsed.err}};
        }
        LedgerRequest request = parsed.run->request;
        request.input = input;
        request.inputName = "hoards.jsonl";
        request.now = kNow;
        return RunLedgerCommand(path(), "campaign.sqlite", request, opening_);
    }

    // What a command that must succeed prints.
    std::string Ok(const std::vector<std::string>& words, const std::string& input = "") const {
        const LedgerOutput output = Run(words, input);
        EXPECT_EQ(output.status, 0) << Typed(words) << ": " << Problems(output);
        return output.out;
    }

    // What a command that must fail says, its status checked.
    std::string Refused(const std::vector<std::string>& words, int status = 2,
                        const std::string& input = "") const {
        const LedgerOutput output = Run(words, input);
        EXPECT_EQ(output.status, status) << Typed(words) << " printed " << output.out;
        EXPECT_EQ(output.out, "") << Typed(words);
        return Problems(output);
    }

    static std::string Problems(const LedgerOutput& output) {
        std::string text;
        for (const std::string& problem : output.problems) {
            text += problem + "\n";
        }
        return text;
    }

    CampaignOpening opening_;

  private:
    orv::test::TempDir dir_;
};

}  // namespace orv::ledger::test
