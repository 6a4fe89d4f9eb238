// The coin report that opens the result of a roll.
#include <charconv>
#include <string>

#include "treasure/hoard/hoard.h"

namespace orv {

namespace {

// In the order of amounts in ShowCoins, which uses the same index. Each label is 36 columns wide,
// so the amount fills columns 37 to 41.
constexpr std::string_view kCoinLabels[] = {
    "                         copper:    ", "                         silver:    ",
    "                         electrum:  ", "                         gold:      ",
    "                         platinum:  "};
// The two blank lines after the clear put copper on row 3.
constexpr int kFirstCoinRow = 3;

// Right-aligned in a field of five, as "%5d" would write it.
void WriteAmount(Screen& out, std::int16_t amount) {
    constexpr std::size_t kField = 5;
    char digits[8];
    // to_chars writes no terminator, so the length comes from its end pointer. The longest amount,
    // -32768, takes six of the eight characters and is written unpadded.
    const std::size_t length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, amount).ptr - digits);
    std::string field(length < kField ? kField - length : 0, ' ');
    field.append(digits, length);
    out.write(field);
}

}  // namespace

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
        // A second pass over the rows: ",000" joins the number at column 42, while "each" leaves a
        // blank and starts at 43.
        out.gotoXY(thousands ? 42 : 43, kFirstCoinRow + metal);
        if (!thousands) {
            // A zero amount gets no ",000", so it stays a plain 0.
            out.writeLine("each");
        } else if (amounts[metal] > 0) {
            out.writeLine(",000");
        }
    }
    out.endLine();
}

}  // namespace orv
