#include "platform/curses/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <thread>

#include "common/runtime_stop.h"
#include "common/utf8.h"

namespace orv {

namespace {

volatile sig_atomic_t gPendingSignal = 0;

extern "C" void NoteSignal(int signalNumber) {
    gPendingSignal = signalNumber;
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting poll must wake up
    for (int signalNumber : kStopSignals) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) {  // left ignored when started so (nohup)
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

void ThrowOnPendingSignal() {
    if (gPendingSignal != 0) {
        throw SignalArrived{gPendingSignal};
    }
}

enum class ColourMode { Sixteen, EightWithBold, None };

// PC text colours 0..7 in the order of the ANSI colours.
constexpr short kAnsiOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr int kPollMilliseconds = 200;
// Input that reads as ready but yields nothing this many times in a row has
// ended (the terminal went away).
constexpr int kEmptyReadsAtEnd = 3;

// Only the character type of the referee's locale is taken: it tells how the
// terminal encodes characters. The rest (numbers, for one) stays the C
// locale's, which the program's output is written in.
bool TakeTheLocalesCharacters() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

bool IsPrintableAscii(char32_t ch) {
    return ch >= 32 && ch < 127;
}

bool CanPlaceTheCursor() {
    const char* cursorAddress = tigetstr(const_cast<char*>("cup"));
    return cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
}

class CursesTerminal : public Terminal {
  public:
    CursesTerminal(std::FILE* output, std::FILE* input);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    bool started() const { return screen_ != nullptr; }
    Key waitKey(const Screen& screen) override;
    void delay(int milliseconds, const Screen& screen) override;
    void paint(const Screen& screen);

  private:
    void setUpColours();
    attr_t cellAttributes(const Cell& cell) const;
    void paintUnicode(const Screen& screen, int column, int row, attr_t attributes);
    bool windowTooSmall() const { return LINES < kRows || COLS < kColumns; }
    void showEnlargeNotice();
    std::optional<Key> translate(int code) const;

    SCREEN* screen_ = nullptr;
    int inputFd_;
    ColourMode colours_ = ColourMode::None;
    bool wasTooSmall_ = false;
    bool utf8_ = false;  // the terminal takes UTF-8
};

CursesTerminal::CursesTerminal(std::FILE* output, std::FILE* input) : inputFd_(fileno(input)) {
    utf8_ = TakeTheLocalesCharacters();
    screen_ = newterm(nullptr, output, input);
    if (screen_ == nullptr) {
        return;
    }
    set_term(screen_);
    if (!CanPlaceTheCursor()) {
        // A terminal such as "dumb" would show nothing of a full screen.
        endwin();
        delscreen(screen_);
        screen_ = nullptr;
        return;
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    curs_set(1);
    setUpColours();
}

CursesTerminal::~CursesTerminal() {
    if (screen_ != nullptr) {
        endwin();
        delscreen(screen_);
    }
}

void CursesTerminal::setUpColours() {
    if (!has_colors() || start_color() == ERR) {
        colours_ = ColourMode::None;
        return;
    }
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
        colours_ = ColourMode::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        colours_ = ColourMode::EightWithBold;
    } else {
        colours_ = ColourMode::None;
        return;
    }
    // Pair 0 cannot be set, only assumed: make it black on black like every
    // other pair of that index.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    const int foregrounds = colours_ == ColourMode::Sixteen ? 16 : 8;
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
        const short ansi =
            static_cast<short>(kAnsiOfPc[foreground % 8] + (foreground >= 8 ? 8 : 0));
        for (int background = 0; background < 8; ++background) {
            const int pair = foreground * 8 + background;
            if (pair != 0) {
                init_pair(static_cast<short>(pair), ansi, kAnsiOfPc[background]);
            }
        }
    }
}

attr_t CursesTerminal::cellAttributes(const Cell& cell) const {
    attr_t attributes = cell.blink ? A_BLINK : A_NORMAL;
    switch (colours_) {
        case ColourMode::Sixteen:
            attributes |= COLOR_PAIR(cell.colour * 8 + cell.background);
            break;
        case ColourMode::EightWithBold:
            attributes |= COLOR_PAIR((cell.colour % 8) * 8 + cell.background);
            if (cell.colour >= 8) {
                attributes |= A_BOLD;
            }
            break;
        case ColourMode::None:
            // Dark text on a light background (the paging markers) shows as
            // reverse video; bright colours as bold.
            if (cell.background != 0) {
                attributes |= A_REVERSE;
            }
            if (cell.colour >= 8) {
                attributes |= A_BOLD;
            }
            break;
    }
    return attributes;
}

// A character outside ASCII, or one with combining marks, shows as it is
// when the terminal takes UTF-8 and its C library gives it the columns the
// screen does. Otherwise the marks are left out and a character outside
// ASCII shows as '?', a wide one as '?' and a blank, so that whatever
// follows keeps its column.
void CursesTerminal::paintUnicode(const Screen& screen, int column, int row, attr_t attributes) {
    const char32_t ch = screen.at(column, row).ch;
    const bool wide = screen.wideAt(column, row);
    const int y = row - 1;
    const int x = column - 1;
    if (utf8_ && CodePointColumns(ch) > 0 && wcwidth(static_cast<wchar_t>(ch)) == (wide ? 2 : 1)) {
        wchar_t text[CCHARW_MAX + 1] = {static_cast<wchar_t>(ch)};
        int length = 1;
        for (char32_t mark : screen.marksAt(column, row)) {
            if (length < CCHARW_MAX && wcwidth(static_cast<wchar_t>(mark)) == 0) {
                text[length++] = static_cast<wchar_t>(mark);
            }
        }
        text[length] = L'\0';
        cchar_t shown;
        if (setcchar(&shown, text, attributes & ~A_COLOR,
                     static_cast<short>(PAIR_NUMBER(attributes)), nullptr) == OK) {
            mvadd_wch(y, x, &shown);
            return;
        }
    }
    mvaddch(y, x, (IsPrintableAscii(ch) ? ch : '?') | attributes);
    if (wide) {
        mvaddch(y, x + 1, ' ' | attributes);
    }
}

void CursesTerminal::showEnlargeNotice() {
    erase();
    mvaddnstr(0, 0, "Please make the window at least 80 columns by 25 rows.", COLS);
    refresh();
}

void CursesTerminal::paint(const Screen& screen) {
    if (windowTooSmall()) {
        showEnlargeNotice();
        wasTooSmall_ = true;
        return;
    }
    if (wasTooSmall_) {
        erase();
        wasTooSmall_ = false;
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen.at(column, row);
            if (cell.continuation) {
                continue;  // painted with the wide character on its left
            }
            const attr_t attributes = cellAttributes(cell);
            if (cell.ch >= 0x80 || !screen.marksAt(column, row).empty()) {
                paintUnicode(screen, column, row, attributes);
                continue;
            }
            const chtype ch = IsPrintableAscii(cell.ch) ? cell.ch : '?';
            // The bottom right cell cannot be written without ERR from the
            // cursor's advance; the character is placed all the same.
            mvaddch(row - 1, column - 1, ch | attributes);
        }
    }
    move(screen.row() - 1, screen.column() - 1);
    refresh();
}

std::optional<Key> CursesTerminal::translate(int code) const {
    switch (code) {
        case '\r':
        case '\n':
        case KEY_ENTER:
            return Key{kEnterKey};
        case KEY_BACKSPACE:
        case 127:
        case 8:
            return Key{kBackspaceKey};
        default:
            break;
    }
    if (code >= 0 && code < 256) {
        return Key{code};
    }
    return Key{};  // arrows, function keys and the like: a key, no character
}

Key CursesTerminal::waitKey(const Screen& screen) {
    paint(screen);
    int emptyReads = 0;
    for (;;) {
        ThrowOnPendingSignal();
        pollfd input{inputFd_, POLLIN, 0};
        const int ready = poll(&input, 1, kPollMilliseconds);
        ThrowOnPendingSignal();
        if (ready < 0 && errno != EINTR) {
            throw InputEnded{};
        }
        if (ready > 0 && (input.revents & POLLIN) == 0 &&
            (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            throw InputEnded{};
        }
        const int code = getch();  // never blocks: nodelay
        if (code == ERR) {
            if (ready > 0 && ++emptyReads >= kEmptyReadsAtEnd) {
                throw InputEnded{};
            }
            continue;
        }
        emptyReads = 0;
        if (code == KEY_RESIZE) {
            clearok(curscr, TRUE);
            paint(screen);
            continue;
        }
        if (windowTooSmall()) {
            continue;  // nothing of the program can be seen: keys are not for it
        }
        if (std::optional<Key> key = translate(code)) {
            return *key;
        }
    }
}

void CursesTerminal::delay(int milliseconds, const Screen& screen) {
    paint(screen);
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        ThrowOnPendingSignal();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(50)));
    }
    ThrowOnPendingSignal();
}

bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}

}  // namespace

int RunOnTerminal(const char* programName, OutputRule rule,
                  const std::function<void(Screen&)>& body,
                  const std::function<int(int status)>& afterRestore) {
    if (!IsTerminal(STDIN_FILENO) ||
        (rule == OutputRule::RequireTerminal && !IsTerminal(STDOUT_FILENO))) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", programName);
        return 1;
    }
    std::FILE* output = stdout;
    std::FILE* tty = nullptr;
    if (!IsTerminal(STDOUT_FILENO)) {
        tty = std::fopen("/dev/tty", "w");
        if (tty == nullptr) {
            std::fprintf(stderr, "%s: cannot open the terminal /dev/tty\n", programName);
            return 1;
        }
        output = tty;
    }

    InstallSignalHandlers();
    std::optional<RuntimeStop> stop;
    int signalNumber = 0;
    bool inputEnded = false;
    std::string failure;
    {
        CursesTerminal terminal(output, stdin);
        if (!terminal.started()) {
            std::fprintf(stderr, "%s: this terminal cannot show a full screen (check TERM)\n",
                         programName);
            if (tty != nullptr) {
                std::fclose(tty);
            }
            return 1;
        }
        Screen screen(terminal);
        try {
            body(screen);
            terminal.paint(screen);
        } catch (const RuntimeStop& error) {
            screen.writeLine(error.line());
            terminal.paint(screen);
            stop = error;
        } catch (const InputEnded&) {
            inputEnded = true;
        } catch (const SignalArrived& arrived) {
            signalNumber = arrived.signalNumber;
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }  // the terminal is restored here, on every way out
    if (tty != nullptr) {
        std::fclose(tty);
    }

    int status = 0;
    if (stop) {
        std::fprintf(stderr, "%s\n%s\n", stop->line().c_str(), stop->what());
        status = stop->code();
    } else if (inputEnded) {
        std::fprintf(stderr, "%s: the keyboard input ended\n", programName);
        status = 1;
    } else if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", programName, failure.c_str());
        status = 1;
    }
    if (afterRestore) {
        status = afterRestore(status);
    }
    if (signalNumber != 0) {
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
        return 128 + signalNumber;
    }
    return status;
}

}  // namespace orv
