#include "trmake/options.h"

#include <variant>

namespace orv::trmake {

const OptionTable<CommandLine> kOptionTable{
    "trmake",
    "Usage: trmake [--help | --version]\n",
    {},
    "Without options: writes a treasure-type file from a form on the screen.\n",
};

const std::string kUsage = UsageText(kOptionTable);

CommandLineOutcome ParseCommandLine(int argc, char* const argv[]) {
    auto read = ReadOptionTable(kOptionTable, argc, argv);
    if (CommandLineStop* stop = std::get_if<CommandLineStop>(&read)) {
        return StopOutcome<CommandLine>(std::move(*stop));
    }
    return {std::get<OptionsRead<CommandLine>>(read).options, 0, "", ""};
}

}  // namespace orv::trmake
