#include "ledger/ledger_text.h"

#include <algorithm>

#include "common/utf8.h"
#include "treasure/record/report_text.h"

namespace orv::ledger {

long long RoundedCp(long long numerator, long long denominator) {
    const long long quotient = numerator / denominator;
    const long long remainder = numerator % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator) {
        return quotient + (numerator < 0 ? -1 : 1);
    }
    return quotient;
}

std::string GpText(long long copper) {
    return GoldText(copper);
}

std::string FractionGpText(long long numerator, long long denominator) {
    return GoldText(RoundedCp(numerator, denominator));
}

std::string DifferenceGpText(long long numerator, long long denominator) {
    const long long copper = RoundedCp(numerator, denominator);
    return (copper > 0 ? "+" : "") + GoldText(copper);
}

std::string PoundsText(long long coins, long long coinsPerPound) {
    const long long tenths = RoundedCp(coins * 10, coinsPerPound);
    std::string text = GroupedDigits(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

std::string Count(long long number) {
    return GroupedDigits(number);
}

std::string Counted(long long number, std::string_view thing, std::string_view things) {
    if (number == 1) {
        return "1 " + std::string(thing);
    }
    return GroupedDigits(number) + " " +
           (things.empty() ? std::string(thing) + "s" : std::string(things));
}

namespace {

std::size_t Columns(const std::string& text) {
    const int columns = TextColumns(text);
    return columns < 0 ? text.size() : static_cast<std::size_t>(columns);
}

std::string TrimmedEnd(std::string line) {
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

}  // namespace

std::string TextTable::text() const {
    std::vector<std::size_t> widths;
    for (const Column& column : columns_) {
        widths.push_back(Columns(column.heading));
    }
    for (const std::vector<std::string>& row : rows_) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            widths[i] = std::max(widths[i], Columns(row[i]));
        }
    }
    const auto line = [&](const auto& cellAt) {
        std::string text;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const std::string& cell = cellAt(i);
            const std::string padding(widths[i] - Columns(cell), ' ');
            text += (i > 0 ? "  " : "");
            text += columns_[i].align == Align::right ? padding + cell : cell + padding;
        }
        return TrimmedEnd(text) + "\n";
    };
    static const std::string kNone;
    std::string text =
        line([&](std::size_t i) -> const std::string& { return columns_[i].heading; });
    for (const std::vector<std::string>& row : rows_) {
        text += line(
            [&](std::size_t i) -> const std::string& { return i < row.size() ? row[i] : kNone; });
    }
    return text;
}

std::string MarkdownEscaped(std::string_view text) {
    std::string escaped;
    for (const char ch : text) {
        if (std::string_view("\\`*_[]<>|#").find(ch) != std::string_view::npos) {
            escaped += '\\';
        }
        escaped += ch;
    }
    return escaped;
}

std::string TextTable::markdown() const {
    std::string text = "|";
    std::string rule = "|";
    for (const Column& column : columns_) {
        text += " " + MarkdownEscaped(column.heading) + " |";
        rule += column.align == Align::right ? " ---: |" : " --- |";
    }
    text += "\n" + rule + "\n";
    for (const std::vector<std::string>& row : rows_) {
        text += "|";
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            text += " " + (i < row.size() ? MarkdownEscaped(row[i]) : std::string()) + " |";
        }
        text += "\n";
    }
    return text;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char ch : text) {
        quoted += ch;
        if (ch == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i > 0 ? "," : "") + CsvField(fields[i]);
    }
    return line + "\n";
}

}  // namespace orv::ledger
