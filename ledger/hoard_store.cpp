#include "ledger/hoard_store.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "ledger/ledger_text.h"
#include "treasure/record/hoard.h"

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
    place_ = 0;
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        if (hoard.coins[metal] > 0) {
            beginEntry(id, 'c', static_cast<int>(metal) + 1, EntryKind::coins, kMetalNames[metal],
                       hoard.coins[metal], hoard.coins[metal] * kCopperPerCoin[metal]);
            entry_.run();
        }
    }
    int number = 0;
    for (const RolledGem& gem : hoard.gems) {
        for (int each = 0; each < gem.count; ++each) {
            beginEntry(id, 'g', ++number, EntryKind::gem, gem.name, 1,
                       gem.valueGp * kCopperPerGold);
            BindOptionalText(entry_, 8, gem.size);
            BindOptionalText(entry_, 9, gem.purity);
            entry_.run();
        }
    }
    number = 0;
    for (const RolledJewel& piece : hoard.jewelry) {
        beginEntry(id, 'j', ++number, EntryKind::jewelry, piece.name, 1,
                   piece.valueGp * kCopperPerGold);
        entry_.run();
    }
    number = 0;
    for (const RolledSpecial& special : hoard.specials) {
        beginEntry(id, 's', ++number, EntryKind::special, special.name, 1,
                   special.valueGp * (special.units > 0 ? special.units : 1) * kCopperPerGold);
        if (special.units > 0) {
            entry_.bind(10, static_cast<long long>(special.units));
            BindOptionalText(entry_, 11, special.unit);
        }
        entry_.run();
    }
    number = 0;
    for (const RolledMagicItem& item : hoard.magicItems) {
        beginEntry(id, 'm', ++number, EntryKind::magic, item.text, 1, 0);
        BindOptionalText(entry_, 12, item.category);
        BindOptionalText(entry_, 13, item.lines.empty() ? std::string() : TextsJson(item.lines));
        BindOptionalText(entry_, 14, item.spells.empty() ? std::string() : TextsJson(item.spells));
        BindOptionalText(entry_, 15, item.spellClass);
        entry_.bind(16, item.charges).bind(17, item.bonus);
        entry_.run();
    }
    return id;
}

// The columns every entry has; the caller binds those of its kind and
// runs the statement.
void HoardWriter::beginEntry(long long hoard, char letter, int number, EntryKind kind,
                             std::string_view name, long long count, long long valueCp) {
    entry_.reset();
    char id[16];
    const int length = std::snprintf(id, sizeof id, "%c%d", letter, number);
    entry_.bind(1, hoard)
        .bind(2, std::string_view(id, static_cast<std::size_t>(length)))
        .bind(3, static_cast<long long>(++place_))
        .bind(4, std::string_view(EntryKindKey(kind)))
        .bind(5, name)
        .bind(6, count)
        .bind(7, valueCp);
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
                return entry.name + ", " + Count(entry.units) + " " + entry.unit +
                       std::string(UnitPluralEnding(entry.units, entry.unit)) + " at " +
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
