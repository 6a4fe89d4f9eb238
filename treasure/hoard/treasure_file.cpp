// Reading a treasure-type file: 25 whole numbers, one a line, each line
// ended by CR LF (a bare LF ends a line too). Blank and control characters,
// empty lines included, are skipped while looking for a number; the text
// after a number up to the line end is ignored; Ctrl-Z ends the file.
#include "treasure/hoard/treasure_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/runtime_stop.h"
#include "treasure/state.h"

namespace orv {

namespace {

constexpr char kEndOfFileMark = 26;  // Ctrl-Z
constexpr int kMalformedNumber = 106;
constexpr int kReadFailure = 100;
constexpr int kLargestMagnitude = 32768;  // of -32768

bool IsSeparator(char ch) {
    const auto code = static_cast<unsigned char>(ch);
    return code <= ' ' || code == 127;
}

// A number as it stands in the file, and the line it starts on.
struct Word {
    std::string_view text;
    int line;
};

// The words of a treasure-type file, one at a time, each from a line of its
// own. It looks at no more than the first `limit` bytes; should it need to
// look further in longer contents, the file is too long and it stops.
class WordReader {
  public:
    WordReader(std::string_view contents, std::size_t limit, std::string_view fileName)
        : view_(contents.substr(0, limit)),
          cutShort_(contents.size() > limit),
          fileName_(fileName) {}

    // The next word, or nothing at the end of the file.
    std::optional<Word> next() {
        if (afterWord_) {
            skipRestOfLine();
        }
        skipSeparators();
        if (atEnd()) {
            return std::nullopt;
        }
        const std::size_t start = at_;
        const int line = line_;
        while (!atEnd() && !IsSeparator(view_[at_])) {
            ++at_;
        }
        afterWord_ = true;
        return Word{view_.substr(start, at_ - start), line};
    }

    // The line the reader stands on.
    int line() const { return line_; }

  private:
    bool atEnd() const {
        if (at_ == view_.size()) {
            if (cutShort_) {
                throw RuntimeStop(kMalformedNumber,
                                  "The treasure file " + std::string(fileName_) +
                                      " is too long: its 25 numbers do not end within its first " +
                                      std::to_string(kTreasureFileLimit / 1024) + " KiB.");
            }
            return true;
        }
        return view_[at_] == kEndOfFileMark;
    }
    bool nextIs(char ch) const { return !atEnd() && view_[at_] == ch; }

    char take() {
        const char ch = view_[at_++];
        if (ch == '\n' || (ch == '\r' && !nextIs('\n'))) {
            ++line_;
        }
        return ch;
    }

    void skipSeparators() {
        while (!atEnd() && IsSeparator(view_[at_])) {
            take();
        }
    }

    void skipRestOfLine() {
        while (!atEnd()) {
            const char ch = take();
            if (ch == '\n') {
                return;
            }
            if (ch == '\r') {
                if (nextIs('\n')) {
                    take();
                }
                return;
            }
        }
    }

    std::string_view view_;
    bool cutShort_;
    std::string_view fileName_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool afterWord_ = false;
};

// An optional sign and decimal digits, from -32768 to 32767.
std::optional<std::int16_t> WholeNumber(std::string_view word) {
    const bool negative = word[0] == '-';
    const std::size_t digitsFrom = (negative || word[0] == '+') ? 1 : 0;
    if (word.size() == digitsFrom) {
        return std::nullopt;
    }
    int magnitude = 0;
    for (std::size_t i = digitsFrom; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (word[i] - '0');
        if (magnitude > kLargestMagnitude) {
            return std::nullopt;
        }
    }
    const int value = negative ? -magnitude : magnitude;
    if (value == kLargestMagnitude) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// A text to quote in a message: its first characters only.
std::string ShortenedForMessage(std::string_view text) {
    if (text.size() <= kQuotedTextLimit) {
        return std::string(text);
    }
    return std::string(text.substr(0, kQuotedTextLimit)) + "...";
}

std::int16_t ValueOf(const Word& word, std::string_view fileName) {
    const auto value = WholeNumber(word.text);
    if (!value) {
        throw RuntimeStop(kMalformedNumber,
                          "The treasure file " + std::string(fileName) + " has \"" +
                              ShortenedForMessage(word.text) + "\" on line " +
                              std::to_string(word.line) +
                              ", which is not a whole number from -32768 to 32767.");
    }
    return *value;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool IsRegularFile(const struct stat& status) {
    return S_ISREG(status.st_mode);
}

// The start of the file: one byte more than the reader looks at, which tells
// whether the file goes on past that.
std::string ReadHead(int fd, const std::string& path) {
    std::string head(kTreasureFileLimit + 1, '\0');
    std::size_t filled = 0;
    while (filled < head.size()) {
        const ssize_t got = read(fd, head.data() + filled, head.size() - filled);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw RuntimeStop(kReadFailure, "The treasure file " + path + " could not be read.");
        }
        filled += static_cast<std::size_t>(got);
    }
    head.resize(filled);
    return head;
}

}  // namespace

std::string TreasureFileName(char treasureLetter) {
    const char lower = LowerTreasureLetter(treasureLetter);
    return std::string("tr") + lower + ".txt";
}

std::array<std::int16_t, kTreasureFileValues> ReadTreasureValues(std::string_view contents,
                                                                 std::string_view fileName) {
    WordReader reader(contents, kTreasureFileLimit, fileName);
    std::array<std::int16_t, kTreasureFileValues> values{};
    for (auto& value : values) {
        const auto word = reader.next();
        if (!word) {
            break;  // the file ended early: the rest stay 0
        }
        value = ValueOf(*word, fileName);
    }
    return values;
}

std::optional<std::array<std::int16_t, kTreasureFileValues>> ReadTreasureFile(
    const std::string& path) {
    // A device is not even opened (opening one can do things of its own),
    // and the open cannot wait: should a FIFO have taken the name since the
    // look, O_NONBLOCK opens it at once, and the second look refuses it.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !IsRegularFile(status)) {
        return std::nullopt;
    }
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !IsRegularFile(status)) {
        return std::nullopt;
    }
    return ReadTreasureValues(ReadHead(file.get(), path), path);
}

std::vector<LineProblem> CheckTreasureLines(const std::vector<std::string>& lines) {
    std::string contents;
    for (const std::string& line : lines) {
        contents += line;
        contents += "\r\n";
    }
    const auto textOf = [&lines](int line) {
        return line <= static_cast<int>(lines.size()) ? lines[line - 1] : std::string();
    };
    WordReader reader(contents, contents.size(), {});
    std::vector<LineProblem> problems;
    int unchecked = 1;  // the first line not yet looked at
    for (int value = 0; value < kTreasureFileValues; ++value) {
        const auto word = reader.next();
        const int wordLine = word ? word->line : reader.line();
        for (; unchecked < wordLine; ++unchecked) {
            problems.push_back({unchecked, LineProblem::Kind::NoNumber, textOf(unchecked)});
        }
        if (!word) {
            break;
        }
        if (!WholeNumber(word->text)) {
            problems.push_back({word->line, LineProblem::Kind::NotANumber, textOf(word->line)});
        }
        unchecked = word->line + 1;
    }
    return problems;
}

}  // namespace orv
