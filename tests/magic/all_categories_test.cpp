// One "Magical Treasures" screen with an item of every category, listed by
// the roller's own routines in the listing order.
#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/scripted.h"
#include "treasure/magic/allotment.h"
#include "treasure/magic/magic.h"

namespace orv {
namespace {

using test::ScriptedRandom;
using test::ScriptedTerminal;

void ListEveryCategory(bool belowLevel9, const char* fixture) {
    ScriptedTerminal keys;
    Screen out(keys);
    std::int16_t spellCount = 0;
    WeaponRecord weapon;
    ScriptedRandom none;
    RollMagicItems(out, none, belowLevel9, 'k', spellCount, weapon);  // the heading alone
    MagicCounts counts;
    counts.fill(1);
    counts[Index(MagicCategory::ring)] = 3;
    ScriptedRandom random;  // every draw a roll of 1: the first row of each table
    ListMagicItems(out, random, counts, TableRoutines(),
                   ListingContext{belowLevel9, spellCount, weapon});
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
