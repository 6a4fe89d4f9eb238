#include "platform/web/web_terminal.h"

#include <array>
#include <exception>
#include <string>

#include "platform/web/page.h"
#include "platform/web/row_markup.h"

namespace orv::web {
namespace {

const char* PromptName(Prompt prompt) {
    switch (prompt) {
        case Prompt::kTitle:
            return "title";
        case Prompt::kMenu:
            return "menu";
        case Prompt::kYesNo:
            return "yes-no";
        case Prompt::kLetter:
            return "letter";
        case Prompt::kMore:
            return "more";
        case Prompt::kDone:
            return "done";
        case Prompt::kName:
            return "name";
        case Prompt::kNumber:
            return "number";
        case Prompt::kKey:
            break;
    }
    return "key";
}

class PageTerminal : public Terminal {
  public:
    explicit PageTerminal(const std::function<void()>& beforeWait) : beforeWait_(beforeWait) {}
    Key waitKey(const Screen& screen) override;
    void delay(int milliseconds, const Screen& screen) override;
    // Sends the page the rows that changed since the last paint.
    void paint(const Screen& screen, bool showCursor);

  private:
    void aboutToWait() const {
        if (beforeWait_) {
            beforeWait_();
        }
    }

    const std::function<void()>& beforeWait_;
    std::array<std::string, kRows> painted_;
};

void PageTerminal::paint(const Screen& screen, bool showCursor) {
    for (int row = 1; row <= kRows; ++row) {
        const int cursorColumn = showCursor && screen.row() == row ? screen.column() : 0;
        std::string markup = RowMarkup(screen, row, cursorColumn);
        if (markup != painted_[row - 1]) {
            page::PaintRow(row, markup);
            painted_[row - 1] = std::move(markup);
        }
    }
}

// The rows are painted and the prompt named before the page is told that
// the program waits, so whoever sees "key" or "line" sees the screen and
// the prompt as they stand.
Key PageTerminal::waitKey(const Screen& screen) {
    aboutToWait();
    paint(screen, true);
    page::SetPrompt(PromptName(screen.prompt()));
    int code = page::TakeKey();
    if (code == page::kNoKeyQueued) {
        code = page::WaitKey(screen.readingLine());
    }
    return code >= 0 ? Key{code} : Key{};
}

void PageTerminal::delay(int milliseconds, const Screen& screen) {
    aboutToWait();
    paint(screen, true);
    page::Delay(milliseconds);
}

}  // namespace

void RunOnPage(const std::function<void(Screen&)>& body,
               const std::function<std::vector<std::string>(const RuntimeStop&)>& onStop,
               const std::function<void()>& beforeWait) {
    PageTerminal terminal(beforeWait);
    Screen screen(terminal);
    try {
        body(screen);
        terminal.paint(screen, false);
        page::Ended();
    } catch (const RuntimeStop& stop) {
        screen.writeLine(stop.line());
        terminal.paint(screen, false);
        page::Stopped(stop.line(), stop.what(), onStop ? onStop(stop) : std::vector<std::string>{});
    } catch (const std::exception& error) {
        terminal.paint(screen, false);
        page::Stopped("The program stopped.", error.what());
    }
}

}  // namespace orv::web
