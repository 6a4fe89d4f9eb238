// The screens of a hoard, drawn from the Hoard as the roll left it: every
// text as the tables gave it, every pause where the listing reaches it.
#include "treasure/menus/hoard_screens.h"

#include <charconv>
#include <string>
#include <string_view>

#include "treasure/hoard/gem_tables.h"
#include "treasure/menus/pauses.h"

namespace orv {

namespace {

constexpr std::string_view kCoinLabels[] = {
    "                         copper:    ", "                         silver:    ",
    "                         electrum:  ", "                         gold:      ",
    "                         platinum:  "};
constexpr int kFirstCoinRow = 3;

// Right-aligned in a field of five, as "%5d" would write it.
void WriteAmount(Screen& out, std::int16_t amount) {
    constexpr std::size_t kField = 5;
    char digits[8];
    const std::size_t length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, amount).ptr - digits);
    std::string field(length < kField ? kField - length : 0, ' ');
    field.append(digits, length);
    out.write(field);
}

constexpr std::int16_t kGemLinesBeforePause = 16;
constexpr std::size_t kJewelryBeforePause = 20;
constexpr std::string_view kJewelryIndent = "                            ";  // 28 blanks

// A screen of its own, under a heading.
void WriteHeading(Screen& out, std::string_view heading) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine(heading);
    out.endLine();
}

// A size or purity word is shown with the blank that follows it.
void WriteWord(Screen& out, const std::string& word) {
    if (!word.empty()) {
        out.write(word);
        out.write(" ");
    }
}

// "3 large agate gem(s) - 40 gp each": the value right-aligned in at least
// two columns; a tristal by its colour, in hundreds of gold pieces.
void WriteGemLine(Screen& out, const GemEntry& gem) {
    using namespace gem_tables;
    constexpr std::string_view kTristal = " tristal";
    std::string_view name = gem.name;
    if (gem.tristal && name.ends_with(kTristal)) {
        name.remove_suffix(kTristal.size());
    }
    std::string value = std::to_string(gem.tristal ? gem.valueGp / 100 : gem.valueGp);
    if (value.size() < 2) {
        value.insert(0, 2 - value.size(), ' ');
    }
    out.write(static_cast<long>(gem.count));
    out.write(" ");
    WriteWord(out, gem.size);
    WriteWord(out, gem.purity);
    out.write(name);
    out.write(gem.tristal ? kTristals : kGems);
    out.write(value);
    out.writeLine(gem.tristal ? kHundreds : kGold);
}

}  // namespace

void ShowFileNotFound(Screen& out, int menuColour) {
    out.endLine();
    out.setTextColour(143);
    out.write("                          FILE NOT FOUND");
    out.endLine();
    out.delay(2000);
    out.setTextColour(menuColour);
    out.endLine();
}

void ShowCoins(Screen& out, char treasureLetter, std::int16_t copper, std::int16_t silver,
               std::int16_t electrum, std::int16_t gold, std::int16_t platinum) {
    const std::int16_t amounts[] = {copper, silver, electrum, gold, platinum};
    out.clear();
    out.endLine();
    out.endLine();
    for (int metal = 0; metal < 5; ++metal) {
        out.write(kCoinLabels[metal]);
        WriteAmount(out, amounts[metal]);
        out.endLine();
    }
    out.endLine();
    const bool thousands = CountsThousands(treasureLetter);
    for (int metal = 0; metal < 5; ++metal) {
        out.gotoXY(thousands ? 42 : 43, kFirstCoinRow + metal);
        if (!thousands) {
            out.writeLine("each");
        } else if (amounts[metal] > 0) {
            out.writeLine(",000");
        }
    }
    out.endLine();
}

void ShowGems(Screen& out, const std::vector<GemEntry>& gems, int menuColour) {
    out.endLine();
    std::int16_t written = 0;
    for (const GemEntry& gem : gems) {
        WriteGemLine(out, gem);
        if (++written == kGemLinesBeforePause) {
            MorePause(out, menuColour);
        }
    }
}

void ShowJewelry(Screen& out, const std::vector<JewelEntry>& jewelry, int menuColour) {
    WriteHeading(out, "                               Jewelry");
    std::size_t written = 0;
    for (const JewelEntry& piece : jewelry) {
        out.write(kJewelryIndent);
        out.write(piece.name);
        out.write(" - ");
        out.write(piece.valueText);
        out.writeLine(" gp");
        if (++written == kJewelryBeforePause && jewelry.size() > kJewelryBeforePause) {
            MorePause(out, menuColour);
        }
    }
}

void ShowSpecialTreasures(Screen& out, const std::vector<SpecialEntry>& specials) {
    WriteHeading(out, "                          Special Treasures");
    for (const SpecialEntry& special : specials) {
        out.write(special.name);
        out.write(" - ");
        out.write(special.valueGp);
        out.write(" gp");
        if (special.units > 0) {
            out.write(special.unitsBefore);
            out.write(static_cast<long>(special.units));
            out.write(special.unitsAfter);
        }
        out.endLine();
    }
}

void WriteMagicItem(Screen& out, const MagicEntry& item) {
    for (const std::string& line : item.lines) {
        out.write(line);
        out.endLine();
    }
}

void ShowMagicItems(Screen& out, const std::vector<MagicEntry>& items) {
    WriteHeading(out, "                           Magical Treasures");
    for (const MagicEntry& item : items) {
        WriteMagicItem(out, item);
    }
}

void ShowHoard(Screen& out, const Hoard& hoard, int menuColour) {
    if (hoard.fileMissing) {
        ShowFileNotFound(out, menuColour);
    }
    const HoardCounts& counts = hoard.counts;
    ShowCoins(out, hoard.letter, counts.copper, counts.silver, counts.electrum, counts.gold,
              counts.platinum);
    if (counts.gems > 0) {
        ShowGems(out, hoard.gems, menuColour);
    }
    if (counts.jewelry > 0) {
        MorePause(out, menuColour);
        ShowJewelry(out, hoard.jewelry, menuColour);
    }
    if (counts.specials > 0) {
        MorePause(out, menuColour);
        ShowSpecialTreasures(out, hoard.specials);
    }
    if (counts.magicItems) {
        MorePause(out, menuColour);
        ShowMagicItems(out, hoard.magicItems);
    }
}

}  // namespace orv
