// One "Magical Treasures" screen with an item of every category, listed by
// the roller's own routines in the listing order.
#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/scripted.h"
#include "treasure/magic/allotment.h"
#include "treasure/magic/magic.h"
#include "treasure/menus/hoard_screens.h"

namespace orv {
namespace {

using test::ScriptedRandom;
using test::ScriptedTerminal;

void ListEveryCategory(bool belowLevel9, const char* fixture) {
    ScriptedTerminal keys;
    Screen out(keys);
    MagicCounts counts;
    counts.fill(1);
    counts[Index(MagicCategory::ring)] = 3;
    ScriptedRandom random;  // every draw a roll of 1: the first row of each table
    RollWork work;
    RollContext context{random, BuiltInTables(), RollOptions{false, false, belowLevel9}, work};
    std::vector<MagicEntry> items;
    ListMagicItems(context, counts, TableRoutines(), items);
    ShowMagicItems(out, items);
    test::ExpectScreen(out, fixture);
}

TEST(MagicItemsScreen, ListsEveryCategoryInOrderInTheSimpleForms) {
    ListEveryCategory(true, "magic_all_categories_simple.txt");
}

TEST(MagicItemsScreen, ListsEveryCategoryInOrderInTheFullForms) {
    ListEveryCategory(false, "magic_all_categories_full.txt");
}

}  // namespace
}  // namespace orv
