// treasure --campaign: each hoard that reaches DONE (on the screens or by
// --roll) added to the campaign as it is rolled, each in a transaction of
// its own. The roller's hoard meets the ledger in one place, RolledHoardOf.
#pragma once

#include <optional>
#include <string>

#include "ledger/rolled_hoard.h"
#include "ledger/sqlite_db.h"
#include "treasure/record/hoard.h"

namespace orv::ledger {

// The roller's hoard as the ledger keeps it; `rolled` is when the roll
// began.
RolledHoard RolledHoardOf(const Hoard& hoard, const std::string& rolled);

// Adds the hoard to the open campaign in one transaction; what went wrong,
// if anything (the campaign is then as it was).
std::optional<std::string> KeepHoard(Database& campaign, const RolledHoard& hoard,
                                     const std::string& now);

}  // namespace orv::ledger
