// Reading the table files: tab-separated text, one row a line. Lines that
// start with # are comments and blank lines are skipped; the first other
// line names the columns, the first of them roll (a range of the roll) or
// weight (the row's share of one die of the weights' sum). Lines may end
// with CR LF or LF, a spreadsheet's byte order mark and its quotes around a
// cell are taken off, and every cell must be UTF-8.
#include "treasure/tables/table_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "common/sha256.h"
#include "common/utf8.h"
#include "treasure/hoard/treasure_folders.h"

namespace orv {

namespace {

constexpr std::string_view kSuffix = ".tsv";
constexpr long kLargestWeight = 1000000;
constexpr std::size_t kDigestDigits = 8;
constexpr std::size_t kQuotedLimit = 40;

// ---- Small readers ----------------------------------------------------------

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsBlankLine(std::string_view line) {
    return Trimmed(line).empty();
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return cells;
        }
        line.remove_prefix(tab + 1);
    }
}

// A spreadsheet saves a cell with quotes in it, or blanks at its ends, as
// "..." with each quote doubled.
std::string Unquoted(std::string_view cell) {
    const std::string_view inner = Trimmed(cell);
    if (inner.size() < 2 || inner.front() != '"' || inner.back() != '"') {
        return std::string(cell);
    }
    std::string text;
    for (std::size_t i = 1; i + 1 < inner.size(); ++i) {
        text += inner[i];
        if (inner[i] == '"' && inner[i + 1] == '"') {
            ++i;
        }
    }
    return text;
}

// A text for a message: in quotes, cut short when long.
std::string Shown(std::string_view text) {
    std::string shown(text.substr(0, kQuotedLimit));
    for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < ' ') {
            ch = '?';
        }
    }
    return "\"" + shown + (text.size() > kQuotedLimit ? "...\"" : "\"");
}

std::optional<long> WholeNumber(std::string_view text) {
    long number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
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
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction) || fraction.size() > 6 ||
        (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    const std::optional<long> wholePart = WholeNumber(whole);
    if (!wholePart) {
        return std::nullopt;
    }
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
std::optional<std::pair<int, int>> RollRange(std::string_view text) {
    const std::size_t dash = text.find('-', text.empty() || text[0] != '-' ? 0 : 1);
    const std::optional<long> low = WholeNumber(text.substr(0, dash));
    const std::optional<long> high =
        dash == std::string_view::npos ? low : WholeNumber(text.substr(dash + 1));
    constexpr long kBound = 1000000000;
    if (!low || !high || *low < -kBound || *low > kBound || *high < -kBound || *high > kBound) {
        return std::nullopt;
    }
    return std::pair<int, int>{static_cast<int>(*low), static_cast<int>(*high)};
}

// "roll 5 belongs", "rolls 5-6 belong".
std::string Rolls(int low, int high) {
    return low == high ? "roll " + std::to_string(low) + " belongs"
                       : "rolls " + RangeText(low, high) + " belong";
}

// ---- Finding and reading a file ---------------------------------------------

struct TableFile {
    std::string name;  // the table's
    std::string path;  // as shown in messages
    std::string bytes;
};

class Problems {
  public:
    void add(const std::string& path, int line, std::string_view column,
             const std::string& message) {
        std::string text = path + ":";
        if (line > 0) {
            text += std::to_string(line) + ":";
        }
        text += " ";
        if (!column.empty()) {
            text += std::string(column) + ": ";
        }
        lines_.push_back(text + message);
    }
    std::size_t count() const { return lines_.size(); }
    std::vector<std::string> take() { return std::move(lines_); }

  private:
    std::vector<std::string> lines_;
};

std::string ReadReason(int error) {
    return std::string("cannot be read: ") + std::strerror(error);
}

// The first regular file of that name in the folders. A folder, a device
// or nothing at all counts as not there; a file that cannot be read or is
// too big is a problem.
std::optional<TableFile> FindTableFile(const std::vector<std::string>& folders,
                                       const std::string& name, Problems& problems) {
    const std::string fileName = name + std::string(kSuffix);
    for (const std::string& folder : folders) {
        const std::string path = TreasureFilePath(folder, fileName);
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        if (static_cast<std::size_t>(status.st_size) > kTableFileLimit) {
            problems.add(path, 0, "", "is larger than 1 MiB (keep a table file smaller)");
            return std::nullopt;
        }
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            problems.add(path, 0, "", ReadReason(errno));
            return std::nullopt;
        }
        // Room for one byte more than the file said it has: a file that grew
        // since is read up to the limit and a byte past it.
        std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
        std::size_t got = 0;
        while (got <= kTableFileLimit) {
            if (got == bytes.size()) {
                bytes.resize(std::min(bytes.size() * 2, kTableFileLimit + 1));
            }
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                const int error = errno;
                close(fd);
                problems.add(path, 0, "", ReadReason(error));
                return std::nullopt;
            }
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        close(fd);
        if (got > kTableFileLimit) {
            problems.add(path, 0, "", "is larger than 1 MiB (keep a table file smaller)");
            return std::nullopt;
        }
        bytes.resize(got);
        return TableFile{name, path, std::move(bytes)};
    }
    return std::nullopt;
}

// ---- Reading a file's rows --------------------------------------------------

struct Line {
    int number;
    std::string_view text;
};

// The lines that are neither comments nor blank.
std::vector<Line> ContentLines(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::vector<Line> lines;
    for (int number = 1; !bytes.empty(); ++number) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && line.front() != '#' && !IsBlankLine(line)) {
            lines.push_back({number, line});
        }
    }
    return lines;
}

// A {NAME} in a text, where it stands.
struct Placeholder {
    std::string name;
    int line;
    std::string column;
};

// What one file holds once read: its rows, and the tables its texts name.
struct ReadTable {
    bool usable = false;
    std::vector<CellRow> rows;
    std::vector<Placeholder> placeholders;
};

std::string ColumnList(const TableInfo& info) {
    std::string list = info.roll.weightsAllowed ? "roll or weight" : "roll";
    for (const ColumnInfo& column : info.columns) {
        list += ", " + std::string(column.name);
    }
    return list;
}

std::string ChoiceList(const ColumnInfo& column) {
    std::string list;
    for (const Choice& choice : column.choices) {
        if (!choice.name.empty()) {
            list += (list.empty() ? "" : ", ") + choice.name;
        }
    }
    return list + ", or empty for none";
}

// The name a {NAME} may have: a file name of this folder, without its end.
bool IsTableName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name == Trimmed(name) &&
           name.find_first_of("/\\{") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(),
                        [](char ch) { return static_cast<unsigned char>(ch) < ' '; });
}

class FileReader {
  public:
    FileReader(const TableFile& file, const TableInfo& info,
               const std::set<std::string>& programNames, Problems& problems)
        : file_(file), info_(info), programNames_(programNames), problems_(problems) {}

    ReadTable read() {
        const std::size_t problemsBefore = problems_.count();
        if (file_.bytes.empty()) {
            problem(0, "", "is empty (a table file needs a header line and rows)");
            return {};
        }
        const std::vector<Line> lines = ContentLines(file_.bytes);
        if (lines.empty()) {
            problem(
                0, "",
                "has no header line, only comments (write the columns: " + ColumnList(info_) + ")");
            return {};
        }
        if (!readHeader(lines.front())) {
            return {};
        }
        if (lines.size() == 1) {
            problem(lines.front().number, "",
                    "no row follows the header (a table needs at least one row)");
            return {};
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            readRow(lines[i]);
        }
        checkCoverage();
        result_.usable = problems_.count() == problemsBefore;
        return std::move(result_);
    }

  private:
    void problem(int line, std::string_view column, const std::string& message) {
        problems_.add(file_.path, line, column, message);
    }

    bool readHeader(const Line& line) {
        const std::vector<std::string_view> names = SplitCells(line.text);
        bool good = true;
        const std::string first = Unquoted(Trimmed(names.front()));
        weights_ = first == "weight";
        if (first != "roll" && !weights_) {
            problem(line.number, "",
                    "the first column is " + Shown(first) + "; it must be roll" +
                        (info_.roll.weightsAllowed ? " or weight" : ""));
            good = false;
        } else if (weights_ && !info_.roll.weightsAllowed) {
            problem(line.number, "weight",
                    "this table is rolled with " + info_.roll.words +
                        ", not with one die of the weights' sum (head the first column roll "
                        "and give each row its rolls)");
            good = false;
        }
        columnOf_.assign(names.size(), kNoColumn);
        std::vector<bool> seen(info_.columns.size(), false);
        for (std::size_t i = 1; i < names.size(); ++i) {
            const std::string name = Unquoted(Trimmed(names[i]));
            const auto known =
                std::find_if(info_.columns.begin(), info_.columns.end(),
                             [&name](const ColumnInfo& column) { return column.name == name; });
            if (known == info_.columns.end()) {
                problem(line.number, "",
                        "unknown column " + Shown(name) + " (the columns of " + info_.name +
                            " are " + ColumnList(info_) + ")");
                good = false;
                continue;
            }
            const auto index = static_cast<std::size_t>(known - info_.columns.begin());
            if (seen[index]) {
                problem(line.number, "", "the column " + name + " is named twice");
                good = false;
            }
            seen[index] = true;
            columnOf_[i] = index;
        }
        for (std::size_t i = 0; i < info_.columns.size(); ++i) {
            if (!seen[i] && info_.columns[i].required()) {
                problem(line.number, "",
                        "there is no column " + std::string(info_.columns[i].name) +
                            " (the header needs " + ColumnList(info_) + ")");
                good = false;
            }
        }
        return good;
    }

    void readRow(const Line& line) {
        const std::vector<std::string_view> cells = SplitCells(line.text);
        const auto blank = [](std::string_view cell) { return Trimmed(cell).empty(); };
        if (cells.size() > columnOf_.size() &&
            !std::all_of(cells.begin() + static_cast<std::ptrdiff_t>(columnOf_.size()), cells.end(),
                         blank)) {
            problem(line.number, "",
                    "the row has " + std::to_string(cells.size()) + " cells, the header only " +
                        std::to_string(columnOf_.size()) + " (a tab too many?)");
            return;
        }
        CellRow row;
        row.line = line.number;
        row.cells.resize(info_.columns.size());
        for (std::size_t column = 0; column < info_.columns.size(); ++column) {
            row.cells[column].choice = NoneOf(info_.columns[column]);
        }
        const bool rangeRead = readFirstCell(line.number, Unquoted(Trimmed(cells.front())), row);
        if (rangeRead) {
            ranges_.push_back({line.number, row.low, row.high});
        } else {
            badRanges_ = true;
        }
        bool good = rangeRead;
        for (std::size_t i = 1; i < columnOf_.size(); ++i) {
            const ColumnInfo& column = info_.columns[columnOf_[i]];
            const std::string cell = i < cells.size() ? Unquoted(cells[i]) : std::string();
            good = readCell(line.number, column, cell, row.cells[columnOf_[i]]) && good;
        }
        if (good) {
            result_.rows.push_back(std::move(row));
        }
    }

    static int NoneOf(const ColumnInfo& column) {
        for (const Choice& choice : column.choices) {
            if (choice.name.empty()) {
                return choice.value;
            }
        }
        return 0;
    }

    bool readFirstCell(int line, const std::string& cell, CellRow& row) {
        if (weights_) {
            const std::optional<long> weight = WholeNumber(cell);
            if (!weight) {
                problem(line, "weight",
                        Shown(cell) + " is not a whole number (give a weight from 1 to 1000000)");
                return false;
            }
            if (*weight < 1 || *weight > kLargestWeight) {
                problem(line, "weight",
                        "a weight of " + std::to_string(*weight) +
                            " (weights run from 1 to 1000000; to drop the row, delete it)");
                return false;
            }
            if (weightSum_ > INT_MAX - *weight) {
                problem(line, "weight",
                        "the weights add up to more than " + std::to_string(INT_MAX) +
                            " (make them smaller)");
                return false;
            }
            row.low = static_cast<int>(weightSum_) + 1;
            weightSum_ += *weight;
            row.high = static_cast<int>(weightSum_);
            return true;
        }
        const std::optional<std::pair<int, int>> range = RollRange(cell);
        if (!range) {
            problem(line, "roll",
                    Shown(cell) + " is not a roll or a range of rolls (write 7, or 3-6)");
            return false;
        }
        if (range->second < range->first) {
            problem(line, "roll",
                    Shown(cell) + " runs backwards (write " +
                        RangeText(range->second, range->first) + ")");
            return false;
        }
        row.low = range->first;
        row.high = range->second;
        return true;
    }

    bool readCell(int line, const ColumnInfo& column, const std::string& raw, CellValue& value) {
        if (!IsValidUtf8(raw)) {
            problem(line, column.name,
                    "holds bytes that are not UTF-8 (save the file as UTF-8 text)");
            return false;
        }
        const std::string_view cell = column.kind == CellKind::text && column.keepsBlanks
                                          ? std::string_view(raw)
                                          : Trimmed(raw);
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
        if (TextColumns(cell) < 0) {
            problem(line, column.name,
                    "holds a control character (a text is one line of visible characters)");
            return false;
        }
        value.text = std::string(cell);
        return readPlaceholders(line, column, cell);
    }

    bool readPlaceholders(int line, const ColumnInfo& column, std::string_view text) {
        bool good = true;
        for (std::size_t open = text.find('{'); open != std::string_view::npos;
             open = text.find('{', open + 1)) {
            const std::size_t close = text.find('}', open);
            if (close == std::string_view::npos) {
                problem(line, column.name,
                        "a { without its } (write {NAME} to roll on your table NAME.tsv)");
                return false;
            }
            const std::string name(text.substr(open + 1, close - open - 1));
            if (!IsTableName(name)) {
                problem(line, column.name,
                        Shown("{" + name + "}") +
                            " does not name a table (write {NAME} for your table NAME.tsv)");
                good = false;
            } else if (programNames_.count(name) > 0) {
                problem(line, column.name,
                        "{" + name + "}: " + name +
                            " is one of the program's own tables (give your table a name of its "
                            "own)");
                good = false;
            } else {
                result_.placeholders.push_back({name, line, std::string(column.name)});
            }
            open = close;
        }
        return good;
    }

    bool readNumber(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        const std::string range =
            "from " + std::to_string(column.low) + " to " + std::to_string(column.high);
        const std::optional<long> number = WholeNumber(cell);
        if (!number) {
            problem(
                line, column.name,
                (cell.empty() ? std::string("is empty") : Shown(cell) + " is not a whole number") +
                    " (write a whole number " + range + ")");
            return false;
        }
        if (*number < column.low || *number > column.high) {
            problem(line, column.name,
                    std::to_string(*number) +
                        " is outside what the program can show or count here " +
                        "(write a whole number " + range + ")");
            return false;
        }
        value.number = *number;
        return true;
    }

    bool readDecimal(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        const std::string range =
            "from " + std::to_string(column.low) + " to " + std::to_string(column.high);
        const std::optional<double> number = DecimalNumber(cell);
        if (!number) {
            problem(line, column.name,
                    (cell.empty() ? std::string("is empty") : Shown(cell) + " is not a number") +
                        " (write a number " + range + ", such as 0.25)");
            return false;
        }
        if (*number < static_cast<double>(column.low) ||
            *number > static_cast<double>(column.high)) {
            problem(line, column.name,
                    Shown(cell) + " is outside what the program can count here (write a number " +
                        range + ")");
            return false;
        }
        value.decimal = *number;
        return true;
    }

    bool readChoice(int line, const ColumnInfo& column, std::string_view cell, CellValue& value) {
        for (const Choice& choice : column.choices) {
            if (choice.name == cell) {
                value.choice = choice.value;
                return true;
            }
        }
        problem(line, column.name,
                "unknown " + std::string(column.name) + " " + Shown(cell) + " (one of " +
                    ChoiceList(column) + ")");
        return false;
    }

    // The rows must cover the table's range in order, each roll once. After
    // a range that could not be read, the gaps it leaves are not told.
    void checkCoverage() {
        if (weights_ || badRanges_ || ranges_.empty()) {
            return;
        }
        const std::vector<RangeRead>& rows = ranges_;
        const int low = info_.roll.endsWithLastRow ? 1 : info_.roll.low;
        if (rows.front().low != low) {
            problem(rows.front().line, "roll",
                    "the first row starts at " + std::to_string(rows.front().low) +
                        ", but the rolls start at " + std::to_string(low) + " (let it start at " +
                        std::to_string(low) + ")");
        }
        int reached = rows.front().high;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const RangeRead& previous = rows[i - 1];
            const RangeRead& row = rows[i];
            if (row.low > reached + 1) {
                problem(row.line, "roll",
                        Rolls(reached + 1, row.low - 1) + " to no row: line " +
                            std::to_string(previous.line) + " ends at " + std::to_string(reached) +
                            " and this row starts at " + std::to_string(row.low));
            } else if (row.low <= reached) {
                problem(row.line, "roll",
                        Rolls(row.low, std::min(reached, row.high)) + " to both line " +
                            std::to_string(previous.line) + " (" +
                            RangeText(previous.low, previous.high) + ") and this row (" +
                            RangeText(row.low, row.high) + ")");
            }
            reached = std::max(reached, row.high);
        }
        if (!info_.roll.endsWithLastRow && reached != info_.roll.high) {
            problem(rows.back().line, "roll",
                    "the last row ends at " + std::to_string(reached) + ", but the rolls run to " +
                        std::to_string(info_.roll.high) + " (let it end at " +
                        std::to_string(info_.roll.high) + ")");
        }
    }

    static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

    struct RangeRead {
        int line;
        int low;
        int high;
    };

    const TableFile& file_;
    const TableInfo& info_;
    const std::set<std::string>& programNames_;
    Problems& problems_;
    bool weights_ = false;
    long weightSum_ = 0;
    bool badRanges_ = false;
    std::vector<RangeRead> ranges_;
    std::vector<std::size_t> columnOf_;  // for each cell of a line, the column it fills
    ReadTable result_;
};

// What a table of the referee's that a text names has: roll or weight, and
// text; its die is its last row's end.
TableInfo NestedTableInfo(const std::string& name) {
    TableInfo info{name, "", RollRule{"the die of its last row's end", 1, 1, true, true}, 0, {}};
    ColumnInfo text;
    text.name = "text";
    text.meaning = "the text put in place of {NAME}";
    text.kind = CellKind::text;
    info.columns.push_back(std::move(text));
    return info;
}

}  // namespace

// ---- The whole load ---------------------------------------------------------

class TableLoader {
  public:
    TableLoader(const std::vector<std::string>& folders, LoadedTables& loaded)
        : folders_(folders), loaded_(loaded) {}

    std::vector<std::string> load() {
        const auto definitions = TableDefinitions();
        for (const auto& definition : definitions) {
            programNames_.insert(definition->info().name);
        }
        std::vector<ProgramTable> programTables;
        for (const auto& definition : definitions) {
            std::optional<TableFile> file =
                FindTableFile(folders_, definition->info().name, problems_);
            if (!file) {
                continue;
            }
            noteDigest(*file);
            ReadTable read = FileReader(*file, definition->info(), programNames_, problems_).read();
            if (read.usable) {
                for (const RowProblem& row : definition->check(read.rows)) {
                    problems_.add(file->path, row.line, row.column, row.message);
                }
            }
            queuePlaceholders(read.placeholders, file->path);
            programTables.push_back({definition.get(), file->path, std::move(read)});
        }
        loadNestedTables();
        for (const ProgramTable& table : programTables) {
            checkNesting(table);
            checkRoom(table);
        }
        if (problems_.count() > 0) {
            return problems_.take();
        }
        install(programTables);
        return {};
    }

  private:
    struct ProgramTable {
        const TableDefinition* definition;
        std::string path;
        ReadTable read;
    };
    struct NestedFile {
        std::string path;
        ReadTable read;
        TableInfo info;
    };
    // Where a nested table is first named, for the message when it is missing.
    struct FirstUse {
        std::string path;
        Placeholder placeholder;
    };

    void noteDigest(const TableFile& file) {
        loaded_.digests_.push_back({file.name, Sha256Hex(file.bytes).substr(0, kDigestDigits)});
    }

    void queuePlaceholders(const std::vector<Placeholder>& placeholders, const std::string& path) {
        for (const Placeholder& placeholder : placeholders) {
            if (firstUse_.count(placeholder.name) == 0) {
                firstUse_.emplace(placeholder.name, FirstUse{path, placeholder});
                waiting_.push_back(placeholder.name);
            }
        }
    }

    void loadNestedTables() {
        while (!waiting_.empty()) {
            const std::string name = waiting_.front();
            waiting_.erase(waiting_.begin());
            std::optional<TableFile> file = FindTableFile(folders_, name, problems_);
            if (!file) {
                const FirstUse& use = firstUse_.at(name);
                problems_.add(use.path, use.placeholder.line, use.placeholder.column,
                              "{" + name + "}: there is no table file " + name +
                                  ".tsv (write one where the table files are, or take out the "
                                  "braces)");
                continue;
            }
            noteDigest(*file);
            TableInfo info = NestedTableInfo(name);
            ReadTable read = FileReader(*file, info, programNames_, problems_).read();
            queuePlaceholders(read.placeholders, file->path);
            nested_.emplace(name, NestedFile{file->path, std::move(read), std::move(info)});
        }
    }

    // How many tables deep a nested table leads, itself included, and the
    // tables of its deepest chain; a chain that comes back to a table it
    // passed is told once, where it comes back.
    int depthOf(const std::string& name, std::vector<std::string>& chain) {
        const auto known = depth_.find(name);
        if (known != depth_.end()) {
            chain = deepest_[name];
            return known->second;
        }
        const auto nested = nested_.find(name);
        if (nested == nested_.end()) {
            chain = {name};
            return 1;
        }
        onPath_.push_back(name);
        int deepest = 0;
        std::vector<std::string> deepestChain;
        for (const Placeholder& placeholder : nested->second.read.placeholders) {
            const auto back = std::find(onPath_.begin(), onPath_.end(), placeholder.name);
            if (back != onPath_.end()) {
                reportCycle(nested->second.path, placeholder, back);
                continue;
            }
            std::vector<std::string> childChain;
            const int depth = depthOf(placeholder.name, childChain);
            if (depth > deepest) {
                deepest = depth;
                deepestChain = std::move(childChain);
            }
        }
        onPath_.pop_back();
        deepestChain.insert(deepestChain.begin(), name);
        depth_[name] = deepest + 1;
        deepest_[name] = deepestChain;
        chain = deepestChain;
        return deepest + 1;
    }

    void reportCycle(const std::string& path, const Placeholder& placeholder,
                     std::vector<std::string>::const_iterator back) {
        std::string cycle;
        for (auto at = back; at != onPath_.end(); ++at) {
            cycle += *at + ", ";
        }
        cycle += placeholder.name;
        if (reportedCycles_.insert(path + ":" + std::to_string(placeholder.line)).second) {
            problems_.add(path, placeholder.line, placeholder.column,
                          "{" + placeholder.name + "} leads back to a table it came from (" +
                              cycle +
                              "): a table may not roll on itself (take out one of the braces)");
        }
    }

    void checkNesting(const ProgramTable& table) {
        for (const Placeholder& placeholder : table.read.placeholders) {
            std::vector<std::string> chain;
            const int depth = depthOf(placeholder.name, chain);
            if (depth > kNestingLimit) {
                std::string tables;
                for (const std::string& name : chain) {
                    tables += (tables.empty() ? "" : ", ") + name;
                }
                problems_.add(table.path, placeholder.line, placeholder.column,
                              "{" + placeholder.name + "} leads " + std::to_string(depth) +
                                  " tables deep (" + tables + "); at most " +
                                  std::to_string(kNestingLimit) +
                                  " may stand below a table (nest fewer)");
            }
        }
    }

    // The widest a text can be shown, each {NAME} at the widest of its table.
    int widthOf(std::string_view text) {
        int width = 0;
        while (!text.empty()) {
            const std::size_t open = text.find('{');
            const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
            if (close == std::string_view::npos) {
                return width + std::max(0, TextColumns(text));
            }
            width += std::max(0, TextColumns(text.substr(0, open)));
            width += widestOf(std::string(text.substr(open + 1, close - open - 1)));
            text.remove_prefix(close + 1);
        }
        return width;
    }

    int widestOf(const std::string& name) {
        const auto known = widest_.find(name);
        if (known != widest_.end()) {
            return known->second;
        }
        widest_[name] = 0;  // a cycle (told elsewhere) adds nothing
        const auto nested = nested_.find(name);
        if (nested == nested_.end()) {
            return 0;
        }
        int widest = 0;
        for (const CellRow& row : nested->second.read.rows) {
            widest = std::max(widest, widthOf(row.cells[0].text));
        }
        widest_[name] = widest;
        return widest;
    }

    void checkRoom(const ProgramTable& table) {
        const TableInfo& info = table.definition->info();
        for (const CellRow& row : table.read.rows) {
            int width = 0;
            std::string columns;
            for (std::size_t i = 0; i < info.columns.size(); ++i) {
                const ColumnInfo& column = info.columns[i];
                if (column.kind == CellKind::text && column.shown) {
                    width += widthOf(row.cells[i].text);
                    columns += (columns.empty() ? "" : ", ") + std::string(column.name);
                }
            }
            if (width > info.room) {
                const bool several = columns.find(',') != std::string::npos;
                problems_.add(table.path, row.line, columns,
                              std::string(several ? "the texts take " : "the text takes ") +
                                  std::to_string(width) + " screen columns" +
                                  (several ? " together" : "") + ", and the screen has room for " +
                                  std::to_string(info.room) + " (shorten it)");
            }
        }
    }

    void install(const std::vector<ProgramTable>& programTables) {
        for (const ProgramTable& table : programTables) {
            table.definition->install(table.read.rows, loaded_.storage_, loaded_.tables_);
        }
        for (const auto& [name, file] : nested_) {
            std::vector<TextRow> rows;
            for (const CellRow& row : file.read.rows) {
                rows.push_back(
                    TextRow{row.low, row.high, loaded_.storage_.keep(row.cells[0].text)});
            }
            loaded_.nested_.emplace(name, loaded_.storage_.keep(std::move(rows)));
        }
        if (!loaded_.nested_.empty()) {
            loaded_.tables_.nested = &loaded_.nested_;
        }
        std::sort(loaded_.digests_.begin(), loaded_.digests_.end(),
                  [](const TableDigest& a, const TableDigest& b) { return a.name < b.name; });
    }

    const std::vector<std::string>& folders_;
    LoadedTables& loaded_;
    Problems problems_;
    std::set<std::string> programNames_;
    std::map<std::string, FirstUse> firstUse_;
    std::vector<std::string> waiting_;
    std::map<std::string, NestedFile> nested_;
    std::map<std::string, int> depth_;
    std::map<std::string, std::vector<std::string>> deepest_;
    std::vector<std::string> onPath_;
    std::set<std::string> reportedCycles_;
    std::map<std::string, int> widest_;
};

LoadedTables::LoadedTables() = default;

TableLoad LoadTables(const std::vector<std::string>& folders) {
    auto loaded = std::make_unique<LoadedTables>();
    std::vector<std::string> problems = TableLoader(folders, *loaded).load();
    if (!problems.empty()) {
        return {nullptr, std::move(problems)};
    }
    return {std::move(loaded), {}};
}

std::vector<std::string> ProblemLines(const std::vector<std::string>& problems) {
    std::vector<std::string> lines(
        problems.begin(),
        problems.begin() + static_cast<std::ptrdiff_t>(std::min(problems.size(), kProblemsShown)));
    if (problems.size() > kProblemsShown) {
        lines.push_back("and " + std::to_string(problems.size() - kProblemsShown) + " more");
    }
    return lines;
}

}  // namespace orv
