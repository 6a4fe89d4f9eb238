#include "treasure/record/hoard_markdown.h"

#include <array>
#include <string_view>
#include <vector>

#include "treasure/hoard/treasure_file.h"
#include "treasure/record/hoard_value.h"
#include "treasure/record/report_text.h"

namespace orv {

namespace {

// Characters that CommonMark (and the notes apps that extend it: ~ for
// strikethrough, | for tables) would read as markup, anywhere in a text.
constexpr std::string_view kMarkup = "\\`*_[]<>~|";
// Characters that start a heading, a list or a rule at the beginning of a text.
constexpr std::string_view kMarkupFirst = "#+-=";

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// The text as typed in any notes app: each markup character after a
// backslash, an & that would begin an entity (&amp; &#38;), and the . or )
// of "1. " or "2) " at the start, which would begin a numbered list.
std::string Escaped(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) {
        ++digits;
    }
    const bool numbered =
        digits > 0 && digits < text.size() && (text[digits] == '.' || text[digits] == ')');
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool markup = kMarkup.find(text[i]) != std::string_view::npos ||
                            (i == 0 && kMarkupFirst.find(text[i]) != std::string_view::npos) ||
                            (numbered && i == digits) ||
                            (text[i] == '&' && i + 1 < text.size() &&
                             (IsLetter(text[i + 1]) || text[i + 1] == '#'));
        if (markup) {
            escaped += '\\';
        }
        escaped += text[i];
    }
    return escaped;
}

// "Tables of your own: flavours (dca7cce7), potions (77f46777)."
std::string TablesLine(const TableDigests& tables) {
    std::string line;
    for (const TableDigest& table : tables) {
        line += (line.empty() ? "Tables of your own: " : ", ") + Escaped(table.name) + " (" +
                table.digest + ")";
    }
    return line.empty() ? line : line + ".\n\n";
}

// A line as shown, without its blanks at the ends and between words.
std::string Words(std::string_view line) {
    std::string words;
    bool blank = false;
    for (const char ch : line) {
        if (ch == ' ') {
            blank = !words.empty();
            continue;
        }
        if (blank) {
            words += ' ';
            blank = false;
        }
        words += ch;
    }
    return words;
}

// "3 sticks", "12 sqr yrd": a unit of one word takes an s, an
// abbreviation does not.
std::string Units(int units, const std::string& unit) {
    const bool word = unit.size() > 2 && unit.find(' ') == std::string::npos;
    return GroupedDigits(units) + " " + Escaped(unit) + (units != 1 && word ? "s" : "");
}

std::string Gp(long long gp) {
    return GroupedDigits(gp) + " gp";
}

std::vector<std::string> CoinEntries(const HoardRecord& record) {
    static constexpr std::array<std::string_view, 5> kMetals{"copper", "silver", "electrum", "gold",
                                                             "platinum"};
    const HoardCounts& counts = record.counts;
    const std::array<std::int16_t, 5> shown{counts.copper, counts.silver, counts.electrum,
                                            counts.gold, counts.platinum};
    std::vector<std::string> entries;
    for (std::size_t metal = 0; metal < kMetals.size(); ++metal) {
        const long long coins = CoinCount(record, shown[metal]);
        if (coins > 0) {
            entries.push_back(GroupedDigits(coins) + " " + std::string(kMetals[metal]) +
                              (coins == 1 ? " piece" : " pieces"));
        }
    }
    return entries;
}

std::vector<std::string> GemEntries(const HoardRecord& record) {
    std::vector<std::string> entries;
    for (const GemEntry& gem : record.gems) {
        std::string entry = GroupedDigits(gem.count) + " ";
        for (const std::string& word : {gem.size, gem.purity}) {
            if (!word.empty()) {
                entry += Escaped(word) + " ";
            }
        }
        entries.push_back(entry + Escaped(gem.name) + ", " + Gp(gem.valueGp) +
                          (gem.count != 1 ? " each" : ""));
    }
    return entries;
}

std::vector<std::string> JewelryEntries(const HoardRecord& record) {
    std::vector<std::string> entries;
    for (const JewelEntry& piece : record.jewelry) {
        entries.push_back(Escaped(piece.name) + ", " + Gp(piece.valueGp));
    }
    return entries;
}

std::vector<std::string> SpecialEntries(const HoardRecord& record) {
    std::vector<std::string> entries;
    for (const SpecialEntry& special : record.specials) {
        std::string entry = Escaped(special.name) + ", ";
        if (special.units > 0) {
            entry += Units(special.units, special.unit) + " at " + Gp(special.valueGp) + " each, " +
                     Gp(static_cast<long long>(special.valueGp) * special.units);
        } else {
            entry += Gp(special.valueGp);
        }
        entries.push_back(entry);
    }
    return entries;
}

// One entry per item: the further lines of an item (a scroll's spells)
// join its first.
std::vector<std::string> MagicEntries(const HoardRecord& record) {
    std::vector<std::string> entries;
    for (const MagicEntry& item : record.magicItems) {
        const std::string words = Words(item.text);
        if (item.continuesItem && !entries.empty()) {
            entries.back() += " " + Escaped(words);
        } else {
            entries.push_back(Escaped(words));
        }
    }
    return entries;
}

std::string Section(std::string_view heading, const std::vector<std::string>& entries) {
    if (entries.empty()) {
        return "";
    }
    std::string text = "### " + std::string(heading) + "\n\n";
    for (const std::string& entry : entries) {
        text += "- " + entry + "\n";
    }
    return text + "\n";
}

}  // namespace

std::string HoardMarkdown(const HoardRecord& record) {
    std::string text = std::string("## Type ") + UpperTreasureLetter(record.letter) + ", roll " +
                       std::to_string(record.roll) + " (seed " + std::to_string(record.seed) +
                       ")\n\n" + RollOptionsLine(record.options) + "\n\n" +
                       TablesLine(record.tables);
    if (record.fileMissing) {
        text += "The treasure-type file " + TreasureFileName(record.letter) +
                " was not found: nothing was rolled.\n\n";
    }
    const std::string parts = Section("Coins", CoinEntries(record)) +
                              Section("Gems", GemEntries(record)) +
                              Section("Jewelry", JewelryEntries(record)) +
                              Section("Special treasures", SpecialEntries(record)) +
                              Section("Magic items", MagicEntries(record));
    if (parts.empty() && !record.fileMissing) {
        text += "Nothing.\n\n";
    }
    return text + parts + "**Total: " + GoldText(HoardValueInCopper(record)) + " gp**\n\n";
}

}  // namespace orv
