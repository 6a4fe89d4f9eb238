// trledger: the campaign ledger. Reads the command line, runs the command
// on the campaign file and prints what it says.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ledger/ledger.h"
#include "treasure/record/session_log.h"
#include "trledger/ledger_options.h"

namespace {

// What `import FILE` reads, or why it cannot.
bool ReadInput(const std::string& file, std::string& text, std::string& problem) {
    std::FILE* input = file == "-" ? stdin : std::fopen(file.c_str(), "rb");
    if (input == nullptr) {
        problem = "cannot read " + file + ": " + std::strerror(errno);
        return false;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, input)) > 0) {
        text.append(buffer, got);
    }
    const bool failed = std::ferror(input) != 0;
    const int error = errno;
    if (input != stdin) {
        std::fclose(input);
    }
    if (failed) {
        problem = "cannot read " + file + ": " + std::strerror(error);
    }
    return !failed;
}

}  // namespace

int main(int argc, char* argv[]) {
    orv::LedgerCommandLineOutcome commandLine = orv::ParseLedgerCommandLine(argc, argv);
    if (!commandLine.run) {
        return orv::WriteCommandLineStop("trledger", commandLine);
    }
    orv::LedgerCommandLine& options = *commandLine.run;
    // A reader that goes away (| head) is noticed at the write.
    signal(SIGPIPE, SIG_IGN);
    const std::string path =
        !options.campaignPath.empty()
            ? options.campaignPath
            : orv::ledger::DefaultCampaignPath(std::getenv("TREASURE_CAMPAIGN"),
                                               std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (path.empty()) {
        std::fprintf(stderr,
                     "trledger: no campaign file: give --campaign FILE or set TREASURE_CAMPAIGN "
                     "(HOME is not set)\n");
        return orv::kCommandLineMistakeStatus;
    }
    orv::ledger::LedgerRequest& request = options.request;
    if (request.command == orv::ledger::LedgerCommand::import) {
        std::string problem;
        if (!ReadInput(options.importFile, request.input, problem)) {
            std::fprintf(stderr, "trledger: %s\n", problem.c_str());
            return orv::kCommandLineMistakeStatus;
        }
        request.inputName = options.importFile == "-" ? "standard input" : options.importFile;
    }
    request.now = orv::LocalDateTime();
    const orv::ledger::LedgerOutput output = orv::ledger::RunLedgerCommand(path, path, request);
    for (const std::string& problem : output.problems) {
        std::fprintf(stderr, "trledger: %s\n", problem.c_str());
    }
    if (std::fwrite(output.out.data(), 1, output.out.size(), stdout) != output.out.size() ||
        std::fflush(stdout) != 0) {
        if (errno != EPIPE) {
            std::fprintf(stderr, "trledger: cannot write the standard output: %s\n",
                         std::strerror(errno));
            return output.status == 0 ? 1 : output.status;
        }
    }
    return output.status;
}
