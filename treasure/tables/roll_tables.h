// The tables a hoard is rolled on. A default RollTables holds the program's
// own tables; a referee's table files replace some of them when treasure
// starts (treasure/tables/table_files.h), before anything is rolled, and the
// set is read-only from then on, so rolls in several threads may share it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <span>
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

// A table in force in its slot, whatever its row type: where its rows are
// and how many. Every table of the list has a slot of its own, in the
// list's order, a series' tables one after the other.
struct TableSlot {
    const void* rows = nullptr;
    std::size_t count = 0;
};

template <std::size_t Def>
using RowOfDef = typename std::remove_cvref_t<decltype(std::get<Def>(kTableList))>::RowType;

// The slot of the first table of each entry of the list, and after the
// last, the number of slots.
inline constexpr std::array<std::size_t, kTableDefCount + 1> kFirstSlots = std::apply(
    [](const auto&... def) {
        std::array<std::size_t, kTableDefCount + 1> first{};
        std::size_t next = 0;
        std::size_t slot = 0;
        ((first[next++] = slot, slot += def.names.size()), ...);
        first[next] = slot;
        return first;
    },
    kTableList);
inline constexpr std::size_t kTableSlotCount = kFirstSlots[kTableDefCount];

// The rows in a slot, as the slot's row type.
template <typename Row>
Table<Row> TableIn(const TableSlot& slot) {
    return Table<Row>(std::span<const Row>(static_cast<const Row*>(slot.rows), slot.count));
}

// The tables in force of a series, by their place in it.
template <typename Row>
class TableSeries {
  public:
    TableSeries(const TableSlot* first, std::size_t count) : first_(first), count_(count) {}
    std::size_t size() const { return count_; }
    Table<Row> operator[](std::size_t member) const { return TableIn<Row>(first_[member]); }

  private:
    const TableSlot* first_;
    std::size_t count_;
};

// The program's own rows of every table, slot by slot.
inline constexpr std::array<TableSlot, kTableSlotCount> kBuiltInSlots = std::apply(
    [](const auto&... def) {
        std::array<TableSlot, kTableSlotCount> slots{};
        std::size_t next = 0;
        const auto add = [&](const auto& one) {
            for (const auto& rows : one.rows) {
                slots[next++] = {rows.data(), rows.size()};
            }
        };
        (add(def), ...);
        return slots;
    },
    kTableList);

struct RollTables {
  public:
    constexpr RollTables() : slots_(kBuiltInSlots) {}

    // A table in force by its name: get<"potions">(), get<"gem-kinds-1">().
    template <TableName Name>
    auto get() const {
        constexpr TableIndex at = FindTable(Name.view());
        static_assert(at.def < kTableDefCount, "no table has this name");
        constexpr std::size_t slot = kFirstSlots[at.def] + at.member;
        return TableIn<RowOfDef<at.def>>(slots_[slot]);
    }
    // The tables of a series: series<"gem-kinds">()[0] is get<"gem-kinds-1">().
    template <TableName Series>
    auto series() const {
        constexpr TableIndex at = FindTable(Series.view(), true);
        static_assert(at.def < kTableDefCount, "no series of tables has this name");
        constexpr std::size_t first = kFirstSlots[at.def];
        constexpr std::size_t count = kFirstSlots[at.def + 1] - first;
        return TableSeries<RowOfDef<at.def>>(&slots_[first], count);
    }
    // Puts rows of one's own in force for that table.
    template <TableName Name, typename Rows>
    void set(const Rows& rows) {
        constexpr TableIndex at = FindTable(Name.view());
        static_assert(at.def < kTableDefCount, "no table has this name");
        constexpr std::size_t slot = kFirstSlots[at.def] + at.member;
        const Table<RowOfDef<at.def>> table(rows);
        slots_[slot] = {table.data(), table.size()};
    }
    // The table in a slot, and rows put in its place.
    const TableSlot& slot(std::size_t slot) const { return slots_[slot]; }
    void put(std::size_t slot, const void* rows, std::size_t count) {
        slots_[slot] = {rows, count};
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
    std::array<TableSlot, kTableSlotCount> slots_;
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
