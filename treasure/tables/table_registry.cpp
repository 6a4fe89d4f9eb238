/*
 * Describes treasure tables as data and writes a table out as commented, tab-separated text.
 * TableDefinitions runs the Add functions in a fixed order; each hands Add a name, a roll, a room,
 * a place in RollTables and a list of columns, and Add wraps these in a RowTable. RowTable hides
 * the row type behind TableDefinition: rowsIn turns typed rows into plain cells, while check and
 * install turn cells back into typed rows. The constructor reads the built-in tables, so
 * BuiltInTables must work before a definition is made. ExportedTable needs only the
 * TableDefinition interface, and cells and columns are matched by position throughout.
 */
#include "treasure/tables/table_registry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

#include "treasure/magic/allotment.h"

namespace orv {

namespace {

// ---- Columns bound to the fields of a row ---------------------------------

template <typename T>
struct MemberOf;
// Takes a pointer-to-member type apart into the class and the type of the field. The primary
// template has no body, so naming a column with something other than a data member stops the build
// instead of misbehaving at run time.
template <typename C, typename T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
// Lets a column be declared from the member alone: Text<&TextRow::text> works out that it belongs
// to TextRow, and a column put in the list of another row type does not compile.
template <auto Member>
using RowOf = typename MemberOf<decltype(Member)>::Class;
template <auto Member>
using FieldOf = typename MemberOf<decltype(Member)>::Type;

// The limits stay 0 to 0 for text and choice columns, where AddColumnComment does not look at
// them. The callers here pass string literals for name and meaning, so views of them stay valid
// for the whole run; a name built at run time would not have that guarantee.
ColumnInfo MakeColumn(std::string_view name, std::string_view meaning, CellKind kind, long low = 0,
                      long high = 0) {
    ColumnInfo column;
    column.name = name;
    column.meaning = meaning;
    column.kind = kind;
    column.low = low;
    column.high = high;
    return column;
}

// Ties the description of a column to the two conversions of its field. Plain function pointers
// are enough, since the member is a template argument and the lambdas capture nothing.
template <typename Row>
struct Column {
    ColumnInfo info;
    // Receives the storage in every column kind so that the signatures match, though only text
    // columns use it.
    void (*set)(Row& row, const CellValue& cell, TableStorage& storage);
    CellValue (*get)(const Row& row);
};

// A text goes through storage.keep on its way into the row, and the field takes what keep returns
// rather than the cell's own string. Going the other way, the cell gets its own copy as a
// std::string.
template <auto Member>
Column<RowOf<Member>> Text(std::string_view name, std::string_view meaning) {
    using Row = RowOf<Member>;
    return {MakeColumn(name, meaning, CellKind::text),
            [](Row& row, const CellValue& cell, TableStorage& storage) {
                row.*Member = storage.keep(cell.text);
            },
            [](const Row& row) { return CellValue{std::string(row.*Member)}; }};
}

// A whole number. The limits are only recorded here for others to read: the setter casts without
// testing, so low and high must lie within what the field's own type can hold, or the value
// changes on the way in.
template <auto Member>
Column<RowOf<Member>> Number(std::string_view name, std::string_view meaning, long low, long high) {
    using Row = RowOf<Member>;
    return {MakeColumn(name, meaning, CellKind::number, low, high),
            [](Row& row, const CellValue& cell, TableStorage&) {
                row.*Member = static_cast<FieldOf<Member>>(cell.number);
            },
            [](const Row& row) {
                // CellValue is filled by position: text, number, decimal, choice. The empty braces
                // stand for the text, and reordering the members of CellValue would break these
                // getters.
                return CellValue{{}, static_cast<long>(row.*Member)};
            }};
}

// A fractional number, such as a factor of 1.5. The limits are still whole numbers, because
// ColumnInfo shares them with the number columns.
template <auto Member>
Column<RowOf<Member>> Decimal(std::string_view name, std::string_view meaning, long low,
                              long high) {
    using Row = RowOf<Member>;
    return {MakeColumn(name, meaning, CellKind::decimal, low, high),
            [](Row& row, const CellValue& cell, TableStorage&) { row.*Member = cell.decimal; },
            [](const Row& row) {
                return CellValue{{}, 0, row.*Member};
            }};
}

// A field with a fixed set of values, each written as a name. The field may be an enum, a flag or
// an integer, since its value passes through int both ways; so a Choice must carry exactly the int
// that the field casts to, or CellText finds no name for it.
template <auto Member>
Column<RowOf<Member>> Pick(std::string_view name, std::string_view meaning,
                           std::vector<Choice> choices) {
    using Row = RowOf<Member>;
    ColumnInfo info = MakeColumn(name, meaning, CellKind::choice);
    info.choices = std::move(choices);
    return {std::move(info),
            [](Row& row, const CellValue& cell, TableStorage&) {
                row.*Member = static_cast<FieldOf<Member>>(cell.choice);
            },
            [](const Row& row) {
                return CellValue{{}, 0, 0, static_cast<int>(row.*Member)};
            }};
}

// Clears only the shown flag. ExportedTable does not consult it, so such a column is still written
// to the exported table and has its place in the cell order.
template <typename Row>
Column<Row> NotShown(Column<Row> column) {
    column.info.shown = false;
    return column;
}

// Where a table stands in the set of tables.
template <typename Row>
struct Slot {
    // A std::function rather than a function pointer as in Column, because the member, and for
    // arrays the index too, is captured at run time.
    std::function<Table<Row>(const RollTables&)> get;
    std::function<void(RollTables&, Table<Row>)> put;
};

// Place of a table that is a member of RollTables by itself. The pointer to member names no
// particular RollTables, so one Slot can read the built-in set and write into another.
template <typename Row>
Slot<Row> At(Table<Row> RollTables::*member) {
    return {[member](const RollTables& tables) { return tables.*member; },
            [member](RollTables& tables, Table<Row> rows) { tables.*member = rows; }};
}

// Place of one table in an array member, such as the bonus tables. The index is zero-based and is
// not tested, so the loops that call this must stay below N.
template <typename Row, std::size_t N>
Slot<Row> At(std::array<Table<Row>, N> RollTables::*member, std::size_t index) {
    return {
        [member, index](const RollTables& tables) { return (tables.*member)[index]; },
        [member, index](RollTables& tables, Table<Row> rows) { (tables.*member)[index] = rows; }};
}

// The second argument holds the line of each row, at the same position as the row, so that a
// problem can point to where the row came from. An empty function means the table has no check as
// a whole.
template <typename Row>
using RowCheck =
    std::function<std::vector<RowProblem>(const std::vector<Row>&, const std::vector<int>&)>;

// Looks for spaces only, not tabs. The test for empty comes first because front and back are
// undefined on an empty view.
bool HasEdgeBlank(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

// Carries out the TableDefinition interface for one row type. It holds no rows itself: they live
// in the RollTables passed to each call, so one definition serves any number of table sets.
template <typename Row>
class RowTable final : public TableDefinition {
  public:
    RowTable(TableInfo info, Slot<Row> slot, std::vector<Column<Row>> columns, RowCheck<Row> check)
        : TableDefinition(std::move(info)),
          slot_(std::move(slot)),
          columns_(std::move(columns)),
          check_(std::move(check)) {
        // Whether a column keeps the blanks at the ends of its cells is learned from the built-in
        // rows, not declared. One row with such a blank is enough: a size word stored as "large "
        // would mark the column, and trimming it would glue the word to what follows.
        const Table<Row> builtIn = slot_.get(BuiltInTables());
        for (const Column<Row>& column : columns_) {
            ColumnInfo columnInfo = column.info;
            for (const Row& row : builtIn) {
                if (columnInfo.kind == CellKind::text && HasEdgeBlank(column.get(row).text)) {
                    columnInfo.keepsBlanks = true;
                }
            }
            // Keeps info_.columns in the order of columns_, so that cell i, info_.columns[i] and
            // columns_[i] mean the same column in rowsIn, rowsOf and ExportedTable.
            info_.columns.push_back(std::move(columnInfo));
        }
    }

    std::vector<CellRow> rowsIn(const RollTables& tables) const override {
        std::vector<CellRow> rows;
        for (const Row& row : slot_.get(tables)) {
            // The line is 0 because these rows come from tables in memory and not from lines of a
            // file.
            CellRow cells{0, row.low, row.high, {}};
            for (const Column<Row>& column : columns_) {
                cells.cells.push_back(column.get(row));
            }
            rows.push_back(std::move(cells));
        }
        return rows;
    }

    // Builds typed rows only to look at them; nothing is installed. Cells must already be
    // converted and of the right number, since rowsOf does not test them.
    std::vector<RowProblem> check(const std::vector<CellRow>& rows) const override {
        if (!check_) {
            return {};
        }
        // Holds the texts of the trial rows. It must stay alive until check_ has returned, because
        // the rows may refer to texts kept in it.
        TableStorage scratch;
        std::vector<int> lines;
        for (const CellRow& row : rows) {
            lines.push_back(row.line);
        }
        return check_(rowsOf(rows, scratch), lines);
    }

    // Fills the storage in two steps, first with the texts through the column setters, then with
    // the finished rows, and puts the resulting table in its slot. It does not run check itself,
    // so a caller who wants the check must make that call first.
    void install(const std::vector<CellRow>& rows, TableStorage& storage,
                 RollTables& tables) const override {
        slot_.put(tables, storage.keep(rowsOf(rows, storage)));
    }

  private:
    // Needs at least as many cells in each CellRow as there are columns, in column order; the
    // index is not tested. The storage is the caller's, so check can pass a short-lived one and
    // install the one that stays with the tables.
    std::vector<Row> rowsOf(const std::vector<CellRow>& cellRows, TableStorage& storage) const {
        std::vector<Row> rows;
        for (const CellRow& cells : cellRows) {
            // The braces set each field to zero first, so a field that has no column gets a
            // defined value. The roll range is copied apart from the columns, because low and high
            // belong to every row type used here.
            Row row{};
            row.low = cells.low;
            row.high = cells.high;
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                columns_[i].set(row, cells.cells[i], storage);
            }
            rows.push_back(row);
        }
        return rows;
    }

    Slot<Row> slot_;
    std::vector<Column<Row>> columns_;
    RowCheck<Row> check_;
};

using Definitions = std::vector<std::unique_ptr<TableDefinition>>;

// Callers name the row type outright, which lets a braced list of columns, a plain function or a
// lambda convert to the parameter types. The empty braces in TableInfo are its columns, which the
// RowTable constructor fills in.
template <typename Row>
void Add(Definitions& definitions, std::string name, std::string decides, RollRule roll, int room,
         Slot<Row> slot, std::vector<Column<Row>> columns, RowCheck<Row> check = {}) {
    definitions.push_back(std::make_unique<RowTable<Row>>(
        TableInfo{std::move(name), std::move(decides), std::move(roll), room, {}}, std::move(slot),
        std::move(columns), std::move(check)));
}

// The fields are the words for the reader, the lowest roll, the highest roll and whether weights
// may replace the rolls. Die(100) gives "d100", 1 to 100, with weights allowed.
RollRule Die(int sides) {
    return {"d" + std::to_string(sides), 1, sides, true};
}

// The rows must cover -10 to 100, so ranges may start below zero. Weights are not offered, since a
// weighted table is rolled with one plain die from 1 to the sum, which leaves no place for
// modifiers.
RollRule BelowLevel9Percent() {
    return {"d100 plus modifiers: -10 to 100 (10 less for characters below level 9)", -10, 100,
            false};
}

// Screen columns a row's texts have. A text that stands alone on its line
// has one column less than the screen, so that it never wraps.
constexpr int kWholeLine = 79;

// Values the program counts in 16 bits, and bonuses written as "+N".
constexpr long kLargestCount = 32767;
// Holds the bonus to two digits. The bonus is no text cell and so does not count toward a table's
// room.
constexpr long kLargestBonus = 99;
// Upper limit of the values of gems and jewelry in gp, which are larger than the 16-bit limit
// above allows.
constexpr long kLargestValue = 1000000;

// ---- Checks of a table as a whole -------------------------------------------

template <typename Row, typename Kind>
std::vector<RowProblem> NeedsRowOtherThan(const std::vector<Row>& rows, Kind Row::*kind,
                                          Kind delusion, std::string_view what) {
    // One row with another kind is enough to end the search. With no rows at all the loop does not
    // run and the problem is reported as well.
    for (const Row& row : rows) {
        if (row.*kind != delusion) {
            return {};
        }
    }
    return {RowProblem{0, "follow_up",
                       "every row is a delusion, so the roll would never end (give at least "
                       "one row another " +
                           std::string(what) + ")"}};
}

// Guards the rolls that repeat until a wanted category turns up, which would never stop on a table
// without it, and then compares the texts of rows that share a category. Problems are collected,
// so one call can report several.
std::vector<RowProblem> CheckCategories(const std::vector<category_table::CategoryRow>& rows,
                                        const std::vector<int>& lines) {
    using enum MagicCategory;
    std::vector<RowProblem> problems;
    // True as soon as one row has one of the wanted categories; how wide the row's range is plays
    // no part.
    const auto any = [&rows](std::initializer_list<MagicCategory> wanted) {
        for (const category_table::CategoryRow& row : rows) {
            for (MagicCategory category : wanted) {
                if (row.category == category) {
                    return true;
                }
            }
        }
        return false;
    };
    // Missile weapons are in neither this list nor the next one, so a table giving only those is
    // reported twice.
    if (!any({armor, sword, otherWeapon})) {
        problems.push_back({0, "category",
                            "no row gives armor, a sword or an other weapon, which treasure type "
                            "B rolls until it gets one (keep at least one such row)"});
    }
    // Armor counts for both tests: a table whose only category is armor passes the two of them.
    if (!any({armor, potion, scroll, ring, wandStaffRod, miscItem})) {
        problems.push_back({0, "category",
                            "no row gives an item other than a weapon, which treasure type F "
                            "rolls until it gets three (keep at least one such row)"});
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t first = 0; first < i; ++first) {
            if (rows[first].category == rows[i].category && rows[first].text != rows[i].text) {
                problems.push_back(
                    {lines[i], "text",
                     "the rows of one category are written with one text, and line " +
                         std::to_string(lines[first]) + " gives this category another (give " +
                         "both the same text)"});
                // Leaves after the first mismatch, so a row is reported once however many earlier
                // rows differ from it.
                break;
            }
        }
    }
    return problems;
}

// The column limits test dice, sides, add and times one by one; only together do they show how
// large the value can get, which is why this check looks at whole rows.
std::vector<RowProblem> CheckSpecialValues(
    const std::vector<special_treasure_table::SpecialTreasureRow>& rows,
    const std::vector<int>& lines) {
    std::vector<RowProblem> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Takes the highest face on every die. 4 dice of 6 sides with 0 added and times 1000 reach
        // 24000 and pass; 6 such dice reach 36000, above 32767, and are reported. The cast makes
        // the whole product be computed in long.
        const long highest = (static_cast<long>(row.dice) * row.sides + row.add) * row.times;
        if (highest > kLargestCount) {
            problems.push_back({lines[i], "times",
                                "the value can reach " + std::to_string(highest) +
                                    " gp, more than the " + std::to_string(kLargestCount) +
                                    " the program counts (make the dice or times smaller)"});
        }
    }
    return problems;
}

// ---- The choices of the steering columns ------------------------------------

// ---- The tables -------------------------------------------------------------

void AddGemTables(Definitions& d) {
    using namespace gem_tables;
    // The classes are numbered from 1 in the cells but from 0 in the rows: group 0 is written "1"
    // and leads to gem-kinds-1. The loop further down builds the table names with the same shift,
    // and the two must stay in step.
    std::vector<Choice> classes;
    for (std::size_t group = 0; group < kClassGroups; ++group) {
        const std::string number = std::to_string(group + 1);
        classes.push_back({number, static_cast<int>(group), "a kind from gem-kinds-" + number});
    }
    classes.push_back(
        {"special", static_cast<int>(kSpecialGem), "a special gem: gem-specials is rolled"});
    // An empty name stands for an empty cell, which is how these tables write the choice that
    // gives nothing.
    classes.push_back({"", static_cast<int>(kNoGem), "no gem"});
    Add<GroupRow>(d, "gem-classes", "the value class of each gem of a hoard", BelowLevel9Percent(),
                  0, At(&RollTables::gemClasses),
                  {Pick<&GroupRow::group>("class", "the gem's class", classes)});

    // A d4 whose rows give one of two kinds or nothing. No texts are involved, so the room is 0
    // and the export leaves out its lines about texts.
    Add<SpecialRow>(d, "gem-specials", "whether a special gem is a starstone or a tristal", Die(4),
                    0, At(&RollTables::gemSpecials),
                    {Pick<&SpecialRow::kind>(
                        "special", "the special gem",
                        {{"starstone", static_cast<int>(SpecialGem::starstone),
                          "a starstone, worth 10 gp and a d1000 less 1"},
                         {"tristal", static_cast<int>(SpecialGem::tristal),
                          "a tristal, its colour from tristal-colours, worth 10 and a d100 less "
                          "1 hundred gp"},
                         {"", static_cast<int>(SpecialGem::none), "no gem"}})});

    // The die of each class's kinds, by zero-based group: class 1 rolls a d3 and class 3 a d5. If
    // kClassGroups grew without a new entry here, the build would still succeed and the missing
    // die would be 0.
    static constexpr std::array<int, kClassGroups> kDice{3, 3, 5, 3, 4, 3, 4};
    for (std::size_t group = 0; group < kClassGroups; ++group) {
        const std::string number = std::to_string(group + 1);
        Add<GemKindRow>(d, "gem-kinds-" + number,
                        "the kind of a gem of class " + number + " and its value",
                        Die(kDice[group]), 24, At(&RollTables::gemKinds, group),
                        {Text<&GemKindRow::text>("text", "the gem's name, as shown"),
                         Number<&GemKindRow::baseValue>("value_gp", "the value of one gem in gp", 0,
                                                        kLargestValue)});
    }
    Add<TextRow>(d, "tristal-colours", "the colour of a tristal", Die(3), 17,
                 At(&RollTables::tristalColours),
                 {Text<&TextRow::text>("text", "the colour, as shown before \"tristal(s)\"")});

    // Sizes and purities have the same die, room and columns, so a change here reaches both. The
    // lambda holds d by reference, which is fine because it is used only within this function.
    const auto variation = [&d](std::string name, std::string decides,
                                Table<VariationRow> RollTables::*slot, std::string_view word) {
        Add<VariationRow>(
            d, std::move(name), std::move(decides), Die(15), 13, At(slot),
            {Text<&VariationRow::text>("text", word),
             Decimal<&VariationRow::factor>("factor", "what the value is multiplied by", 0, 10),
             Pick<&VariationRow::rounded>(
                 "rounded", "whether the value is rounded to a whole number at once",
                 {{"yes", 1, "rounded, halves away from zero"},
                  {"", 0, "not rounded: the listing rounds what is left"}})});
    };
    variation("gem-sizes", "the size of a kind of gem and what it does to the value",
              &RollTables::gemSizes,
              "the size word, with its blank (empty: no word, when \"Variate Gem Size\" is asked)");
    variation("gem-purities", "the purity of a kind of gem and what it does to the value",
              &RollTables::gemPurities,
              "the purity word, with its blank (empty: no word, when \"Variate Gem Purity\" is "
              "asked)");
}

void AddJewelryTables(Definitions& d) {
    using namespace jewelry_tables;
    // The text is what is displayed and value_gp is what is added up. They are separate cells and
    // no check compares them, so an edit to one has to be carried over to the other by hand.
    Add<JewelryValueRow>(
        d, "jewelry-values", "the value of a piece of jewelry and the list its name comes from",
        BelowLevel9Percent(), 15, At(&RollTables::jewelryValues),
        {Text<&JewelryValueRow::text>("text", "the value, as shown before \" gp\""),
         Number<&JewelryValueRow::valueGp>("value_gp", "the value in gp, as counted", 0,
                                           kLargestValue),
         Pick<&JewelryValueRow::names>(
             "names", "the list the piece's name comes from",
             {{"cheap", static_cast<int>(NameList::cheap), "jewelry-names-cheap"},
              {"fine", static_cast<int>(NameList::fine), "jewelry-names-fine"},
              {"precious", static_cast<int>(NameList::precious), "jewelry-names-precious"},
              {"", static_cast<int>(NameList::none), "a piece without a name"}})});
    // These names, the worths below and the tables in jewelryNames go together by position: index
    // 0 is "cheap", below 4000 gp. The names also have to match the meanings of the choices of
    // jewelry-values above, which send the reader to these tables.
    static constexpr std::array<std::string_view, 3> kLists{"cheap", "fine", "precious"};
    static constexpr std::array<std::string_view, 3> kWorth{
        "worth less than 4000 gp", "worth 4000 to 14999 gp", "worth 15000 gp or more"};
    for (std::size_t list = 0; list < kLists.size(); ++list) {
        Add<TextRow>(d, "jewelry-names-" + std::string(kLists[list]),
                     "the name of a piece of jewelry " + std::string(kWorth[list]), Die(10), 30,
                     At(&RollTables::jewelryNames, list),
                     {Text<&TextRow::text>("text", "the name, as shown")});
    }
}

void AddSpecialTreasureTable(Definitions& d) {
    using special_treasure_table::SpecialTreasureRow;
    // The value is the dice plus add, then multiplied by times. Sides start at 1 even though dice
    // may be 0, so a row with a fixed value, written with add alone, still names a die that
    // exists. The room of 67 is shared by the texts of a row.
    Add<SpecialTreasureRow>(
        d, "special-treasures",
        "a special treasure (books, furs, incense, perfume, rugs, silk, skins, spice, "
        "statuettes, wine), its value and its units",
        Die(100), 67, At(&RollTables::specialTreasures),
        {Text<&SpecialTreasureRow::text>("text", "the name, as shown"),
         Number<&SpecialTreasureRow::dice>("dice", "how many dice the value rolls", 0, 100),
         Number<&SpecialTreasureRow::sides>("sides", "the sides of those dice", 1, kLargestCount),
         Number<&SpecialTreasureRow::add>("add", "added to the dice", 0, kLargestCount),
         Number<&SpecialTreasureRow::times>(
             "times", "what the sum is multiplied by: the value in gp", 1, kLargestCount),
         Number<&SpecialTreasureRow::unitsDie>(
             "units_die", "the die of the number of units (0: not sold by the unit)", 0, 1000),
         Text<&SpecialTreasureRow::unitsBefore>("units_before",
                                                "written after the value, before the units"),
         Text<&SpecialTreasureRow::unitsAfter>("units_after", "written after the units"),
         NotShown(
             Text<&SpecialTreasureRow::unit>("unit", "one unit, as the JSON of --roll names it"))},
        CheckSpecialValues);
}

// The meanings of the choices are names of other tables registered here, so renaming a table means
// changing its mention too. CheckCategories runs on the complete rows, as its rules concern
// several rows at once.
void AddCategoryTable(Definitions& d) {
    using category_table::CategoryRow;
    using enum MagicCategory;
    Add<CategoryRow>(d, "magic-categories", "the category of each magic item a table roll allots",
                     Die(100), 20, At(&RollTables::magicCategories),
                     {Pick<&CategoryRow::category>(
                          "category", "the item's category",
                          {{"potion", static_cast<int>(potion), "potions"},
                           {"scroll", static_cast<int>(scroll), "scrolls"},
                           {"wand-staff-rod", static_cast<int>(wandStaffRod), "wands-staves-rods"},
                           {"ring", static_cast<int>(ring), "rings"},
                           {"misc-item", static_cast<int>(miscItem), "misc-items"},
                           {"armor", static_cast<int>(armor), "armor-kinds"},
                           {"missile-weapon", static_cast<int>(missileWeapon),
                            "missile-weapons-below-9 or missile-weapon-kinds"},
                           {"sword", static_cast<int>(sword), "swords-below-9 or sword-kinds"},
                           {"other-weapon", static_cast<int>(otherWeapon),
                            "other-weapons-below-9 or other-weapon-kinds"},
                           {"", static_cast<int>(none), "no item (the roll does not count)"}}),
                      Text<&CategoryRow::text>(
                          "text", "written ahead of each item of the category, with its blank")},
                     CheckCategories);
}

// Shared by sword-kinds and other-weapon-kinds, so both accept the same names. A new vector is
// made for each call because Pick moves the choices into its column. The meanings name the
// weapon-bonus tables that AddWeaponTables registers.
std::vector<Choice> WeaponBonusChoices() {
    return {{"50", static_cast<int>(WeaponBonus::table50), "weapon-bonus-50"},
            {"60", static_cast<int>(WeaponBonus::table60), "weapon-bonus-60"},
            {"70", static_cast<int>(WeaponBonus::table70), "weapon-bonus-70"},
            {"", static_cast<int>(WeaponBonus::none),
             "no bonus: the text alone, without a bonus or an extra property"}};
}

void AddWeaponTables(Definitions& d) {
    using namespace weapon_special_tables;
    using namespace missile_weapon_tables;
    // The two tables differ in name, purpose and slot only. A bonus of 0 is a valid cell with a
    // meaning of its own, a talent in place of a bonus, so the lower limit must stay 0.
    const auto extraBonus = [&d](std::string name, std::string decides,
                                 Table<ExtraBonusRow> RollTables::*slot) {
        Add<ExtraBonusRow>(
            d, std::move(name), std::move(decides), Die(100), 0, At(slot),
            {Number<&ExtraBonusRow::extraBonus>(
                "extra_bonus", "the bonus against an enemy kind (0: a talent instead)", 0,
                kLargestBonus)});
    };
    extraBonus("sword-extra-bonus",
               "whether a sword's extra property is a bonus against an enemy kind, and how much",
               &RollTables::swordExtraBonus);
    extraBonus("weapon-extra-bonus",
               "whether the extra property of a launcher or an other weapon is a bonus against an "
               "enemy kind, and how much",
               &RollTables::weaponExtraBonus);
    Add<TextRow>(d, "enemy-kinds", "the enemy kind a weapon's extra bonus counts against", Die(100),
                 30, At(&RollTables::enemyKinds),
                 {Text<&TextRow::text>("text", "the enemy kind, as shown after \" vs \"")});
    Add<TextRow>(d, "weapon-talents", "the talent of a weapon", Die(100), 30,
                 At(&RollTables::weaponTalents),
                 {Text<&TextRow::text>("text", "the talent, as shown")});

    // The quantity is stored as a choice and not as a text, because the number is rolled anew for
    // each find; the text then follows the number.
    Add<SimpleMissileRow>(d, "missile-weapons-below-9",
                          "a missile weapon for characters below level 9", Die(100), 77,
                          At(&RollTables::simpleMissiles),
                          {Pick<&SimpleMissileRow::quantity>(
                               "quantity", "a number of pieces written just before the text",
                               {{"2d10", static_cast<int>(Quantity::kQ1), "two d10"},
                                {"2d6", static_cast<int>(Quantity::kQ2), "two d6"},
                                {"2d4", static_cast<int>(Quantity::kQ3), "two d4"},
                                {"", static_cast<int>(Quantity::kNone), "no number"}}),
                           Text<&SimpleMissileRow::text>("text", "the weapon, as shown")});
    // The ammunition choice sends the item down one of two ways: pieces and a talent from the
    // ammunition tables, or a bonus and a range from the launcher tables.
    Add<MissileKindRow>(
        d, "missile-weapon-kinds", "the kind of a missile weapon for characters of level 9 and up",
        Die(100), 24, At(&RollTables::missileKinds),
        {Text<&MissileKindRow::kind>("text", "the kind, as shown"),
         Pick<&MissileKindRow::ammunition>(
             "ammunition", "whether the kind is ammunition",
             {{"yes", 1, "ammunition: pieces from ammunition-bonus, maybe a talent"},
              {"", 0, "a launcher: a bonus from launcher-bonus and a range"}})});
    // The number of pieces comes from three cells: 2 dice of 6 sides with 3 added give 5 to 15
    // pieces. With 0 dice the added number alone remains, and the sides still have to be at least
    // 1.
    Add<AmmunitionBonusRow>(
        d, "ammunition-bonus",
        "the bonus of magic ammunition, its chance of a talent and the dice of its pieces",
        Die(100), 0, At(&RollTables::ammunitionBonus),
        {Number<&AmmunitionBonusRow::bonus>("bonus", "the bonus, shown as +N", 0, kLargestBonus),
         Number<&AmmunitionBonusRow::specialChance>(
             "special_chance", "the percent chance of a talent from ammunition-talents", 0, 100),
         Number<&AmmunitionBonusRow::diceCount>("pieces_dice", "how many dice count the pieces", 0,
                                                100),
         Number<&AmmunitionBonusRow::dieSides>("pieces_sides", "the sides of those dice", 1, 1000),
         Number<&AmmunitionBonusRow::piecesAdded>("pieces_add", "added to the dice", 0, 1000)});
    // Builds new columns for each table, since Add takes them over. Only the explanation of the
    // chance differs, because an extra property does not mean the same for launchers and for
    // swords and other weapons.
    const auto bonusColumns = [](std::string_view chance) {
        return std::vector<Column<WeaponBonusRow>>{
            Number<&WeaponBonusRow::bonus>("bonus", "the bonus, shown as +N", 0, kLargestBonus),
            Number<&WeaponBonusRow::specialChance>("special_chance", chance, 0, 100)};
    };
    Add<WeaponBonusRow>(d, "launcher-bonus",
                        "the bonus of a magic launcher and its chance of an extra property",
                        Die(100), 0, At(&RollTables::launcherBonus),
                        bonusColumns("the percent chance of an extra property"));
    // The limits follow from a d4 and a bonus of 1 to 5: 1 + 1 is 2 and 4 + 5 is 9. A bonus
    // outside that gives a score beyond the rows, which then takes the nearest end: with a bonus
    // of 0, a roll of 1 counts as 2. Weights are off, as the score depends on the bonus.
    Add<TextRow>(d, "launcher-ranges", "the range of a magic launcher",
                 RollRule{"d4 plus the launcher's bonus: 2 to 9 (a score beyond takes the "
                          "nearest end)",
                          2, 9, false},
                 15, At(&RollTables::launcherRanges),
                 {Text<&TextRow::text>("text", "the range, as shown after \" / range:  \"")});
    Add<TextRow>(d, "ammunition-talents", "the talent of magic ammunition", Die(100), 30,
                 At(&RollTables::ammunitionTalents),
                 {Text<&TextRow::text>("text", "the talent, as shown")});

    // The text is the complete line of the item, hence the room of a whole line; the sword-kinds
    // texts get 24 columns, as a bonus and more are written after them.
    Add<TextRow>(d, "swords-below-9", "a sword for characters below level 9", Die(100), kWholeLine,
                 At(&RollTables::simpleSwords),
                 {Text<&TextRow::text>("text", "the sword, as shown")});
    Add<WeaponKindRow>(d, "sword-kinds",
                       "the kind of a sword for characters of level 9 and up, and its bonus table",
                       Die(100), 24, At(&RollTables::swordKinds),
                       {Text<&WeaponKindRow::kind>("text", "the kind, as shown"),
                        Pick<&WeaponKindRow::bonusTable>("bonus_table", "the table of the bonus",
                                                         WeaponBonusChoices())});
    Add<TextRow>(d, "other-weapons-below-9", "an other weapon for characters below level 9",
                 Die(100), kWholeLine, At(&RollTables::simpleOtherWeapons),
                 {Text<&TextRow::text>("text", "the weapon, as shown")});
    Add<WeaponKindRow>(
        d, "other-weapon-kinds",
        "the kind of an other weapon for characters of level 9 and up, and its bonus table",
        Die(100), 30, At(&RollTables::otherWeaponKinds),
        {Text<&WeaponKindRow::kind>("text", "the kind, as shown"),
         Pick<&WeaponKindRow::bonusTable>("bonus_table", "the table of the bonus",
                                          WeaponBonusChoices())});
    // The position in this list is the index into weaponBonus, and the words make the table names
    // that WeaponBonusChoices mentions. Order and spelling must both hold.
    static constexpr std::array<std::string_view, 3> kBonusTables{"50", "60", "70"};
    for (std::size_t table = 0; table < kBonusTables.size(); ++table) {
        Add<WeaponBonusRow>(
            d, "weapon-bonus-" + std::string(kBonusTables[table]),
            "the bonus of a sword or other weapon of bonus table " +
                std::string(kBonusTables[table]) + ", and its chance of an extra property",
            Die(100), 0, At(&RollTables::weaponBonus, table),
            bonusColumns("the percent chance of an extra property (a bonus of 5 on an other "
                         "weapon: only a talent)"));
    }
}

void AddArmorTables(Definitions& d) {
    using namespace armor_tables;
    // An empty text is a proper result here and stands for the usual wearer, so nothing is written
    // ahead of the armor.
    Add<TextRow>(d, "armor-sizes", "the size of the wearer a piece of armor was made for", Die(100),
                 10, At(&RollTables::armorSizes),
                 {Text<&TextRow::text>(
                     "text", "the wearer, as shown before the armor (empty: the usual, human)")});
    Add<ArmorRow>(
        d, "armor-kinds", "the kind of armor or shield and its bonus table", Die(100), 24,
        At(&RollTables::armorKinds),
        {Text<&ArmorRow::text>("text", "the armor, as shown"),
         Pick<&ArmorRow::bonuses>("bonus_table", "the table of the bonus",
                                  {{"40", static_cast<int>(ArmorBonus::table40), "armor-bonus-40"},
                                   {"50", static_cast<int>(ArmorBonus::table50), "armor-bonus-50"},
                                   {"60", static_cast<int>(ArmorBonus::table60), "armor-bonus-60"},
                                   {"70", static_cast<int>(ArmorBonus::table70), "armor-bonus-70"},
                                   {"", static_cast<int>(ArmorBonus::none),
                                    "no bonus: the text alone, without a bonus or a power"}})});
    // Armor starts at table 40 where weapons start at 50, so index 0 is "40" here but "50" in the
    // weapon tables. The same four words appear as choices of armor-kinds above.
    static constexpr std::array<std::string_view, 4> kBonusTables{"40", "50", "60", "70"};
    for (std::size_t table = 0; table < kBonusTables.size(); ++table) {
        Add<BonusRow>(
            d, "armor-bonus-" + std::string(kBonusTables[table]),
            "the bonus of armor of bonus table " + std::string(kBonusTables[table]) +
                " and its chance of a special power",
            Die(100), 0, At(&RollTables::armorBonus, table),
            {Number<&BonusRow::bonus>("bonus", "the bonus, shown as +N", 0, kLargestBonus),
             Number<&BonusRow::specialChance>(
                 "special_chance", "the percent chance of a power from armor-powers", 0, 100)});
    }
    Add<TextRow>(
        d, "armor-powers", "the special power of a piece of armor", Die(100), 20,
        At(&RollTables::armorPowers),
        {Text<&TextRow::text>("text", "the power, as shown after \"with the power of \"")});
}

void AddRingTables(Definitions& d) {
    using namespace ring_table;
    // A delusion rolls this same table again for the ring it is mistaken for, so the check insists
    // on a row that ends the chain. The ring's element comes before its text, whereas the wishes
    // come after it.
    Add<RingRow>(
        d, "rings", "a ring", Die(100), 40, At(&RollTables::rings),
        {Text<&RingRow::text>("text", "the ring, as shown after \"ring of \""),
         Pick<&RingRow::kind>("follow_up", "what the ring rolls besides",
                              {{"delusion", static_cast<int>(RingKind::kDelusion),
                                "the text, then another ring of this table on the same line"},
                               {"element", static_cast<int>(RingKind::kElemental),
                                "an element from ring-elements, then the text"},
                               {"wishes", static_cast<int>(RingKind::kWishes),
                                "the text, then the number of wishes from ring-wishes"},
                               {"", static_cast<int>(RingKind::kPlain), "nothing"}})},
        [](const std::vector<RingRow>& rows, const std::vector<int>&) {
            // The line numbers go unused, as the problem belongs to the table and not to a row.
            return NeedsRowOtherThan(rows, &RingRow::kind, RingKind::kDelusion, "ring");
        });
    Add<TextRow>(d, "ring-elements", "the element of a ring of elemental adaption", Die(100), 20,
                 At(&RollTables::ringElements),
                 {Text<&TextRow::text>("text", "the element, as shown before the ring's text")});
    Add<TextRow>(d, "ring-wishes", "the number of wishes of a ring of wishes", Die(10), 10,
                 At(&RollTables::ringWishes),
                 {Text<&TextRow::text>("text", "the number, as shown")});
}

void AddWandAndMiscTables(Definitions& d) {
    using namespace wand_table;
    using namespace misc_item_table;
    // An item is put together from prefix, name, element, class text and charges, in that order.
    // The blanks between the parts belong to the texts themselves, and the room of 54 counts the
    // texts of the row together.
    Add<WandRow>(
        d, "wands-staves-rods", "a wand, staff or rod, the class that can use it and its charges",
        Die(100), 54, At(&RollTables::wandsStavesRods),
        {Text<&WandRow::prefix>("prefix", "written first: \"wand of \", \"staff of \", ..."),
         Text<&WandRow::name>("text", "the item's name, written after the prefix"),
         Pick<&WandRow::namesElement>(
             "element", "whether an element follows the name",
             {{"yes", 1, "an element from staff-elements"}, {"", 0, "no element"}}),
         Text<&WandRow::classText>("class_text", "written after the name, with its blanks"),
         Pick<&WandRow::charges>("charges", "the charges written at the end",
                                 {{"wand", static_cast<int>(Charges::kWand), "3d10 charges"},
                                  {"staff", static_cast<int>(Charges::kStaff), "2d20 charges"},
                                  {"", static_cast<int>(Charges::kNone), "no charges"}})});
    Add<TextRow>(d, "staff-elements", "the element of a staff of an element", Die(100), 15,
                 At(&RollTables::staffElements),
                 {Text<&TextRow::text>("text", "the element, as shown")});
    // A row can stay plain or call for one more roll, on ointments or on talisman-elements, whose
    // text is written after it.
    Add<MiscRow>(d, "misc-items", "a miscellaneous magic item", Die(100), 60,
                 At(&RollTables::miscItems),
                 {Text<&MiscRow::text>("text", "the item, as shown"),
                  Pick<&MiscRow::kind>("follow_up", "what is written after the text",
                                       {{"ointment", static_cast<int>(MiscKind::kOintment),
                                         "a kind of ointment from ointments"},
                                        {"talisman", static_cast<int>(MiscKind::kTalisman),
                                         "an element from talisman-elements"},
                                        {"", static_cast<int>(MiscKind::kPlain), "nothing"}})});
    Add<TextRow>(d, "ointments", "the kind of an ointment", Die(6), 19, At(&RollTables::ointments),
                 {Text<&TextRow::text>("text", "the kind, as shown after \"ointment of \"")});
    Add<TextRow>(d, "talisman-elements", "the element of a talisman of elemental travel", Die(10),
                 19, At(&RollTables::talismanElements),
                 {Text<&TextRow::text>("text", "the element, as shown")});
}

// The using directive stays inside the function on purpose of scope: plain names such as none are
// used in AddPotionTables, AddScrollTables and AddCategoryTable for values of different types, and
// at namespace level they would collide.
void AddPotionTables(Definitions& d) {
    using namespace potion_table;
    Add<PotionRow>(
        d, "potions", "a potion", Die(100), 38, At(&RollTables::potions),
        {Text<&PotionRow::text>("text", "the potion, as shown"),
         Pick<&PotionRow::followUp>(
             "follow_up", "what is written after the text",
             {{"antidote", static_cast<int>(antidote), "a strength from potion-antidotes"},
              {"defense", static_cast<int>(defense), "a bonus from potion-defense"},
              {"dragon", static_cast<int>(dragon), "a colour from potion-dragons"},
              {"element", static_cast<int>(element), "an element from potion-elements"},
              {"giant", static_cast<int>(giant), "a kind of giant from potion-giants"},
              {"delusion", static_cast<int>(delusion), "another potion of this table"},
              {"", static_cast<int>(none), "nothing"}})},
        [](const std::vector<PotionRow>& rows, const std::vector<int>&) {
            // The kind's type is deduced from both the member and the value, so the two must have
            // the same type or the call does not compile.
            return NeedsRowOtherThan(rows, &PotionRow::followUp, delusion, "potion");
        });
    // The tables rolled after a potion share their room of 41 and their one column; the die is
    // passed in, since it ranges from d4 to d20. The text carries its own leading blank because it
    // is written straight after the potion.
    const auto followUp = [&d](std::string name, std::string decides, int sides,
                               Table<TextRow> RollTables::*slot) {
        Add<TextRow>(d, std::move(name), std::move(decides), Die(sides), 41, At(slot),
                     {Text<&TextRow::text>("text", "written after the potion, with its blank")});
    };
    followUp("potion-antidotes", "the strength of a potion of antidote", 10,
             &RollTables::potionAntidotes);
    followUp("potion-defense", "the bonus of a potion of defense", 10, &RollTables::potionDefense);
    followUp("potion-dragons", "the colour of the dragons a potion of dragon control commands", 20,
             &RollTables::potionDragons);
    followUp("potion-elements", "the element of a potion of elemental form", 4,
             &RollTables::potionElements);
    followUp("potion-giants", "the kind of giant a potion of giant control commands", 20,
             &RollTables::potionGiants);
}

void AddScrollTables(Definitions& d) {
    using namespace scroll_table;
    // "one-spell" and "spells" differ in the number of spells only: the second takes it from
    // scroll-spell-counts.
    Add<ScrollRow>(d, "scrolls", "a scroll", Die(100), 40, At(&RollTables::scrolls),
                   {Text<&ScrollRow::text>("text", "the scroll, as shown"),
                    Pick<&ScrollRow::followUp>(
                        "follow_up", "what is written after the text",
                        {{"curse", static_cast<int>(curse), "a curse from scroll-curses"},
                         {"spell-catching", static_cast<int>(caughtLevels),
                          "the levels caught, from scroll-spell-catching"},
                         {"one-spell", static_cast<int>(oneSpell), "one spell"},
                         {"spells", static_cast<int>(severalSpells),
                          "as many spells as scroll-spell-counts gives"},
                         {"", static_cast<int>(none), "nothing"}})});
    Add<TextRow>(d, "scroll-curses", "the curse of a cursed scroll", Die(6), 63,
                 At(&RollTables::scrollCurses), {Text<&TextRow::text>("text", "the curse")});
    Add<TextRow>(d, "scroll-spell-catching", "the spell levels a scroll of spell catching catches",
                 Die(10), 54, At(&RollTables::scrollSpellCatching),
                 {Text<&TextRow::text>("text", "the levels, as shown")});
    // A scroll of this sort has at least one spell, so 0 is not accepted.
    Add<SpellCountRow>(d, "scroll-spell-counts", "the number of spells on a spell scroll", Die(100),
                       0, At(&RollTables::scrollSpellCounts),
                       {Number<&SpellCountRow::spells>("spells", "the number of spells", 1, 9)});
    // The names of the choices, with "-levels" added, are the tables made by AddSpellList, so they
    // must equal the list names passed to it in TableDefinitions.
    Add<SpellListRow>(
        d, "scroll-spell-lists", "the spell list a scroll's spells come from", Die(100), 0,
        At(&RollTables::scrollSpellLists),
        {Pick<&SpellListRow::list>(
            "list", "the spell list",
            {{"magic-user", static_cast<int>(SpellList::magicUser), "magic-user-levels"},
             {"cleric", static_cast<int>(SpellList::cleric), "cleric-levels"},
             {"druid", static_cast<int>(SpellList::druid), "druid-levels"},
             {"", static_cast<int>(SpellList::none), "no spell: the line ends"}})});
}

// Registers one table of levels and one table of spells for each level. Exactly one of the two
// member pointers must be given, the other being nullptr, and levels must not exceed the size of
// that array, 9 or 7. Two parameters are needed because arrays of different length are different
// types.
void AddSpellList(Definitions& d, std::string_view list, std::string_view words, std::size_t index,
                  std::size_t levels, int spellDie,
                  std::array<Table<TextRow>, 9> RollTables::*nineLevels,
                  std::array<Table<TextRow>, 7> RollTables::*sevenLevels) {
    using spell_tables::SpellLevelRow;
    const std::string name(list);
    std::vector<Choice> choices;
    // Here the value equals the level, unlike the gem classes, which count from 0. That leaves 0
    // free for the row without a spell.
    for (std::size_t level = 1; level <= levels; ++level) {
        choices.push_back({std::to_string(level), static_cast<int>(level),
                           "a spell from " + name + "-spells-" + std::to_string(level)});
    }
    choices.push_back({"", 0, "no spell"});
    Add<SpellLevelRow>(d, name + "-levels",
                       "the level of a " + std::string(words) + " spell on a scroll", Die(100), 0,
                       At(&RollTables::spellLevels, index),
                       {Pick<&SpellLevelRow::level>("level", "the spell's level", choices)});
    for (std::size_t level = 0; level < levels; ++level) {
        // Both overload results are a Slot<TextRow>, so the length of the array no longer matters
        // from here on.
        const Slot<TextRow> slot =
            nineLevels != nullptr ? At(nineLevels, level) : At(sevenLevels, level);
        // The die is asked of the built-in table and not fixed here, because the lists of the
        // levels need not have the same number of spells.
        const int sides = slot.get(BuiltInTables()).die();
        RollRule roll = Die(sides);
        // Says so when the level's die is not the list's usual one. If a list had a d30 and a
        // level only 12 spells, the words would read "d12 (the list's d30 is drawn first and
        // thrown away)". Only the words change; the rows still cover 1 to the level's own die.
        if (sides != spellDie) {
            roll.words +=
                " (the list's d" + std::to_string(spellDie) + " is drawn first and thrown away)";
        }
        Add<TextRow>(d, name + "-spells-" + std::to_string(level + 1),
                     "a " + std::string(words) + " spell of level " + std::to_string(level + 1),
                     roll, 48, slot, {Text<&TextRow::text>("text", "the spell, as shown")});
    }
}

}  // namespace

// Makes a new set of definitions on each call and gives it to the caller. The order of the calls
// is the order of the result.
std::vector<std::unique_ptr<TableDefinition>> TableDefinitions() {
    Definitions d;
    AddGemTables(d);
    AddJewelryTables(d);
    AddSpecialTreasureTable(d);
    AddCategoryTable(d);
    AddWeaponTables(d);
    AddArmorTables(d);
    AddRingTables(d);
    AddWandAndMiscTables(d);
    AddPotionTables(d);
    AddScrollTables(d);
    // The number after the words is the place in spellLevels: 0 for magic-user, 1 for cleric and 2
    // for druid. The number of levels has to fit the array passed, nine for magic-user and seven
    // for the other two.
    AddSpellList(d, "magic-user", "magic-user", 0, 9, spell_tables::kMagicUserSpellDie,
                 &RollTables::magicUserSpells, nullptr);
    AddSpellList(d, "cleric", "cleric", 1, 7, spell_tables::kClericSpellDie, nullptr,
                 &RollTables::clericSpells);
    AddSpellList(d, "druid", "druid", 2, 7, spell_tables::kDruidSpellDie, nullptr,
                 &RollTables::druidSpells);
    return d;
}

// Writes up to six decimal places without trailing zeros, so 1.05 comes out as "1.05" and 2.0 as
// "2". It works on values of 0 or more, as in the one decimal column here, factor, with its range
// of 0 to 10.
std::string DecimalText(double value) {
    constexpr long kPlaces = 1000000;
    // Rounding to whole millionths first takes away the tiny errors of binary fractions, so the
    // rest can be done with exact whole numbers: 1.05 becomes 1050000.
    const long scaled = std::lround(value * kPlaces);
    std::string text = std::to_string(scaled / kPlaces);
    long fraction = scaled % kPlaces;
    if (fraction == 0) {
        return text;
    }
    std::string digits = std::to_string(fraction);
    // Puts back the zeros that to_string drops at the front. For 1.05 the fraction is 50000, five
    // digits, and becomes "050000"; without this step the result would read 1.5.
    digits.insert(0, 6 - digits.size(), '0');
    // Cuts the zeros at the end: "050000" becomes "05". The fraction is not 0 at this point, so a
    // digit other than 0 is always found.
    digits.erase(digits.find_last_not_of('0') + 1);
    return text + "." + digits;
}

// Turns a cell into what stands in the exported file, choosing the field of CellValue by the
// column's kind. The other fields of the cell are ignored.
std::string CellText(const ColumnInfo& column, const CellValue& cell) {
    switch (column.kind) {
        case CellKind::text:
            return cell.text;
        case CellKind::number:
            return std::to_string(cell.number);
        case CellKind::decimal:
            return DecimalText(cell.decimal);
        case CellKind::choice:
            for (const Choice& choice : column.choices) {
                // The first choice with the value wins. If none has it, the loop ends and the cell
                // is written empty, just as for a choice whose name is empty.
                if (choice.value == cell.choice) {
                    return choice.name;
                }
            }
            break;
    }
    return {};
}

// A single roll is written once, as "7", and a range as "3-6". Tables with modifiers have negative
// rolls: -10 to 5 becomes "-10-5", in which the first hyphen is a sign and the second the
// separator.
std::string RangeText(int low, int high) {
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

namespace {

// Width of the name column in the comments. The longest names used here, such as "special_chance"
// and "wand-staff-rod", have exactly 14 letters and signs.
constexpr std::size_t kNameWidth = 14;

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    // A text as long as the width or longer still gets one blank, so that it does not run into the
    // explanation: "special_chance" is followed by a single space.
    padded.append(padded.size() < width ? width - padded.size() : 1, ' ');
    return padded;
}

// Writes one comment line for the column, and for a choice column a further line for each value it
// accepts. The number and text kinds return from the switch; only the choice kind goes on to the
// loop.
void AddColumnComment(std::string& text, const ColumnInfo& column) {
    text += "#   " + Padded(column.name, kNameWidth) + std::string(column.meaning);
    switch (column.kind) {
        case CellKind::number:
        case CellKind::decimal:
            text += " (" +
                    std::string(column.kind == CellKind::number ? "a whole number" : "a number") +
                    " from " + std::to_string(column.low) + " to " + std::to_string(column.high) +
                    ")\n";
            return;
        case CellKind::text:
            text += "\n";
            return;
        case CellKind::choice:
            text += "; one of:\n";
            break;
    }
    for (const Choice& choice : column.choices) {
        // "(empty)" is a label for the reader of the file. The cell itself is left blank for this
        // choice, as CellText writes it.
        text += "#     " + Padded(choice.name.empty() ? "(empty)" : choice.name, kNameWidth) +
                choice.meaning + "\n";
    }
}

// The words explain the roll to people, while low and high state what the rows must cover; with
// modifiers the two say different things, so both are written.
std::string RollComment(const RollRule& roll) {
    std::string text = "# Rolled with " + roll.words + ": the rolls of the rows cover " +
                       std::to_string(roll.low) + " to " + std::to_string(roll.high) +
                       ", in order.\n";
    // Offered for plain dice only: with weights, a single die of their sum takes the place of the
    // table's own roll.
    if (roll.weightsAllowed) {
        text +=
            "# Or head the first column \"weight\" and give each row a weight from 1 to "
            "1000000:\n# the table is then rolled with one die of the weights' sum.\n";
    }
    return text;
}

}  // namespace

// Puts comment lines starting with "#" first, then the line of column names, then one line per
// row. The explanations come from the definition and the rows from the tables passed in, so the
// remark about kept blanks follows the built-in rows even when other tables are exported.
std::string ExportedTable(const TableDefinition& table, const RollTables& tables) {
    const TableInfo& info = table.info();
    std::string text = "# " + info.name + ": " + info.decides + ".\n";
    text += RollComment(info.roll);
    text += "# Columns:\n";
    text += "#   " + Padded("roll", kNameWidth) + "the rolls that give the row: 7, or 3-6\n";
    // Views of names held in the table's info, which outlives this call, so no copies are needed.
    std::vector<std::string_view> keptBlanks;
    for (const ColumnInfo& column : info.columns) {
        AddColumnComment(text, column);
        if (column.keepsBlanks) {
            keptBlanks.push_back(column.name);
        }
    }
    // A room of 0 marks a table without text columns, so what concerns texts, here and further
    // down, is left out for it.
    if (info.room > 0) {
        text +=
            "# A text may hold {NAME}: a roll on your own table NAME.tsv, its text put in "
            "place.\n";
    }
    if (!keptBlanks.empty()) {
        text += "# Blanks at the ends of a cell are kept in";
        for (std::size_t i = 0; i < keptBlanks.size(); ++i) {
            text += (i == 0 ? " " : ", ") + std::string(keptBlanks[i]);
        }
        text += "; elsewhere they are trimmed.\n";
    }
    // The limit holds for the texts of a row taken together and not for each cell. It stands on a
    // line of its own in the form "# room: 24".
    if (info.room > 0) {
        text += "# The texts of a row take at most this many screen columns together:\n";
        text += "# room: " + std::to_string(info.room) + "\n";
    }
    // The first line without "#". The roll column comes from the row's range and is not part of
    // info.columns, so it is written by hand here and again at the start of each row.
    text += "roll";
    for (const ColumnInfo& column : info.columns) {
        text += "\t" + std::string(column.name);
    }
    text += "\n";
    for (const CellRow& row : table.rowsIn(tables)) {
        text += RangeText(row.low, row.high);
        // Relies on rowsIn giving the cells in the order of info.columns. An empty cell still gets
        // its tab, which keeps the later cells under their own names.
        for (std::size_t i = 0; i < info.columns.size(); ++i) {
            text += "\t" + CellText(info.columns[i], row.cells[i]);
        }
        text += "\n";
    }
    return text;
}

}  // namespace orv
