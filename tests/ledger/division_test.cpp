// The division of a hoard among the members of a party: nothing lost or
// made, no piece cut, no one further from their fair share than the bounds
// allow, the same division whatever the order of the entries and members.
#include "ledger/division.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace orv::ledger {
namespace {

constexpr std::size_t kGold = 3;
constexpr std::size_t kPlatinum = 4;

struct Case {
    const char* what;
    Coins coins;
    std::vector<long long> piecesGp;  // g1, g2, ...
    std::vector<int> shares;          // hundredths; members A, B, C, ...
};

DivisionInput InputOf(const Coins& coins, const std::vector<long long>& piecesCp,
                      const std::vector<int>& shares) {
    DivisionInput input;
    input.coins = coins;
    for (std::size_t i = 0; i < piecesCp.size(); ++i) {
        input.pieces.push_back(DivisionPiece{"g" + std::to_string(i + 1), piecesCp[i]});
    }
    for (std::size_t i = 0; i < shares.size(); ++i) {
        input.members.push_back(DivisionMember{
            std::string(1, static_cast<char>('A' + i)) + "member" + std::to_string(i), shares[i]});
    }
    return input;
}

DivisionInput InputOf(const Case& c) {
    std::vector<long long> piecesCp;
    for (const long long gp : c.piecesGp) {
        piecesCp.push_back(gp * kCopperPerGold);
    }
    return InputOf(c.coins, piecesCp, c.shares);
}

long long Worth(const DivisionInput& input) {
    long long worth = 0;
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        worth += input.coins[metal] * kCopperPerCoin[metal];
    }
    for (const DivisionPiece& piece : input.pieces) {
        worth += piece.valueCp;
    }
    return worth;
}

// Checks every rule of the division; `where` names the case.
void ExpectFairDivision(const DivisionInput& input, const std::vector<MemberPart>& parts,
                        const std::string& where) {
    ASSERT_EQ(parts.size(), input.members.size()) << where;
    // Nothing lost or made, per metal, and each piece with one member.
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        long long given = 0;
        for (const MemberPart& part : parts) {
            EXPECT_GE(part.coins[metal], 0) << where;
            given += part.coins[metal];
        }
        EXPECT_EQ(given, input.coins[metal]) << where << ", metal " << metal;
    }
    std::map<std::string, int> held;
    for (const MemberPart& part : parts) {
        for (const std::string& piece : part.pieces) {
            ++held[piece];
        }
    }
    EXPECT_EQ(held.size(), input.pieces.size()) << where;
    for (const DivisionPiece& piece : input.pieces) {
        EXPECT_EQ(held[piece.entry], 1) << where << ", piece " << piece.entry;
    }
    // Each worth is what the member was given.
    for (const MemberPart& part : parts) {
        long long worth = 0;
        for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
            worth += part.coins[metal] * kCopperPerCoin[metal];
        }
        for (const std::string& id : part.pieces) {
            for (const DivisionPiece& piece : input.pieces) {
                worth += piece.entry == id ? piece.valueCp : 0;
            }
        }
        EXPECT_EQ(worth, part.worthCp) << where;
    }
    // The bounds, as exact fractions over the sum of the shares.
    const long long total = Worth(input);
    long long shareSum = 0;
    for (const DivisionMember& member : input.members) {
        shareSum += member.shareHundredths;
    }
    long long largestPiece = 0;
    long long allPieces = 0;
    for (const DivisionPiece& piece : input.pieces) {
        largestPiece = std::max(largestPiece, piece.valueCp);
        allPieces += piece.valueCp;
    }
    long long topCoin = 0;
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        topCoin = input.coins[metal] > 0 ? kCopperPerCoin[metal] : topCoin;
    }
    bool everyShareCoversThePieces = true;
    for (const DivisionMember& member : input.members) {
        everyShareCoversThePieces =
            everyShareCoversThePieces && total * member.shareHundredths >= allPieces * shareSum;
    }
    const long long bound = everyShareCoversThePieces ? topCoin : largestPiece + topCoin;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const long long off =
            parts[i].worthCp * shareSum - total * input.members[i].shareHundredths;
        EXPECT_LE(off < 0 ? -off : off, bound * shareSum)
            << where << ", member " << input.members[i].name << ": worth " << parts[i].worthCp
            << " cp, fair " << total * input.members[i].shareHundredths / shareSum << " cp, bound "
            << bound << " cp" << (everyShareCoversThePieces ? " (one coin)" : "");
    }
}

// The parts by member name, the pieces of each sorted: what must not
// change with the order of the input.
std::map<std::string, std::pair<Coins, std::vector<std::string>>> ByName(
    const DivisionInput& input, const std::vector<MemberPart>& parts) {
    std::map<std::string, std::pair<Coins, std::vector<std::string>>> byName;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::vector<std::string> pieces = parts[i].pieces;
        std::sort(pieces.begin(), pieces.end());
        byName[input.members[i].name] = {parts[i].coins, pieces};
    }
    return byName;
}

void ExpectSameInAnyOrder(const DivisionInput& input, std::mt19937& shuffle,
                          const std::string& where) {
    const auto expected = ByName(input, Divide(input));
    EXPECT_EQ(ByName(input, Divide(input)), expected) << where << ": divided twice";
    for (int round = 0; round < 3; ++round) {
        DivisionInput shuffled = input;
        std::shuffle(shuffled.pieces.begin(), shuffled.pieces.end(), shuffle);
        std::shuffle(shuffled.members.begin(), shuffled.members.end(), shuffle);
        EXPECT_EQ(ByName(shuffled, Divide(shuffled)), expected) << where << ": shuffled";
    }
}

const std::vector<Case> kCases = {
    {"coins only, equal shares", {0, 0, 0, 1000, 0}, {}, {100, 100, 100}},
    {"gold that does not split evenly", {0, 0, 0, 10, 0}, {}, {100, 100, 100}},
    {"every metal, four and a retainer",
     {15000, 8800, 301, 1200, 77},
     {},
     {100, 100, 100, 100, 50}},
    {"one coin among many", {0, 0, 0, 0, 1}, {}, {100, 100, 100, 100, 100, 100}},
    {"nothing at all", {0, 0, 0, 0, 0}, {}, {100, 50}},
    {"pieces only", {}, {5000, 3000, 1500, 1000, 500, 100}, {100, 100, 100}},
    {"one piece worth more than the rest", {0, 0, 0, 200, 0}, {10000, 10, 10}, {100, 100, 100, 50}},
    {"pieces and plenty of coins",
     {44000, 0, 0, 30000, 500},
     {1000, 500, 500, 100, 50},
     {100, 100, 100, 100, 50}},
    {"pieces of equal worth",
     {0, 0, 0, 0, 0},
     {100, 100, 100, 100, 100, 100, 100},
     {100, 100, 100}},
    {"copper only, odd shares", {12345, 0, 0, 0, 0}, {}, {10, 1000, 333, 77}},
    {"a member alone", {3, 2, 1, 0, 9}, {700, 20}, {100}},
    {"electrum and silver only", {0, 999, 999, 0, 0}, {50}, {100, 250, 75}},
    {"many members, few coins", {0, 0, 0, 7, 0}, {1}, std::vector<int>(20, 100)},
    {"the largest shares", {0, 0, 0, 32767000, 32767000}, {1000000000}, {1000, 1000, 10}},
};

TEST(DivisionTest, TableOfHoardsAndParties) {
    std::mt19937 shuffle(20270102);
    for (const Case& c : kCases) {
        const DivisionInput input = InputOf(c);
        ExpectFairDivision(input, Divide(input), c.what);
        ExpectSameInAnyOrder(input, shuffle, c.what);
    }
}

// A few divisions worked by hand: ties go to the name first in order, the
// fair share in whole coins where it can be.
TEST(DivisionTest, WorkedByHand) {
    {
        // 10 gp among three: 4, 3, 3; the one left over to the first name.
        const std::vector<MemberPart> parts =
            Divide(InputOf(Case{"", {0, 0, 0, 10, 0}, {}, {100, 100, 100}}));
        EXPECT_EQ(parts[0].coins[kGold], 4);
        EXPECT_EQ(parts[1].coins[kGold], 3);
        EXPECT_EQ(parts[2].coins[kGold], 3);
    }
    {
        // 90 gp between two members and a retainer at half a share: 36, 36, 18.
        const std::vector<MemberPart> parts =
            Divide(InputOf(Case{"", {0, 0, 0, 90, 0}, {}, {100, 100, 50}}));
        EXPECT_EQ(parts[0].coins[kGold], 36);
        EXPECT_EQ(parts[1].coins[kGold], 36);
        EXPECT_EQ(parts[2].coins[kGold], 18);
    }
    {
        // A 100 gp gem and 100 gp in gold between two: the gem to the
        // first, the gold to the second.
        const std::vector<MemberPart> parts =
            Divide(InputOf(Case{"", {0, 0, 0, 100, 0}, {100}, {100, 100}}));
        EXPECT_EQ(parts[0].pieces, std::vector<std::string>{"g1"});
        EXPECT_EQ(parts[0].coins[kGold], 0);
        EXPECT_EQ(parts[1].coins[kGold], 100);
    }
    {
        // 1 pp and 5 gp between two (1,000 cp): the platinum to one, the
        // gold to the other; no silver or copper is made.
        const std::vector<MemberPart> parts =
            Divide(InputOf(Case{"", {0, 0, 0, 5, 1}, {}, {100, 100}}));
        EXPECT_EQ(parts[0].coins[kPlatinum], 1);
        EXPECT_EQ(parts[0].coins[kGold], 0);
        EXPECT_EQ(parts[1].coins[kGold], 5);
    }
}

// Magic items of no value change no one's worth: they go round, one each
// in turn, not all to whoever is furthest behind.
TEST(DivisionTest, PiecesOfNoWorthGoRound) {
    DivisionInput input = InputOf({0, 0, 0, 31, 0}, {0, 0, 0, 0, 0, 0, 0}, {100, 100, 100});
    const std::vector<MemberPart> parts = Divide(input);
    ExpectFairDivision(input, parts, "seven magic items of no value");
    for (const MemberPart& part : parts) {
        EXPECT_GE(part.pieces.size(), 2u);
        EXPECT_LE(part.pieces.size(), 3u);
    }
}

// The coins are handed out by the thousand as if one by one: the same as
// giving each coin, platinum first, to whoever is furthest behind.
std::vector<MemberPart> CoinByCoin(const DivisionInput& input) {
    std::vector<std::size_t> order(input.members.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return input.members[a].name < input.members[b].name;
    });
    long long shareSum = 0;
    for (const DivisionMember& member : input.members) {
        shareSum += member.shareHundredths;
    }
    const long long total = Worth(input);
    std::vector<long long> behind(input.members.size());
    for (std::size_t i = 0; i < behind.size(); ++i) {
        behind[i] = total * input.members[i].shareHundredths;
    }
    std::vector<MemberPart> parts(input.members.size());
    for (std::size_t metal = kMetalCount; metal-- > 0;) {
        for (long long coin = 0; coin < input.coins[metal]; ++coin) {
            std::size_t best = order[0];
            for (const std::size_t i : order) {
                best = behind[i] > behind[best] ? i : best;
            }
            behind[best] -= kCopperPerCoin[metal] * shareSum;
            ++parts[best].coins[metal];
            parts[best].worthCp += kCopperPerCoin[metal];
        }
    }
    return parts;
}

TEST(DivisionTest, CoinsByTheThousandAsIfOneByOne) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Coins coins{};
        for (long long& count : coins) {
            count = std::uniform_int_distribution<long long>(0, round % 3 == 0 ? 3 : 60)(random);
        }
        std::vector<int> shares(std::uniform_int_distribution<std::size_t>(1, 7)(random));
        for (int& share : shares) {
            share = std::uniform_int_distribution<int>(10, 1000)(random);
        }
        const DivisionInput input = InputOf(coins, {}, shares);
        const std::vector<MemberPart> parts = Divide(input);
        const std::vector<MemberPart> expected = CoinByCoin(input);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].coins, expected[i].coins) << "round " << round << ", member " << i;
        }
    }
}

// Random hoards and parties, from a fixed seed: every rule holds.
TEST(DivisionTest, RandomHoardsAndParties) {
    std::mt19937 random(1979);
    std::mt19937 shuffle(42);
    for (int round = 0; round < 2000; ++round) {
        const auto upTo = [&](long long most) {
            return std::uniform_int_distribution<long long>(0, most)(random);
        };
        Coins coins{};
        for (long long& count : coins) {
            // Often none of a metal; sometimes a lair's thousands.
            const long long kind = upTo(3);
            count = kind == 0 ? 0 : kind == 1 ? upTo(20) : kind == 2 ? upTo(5000) : upTo(3000000);
        }
        std::vector<long long> pieces(static_cast<std::size_t>(upTo(round % 4 == 0 ? 60 : 12)));
        for (long long& piece : pieces) {
            const long long kind = upTo(4);
            piece = kind == 0 ? 0
                              : (kind == 1   ? upTo(100)
                                 : kind == 2 ? upTo(5000)
                                             : upTo(100000)) *
                                    kCopperPerGold;
        }
        std::vector<int> shares(static_cast<std::size_t>(1 + upTo(9)));
        for (int& share : shares) {
            const long long kind = upTo(3);
            share = kind == 0 ? 50 : kind == 1 ? 100 : static_cast<int>(10 + upTo(990));
        }
        const DivisionInput input = InputOf(coins, pieces, shares);
        const std::string where = "random case " + std::to_string(round);
        ExpectFairDivision(input, Divide(input), where);
        if (round % 10 == 0) {
            ExpectSameInAnyOrder(input, shuffle, where);
        }
        if (HasFailure()) {
            return;
        }
    }
}

TEST(DivisionTest, EntryIdsInNaturalOrder) {
    const std::vector<std::string> ordered{"c1", "c4", "g1", "g2", "g10", "j1", "s3", "m1", "m12"};
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(EntryIdLess(ordered[i], ordered[i + 1])) << ordered[i] << " " << ordered[i + 1];
        EXPECT_FALSE(EntryIdLess(ordered[i + 1], ordered[i]))
            << ordered[i + 1] << " " << ordered[i];
    }
}

}  // namespace
}  // namespace orv::ledger
