// A progress bar on a terminal: hoards done, of how many, and the time
// left, on one line that is redrawn in place and erased at the end. Shown
// only where the descriptor is a terminal, and only once the run has taken
// half a second.
#pragma once

#include <chrono>
#include <string>

namespace orv {

// The line itself, for a terminal of that many columns: a bar of blocks
// (or # and . where the character set is not UTF-8), "12,345 of 100,000
// hoards" and the time left.
std::string ProgressLine(long long done, long long total, double secondsLeft, int columns,
                         bool unicode);

class ProgressBar {
  public:
    ProgressBar(int fd, long long total, bool unicode);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void show(long long done);
    // Leaves the line empty, the cursor at its start.
    void erase();

  private:
    using Clock = std::chrono::steady_clock;
    int columns() const;
    void put(const std::string& text) const;

    int fd_;
    long long total_;
    bool unicode_;
    bool terminal_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_{};
};

}  // namespace orv
