#include "treasure/tables/table_export.h"

#include <algorithm>

#include "treasure/tables/table_registry.h"

namespace orv {

std::string TableList() {
    const auto definitions = TableDefinitions();
    std::size_t width = 0;
    for (const auto& table : definitions) {
        width = std::max(width, table->info().name.size());
    }
    std::string list;
    for (const auto& table : definitions) {
        const TableInfo& info = table->info();
        list += info.name + std::string(width + 2 - info.name.size(), ' ') + info.decides + "\n";
    }
    return list;
}

ExportOutcome ExportTables(const std::string& folder) {
    std::vector<NewFile> files;
    for (const auto& table : TableDefinitions()) {
        files.push_back({table->info().name + ".tsv", ExportedTable(*table, BuiltInTables())});
    }
    return WriteNewFiles(folder, files);
}

}  // namespace orv
