// The campaign's settings: what experience a gold piece gives, what things
// weigh, what sold treasure fetches. One table, the settings command's
// listing and the checks of `set` come from it.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "ledger/sqlite_db.h"

namespace orv::ledger {

struct SettingRow {
    const char* key;
    long long byDefault;  // in the setting's unit: hundredths where it takes decimals
    long long least;
    long long most;
    int decimals;  // 0 or 2
    const char* about;
};

inline constexpr SettingRow kSettingRows[] = {
    {"xp-per-gp", 100, 0, 10000, 2, "experience for each gold piece a divided hoard is worth"},
    {"coins-per-pound", 10, 1, 1000, 0, "coins that weigh one pound"},
    {"gem-weight", 1, 0, 1000, 0, "the weight of a gem, in coins"},
    {"jewelry-weight", 10, 0, 1000, 0, "the weight of a piece of jewelry, in coins"},
    {"special-weight", 10, 0, 1000, 0,
     "the weight of a special treasure, in coins a unit or piece"},
    {"sell-rate", 100, 0, 100, 0, "percent of their value that sold treasures fetch"},
};
constexpr std::size_t kSettingCount = std::size(kSettingRows);
static_assert(kSettingRows[0].decimals == 2 && kSettingRows[5].most == 100);

enum class Setting : std::size_t {
    xpPerGp,
    coinsPerPound,
    gemWeight,
    jewelryWeight,
    specialWeight,
    sellRate,
};

struct Settings {
    long long values[kSettingCount];
    long long operator[](Setting setting) const {
        return values[static_cast<std::size_t>(setting)];
    }
};

// The settings in force: each one set, or its default.
Settings ReadSettings(const Database& db);

// A number with at most `decimals` decimals, as a whole number of its
// smallest unit ("1.5" with 2 decimals is 150); a sign only where allowed,
// a "%" after it where allowed. Nothing else: no blanks, no exponent.
std::optional<long long> ReadDecimal(std::string_view text, int decimals, bool signAllowed = false,
                                     bool percentAllowed = false);

// The number as the referee types it: "1.5", "10", "0.25".
std::string DecimalText(long long value, int decimals);

// "from 0 to 100, up to two decimals".
std::string RangeText(const SettingRow& row);

const SettingRow* FindSetting(std::string_view key);

}  // namespace orv::ledger
