#include "treasure/stats/stats_setup.h"

namespace orv {

std::optional<StatsSetup> PrepareStatsOn(char treasureLetter, const RollOptions& options,
                                         const std::vector<std::string>& folders,
                                         const LoadedTables& tables) {
    std::optional<StatsSetup> setup = PrepareStats(treasureLetter, options, folders);
    if (setup) {
        setup->tables = &tables.tables();
        setup->tableDigests = tables.digests();
    }
    return setup;
}

StatsSetups PrepareStatsLetters(const std::string& letters, const RollOptions& options,
                                const std::vector<std::string>& folders,
                                const LoadedTables& tables) {
    StatsSetups prepared;
    for (const char letter : letters) {
        std::optional<StatsSetup> setup = PrepareStatsOn(letter, options, folders, tables);
        if (!setup) {
            prepared.missing = letter;
            return prepared;
        }
        prepared.setups.push_back(std::move(*setup));
    }
    return prepared;
}

}  // namespace orv
