// How the ledger writes what it shows: amounts as a referee reads them,
// tables of aligned columns (UTF-8 names measured in screen columns),
// Markdown tables and CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::ledger {

// "55,350"; "1,234.50"; from copper pieces.
std::string GpText(long long copper);
// A fair share, an exact fraction numerator / denominator of copper
// pieces, to the nearest copper piece: "2,743.44".
std::string FractionGpText(long long numerator, long long denominator);
// "+1.56", "-0.44", "0": a worth less a fair share.
std::string DifferenceGpText(long long numerator, long long denominator);
// Rounded to the nearest copper piece, halves away from zero.
long long RoundedCp(long long numerator, long long denominator);
// "1,623.4": a weight in coins as pounds, to a tenth.
std::string PoundsText(long long coins, long long coinsPerPound);
// "12,345"
std::string Count(long long number);
// "1 gem", "12 gems": the plural by an s unless given.
std::string Counted(long long number, std::string_view thing, std::string_view things = {});

class TextTable {
  public:
    enum class Align { left, right };
    struct Column {
        std::string heading;
        Align align;
    };
    explicit TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}
    void add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    bool empty() const { return rows_.empty(); }
    // The headings and rows, two blanks between columns, no blanks at the
    // ends of lines.
    std::string text() const;
    // The same as a Markdown table, its cells escaped.
    std::string markdown() const;

  private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// A text as Markdown shows it literally.
std::string MarkdownEscaped(std::string_view text);
// One CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace orv::ledger
