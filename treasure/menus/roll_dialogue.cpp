
#include <optional>

#include "treasure/hoard/hoard.h"
#include "treasure/hoard/treasure_folders.h"
#include "treasure/menus/hoard_screens.h"
#include "treasure/menus/menus.h"
#include "treasure/menus/pauses.h"
#include "treasure/record/hoard_record.h"
#include "treasure/record/report_text.h"

namespace orv {

namespace {

constexpr int kAnswerColumn = 55;
constexpr int kFirstQuestionRow = 11;
constexpr int kChooserRow = 24;

bool IsYes(char answer) {
    return answer == 'y' || answer == 'Y';
}
bool IsNo(char answer) {
    return answer == 'n' || answer == 'N';
}

// The first character of a typed line; an empty line gives a carriage
// return, which answers nothing.
char FirstCharacter(const std::string& line) {
    return line.empty() ? '\r' : line[0];
}

void DrawOptionsScreen(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                              Enter Options");
    for (int i = 0; i < 7; ++i) {
        out.endLine();
    }
    out.writeLine("                    Variate Gem Size         (y/n)?  ");
    out.writeLine("                    Variate Gem Purity       (y/n)?  ");
    out.writeLine("                    Characters Below Level 9 (y/n)?  ");
}

void ShowDefault(Screen& out, int row, std::string_view shown) {
    out.gotoXY(kAnswerColumn, row);
    out.write(shown);
}

// Asked again at the same place until the answer is y or n.
char AskYesNo(Screen& out, int row) {
    for (;;) {
        out.gotoXY(kAnswerColumn, row);
        out.write("     ");
        out.gotoXY(kAnswerColumn, row);
        const char answer = FirstCharacter(out.readLine(Prompt::kYesNo));
        if (IsYes(answer) || IsNo(answer)) {
            return answer;
        }
    }
}

}  // namespace

RollOptions AskRollOptions(Screen& out) {
    char answer = 'y';  // the first pass shows the defaults without asking
    for (;;) {
        DrawOptionsScreen(out);
        RollOptions options;
        ShowDefault(out, kFirstQuestionRow, "n");
        ShowDefault(out, kFirstQuestionRow + 1, "n");
        ShowDefault(out, kFirstQuestionRow + 2, "y");
        if (IsNo(answer)) {
            options.varySize = IsYes(AskYesNo(out, kFirstQuestionRow));
            options.varyPurity = IsYes(AskYesNo(out, kFirstQuestionRow + 1));
            options.belowLevel9 = !IsNo(AskYesNo(out, kFirstQuestionRow + 2));
        }
        for (int i = 0; i < 4; ++i) {
            out.endLine();
        }
        out.write("                     Are all options satisfactory?  ");
        answer = FirstCharacter(out.readLine(Prompt::kYesNo));
        if (IsYes(answer)) {
            return options;
        }
    }
}

ListedAverage ListedAverageOf(char treasureLetter) {
    static constexpr long kAverages[] = {17000, 2000, 750, 4000, 2500, 7600, 25000,
                                         60000, 7500, 25,  250,  225,  50000};
    const char lower = LowerTreasureLetter(treasureLetter);
    if (lower >= 'a' && lower < 'a' + static_cast<int>(std::size(kAverages))) {
        return ListedAverage{true, kAverages[lower - 'a']};
    }
    return ListedAverage{lower >= 'a' && lower <= kLastListedLetter, std::nullopt};
}

namespace {

// The letter in column 7, the average ending in column 50 ("special"
// filling columns 45 to 51).
std::string TypeTableRow(char lower) {
    const ListedAverage listed = ListedAverageOf(lower);
    const std::string average = listed.gp ? GroupedDigits(*listed.gp) : "special";
    const std::size_t end = listed.gp ? 50 : 51;
    std::string row = "      ";
    row += UpperTreasureLetter(lower);
    row.append(end - row.size() - average.size(), ' ');
    return row + average;
}

}  // namespace

void ShowTreasureTypes(Screen& out) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("     Type                               Average Value (gp)");
    out.endLine();
    for (char lower = 'a'; lower <= kLastListedLetter; ++lower) {
        out.writeLine(TypeTableRow(lower));
    }
    out.endLine();
    out.writeLine("                 ... or choose an individual treasure (P thru V)");
    out.endLine();
    out.endLine();
}

char ChooseTreasureLetter(Screen& out) {
    for (;;) {
        out.write("                                        ");
        out.gotoXY(1, kChooserRow);
        out.write("Choose the treasure type:          ");
        const char letter = FirstCharacter(out.readLine(Prompt::kLetter));
        out.gotoXY(1, kChooserRow);
        const char lower = LowerTreasureLetter(letter);
        if (lower >= 'a' && lower <= 'v') {
            return letter;
        }
    }
}

namespace {

// Keeps the lines the screen ends in the roll's record while the hoard is
// shown; detached on every way out.
class TranscriptScope {
  public:
    TranscriptScope(Screen& out, HoardRecord* record) : out_(out) {
        if (record != nullptr) {
            out_.attachTranscript(&record->lines);
        }
    }
    ~TranscriptScope() { out_.attachTranscript(nullptr); }
    TranscriptScope(const TranscriptScope&) = delete;
    TranscriptScope& operator=(const TranscriptScope&) = delete;

  private:
    Screen& out_;
};

}  // namespace

void RollHoardOf(Random& random, RollerState& state, Hoard& hoard) {
    const std::optional<TreasureValues> values =
        state.treasureValues != nullptr
            ? std::optional<TreasureValues>(*state.treasureValues)
            : ReadTreasureFileFrom(state.treasureFolders, TreasureFileName(state.treasureLetter));
    RollContext context{random, *state.tables, state.options, state.work};
    RollHoard(context, state.treasureLetter, values, hoard);
    state.hoard = hoard.counts;
}

void RollAndShowHoard(Screen& out, Random& random, RollerState& state) {
    HoardRecord* record = state.recorder == nullptr
                              ? nullptr
                              : &state.recorder->beginRoll(state.treasureLetter, state.options);
    HoardRecord unrecorded;
    HoardRecord& hoard = record != nullptr ? *record : unrecorded;
    const TranscriptScope transcript(out, record);
    RollHoardOf(random, state, hoard);
    ShowHoard(out, hoard, state.menuColour);
    if (state.recorder != nullptr) {
        state.recorder->rollShown();
    }
    DonePause(out);
}

void RollDialogue(Screen& out, Random& random, RollerState& state) {
    state.options = AskRollOptions(out);
    ShowTreasureTypes(out);
    state.treasureLetter = ChooseTreasureLetter(out);
    RollAndShowHoard(out, random, state);
}

}  // namespace orv
