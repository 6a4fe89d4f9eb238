/*
 * Runs the form from top to bottom, passing each answer to the sink as soon as it is typed and
 * keeping a copy for the caller. The sink is opened right after the name is read, so an unusable
 * name stops the run before the first question. Only after the last answer is finish() called; an
 * exception before that drops the sink unfinished.
 */
#include "trmake/trmake.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::trmake {
namespace {

constexpr int kLabelColumn = 1;
constexpr int kPercentColumn = 20;
constexpr int kDiceColumn = 26;
constexpr int kSidesColumn = 29;
constexpr int kFirstCategoryRow = 3;
constexpr std::size_t kDiceCategories = 8;
// Typed over by the answers: "%" lands in column 22, "d" in column 28.
constexpr std::string_view kTemplate = "  %     d";

// Cuts a longer line to its first 20 characters; a shorter or empty one passes unchanged, as
// substr from 0 cannot go out of range.
std::string ReadField(Screen& screen, Prompt prompt) {
    return screen.readLine(prompt).substr(0, kFieldLength);
}

void ReadAnswerAt(Screen& screen, AnswerSink& file, int column, int row) {
    screen.gotoXY(column, row);
    file.writeLine(ReadField(screen, Prompt::kNumber));
}

// Category 0 sits on row 3 and category 7 on row 10. The template must be drawn before the reads,
// or it would overwrite the answers, and the order of the reads sets the order of lines in the
// file.
void AskCategory(Screen& screen, AnswerSink& file, std::size_t category) {
    const int row = kFirstCategoryRow + static_cast<int>(category);
    screen.gotoXY(kLabelColumn, row);
    screen.write(kCategoryLabels[category]);
    screen.gotoXY(kPercentColumn, row);
    screen.writeLine(kTemplate);
    ReadAnswerAt(screen, file, kPercentColumn, row);
    ReadAnswerAt(screen, file, kDiceColumn, row);
    ReadAnswerAt(screen, file, kSidesColumn, row);
}

// Asked wherever the last answer left the cursor: column 1 of row 11.
void AskMagicItems(Screen& screen, AnswerSink& file) {
    // Label 8, just past the dice categories, adds the one line that makes 8 * 3 + 1 = 25.
    screen.write("Enter percent chance ");
    screen.write(kCategoryLabels[kDiceCategories]);
    screen.write(":  ");
    file.writeLine(ReadField(screen, Prompt::kNumber));
}

// Keeps a copy of each answer on its way into the file.
class KeptAnswers : public AnswerSink {
  public:
    // Holds references only, so the sink and the vector must outlive this object.
    KeptAnswers(AnswerSink& file, std::vector<std::string>& answers)
        : file_(file), answers_(answers) {}
    void writeLine(std::string_view answer) override {
        // The file comes first: if its write throws, the answer is not recorded as written.
        file_.writeLine(answer);
        answers_.emplace_back(answer);
    }
    void finish() override { file_.finish(); }

  private:
    AnswerSink& file_;
    std::vector<std::string>& answers_;
};

}  // namespace

CompletedForm MakeTreasureFile(Screen& screen, const Output& output) {
    screen.clear();
    screen.setTextColour(kFormColour);
    screen.write("Name of treasure file:  ");
    CompletedForm form{ReadField(screen, Prompt::kName), {}};
    const std::unique_ptr<AnswerSink> opened = OpenTreasureFile(form.name, output, screen);
    KeptAnswers file(*opened, form.answers);
    screen.endLine();
    screen.endLine();
    for (std::size_t category = 0; category < kDiceCategories; ++category) {
        AskCategory(screen, file, category);
    }
    AskMagicItems(screen, file);
    // Finishing before the clear means a failure here throws with the form still on the screen.
    file.finish();
    screen.clear();
    return form;
}

}  // namespace orv::trmake
