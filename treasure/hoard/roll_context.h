// What every roll routine is handed: the random source, the tables in
// force, the options of the roll and the working values that the rolls of a
// session share. The routines fill typed entries of the Hoard; none of them
// draws anything or waits for a key.
#pragma once

#include <string>
#include <string_view>

#include "common/random.h"
#include "treasure/state.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

struct RollContext {
    Random& random;
    const RollTables& tables;
    RollOptions options;
    RollWork& work;

    // A table text as shown, each {NAME} in it rolled.
    std::string shown(std::string_view text) { return ShownText(text, random, tables); }
    // The same, added to the end of a line under way.
    void addShown(std::string& line, std::string_view text) {
        AppendShown(line, text, random, tables);
    }
};

}  // namespace orv
