// A program's options as one table: each option's name, value, the modes
// it goes with, its help and the function that takes its value. The --help
// text, the getopt_long table and the checks of which options go together
// all come from it, so adding an option is one entry (and the function that
// takes it).
//
// Modes: a program runs in one mode of its own enum, numbered from 0; mode
// 0 is the one with no mode option given (treasure's screens). An option
// with `selects` set puts the program in that mode; two options selecting
// different modes cannot be given together.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/command_line.h"

namespace orv {

// A set of modes, one bit each.
using ModeSet = unsigned;
constexpr ModeSet kEveryMode = ~0u;
constexpr int kSelectsNoMode = -1;

template <typename Mode>
constexpr ModeSet InModes(std::initializer_list<Mode> modes) {
    ModeSet set = 0;
    for (const Mode mode : modes) {
        set |= 1u << static_cast<int>(mode);
    }
    return set;
}

// Takes an option's value (nullptr for one that takes none) into the
// program's options; returns the message for a bad value, or nothing.
template <typename Options>
using TakeOption = std::optional<std::string> (*)(Options& options, const char* value);

template <typename Options>
struct ProgramOption {
    const char* name;      // without the leading "--"
    const char* argument;  // the value as --help shows it ("N", "FILE"); nullptr: none
    ModeSet modes;         // the modes it may be given in
    const char* help;      // its lines in --help, '\n' between them
    TakeOption<Options> take;
    int selects = kSelectsNoMode;    // the mode it puts the program in
    const char* notWith = nullptr;   // the options it cannot be given with, blank between
    const char* whyNotIn = nullptr;  // why not in a mode it refuses, said in brackets
};

// What the checks and the help need of an option, its value taker aside.
struct OptionFacts {
    const char* name;
    const char* argument;
    ModeSet modes;
    const char* help;
    int selects;
    const char* notWith;
    const char* whyNotIn;
};

template <typename Options>
struct OptionTable {
    const char* program;                          // "treasure"
    const char* synopsis;                         // the "Usage:" lines that open --help
    std::vector<ProgramOption<Options>> options;  // besides --help and --version
    const char* epilogue;                         // the lines that close --help
};

// The whole --help text: the synopsis, one entry per option (--help and
// --version last), the epilogue. An entry is "  --name ARG" with the help
// beginning at column 20, or on the next line when the name is too long.
std::string UsageText(const char* synopsis, const std::vector<OptionFacts>& options,
                      const char* epilogue);

// Once every option is read: the mode the options given put the program
// in, or the message naming what does not go together. `given` holds the
// index of each option given, in the order each was first given. Checked
// in this order:
// - two modes selected: "--A and --B cannot be used together", the two
//   first in the modes' order;
// - an option not allowed in the mode: "--X needs --M" (the options of the
//   modes it goes with, joined by "or") when the mode with no option
//   refuses it too, else "--X cannot be used with --M (WHY)". When several
//   are misplaced: those that need a mode first, then by the first mode
//   they go with, then those that go with more modes, then as given;
// - an option given with one of its notWith: "--X and --Y cannot be used
//   together", the first of its notWith given.
// The names of an option's notWith, in order.
std::vector<std::string> NotWithNames(const OptionFacts& option);

std::variant<int, std::string> ModeOfOptions(const std::vector<OptionFacts>& options,
                                             const std::vector<std::size_t>& given);

// The options as read from a command line that is to run.
template <typename Options>
struct OptionsRead {
    Options options;
    int mode = 0;
    std::vector<const char*> given;  // the names, in the order first given

    bool wasGiven(std::string_view name) const {
        for (const char* each : given) {
            if (name == each) {
                return true;
            }
        }
        return false;
    }
};

template <typename Options>
std::vector<OptionFacts> FactsOf(const OptionTable<Options>& table) {
    std::vector<OptionFacts> facts;
    for (const ProgramOption<Options>& each : table.options) {
        facts.push_back({each.name, each.argument, each.modes, each.help, each.selects,
                         each.notWith, each.whyNotIn});
    }
    return facts;
}

template <typename Options>
std::string UsageText(const OptionTable<Options>& table) {
    return UsageText(table.synopsis, FactsOf(table), table.epilogue);
}

// Reads argv by the table with ReadOptions (getopt_long), then checks the
// options given against their modes (ModeOfOptions). Either the stop to
// write or the options to go on with.
template <typename Options>
std::variant<CommandLineStop, OptionsRead<Options>> ReadOptionTable(
    const OptionTable<Options>& table, int argc, char* const argv[]) {
    const std::vector<OptionFacts> facts = FactsOf(table);
    std::vector<LongOption> longOptions;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        longOptions.push_back({facts[i].name, facts[i].argument != nullptr,
                               kFirstProgramOptionId + static_cast<int>(i)});
    }
    const std::string usage = UsageText(table.synopsis, facts, table.epilogue);
    const CommandLineSyntax syntax{table.program, usage, longOptions};
    OptionsRead<Options> read;
    std::vector<std::size_t> givenInOrder;
    const auto take = [&](int id, const char* value) {
        const auto index = static_cast<std::size_t>(id - kFirstProgramOptionId);
        if (!read.wasGiven(facts[index].name)) {
            read.given.push_back(facts[index].name);
            givenInOrder.push_back(index);
        }
        return table.options[index].take(read.options, value);
    };
    if (std::optional<CommandLineStop> stop = ReadOptions(syntax, argc, argv, take)) {
        return std::move(*stop);
    }
    std::variant<int, std::string> mode = ModeOfOptions(facts, givenInOrder);
    if (const std::string* misplaced = std::get_if<std::string>(&mode)) {
        return CommandLineMistake(table.program, *misplaced);
    }
    read.mode = std::get<int>(mode);
    return read;
}

}  // namespace orv
