// treasure: the referee's treasure roller. With no arguments, the full
// screen roller on the terminal; --roll rolls hoards without a screen,
// --stats rolls many and prints what they are worth.
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "platform/curses/curses_terminal.h"
#include "platform/headless/batch_rolls.h"
#include "platform/headless/progress_bar.h"
#include "platform/headless/roll_json.h"
#include "platform/headless/stats_batch.h"
#include "treasure/cli/treasure_options.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/menus/menus.h"
#include "treasure/record/hoard_markdown.h"
#include "treasure/record/session_log.h"
#include "treasure/stats/stats_json.h"
#include "treasure/stats/stats_report.h"
#include "treasure/tables/table_export.h"
#include "treasure/tables/table_files.h"

namespace {

// What cannot be used from the command line stops before anything starts,
// with the status of a command-line mistake.
constexpr int kCannotStart = 2;
// The status of a run stopped by Ctrl-C, as a shell gives it.
constexpr int kInterrupted = 128 + SIGINT;

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Opened for appending before anything is drawn; an existing log is never
// truncated.
int OpenLog(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// After the terminal is restored: the rolls that could not be logged.
int ReportLogFailures(const orv::SessionLog& log, int status) {
    for (const std::string& failure : log.failures()) {
        std::fprintf(stderr, "treasure: %s\n", failure.c_str());
    }
    return (status == 0 && !log.failures().empty()) ? 1 : status;
}

std::string CutShortReason(int signalNumber) {
    switch (signalNumber) {
        case SIGINT:
            return "interrupted";
        case SIGHUP:
            return "the terminal was closed";
        default:
            return "stopped by signal " + std::to_string(signalNumber);
    }
}

int RunInteractive(const orv::TreasureCommandLine& options, std::uint32_t seed,
                   const orv::RollTables& tables, orv::SessionLog& log) {
    const auto body = [&](orv::Screen& out) {
        orv::TwisterRandom random(seed);
        orv::RollerState state;
        state.treasureFolders = orv::TreasureFolders(options.dir);
        state.tables = &tables;
        state.recorder = &log;
        try {
            orv::RunTreasure(out, random, state);
        } catch (const orv::RuntimeStop& stop) {
            log.cutShort(stop.line());
            throw;
        } catch (const orv::SignalArrived& arrived) {
            log.cutShort(CutShortReason(arrived.signalNumber));
            throw;
        } catch (const orv::InputEnded&) {
            log.cutShort("the keyboard input ended");
            throw;
        }
    };
    return orv::RunOnTerminal("treasure", orv::OutputRule::RequireTerminal, body,
                              [&](int status) { return ReportLogFailures(log, status); });
}

int RunBatch(const orv::TreasureCommandLine& options, std::uint32_t seed,
             const orv::RollTables& tables, orv::SessionLog& log) {
    const orv::RollFormat format = options.json       ? orv::FormatRollJson
                                   : options.markdown ? orv::HoardMarkdown
                                                      : orv::FormatRollText;
    log.addOutput(STDOUT_FILENO, format, "standard output", false);
    const orv::BatchRequest request{*options.rollLetter,
                                    options.count,
                                    options.rollOptions,
                                    seed,
                                    orv::TreasureFolders(options.dir),
                                    &tables};
    try {
        orv::RunBatchRolls(request, log);
    } catch (const orv::RuntimeStop& stop) {
        log.cutShort(stop.line());
        std::fprintf(stderr, "%s\n%s\n", stop.line().c_str(), stop.what());
        ReportLogFailures(log, stop.code());
        return stop.code();
    }
    return ReportLogFailures(log, 0);
}

volatile sig_atomic_t interrupted = 0;

void NoteInterrupt(int) {
    interrupted = 1;
}

// Ctrl-C asks the statistics to stop; they stop at the next look.
void CatchInterrupt() {
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool CharactersAreUtf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// Shows the progress on standard error (where it is a terminal) and passes
// Ctrl-C on.
class StatsProgress : public orv::StatsWatcher {
  public:
    StatsProgress(long long total, bool unicode) : bar_(STDERR_FILENO, total, unicode) {}

    void startLetter(long long before) { before_ = before; }
    bool stopRequested() override { return interrupted != 0; }
    void hoardsDone(long long done) override { bar_.show(before_ + done); }
    void erase() { bar_.erase(); }

  private:
    orv::ProgressBar bar_;
    long long before_ = 0;
};

bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

std::string LettersOf(char statsLetter) {
    if (statsLetter != orv::kAllTreasureTypes) {
        return std::string(1, statsLetter);
    }
    std::string letters;
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        letters += letter;
    }
    return letters;
}

// Every file is read before the first hoard is rolled, so that a missing
// or malformed one stops the run at once.
std::optional<std::vector<orv::StatsSetup>> PrepareLetters(const orv::TreasureCommandLine& options,
                                                           const std::string& letters,
                                                           const orv::LoadedTables& tables) {
    const std::vector<std::string> folders = orv::TreasureFolders(options.dir);
    std::vector<orv::StatsSetup> setups;
    for (const char letter : letters) {
        std::optional<orv::StatsSetup> setup =
            orv::PrepareStats(letter, options.rollOptions, folders);
        if (!setup) {
            std::fprintf(stderr, "treasure: no treasure-type file %s was found for type %c\n",
                         orv::TreasureFileName(letter).c_str(), orv::UpperTreasureLetter(letter));
            return std::nullopt;
        }
        setup->tables = &tables.tables();
        setup->tableDigests = tables.digests();
        setups.push_back(std::move(*setup));
    }
    return setups;
}

std::string StatsOutput(const orv::TreasureCommandLine& options,
                        const std::vector<orv::StatsFigures>& figures, bool unicode) {
    std::string text;
    if (options.json) {
        for (const orv::StatsFigures& letter : figures) {
            text += orv::FormatStatsJson(letter);
        }
        return text;
    }
    if (*options.statsLetter == orv::kAllTreasureTypes) {
        return orv::FormatStatsTable(figures);
    }
    return orv::FormatStatsText(figures.front(),
                                unicode ? orv::BarStyle::blocks : orv::BarStyle::hashes);
}

int RunStats(const orv::TreasureCommandLine& options, std::uint32_t seed,
             const orv::LoadedTables& tables) {
    CatchInterrupt();
    const bool unicode = CharactersAreUtf8();
    std::optional<std::vector<orv::StatsSetup>> setups;
    try {
        setups = PrepareLetters(options, LettersOf(*options.statsLetter), tables);
    } catch (const orv::RuntimeStop& stop) {
        std::fprintf(stderr, "%s\n%s\n", stop.line().c_str(), stop.what());
        return stop.code();
    }
    if (!setups) {
        return 1;
    }
    const int jobs = options.jobs > 0 ? options.jobs : orv::AvailableCores();
    StatsProgress progress(options.count * static_cast<long long>(setups->size()), unicode);
    std::vector<orv::StatsFigures> figures;
    for (const orv::StatsSetup& setup : *setups) {
        progress.startLetter(options.count * static_cast<long long>(figures.size()));
        std::optional<orv::StatsFigures> letter =
            orv::RunStatsInParallel(setup, options.count, seed, jobs, progress);
        if (!letter) {
            progress.erase();
            return kInterrupted;
        }
        figures.push_back(std::move(*letter));
    }
    progress.erase();
    // A reader that has gone (| head) ends the run quietly, as for a batch.
    if (!WriteAll(StatsOutput(options, figures, unicode)) && errno != EPIPE) {
        std::fprintf(stderr, "treasure: the figures could not be written: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

// --list-tables and --export-tables: what they print, and their status.
int RunTablesAction(const orv::TreasureCommandLine& options) {
    if (options.listTables) {
        return orv::WriteCommandLineStop("treasure", 0, orv::TableList(), "");
    }
    const orv::ExportOutcome outcome = orv::ExportTables(options.exportTablesTo);
    std::string written;
    for (const std::string& path : outcome.written) {
        written += path + "\n";
    }
    const std::string problem =
        outcome.problem.empty() ? std::string() : "treasure: " + outcome.problem + "\n";
    return orv::WriteCommandLineStop("treasure", outcome.status, written, problem);
}

}  // namespace

int main(int argc, char* argv[]) {
    const orv::CommandLineOutcome commandLine = orv::ParseTreasureCommandLine(argc, argv);
    if (!commandLine.run) {
        return orv::WriteCommandLineStop("treasure", commandLine);
    }
    const orv::TreasureCommandLine& options = *commandLine.run;
    if (options.listTables || !options.exportTablesTo.empty()) {
        return RunTablesAction(options);
    }
    // A reader that goes away (| head) is noticed at the write, not by a signal.
    signal(SIGPIPE, SIG_IGN);
    if (!options.dir.empty() && !IsFolder(options.dir)) {
        std::fprintf(stderr, "treasure: --dir %s is not a folder\n", options.dir.c_str());
        return kCannotStart;
    }
    // Every table file is read, and every mistake in one told, before
    // anything is drawn.
    const orv::TableLoad tables = orv::LoadTables(orv::TreasureFolders(options.dir));
    for (const std::string& line : tables.warnings) {
        std::fprintf(stderr, "treasure: %s\n", line.c_str());
    }
    if (!tables.tables) {
        for (const std::string& line : orv::ProblemLines(tables)) {
            std::fprintf(stderr, "treasure: %s\n", line.c_str());
        }
        return kCannotStart;
    }
    const std::uint32_t seed = options.seed ? *options.seed : orv::FreshSeed();
    if (options.statsLetter) {
        return RunStats(options, seed, *tables.tables);
    }
    orv::SessionLog log(seed);
    log.setTables(tables.tables->digests());
    int logFd = -1;
    if (!options.logPath.empty()) {
        logFd = OpenLog(options.logPath);
        if (logFd < 0) {
            std::fprintf(stderr, "treasure: cannot open the log %s: %s\n", options.logPath.c_str(),
                         std::strerror(errno));
            return kCannotStart;
        }
        log.addOutput(logFd, orv::FormatRollText, options.logPath);
    }
    const orv::RollTables& inForce = tables.tables->tables();
    const int status = options.rollLetter ? RunBatch(options, seed, inForce, log)
                                          : RunInteractive(options, seed, inForce, log);
    if (logFd >= 0) {
        close(logFd);
    }
    return status;
}
