// treasure on a pseudo-terminal of 80 by 25, driven like a referee at the
// keyboard: wait for a text on the screen, type, wait for the output to
// settle. No terminal emulator sits on the other side: what the program
// writes is only collected.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orv::bench {

using Milliseconds = std::chrono::milliseconds;

class PtySession {
  public:
    // Starts the program in the current directory with TERM=xterm-256color.
    explicit PtySession(const std::string& program);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    bool started() const { return pid_ > 0; }

    // Reads the output until `text` has come since the last key typed.
    bool waitFor(std::string_view text, Milliseconds limit);
    // Reads the output until none has come for `quiet`; the bytes that came.
    std::size_t waitQuiet(Milliseconds quiet, Milliseconds limit);
    void type(std::string_view keys);

    // The peak resident memory of the program so far, in kilobytes (VmHWM).
    std::optional<long> peakKilobytes() const;
    // Waits for the program to end; its exit status.
    std::optional<int> waitForEnd(Milliseconds limit);

    // Everything written since the last key typed.
    const std::string& sinceLastKey() const { return sinceLastKey_; }

  private:
    // Reads what is there within `wait`; false when nothing came.
    bool readSome(Milliseconds wait);

    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;  // the program closed its side
    std::string sinceLastKey_;
};

}  // namespace orv::bench
