#include "treasure/record/hoard.h"

namespace orv {

std::string_view UnitPluralEnding(long long units, std::string_view unit) {
    const bool word = unit.size() > 2 && unit.find(' ') == std::string_view::npos;
    return units != 1 && word ? "s" : "";
}

std::string_view SpellClassName(SpellClass spellClass) {
    switch (spellClass) {
        case SpellClass::magicUser:
            return "magic user";
        case SpellClass::cleric:
            return "cleric";
        case SpellClass::druid:
            return "druid";
        case SpellClass::none:
            break;
    }
    return {};
}

std::string MagicItemText(const MagicEntry& item) {
    std::string text;
    for (const std::string& line : item.lines) {
        // Lines join with a blank, as words do.
        bool blank = !text.empty();
        for (const char ch : line) {
            if (ch == ' ') {
                blank = !text.empty();
                continue;
            }
            if (blank) {
                text += ' ';
                blank = false;
            }
            text += ch;
        }
    }
    return text;
}

MagicCounts MagicItemsByCategory(const Hoard& hoard) {
    MagicCounts counts{};
    for (const MagicEntry& item : hoard.magicItems) {
        if (item.category != MagicCategory::none) {
            ++counts[Index(item.category)];
        }
    }
    return counts;
}

}  // namespace orv
