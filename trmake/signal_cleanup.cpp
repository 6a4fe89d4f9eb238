#include "trmake/signal_cleanup.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace orv::trmake {
namespace {

constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};

sigset_t EndingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndingSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// A signal handler is handed nothing but the signal, so the path it removes
// and the handlers it passes the signal on to have to sit in static storage.
// Nothing else of the program lives here.
struct PendingRemoval {
    char path[PATH_MAX]{};
    volatile sig_atomic_t armed = 0;
    std::array<struct sigaction, kEndingSignals.size()> before{};
    std::array<bool, kEndingSignals.size()> installed{};
};

PendingRemoval pending;

std::size_t IndexOf(int signal) {
    std::size_t index = 0;
    while (index + 1 < kEndingSignals.size() && kEndingSignals[index] != signal) {
        ++index;
    }
    return index;
}

// Only async-signal-safe calls from here on.
void RemoveThenHandOn(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (pending.armed != 0) {
        pending.armed = 0;
        unlink(pending.path);
    }
    const struct sigaction& before = pending.before[IndexOf(signal)];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
        before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler == SIG_DFL) {
        // Raised while this handler holds it back: the default action comes
        // the moment the handler returns.
        sigaction(signal, &before, nullptr);
        raise(signal);
    } else if (before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
    }
    errno = savedErrno;
}

bool IsIgnored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

SignalsHeld::SignalsHeld() {
    const sigset_t set = EndingSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

RemoveOnSignal::RemoveOnSignal(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (text.size() < sizeof pending.path) {
        std::memcpy(pending.path, text.c_str(), text.size() + 1);
        pending.armed = 1;
    }
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction before {};
        sigaction(kEndingSignals[i], nullptr, &before);
        pending.installed[i] = !IsIgnored(before);
        if (!pending.installed[i]) {
            continue;  // e.g. SIGHUP under nohup: it does not end the program
        }
        pending.before[i] = before;
        struct sigaction ours {};
        ours.sa_sigaction = RemoveThenHandOn;
        ours.sa_mask = before.sa_mask;
        ours.sa_flags = SA_SIGINFO | (before.sa_flags & (SA_RESTART | SA_ONSTACK));
        sigaction(kEndingSignals[i], &ours, nullptr);
    }
}

RemoveOnSignal::~RemoveOnSignal() {
    pending.armed = 0;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (pending.installed[i]) {
            sigaction(kEndingSignals[i], &pending.before[i], nullptr);
            pending.installed[i] = false;
        }
    }
}

}  // namespace orv::trmake
