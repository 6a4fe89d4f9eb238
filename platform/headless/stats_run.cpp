#include "platform/headless/stats_run.h"

#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/runtime_stop.h"
#include "platform/headless/progress_bar.h"
#include "platform/headless/stats_batch.h"
#include "treasure/cli/treasure_options.h"
#include "treasure/hoard/treasure_file.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/stats/stats_json.h"
#include "treasure/stats/stats_report.h"
#include "treasure/stats/stats_setup.h"

namespace orv {

namespace {

// The status of a run stopped by Ctrl-C, as a shell gives it.
constexpr int kInterrupted = 128 + SIGINT;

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
class StatsProgress : public StatsWatcher {
  public:
    StatsProgress(long long total, bool unicode) : bar_(STDERR_FILENO, total, unicode) {}

    void startLetter(long long before) { before_ = before; }
    bool stopRequested() override { return interrupted != 0; }
    void hoardsDone(long long done) override { bar_.show(before_ + done); }
    void erase() { bar_.erase(); }

  private:
    ProgressBar bar_;
    long long before_ = 0;
};

bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

std::string LettersOf(char statsLetter) {
    if (statsLetter != kAllTreasureTypes) {
        return std::string(1, statsLetter);
    }
    std::string letters;
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        letters += letter;
    }
    return letters;
}

std::string StatsOutput(const StatsRequest& request, const std::vector<StatsFigures>& figures,
                        bool unicode) {
    std::string text;
    if (request.json) {
        for (const StatsFigures& letter : figures) {
            text += FormatStatsJson(letter);
        }
        return text;
    }
    if (request.treasureLetter == kAllTreasureTypes) {
        return FormatStatsTable(figures);
    }
    return FormatStatsText(figures.front(), unicode ? BarStyle::blocks : BarStyle::hashes);
}

}  // namespace

int RunStats(const StatsRequest& request) {
    CatchInterrupt();
    const bool unicode = CharactersAreUtf8();
    // Every file is read before the first hoard is rolled, so that a missing
    // or malformed one stops the run at once.
    StatsSetups prepared;
    try {
        prepared = PrepareStatsLetters(LettersOf(request.treasureLetter), request.options,
                                       request.treasureFolders, *request.tables);
    } catch (const RuntimeStop& stop) {
        std::fprintf(stderr, "%s\n%s\n", stop.line().c_str(), stop.what());
        return stop.code();
    }
    if (prepared.missing) {
        std::fprintf(stderr, "treasure: %s\n",
                     MissingFileLine(*prepared.missing, request.treasureFolders).c_str());
        return 1;
    }
    const int jobs = request.jobs > 0 ? request.jobs : AvailableCores();
    const std::vector<StatsSetup>& setups = prepared.setups;
    StatsProgress progress(request.count * static_cast<long long>(setups.size()), unicode);
    std::vector<StatsFigures> figures;
    for (const StatsSetup& setup : setups) {
        progress.startLetter(request.count * static_cast<long long>(figures.size()));
        std::optional<StatsFigures> letter =
            RunStatsInParallel(setup, request.count, request.seed, jobs, progress);
        if (!letter) {
            progress.erase();
            return kInterrupted;
        }
        figures.push_back(std::move(*letter));
    }
    progress.erase();
    // A reader that has gone (| head) ends the run quietly, as for a batch.
    if (!WriteAll(StatsOutput(request, figures, unicode)) && errno != EPIPE) {
        std::fprintf(stderr, "treasure: the figures could not be written: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace orv
