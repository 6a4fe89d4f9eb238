// What both programs share about their command line: the outcome of
// reading it, the walk over the options with getopt_long, --help and
// --version, and the Unix way of reporting a mistake in it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

// The package's version, as "1.1.0".
const char* ProgramVersion();

// What reading the command line decided: run with these options, or stop
// now with this status after writing `out` to standard output and `err` to
// standard error.
template <typename Options>
struct CommandLineOutcomeFor {
    std::optional<Options> run;  // set: go on
    int status = 0;
    std::string out;
    std::string err;
};

// The status of a mistake on the command line.
constexpr int kCommandLineMistakeStatus = 2;

// One long option of a program. Ids are the program's own, from
// kFirstProgramOptionId up.
struct LongOption {
    const char* name;  // without the leading "--"
    bool takesValue;
    int id;
};
constexpr int kFirstProgramOptionId = 0x200;

struct CommandLineSyntax {
    const char* program;              // "treasure"
    std::string_view usage;           // the whole --help text
    std::vector<LongOption> options;  // besides --help and --version
};

// Where the command line stops the program before it runs.
struct CommandLineStop {
    int status = 0;
    std::string out;
    std::string err;
};

// The two lines on standard error for a mistake: "PROGRAM: MESSAGE" and
// "Try 'PROGRAM --help'.", with status 2.
CommandLineStop CommandLineMistake(const char* program, const std::string& message);

// TEXT in single quotes, for a message of one line: a control character
// (a line break, say) shows as '?'.
std::string Quoted(std::string_view text);

// Called for each option in the order given, with its value (nullptr when
// it takes none); returns the message for a bad value, or nothing.
using OptionVisitor = std::function<std::optional<std::string>(int id, const char* value)>;

// Reads argv with getopt_long, from scratch on every call. Long options
// take "--name=value" and "--name value", a unique beginning of a name
// stands for it, and "--" ends the options. --help and --version stop at
// once with the usage or "PROGRAM VERSION"; the first mistake (an unknown
// or ambiguous option, a value missing or not wanted, a bad value, an
// argument that is not an option) stops with CommandLineMistake. Nothing
// is printed here. Returns nothing when the program is to run.
std::optional<CommandLineStop> ReadOptions(const CommandLineSyntax& syntax, int argc,
                                           char* const argv[], const OptionVisitor& visit);

// The same for a program whose command line holds arguments among its
// options (trledger divide 3 --among Arn,Bel): options and arguments come
// in any order, "--" ends the options, and each argument is added to
// `arguments` in the order given.
std::optional<CommandLineStop> ReadOptionsAndArguments(const CommandLineSyntax& syntax, int argc,
                                                       char* const argv[],
                                                       const OptionVisitor& visit,
                                                       std::vector<std::string>& arguments);

template <typename Options>
CommandLineOutcomeFor<Options> StopOutcome(CommandLineStop stop) {
    return {std::nullopt, stop.status, std::move(stop.out), std::move(stop.err)};
}

// Writes a stop's texts to standard output and standard error and returns
// the status to exit with: its own, or 1 when standard output could not
// take the text (`--help >/dev/full`), said on standard error.
int WriteCommandLineStop(const char* program, int status, const std::string& out,
                         const std::string& err);

template <typename Options>
int WriteCommandLineStop(const char* program, const CommandLineOutcomeFor<Options>& outcome) {
    return WriteCommandLineStop(program, outcome.status, outcome.out, outcome.err);
}

}  // namespace orv
