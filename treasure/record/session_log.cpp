#include "treasure/record/session_log.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace orv {

namespace {

std::string YesNo(bool answer) {
    return answer ? "yes" : "no";
}

// " | tables potions:1a2b3c4d rings:09f8e7d6", or nothing with none.
std::string TablesPart(const TableDigests& tables) {
    if (tables.empty()) {
        return {};
    }
    std::string part = " | tables";
    for (const TableDigest& table : tables) {
        part += " " + table.name + ":" + table.digest;
    }
    return part;
}

std::string HeaderLine(const HoardRecord& record) {
    const RollOptions& options = record.options;
    return "=== " + record.started + " | type " + UpperTreasureLetter(record.letter) +
           " | vary size " + YesNo(options.varySize) + " | vary purity " +
           YesNo(options.varyPurity) + " | below level 9 " + YesNo(options.belowLevel9) +
           " | seed " + std::to_string(record.seed) + " | roll " + std::to_string(record.roll) +
           TablesPart(record.tables);
}

void AddCutShortLine(HoardRecord& record, std::string_view why) {
    record.lines.push_back("(cut short: " + std::string(why) + ")");
}

}  // namespace

std::string FormatRollText(const HoardRecord& record) {
    std::string text = HeaderLine(record) + "\n";
    for (const std::string& line : record.lines) {
        text += line;
        text += '\n';
    }
    return text + "\n";
}

std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

void SessionLog::addOutput(int fd, RollFormat format, std::string name, bool keepsCutShortRolls) {
    outputs_.push_back(Output{fd, {}, format, std::move(name), keepsCutShortRolls});
}

void SessionLog::addOutput(RollSink sink, RollFormat format, bool keepsCutShortRolls) {
    outputs_.push_back(Output{-1, std::move(sink), format, {}, keepsCutShortRolls});
}

void SessionLog::addKeeper(RollKeeper keeper, std::string name) {
    keepers_.emplace_back(std::move(keeper), std::move(name));
}

HoardRecord& SessionLog::beginRoll(char treasureLetter, const RollOptions& options) {
    current_ = HoardRecord{};
    current_.letter = LowerTreasureLetter(treasureLetter);
    current_.options = options;
    current_.seed = seed_;
    current_.roll = ++rollsBegun_;
    current_.started = now_();
    current_.tables = tables_;
    underWay_ = true;
    return current_;
}

void SessionLog::rollShown() {
    current_.shown = true;
    writeRoll(false);
    for (const auto& [keeper, name] : keepers_) {
        if (const std::optional<std::string> failure = keeper(current_)) {
            failures_.push_back("roll " + std::to_string(current_.roll) + " was not added to " +
                                name + ": " + *failure);
        }
    }
}

void SessionLog::cutShort(std::string_view why) {
    if (!underWay_) {
        return;
    }
    AddCutShortLine(current_, why);
    writeRoll(true);
}

std::string SessionLog::rollSoFar(RollFormat format, std::string_view why) const {
    if (!underWay_) {
        return {};
    }
    HoardRecord soFar = current_;
    AddCutShortLine(soFar, why);
    return format(soFar);
}

void SessionLog::writeRoll(bool cutShort) {
    underWay_ = false;
    for (Output& output : outputs_) {
        if (output.closed || (cutShort && !output.keepsCutShortRolls)) {
            continue;
        }
        writeTo(output, output.format(current_));
    }
}

// In one write where the system allows it, so that another session
// appending to the same file cannot come between the lines of a roll.
void SessionLog::writeTo(Output& output, const std::string& text) {
    if (output.sink) {
        output.sink(text);
        return;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(output.fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            if (error == EPIPE) {
                output.closed = true;
                outputClosed_ = true;
                return;
            }
            failures_.push_back("roll " + std::to_string(current_.roll) + " was not logged to " +
                                output.name + ": " + std::strerror(error));
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace orv
