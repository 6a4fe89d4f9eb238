// show ID --foundry DIR: a kept hoard as the Foundry journal entry that
// treasure --roll --foundry writes for a roll, its page drawn from the
// same record by the same code, with a section after it saying who holds
// what once the hoard is divided.
#include <cmath>

#include "ledger/ledger_commands.h"
#include "ledger/ledger_text.h"
#include "treasure/export/foundry_documents.h"
#include "treasure/export/markup.h"
#include "treasure/export/new_files.h"
#include "treasure/record/gold_json.h"

namespace orv::ledger {

namespace {

using Json = nlohmann::ordered_json;

// The most coins the record of a roll holds of one metal, in the unit its
// type counts them in (thousands for A to O).
constexpr long long kMostShownCoins = 32767;

MagicCategory CategoryOfKey(const std::string& key) {
    for (std::size_t i = 0; i < kMagicCategoryCount; ++i) {
        const auto category = static_cast<MagicCategory>(i);
        if (MagicCategoryKey(category) == key) {
            return category;
        }
    }
    return MagicCategory::none;
}

// The hoard as the roll's record held it, for the page the roll's own
// export draws. Gems kept one by one are listed again as the roll listed
// them: the same gems side by side on one line.
Hoard RecordOf(const StoredHoard& hoard) {
    Hoard record;
    record.letter = LowerTreasureLetter(hoard.type.empty() ? 'a' : hoard.type[0]);
    record.options.varySize = hoard.varySize;
    record.options.varyPurity = hoard.varyPurity;
    record.options.belowLevel9 = hoard.belowLevel9;
    record.seed = static_cast<std::uint32_t>(hoard.seed);
    record.roll = static_cast<int>(hoard.roll);
    record.fileMissing = hoard.fileMissing;
    std::int16_t* const shown[] = {&record.counts.copper, &record.counts.silver,
                                   &record.counts.electrum, &record.counts.gold,
                                   &record.counts.platinum};
    const long long unit = CountsThousands(record.letter) ? 1000 : 1;
    for (const StoredEntry& entry : hoard.entries) {
        switch (entry.kind) {
            case EntryKind::coins:
                if (entry.count % unit != 0 || entry.count / unit > kMostShownCoins) {
                    throw BadInput("hoard " + std::to_string(hoard.id) + " holds " +
                                   EntryDescription(entry) + ", which no roll of type " +
                                   hoard.type + " gives: it is not written for Foundry");
                }
                *shown[entry.metal()] = static_cast<std::int16_t>(entry.count / unit);
                break;
            case EntryKind::gem: {
                const long valueGp = static_cast<long>(entry.valueCp / kCopperPerGold);
                GemEntry* last = record.gems.empty() ? nullptr : &record.gems.back();
                if (last != nullptr && last->name == entry.name && last->size == entry.size &&
                    last->purity == entry.purity && last->valueGp == valueGp) {
                    ++last->count;
                } else {
                    record.gems.push_back(
                        GemEntry{1, entry.name, entry.size, entry.purity, valueGp, false});
                }
                break;
            }
            case EntryKind::jewelry: {
                const long valueGp = static_cast<long>(entry.valueCp / kCopperPerGold);
                record.jewelry.push_back(JewelEntry{entry.name, valueGp, std::to_string(valueGp)});
                break;
            }
            case EntryKind::special: {
                SpecialEntry special;
                special.name = entry.name;
                special.units = static_cast<int>(entry.units);
                special.unit = entry.unit;
                special.valueGp = static_cast<long>(entry.valueCp / kCopperPerGold /
                                                    (entry.units > 0 ? entry.units : 1));
                record.specials.push_back(std::move(special));
                break;
            }
            case EntryKind::magic: {
                MagicEntry item;
                item.category = CategoryOfKey(entry.category);
                item.lines =
                    entry.lines.empty() ? std::vector<std::string>{entry.name} : entry.lines;
                record.magicItems.push_back(std::move(item));
                break;
            }
        }
    }
    return record;
}

struct Holding {
    std::string name;
    long long shareHundredths = 100;
    int xpBonus = 0;
    long long fairCp = 0;
    Coins coins{};
    long long worthCp = 0;
    long long xp = 0;
    std::vector<const StoredEntry*> pieces;
};

// Who received what, in the order the members joined.
std::vector<Holding> Holdings(const Database& db, const StoredHoard& hoard) {
    Statement shares(db,
                     "SELECT m.name, s.share, s.xp_bonus, s.fair_cp, s.copper, s.silver, "
                     "s.electrum, s.gold, s.platinum, s.worth_cp, s.xp "
                     "FROM shares s JOIN members m ON m.id = s.member_id "
                     "WHERE s.hoard_id = ? ORDER BY m.id");
    shares.bind(1, hoard.id);
    std::vector<Holding> holdings;
    while (shares.step()) {
        Holding holding;
        holding.name = shares.text(0);
        holding.shareHundredths = std::llround(shares.real(1) * 100.0);
        holding.xpBonus = static_cast<int>(shares.integer(2));
        holding.fairCp = shares.integer(3);
        for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
            holding.coins[metal] = shares.integer(4 + static_cast<int>(metal));
        }
        holding.worthCp = shares.integer(9);
        holding.xp = shares.integer(10);
        for (const StoredEntry& entry : hoard.entries) {
            if (entry.isPiece() && entry.recovered > 0 && !entry.sold &&
                entry.holder == holding.name) {
                holding.pieces.push_back(&entry);
            }
        }
        holdings.push_back(std::move(holding));
    }
    return holdings;
}

std::string Element(const char* tag, const std::string& inner) {
    return std::string("<") + tag + ">" + inner + "</" + tag + ">\n";
}

std::string Row(const char* tag, const std::vector<std::string>& cells) {
    std::string row = "<tr>";
    for (const std::string& cell : cells) {
        row += std::string("<") + tag + ">" + HtmlEscaped(cell) + "</" + tag + ">";
    }
    return row + "</tr>\n";
}

std::string DivisionHtml(const StoredHoard& hoard, const std::vector<Holding>& holdings) {
    std::string about = "Divided " + hoard.divided + " among " +
                        Counted(static_cast<long long>(holdings.size()), "member") + ": " +
                        GpText(hoard.worthCp) + " gp.";
    if (!hoard.sold.empty()) {
        std::string sold = hoard.sold;
        for (std::size_t comma = sold.find(','); comma != std::string::npos;
             comma = sold.find(',', comma + 2)) {
            sold.replace(comma, 1, ", ");
        }
        about += " Sold: " + sold + " at " + std::to_string(hoard.sellRate) + "%, for " +
                 GpText(hoard.saleCp) + " gp in coins.";
    }
    about += " Experience: " + Count(hoard.xp) + ".";
    std::string html = Element("h3", "Division") + Element("p", HtmlEscaped(about)) + "<table>\n" +
                       Row("th", {"Member", "Share", "Coins", "Pieces", "Worth gp", "Experience"});
    for (const Holding& holding : holdings) {
        std::string pieces;
        for (const StoredEntry* piece : holding.pieces) {
            pieces += (pieces.empty() ? "" : ", ") + PieceText(*piece);
        }
        std::string xp = Count(holding.xp);
        if (holding.xpBonus != 0) {
            xp += " (" + BonusText(holding.xpBonus) + ")";
        }
        html += Row(
            "td", {holding.name, DecimalText(holding.shareHundredths, 2), CoinsText(holding.coins),
                   pieces.empty() ? "none" : pieces, GpText(holding.worthCp), xp});
    }
    return html + "</table>\n";
}

Json DivisionJson(const std::vector<Holding>& holdings) {
    Json members = Json::array();
    for (const Holding& holding : holdings) {
        Json coins = Json::object();
        for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
            coins[kMetalNames[metal]] = holding.coins[metal];
        }
        Json pieces = Json::array();
        for (const StoredEntry* piece : holding.pieces) {
            const long long value =
                piece->kind == EntryKind::magic ? piece->givenCp.value_or(0) : piece->valueCp;
            pieces.push_back(Json{{"id", piece->id},
                                  {"kind", EntryKindKey(piece->kind)},
                                  {"name", EntryDescription(*piece)},
                                  {"value_gp", GoldPiecesJson(value)}});
        }
        members.push_back(Json{{"name", holding.name},
                               {"share", static_cast<double>(holding.shareHundredths) / 100.0},
                               {"fair_share_gp", GoldPiecesJson(holding.fairCp)},
                               {"coins", std::move(coins)},
                               {"pieces", std::move(pieces)},
                               {"worth_gp", GoldPiecesJson(holding.worthCp)},
                               {"xp_bonus", holding.xpBonus},
                               {"xp", holding.xp}});
    }
    return Json{{"members", std::move(members)}};
}

}  // namespace

std::string WriteFoundryEntry(const Database& db, const StoredHoard& hoard,
                              const Settings& settings, const std::string& folder) {
    const Hoard record = RecordOf(hoard);
    JournalAddition addition;
    if (hoard.state == "divided") {
        const std::vector<Holding> holdings = Holdings(db, hoard);
        addition.html = DivisionHtml(hoard, holdings);
        addition.flags["division"] = DivisionJson(holdings);
    }
    const Json entry = HoardJournalEntry(record, HoardJson(hoard, settings), addition);
    const NewFilesOutcome written = WriteNewFiles(
        folder, {NewFile{"hoard-" + std::to_string(hoard.id) + ".json", DocumentText(entry)}});
    if (written.status == kNothingWritten) {
        throw BadInput(written.problem);
    }
    if (written.status != 0) {
        throw LedgerError(kSystemFailure, written.problem);
    }
    return written.written.front() + "\n";
}

}  // namespace orv::ledger
