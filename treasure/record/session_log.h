// The rolls of one session, kept: each roll that reaches DONE is written to
// every output in one piece (one write, so two sessions appending to the
// same file never interleave their lines). A roll cut short is written as
// far as it was shown, with a last line saying so.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "treasure/record/hoard_record.h"

namespace orv {

// How an output writes one roll: the log's text, or a format of the hoard
// alone (JSON, Markdown).
using RollFormat = std::function<std::string(const HoardRecord& record)>;
// An output that is no file: it is handed each roll's text whole.
using RollSink = std::function<void(const std::string& text)>;
// Keeps each roll that reaches DONE as data (a campaign file); returns why
// it could not, or nothing.
using RollKeeper = std::function<std::optional<std::string>(const HoardRecord& record)>;

// The text of one roll as the log keeps it: a header line (date and time,
// treasure type, the three options, the session's seed, the roll's number,
// the referee's tables in force when there are any), the hoard's lines, one
// empty line; LF line ends.
std::string FormatRollText(const HoardRecord& record);

// The local date and time, "2026-12-22 07:30:15 +0000".
std::string LocalDateTime();

class SessionLog : public RollRecorder {
  public:
    explicit SessionLog(std::uint32_t seed) : seed_(seed) {}

    // Every roll goes to fd in that format; `name` is used in messages.
    // The caller owns the descriptor. An output that does not keep cut
    // short rolls gets only those that reached DONE.
    void addOutput(int fd, RollFormat format, std::string name, bool keepsCutShortRolls = true);
    // The same for an output that takes the text itself; it cannot fail.
    void addOutput(RollSink sink, RollFormat format, bool keepsCutShortRolls = true);
    // Every roll that reaches DONE is handed to the keeper too; `name` is
    // used in messages.
    void addKeeper(RollKeeper keeper, std::string name);
    // Where the header's date and time come from.
    void setClock(std::string (*now)()) { now_ = now; }
    // The referee's table files every roll of the session is rolled on.
    void setTables(TableDigests tables) { tables_ = std::move(tables); }

    HoardRecord& beginRoll(char treasureLetter, const RollOptions& options) override;
    void rollShown() override;
    // The roll under way, if any, is written as far as it went, with a last
    // line giving `why` ("Runtime error 106", "interrupted").
    void cutShort(std::string_view why);
    // What cutShort(why) would write in that format now, for a front end
    // that may be closed without a word (a browser tab); empty when no roll
    // is under way.
    std::string rollSoFar(RollFormat format, std::string_view why) const;

    // Rolls that could not be written, one sentence each.
    const std::vector<std::string>& failures() const { return failures_; }
    // Standard output went away (a closed pipe): no more is written there.
    bool outputClosed() const { return outputClosed_; }
    int rollsBegun() const { return rollsBegun_; }

  private:
    struct Output {
        int fd;
        RollSink sink;  // when set, instead of fd
        RollFormat format;
        std::string name;
        bool keepsCutShortRolls;
        bool closed = false;
    };
    void writeRoll(bool cutShort);
    void writeTo(Output& output, const std::string& text);

    std::uint32_t seed_;
    std::string (*now_)() = LocalDateTime;
    TableDigests tables_;
    std::vector<Output> outputs_;
    std::vector<std::pair<RollKeeper, std::string>> keepers_;
    HoardRecord current_;
    bool underWay_ = false;
    int rollsBegun_ = 0;
    bool outputClosed_ = false;
    std::vector<std::string> failures_;
};

}  // namespace orv
