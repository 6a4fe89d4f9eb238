#include "treasure/magic/allotment.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "item_lines.h"
#include "support/screens.h"
#include "support/scripted.h"
#include "treasure/magic/magic.h"
#include "treasure/menus/hoard_screens.h"

namespace orv {
namespace {

using enum MagicCategory;
using test::Line;
using test::ScriptedRandom;
using test::ScriptedTerminal;

MagicCounts Counts(std::initializer_list<std::pair<MagicCategory, std::int16_t>> items) {
    MagicCounts counts{};
    for (const auto& [category, count] : items) {
        counts[Index(category)] = count;
    }
    return counts;
}

ScriptedRandom Script(const std::vector<int>& rolls) {
    ScriptedRandom random;
    for (int roll : rolls) {
        random.addRoll(roll);
    }
    return random;
}

MagicCounts Allot(Random& random, char letter) {
    RollWork work;
    RollContext context{random, BuiltInTables(), {}, work};
    return AllotMagicItems(context, letter);
}

// Rolls the magic items of the letter and shows them on the screen.
std::vector<MagicEntry> RollAndShow(Screen& screen, Random& random, bool belowLevel9, char letter,
                                    std::int16_t& spellCount) {
    RollWork work;
    work.spellCount = spellCount;
    RollContext context{random, BuiltInTables(), RollOptions{false, false, belowLevel9}, work};
    std::vector<MagicEntry> items;
    RollMagicItems(context, letter, items);
    ShowMagicItems(screen, items);
    spellCount = work.spellCount;
    return items;
}

char Upper(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

// Every letter in both cases: the items it allots and the draws it takes.
TEST(MagicAllotmentTest, EachLetterAllotsItsItems) {
    struct Case {
        char letter;
        std::vector<int> rolls;
        MagicCounts counts;
        std::vector<int> asked;
    };
    const std::vector<Case> cases{
        {'a', {26, 84, 100}, Counts({{scroll, 1}, {sword, 1}, {otherWeapon, 1}}), {100, 100, 100}},
        // b repeats its table roll past everything but armor, swords and
        // other weapons.
        {'b', {1, 62, 73, 83, 63}, Counts({{armor, 1}}), {100, 100, 100, 100, 100}},
        {'b', {84}, Counts({{sword, 1}}), {100}},
        {'b', {52, 100}, Counts({{otherWeapon, 1}}), {100, 100}},
        {'c', {73, 73}, Counts({{missileWeapon, 2}}), {100, 100}},
        {'d', {25, 38}, Counts({{potion, 2}, {wandStaffRod, 1}}), {100, 100}},
        {'e', {47, 47, 52}, Counts({{ring, 3}, {scroll, 1}}), {100, 100, 100}},
        // f counts only rolls of 1-72; weapons allot nothing.
        {'f',
         {73, 100, 72, 83, 1, 84, 53},
         Counts({{armor, 1}, {potion, 2}, {miscItem, 1}, {scroll, 1}}),
         {100, 100, 100, 100, 100, 100, 100}},
        {'g',
         {62, 53, 46, 37},
         Counts({{miscItem, 2}, {wandStaffRod, 1}, {scroll, 2}}),
         {100, 100, 100, 100}},
        {'h',
         {93, 92, 83, 72},
         Counts({{otherWeapon, 1},
                 {sword, 1},
                 {missileWeapon, 1},
                 {armor, 1},
                 {scroll, 1},
                 {potion, 1}}),
         {100, 100, 100, 100}},
        {'i', {50}, Counts({{ring, 1}}), {100}},
        {'n', {4, 4}, Counts({{potion, 8}}), {4, 4}},
        {'n', {1, 1}, Counts({{potion, 2}}), {4, 4}},
        {'o', {4}, Counts({{scroll, 4}}), {4}},
        {'o', {1}, Counts({{scroll, 1}}), {4}},
        {'u', {99}, Counts({{otherWeapon, 1}}), {100}},
        {'v', {2}, Counts({{potion, 1}}), {100}},
    };
    for (const Case& c : cases) {
        for (char letter : {c.letter, Upper(c.letter)}) {
            SCOPED_TRACE(std::string(1, letter));
            ScriptedRandom random = Script(c.rolls);
            EXPECT_EQ(Allot(random, letter), c.counts);
            EXPECT_EQ(random.asked(), c.asked);
        }
    }
}

TEST(MagicAllotmentTest, LettersWithoutMagicAllotNothingAndDrawNothing) {
    for (char letter : std::string("jklmpqrstJKLMPQRST")) {
        SCOPED_TRACE(std::string(1, letter));
        ScriptedRandom random{50};
        EXPECT_EQ(Allot(random, letter), MagicCounts{});
        EXPECT_TRUE(random.asked().empty());
    }
}

TEST(MagicAllotmentTest, CategoryTableThroughItsBoundaries) {
    struct Case {
        int roll;
        MagicCategory category;
    };
    const std::vector<Case> cases{
        {1, potion},         {25, potion},        {26, scroll}, {37, scroll},
        {38, wandStaffRod},  {46, wandStaffRod},  {47, ring},   {52, ring},
        {53, miscItem},      {62, miscItem},      {63, armor},  {72, armor},
        {73, missileWeapon}, {83, missileWeapon}, {84, sword},  {92, sword},
        {93, otherWeapon},   {100, otherWeapon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        ScriptedRandom random{c.roll};
        EXPECT_EQ(Allot(random, 'i'), Counts({{c.category, 1}}));
    }
}

template <MagicCategory Category>
void WriteCategoryName(RollContext&, MagicEntry& item) {
    static constexpr std::array<std::string_view, kMagicCategoryCount> kNames{
        "missile weapon", "sword", "other weapon", "armor",    "potion",
        "scroll",         "ring",  "wand",         "misc item"};
    item.lines.back() += kNames[Index(Category)];
}

TEST(MagicAllotmentTest, ItemsAreListedCategoryByCategoryInListingOrder) {
    MagicListing listing{};
    listing[Index(missileWeapon)] = WriteCategoryName<missileWeapon>;
    listing[Index(sword)] = WriteCategoryName<sword>;
    listing[Index(otherWeapon)] = WriteCategoryName<otherWeapon>;
    listing[Index(armor)] = WriteCategoryName<armor>;
    listing[Index(potion)] = WriteCategoryName<potion>;
    listing[Index(scroll)] = WriteCategoryName<scroll>;
    listing[Index(ring)] = WriteCategoryName<ring>;
    listing[Index(wandStaffRod)] = WriteCategoryName<wandStaffRod>;
    listing[Index(miscItem)] = WriteCategoryName<miscItem>;

    // Every category but swords, some twice.
    const MagicCounts counts = Counts({{miscItem, 2},
                                       {ring, 1},
                                       {wandStaffRod, 1},
                                       {scroll, 1},
                                       {potion, 2},
                                       {armor, 1},
                                       {missileWeapon, 1},
                                       {otherWeapon, 1}});
    ScriptedRandom random;
    ScriptedTerminal keys;
    Screen screen(keys);
    RollWork work;
    RollContext context{random, BuiltInTables(), {}, work};
    std::vector<MagicEntry> items;
    ListMagicItems(context, counts, listing, items);
    for (const MagicEntry& item : items) {
        WriteMagicItem(screen, item);
    }
    EXPECT_EQ(
        test::EndedLines(screen),
        (std::vector<std::string>{"missile weapon", "other weapon", "armor", "potion", "potion",
                                  "scroll", "ring", "wand", "misc item", "misc item"}));
}

// The real tables, in listing order whatever the order of the rolls; each
// ring line begins with "ring of ".
TEST(MagicItemsScreenTest, PotionsThenScrollsThenRings) {
    ScriptedTerminal keys;
    Screen screen(keys);
    // e: ring, scroll, potion, then its extra scroll; the ring draws last.
    ScriptedRandom random = Script({47, 26, 1, 37, 1, 99});
    std::int16_t spellCount = 0;
    RollAndShow(screen, random, true, 'e', spellCount);
    EXPECT_EQ(Line(screen, 5), "potion of flying");
    EXPECT_EQ(Line(screen, 6), "scroll of communication");
    EXPECT_EQ(Line(screen, 7), "scroll of truth");
    EXPECT_EQ(Line(screen, 8).substr(0, 8), "ring of ");
}

TEST(MagicItemsScreenTest, ALetterWithoutMagicShowsTheHeadingAlone) {
    ScriptedTerminal keys;
    Screen screen(keys);
    screen.write("left over from the coins");
    ScriptedRandom random;
    std::int16_t spellCount = 0;
    EXPECT_TRUE(RollAndShow(screen, random, false, 'K', spellCount).empty());
    std::string expected = "\n\n                           Magical Treasures\n";
    expected += std::string(kRows - 3, '\n');
    EXPECT_EQ(test::ScreenText(screen), expected);
    EXPECT_EQ(screen.row(), 5);
    EXPECT_EQ(screen.column(), 1);
}

struct ScreenCase {
    char letter;
    std::vector<int> rolls;
    const char* fixture;
    std::int16_t spellCountAfter;
};

// Whole screens of potions and scrolls only, so the other tables never draw.
TEST(MagicItemsScreenTest, WholeScreens) {
    const std::vector<ScreenCase> cases{
        // H: table rolls scroll, potion, scroll, potion, then the extra
        // scroll and potion: three potions, then three scrolls.
        {'H',
         {26, 1,  37,  19,                         // allotment
          4,  10, 19,  33, 75,                     // potions
          72, 84, 1,   28, 12, 100, 7, 12, 50, 1,  // spell scroll of three
          14, 96, 100, 4,                          // delay scroll
          6,  6},                                  // cursed scroll
         "magic_h.txt",
         1},
        // N: 3 + 2 potions; no scroll, so spellCount keeps its value.
        {'N', {3, 2, 17, 10, 25, 20, 29, 4, 46, 20, 22, 21, 99}, "magic_n.txt", -5},
        // o: three scrolls.
        {'o', {3, 64, 71, 100, 8, 69, 10, 72, 51, 95, 1, 1, 34, 8}, "magic_o.txt", 2},
    };
    // The level option only picks the weapon forms: potions and scrolls
    // are the same either way.
    for (const ScreenCase& c : cases) {
        for (bool belowLevel9 : {true, false}) {
            SCOPED_TRACE(std::string(c.fixture) + (belowLevel9 ? " below level 9" : ""));
            ScriptedTerminal keys;
            Screen screen(keys);
            ScriptedRandom random = Script(c.rolls);
            std::int16_t spellCount = -5;
            RollAndShow(screen, random, belowLevel9, c.letter, spellCount);
            test::ExpectScreen(screen, c.fixture);
            EXPECT_EQ(random.remaining(), 0u);
            EXPECT_EQ(random.asked().size(), c.rolls.size());
            EXPECT_EQ(spellCount, c.spellCountAfter);
            EXPECT_EQ(screen.column(), 1);
        }
    }
}

}  // namespace
}  // namespace orv
