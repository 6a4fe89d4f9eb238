// Dividing what a party carried out by shares: coins by metal and whole
// pieces (gems, jewelry, special treasures, magic items), nothing cut,
// nothing lost or made. Pure arithmetic on whole copper pieces; the
// campaign file is not its business.
#pragma once

#include <string>
#include <vector>

#include "ledger/rolled_hoard.h"

namespace orv::ledger {

struct DivisionPiece {
    std::string entry;  // "g3", "j1", "m2": the tie-break between pieces of one value
    long long valueCp = 0;
};

struct DivisionMember {
    std::string name;     // unique; the tie-break between members
    int shareHundredths;  // 10 (0.1) to 1000 (10)
};

struct DivisionInput {
    Coins coins{};  // per metal
    std::vector<DivisionPiece> pieces;
    std::vector<DivisionMember> members;  // at least one
};

struct MemberPart {
    Coins coins{};
    std::vector<std::string> pieces;  // entry ids, largest value first
    long long worthCp = 0;
};

// The largest sums the division handles exactly, checked by the caller:
// the worth of everything divided, and the sum of the shares (1000
// members of the largest share).
constexpr long long kMostDividedCp = 1'000'000'000'000LL;  // ten thousand million gp
constexpr long long kMostShareSum = 1'000'000;             // in hundredths

// Divides the input among its members; the result has one part per
// member, in the order the members were given. The same input, in any
// order of its pieces and of its members, gives the same parts to the same
// names. See division.cpp for the rules and their bounds.
std::vector<MemberPart> Divide(const DivisionInput& input);

// A member's fair share of `totalCp`, in copper pieces as an exact
// fraction: numerator over the sum of the shares.
long long FairShareNumerator(long long totalCp, int shareHundredths);

// The natural order of entry ids: by kind (c, g, j, s, m), then by number.
bool EntryIdLess(const std::string& a, const std::string& b);

}  // namespace orv::ledger
