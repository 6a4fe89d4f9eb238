// The one list of tables: every table a referee can replace, each defined
// once with its name, what it decides, its row type and the program's own
// rows, how it is rolled, the room its texts have on the screen and its
// columns. The registry (table_registry.h), --list-tables, the header of an
// exported file, the check of the room and the set of tables in force
// (roll_tables.h, where a table is reached by its name:
// RollTables::get<"potions">()) come from it.
//
// Adding a table: one entry below (its rows in the row header beside the
// routine that rolls it), and that routine.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "treasure/hoard/gem_tables.h"
#include "treasure/hoard/jewelry_tables.h"
#include "treasure/hoard/special_treasure_table.h"
#include "treasure/magic/armor_tables.h"
#include "treasure/magic/category_table.h"
#include "treasure/magic/magic_category.h"
#include "treasure/magic/misc_item_table.h"
#include "treasure/magic/missile_weapon_tables.h"
#include "treasure/magic/other_weapon_tables.h"
#include "treasure/magic/potion_table.h"
#include "treasure/magic/ring_table.h"
#include "treasure/magic/scroll_table.h"
#include "treasure/magic/spell_tables.h"
#include "treasure/magic/sword_tables.h"
#include "treasure/magic/wand_table.h"
#include "treasure/magic/weapon_lines.h"
#include "treasure/magic/weapon_special_tables.h"
#include "treasure/tables.h"
#include "treasure/tables/table_cells.h"

namespace orv {

// ---- What an entry is made of -----------------------------------------------

// The widest line the rows of a table in force can make: its texts and
// what its follow-ups add (see ChoiceDef::adds).
class LineWidths {
  public:
    virtual int widest(std::string_view table) const = 0;
    // The widest of the tables of a series ("magic-user-spells").
    virtual int widestOfSeries(std::string_view series) const = 0;

  protected:
    ~LineWidths() = default;
};

// Screen columns that a row adds to its line besides its own texts.
using LineAdds = int (*)(const LineWidths&);

// One value of a column that steers the program; the empty name is none.
struct ChoiceDef {
    std::string_view name;
    int value;
    std::string_view meaning;
    LineAdds adds = nullptr;  // what the program writes on the row's line for it
    bool repeats = false;     // another row of the same table follows on the line
};

// A blank the program writes beside a text: when, and in words. The test
// takes the row as the table keeps it (a row of the column's row type).
struct BlankRule {
    bool (*when)(const void* row) = nullptr;
    std::string_view words;
};

// A column of a table, the same type for every row type: its accessors
// take a row of the table's row type as the table keeps it, so that the
// program's code that reads, writes and shows rows is made once for all
// tables rather than once for each row type. Columns are written bound to
// the fields of a row type (Text<&PotionRow::text>(...), below), which
// keeps a table from holding a column of another row type.
struct ColumnDef {
    std::string_view name;
    std::string_view meaning;
    CellKind kind = CellKind::text;
    long low = 0;  // a number's range
    long high = 0;
    std::span<const ChoiceDef> choices = {};
    CellValue (*get)(const void* row) = nullptr;
    void (*set)(void* row, const CellValue& cell) = nullptr;
    std::string_view& (*text)(void* row) = nullptr;  // a text column's field
    bool shown = true;                               // a text that stands on the screen
    BlankRule before = {};
    BlankRule after = {};
};

namespace table_fields {

template <typename Function>
struct RowTestOf;
template <typename Row>
struct RowTestOf<bool (*)(const Row&)> {
    using RowType = Row;
};

// A test of a row of one type, called with the row as a table keeps it.
template <auto When>
bool RowTest(const void* row) {
    using Row = typename RowTestOf<decltype(When)>::RowType;
    return When(*static_cast<const Row*>(row));
}

}  // namespace table_fields

// A column bound to the fields of the row type Row.
template <typename Row>
struct ColumnOf {
    ColumnDef column;

    constexpr ColumnOf notShown() const {
        ColumnOf bound = *this;
        bound.column.shown = false;
        return bound;
    }
    // A blank before (or after) the text when the row passes the test
    // When, a function of a Row.
    template <auto When>
    constexpr ColumnOf blankBefore(std::string_view words) const {
        return withBlank<When>(&ColumnDef::before, words);
    }
    template <auto When>
    constexpr ColumnOf blankAfter(std::string_view words) const {
        return withBlank<When>(&ColumnDef::after, words);
    }

  private:
    template <auto When>
    constexpr ColumnOf withBlank(BlankRule ColumnDef::*side, std::string_view words) const {
        static_assert(std::is_same_v<decltype(When), bool (*)(const Row&)>,
                      "the test takes a row of the column's row type");
        ColumnOf bound = *this;
        bound.column.*side = {&table_fields::RowTest<When>, words};
        return bound;
    }
};

// How the first column's numbers are rolled. No words: with one plain die,
// the end of the program's last row, and weights may take the place of
// the rolls.
struct RollDef {
    std::string_view words = {};
    int low = 1;
    int high = 0;
    bool weights = true;
    int listDie = 0;  // a spell level's list draws its own die first (0: none)
};

template <typename Row>
using RowCheck = std::vector<RowProblem> (*)(Table<Row> rows, const std::vector<int>& lines);

// No magic category starts its line with the rows of this table.
inline constexpr int kNoItem = -1;

// One table, or a series of tables with the same row type and columns
// (gem-kinds-1 to gem-kinds-7), read as one by the program.
template <typename Row, std::size_t Columns, std::size_t Count>
struct TableDef {
    using RowType = Row;
    static constexpr std::size_t kCount = Count;

    std::string_view series;  // the names' common start; empty for one table
    std::array<std::string_view, Count> names;
    std::array<std::string_view, Count> decides;  // in the words of the game
    std::array<Table<Row>, Count> rows;           // the program's own
    RollDef roll;
    int room;  // screen columns of a row's texts together; 0: none shown
    std::array<ColumnDef, Columns> columns;
    RowCheck<Row> check = nullptr;  // what the rows would break in the program
    LineAdds ahead = nullptr;       // what the program writes before a row's texts
    LineAdds behind = nullptr;      // and after them, whatever the row
    int itemOf = kNoItem;           // the category whose items start with a row of it

    constexpr TableDef checkedBy(RowCheck<Row> rowCheck) const {
        TableDef def = *this;
        def.check = rowCheck;
        return def;
    }
    constexpr TableDef startsItemOf(MagicCategory category) const {
        TableDef def = *this;
        def.itemOf = static_cast<int>(category);
        return def;
    }
    constexpr TableDef withAhead(LineAdds adds) const {
        TableDef def = *this;
        def.ahead = adds;
        return def;
    }
    constexpr TableDef withBehind(LineAdds adds) const {
        TableDef def = *this;
        def.behind = adds;
        return def;
    }
};

// ---- Columns bound to the fields of a row -----------------------------------

template <typename T>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
template <auto Member>
using RowOf = typename MemberOf<decltype(Member)>::Class;
template <auto Member>
using FieldOf = typename MemberOf<decltype(Member)>::Type;

namespace table_fields {

// The field of a row as a table keeps it.
template <auto Member>
const FieldOf<Member>& FieldIn(const void* row) {
    return static_cast<const RowOf<Member>*>(row)->*Member;
}
template <auto Member>
FieldOf<Member>& FieldIn(void* row) {
    return static_cast<RowOf<Member>*>(row)->*Member;
}

template <auto Member>
CellValue GetText(const void* row) {
    return {FieldIn<Member>(row)};
}
template <auto Member>
void SetText(void* row, const CellValue& cell) {
    FieldIn<Member>(row) = cell.text;
}
template <auto Member>
CellValue GetValue(const void* row) {
    const FieldOf<Member>& field = FieldIn<Member>(row);
    if constexpr (std::is_floating_point_v<FieldOf<Member>>) {
        return CellValue::Of(field);
    } else {
        return CellValue::Of(static_cast<double>(static_cast<long long>(field)));
    }
}
template <auto Member>
void SetValue(void* row, const CellValue& cell) {
    if constexpr (std::is_floating_point_v<FieldOf<Member>>) {
        FieldIn<Member>(row) = cell.value;
    } else {
        FieldIn<Member>(row) = static_cast<FieldOf<Member>>(std::llround(cell.value));
    }
}
template <auto Member>
std::string_view& Field(void* row) {
    return FieldIn<Member>(row);
}
template <auto Member>
bool Filled(const RowOf<Member>& row) {
    return !(row.*Member).empty();
}

}  // namespace table_fields

template <auto Member>
constexpr ColumnOf<RowOf<Member>> Text(std::string_view name, std::string_view meaning) {
    ColumnDef column{name, meaning, CellKind::text};
    column.get = &table_fields::GetText<Member>;
    column.set = &table_fields::SetText<Member>;
    column.text = &table_fields::Field<Member>;
    return {column};
}

template <auto Member>
constexpr ColumnOf<RowOf<Member>> Number(std::string_view name, std::string_view meaning, long low,
                                         long high) {
    ColumnDef column{name, meaning, CellKind::number, low, high};
    column.get = &table_fields::GetValue<Member>;
    column.set = &table_fields::SetValue<Member>;
    return {column};
}

template <auto Member>
constexpr ColumnOf<RowOf<Member>> Decimal(std::string_view name, std::string_view meaning, long low,
                                          long high) {
    ColumnDef column{name, meaning, CellKind::decimal, low, high};
    column.get = &table_fields::GetValue<Member>;
    column.set = &table_fields::SetValue<Member>;
    return {column};
}

template <auto Member>
constexpr ColumnOf<RowOf<Member>> Pick(std::string_view name, std::string_view meaning,
                                       std::span<const ChoiceDef> choices) {
    ColumnDef column{name, meaning, CellKind::choice};
    column.choices = choices;
    column.get = &table_fields::GetValue<Member>;
    column.set = &table_fields::SetValue<Member>;
    return {column};
}

// "When it is not empty": the blank stands only beside a text.
template <auto Member>
constexpr bool (*kWhenFilled)(const RowOf<Member>&) = &table_fields::Filled<Member>;

// The columns of a table of Row, in order.
template <typename Row, std::size_t Count>
struct RowColumns {
    std::array<ColumnDef, Count> columns;
};

template <typename Row, typename... More>
constexpr RowColumns<Row, 1 + sizeof...(More)> Columns(ColumnOf<Row> first, More... more) {
    static_assert((std::is_same_v<More, ColumnOf<Row>> && ...),
                  "every column of a table belongs to its row type");
    return {{first.column, more.column...}};
}

template <typename Row, std::size_t Columns>
constexpr TableDef<Row, Columns, 1> MakeTable(std::string_view name, std::string_view decides,
                                              Table<Row> rows, RollDef roll, int room,
                                              RowColumns<Row, Columns> columns) {
    return {{}, {name}, {decides}, {rows}, roll, room, columns.columns};
}

template <typename Row, std::size_t Count, std::size_t Columns>
constexpr TableDef<Row, Columns, Count> MakeSeries(std::string_view series,
                                                   const std::string_view (&names)[Count],
                                                   const std::string_view (&decides)[Count],
                                                   const Table<Row> (&rows)[Count], RollDef roll,
                                                   int room, RowColumns<Row, Columns> columns) {
    TableDef<Row, Columns, Count> def{series, {}, {}, {}, roll, room, columns.columns};
    for (std::size_t i = 0; i < Count; ++i) {
        def.names[i] = names[i];
        def.decides[i] = decides[i];
        def.rows[i] = rows[i];
    }
    return def;
}

// ---- Limits and the line ----------------------------------------------------

// A text that stands alone on its line has one column less than the
// screen, so that it never wraps; so has every line of a magic item.
inline constexpr int kWholeLine = 79;
// Values the program counts in 16 bits, bonuses written as "+N", values.
inline constexpr long kLargestCount = 32767;
inline constexpr long kLargestBonus = 99;
inline constexpr long kLargestValue = 1000000;

inline constexpr RollDef kOneDie{};
inline constexpr RollDef kBelowLevel9Percent{
    "d100 plus modifiers: -10 to 100 (10 less for characters below level 9)", -10, 100, false};

// What the program writes with a weapon's extra property: ", +NNN vs "
// and the enemy kind (the bonus with the extra bonus), or ", " and a
// talent.
constexpr int WeaponSpecialColumns(const LineWidths& widths) {
    return std::max(10 + widths.widest("enemy-kinds"), 2 + widths.widest("weapon-talents"));
}
// " +NN", the bonus of a weapon.
inline constexpr int kBonusColumns = 4;

// ---- Checks of a table as a whole (table_checks.cpp) ------------------------

std::vector<RowProblem> CheckCategories(Table<category_table::CategoryRow> rows,
                                        const std::vector<int>& lines);
std::vector<RowProblem> CheckSpecialValues(Table<special_treasure_table::SpecialTreasureRow> rows,
                                           const std::vector<int>& lines);

// ---- The choices of the steering columns ------------------------------------

namespace table_choices {

inline constexpr ChoiceDef kGemClasses[]{
    {"1", 0, "a kind from gem-kinds-1"},
    {"2", 1, "a kind from gem-kinds-2"},
    {"3", 2, "a kind from gem-kinds-3"},
    {"4", 3, "a kind from gem-kinds-4"},
    {"5", 4, "a kind from gem-kinds-5"},
    {"6", 5, "a kind from gem-kinds-6"},
    {"7", 6, "a kind from gem-kinds-7"},
    {"special", static_cast<int>(gem_tables::kSpecialGem), "a special gem: gem-specials is rolled"},
    {"", static_cast<int>(gem_tables::kNoGem), "no gem"},
};
inline constexpr ChoiceDef kSpecialGems[]{
    {"starstone", static_cast<int>(gem_tables::SpecialGem::starstone),
     "a starstone, worth 10 gp and a d1000 less 1"},
    {"tristal", static_cast<int>(gem_tables::SpecialGem::tristal),
     "a tristal, its colour from tristal-colours, worth 10 and a d100 less 1 hundred gp"},
    {"", static_cast<int>(gem_tables::SpecialGem::none), "no gem"},
};
inline constexpr ChoiceDef kRounded[]{
    {"yes", 1, "rounded, halves away from zero"},
    {"", 0, "not rounded: the listing rounds what is left"},
};

inline constexpr ChoiceDef kJewelryNames[]{
    {"cheap", static_cast<int>(jewelry_tables::NameList::cheap), "jewelry-names-cheap"},
    {"fine", static_cast<int>(jewelry_tables::NameList::fine), "jewelry-names-fine"},
    {"precious", static_cast<int>(jewelry_tables::NameList::precious), "jewelry-names-precious"},
    {"", static_cast<int>(jewelry_tables::NameList::none), "a piece without a name"},
};

inline constexpr ChoiceDef kCategories[]{
    {"potion", static_cast<int>(MagicCategory::potion), "potions"},
    {"scroll", static_cast<int>(MagicCategory::scroll), "scrolls"},
    {"wand-staff-rod", static_cast<int>(MagicCategory::wandStaffRod), "wands-staves-rods"},
    {"ring", static_cast<int>(MagicCategory::ring), "rings"},
    {"misc-item", static_cast<int>(MagicCategory::miscItem), "misc-items"},
    {"armor", static_cast<int>(MagicCategory::armor), "armor-kinds"},
    {"missile-weapon", static_cast<int>(MagicCategory::missileWeapon),
     "missile-weapons-below-9 or missile-weapon-kinds"},
    {"sword", static_cast<int>(MagicCategory::sword), "swords-below-9 or sword-kinds"},
    {"other-weapon", static_cast<int>(MagicCategory::otherWeapon),
     "other-weapons-below-9 or other-weapon-kinds"},
    {"", static_cast<int>(MagicCategory::none), "no item (the roll does not count)"},
};

inline constexpr ChoiceDef kQuantities[]{
    {"2d10", static_cast<int>(missile_weapon_tables::Quantity::kQ1), "two d10",
     [](const LineWidths&) { return 2; }},
    {"2d6", static_cast<int>(missile_weapon_tables::Quantity::kQ2), "two d6",
     [](const LineWidths&) { return 2; }},
    {"2d4", static_cast<int>(missile_weapon_tables::Quantity::kQ3), "two d4",
     [](const LineWidths&) { return 2; }},
    {"", static_cast<int>(missile_weapon_tables::Quantity::kNone), "no number"},
};
inline constexpr ChoiceDef kAmmunition[]{
    // The pieces (at most 6 digits) and a blank before the kind; " +NN",
    // then ", " and a talent.
    {"yes", 1, "ammunition: pieces from ammunition-bonus, maybe a talent",
     [](const LineWidths& widths) {
         return 7 + kBonusColumns + 2 + widths.widest("ammunition-talents");
     }},
    // " +NN", an extra property, then " / range:  " and the range.
    {"", 0, "a launcher: a bonus from launcher-bonus and a range",
     [](const LineWidths& widths) {
         return kBonusColumns + WeaponSpecialColumns(widths) + 11 +
                widths.widest("launcher-ranges");
     }},
};
inline constexpr ChoiceDef kWeaponBonusTables[]{
    {"50", static_cast<int>(WeaponBonus::table50), "weapon-bonus-50",
     [](const LineWidths& widths) { return kBonusColumns + WeaponSpecialColumns(widths); }},
    {"60", static_cast<int>(WeaponBonus::table60), "weapon-bonus-60",
     [](const LineWidths& widths) { return kBonusColumns + WeaponSpecialColumns(widths); }},
    {"70", static_cast<int>(WeaponBonus::table70), "weapon-bonus-70",
     [](const LineWidths& widths) { return kBonusColumns + WeaponSpecialColumns(widths); }},
    {"", static_cast<int>(WeaponBonus::none),
     "no bonus: the text alone, without a bonus or an extra property"},
};

// " +NN " and "with the power of " and the power.
constexpr int ArmorBonusColumns(const LineWidths& widths) {
    return 5 + 18 + widths.widest("armor-powers");
}
inline constexpr ChoiceDef kArmorBonusTables[]{
    {"40", static_cast<int>(armor_tables::ArmorBonus::table40), "armor-bonus-40",
     ArmorBonusColumns},
    {"50", static_cast<int>(armor_tables::ArmorBonus::table50), "armor-bonus-50",
     ArmorBonusColumns},
    {"60", static_cast<int>(armor_tables::ArmorBonus::table60), "armor-bonus-60",
     ArmorBonusColumns},
    {"70", static_cast<int>(armor_tables::ArmorBonus::table70), "armor-bonus-70",
     ArmorBonusColumns},
    {"", static_cast<int>(armor_tables::ArmorBonus::none),
     "no bonus: the text alone, without a bonus or a power"},
};

inline constexpr ChoiceDef kRingFollowUps[]{
    {"delusion", static_cast<int>(ring_table::RingKind::kDelusion),
     "the text, then another ring of this table on the same line", nullptr, true},
    {"element", static_cast<int>(ring_table::RingKind::kElemental),
     "an element from ring-elements, then the text",
     [](const LineWidths& widths) { return widths.widest("ring-elements"); }},
    {"wishes", static_cast<int>(ring_table::RingKind::kWishes),
     "the text, then the number of wishes from ring-wishes",
     [](const LineWidths& widths) { return widths.widest("ring-wishes"); }},
    {"", static_cast<int>(ring_table::RingKind::kPlain), "nothing"},
};

inline constexpr ChoiceDef kWandElements[]{
    {"yes", 1, "an element from staff-elements",
     [](const LineWidths& widths) { return widths.widest("staff-elements"); }},
    {"", 0, "no element"},
};
// The charges: at most two digits and " charges".
inline constexpr ChoiceDef kCharges[]{
    {"wand", static_cast<int>(wand_table::Charges::kWand), "3d10 charges",
     [](const LineWidths&) { return 10; }},
    {"staff", static_cast<int>(wand_table::Charges::kStaff), "2d20 charges",
     [](const LineWidths&) { return 10; }},
    {"", static_cast<int>(wand_table::Charges::kNone), "no charges"},
};

inline constexpr ChoiceDef kMiscFollowUps[]{
    {"ointment", static_cast<int>(misc_item_table::MiscKind::kOintment),
     "a kind of ointment from ointments",
     [](const LineWidths& widths) { return widths.widest("ointments"); }},
    {"talisman", static_cast<int>(misc_item_table::MiscKind::kTalisman),
     "an element from talisman-elements",
     [](const LineWidths& widths) { return widths.widest("talisman-elements"); }},
    {"", static_cast<int>(misc_item_table::MiscKind::kPlain), "nothing"},
};

inline constexpr ChoiceDef kPotionFollowUps[]{
    {"antidote", static_cast<int>(potion_table::antidote), "a strength from potion-antidotes",
     [](const LineWidths& widths) { return widths.widest("potion-antidotes"); }},
    {"defense", static_cast<int>(potion_table::defense), "a bonus from potion-defense",
     [](const LineWidths& widths) { return widths.widest("potion-defense"); }},
    {"dragon", static_cast<int>(potion_table::dragon), "a colour from potion-dragons",
     [](const LineWidths& widths) { return widths.widest("potion-dragons"); }},
    {"element", static_cast<int>(potion_table::element), "an element from potion-elements",
     [](const LineWidths& widths) { return widths.widest("potion-elements"); }},
    {"giant", static_cast<int>(potion_table::giant), "a kind of giant from potion-giants",
     [](const LineWidths& widths) { return widths.widest("potion-giants"); }},
    {"delusion", static_cast<int>(potion_table::delusion), "another potion of this table", nullptr,
     true},
    {"", static_cast<int>(potion_table::none), "nothing"},
};

// The first of a scroll's spells on the scroll's line, then " &" or the
// list's tag (" (magic user)" the widest).
constexpr int SpellColumns(const LineWidths& widths) {
    return std::max({widths.widestOfSeries("magic-user-spells"),
                     widths.widestOfSeries("cleric-spells"),
                     widths.widestOfSeries("druid-spells")}) +
           13;
}
inline constexpr ChoiceDef kScrollFollowUps[]{
    {"curse", static_cast<int>(scroll_table::curse), "a curse from scroll-curses",
     [](const LineWidths& widths) { return widths.widest("scroll-curses"); }},
    {"spell-catching", static_cast<int>(scroll_table::caughtLevels),
     "the levels caught, from scroll-spell-catching",
     [](const LineWidths& widths) { return widths.widest("scroll-spell-catching"); }},
    {"one-spell", static_cast<int>(scroll_table::oneSpell), "one spell", SpellColumns},
    {"spells", static_cast<int>(scroll_table::severalSpells),
     "as many spells as scroll-spell-counts gives", SpellColumns},
    {"", static_cast<int>(scroll_table::none), "nothing"},
};
inline constexpr ChoiceDef kSpellLists[]{
    {"magic-user", static_cast<int>(scroll_table::SpellList::magicUser), "magic-user-levels"},
    {"cleric", static_cast<int>(scroll_table::SpellList::cleric), "cleric-levels"},
    {"druid", static_cast<int>(scroll_table::SpellList::druid), "druid-levels"},
    {"", static_cast<int>(scroll_table::SpellList::none), "no spell: the line ends"},
};
inline constexpr ChoiceDef kMagicUserLevels[]{
    {"1", 1, "a spell from magic-user-spells-1"}, {"2", 2, "a spell from magic-user-spells-2"},
    {"3", 3, "a spell from magic-user-spells-3"}, {"4", 4, "a spell from magic-user-spells-4"},
    {"5", 5, "a spell from magic-user-spells-5"}, {"6", 6, "a spell from magic-user-spells-6"},
    {"7", 7, "a spell from magic-user-spells-7"}, {"8", 8, "a spell from magic-user-spells-8"},
    {"9", 9, "a spell from magic-user-spells-9"}, {"", 0, "no spell"},
};
inline constexpr ChoiceDef kClericLevels[]{
    {"1", 1, "a spell from cleric-spells-1"}, {"2", 2, "a spell from cleric-spells-2"},
    {"3", 3, "a spell from cleric-spells-3"}, {"4", 4, "a spell from cleric-spells-4"},
    {"5", 5, "a spell from cleric-spells-5"}, {"6", 6, "a spell from cleric-spells-6"},
    {"7", 7, "a spell from cleric-spells-7"}, {"", 0, "no spell"},
};
inline constexpr ChoiceDef kDruidLevels[]{
    {"1", 1, "a spell from druid-spells-1"}, {"2", 2, "a spell from druid-spells-2"},
    {"3", 3, "a spell from druid-spells-3"}, {"4", 4, "a spell from druid-spells-4"},
    {"5", 5, "a spell from druid-spells-5"}, {"6", 6, "a spell from druid-spells-6"},
    {"7", 7, "a spell from druid-spells-7"}, {"", 0, "no spell"},
};

}  // namespace table_choices

// ---- When the program writes a blank beside a text --------------------------

namespace table_blanks {

using namespace potion_table;
constexpr bool Delusion(const PotionRow& row) {
    return row.followUp == delusion;
}
constexpr bool RingBeforeFollowUp(const ring_table::RingRow& row) {
    return row.kind == ring_table::RingKind::kDelusion || row.kind == ring_table::RingKind::kWishes;
}
constexpr bool RingAfterElement(const ring_table::RingRow& row) {
    return row.kind == ring_table::RingKind::kElemental;
}
constexpr bool WandElement(const wand_table::WandRow& row) {
    return row.namesElement;
}
constexpr bool ClassOrCharges(const wand_table::WandRow& row) {
    return !row.classText.empty() || row.charges != wand_table::Charges::kNone;
}
constexpr bool MiscFollowUp(const misc_item_table::MiscRow& row) {
    return row.kind != misc_item_table::MiscKind::kPlain;
}
constexpr bool ScrollFollowUp(const scroll_table::ScrollRow& row) {
    return row.followUp != scroll_table::none;
}
constexpr bool Counted(const missile_weapon_tables::SimpleMissileRow& row) {
    return row.quantity != missile_weapon_tables::Quantity::kNone;
}
constexpr bool Always(const TextRow&) {
    return true;
}

}  // namespace table_blanks

// ---- The tables, in the order the game reads them ---------------------------
// Gems, jewelry, special treasures, the allotment, weapons, armor, rings,
// wands, miscellaneous items, potions, scrolls and spells.

namespace table_entries {

using namespace table_choices;
using namespace table_blanks;
using gem_tables::GemKindRow;
using gem_tables::GroupRow;
using gem_tables::SpecialRow;
using gem_tables::VariationRow;
using jewelry_tables::JewelryValueRow;
using special_treasure_table::SpecialTreasureRow;

inline constexpr auto kGemClasses = MakeTable<GroupRow>(
    "gem-classes", "the value class of each gem of a hoard", gem_tables::kClassTable,
    kBelowLevel9Percent, 0,
    Columns(Pick<&GroupRow::group>("class", "the gem's class", table_choices::kGemClasses)));

inline constexpr auto kGemSpecials = MakeTable<SpecialRow>(
    "gem-specials", "whether a special gem is a starstone or a tristal", gem_tables::kSpecialTable,
    kOneDie, 0,
    Columns(Pick<&SpecialRow::kind>("special", "the special gem", table_choices::kSpecialGems)));

inline constexpr auto kGemKinds = MakeSeries<GemKindRow>(
    "gem-kinds",
    {"gem-kinds-1", "gem-kinds-2", "gem-kinds-3", "gem-kinds-4", "gem-kinds-5", "gem-kinds-6",
     "gem-kinds-7"},
    {"the kind of a gem of class 1 and its value", "the kind of a gem of class 2 and its value",
     "the kind of a gem of class 3 and its value", "the kind of a gem of class 4 and its value",
     "the kind of a gem of class 5 and its value", "the kind of a gem of class 6 and its value",
     "the kind of a gem of class 7 and its value"},
    {gem_tables::kClass1Kinds, gem_tables::kClass2Kinds, gem_tables::kClass3Kinds,
     gem_tables::kClass4Kinds, gem_tables::kClass5Kinds, gem_tables::kClass6Kinds,
     gem_tables::kClass7Kinds},
    kOneDie, 24,
    Columns(Text<&GemKindRow::text>("text", "the gem's name, as shown"),
            Number<&GemKindRow::baseValue>("value_gp", "the value of one gem in gp", 0,
                                           kLargestValue)));

inline constexpr auto kTristalColours = MakeTable<TextRow>(
    "tristal-colours", "the colour of a tristal", gem_tables::kTristalColours, kOneDie, 17,
    Columns(Text<&TextRow::text>("text", "the colour, as shown before \"tristal(s)\"")));

constexpr auto VariationColumns(std::string_view word) {
    return Columns(
        Text<&VariationRow::text>("text", word)
            .blankAfter<kWhenFilled<&VariationRow::text>>("when it is not empty"),
        Decimal<&VariationRow::factor>("factor", "what the value is multiplied by", 0, 10),
        Pick<&VariationRow::rounded>("rounded",
                                     "whether the value is rounded to a whole number at once",
                                     table_choices::kRounded));
}

inline constexpr auto kGemSizes = MakeTable<VariationRow>(
    "gem-sizes", "the size of a kind of gem and what it does to the value", gem_tables::kGemSizes,
    kOneDie, 13,
    VariationColumns("the size word (empty: no word, when \"Variate Gem Size\" is asked)"));

inline constexpr auto kGemPurities = MakeTable<VariationRow>(
    "gem-purities", "the purity of a kind of gem and what it does to the value",
    gem_tables::kGemPurities, kOneDie, 13,
    VariationColumns("the purity word (empty: no word, when \"Variate Gem Purity\" is asked)"));

inline constexpr auto kJewelryValues = MakeTable<JewelryValueRow>(
    "jewelry-values", "the value of a piece of jewelry and the list its name comes from",
    jewelry_tables::kValueTable, kBelowLevel9Percent, 15,
    Columns(Text<&JewelryValueRow::text>("text", "the value, as shown before \" gp\""),
            Number<&JewelryValueRow::valueGp>("value_gp", "the value in gp, as counted", 0,
                                              kLargestValue),
            Pick<&JewelryValueRow::names>("names", "the list the piece's name comes from",
                                          table_choices::kJewelryNames)));

inline constexpr auto kJewelryNames = MakeSeries<TextRow>(
    "jewelry-names", {"jewelry-names-cheap", "jewelry-names-fine", "jewelry-names-precious"},
    {"the name of a piece of jewelry worth less than 4000 gp",
     "the name of a piece of jewelry worth 4000 to 14999 gp",
     "the name of a piece of jewelry worth 15000 gp or more"},
    {jewelry_tables::kCheapNames, jewelry_tables::kFineNames, jewelry_tables::kPreciousNames},
    kOneDie, 30, Columns(Text<&TextRow::text>("text", "the name, as shown")));

inline constexpr auto kSpecialTreasures =
    MakeTable<SpecialTreasureRow>(
        "special-treasures",
        "a special treasure (books, furs, incense, perfume, rugs, silk, skins, spice, "
        "statuettes, wine), its value and its units",
        special_treasure_table::kSpecialTreasures, kOneDie, 67,
        Columns(
            Text<&SpecialTreasureRow::text>("text", "the name, as shown"),
            Number<&SpecialTreasureRow::dice>("dice", "how many dice the value rolls", 0, 100),
            Number<&SpecialTreasureRow::sides>("sides", "the sides of those dice", 1,
                                               kLargestCount),
            Number<&SpecialTreasureRow::add>("add", "added to the dice", 0, kLargestCount),
            Number<&SpecialTreasureRow::times>(
                "times", "what the sum is multiplied by: the value in gp", 1, kLargestCount),
            Number<&SpecialTreasureRow::unitsDie>(
                "units_die", "the die of the number of units (0: not sold by the unit)", 0, 1000),
            Text<&SpecialTreasureRow::unitsBefore>("units_before",
                                                   "written after the value, before the units")
                .blankBefore<kWhenFilled<&SpecialTreasureRow::unitsBefore>>("when it is not empty"),
            Text<&SpecialTreasureRow::unitsAfter>("units_after", "written after the units")
                .blankBefore<kWhenFilled<&SpecialTreasureRow::unitsAfter>>("when it is not empty"),
            Text<&SpecialTreasureRow::unit>("unit", "one unit, as the JSON of --roll names it")
                .notShown()))
        .checkedBy(CheckSpecialValues);

inline constexpr auto kMagicCategories =
    MakeTable<category_table::CategoryRow>(
        "magic-categories", "the category of each magic item a table roll allots",
        category_table::kCategories, kOneDie, 20,
        Columns(Pick<&category_table::CategoryRow::category>("category", "the item's category",
                                                             table_choices::kCategories),
                Text<&category_table::CategoryRow::text>(
                    "text", "written ahead of each item of the category")
                    .blankAfter<kWhenFilled<&category_table::CategoryRow::text>>(
                        "when it is not empty")))
        .checkedBy(CheckCategories);

using weapon_special_tables::ExtraBonusRow;

inline constexpr auto kSwordExtraBonus = MakeTable<ExtraBonusRow>(
    "sword-extra-bonus",
    "whether a sword's extra property is a bonus against an enemy kind, and how much",
    weapon_special_tables::kSwordExtraBonus, kOneDie, 0,
    Columns(Number<&ExtraBonusRow::extraBonus>(
        "extra_bonus", "the bonus against an enemy kind (0: a talent instead)", 0, kLargestBonus)));

inline constexpr auto kWeaponExtraBonus = MakeTable<ExtraBonusRow>(
    "weapon-extra-bonus",
    "whether the extra property of a launcher or an other weapon is a bonus against an "
    "enemy kind, and how much",
    weapon_special_tables::kStandardExtraBonus, kOneDie, 0,
    Columns(Number<&ExtraBonusRow::extraBonus>(
        "extra_bonus", "the bonus against an enemy kind (0: a talent instead)", 0, kLargestBonus)));

inline constexpr auto kEnemyKinds = MakeTable<TextRow>(
    "enemy-kinds", "the enemy kind a weapon's extra bonus counts against",
    weapon_special_tables::kEnemyKinds, kOneDie, 30,
    Columns(Text<&TextRow::text>("text", "the enemy kind, as shown after \" vs \"")));

inline constexpr auto kWeaponTalents =
    MakeTable<TextRow>("weapon-talents", "the talent of a weapon", weapon_special_tables::kTalents,
                       kOneDie, 30, Columns(Text<&TextRow::text>("text", "the talent, as shown")));

using missile_weapon_tables::AmmunitionBonusRow;
using missile_weapon_tables::MissileKindRow;
using missile_weapon_tables::SimpleMissileRow;

inline constexpr auto kMissileWeaponsBelow9 =
    MakeTable<SimpleMissileRow>(
        "missile-weapons-below-9", "a missile weapon for characters below level 9",
        missile_weapon_tables::kSimpleMissiles, kOneDie, 77,
        Columns(Pick<&SimpleMissileRow::quantity>("quantity",
                                                  "a number of pieces written just before the text",
                                                  table_choices::kQuantities),
                Text<&SimpleMissileRow::text>("text", "the weapon, as shown")
                    .blankBefore<Counted>("when a quantity stands before it")))
        .startsItemOf(MagicCategory::missileWeapon);

inline constexpr auto kMissileWeaponKinds =
    MakeTable<MissileKindRow>(
        "missile-weapon-kinds", "the kind of a missile weapon for characters of level 9 and up",
        missile_weapon_tables::kMissileKinds, kOneDie, 24,
        Columns(Text<&MissileKindRow::kind>("text", "the kind, as shown"),
                Pick<&MissileKindRow::ammunition>("ammunition", "whether the kind is ammunition",
                                                  table_choices::kAmmunition)))
        .startsItemOf(MagicCategory::missileWeapon);

inline constexpr auto kAmmunitionBonus = MakeTable<AmmunitionBonusRow>(
    "ammunition-bonus",
    "the bonus of magic ammunition, its chance of a talent and the dice of its pieces",
    missile_weapon_tables::kAmmunitionBonus, kOneDie, 0,
    Columns(
        Number<&AmmunitionBonusRow::bonus>("bonus", "the bonus, shown as +N", 0, kLargestBonus),
        Number<&AmmunitionBonusRow::specialChance>(
            "special_chance", "the percent chance of a talent from ammunition-talents", 0, 100),
        Number<&AmmunitionBonusRow::diceCount>("pieces_dice", "how many dice count the pieces", 0,
                                               100),
        Number<&AmmunitionBonusRow::dieSides>("pieces_sides", "the sides of those dice", 1, 1000),
        Number<&AmmunitionBonusRow::piecesAdded>("pieces_add", "added to the dice", 0, 1000)));

constexpr auto WeaponBonusColumns(std::string_view chance) {
    return Columns(
        Number<&WeaponBonusRow::bonus>("bonus", "the bonus, shown as +N", 0, kLargestBonus),
        Number<&WeaponBonusRow::specialChance>("special_chance", chance, 0, 100));
}

inline constexpr auto kLauncherBonus = MakeTable<WeaponBonusRow>(
    "launcher-bonus", "the bonus of a magic launcher and its chance of an extra property",
    missile_weapon_tables::kLauncherBonus, kOneDie, 0,
    WeaponBonusColumns("the percent chance of an extra property"));

inline constexpr auto kLauncherRanges = MakeTable<TextRow>(
    "launcher-ranges", "the range of a magic launcher", missile_weapon_tables::kRanges,
    RollDef{"d4 plus the launcher's bonus: 2 to 9 (a score beyond takes the "
            "nearest end)",
            2, 9, false},
    15, Columns(Text<&TextRow::text>("text", "the range, as shown after \" / range:  \"")));

inline constexpr auto kAmmunitionTalents =
    MakeTable<TextRow>("ammunition-talents", "the talent of magic ammunition",
                       missile_weapon_tables::kAmmunitionTalents, kOneDie, 30,
                       Columns(Text<&TextRow::text>("text", "the talent, as shown")));

inline constexpr auto kSwordsBelow9 =
    MakeTable<TextRow>("swords-below-9", "a sword for characters below level 9",
                       sword_tables::kSimpleSwords, kOneDie, kWholeLine,
                       Columns(Text<&TextRow::text>("text", "the sword, as shown")))
        .startsItemOf(MagicCategory::sword);

inline constexpr auto kSwordKinds =
    MakeTable<WeaponKindRow>(
        "sword-kinds", "the kind of a sword for characters of level 9 and up, and its bonus table",
        sword_tables::kSwordKinds, kOneDie, 24,
        Columns(Text<&WeaponKindRow::kind>("text", "the kind, as shown"),
                Pick<&WeaponKindRow::bonusTable>("bonus_table", "the table of the bonus",
                                                 table_choices::kWeaponBonusTables)))
        .startsItemOf(MagicCategory::sword)
        // " / intelligent sword", one sword in five.
        .withBehind([](const LineWidths&) { return 20; });

inline constexpr auto kOtherWeaponsBelow9 =
    MakeTable<TextRow>("other-weapons-below-9", "an other weapon for characters below level 9",
                       other_weapon_tables::kSimpleOtherWeapons, kOneDie, kWholeLine,
                       Columns(Text<&TextRow::text>("text", "the weapon, as shown")))
        .startsItemOf(MagicCategory::otherWeapon);

inline constexpr auto kOtherWeaponKinds =
    MakeTable<WeaponKindRow>(
        "other-weapon-kinds",
        "the kind of an other weapon for characters of level 9 and up, and its bonus table",
        other_weapon_tables::kOtherWeaponKinds, kOneDie, 30,
        Columns(Text<&WeaponKindRow::kind>("text", "the kind, as shown"),
                Pick<&WeaponKindRow::bonusTable>("bonus_table", "the table of the bonus",
                                                 table_choices::kWeaponBonusTables)))
        .startsItemOf(MagicCategory::otherWeapon);

inline constexpr auto kWeaponBonus = MakeSeries<WeaponBonusRow>(
    "weapon-bonus", {"weapon-bonus-50", "weapon-bonus-60", "weapon-bonus-70"},
    {"the bonus of a sword or other weapon of bonus table 50, and its chance of an extra "
     "property",
     "the bonus of a sword or other weapon of bonus table 60, and its chance of an extra "
     "property",
     "the bonus of a sword or other weapon of bonus table 70, and its chance of an extra "
     "property"},
    {kBonusTable50, kBonusTable60, kBonusTable70}, kOneDie, 0,
    WeaponBonusColumns("the percent chance of an extra property (a bonus of 5 on an other "
                       "weapon: only a talent)"));

using armor_tables::ArmorRow;
using armor_tables::BonusRow;

inline constexpr auto kArmorSizes = MakeTable<TextRow>(
    "armor-sizes", "the size of the wearer a piece of armor was made for", armor_tables::kSizes,
    kOneDie, 10,
    Columns(Text<&TextRow::text>("text",
                                 "the wearer, as shown before the armor (empty: the usual, "
                                 "human)")));

inline constexpr auto kArmorKinds =
    MakeTable<ArmorRow>("armor-kinds", "the kind of armor or shield and its bonus table",
                        armor_tables::kArmors, kOneDie, 24,
                        Columns(Text<&ArmorRow::text>("text", "the armor, as shown"),
                                Pick<&ArmorRow::bonuses>("bonus_table", "the table of the bonus",
                                                         table_choices::kArmorBonusTables)))
        .startsItemOf(MagicCategory::armor)
        // The wearer's size and a blank, when there is one.
        .withAhead([](const LineWidths& widths) {
            const int size = widths.widest("armor-sizes");
            return size > 0 ? size + 1 : 0;
        });

inline constexpr auto kArmorBonus = MakeSeries<BonusRow>(
    "armor-bonus", {"armor-bonus-40", "armor-bonus-50", "armor-bonus-60", "armor-bonus-70"},
    {"the bonus of armor of bonus table 40 and its chance of a special power",
     "the bonus of armor of bonus table 50 and its chance of a special power",
     "the bonus of armor of bonus table 60 and its chance of a special power",
     "the bonus of armor of bonus table 70 and its chance of a special power"},
    {armor_tables::kBonus40, armor_tables::kBonus50, armor_tables::kBonus60,
     armor_tables::kBonus70},
    kOneDie, 0,
    Columns(Number<&BonusRow::bonus>("bonus", "the bonus, shown as +N", 0, kLargestBonus),
            Number<&BonusRow::specialChance>(
                "special_chance", "the percent chance of a power from armor-powers", 0, 100)));

inline constexpr auto kArmorPowers = MakeTable<TextRow>(
    "armor-powers", "the special power of a piece of armor", armor_tables::kPowers, kOneDie, 20,
    Columns(Text<&TextRow::text>("text", "the power, as shown after \"with the power of \"")));

using ring_table::RingRow;

inline constexpr auto kRings =
    MakeTable<RingRow>(
        "rings", "a ring", ring_table::kRings, kOneDie, 40,
        Columns(Text<&RingRow::text>("text", "the ring, as shown after \"ring of \"")
                    .blankBefore<RingAfterElement>("when follow_up is element")
                    .blankAfter<RingBeforeFollowUp>("when follow_up is delusion or wishes"),
                Pick<&RingRow::kind>("follow_up", "what the ring rolls besides",
                                     table_choices::kRingFollowUps)))
        .startsItemOf(MagicCategory::ring);

inline constexpr auto kRingElements = MakeTable<TextRow>(
    "ring-elements", "the element of a ring of elemental adaption", ring_table::kElements, kOneDie,
    20, Columns(Text<&TextRow::text>("text", "the element, as shown before the ring's text")));

inline constexpr auto kRingWishes = MakeTable<TextRow>(
    "ring-wishes", "the number of wishes of a ring of wishes", ring_table::kWishCounts, kOneDie, 10,
    Columns(Text<&TextRow::text>("text", "the number, as shown")));

using wand_table::WandRow;

inline constexpr auto kWandsStavesRods =
    MakeTable<WandRow>(
        "wands-staves-rods", "a wand, staff or rod, the class that can use it and its charges",
        wand_table::kWandsStavesRods, kOneDie, 54,
        Columns(Text<&WandRow::prefix>("prefix", "written first: \"wand of\", \"staff of\", ...")
                    .blankAfter<kWhenFilled<&WandRow::prefix>>("when it is not empty"),
                Text<&WandRow::name>("text", "the item's name, written after the prefix")
                    .blankAfter<WandElement>("when element is yes"),
                Pick<&WandRow::namesElement>("element", "whether an element follows the name",
                                             table_choices::kWandElements),
                Text<&WandRow::classText>("class_text",
                                          "the class that can use it, written after the name")
                    .blankBefore<ClassOrCharges>("when it is not empty or charges follow")
                    .blankAfter<kWhenFilled<&WandRow::classText>>("when it is not empty"),
                Pick<&WandRow::charges>("charges", "the charges written at the end",
                                        table_choices::kCharges)))
        .startsItemOf(MagicCategory::wandStaffRod);

inline constexpr auto kStaffElements = MakeTable<TextRow>(
    "staff-elements", "the element of a staff of an element", wand_table::kStaffElements, kOneDie,
    15, Columns(Text<&TextRow::text>("text", "the element, as shown")));

using misc_item_table::MiscRow;

inline constexpr auto kMiscItems =
    MakeTable<MiscRow>("misc-items", "a miscellaneous magic item", misc_item_table::kMiscItems,
                       kOneDie, 60,
                       Columns(Text<&MiscRow::text>("text", "the item, as shown")
                                   .blankAfter<MiscFollowUp>("when follow_up is not empty"),
                               Pick<&MiscRow::kind>("follow_up", "what is written after the text",
                                                    table_choices::kMiscFollowUps)))
        .startsItemOf(MagicCategory::miscItem);

inline constexpr auto kOintments = MakeTable<TextRow>(
    "ointments", "the kind of an ointment", misc_item_table::kOintments, kOneDie, 19,
    Columns(Text<&TextRow::text>("text", "the kind, as shown after \"ointment of\"")));

inline constexpr auto kTalismanElements =
    MakeTable<TextRow>("talisman-elements", "the element of a talisman of elemental travel",
                       misc_item_table::kTalismanElements, kOneDie, 19,
                       Columns(Text<&TextRow::text>("text", "the element, as shown")));

using potion_table::PotionRow;

inline constexpr auto kPotions =
    MakeTable<PotionRow>(
        "potions", "a potion", potion_table::kPotions, kOneDie, 38,
        Columns(Text<&PotionRow::text>("text", "the potion, as shown")
                    .blankAfter<Delusion>("when follow_up is delusion"),
                Pick<&PotionRow::followUp>("follow_up", "what is written after the text",
                                           table_choices::kPotionFollowUps)))
        .startsItemOf(MagicCategory::potion);

constexpr auto PotionFollowUp(std::string_view name, std::string_view decides,
                              Table<TextRow> rows) {
    return MakeTable<TextRow>(name, decides, rows, kOneDie, 41,
                              Columns(Text<&TextRow::text>("text", "written after the potion")
                                          .blankBefore<Always>("whatever the row")));
}

inline constexpr auto kPotionAntidotes = PotionFollowUp(
    "potion-antidotes", "the strength of a potion of antidote", potion_table::kAntidoteStrength);
inline constexpr auto kPotionDefense = PotionFollowUp(
    "potion-defense", "the bonus of a potion of defense", potion_table::kDefenseBonus);
inline constexpr auto kPotionDragons = PotionFollowUp(
    "potion-dragons", "the colour of the dragons a potion of dragon control commands",
    potion_table::kDragonColour);
inline constexpr auto kPotionElements = PotionFollowUp(
    "potion-elements", "the element of a potion of elemental form", potion_table::kElement);
inline constexpr auto kPotionGiants =
    PotionFollowUp("potion-giants", "the kind of giant a potion of giant control commands",
                   potion_table::kGiantKind);

using scroll_table::ScrollRow;
using scroll_table::SpellCountRow;
using scroll_table::SpellListRow;

inline constexpr auto kScrolls =
    MakeTable<ScrollRow>(
        "scrolls", "a scroll", scroll_table::kScrolls, kOneDie, 40,
        Columns(Text<&ScrollRow::text>("text", "the scroll, as shown")
                    .blankAfter<ScrollFollowUp>("when follow_up is not empty"),
                Pick<&ScrollRow::followUp>("follow_up", "what is written after the text",
                                           table_choices::kScrollFollowUps)))
        .startsItemOf(MagicCategory::scroll);

inline constexpr auto kScrollCurses =
    MakeTable<TextRow>("scroll-curses", "the curse of a cursed scroll", scroll_table::kCurses,
                       kOneDie, 63, Columns(Text<&TextRow::text>("text", "the curse")));

inline constexpr auto kScrollSpellCatching = MakeTable<TextRow>(
    "scroll-spell-catching", "the spell levels a scroll of spell catching catches",
    scroll_table::kCaughtLevels, kOneDie, 54,
    Columns(Text<&TextRow::text>("text", "the levels, as shown")));

inline constexpr auto kScrollSpellCounts = MakeTable<SpellCountRow>(
    "scroll-spell-counts", "the number of spells on a spell scroll",
    scroll_table::kSpellsOnSpellScroll, kOneDie, 0,
    Columns(Number<&SpellCountRow::spells>("spells", "the number of spells", 1, 9)));

inline constexpr auto kScrollSpellLists = MakeTable<SpellListRow>(
    "scroll-spell-lists", "the spell list a scroll's spells come from", scroll_table::kSpellLists,
    kOneDie, 0,
    Columns(Pick<&SpellListRow::list>("list", "the spell list", table_choices::kSpellLists)));

using spell_tables::SpellLevelRow;

constexpr auto SpellLevels(std::string_view name, std::string_view decides,
                           Table<SpellLevelRow> rows, std::span<const ChoiceDef> levels) {
    return MakeTable<SpellLevelRow>(
        name, decides, rows, kOneDie, 0,
        Columns(Pick<&SpellLevelRow::level>("level", "the spell's level", levels)));
}
constexpr RollDef SpellDie(int listDie) {
    RollDef roll;
    roll.listDie = listDie;
    return roll;
}

inline constexpr auto kMagicUserLevels =
    SpellLevels("magic-user-levels", "the level of a magic-user spell on a scroll",
                spell_tables::kMagicUserLevels, table_choices::kMagicUserLevels);

inline constexpr auto kMagicUserSpells = MakeSeries<TextRow>(
    "magic-user-spells",
    {"magic-user-spells-1", "magic-user-spells-2", "magic-user-spells-3", "magic-user-spells-4",
     "magic-user-spells-5", "magic-user-spells-6", "magic-user-spells-7", "magic-user-spells-8",
     "magic-user-spells-9"},
    {"a magic-user spell of level 1", "a magic-user spell of level 2",
     "a magic-user spell of level 3", "a magic-user spell of level 4",
     "a magic-user spell of level 5", "a magic-user spell of level 6",
     "a magic-user spell of level 7", "a magic-user spell of level 8",
     "a magic-user spell of level 9"},
    {spell_tables::kMagicUserLevel1, spell_tables::kMagicUserLevel2, spell_tables::kMagicUserLevel3,
     spell_tables::kMagicUserLevel4, spell_tables::kMagicUserLevel5, spell_tables::kMagicUserLevel6,
     spell_tables::kMagicUserLevel7, spell_tables::kMagicUserLevel8,
     spell_tables::kMagicUserLevel9},
    SpellDie(spell_tables::kMagicUserSpellDie), 48,
    Columns(Text<&TextRow::text>("text", "the spell, as shown")
                .blankAfter<Always>("whatever the row")));

inline constexpr auto kClericLevels =
    SpellLevels("cleric-levels", "the level of a cleric spell on a scroll",
                spell_tables::kClericLevels, table_choices::kClericLevels);

inline constexpr auto kClericSpells = MakeSeries<TextRow>(
    "cleric-spells",
    {"cleric-spells-1", "cleric-spells-2", "cleric-spells-3", "cleric-spells-4", "cleric-spells-5",
     "cleric-spells-6", "cleric-spells-7"},
    {"a cleric spell of level 1", "a cleric spell of level 2", "a cleric spell of level 3",
     "a cleric spell of level 4", "a cleric spell of level 5", "a cleric spell of level 6",
     "a cleric spell of level 7"},
    {spell_tables::kClericLevel1, spell_tables::kClericLevel2, spell_tables::kClericLevel3,
     spell_tables::kClericLevel4, spell_tables::kClericLevel5, spell_tables::kClericLevel6,
     spell_tables::kClericLevel7},
    SpellDie(spell_tables::kClericSpellDie), 48,
    Columns(Text<&TextRow::text>("text", "the spell, as shown")));

inline constexpr auto kDruidLevels =
    SpellLevels("druid-levels", "the level of a druid spell on a scroll",
                spell_tables::kDruidLevels, table_choices::kDruidLevels);

inline constexpr auto kDruidSpells = MakeSeries<TextRow>(
    "druid-spells",
    {"druid-spells-1", "druid-spells-2", "druid-spells-3", "druid-spells-4", "druid-spells-5",
     "druid-spells-6", "druid-spells-7"},
    {"a druid spell of level 1", "a druid spell of level 2", "a druid spell of level 3",
     "a druid spell of level 4", "a druid spell of level 5", "a druid spell of level 6",
     "a druid spell of level 7"},
    {spell_tables::kDruidLevel1, spell_tables::kDruidLevel2, spell_tables::kDruidLevel3,
     spell_tables::kDruidLevel4, spell_tables::kDruidLevel5, spell_tables::kDruidLevel6,
     spell_tables::kDruidLevel7},
    SpellDie(spell_tables::kDruidSpellDie), 48,
    Columns(Text<&TextRow::text>("text", "the spell, as shown")));

}  // namespace table_entries

inline constexpr std::tuple kTableList{
    table_entries::kGemClasses,
    table_entries::kGemSpecials,
    table_entries::kGemKinds,
    table_entries::kTristalColours,
    table_entries::kGemSizes,
    table_entries::kGemPurities,
    table_entries::kJewelryValues,
    table_entries::kJewelryNames,
    table_entries::kSpecialTreasures,
    table_entries::kMagicCategories,
    table_entries::kSwordExtraBonus,
    table_entries::kWeaponExtraBonus,
    table_entries::kEnemyKinds,
    table_entries::kWeaponTalents,
    table_entries::kMissileWeaponsBelow9,
    table_entries::kMissileWeaponKinds,
    table_entries::kAmmunitionBonus,
    table_entries::kLauncherBonus,
    table_entries::kLauncherRanges,
    table_entries::kAmmunitionTalents,
    table_entries::kSwordsBelow9,
    table_entries::kSwordKinds,
    table_entries::kOtherWeaponsBelow9,
    table_entries::kOtherWeaponKinds,
    table_entries::kWeaponBonus,
    table_entries::kArmorSizes,
    table_entries::kArmorKinds,
    table_entries::kArmorBonus,
    table_entries::kArmorPowers,
    table_entries::kRings,
    table_entries::kRingElements,
    table_entries::kRingWishes,
    table_entries::kWandsStavesRods,
    table_entries::kStaffElements,
    table_entries::kMiscItems,
    table_entries::kOintments,
    table_entries::kTalismanElements,
    table_entries::kPotions,
    table_entries::kPotionAntidotes,
    table_entries::kPotionDefense,
    table_entries::kPotionDragons,
    table_entries::kPotionElements,
    table_entries::kPotionGiants,
    table_entries::kScrolls,
    table_entries::kScrollCurses,
    table_entries::kScrollSpellCatching,
    table_entries::kScrollSpellCounts,
    table_entries::kScrollSpellLists,
    table_entries::kMagicUserLevels,
    table_entries::kMagicUserSpells,
    table_entries::kClericLevels,
    table_entries::kClericSpells,
    table_entries::kDruidLevels,
    table_entries::kDruidSpells,
};

inline constexpr std::size_t kTableDefCount = std::tuple_size_v<decltype(kTableList)>;

// ---- Finding a table by its name --------------------------------------------

struct TableIndex {
    std::size_t def;
    std::size_t member;
};

template <std::size_t... I>
constexpr TableIndex FindTableIn(std::string_view name, bool series, std::index_sequence<I...>) {
    TableIndex found{kTableDefCount, 0};
    const auto look = [&](const auto& def, std::size_t index) {
        if (series) {
            if (!def.series.empty() && def.series == name) {
                found = {index, 0};
            }
            return;
        }
        for (std::size_t member = 0; member < def.names.size(); ++member) {
            if (def.names[member] == name) {
                found = {index, member};
            }
        }
    };
    (look(std::get<I>(kTableList), I), ...);
    return found;
}

constexpr TableIndex FindTable(std::string_view name, bool series = false) {
    return FindTableIn(name, series, std::make_index_sequence<kTableDefCount>{});
}

// Every name once, every series' name the start of its tables' names.
constexpr bool NamesAreSound() {
    bool sound = true;
    std::apply(
        [&](const auto&... def) {
            const auto check = [&](const auto& one) {
                for (std::string_view name : one.names) {
                    int times = 0;
                    std::apply(
                        [&](const auto&... other) {
                            const auto count = [&](const auto& another) {
                                for (std::string_view otherName : another.names) {
                                    times += otherName == name ? 1 : 0;
                                }
                            };
                            (count(other), ...);
                        },
                        kTableList);
                    sound = sound && times == 1 &&
                            (one.series.empty() || name.substr(0, one.series.size()) == one.series);
                }
                for (const auto& column : one.columns) {
                    sound = sound && column.get != nullptr && column.set != nullptr &&
                            (column.kind != CellKind::text || column.text != nullptr);
                }
            };
            (check(def), ...);
        },
        kTableList);
    return sound;
}
static_assert(NamesAreSound());

}  // namespace orv
