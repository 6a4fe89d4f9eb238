// The tables a hoard is rolled on. A default RollTables holds the program's
// own tables; a referee's table files replace some of them when treasure
// starts (treasure/tables/table_files.h), before anything is rolled, and the
// set is read-only from then on, so rolls in several threads may share it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/random.h"
#include "treasure/tables.h"
#include "treasure/tables/table_list.h"

namespace orv {

// The referee's own tables that a text names as {NAME}, by name.
using NestedTables = std::map<std::string, Table<TextRow>, std::less<>>;

inline constexpr int kNoDelusionLimit = 1 << 30;

// For each entry of the list of tables, the rows in force of its tables.
template <std::size_t... I>
auto TablesInForceOf(std::index_sequence<I...>)
    -> std::tuple<std::remove_cvref_t<decltype(std::get<I>(kTableList).rows)>...>;
using TablesInForce = decltype(TablesInForceOf(std::make_index_sequence<kTableDefCount>{}));

// The program's own rows of every table.
template <std::size_t... I>
constexpr TablesInForce BuiltInTablesOf(std::index_sequence<I...>) {
    return TablesInForce{std::get<I>(kTableList).rows...};
}
// Made once, so that a set of tables made while the program runs copies
// these views, and the list itself stays a thing of the compiler's.
inline constexpr TablesInForce kBuiltInTablesInForce =
    BuiltInTablesOf(std::make_index_sequence<kTableDefCount>{});

struct RollTables {
  public:
    constexpr RollTables() : tables_(kBuiltInTablesInForce) {}

    // A table in force by its name: get<"potions">(), get<"gem-kinds-1">().
    template <TableName Name>
    const auto& get() const {
        constexpr TableIndex at = FindTable(Name.view());
        static_assert(at.def < kTableDefCount, "no table has this name");
        return std::get<at.def>(tables_)[at.member];
    }
    // The tables of a series: series<"gem-kinds">()[0] is get<"gem-kinds-1">().
    template <TableName Series>
    const auto& series() const {
        constexpr TableIndex at = FindTable(Series.view(), true);
        static_assert(at.def < kTableDefCount, "no series of tables has this name");
        return std::get<at.def>(tables_);
    }
    // Puts rows of one's own in force for that table.
    template <TableName Name, typename Rows>
    void set(const Rows& rows) {
        constexpr TableIndex at = FindTable(Name.view());
        static_assert(at.def < kTableDefCount, "no table has this name");
        using Row = typename std::remove_cvref_t<decltype(std::get<at.def>(kTableList))>::RowType;
        std::get<at.def>(tables_)[at.member] = Table<Row>(rows);
    }
    // The tables of the list's entry `Def`, in the list's order.
    template <std::size_t Def>
    auto& entry() {
        return std::get<Def>(tables_);
    }
    template <std::size_t Def>
    const auto& entry() const {
        return std::get<Def>(tables_);
    }

    // What a text's {NAME} rolls on; none with the program's own tables.
    const NestedTables* nested = nullptr;

    // The most delusions one line of a potion or a ring holds, so that the
    // line keeps within the screen: the load sets it for the referee's
    // tables. The program's own know no limit: there each delusion has a
    // chance of a few in a hundred to be followed by another.
    int potionDelusions = kNoDelusionLimit;
    int ringDelusions = kNoDelusionLimit;

  private:
    TablesInForce tables_;
};

// The program's own tables.
const RollTables& BuiltInTables();

// A table text as shown: each {NAME} in it replaced by the text of a roll
// on the nested table NAME, itself shown so.
std::string ShownText(std::string_view text, Random& random, const RollTables& tables);
// The same, added to the end of `shown`.
void AppendShown(std::string& shown, std::string_view text, Random& random,
                 const RollTables& tables);

}  // namespace orv
