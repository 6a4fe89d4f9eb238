// Reading a treasure-type file: 25 whole numbers, one a line, each line
// ended by CR LF (a bare LF ends a line too). Blank and control characters,
// empty lines included, are skipped while looking for a number; the text
// after a number up to the line end is ignored; Ctrl-Z ends the file.
#include <sys/stat.h>

#include <fstream>
#include <istream>
#include <limits>
#include <sstream>

#include "common/runtime_stop.h"
#include "treasure/hoard/hoard.h"

namespace orv {

namespace {

constexpr int kEndOfFileMark = 26;  // Ctrl-Z
constexpr int kMalformedNumber = 106;
constexpr int kReadFailure = 100;

class NumberReader {
  public:
    NumberReader(std::istream& in, std::string_view fileName) : in_(in), fileName_(fileName) {}

    std::int16_t next() {
        skipSeparators();
        if (atEnd()) {
            return 0;
        }
        const int lineOfNumber = line_;
        std::string word;
        while (!atEnd() && !isSeparator(peek())) {
            word.push_back(static_cast<char>(take()));
        }
        skipRestOfLine();
        return parse(word, lineOfNumber);
    }

  private:
    static bool isSeparator(int ch) { return ch <= ' ' || ch == 127; }

    int peek() {
        const int ch = in_.peek();
        if (in_.bad()) {
            throw RuntimeStop(kReadFailure, "The treasure file " + std::string(fileName_) +
                                                " could not be read.");
        }
        return ch;
    }
    bool atEnd() {
        const int ch = peek();
        return ch == std::char_traits<char>::eof() || ch == kEndOfFileMark;
    }
    int take() {
        const int ch = in_.get();
        if (ch == '\n' || (ch == '\r' && peek() != '\n')) {
            ++line_;
        }
        return ch;
    }

    void skipSeparators() {
        while (!atEnd() && isSeparator(peek())) {
            take();
        }
    }

    void skipRestOfLine() {
        while (!atEnd()) {
            const int ch = take();
            if (ch == '\n') {
                return;
            }
            if (ch == '\r') {
                if (!atEnd() && peek() == '\n') {
                    take();
                }
                return;
            }
        }
    }

    std::int16_t parse(const std::string& word, int lineOfNumber) const {
        std::size_t digitsFrom = (word[0] == '+' || word[0] == '-') ? 1 : 0;
        const bool allDigits =
            word.size() > digitsFrom &&
            word.find_first_not_of("0123456789", digitsFrom) == std::string::npos;
        long value = 0;
        bool inRange = allDigits;
        for (std::size_t i = digitsFrom; inRange && i < word.size(); ++i) {
            value = value * 10 + (word[i] - '0');
            inRange = value <= 32768;
        }
        if (word[0] == '-') {
            value = -value;
        }
        if (!inRange || value > std::numeric_limits<std::int16_t>::max()) {
            throw RuntimeStop(kMalformedNumber,
                              "The treasure file " + std::string(fileName_) + " has \"" + word +
                                  "\" on line " + std::to_string(lineOfNumber) +
                                  ", which is not a whole number from -32768 to 32767.");
        }
        return static_cast<std::int16_t>(value);
    }

    std::istream& in_;
    std::string_view fileName_;
    int line_ = 1;
};

std::array<std::int16_t, kTreasureFileValues> ReadValues(std::istream& in,
                                                         std::string_view fileName) {
    NumberReader reader(in, fileName);
    std::array<std::int16_t, kTreasureFileValues> values{};
    for (auto& value : values) {
        value = reader.next();
    }
    return values;
}

}  // namespace

std::string TreasureFileName(char treasureLetter) {
    const char lower = LowerTreasureLetter(treasureLetter);
    return std::string("tr") + lower + ".txt";
}

std::array<std::int16_t, kTreasureFileValues> ReadTreasureValues(std::string_view contents,
                                                                 std::string_view fileName) {
    std::istringstream in{std::string(contents)};
    return ReadValues(in, fileName);
}

std::optional<std::array<std::int16_t, kTreasureFileValues>> ReadTreasureFile(
    const std::string& fileName) {
    struct stat status {};
    if (stat(fileName.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return std::nullopt;  // a folder of that name is no file to read
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return ReadValues(in, fileName);
}

}  // namespace orv
