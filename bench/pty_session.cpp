#include "bench/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace orv::bench {

namespace {

using Clock = std::chrono::steady_clock;

Milliseconds Left(Clock::time_point end) {
    return std::max(Milliseconds(0), std::chrono::duration_cast<Milliseconds>(end - Clock::now()));
}

}  // namespace

PtySession::PtySession(const std::string& program) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

PtySession::~PtySession() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

bool PtySession::readSome(Milliseconds wait) {
    if (ended_) {
        return false;
    }
    pollfd output{master_, POLLIN, 0};
    if (poll(&output, 1, static_cast<int>(wait.count())) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return false;
    }
    if (got <= 0) {
        ended_ = true;  // EIO: the program has closed the terminal
        return false;
    }
    sinceLastKey_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool PtySession::waitFor(std::string_view text, Milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (sinceLastKey_.find(text) == std::string::npos) {
        if (Clock::now() >= end || (!readSome(Left(end)) && ended_)) {
            return false;
        }
    }
    return true;
}

std::size_t PtySession::waitQuiet(Milliseconds quiet, Milliseconds limit) {
    const auto end = Clock::now() + limit;
    const std::size_t before = sinceLastKey_.size();
    while (Clock::now() < end && readSome(std::min(quiet, Left(end)))) {
    }
    return sinceLastKey_.size() - before;
}

void PtySession::type(std::string_view keys) {
    sinceLastKey_.clear();
    for (std::size_t done = 0; done < keys.size();) {
        const ssize_t put = write(master_, keys.data() + done, keys.size() - done);
        if (put <= 0) {
            return;
        }
        done += static_cast<std::size_t>(put);
    }
}

std::optional<long> PtySession::peakKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return std::nullopt;
}

std::optional<int> PtySession::waitForEnd(Milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        readSome(Milliseconds(10));  // keeps the pty drained
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    return std::nullopt;
}

}  // namespace orv::bench
