/*
 * Turns each problem CheckTreasureLines finds in a form's answers into one sentence, in the order
 * found: LineOnTheForm translates the line number into a row and field, and Warning adds the
 * consequence.
 */
#include "trmake/line_warnings.h"

#include "treasure/hoard/treasure_file.h"

namespace orv::trmake {
namespace {

constexpr std::array<const char*, 3> kFieldNames{"percent", "dice", "sides"};

// "line 4 (silver, percent)": where the line sits on the form.
std::string LineOnTheForm(int line) {
    const std::size_t index = static_cast<std::size_t>(line - 1);
    std::string place = "line " + std::to_string(line) + " (";
    if (index / 3 < kCategoryLabels.size() - 1) {
        place += std::string(kCategoryLabels[index / 3]) + ", " + kFieldNames[index % 3];
    } else {
        place += std::string(kCategoryLabels.back());
    }
    return place + ")";
}

std::string Warning(const std::string& where, const LineProblem& problem) {
    const std::string line = LineOnTheForm(problem.line);
    if (problem.kind == LineProblem::Kind::NotANumber) {
        return "trmake: " + where + " " + line + ": \"" + problem.text +
               "\" is not a whole number from -32768 to 32767; treasure stops with Runtime "
               "error 106 when it rolls this treasure type";
    }
    // Any kind other than NotANumber ends up here, and the text alone tells an empty line from a
    // blank one.
    const std::string what = problem.text.empty() ? " is empty" : " holds only blanks";
    return "trmake: " + where + " " + line + what +
           "; treasure skips it, so it reads every later value one line early and the last "
           "one as 0";
}

}  // namespace

std::vector<std::string> LineWarnings(const CompletedForm& form) {
    const std::string where = form.name.empty() ? "standard output" : form.name;
    std::vector<std::string> warnings;
    for (const LineProblem& problem : CheckTreasureLines(form.answers)) {
        warnings.push_back(Warning(where, problem));
    }
    return warnings;
}

}  // namespace orv::trmake
