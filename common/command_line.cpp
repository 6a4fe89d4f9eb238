#include "common/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orv {

namespace {

constexpr int kHelpId = kFirstProgramOptionId - 2;
constexpr int kVersionId = kFirstProgramOptionId - 1;

std::vector<LongOption> WithHelpAndVersion(const std::vector<LongOption>& options) {
    std::vector<LongOption> all = options;
    all.push_back({"help", false, kHelpId});
    all.push_back({"version", false, kVersionId});
    return all;
}

std::vector<option> GetoptTable(const std::vector<LongOption>& options) {
    std::vector<option> table;
    for (const LongOption& each : options) {
        table.push_back(
            {each.name, each.takesValue ? required_argument : no_argument, nullptr, each.id});
    }
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

const LongOption* OptionWithId(const std::vector<LongOption>& options, int id) {
    for (const LongOption& each : options) {
        if (each.id == id) {
            return &each;
        }
    }
    return nullptr;
}

std::string Dashed(const LongOption& option) {
    return std::string("--") + option.name;
}

// getopt_long does not say whether a name it refused was unknown or the
// beginning of several (--vary): the message does.
std::string UnknownOptionMessage(const std::vector<LongOption>& options, std::string_view element) {
    if (element.substr(0, 2) == "--") {
        const std::string_view typed = element.substr(0, element.find('='));
        const std::string_view name = typed.substr(2);
        std::string candidates;
        int matches = 0;
        for (const LongOption& each : options) {
            if (std::string_view(each.name).substr(0, name.size()) == name) {
                candidates += (matches++ == 0 ? "" : ", ") + Dashed(each);
            }
        }
        if (!name.empty() && matches > 1) {
            return "option " + Quoted(typed) + " is ambiguous (" + candidates + ")";
        }
    }
    return "unrecognized option " + Quoted(element);
}

// What getopt_long refused: optopt names a known option whose value was
// missing (':') or not wanted ('?'); otherwise the element itself is wrong.
std::string RefusalMessage(const std::vector<LongOption>& options, int refusal,
                           std::string_view element) {
    const LongOption* known = OptionWithId(options, optopt);
    if (known == nullptr) {
        return UnknownOptionMessage(options, element);
    }
    return "option '" + Dashed(*known) +
           (refusal == ':' ? "' requires an argument" : "' doesn't allow an argument");
}

}  // namespace

const char* ProgramVersion() {
    return ORV_VERSION;
}

CommandLineStop CommandLineMistake(const char* program, const std::string& message) {
    const std::string name(program);
    return {kCommandLineMistakeStatus, "",
            name + ": " + message + "\nTry '" + name + " --help'.\n"};
}

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char each : text) {
        const auto code = static_cast<unsigned char>(each);
        quoted += code < 0x20 || code == 0x7f ? '?' : each;
    }
    return quoted + "'";
}

namespace {

// The walk of both forms; `arguments` null: no arguments allowed.
std::optional<CommandLineStop> WalkOptions(const CommandLineSyntax& syntax, int argc,
                                           char* const argv[], const OptionVisitor& visit,
                                           std::vector<std::string>* arguments) {
    const std::vector<LongOption> options = WithHelpAndVersion(syntax.options);
    const std::vector<option> table = GetoptTable(options);
    const auto mistake = [&](const std::string& message) {
        return CommandLineMistake(syntax.program, message);
    };
    // 0 makes glibc and musl start afresh, also after a walk that stopped
    // half-way. "+": stop at the first argument that is not an option
    // instead of moving it to the end; "-": hand each argument over in its
    // place, as an option of code 1; ":": tell a missing value apart.
    optind = 0;
    opterr = 0;
    for (;;) {
        const int element = optind == 0 ? 1 : optind;
        const int id =
            getopt_long(argc, argv, arguments != nullptr ? "-:" : "+:", table.data(), nullptr);
        if (id == -1) {
            break;
        }
        if (id == 1) {
            arguments->emplace_back(optarg);
            continue;
        }
        if (id == kHelpId) {
            return CommandLineStop{0, std::string(syntax.usage), ""};
        }
        if (id == kVersionId) {
            return CommandLineStop{0, std::string(syntax.program) + " " + ProgramVersion() + "\n",
                                   ""};
        }
        if (id == ':' || id == '?') {
            return mistake(RefusalMessage(options, id, argv[element]));
        }
        if (std::optional<std::string> badValue = visit(id, optarg)) {
            return mistake(*badValue);
        }
    }
    if (arguments != nullptr) {
        for (int i = optind; i < argc; ++i) {
            arguments->emplace_back(argv[i]);
        }
    } else if (optind < argc) {
        return mistake("unexpected argument " + Quoted(argv[optind]));
    }
    return std::nullopt;
}

}  // namespace

std::optional<CommandLineStop> ReadOptions(const CommandLineSyntax& syntax, int argc,
                                           char* const argv[], const OptionVisitor& visit) {
    return WalkOptions(syntax, argc, argv, visit, nullptr);
}

std::optional<CommandLineStop> ReadOptionsAndArguments(const CommandLineSyntax& syntax, int argc,
                                                       char* const argv[],
                                                       const OptionVisitor& visit,
                                                       std::vector<std::string>& arguments) {
    return WalkOptions(syntax, argc, argv, visit, &arguments);
}

int WriteCommandLineStop(const char* program, int status, const std::string& out,
                         const std::string& err) {
    std::fwrite(err.data(), 1, err.size(), stderr);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write the standard output: %s\n", program,
                     std::strerror(errno));
        return 1;
    }
    return status;
}

}  // namespace orv
