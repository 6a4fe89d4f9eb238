#include "ledger/division.h"

#include <algorithm>
#include <numeric>

// How a hoard is divided, and why no one comes off badly.
//
// Every member has a fair share f = W * s / S of the worth W of all that
// is divided (s the member's share, S the sum of the shares), and a worth
// w of what they were given. Write d = f - w for how far they are behind
// (negative when ahead). Before anything is given the d add up to W; each
// gift of worth x lowers its receiver's d by x; at the end they add up to
// 0. Every gift goes to the member furthest behind at that moment (ties:
// the name first in byte order):
//
//   1. the pieces of some worth, the most valuable first (ties: the entry
//      id, g1 before g2 before j1);
//   2. the pieces of no worth (magic items without a value), each to the
//      member holding the fewest of them so far; they change no d;
//   3. the coins, platinum first, then gold, electrum, silver, copper.
//
// Ahead by at most one gift. While something is left, the d add up to the
// worth not yet given, which is positive, so the member furthest behind
// has d >= 0. A receiver therefore ends at d >= -x for the gift x it gets,
// and a member already ahead (d < 0) is never the one furthest behind, so
// receives no more. No member ends ahead by more than the largest single
// gift: the largest piece, or one coin of the most valuable metal.
//
// Behind by less than one gift. Let member i end behind by D > 0. Its d
// never grows, so every receiver j had d >= D when it received; after
// its last gift x_j it ends with d_j >= D - x_j. A member who received
// nothing keeps d = f >= 0. With k receivers other than i, the final d add
// up to 0 >= D + k * D - (x_1 + ... + x_k) >= (k + 1) * D - k * X, X the
// largest last gift: so D < X.
//
// Together: no member's worth differs from their fair share by more than
// the largest piece or one coin of the most valuable metal, and so by no
// more than the two together.
//
// When every fair share covers all the pieces together (f >= P, P their
// worth), the receiver of a piece p held at most P - p before it, so ends
// with d >= f - P >= 0: no one is ahead once the pieces are given. Only
// coins follow, so no one ends ahead by more than one coin; and taking in
// the second argument only the members that received a coin (those that
// received none end with d >= 0), every last gift is a coin: no one ends
// behind by one coin of the most valuable metal or more.
//
// Coins are given by the thousand, but as if one by one: a member's t-th
// coin of a metal of value v would come when it is behind by d - (t-1)*v,
// and one by one the coins go to the N largest of these figures (ties by
// name). A threshold found by halving picks them at once.
//
// Exact: every figure is held multiplied by S (S * d = W * s - S * w), in
// whole copper pieces; the caller keeps W and S within bounds that keep
// every product in 64 bits. Nothing depends on the order of the input: the
// members are ordered by name, the pieces by worth and entry id.

namespace orv::ledger {

namespace {

struct Standing {
    std::size_t member;      // index in the input
    long long behind;        // S * d
    long long unvalued = 0;  // pieces of no worth held
};

// The member furthest behind; ties go to the first (the standings are in
// name order).
std::size_t FurthestBehind(const std::vector<Standing>& standings) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < standings.size(); ++i) {
        if (standings[i].behind > standings[best].behind) {
            best = i;
        }
    }
    return best;
}

std::size_t FewestUnvalued(const std::vector<Standing>& standings) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < standings.size(); ++i) {
        const Standing& a = standings[i];
        const Standing& b = standings[best];
        if (a.unvalued < b.unvalued || (a.unvalued == b.unvalued && a.behind > b.behind)) {
            best = i;
        }
    }
    return best;
}

// How many of the figures behind - t * step (t = 0, 1, ...) of all the
// members are at least `threshold`, counted no further than `enough`.
long long FiguresAtLeast(const std::vector<Standing>& standings, long long step,
                         long long threshold, long long enough) {
    long long count = 0;
    for (const Standing& standing : standings) {
        if (standing.behind >= threshold) {
            count += (standing.behind - threshold) / step + 1;
            if (count >= enough) {
                return enough;
            }
        }
    }
    return count;
}

// Gives `coins` coins, each worth `step` (S times its value), as if one by
// one to the member furthest behind.
std::vector<long long> GiveCoins(std::vector<Standing>& standings, long long coins,
                                 long long step) {
    std::vector<long long> given(standings.size(), 0);
    long long high = standings[FurthestBehind(standings)].behind;
    long long low = high - coins * step;
    // The largest threshold with at least `coins` figures at or above it.
    while (low < high) {
        const long long middle = low + (high - low + 1) / 2;
        if (FiguresAtLeast(standings, step, middle, coins) >= coins) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const long long threshold = low;
    long long left = coins;
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const long long behind = standings[i].behind;
        if (behind > threshold) {
            given[i] = (behind - threshold - 1) / step + 1;
            left -= given[i];
        }
    }
    // The figures equal to the threshold, in name order, take the rest.
    for (std::size_t i = 0; i < standings.size() && left > 0; ++i) {
        const long long behind = standings[i].behind - given[i] * step;
        if (behind == threshold) {
            ++given[i];
            --left;
        }
    }
    for (std::size_t i = 0; i < standings.size(); ++i) {
        standings[i].behind -= given[i] * step;
    }
    return given;
}

int KindRank(char kind) {
    constexpr std::string_view kKinds = "cgjsm";
    const std::size_t rank = kKinds.find(kind);
    return rank == std::string_view::npos ? static_cast<int>(kKinds.size())
                                          : static_cast<int>(rank);
}

}  // namespace

bool EntryIdLess(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty() || a[0] != b[0]) {
        const int rankA = a.empty() ? -1 : KindRank(a[0]);
        const int rankB = b.empty() ? -1 : KindRank(b[0]);
        return rankA != rankB ? rankA < rankB : a < b;
    }
    // Same kind: the shorter number is the smaller (ids have no leading 0).
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

long long FairShareNumerator(long long totalCp, int shareHundredths) {
    return totalCp * shareHundredths;
}

std::vector<MemberPart> Divide(const DivisionInput& input) {
    std::vector<MemberPart> parts(input.members.size());
    if (input.members.empty()) {
        return parts;
    }
    long long shareSum = 0;
    for (const DivisionMember& member : input.members) {
        shareSum += member.shareHundredths;
    }
    long long total = 0;
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        total += input.coins[metal] * kCopperPerCoin[metal];
    }
    for (const DivisionPiece& piece : input.pieces) {
        total += piece.valueCp;
    }

    std::vector<Standing> standings;
    for (std::size_t i = 0; i < input.members.size(); ++i) {
        standings.push_back(
            Standing{i, FairShareNumerator(total, input.members[i].shareHundredths)});
    }
    std::sort(standings.begin(), standings.end(), [&](const Standing& a, const Standing& b) {
        return input.members[a.member].name < input.members[b.member].name;
    });

    std::vector<const DivisionPiece*> pieces;
    for (const DivisionPiece& piece : input.pieces) {
        pieces.push_back(&piece);
    }
    std::sort(pieces.begin(), pieces.end(), [](const DivisionPiece* a, const DivisionPiece* b) {
        return a->valueCp != b->valueCp ? a->valueCp > b->valueCp : EntryIdLess(a->entry, b->entry);
    });
    for (const DivisionPiece* piece : pieces) {
        const std::size_t receiver =
            piece->valueCp > 0 ? FurthestBehind(standings) : FewestUnvalued(standings);
        Standing& standing = standings[receiver];
        standing.behind -= shareSum * piece->valueCp;
        standing.unvalued += piece->valueCp > 0 ? 0 : 1;
        MemberPart& part = parts[standing.member];
        part.pieces.push_back(piece->entry);
        part.worthCp += piece->valueCp;
    }

    for (std::size_t metal = kMetalCount; metal-- > 0;) {
        if (input.coins[metal] == 0) {
            continue;
        }
        const std::vector<long long> given =
            GiveCoins(standings, input.coins[metal], shareSum * kCopperPerCoin[metal]);
        for (std::size_t i = 0; i < standings.size(); ++i) {
            MemberPart& part = parts[standings[i].member];
            part.coins[metal] += given[i];
            part.worthCp += given[i] * kCopperPerCoin[metal];
        }
    }
    return parts;
}

}  // namespace orv::ledger
