#include "ledger/hoard_store.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "ledger/ledger_text.h"

namespace orv::ledger {

namespace {

using Json = nlohmann::json;

constexpr const char* kKindKeys[] = {"coins", "gem", "jewelry", "special", "magic"};

EntryKind KindOfKey(const std::string& key) {
    for (std::size_t i = 0; i < std::size(kKindKeys); ++i) {
        if (key == kKindKeys[i]) {
            return static_cast<EntryKind>(i);
        }
    }
    return EntryKind::magic;
}

std::string TextsJson(const std::vector<std::string>& texts) {
    return Json(texts).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::string> TextsOfJson(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const Json texts = Json::parse(text, nullptr, false);
    std::vector<std::string> list;
    if (texts.is_array()) {
        for (const Json& each : texts) {
            if (each.is_string()) {
                list.push_back(each.get<std::string>());
            }
        }
    }
    return list;
}

std::string TablesText(const TableDigests& tables) {
    std::string text;
    for (const TableDigest& table : tables) {
        text += (text.empty() ? "" : " ") + table.name + ":" + table.digest;
    }
    return text;
}

std::vector<StoredEntry> EntriesOf(const RolledHoard& hoard) {
    std::vector<StoredEntry> entries;
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        if (hoard.coins[metal] > 0) {
            StoredEntry entry;
            entry.id = "c" + std::to_string(metal + 1);
            entry.name = kMetalNames[metal];
            entry.count = hoard.coins[metal];
            entry.valueCp = hoard.coins[metal] * kCopperPerCoin[metal];
            entries.push_back(std::move(entry));
        }
    }
    int number = 0;
    for (const RolledGem& gem : hoard.gems) {
        for (int each = 0; each < gem.count; ++each) {
            StoredEntry entry;
            entry.id = "g" + std::to_string(++number);
            entry.kind = EntryKind::gem;
            entry.name = gem.name;
            entry.size = gem.size;
            entry.purity = gem.purity;
            entry.valueCp = gem.valueGp * kCopperPerGold;
            entries.push_back(std::move(entry));
        }
    }
    number = 0;
    for (const RolledJewel& piece : hoard.jewelry) {
        StoredEntry entry;
        entry.id = "j" + std::to_string(++number);
        entry.kind = EntryKind::jewelry;
        entry.name = piece.name;
        entry.valueCp = piece.valueGp * kCopperPerGold;
        entries.push_back(std::move(entry));
    }
    number = 0;
    for (const RolledSpecial& special : hoard.specials) {
        StoredEntry entry;
        entry.id = "s" + std::to_string(++number);
        entry.kind = EntryKind::special;
        entry.name = special.name;
        entry.units = special.units;
        entry.unit = special.unit;
        entry.valueCp = special.valueGp * (special.units > 0 ? special.units : 1) * kCopperPerGold;
        entries.push_back(std::move(entry));
    }
    number = 0;
    for (const RolledMagicItem& item : hoard.magicItems) {
        StoredEntry entry;
        entry.id = "m" + std::to_string(++number);
        entry.kind = EntryKind::magic;
        entry.name = item.text;
        entry.valueCp = 0;
        entry.category = item.category;
        entry.lines = item.lines;
        entry.spells = item.spells;
        entry.spellClass = item.spellClass;
        entry.charges = item.charges;
        entry.bonus = item.bonus;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void BindOptionalText(Statement& statement, int index, const std::string& text) {
    if (text.empty()) {
        statement.bindNull(index);
    } else {
        statement.bind(index, std::string_view(text));
    }
}

}  // namespace

const char* EntryKindKey(EntryKind kind) {
    return kKindKeys[static_cast<std::size_t>(kind)];
}

std::size_t StoredEntry::metal() const {
    return id.size() == 2 && id[1] >= '1' && id[1] <= '5' ? static_cast<std::size_t>(id[1] - '1')
                                                          : 0;
}

long long StoredEntry::recoveredCp() const {
    if (kind == EntryKind::coins) {
        return recovered * kCopperPerCoin[metal()];
    }
    if (recovered == 0) {
        return 0;
    }
    return kind == EntryKind::magic ? givenCp.value_or(0) : valueCp;
}

const StoredEntry* StoredHoard::find(std::string_view entry) const {
    for (const StoredEntry& each : entries) {
        if (each.id == entry) {
            return &each;
        }
    }
    return nullptr;
}

HoardWriter::HoardWriter(const Database& db)
    : hoard_(db,
             "INSERT INTO hoards (type, seed, roll, vary_size, vary_purity, below_level_9, "
             "file_missing, tables, rolled, source, total_cp) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      entry_(db,
             "INSERT INTO entries (hoard_id, entry, place, kind, name, count, value_cp, size, "
             "purity, units, unit, category, lines, spells, spell_class, charges, bonus) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") {}

long long HoardWriter::add(const RolledHoard& hoard, std::string_view source,
                           const std::string& now) {
    hoard_.reset();
    hoard_.bind(1, std::string_view(&hoard.type, 1))
        .bind(2, static_cast<long long>(hoard.seed))
        .bind(3, static_cast<long long>(hoard.roll))
        .bind(4, static_cast<long long>(hoard.varySize))
        .bind(5, static_cast<long long>(hoard.varyPurity))
        .bind(6, static_cast<long long>(hoard.belowLevel9))
        .bind(7, static_cast<long long>(hoard.fileMissing))
        .bind(8, std::string_view(TablesText(hoard.tables)))
        .bind(9, std::string_view(hoard.rolled.empty() ? now : hoard.rolled))
        .bind(10, source)
        .bind(11, RolledWorthCp(hoard));
    hoard_.run();
    const long long id = hoard_.lastInsertId();
    int place = 0;
    for (const StoredEntry& entry : EntriesOf(hoard)) {
        addEntry(id, entry, ++place);
    }
    return id;
}

void HoardWriter::addEntry(long long hoard, const StoredEntry& entry, int place) {
    entry_.reset();
    entry_.bind(1, hoard)
        .bind(2, std::string_view(entry.id))
        .bind(3, static_cast<long long>(place))
        .bind(4, std::string_view(EntryKindKey(entry.kind)))
        .bind(5, std::string_view(entry.name))
        .bind(6, entry.count)
        .bind(7, entry.valueCp);
    BindOptionalText(entry_, 8, entry.kind == EntryKind::gem ? entry.size : std::string());
    BindOptionalText(entry_, 9, entry.kind == EntryKind::gem ? entry.purity : std::string());
    entry_.bind(10, entry.units > 0 ? std::optional<long long>(entry.units) : std::nullopt);
    BindOptionalText(entry_, 11, entry.unit);
    BindOptionalText(entry_, 12, entry.category);
    BindOptionalText(entry_, 13, entry.lines.empty() ? std::string() : TextsJson(entry.lines));
    BindOptionalText(entry_, 14, entry.spells.empty() ? std::string() : TextsJson(entry.spells));
    BindOptionalText(entry_, 15, entry.spellClass);
    entry_.bind(16, entry.charges).bind(17, entry.bonus);
    entry_.run();
}

long long FindHoardId(const Database& db, std::string_view text) {
    long long id = 0;
    const bool number =
        !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
        std::from_chars(text.data(), text.data() + text.size(), id).ec == std::errc();
    if (number) {
        Statement found(db, "SELECT 1 FROM hoards WHERE id = ?");
        found.bind(1, id);
        if (found.step()) {
            return id;
        }
    }
    throw BadInput("no hoard '" + std::string(text) + "' in the campaign (see trledger list)");
}

StoredHoard LoadHoard(const Database& db, long long id) {
    Statement row(db,
                  "SELECT type, seed, roll, vary_size, vary_purity, below_level_9, file_missing, "
                  "tables, rolled, source, total_cp, state, note, divided, sold, sell_rate, "
                  "sale_cp, worth_cp, xp_per_gp, xp, xp_left_over FROM hoards WHERE id = ?");
    row.bind(1, id);
    if (!row.step()) {
        throw BadInput("no hoard '" + std::to_string(id) + "' in the campaign");
    }
    StoredHoard hoard;
    hoard.id = id;
    hoard.type = row.text(0);
    hoard.seed = row.integer(1);
    hoard.roll = row.integer(2);
    hoard.varySize = row.integer(3) != 0;
    hoard.varyPurity = row.integer(4) != 0;
    hoard.belowLevel9 = row.integer(5) != 0;
    hoard.fileMissing = row.integer(6) != 0;
    hoard.tables = row.text(7);
    hoard.rolled = row.text(8);
    hoard.source = row.text(9);
    hoard.totalCp = row.integer(10);
    hoard.state = row.text(11);
    hoard.note = row.text(12);
    hoard.divided = row.text(13);
    hoard.sold = row.text(14);
    hoard.sellRate = row.integer(15);
    hoard.saleCp = row.integer(16);
    hoard.worthCp = row.integer(17);
    hoard.xpPerGp = row.real(18);
    hoard.xp = row.integer(19);
    hoard.xpLeftOver = row.real(20);

    Statement entries(db,
                      "SELECT e.entry, e.kind, e.name, e.count, e.value_cp, e.size, e.purity, "
                      "e.units, e.unit, e.category, e.lines, e.spells, e.spell_class, e.charges, "
                      "e.bonus, e.recovered, e.sold, e.given_cp, m.name "
                      "FROM entries e LEFT JOIN members m ON m.id = e.holder "
                      "WHERE e.hoard_id = ? ORDER BY e.place");
    entries.bind(1, id);
    while (entries.step()) {
        StoredEntry entry;
        entry.id = entries.text(0);
        entry.kind = KindOfKey(entries.text(1));
        entry.name = entries.text(2);
        entry.count = entries.integer(3);
        entry.valueCp = entries.integer(4);
        entry.size = entries.text(5);
        entry.purity = entries.text(6);
        entry.units = entries.integer(7);
        entry.unit = entries.text(8);
        entry.category = entries.text(9);
        entry.lines = TextsOfJson(entries.text(10));
        entry.spells = TextsOfJson(entries.text(11));
        entry.spellClass = entries.text(12);
        entry.charges = entries.optionalInteger(13);
        entry.bonus = entries.optionalInteger(14);
        entry.recovered = entries.integer(15);
        entry.sold = entries.integer(16) != 0;
        entry.givenCp = entries.optionalInteger(17);
        entry.holder = entries.text(18);
        hoard.entries.push_back(std::move(entry));
    }
    return hoard;
}

std::string EntryDescription(const StoredEntry& entry) {
    switch (entry.kind) {
        case EntryKind::coins:
            return Count(entry.count) + " " + entry.name +
                   (entry.count == 1 ? " piece" : " pieces");
        case EntryKind::gem: {
            std::string text;
            for (const std::string* word : {&entry.size, &entry.purity}) {
                if (!word->empty()) {
                    text += *word + " ";
                }
            }
            return text + entry.name;
        }
        case EntryKind::special:
            if (entry.units > 0) {
                return entry.name + ", " + Count(entry.units) + " " + entry.unit + " at " +
                       GpText(entry.valueCp / entry.units) + " gp each";
            }
            return entry.name;
        case EntryKind::jewelry:
        case EntryKind::magic:
            break;
    }
    return entry.name;
}

long long EntryWeight(const StoredEntry& entry, const Settings& settings, long long amount) {
    switch (entry.kind) {
        case EntryKind::coins:
            return amount;
        case EntryKind::gem:
            return settings[Setting::gemWeight];
        case EntryKind::jewelry:
            return settings[Setting::jewelryWeight];
        case EntryKind::special:
            return settings[Setting::specialWeight] * (entry.units > 0 ? entry.units : 1);
        case EntryKind::magic:
            break;
    }
    return 0;
}

}  // namespace orv::ledger
