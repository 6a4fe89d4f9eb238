/*
 * Turns the bytes of a tab-separated table file into rows of cell values, and gathers what is
 * wrong with it as messages tied to a line and a column. A FileReader does one read: it turns away
 * empty and UTF-16 input, takes the first line that is neither blank nor a comment as the header,
 * and maps the header's cells to the table's columns. That map must be good before a row is read,
 * since it decides which reader gets which cell. Roll ranges are collected on the way and checked
 * against each other after the last row. A bad cell does not stop the read, so one pass can tell
 * many problems, and ProblemList keeps the first of them in line order.
 */
#include "treasure/tables/table_reader.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <system_error>

#include "common/text_pieces.h"
#include "common/utf8.h"

namespace orv {

namespace {

// ---- Small readers ----------------------------------------------------------

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Takes off spaces and tabs only, by narrowing the view; the bytes stay where they are. Text of
// nothing but blanks comes back empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives views into line, and at least one even for an empty line, so callers may use cells.front()
// without a check. Two tabs side by side give an empty cell between them: "a", tab, tab, "b"
// becomes "a", "" and "b".
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return;
        }
        line.remove_prefix(tab + 1);
    }
}

// A whole number, or why it is not one.
struct WholeRead {
    // Empty both for text that is not a number and for one that is too large; tooLarge tells the
    // two apart.
    std::optional<long> number;
    bool tooLarge = false;  // digits past what the program reads
};

WholeRead WholeNumber(std::string_view text) {
    long number = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus and no blanks, and does not depend on the
    // locale.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be used up, so "12x" is no number. This comes before the range check:
    // from_chars runs past all the digits even when they overflow, so a long run of digits reaches
    // tooLarge, while the same run with an "x" after it is simply not a number.
    if (text.empty() || stop != end) {
        return {};
    }
    if (error == std::errc::result_out_of_range) {
        return {std::nullopt, true};
    }
    if (error != std::errc()) {
        return {};
    }
    return {number};
}

// Digits, a point and more digits: "0.125", "2". Read exactly, without the
// locale's decimal point.
std::optional<double> DecimalNumber(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    // A sign, an exponent, ".5" and "2." are turned away. The limits on length keep the arithmetic
    // below within a long of 32 bits: at most 9 digits before the point, and at most 6 after it,
    // which lets scale grow to 1000000 and no further.
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction) || fraction.size() > 6 ||
        (point != std::string_view::npos && fraction.empty()) || whole.size() > 9) {
        return std::nullopt;
    }
    const std::optional<long> wholePart = WholeNumber(whole).number;
    if (!wholePart) {
        return std::nullopt;
    }
    // For "0.125" the loop ends with scale 1000 and fractionPart 125, and 125 / 1000 is added to
    // the whole part 0. Leading zeros count through scale: "2.05" gives 5 / 100.
    long scale = 1;
    long fractionPart = 0;
    for (char digit : fraction) {
        scale *= 10;
        fractionPart = fractionPart * 10 + (digit - '0');
    }
    return static_cast<double>(*wholePart) +
           static_cast<double>(fractionPart) / static_cast<double>(scale);
}

// "7", "3-6", "-10-1", "-10--5".
struct RangeRead {
    std::optional<std::pair<int, int>> range;
    bool beyond = false;  // a number past the highest roll
};

RangeRead RollRange(std::string_view text) {
    // A minus at the very start is a sign, so the search for the dash between the numbers begins
    // after it. In "-10--5" the dash found is at index 3, which leaves "-10" and "-5"; in "-10"
    // none is found and the roll stands for both ends. A range that runs backwards passes here and
    // is told by readFirstCell.
    const std::size_t dash = text.find('-', text.empty() || text[0] != '-' ? 0 : 1);
    const WholeRead low = WholeNumber(text.substr(0, dash));
    const WholeRead high =
        dash == std::string_view::npos ? low : WholeNumber(text.substr(dash + 1));
    if (low.tooLarge || high.tooLarge) {
        return {std::nullopt, true};
    }
    if (!low.number || !high.number) {
        return {};
    }
    // Checked while the numbers are still long, so that the casts to int below cannot change them.
    const auto within = [](long roll) { return roll >= -kHighestRoll && roll <= kHighestRoll; };
    if (!within(*low.number) || !within(*high.number)) {
        return {std::nullopt, true};
    }
    return {std::pair<int, int>{static_cast<int>(*low.number), static_cast<int>(*high.number)}};
}

// "roll 5 belongs", "rolls 5-6 belong".
std::string Rolls(int low, int high) {
    // Made to be followed by "to no row" or "to both line ..." in checkCoverage, hence the verb
    // that agrees with the count.
    return low == high ? Concat({"roll ", low, " belongs"})
                       : Concat({"rolls ", RangeText(low, high), " belong"});
}

std::string ColumnList(const TableInfo& info) {
    std::string list = info.roll.weightsAllowed ? "roll or weight" : "roll";
    for (const ColumnInfo& column : info.columns) {
        Append(list, {", ", column.name});
    }
    return list;
}

std::string ChoiceList(const ColumnInfo& column) {
    std::string list;
    for (const ChoiceDef& choice : column.choices) {
        // The choice with an empty name is the one an empty cell picks, so it has no name to list;
        // the words at the end stand for it.
        if (!choice.name.empty()) {
            Append(list, {list.empty() ? "" : ", ", choice.name});
        }
    }
    list += ", or empty for none";
    return list;
}

// The name a {NAME} may have: a file name of this folder, without its end.
bool IsTableName(std::string_view name) {
    // No slash, backslash or leading point, so the name cannot lead into another folder. A "{" is
    // refused because it means an earlier brace was left open: "{a{b}" yields the name "a{b".
    return !name.empty() && name.front() != '.' && name == Trimmed(name) &&
           name.find_first_of("/\\{") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(),
                        [](char ch) { return static_cast<unsigned char>(ch) < ' '; });
}

// A spreadsheet's "Unicode text": UTF-16 with its byte order mark, or
// without one, then most characters of a text in a Latin script have a
// zero byte.
bool LooksLikeUtf16(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        return true;
    }
    const std::string_view start = bytes.substr(0, 4096);
    // Only the first 4096 bytes are counted, and a quarter of them being zero is enough. "roll" in
    // UTF-16 is 8 bytes with 4 zeros, and 4 * 4 >= 8 holds.
    const auto zeros = static_cast<std::size_t>(std::count(start.begin(), start.end(), '\0'));
    return start.size() >= 2 && zeros * 4 >= start.size();
}

// ---- Reading one file -------------------------------------------------------

class FileReader {
  public:
    // Keeps references to info and isProgramTable, so both must outlive the reader.
    FileReader(std::string_view bytes, const TableInfo& info,
               const std::function<bool(std::string_view)>& isProgramTable)
        : bytes_(bytes), info_(info), isProgramTable_(isProgramTable) {
        // A row has a cell for each column of the table's info, in the info's order, whatever
        // columns the header names and in whatever order.
        result_.rows = CellRows(info.columns.size());
        // Room for a row a line, so that a large file is not held twice
        // while its rows grow.
        result_.rows.reserve(
            static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
            static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')) + 1);
    }

    TableText read() {
        if (bytes_.empty()) {
            problem(0, "", {"is empty (a table file needs a header line and rows)"});
            return std::move(result_);
        }
        if (LooksLikeUtf16(bytes_)) {
            problem(0, "",
                    {"is UTF-16 text (what a spreadsheet saves as \"Unicode text\"): save it as "
                     "UTF-8 text, tab-separated"});
            return std::move(result_);
        }
        // Left in place, the mark would become part of the header's first cell, which would then
        // match neither "roll" nor "weight".
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (bytes_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            bytes_.remove_prefix(kByteOrderMark.size());
        }
        bool headerRead = false;
        bool headerGood = false;
        int headerLine = 0;
        bool anyRow = false;
        int number = 0;
        while (!bytes_.empty()) {
            // Blank and comment lines are counted too, so that the numbers in the messages are
            // those an editor shows.
            ++number;
            const std::string_view line = nextLine();
            // The "#" must be the very first character of the line; after a blank it is part of a
            // cell. A line of nothing but tabs is skipped as well.
            if (line.empty() || line.front() == '#' || Trimmed(line).empty()) {
                continue;
            }
            if (!headerRead) {
                headerRead = true;
                headerLine = number;
                headerGood = readHeader(number, line);
                // Without a good header there is no telling which cell belongs to which column,
                // and reading on would only bring up a string of follow-on problems.
                if (!headerGood) {
                    break;
                }
                continue;
            }
            anyRow = true;
            readRow(number, line);
        }
        // A bad header that was read matches none of these branches, as its own problems have been
        // told already.
        if (!headerRead) {
            problem(
                0, "",
                {"has no header line, only comments (write the columns: ", ColumnList(info_), ")"});
        } else if (headerGood && !anyRow) {
            problem(headerLine, "", {"no row follows the header (a table needs at least one row)"});
        } else if (headerGood) {
            checkCoverage();
        }
        // One problem anywhere makes the whole table unusable, even though the good rows are still
        // in the result.
        result_.usable = result_.problems.count() == 0;
        result_.weights = weights_;
        // result_ is a member, so a plain return would not move it.
        return std::move(result_);
    }

  private:
    // The next line, without its end: CR LF, LF or a CR alone.
    std::string_view nextLine() {
        // CR LF must go as one line end, or each line of such a file would count twice. A last
        // line without an end empties bytes_, and an end at the close of the file starts no
        // further line, because read() stops once bytes_ is empty.
        const std::size_t end = bytes_.find_first_of("\r\n");
        const std::string_view line = bytes_.substr(0, end);
        if (end == std::string_view::npos) {
            bytes_ = {};
        } else {
            const bool crLf =
                bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n';
            bytes_.remove_prefix(end + (crLf ? 2 : 1));
        }
        return line;
    }

    void problem(int line, std::string_view column, std::initializer_list<TextPiece> message) {
        result_.problems.add(line, column, Concat(message));
    }

    // A spreadsheet saves a cell with quotes in it, or blanks at its ends,
    // as "..." with each quote doubled. Trimmed at both ends.
    std::string_view Cell(std::string_view raw) {
        // Without quotes around it the cell stays a view into the file's bytes, and nothing is
        // allocated.
        const std::string_view inner = Trimmed(raw);
        if (inner.size() < 2 || inner.front() != '"' || inner.back() != '"') {
            return inner;
        }
        std::string text;
        // Leaves out the outer quotes and writes one quote for each doubled one: "say ""hi""" with
        // its outer quotes becomes say "hi". A lone quote inside is kept as it is.
        for (std::size_t i = 1; i + 1 < inner.size(); ++i) {
            text += inner[i];
            if (inner[i] == '"' && inner[i + 1] == '"') {
                ++i;
            }
        }
        // The new string must outlive this call, so result_.texts owns it. It is held by pointer
        // because the views point at its characters, which for a short string lie inside the
        // string object and would move if the container grew.
        return Trimmed(
            *result_.texts.emplace_back(std::make_unique<const std::string>(std::move(text))));
    }

    // Fills weights_ and columnOf_, on which readRow relies. It goes on after a problem, so that
    // the header's faults are told together.
    bool readHeader(int line, std::string_view text) {
        SplitCells(text, cells_);
        bool good = true;
        const std::string_view first = Cell(cells_.front());
        weights_ = first == "weight";
        if (first != "roll" && !weights_) {
            problem(line, "",
                    {"the first column is ", QuotedText(first), "; it must be roll",
                     info_.roll.weightsAllowed ? " or weight" : ""});
            good = false;
        } else if (weights_ && !info_.roll.weightsAllowed) {
            problem(line, "weight",
                    {"this table is rolled with ", info_.roll.words,
                     ", not with one die of the weights' sum (head the first column roll "
                     "and give each row its rolls)"});
            good = false;
        }
        // One entry for each header cell. Entry 0, the roll or weight, keeps kNoColumn, and so
        // does an empty last cell. With info columns text and gold, the header roll, gold, text
        // and a closing tab gives kNoColumn, 1, 0, kNoColumn.
        columnOf_.assign(cells_.size(), kNoColumn);
        std::vector<char> seen(info_.columns.size(), false);
        for (std::size_t i = 1; i < cells_.size(); ++i) {
            const std::string_view name = Cell(cells_[i]);
            if (name.empty() && i + 1 == cells_.size()) {
                continue;  // a tab at the end of the line
            }
            const auto known =
                std::find_if(info_.columns.begin(), info_.columns.end(),
                             [&name](const ColumnInfo& column) { return column.name == name; });
            if (known == info_.columns.end()) {
                problem(line, "",
                        {"unknown column ", QuotedText(name), " (the columns of ", info_.name,
                         " are ", ColumnList(info_), ")"});
                good = false;
                continue;
            }
            const auto index = static_cast<std::size_t>(known - info_.columns.begin());
            if (seen[index]) {
                problem(line, "", {"the column ", name, " is named twice"});
                good = false;
            }
            seen[index] = true;
            // After a column named twice the later cell wins here, but the header is bad by then
            // and no row will use the map.
            columnOf_[i] = index;
        }
        for (std::size_t i = 0; i < info_.columns.size(); ++i) {
            if (!seen[i] && info_.columns[i].required()) {
                problem(line, "",
                        {"there is no column ", info_.columns[i].name, " (the header needs ",
                         ColumnList(info_), ")"});
                good = false;
            }
        }
        return good;
    }

    void readRow(int line, std::string_view text) {
        SplitCells(text, cells_);
        // Surplus cells are allowed as long as they are blank, as when a row ends in extra tabs. A
        // surplus cell with something in it suggests that the cells have shifted, so none of them
        // is read.
        if (cells_.size() > columnOf_.size() &&
            !std::all_of(cells_.begin() + static_cast<std::ptrdiff_t>(columnOf_.size()),
                         cells_.end(),
                         [](std::string_view cell) { return Trimmed(cell).empty(); })) {
            problem(line, "",
                    {"the row has ", cells_.size(), " cells, the header only ", columnOf_.size(),
                     " (a tab too many?)"});
            return;
        }
        int low = 0;
        int high = 0;
        const bool rangeRead = readFirstCell(line, Cell(cells_.front()), low, high);
        if (rangeRead) {
            if (!weights_) {
                // Noted before the other cells are read. A row dropped later for a bad cell still
                // counts as covering its rolls, and no gap is told on top of the real problem.
                ranges_.push_back({line, low, high});
            }
        } else {
            badRanges_ = true;
        }
        // The row is added first and filled in place; dropLast takes it back if a cell turns out
        // bad.
        const std::span<CellValue> row = result_.rows.add(line, low, high);
        // Gives a number, decimal or choice column that the header leaves out a defined value:
        // that of the choice with an empty name, or 0 if there is none.
        for (std::size_t column = 0; column < info_.columns.size(); ++column) {
            if (info_.columns[column].kind != CellKind::text) {
                const ChoiceDef* none = NoneOf(info_.columns[column]);
                row[column].value = none != nullptr ? none->value : 0;
            }
        }
        bool good = rangeRead;
        for (std::size_t i = 1; i < columnOf_.size(); ++i) {
            if (columnOf_[i] == kNoColumn) {
                continue;
            }
            const ColumnInfo& column = info_.columns[columnOf_[i]];
            // A row shorter than the header is read as if the missing cells were empty; whether
            // that is allowed is up to the reader of the column's kind.
            const std::string_view cell = i < cells_.size() ? Cell(cells_[i]) : std::string_view();
            // readCell stands before the && so that it runs even when an earlier cell was bad; the
            // other way round, only the first problem of a row would be told.
            good = readCell(line, column, cell, row[columnOf_[i]]) && good;
        }
        if (!good) {
            result_.rows.dropLast();
        }
    }

    // The pointer leads into the column's own choices; null if none of them has an empty name.
    static const ChoiceDef* NoneOf(const ColumnInfo& column) {
        for (const ChoiceDef& choice : column.choices) {
            if (choice.name.empty()) {
                return &choice;
            }
        }
        return nullptr;
    }

    // Sets low and high only when it returns true; after a failure they keep the caller's zeros.
    bool readFirstCell(int line, std::string_view cell, int& low, int& high) {
        if (weights_) {
            return readWeight(line, cell, low, high);
        }
        const RangeRead read = RollRange(cell);
        if (read.beyond) {
            problem(
                line, "roll",
                {QuotedText(cell), " goes past the highest roll a table may have (rolls run from -",
                 kHighestRoll, " to ", kHighestRoll, ")"});
            return false;
        }
        if (!read.range) {
            problem(line, "roll",
                    {QuotedText(cell), " is not a roll or a range of rolls (write 7, or 3-6)"});
            return false;
        }
        if (read.range->second < read.range->first) {
            problem(line, "roll",
                    {QuotedText(cell), " runs backwards (write ", read.range->second, "-",
                     read.range->first, ")"});
            return false;
        }
        low = read.range->first;
        high = read.range->second;
        return true;
    }

    bool readWeight(int line, std::string_view cell, int& low, int& high) {
        // Shared by two of the messages below.
        const TextPiece limits[] = {"weights run from 1 to ", kLargestWeight};
        const WholeRead weight = WholeNumber(cell);
        if (weight.tooLarge || (weight.number && *weight.number > kLargestWeight)) {
            problem(line, "weight",
                    {QuotedText(cell), " is larger than the largest weight (", limits[0], limits[1],
                     ")"});
            return false;
        }
        if (!weight.number) {
            problem(line, "weight",
                    {QuotedText(cell), " is not a whole number (give a weight from 1 to ",
                     kLargestWeight, ")"});
            return false;
        }
        if (*weight.number < 1) {
            problem(line, "weight",
                    {"a weight of ", *weight.number, " (", limits[0], limits[1],
                     "; to drop the row, delete it)"});
            return false;
        }
        // Subtracts from the limit instead of adding to the sum, so the sum never goes past it. A
        // row that would do so is left out of the sum, and only the first such row is told, since
        // the rows after it would mostly repeat the same message.
        if (weightSum_ > kLargestWeightSum - *weight.number) {
            if (!sumTold_) {
                sumTold_ = true;
                problem(line, "weight",
                        {"with this row the weights add up to more than ", kLargestWeightSum,
                         ", the largest sum a table may have (make them smaller)"});
            }
            return false;
        }
        // Each weight takes the next stretch of rolls, so weights 3, 1 and 2 become 1-3, 4-4 and
        // 5-6. Rows made this way follow one another without gap or overlap, which is why
        // checkCoverage has nothing to do for them.
        low = static_cast<int>(weightSum_) + 1;
        weightSum_ += *weight.number;
        high = static_cast<int>(weightSum_);
        return true;
    }

    bool readCell(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        // Comes before the readers below because their messages quote the cell; this one does not.
        if (!IsValidUtf8(cell)) {
            problem(line, column.name,
                    {"holds bytes that are not UTF-8 (save the file as UTF-8 text)"});
            return false;
        }
        switch (column.kind) {
            case CellKind::text:
                return readText(line, column, cell, value);
            case CellKind::number:
                return readNumber(line, column, cell, value);
            case CellKind::decimal:
                return readDecimal(line, column, cell, value);
            case CellKind::choice:
                return readChoice(line, column, cell, value);
        }
        return false;
    }

    bool readText(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        // Negative stands for a control character, and 0 for text that takes up no room on the
        // screen. That can be a cell with bytes in it, so the message tells it apart from an empty
        // one.
        const int columns = TextColumns(cell);
        if (columns < 0) {
            problem(line, column.name,
                    {"holds a control character (a text is one line of visible characters)"});
            return false;
        }
        if (columns == 0 && !column.emptyAllowed) {
            problem(line, column.name,
                    {cell.empty() ? TextPiece("is empty") : QuotedText(cell),
                     cell.empty() ? ", and this text must show something (write it, or delete "
                                    "the row)"
                                  : " shows nothing on the screen, and this text must show "
                                    "something (write it, or delete the row)"});
            return false;
        }
        value.text = cell;
        return readPlaceholders(line, column, cell);
    }

    bool readPlaceholders(int line, const ColumnInfo& column, std::string_view text) {
        bool good = true;
        for (std::size_t open = text.find('{'); open != std::string_view::npos;
             open = text.find('{', open + 1)) {
            // In "a {gems}" open is 2 and close is 7, so the name is the 7 - 2 - 1 = 4 characters
            // between them.
            const std::size_t close = text.find('}', open);
            if (close == std::string_view::npos) {
                problem(line, column.name,
                        {"a { without its } (write {NAME} to roll on your table NAME.tsv)"});
                // No later "{" can have its "}" either, as the search ran to the end of the text,
                // so there is nothing more to look for.
                return false;
            }
            const std::string_view name = text.substr(open + 1, close - open - 1);
            if (!IsTableName(name)) {
                const std::string braced = Concat({"{", name, "}"});
                problem(line, column.name,
                        {QuotedText(braced),
                         " does not name a table (write {NAME} for your table NAME.tsv)"});
                good = false;
            } else if (isProgramTable_(name)) {
                // Asked only about names that could be a table's at all.
                problem(line, column.name,
                        {"{", name, "}: ", name,
                         " is one of the program's own tables (give your table a name of its "
                         "own)"});
                good = false;
            } else {
                result_.placeholders.push_back({name, line, column.name});
            }
            // The next search starts after this "}", so several placeholders in one text are each
            // found once.
            open = close;
        }
        return good;
    }

    bool readNumber(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        const WholeRead number = WholeNumber(cell);
        // There is no number to show in this case, so the message quotes the cell; the range check
        // further down can print the number itself.
        if (number.tooLarge) {
            problem(line, column.name,
                    {QuotedText(cell), " is too large (write a whole number from ", column.low,
                     " to ", column.high, ")"});
            return false;
        }
        if (!number.number) {
            problem(line, column.name,
                    {cell.empty() ? TextPiece("is empty") : QuotedText(cell),
                     cell.empty() ? "" : " is not a whole number", " (write a whole number from ",
                     column.low, " to ", column.high, ")"});
            return false;
        }
        if (*number.number < column.low || *number.number > column.high) {
            problem(line, column.name,
                    {*number.number,
                     " is outside what the program can show or count here (write a whole number "
                     "from ",
                     column.low, " to ", column.high, ")"});
            return false;
        }
        value.value = static_cast<double>(*number.number);
        return true;
    }

    bool readDecimal(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        const std::optional<double> number = DecimalNumber(cell);
        if (!number) {
            problem(line, column.name,
                    {cell.empty() ? TextPiece("is empty") : QuotedText(cell),
                     cell.empty() ? "" : " is not a number", " (write a number from ", column.low,
                     " to ", column.high, ", such as 0.25)"});
            return false;
        }
        // The limits are whole numbers and both belong to the range.
        if (*number < static_cast<double>(column.low) ||
            *number > static_cast<double>(column.high)) {
            problem(line, column.name,
                    {QuotedText(cell),
                     " is outside what the program can count here (write a number from ",
                     column.low, " to ", column.high, ")"});
            return false;
        }
        value.value = *number;
        return true;
    }

    bool readChoice(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        for (const ChoiceDef& choice : column.choices) {
            // The match is exact, capitals included. An empty cell is accepted only where the
            // column has a choice with an empty name.
            if (choice.name == cell) {
                value.value = choice.value;
                return true;
            }
        }
        problem(
            line, column.name,
            {"unknown ", column.name, " ", QuotedText(cell), " (one of ", ChoiceList(column), ")"});
        return false;
    }

    // The rows must cover the table's range in order, each roll once. After
    // a range that could not be read, the gaps it leaves are not told.
    void checkCoverage() {
        // ranges_ can be empty although the file has rows, when each of them was turned away
        // before its first cell was read; front() and back() below need at least one entry.
        if (weights_ || badRanges_ || ranges_.empty()) {
            return;
        }
        const std::vector<RangeLine>& rows = ranges_;
        // A table whose last row sets its end starts at 1; any other starts where its roll rule
        // says.
        const int low = info_.roll.endsWithLastRow ? 1 : info_.roll.low;
        if (rows.front().low != low) {
            problem(rows.front().line, "roll",
                    {"the first row starts at ", rows.front().low, ", but the rolls start at ", low,
                     " (let it start at ", low, ")"});
        }
        // The highest roll covered so far, which need not be the end of the row before. With 1-10,
        // 3-4 and 11-12 it stays 10 after the second row, so the third one follows on and no gap
        // is told.
        int reached = rows.front().high;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const RangeLine& previous = rows[i - 1];
            const RangeLine& row = rows[i];
            // After 1-4, a row 7-8 leaves rolls 5-6 to no row.
            if (row.low > reached + 1) {
                problem(row.line, "roll",
                        {Rolls(reached + 1, row.low - 1), " to no row: line ", previous.line,
                         " ends at ", reached, " and this row starts at ", row.low});
            } else if (row.low <= reached) {
                problem(row.line, "roll",
                        {Rolls(row.low, std::min(reached, row.high)), " to both line ",
                         previous.line, " (", RangeText(previous.low, previous.high),
                         ") and this row (", RangeText(row.low, row.high), ")"});
            }
            reached = std::max(reached, row.high);
        }
        // Where the last row sets the end, whatever it reaches is right.
        if (!info_.roll.endsWithLastRow && reached != info_.roll.high) {
            problem(rows.back().line, "roll",
                    {"the last row ends at ", reached, ", but the rolls run to ", info_.roll.high,
                     " (let it end at ", info_.roll.high, ")"});
        }
    }

    // The largest size_t, which no column's index can be.
    static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

    // One row's rolls, both ends included, with its line for the messages.
    struct RangeLine {
        int line;
        int low;
        int high;
    };

    // What is still to be read; nextLine() cuts lines off its front.
    std::string_view bytes_;
    const TableInfo& info_;
    const std::function<bool(std::string_view)>& isProgramTable_;
    bool weights_ = false;
    // Sum of the weights accepted so far, and so the last roll given out.
    long weightSum_ = 0;
    bool sumTold_ = false;
    bool badRanges_ = false;
    // In the order of the file; checkCoverage compares neighbours and does not sort.
    std::vector<RangeLine> ranges_;
    std::vector<std::size_t> columnOf_;  // for each cell of a line, the column it fills
    // Filled anew by readHeader and readRow for each line, so that its memory is used again.
    std::vector<std::string_view> cells_;
    TableText result_;
};

}  // namespace

void ProblemList::add(int line, std::string_view column, std::string message) {
    add(RowProblem{line, std::string(column), std::move(message)});
}

void ProblemList::add(RowProblem problem) {
    // Counts the problems that are dropped too, so the number can be higher than that of the
    // problems kept.
    ++count_;
    // Problems do not arrive in line order: checkCoverage runs after the last row and may name an
    // early line. One may be dropped at once only if the kept ones are in order and it is not
    // before the last of them, for then at least kProblemsKept others come first.
    if (kept_.size() >= kProblemsKept && !kept_.empty() && problem.line >= kept_.back().line &&
        std::is_sorted(kept_.begin(), kept_.end(),
                       [](const RowProblem& a, const RowProblem& b) { return a.line < b.line; })) {
        return;  // after every one kept: never among the first
    }
    kept_.push_back(std::move(problem));
    // Trimming only at twice the limit spares a sort for each problem that comes out of order.
    if (kept_.size() >= 2 * kProblemsKept) {
        trim();
    }
}

// In line order, those of one line in the order they were found: each
// moved before the first kept of a later line. There are never more than
// 2 * kProblemsKept of them, so this is as quick as a merge sort, and
// smaller in the browser's download.
void ProblemList::trim() {
    for (auto next = kept_.begin(); next != kept_.end(); ++next) {
        const auto place =
            std::upper_bound(kept_.begin(), next, next->line,
                             [](int line, const RowProblem& kept) { return line < kept.line; });
        std::rotate(place, next, next + 1);
    }
    if (kept_.size() > kProblemsKept) {
        kept_.resize(kProblemsKept);
    }
}

std::vector<RowProblem> ProblemList::take() {
    // Needed even for a short list, since add() leaves the kept problems in the order they came.
    trim();
    return std::move(kept_);
}

TableText ReadTableText(std::string_view bytes, const TableInfo& info,
                        const std::function<bool(std::string_view)>& isProgramTable) {
    // The reader lives only for this expression, so its references to info and isProgramTable
    // cannot outlast the arguments.
    return FileReader(bytes, info, isProgramTable).read();
}

// Describes a table that a {NAME} points to: a single text column besides the roll, so that it
// goes through the same reader as the others.
TableInfo NestedTableInfo(const std::string& name) {
    TableInfo info{name, "", RollRule{"the die of its last row's end", 1, 1, true, true}, 0, {}};
    ColumnInfo text{"text", "the text put in place of {NAME}", CellKind::text};
    info.columns.push_back(text);
    return info;
}

std::string QuotedForMessage(std::string_view text) {
    return Concat({QuotedText(text)});
}

}  // namespace orv
