/*
 * Draws a one-line progress bar that is rewritten in place on a terminal. show() drops calls that
 * come too early or too soon after the last drawing, estimates the time left, and has ProgressLine
 * fit bar and text to the current width. erase() clears the line only if one was drawn, and the
 * destructor calls it.
 */
#include "platform/headless/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "treasure/record/report_text.h"

namespace orv {

namespace {

constexpr auto kQuietFor = std::chrono::milliseconds(500);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr int kWidestBar = 40;
constexpr int kEchoRoom = 2;

std::string TimeLeft(double seconds) {
    // Written as a negation so that NaN, too, gives no text, like the -1 that show() passes while
    // nothing is done yet.
    if (!(seconds >= 0) || seconds > 1e7) {
        return "";
    }
    // Rounded up before the split into minutes: 59.2 becomes 60 and reads "1 min 0 s left".
    const long long whole = std::llround(std::ceil(seconds));
    if (whole < 60) {
        return std::to_string(whole) + " s left";
    }
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s left";
}

std::string BarOf(long long done, long long total, int width, bool unicode) {
    const double part = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
    // Truncated, so 3 of 8 at width 40 fills 15 cells; the clamp covers a done beyond the total.
    const int filled = std::clamp(static_cast<int>(part * width), 0, width);
    std::string bar;
    for (int column = 0; column < width; ++column) {
        if (unicode) {
            bar += column < filled ? "\u2588" : "\u2591";
        } else {
            bar += column < filled ? '#' : '.';
        }
    }
    return bar;
}

}  // namespace

std::string ProgressLine(long long done, long long total, double secondsLeft, int columns,
                         bool unicode) {
    const std::string counts = GroupedDigits(done) + " of " + GroupedDigits(total) + " hoards";
    const std::string left = TimeLeft(secondsLeft);
    const std::string tail = " " + counts + (left.empty() ? "" : ", " + left);
    // One column stays free. With 78 columns and a tail of 30 bytes the room is 47 and the bar
    // gets its widest, 40; a tail of 73 leaves 4, too few for a bar, and the text goes alone, cut
    // to fit.
    const int room = columns - 1 - static_cast<int>(tail.size());
    const int width = std::min(kWidestBar, room);
    if (width < 5) {
        return tail.substr(1, static_cast<std::size_t>(std::max(columns - 1, 0)));
    }
    return BarOf(done, total, width, unicode) + tail;
}

ProgressBar::ProgressBar(int fd, long long total, bool unicode)
    : fd_(fd), total_(total), unicode_(unicode), terminal_(isatty(fd) == 1) {}

ProgressBar::~ProgressBar() {
    erase();
}

int ProgressBar::columns() const {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

void ProgressBar::put(const std::string& text) const {
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take only part of the text, so the loop carries on from the first byte not
        // yet written.
        const ssize_t n = write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;  // the bar is a courtesy: a terminal that takes no more goes without
        }
        written += static_cast<std::size_t>(n);
    }
}

void ProgressBar::show(long long done) {
    const Clock::time_point now = Clock::now();
    if (!terminal_ || now - start_ < kQuietFor || now - lastShown_ < kRedrawEvery) {
        return;
    }
    lastShown_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // Assumes the pace so far holds: 200 of 1000 done in 10 s gives 10 * 800 / 200 = 40 s.
    const double left =
        done > 0 ? elapsed * static_cast<double>(total_ - done) / static_cast<double>(done) : -1;
    // Room is left for the "^C" a terminal echoes, which must not wrap the
    // line, or the erase would miss it.
    put("\r" + ProgressLine(done, total_, left, columns() - kEchoRoom, unicode_) + "\x1b[K");
    shown_ = true;
}

void ProgressBar::erase() {
    if (shown_) {
        put("\r\x1b[K");
        shown_ = false;
    }
}

}  // namespace orv
