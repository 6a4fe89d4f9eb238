// treasure: the referee's treasure roller. With no arguments, the full
// screen roller on the terminal; --roll rolls hoards without a screen,
// --stats rolls many and prints what they are worth.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "ledger/campaign_file.h"
#include "ledger/roll_keeper.h"
#include "platform/curses/curses_terminal.h"
#include "platform/headless/batch_rolls.h"
#include "platform/headless/foundry_batch.h"
#include "platform/headless/roll_json.h"
#include "platform/headless/stats_run.h"
#include "treasure/cli/treasure_options.h"
#include "treasure/export/exports.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/menus/menus.h"
#include "treasure/record/hoard_markdown.h"
#include "treasure/record/session_log.h"
#include "treasure/tables/table_export.h"
#include "treasure/tables/table_files.h"

namespace {

// What cannot be used from the command line stops before anything starts,
// with the status of a command-line mistake.
constexpr int kCannotStart = 2;

// stat follows symbolic links, so a link to a folder counts as one. A path that is missing or
// cannot be looked up gives false, just like a plain file.
bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Opened for appending before anything is drawn; an existing log is never
// truncated.
int OpenLog(const std::string& path) {
    // O_APPEND puts each write at the current end of the file, and the umask still narrows the
    // 0666 of a new one. A failure comes back as a negative number with errno set, which main
    // reads for its message.
    return open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// After the terminal is restored: the rolls that could not be logged.
int ReportLogFailures(const orv::SessionLog& log, int status) {
    for (const std::string& failure : log.failures()) {
        std::fprintf(stderr, "treasure: %s\n", failure.c_str());
    }
    // A lost log entry turns a run that otherwise succeeded into status 1. A status that is
    // already non-zero is kept, since it tells more about why the run ended.
    return (status == 0 && !log.failures().empty()) ? 1 : status;
}

// The wording that the log receives when a signal ends an interactive session. Signals without a
// phrase of their own are given by number.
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

// The session runs inside a function handed to RunOnTerminal, and the generator and state are made
// in it. Tables and log are only borrowed, so both must outlive the call, as they do in main.
int RunInteractive(const orv::TreasureCommandLine& options, std::uint32_t seed,
                   const orv::RollTables& tables, orv::SessionLog& log) {
    const auto body = [&](orv::Screen& out) {
        orv::TwisterRandom random(seed);
        orv::RollerState state;
        state.treasureFolders = orv::TreasureFolders(options.dir);
        state.tables = &tables;
        state.recorder = &log;
        // Each handler records why the session broke off and then throws again, so that
        // RunOnTerminal still learns of the stop. Swallowing it here would make a broken session
        // look like a normal end.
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

// A batch of a letter whose file is found nowhere rolls as the screens do
// (FILE NOT FOUND, an empty hoard), and standard error says where the file
// was looked for. A malformed file is left to the batch, which stops on it.
void TellMissingFile(char treasureLetter, const std::vector<std::string>& folders) {
    try {
        if (!orv::ReadTreasureFileFrom(folders, orv::TreasureFileName(treasureLetter))) {
            std::fprintf(stderr, "treasure: %s\n",
                         orv::MissingFileLine(treasureLetter, folders).c_str());
        }
    } catch (const orv::RuntimeStop&) {
    }
}

int RunBatch(const orv::TreasureCommandLine& options, std::uint32_t seed,
             const orv::RollTables& tables, orv::SessionLog& log) {
    const orv::RollFormat format = options.json       ? orv::RollFormat(orv::FormatRollJson)
                                   : options.markdown ? orv::RollFormat(orv::HoardMarkdown)
                                                      : orv::RollFormat(orv::FormatRollText);
    // With --foundry the hoards go to their files, and their names to
    // standard output.
    orv::FoundryBatchFiles foundry(options.foundryTo);
    if (!options.foundryTo.empty()) {
        const std::string problem = foundry.prepare(*options.rollLetter, seed, options.count);
        if (!problem.empty()) {
            std::fprintf(stderr, "treasure: %s\n", problem.c_str());
            return kCannotStart;
        }
        foundry.addTo(log);
    } else {
        log.addOutput(STDOUT_FILENO, format, "standard output", false);
    }
    TellMissingFile(*options.rollLetter, orv::TreasureFolders(options.dir));
    const orv::BatchRequest request{*options.rollLetter,
                                    options.count,
                                    options.rollOptions,
                                    seed,
                                    orv::TreasureFolders(options.dir),
                                    &tables};
    int status = 0;
    try {
        orv::RunBatchRolls(request, log);
    } catch (const orv::RuntimeStop& stop) {
        log.cutShort(stop.line());
        std::fprintf(stderr, "%s\n%s\n", stop.line().c_str(), stop.what());
        status = stop.code();
    }
    for (const std::string& failure : foundry.failures()) {
        std::fprintf(stderr, "treasure: %s\n", failure.c_str());
    }
    status = ReportLogFailures(log, status);
    return status == 0 && !foundry.failures().empty() ? 1 : status;
}

// What an export wrote (the files, one a line), and its status.
int ReportExport(const orv::NewFilesOutcome& outcome) {
    std::string written;
    for (const std::string& path : outcome.written) {
        written += path + "\n";
    }
    const std::string problem =
        outcome.problem.empty() ? std::string() : "treasure: " + outcome.problem + "\n";
    return orv::WriteCommandLineStop("treasure", outcome.status, written, problem);
}

// --campaign FILE, else $TREASURE_CAMPAIGN: the campaign every hoard shown
// is kept in, opened (and made, with its folder) before anything is drawn;
// false when it cannot be.
bool KeepRollsInCampaign(const orv::TreasureCommandLine& options, orv::SessionLog& log,
                         std::optional<orv::ledger::Database>& campaign) {
    const char* fromEnvironment = std::getenv("TREASURE_CAMPAIGN");
    const std::string path = !options.campaignPath.empty() ? options.campaignPath
                             : fromEnvironment != nullptr  ? fromEnvironment
                                                           : "";
    if (path.empty()) {
        return true;
    }
    try {
        campaign.emplace(orv::ledger::OpenCampaign(path, path));
    } catch (const orv::ledger::LedgerError& error) {
        std::fprintf(stderr, "treasure: %s\n", error.what());
        return false;
    }
    log.addKeeper(
        [&campaign](const orv::HoardRecord& record) {
            return orv::ledger::KeepHoard(*campaign,
                                          orv::ledger::RolledHoardOf(record, record.started),
                                          orv::LocalDateTime());
        },
        "the campaign " + path);
    return true;
}

// The tables as documents of another program: those in force, the
// referee's own read as treasure reads them when it starts.
int ExportTablesAs(const orv::TreasureCommandLine& options) {
    const orv::TableLoad tables = orv::LoadTables(orv::TreasureFolders(options.dir));
    if (!tables.tables) {
        for (const std::string& line : orv::ProblemLines(tables.problems)) {
            std::fprintf(stderr, "treasure: %s\n", line.c_str());
        }
        return kCannotStart;
    }
    return ReportExport(orv::ExportTableDocuments(
        options.exportTablesTo, options.format, tables.tables->tables(), tables.tables->digests()));
}

int ExportTreasureTypes(const orv::TreasureCommandLine& options) {
    try {
        return ReportExport(orv::ExportTreasureTypes(options.exportTypesTo, options.format,
                                                     orv::TreasureFolders(options.dir)));
    } catch (const orv::RuntimeStop& stop) {
        std::fprintf(stderr, "%s\n%s\n", stop.line().c_str(), stop.what());
        return stop.code();
    }
}

// --export-tables and --export-types: what they wrote, and their status.
// The tables to edit (TSV) are the program's own, wherever treasure looks.
int RunExport(const orv::TreasureCommandLine& options) {
    if (options.mode == orv::TreasureMode::exportTables &&
        options.format == orv::ExportFormat::tsv) {
        return ReportExport(orv::ExportTables(options.exportTablesTo));
    }
    if (!options.dir.empty() && !IsFolder(options.dir)) {
        std::fprintf(stderr, "treasure: --dir %s is not a folder\n", options.dir.c_str());
        return kCannotStart;
    }
    return options.mode == orv::TreasureMode::exportTables ? ExportTablesAs(options)
                                                           : ExportTreasureTypes(options);
}

// The screens, --roll and --stats: hoards rolled on the tables in force.
int RollHoards(const orv::TreasureCommandLine& options) {
    // A reader that goes away (| head) is noticed at the write, not by a signal.
    signal(SIGPIPE, SIG_IGN);
    if (!options.dir.empty() && !IsFolder(options.dir)) {
        std::fprintf(stderr, "treasure: --dir %s is not a folder\n", options.dir.c_str());
        return kCannotStart;
    }
    // Every table file is read, and every mistake in one told, before
    // anything is drawn.
    const orv::TableLoad tables = orv::LoadTables(orv::TreasureFolders(options.dir));
    if (!tables.tables) {
        for (const std::string& line : orv::ProblemLines(tables.problems)) {
            std::fprintf(stderr, "treasure: %s\n", line.c_str());
        }
        return kCannotStart;
    }
    const std::uint32_t seed = options.seed ? *options.seed : orv::FreshSeed();
    if (options.mode == orv::TreasureMode::stats) {
        return orv::RunStats({*options.statsLetter, options.count, options.jobs, options.json,
                              options.rollOptions, seed, orv::TreasureFolders(options.dir),
                              tables.tables.get()});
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
    std::optional<orv::ledger::Database> campaign;
    if (!KeepRollsInCampaign(options, log, campaign)) {
        if (logFd >= 0) {
            close(logFd);
        }
        return kCannotStart;
    }
    const orv::RollTables& inForce = tables.tables->tables();
    const int status = options.mode == orv::TreasureMode::roll
                           ? RunBatch(options, seed, inForce, log)
                           : RunInteractive(options, seed, inForce, log);
    if (logFd >= 0) {
        close(logFd);
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    const orv::CommandLineOutcome commandLine = orv::ParseTreasureCommandLine(argc, argv);
    if (!commandLine.run) {
        return orv::WriteCommandLineStop("treasure", commandLine);
    }
    const orv::TreasureCommandLine& options = *commandLine.run;
    switch (options.mode) {
        case orv::TreasureMode::listTables:
            return orv::WriteCommandLineStop("treasure", 0, orv::TableList(), "");
        case orv::TreasureMode::exportTables:
        case orv::TreasureMode::exportTypes:
            return RunExport(options);
        case orv::TreasureMode::screens:
        case orv::TreasureMode::roll:
        case orv::TreasureMode::stats:
            break;
    }
    return RollHoards(options);
}
