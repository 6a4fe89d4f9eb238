#include "treasure/record/report_text.h"

#include <cstdlib>

#include "treasure/record/hoard_value.h"

namespace orv {

std::string GroupedDigits(long long number) {
    const unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                                    : static_cast<unsigned long long>(number);
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return number < 0 ? "-" + grouped : grouped;
}

std::string GoldText(long long copper) {
    const long long fraction = std::llabs(copper % kCopperPerGold);
    const long long whole = copper / kCopperPerGold;
    std::string text = (copper < 0 && whole == 0 ? "-" : "") + GroupedDigits(whole);
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

namespace {

std::string YesNo(bool answer) {
    return answer ? "yes" : "no";
}

}  // namespace

std::string RollOptionsLine(const RollOptions& options) {
    return "Options: vary gem size " + YesNo(options.varySize) + ", vary gem purity " +
           YesNo(options.varyPurity) + ", characters below level 9 " + YesNo(options.belowLevel9);
}

}  // namespace orv
