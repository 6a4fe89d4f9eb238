#include "trmake/options.h"

namespace orv::trmake {

const char* const kUsage =
    "Usage: trmake [--help | --version]\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "Without options: writes a treasure-type file from a form on the screen.\n";

CommandLineOutcome ParseCommandLine(int argc, char* const argv[]) {
    const CommandLineSyntax syntax{"trmake", kUsage, {}};
    const auto noOptions = [](int, const char*) -> std::optional<std::string> {
        return std::nullopt;
    };
    if (std::optional<CommandLineStop> stop = ReadOptions(syntax, argc, argv, noOptions)) {
        return StopOutcome<CommandLine>(std::move(*stop));
    }
    return {CommandLine{}, 0, "", ""};
}

}  // namespace orv::trmake
