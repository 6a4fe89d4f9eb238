#include "ledger/ledger_settings.h"

#include <cmath>

namespace orv::ledger {

Settings ReadSettings(const Database& db) {
    Settings settings{};
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        settings.values[i] = kSettingRows[i].byDefault;
    }
    Statement statement(db, "SELECT key, value FROM settings");
    while (statement.step()) {
        const SettingRow* row = FindSetting(statement.text(0));
        if (row == nullptr) {
            continue;  // a setting of a newer program's, or the referee's own
        }
        const double scale = row->decimals == 2 ? 100.0 : 1.0;
        const long long value = std::llround(statement.real(1) * scale);
        if (value >= row->least && value <= row->most) {
            settings.values[static_cast<std::size_t>(row - kSettingRows)] = value;
        }
    }
    return settings;
}

std::optional<long long> ReadDecimal(std::string_view text, int decimals, bool signAllowed,
                                     bool percentAllowed) {
    if (percentAllowed && !text.empty() && text.back() == '%') {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (signAllowed && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const bool digitsOnly = whole.find_first_not_of("0123456789") == std::string_view::npos &&
                            fraction.find_first_not_of("0123456789") == std::string_view::npos;
    if (whole.empty() || !digitsOnly || whole.size() > 12 ||
        fraction.size() > static_cast<std::size_t>(decimals) ||
        (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char digit : whole) {
        value = value * 10 + (digit - '0');
    }
    for (int place = 0; place < decimals; ++place) {
        value = value * 10 +
                (static_cast<std::size_t>(place) < fraction.size() ? fraction[place] - '0' : 0);
    }
    return negative ? -value : value;
}

std::string DecimalText(long long value, int decimals) {
    if (decimals == 0) {
        return std::to_string(value);
    }
    const bool negative = value < 0;
    const long long magnitude = negative ? -value : value;
    std::string text = std::to_string(magnitude / 100);
    const long long hundredths = magnitude % 100;
    if (hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) {
            text += static_cast<char>('0' + hundredths % 10);
        }
    }
    return (negative ? "-" : "") + text;
}

std::string RangeText(const SettingRow& row) {
    return "from " + DecimalText(row.least, row.decimals) + " to " +
           DecimalText(row.most, row.decimals) +
           (row.decimals == 2 ? ", with up to two decimals" : ", a whole number");
}

const SettingRow* FindSetting(std::string_view key) {
    for (const SettingRow& row : kSettingRows) {
        if (key == row.key) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace orv::ledger
