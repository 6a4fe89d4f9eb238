// The rolls of one session, kept: each roll that reaches DONE is written to
// every output in one piece (one write, so two sessions appending to the
// same file never interleave their lines). A roll cut short is written as
// far as it was shown, with a last line saying so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/record/hoard_record.h"

namespace orv {

enum class LogFormat {
    text,  // a header line, the hoard's lines, an empty line (LF line ends)
    json,  // one JSON object a line
};

// The text of one roll as the log keeps it.
std::string FormatRollText(const HoardRecord& record);
// One JSON object on one line, LF-ended.
std::string FormatRollJson(const HoardRecord& record);

class SessionLog : public RollRecorder {
  public:
    explicit SessionLog(std::uint32_t seed) : seed_(seed) {}

    // Every roll goes to fd in that format; `name` is used in messages.
    // The caller owns the descriptor.
    void addOutput(int fd, LogFormat format, std::string name);

    HoardRecord& beginRoll(char treasureLetter, const RollOptions& options) override;
    void rollShown() override;
    // The roll under way, if any, is written as far as it went, with a last
    // line giving `why` ("Runtime error 106", "interrupted").
    void cutShort(std::string_view why);

    // Rolls that could not be written, one sentence each.
    const std::vector<std::string>& failures() const { return failures_; }
    // Standard output went away (a closed pipe): no more is written there.
    bool outputClosed() const { return outputClosed_; }
    int rollsBegun() const { return rollsBegun_; }

  private:
    struct Output {
        int fd;
        LogFormat format;
        std::string name;
        bool broken = false;
    };
    void writeRoll();

    std::uint32_t seed_;
    std::vector<Output> outputs_;
    HoardRecord current_;
    bool underWay_ = false;
    int rollsBegun_ = 0;
    bool outputClosed_ = false;
    std::vector<std::string> failures_;
};

}  // namespace orv
