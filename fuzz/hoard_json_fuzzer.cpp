// Any bytes as one line of treasure --roll --json for trledger import: the
// reader takes it as a hoard or refuses it with a message, and nothing
// else; a hoard it takes stays within the limits that keep a campaign's
// sums exact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ledger/ledger_error.h"
#include "ledger/rolled_hoard.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    try {
        const orv::ledger::RolledHoard hoard = orv::ledger::ReadRolledHoardJson(line);
        Require(hoard.type >= 'A' && hoard.type <= 'V');
        for (const long long coins : hoard.coins) {
            Require(coins >= 0 && coins <= orv::ledger::kMostCoins);
        }
        long long pieces = static_cast<long long>(hoard.jewelry.size() + hoard.specials.size() +
                                                  hoard.magicItems.size());
        for (const orv::ledger::RolledGem& gem : hoard.gems) {
            pieces += gem.count;
        }
        Require(pieces <= orv::ledger::kMostPieces);
        Require(orv::ledger::RolledWorthCp(hoard) >= 0);
        for (const orv::ledger::RolledMagicItem& item : hoard.magicItems) {
            Require(!item.text.empty() && item.lines.size() != 1);
        }
    } catch (const orv::ledger::LedgerError& refused) {
        Require(refused.status() == orv::ledger::kBadInput && *refused.what() != '\0');
    }
    return 0;
}
