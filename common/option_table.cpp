#include "common/option_table.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace orv {

namespace {

// Where the help of every option begins.
constexpr std::size_t kHelpColumn = 19;

// Constant, so that it is there for the usage texts made before main.
constexpr OptionFacts kHelpAndVersion[]{
    {"help", nullptr, kEveryMode, "show this help and exit", kSelectsNoMode, nullptr, nullptr},
    {"version", nullptr, kEveryMode, "show the version and exit", kSelectsNoMode, nullptr, nullptr},
};

std::string Dashed(const char* name) {
    return std::string("--") + name;
}

void AddEntry(std::string& text, const OptionFacts& option) {
    std::string label = "  " + Dashed(option.name);
    if (option.argument != nullptr) {
        label += std::string(" ") + option.argument;
    }
    const std::string indent(kHelpColumn, ' ');
    if (label.size() + 2 <= kHelpColumn) {
        text += label + std::string(kHelpColumn - label.size(), ' ');
    } else {
        text += label + "\n" + indent;
    }
    for (const char each : std::string_view(option.help)) {
        text += each;
        if (each == '\n') {
            text += indent;
        }
    }
    text += '\n';
}

bool InMode(const OptionFacts& option, int mode) {
    return (option.modes & (1u << mode)) != 0;
}

int LowestMode(ModeSet modes) {
    int mode = 0;
    while (mode < 31 && (modes & (1u << mode)) == 0) {
        ++mode;
    }
    return mode;
}

int ModeCount(ModeSet modes) {
    int count = 0;
    for (; modes != 0; modes &= modes - 1) {
        ++count;
    }
    return count;
}

// The options that select one of the modes, in the modes' order: "--roll
// or --stats".
std::string ModeOptionsFor(const std::vector<OptionFacts>& options, ModeSet modes) {
    std::vector<const OptionFacts*> selecting;
    for (const OptionFacts& each : options) {
        if (each.selects != kSelectsNoMode && (modes & (1u << each.selects)) != 0) {
            selecting.push_back(&each);
        }
    }
    std::stable_sort(
        selecting.begin(), selecting.end(),
        [](const OptionFacts* a, const OptionFacts* b) { return a->selects < b->selects; });
    std::string text;
    for (const OptionFacts* each : selecting) {
        text += (text.empty() ? "" : " or ") + Dashed(each->name);
    }
    return text;
}

std::optional<std::size_t> IndexOf(const std::vector<OptionFacts>& options, const char* name) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (std::string_view(options[i].name) == name) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string UsageText(const char* synopsis, const std::vector<OptionFacts>& options,
                      const char* epilogue) {
    std::string text = synopsis;
    for (const OptionFacts& option : options) {
        AddEntry(text, option);
    }
    for (const OptionFacts& option : kHelpAndVersion) {
        AddEntry(text, option);
    }
    return text + epilogue;
}

std::vector<std::string> NotWithNames(const OptionFacts& option) {
    std::vector<std::string> names;
    std::string_view rest = option.notWith == nullptr ? "" : option.notWith;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        if (blank != 0) {
            names.emplace_back(rest.substr(0, blank));
        }
        rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
    }
    return names;
}

std::variant<int, std::string> ModeOfOptions(const std::vector<OptionFacts>& options,
                                             const std::vector<std::size_t>& given) {
    std::vector<std::size_t> selecting;
    for (const std::size_t index : given) {
        if (options[index].selects != kSelectsNoMode) {
            selecting.push_back(index);
        }
    }
    std::stable_sort(selecting.begin(), selecting.end(), [&](std::size_t a, std::size_t b) {
        return options[a].selects < options[b].selects;
    });
    for (std::size_t i = 1; i < selecting.size(); ++i) {
        if (options[selecting[i]].selects != options[selecting[0]].selects) {
            return Dashed(options[selecting[0]].name) + " and " +
                   Dashed(options[selecting[i]].name) + " cannot be used together";
        }
    }
    const int mode = selecting.empty() ? 0 : options[selecting.front()].selects;

    // The option to name first among those the mode refuses.
    const auto order = [&](std::size_t place) {
        const OptionFacts& option = options[given[place]];
        return std::make_tuple(InMode(option, 0), LowestMode(option.modes & ~1u),
                               -ModeCount(option.modes), place);
    };
    std::optional<std::size_t> misplaced;
    for (std::size_t place = 0; place < given.size(); ++place) {
        if (!InMode(options[given[place]], mode) &&
            (!misplaced || order(place) < order(*misplaced))) {
            misplaced = place;
        }
    }
    if (misplaced) {
        const OptionFacts& option = options[given[*misplaced]];
        if (!InMode(option, 0)) {
            return Dashed(option.name) + " needs " + ModeOptionsFor(options, option.modes);
        }
        std::string message =
            Dashed(option.name) + " cannot be used with " + ModeOptionsFor(options, 1u << mode);
        if (option.whyNotIn != nullptr) {
            message += std::string(" (") + option.whyNotIn + ")";
        }
        return message;
    }

    const auto wasGiven = [&](std::size_t which) {
        return std::find(given.begin(), given.end(), which) != given.end();
    };
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (!wasGiven(index)) {
            continue;
        }
        for (const std::string& name : NotWithNames(options[index])) {
            const std::optional<std::size_t> other = IndexOf(options, name.c_str());
            if (other && wasGiven(*other)) {
                return Dashed(options[index].name) + " and " + Dashed(options[*other].name) +
                       " cannot be used together";
            }
        }
    }
    return mode;
}

}  // namespace orv
