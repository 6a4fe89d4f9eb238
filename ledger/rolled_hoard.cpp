#include "ledger/rolled_hoard.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "common/utf8.h"
#include "ledger/ledger_error.h"
#include "treasure/magic/allotment.h"

namespace orv::ledger {

namespace {

using Json = nlohmann::json;

const Json& Field(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        throw BadInput("no \"" + std::string(key) + "\"" + (where.empty() ? "" : " in " + where));
    }
    return *found;
}

const Json* OptionalField(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string Within(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

long long WholeNumber(const Json& value, const std::string& what, long long least, long long most) {
    if (!value.is_number_integer()) {
        throw BadInput(what + " is not a whole number");
    }
    const long long number = value.is_number_unsigned()
                                 ? static_cast<long long>(std::min<std::uint64_t>(
                                       value.get<std::uint64_t>(), std::uint64_t{1} << 62))
                                 : value.get<long long>();
    if (number < least || number > most) {
        throw BadInput(what + " is " + std::to_string(number) + " (from " + std::to_string(least) +
                       " to " + std::to_string(most) + ")");
    }
    return number;
}

long long WholeField(const Json& object, const char* key, const std::string& where, long long least,
                     long long most) {
    return WholeNumber(Field(object, key, where), Within(where, key), least, most);
}

bool Flag(const Json& object, const char* key, const std::string& where, bool otherwise) {
    const Json* value = OptionalField(object, key);
    if (value == nullptr) {
        return otherwise;
    }
    if (!value->is_boolean()) {
        throw BadInput(Within(where, key) + " is not true or false");
    }
    return value->get<bool>();
}

std::string CheckedText(const Json& value, const std::string& what) {
    if (!value.is_string()) {
        throw BadInput(what + " is not a text");
    }
    std::string text = value.get<std::string>();
    if (text.size() > kMostTextBytes) {
        throw BadInput(what + " is longer than " + std::to_string(kMostTextBytes) + " bytes");
    }
    if (TextColumns(text) < 0) {
        throw BadInput(what + " holds a control character");
    }
    return text;
}

std::string TextField(const Json& object, const char* key, const std::string& where,
                      bool required = true) {
    const Json* value = required ? &Field(object, key, where) : OptionalField(object, key);
    return value == nullptr ? std::string() : CheckedText(*value, Within(where, key));
}

const Json& ArrayField(const Json& object, const char* key) {
    const Json& value = Field(object, key, "");
    if (!value.is_array()) {
        throw BadInput("\"" + std::string(key) + "\" is not a list");
    }
    return value;
}

std::string Element(const char* key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index + 1) + "]";
}

const Json& ObjectAt(const Json& list, const char* key, std::size_t index) {
    if (!list[index].is_object()) {
        throw BadInput(Element(key, index) + " is not an object");
    }
    return list[index];
}

std::vector<std::string> TextList(const Json& object, const char* key, const std::string& where) {
    std::vector<std::string> texts;
    const Json* list = OptionalField(object, key);
    if (list == nullptr) {
        return texts;
    }
    if (!list->is_array()) {
        throw BadInput(Within(where, key) + " is not a list");
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        texts.push_back(
            CheckedText((*list)[i], Within(where, key) + "[" + std::to_string(i + 1) + "]"));
    }
    return texts;
}

// A scroll's spells by name; a spell given in another form than its name
// is left to the item's text.
std::vector<std::string> SpellNames(const Json& item, const std::string& where) {
    std::vector<std::string> names;
    const Json* spells = OptionalField(item, "spells");
    if (spells == nullptr || !spells->is_array()) {
        return names;
    }
    for (std::size_t i = 0; i < spells->size(); ++i) {
        if ((*spells)[i].is_string()) {
            names.push_back(CheckedText(
                (*spells)[i], Within(where, "spells") + "[" + std::to_string(i + 1) + "]"));
        }
    }
    return names;
}

bool IsMagicCategory(const std::string& key) {
    for (std::size_t i = 0; i < kMagicCategoryCount; ++i) {
        if (MagicCategoryKey(static_cast<MagicCategory>(i)) == key) {
            return true;
        }
    }
    return false;
}

void ReadCoins(const Json& line, RolledHoard& hoard) {
    const Json& coins = Field(line, "coins", "");
    if (!coins.is_object()) {
        throw BadInput("\"coins\" is not an object");
    }
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        hoard.coins[metal] = WholeField(coins, kMetalNames[metal], "coins", 0, kMostCoins);
    }
}

void ReadGems(const Json& line, RolledHoard& hoard, long long& pieces) {
    const Json& gems = ArrayField(line, "gems");
    for (std::size_t i = 0; i < gems.size(); ++i) {
        const Json& gem = ObjectAt(gems, "gems", i);
        const std::string where = Element("gems", i);
        RolledGem entry;
        entry.count = static_cast<int>(WholeField(gem, "count", where, 1, kMostPieces));
        entry.name = TextField(gem, "name", where);
        entry.size = TextField(gem, "size", where, false);
        entry.purity = TextField(gem, "purity", where, false);
        entry.valueGp = WholeField(gem, "value_gp", where, 0, kMostValueGp);
        pieces += entry.count;
        hoard.gems.push_back(std::move(entry));
    }
}

void ReadJewelry(const Json& line, RolledHoard& hoard) {
    const Json& jewelry = ArrayField(line, "jewelry");
    for (std::size_t i = 0; i < jewelry.size(); ++i) {
        const Json& piece = ObjectAt(jewelry, "jewelry", i);
        const std::string where = Element("jewelry", i);
        hoard.jewelry.push_back(RolledJewel{TextField(piece, "name", where),
                                            WholeField(piece, "value_gp", where, 0, kMostValueGp)});
    }
}

void ReadSpecials(const Json& line, RolledHoard& hoard) {
    const Json& specials = ArrayField(line, "special_treasures");
    for (std::size_t i = 0; i < specials.size(); ++i) {
        const Json& special = ObjectAt(specials, "special_treasures", i);
        const std::string where = Element("special_treasures", i);
        RolledSpecial entry;
        entry.name = TextField(special, "name", where);
        entry.valueGp = WholeField(special, "value_gp", where, 0, kMostValueGp);
        if (OptionalField(special, "units") != nullptr) {
            entry.units = static_cast<int>(WholeField(special, "units", where, 1, kMostPieces));
            entry.unit = TextField(special, "unit", where);
        }
        hoard.specials.push_back(std::move(entry));
    }
}

// The details of an item beside its text (charges, a bonus) are kept when
// they are whole numbers; in any other form the text still tells them.
std::optional<long long> OptionalWhole(const Json& object, const char* key) {
    const Json* value = OptionalField(object, key);
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    const long long number = value->is_number_unsigned()
                                 ? static_cast<long long>(std::min<std::uint64_t>(
                                       value->get<std::uint64_t>(), kMostValueGp))
                                 : value->get<long long>();
    return std::max(-kMostValueGp, std::min(kMostValueGp, number));
}

void ReadMagicItems(const Json& line, RolledHoard& hoard) {
    const Json& items = ArrayField(line, "magic_items");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& item = ObjectAt(items, "magic_items", i);
        const std::string where = Element("magic_items", i);
        const std::string category = TextField(item, "category", where);
        if (!IsMagicCategory(category)) {
            throw BadInput(Within(where, "category") + " '" + category +
                           "' is no category of magic items");
        }
        const std::string text = TextField(item, "text", where);
        // The older form: a further line of the item above is an entry of
        // its own, its text indented.
        const bool continues = !text.empty() && text.front() == ' ' && !hoard.magicItems.empty() &&
                               hoard.magicItems.back().category == category;
        if (continues) {
            AddItemLine(hoard.magicItems.back(), text);
            continue;
        }
        RolledMagicItem entry;
        entry.category = category;
        entry.text = Words(text);
        if (entry.text.empty()) {
            throw BadInput(Within(where, "text") + " is empty");
        }
        entry.lines = TextList(item, "lines", where);
        if (entry.lines.empty()) {
            entry.lines.push_back(text);  // until a further line joins it
        }
        entry.spells = SpellNames(item, where);
        entry.spellClass = TextField(item, "spell_class", where, false);
        entry.charges = OptionalWhole(item, "charges");
        entry.bonus = OptionalWhole(item, "bonus");
        hoard.magicItems.push_back(std::move(entry));
    }
}

void ReadTables(const Json& line, RolledHoard& hoard) {
    const Json* tables = OptionalField(line, "tables");
    if (tables == nullptr) {
        return;
    }
    if (!tables->is_object()) {
        throw BadInput("\"tables\" is not an object");
    }
    for (const auto& [name, digest] : tables->items()) {
        hoard.tables.push_back(TableDigest{CheckedText(Json(name), "a table's name"),
                                           CheckedText(digest, "the digest of table " + name)});
    }
}

void ReadOptions(const Json& line, RolledHoard& hoard) {
    const Json* options = OptionalField(line, "options");
    if (options == nullptr) {
        return;
    }
    if (!options->is_object()) {
        throw BadInput("\"options\" is not an object");
    }
    hoard.varySize = Flag(*options, "vary_size", "options", false);
    hoard.varyPurity = Flag(*options, "vary_purity", "options", false);
    hoard.belowLevel9 = Flag(*options, "below_level_9", "options", true);
}

char TreasureType(const Json& line) {
    const std::string type = TextField(line, "type", "");
    const char letter = type.size() == 1 ? static_cast<char>(type[0] & ~0x20) : '?';
    if (letter < 'A' || letter > 'V') {
        throw BadInput("\"type\" '" + type + "' is no treasure type (a letter from A to V)");
    }
    return letter;
}

// A line whose total does not add up was cut or changed by hand.
void CheckTotal(const Json& line, const RolledHoard& hoard) {
    const Json* total = OptionalField(line, "total_gp");
    if (total == nullptr) {
        return;
    }
    if (!total->is_number()) {
        throw BadInput("\"total_gp\" is not a number");
    }
    const long long worth = RolledWorthCp(hoard);
    const double given = total->get<double>();
    if (std::llround(given * static_cast<double>(kCopperPerGold)) != worth) {
        throw BadInput("\"total_gp\" is " + total->dump() + ", but the entries add up to " +
                       std::to_string(worth / kCopperPerGold) +
                       (worth % kCopperPerGold != 0 ? "." + std::to_string(worth % kCopperPerGold)
                                                    : std::string()) +
                       " gp");
    }
}

}  // namespace

long long RolledWorthCp(const RolledHoard& hoard) {
    long long copper = 0;
    for (std::size_t metal = 0; metal < kMetalCount; ++metal) {
        copper += hoard.coins[metal] * kCopperPerCoin[metal];
    }
    for (const RolledGem& gem : hoard.gems) {
        copper += gem.count * gem.valueGp * kCopperPerGold;
    }
    for (const RolledJewel& piece : hoard.jewelry) {
        copper += piece.valueGp * kCopperPerGold;
    }
    for (const RolledSpecial& special : hoard.specials) {
        copper += special.valueGp * (special.units > 0 ? special.units : 1) * kCopperPerGold;
    }
    return copper;
}

std::string Words(std::string_view line) {
    std::string words;
    bool blank = false;
    for (const char ch : line) {
        if (ch == ' ') {
            blank = !words.empty();
            continue;
        }
        if (blank) {
            words += ' ';
            blank = false;
        }
        words += ch;
    }
    return words;
}

void AddItemLine(RolledMagicItem& item, std::string_view line) {
    item.lines.emplace_back(line);
    const std::string words = Words(line);
    if (!words.empty()) {
        item.text += " " + words;
    }
}

void DropSingleLines(RolledHoard& hoard) {
    for (RolledMagicItem& item : hoard.magicItems) {
        if (item.lines.size() == 1) {
            item.lines.clear();
        }
    }
}

RolledHoard ReadRolledHoardJson(std::string_view text) {
    Json line;
    try {
        line = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {  // a syntax error, a number too large
        std::string message = error.what();
        const std::size_t tag = message.find("] ");
        throw BadInput("not JSON: " +
                       (tag == std::string::npos ? message : message.substr(tag + 2)));
    }
    if (!line.is_object()) {
        throw BadInput("not a hoard (a JSON object)");
    }
    RolledHoard hoard;
    hoard.type = TreasureType(line);
    hoard.seed = static_cast<std::uint32_t>(WholeField(line, "seed", "", 0, 4294967295LL));
    if (OptionalField(line, "roll") != nullptr) {
        hoard.roll = static_cast<int>(WholeField(line, "roll", "", 1, 2147483647LL));
    }
    hoard.fileMissing = Flag(line, "file_missing", "", false);
    ReadOptions(line, hoard);
    ReadTables(line, hoard);
    ReadCoins(line, hoard);
    long long pieces = 0;
    ReadGems(line, hoard, pieces);
    ReadJewelry(line, hoard);
    ReadSpecials(line, hoard);
    ReadMagicItems(line, hoard);
    pieces += static_cast<long long>(hoard.jewelry.size() + hoard.specials.size() +
                                     hoard.magicItems.size());
    DropSingleLines(hoard);
    if (pieces > kMostPieces) {
        throw BadInput("more than " + std::to_string(kMostPieces) + " pieces in one hoard");
    }
    CheckTotal(line, hoard);
    return hoard;
}

}  // namespace orv::ledger
