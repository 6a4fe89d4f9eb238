#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

constexpr RollTables kBuiltInTables{};

}  // namespace

const RollTables& BuiltInTables() {
    return kBuiltInTables;
}

// The load has checked every name and bounded the depth; a name that is
// not there is written as it stands.
void AppendShown(std::string& shown, std::string_view text, Random& random,
                 const RollTables& tables) {
    if (tables.nested == nullptr) {
        shown += text;  // no table to roll a name on: every text as it stands
        return;
    }
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            shown += text;
            return;
        }
        shown += text.substr(0, open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto nested = tables.nested->find(name);
        if (nested == tables.nested->end()) {
            shown += text.substr(open, close - open + 1);
        } else {
            AppendShown(shown, RollOn(random, nested->second).text, random, tables);
        }
        text.remove_prefix(close + 1);
    }
}

std::string ShownText(std::string_view text, Random& random, const RollTables& tables) {
    std::string shown;
    AppendShown(shown, text, random, tables);
    return shown;
}

}  // namespace orv
