#include "treasure/tables/table_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "common/sha256.h"
#include "common/text_pieces.h"
#include "common/utf8.h"
#include "treasure/hoard/treasure_folders.h"

namespace orv {

namespace {

constexpr std::string_view kSuffix = ".tsv";
constexpr std::size_t kDigestDigits = 8;
// Counts of draws go no higher: enough to tell "too many".
constexpr long long kDrawsCounted = 1000000000000LL;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return lower;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// ---- The folders and their files --------------------------------------------

// What a folder holds that may be a table file: each name, and whether it
// is a regular file (a symbolic link followed).
struct FolderFiles {
    std::string folder;
    std::map<std::string, bool, std::less<>> names;
};

// A name a table file has, or that a referee may have meant as one.
bool LooksLikeTableFile(std::string_view name) {
    const std::string lower = Lower(name);
    return EndsWith(lower, kSuffix) || EndsWith(lower, ".tsv.txt");
}

std::vector<FolderFiles> ScanFolders(const std::vector<std::string>& folders) {
    std::vector<FolderFiles> scans;
    for (const std::string& folder : folders) {
        FolderFiles scan{folder, {}};
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(
            opendir(folder.empty() ? "." : folder.c_str()), closedir);
        if (dir) {
            while (const dirent* entry = readdir(dir.get())) {
                const std::string name = entry->d_name;
                if (name.front() == '.' || !LooksLikeTableFile(name)) {
                    continue;
                }
                struct stat status {};
                const bool regular = stat(TreasureFilePath(folder, name).c_str(), &status) == 0 &&
                                     S_ISREG(status.st_mode);
                scan.names.emplace(name, regular);
            }
        }
        scans.push_back(std::move(scan));
    }
    return scans;
}

// The path of the first regular file of that name in the folders.
std::optional<std::string> FindFile(const std::vector<FolderFiles>& scans,
                                    std::string_view fileName) {
    for (const FolderFiles& scan : scans) {
        const auto found = scan.names.find(fileName);
        if (found != scan.names.end() && found->second) {
            return TreasureFilePath(scan.folder, std::string(fileName));
        }
    }
    return std::nullopt;
}

std::string ReadReason(int error) {
    return Concat({"cannot be read: ", std::strerror(error)});
}

// The bytes of the file, or why they cannot be had.
std::optional<std::string> ReadBytes(const std::string& path, std::string& problem) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = ReadReason(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) > kTableFileLimit) {
        close(fd);
        problem = "is larger than 1 MiB (keep a table file smaller)";
        return std::nullopt;
    }
    // Room for one byte more than the file said it has: a file that grew
    // since is read up to the limit and a byte past it.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1, '\0');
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
            problem = ReadReason(error);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got > kTableFileLimit) {
        problem = "is larger than 1 MiB (keep a table file smaller)";
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

// ---- Names near a name ------------------------------------------------------

// The edits (a letter put in, taken out or changed) from one name to the
// other; past `most`, most + 1.
std::size_t Edits(std::string_view a, std::string_view b, std::size_t most) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most) {
        return most + 1;
    }
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return std::min(row[b.size()], most + 1);
}

// The name without its ends: "Potions (1).tsv.txt" is "potions".
std::string StemOf(std::string_view fileName) {
    std::string stem = Lower(fileName);
    for (std::string_view end : {std::string_view(".tsv.txt"), std::string_view(".txt"), kSuffix}) {
        if (EndsWith(stem, end)) {
            stem.erase(stem.size() - end.size());
            break;
        }
    }
    // A second download: "potions (1)", "potions(2)".
    if (!stem.empty() && stem.back() == ')') {
        const std::size_t open = stem.rfind('(');
        if (open != std::string::npos && open + 2 < stem.size() &&
            std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(open) + 1, stem.end() - 1,
                        [](char ch) { return ch >= '0' && ch <= '9'; })) {
            stem.erase(open);
            while (!stem.empty() && stem.back() == ' ') {
                stem.pop_back();
            }
        }
    }
    return stem;
}

std::string Nearest(std::string_view fileName, const std::vector<std::string>& names) {
    const std::string stem = StemOf(fileName);
    const std::size_t most = std::max<std::size_t>(2, stem.size() / 3);
    std::string nearest;
    std::size_t fewest = most + 1;
    for (const std::string& name : names) {
        const std::size_t edits = Edits(stem, Lower(name), most);
        if (edits < fewest) {
            fewest = edits;
            nearest = name;
        }
    }
    return nearest;
}

std::vector<std::string> ProgramTableNames() {
    std::vector<std::string> names;
    for (const auto& definition : TableDefinitions()) {
        names.push_back(definition->info().name);
    }
    return names;
}

// ---- Texts with {NAME}s ------------------------------------------------------

// Calls back for each piece of a text: a literal piece, or a {NAME}.
template <typename Literal, typename Name>
void ForEachPiece(std::string_view text, Literal literal, Name name) {
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            literal(text);
            return;
        }
        literal(text.substr(0, open));
        name(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
}

long long AddDraws(long long a, long long b) {
    return std::min(a + b, kDrawsCounted);
}

}  // namespace

// ---- The whole load ---------------------------------------------------------

class TableLoader final : public LineWidths {
  public:
    TableLoader(const std::vector<std::string>& folders, LoadedTables& loaded)
        : scans_(ScanFolders(folders)), loaded_(loaded) {}

    TableLoad load() {
        const auto definitions = TableDefinitions();
        for (const auto& definition : definitions) {
            programNames_.insert(definition->info().name);
            byName_.emplace(definition->info().name, definition.get());
        }
        for (const auto& definition : definitions) {
            readProgramTable(*definition);
        }
        readNestedTables();
        if (!nested_.empty()) {
            loaded_.tables_.nested = &loaded_.nested_;
        }
        weighNestedTables();
        for (const ProgramFile& table : programFiles_) {
            checkNesting(table);
            checkRepeats(table);
            checkRoom(table);
        }
        if (problemCount() == 0) {
            checkLines();
        }
        TableLoad load;
        load.warnings = warnings();
        load.problemCount = problemCount();
        for (FileProblems& file : files_) {
            for (const RowProblem& problem : file.problems.take()) {
                std::string& text = load.problems.emplace_back(file.path);
                if (problem.line > 0) {
                    Append(text, {":", problem.line});
                }
                Append(text,
                       {": ", problem.column, problem.column.empty() ? "" : ": ", problem.message});
            }
        }
        std::sort(loaded_.digests_.begin(), loaded_.digests_.end(),
                  [](const TableDigest& a, const TableDigest& b) { return a.name < b.name; });
        return load;
    }

    // ---- The line's widths (LineWidths) ----

    int widest(std::string_view table) const override {
        if (touched_ != nullptr) {
            touched_->push_back(table);
        }
        return widthOfTable(table).width;
    }

    int widestOfSeries(std::string_view series) const override {
        int widestOne = 0;
        for (const auto& [name, definition] : byName_) {
            if (definition->info().series == series) {
                widestOne = std::max(widestOne, widest(name));
            }
        }
        return widestOne;
    }

  private:
    struct FileProblems {
        std::string path;
        ProblemList problems;
    };
    struct ProgramFile {
        const TableDefinition* definition;
        std::size_t file;
        std::vector<int> lines;
        std::vector<Placeholder> placeholders;
    };
    // A table of the referee's that a {NAME} names, its file found.
    struct NestedNode {
        std::string_view name;
        std::size_t file = 0;
        std::vector<int> lines;
        std::vector<std::size_t> children;  // the tables its texts name that have a file
        std::vector<std::size_t> parents;
        std::string_view missingChild;        // a name of its texts with no file
        std::vector<std::string_view> named;  // every name of its texts, while they are read
        // Known once every table it names is (none in a cycle).
        bool weighed = false;
        int depth = 1;
        std::size_t deepestChild = kNone;
        int widest = 0;
        long long draws = 0;
    };
    // A name met in a text, waiting for its file to be looked for.
    struct Named {
        std::string_view name;
        std::size_t file;
        Placeholder use;
    };
    struct TableWidth {
        int width = 0;
        bool referees = false;  // a table of the referee's is part of it
        int widestLine = 0;     // the file line of the widest row (0: the program's own)
    };

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kWaiting = kNone - 1;

    std::size_t addFile(const std::string& path) {
        files_.push_back({path, {}});
        return files_.size() - 1;
    }

    void problem(std::size_t file, int line, std::string_view column,
                 std::initializer_list<TextPiece> message) {
        files_[file].problems.add(line, column, Concat(message));
    }

    std::size_t problemCount() const {
        std::size_t count = 0;
        for (const FileProblems& file : files_) {
            count += file.problems.count();
        }
        return count;
    }

    // The bytes of a table's file, kept while the tables are; the digest
    // noted. Nothing when there is no file.
    std::optional<std::string_view> bytesOf(const std::string& name, std::size_t& file) {
        const std::optional<std::string> path = FindFile(scans_, Concat({name, kSuffix}));
        if (!path) {
            return std::nullopt;
        }
        file = addFile(*path);
        std::string why;
        std::optional<std::string> bytes = ReadBytes(*path, why);
        if (!bytes) {
            problem(file, 0, "", {why});
            return std::string_view();
        }
        loaded_.digests_.push_back({name, Sha256Hex(*bytes).substr(0, kDigestDigits)});
        return loaded_.storage_.keep(std::move(*bytes));
    }

    bool isProgramTable(std::string_view name) const {
        return programNames_.find(name) != programNames_.end();
    }

    TableText read(std::string_view bytes, const TableInfo& info, std::size_t file) {
        TableText text = ReadTableText(
            bytes, info, [this](std::string_view name) { return isProgramTable(name); });
        const std::size_t count = text.problems.count();
        for (RowProblem& found : text.problems.take()) {
            files_[file].problems.add(std::move(found));
        }
        // The ones not kept are counted all the same.
        files_[file].problems.countMore(count > kProblemsKept ? count - kProblemsKept : 0);
        loaded_.storage_.keep(std::move(text.texts));
        return text;
    }

    static std::vector<int> LinesOf(const CellRows& rows) {
        std::vector<int> lines;
        lines.reserve(rows.size());
        for (const CellRowView row : rows) {
            lines.push_back(row.line);
        }
        return lines;
    }

    void readProgramTable(const TableDefinition& definition) {
        std::size_t file = 0;
        const std::optional<std::string_view> bytes = bytesOf(definition.info().name, file);
        if (!bytes) {
            return;
        }
        ProgramFile table{&definition, file, {}, {}};
        referees_.insert(definition.info().name);
        if (!bytes->empty() || files_[file].problems.count() == 0) {
            TableText text = read(*bytes, definition.info(), file);
            if (text.usable) {
                definition.install(text.rows, loaded_.storage_, loaded_.tables_);
                table.lines = LinesOf(text.rows);
                for (RowProblem& found : definition.check(loaded_.tables_, table.lines)) {
                    files_[file].problems.add(std::move(found));
                }
            }
            for (const Placeholder& placeholder : text.placeholders) {
                noteName(placeholder.name, file, placeholder);
            }
            table.placeholders = std::move(text.placeholders);
        }
        programFiles_.push_back(std::move(table));
    }

    void noteName(std::string_view name, std::size_t file, const Placeholder& use) {
        if (seen_.emplace(name, kWaiting).second) {
            waiting_.push_back({name, file, use});
        }
    }

    // The node of a table with a file; kNone for a name without one.
    std::size_t nodeOf(std::string_view name) const {
        const auto found = seen_.find(name);
        return found == seen_.end() || found->second == kWaiting ? kNone : found->second;
    }

    // Every table a text names, and those their texts name, each once.
    void readNestedTables() {
        for (std::size_t next = 0; next < waiting_.size(); ++next) {
            const Named named = waiting_[next];
            const std::string name(named.name);
            std::size_t file = 0;
            const std::optional<std::string_view> bytes = bytesOf(name, file);
            if (!bytes) {
                seen_[named.name] = kNone;
                problem(named.file, named.use.line, named.use.column,
                        {"{", name, "}: there is no table file ", name,
                         ".tsv (write one where the table files are, or take out the braces)"});
                continue;
            }
            seen_[named.name] = nodes_.size();
            nodes_.push_back({});
            nodes_.back().name = named.name;
            nodes_.back().file = file;
            if (bytes->empty() && files_[file].problems.count() > 0) {
                continue;
            }
            const TableInfo info = NestedTableInfo(name);
            TableText text = read(*bytes, info, file);
            for (const Placeholder& placeholder : text.placeholders) {
                noteName(placeholder.name, file, placeholder);
            }
            for (const Placeholder& placeholder : text.placeholders) {
                nodes_.back().named.push_back(placeholder.name);
            }
            if (text.usable) {
                nodes_.back().lines = LinesOf(text.rows);
                std::vector<TextRow> rows;
                rows.reserve(text.rows.size());
                for (const CellRowView row : text.rows) {
                    rows.push_back(TextRow{row.low, row.high, row.cells[0].text});
                }
                nested_.emplace(name, loaded_.storage_.keep(rows));
            }
        }
        // The tables each names, once every name is known.
        for (std::size_t index = 0; index < nodes_.size(); ++index) {
            NestedNode& node = nodes_[index];
            for (std::string_view name : node.named) {
                const std::size_t child = nodeOf(name);
                if (child != kNone) {
                    node.children.push_back(child);
                } else if (node.missingChild.empty()) {
                    node.missingChild = name;
                }
            }
            node.named = {};
            std::sort(node.children.begin(), node.children.end());
            node.children.erase(std::unique(node.children.begin(), node.children.end()),
                                node.children.end());
            for (std::size_t child : node.children) {
                nodes_[child].parents.push_back(index);
            }
        }
        waiting_.clear();
        waiting_.shrink_to_fit();
        loaded_.nested_ = nested_;
    }

    // ---- Depth, width and draws of the nested tables ----

    const Table<TextRow>* rowsOf(const NestedNode& node) const {
        const auto found = nested_.find(node.name);
        return found == nested_.end() ? nullptr : &found->second;
    }

    // The widest a text can be shown, each {NAME} at the widest of its table.
    int widthOf(std::string_view text) const {
        int width = 0;
        ForEachPiece(
            text, [&width](std::string_view piece) { width += std::max(0, TextColumns(piece)); },
            [&](std::string_view name) {
                const std::size_t node = nodeOf(name);
                if (node != kNone && nodes_[node].weighed) {
                    width += nodes_[node].widest;
                }
            });
        return width;
    }

    // The draws on the referee's tables that showing the text takes at most.
    long long drawsOf(std::string_view text) const {
        long long draws = 0;
        ForEachPiece(
            text, [](std::string_view) {},
            [&](std::string_view name) {
                const std::size_t node = nodeOf(name);
                const long long below =
                    node != kNone && nodes_[node].weighed ? nodes_[node].draws : 0;
                draws = AddDraws(draws, AddDraws(1, below));
            });
        return draws;
    }

    // Each table once every table it names is done, the last first: a table
    // in a cycle, or one that leads into one, is never done.
    void weighNestedTables() {
        std::vector<std::size_t> waiting(nodes_.size());
        std::vector<std::size_t> ready;
        for (std::size_t node = 0; node < nodes_.size(); ++node) {
            waiting[node] = nodes_[node].children.size();
            if (waiting[node] == 0) {
                ready.push_back(node);
            }
        }
        while (!ready.empty()) {
            const std::size_t index = ready.back();
            ready.pop_back();
            NestedNode& node = nodes_[index];
            if (!node.missingChild.empty()) {
                node.depth = 2;  // the name without a file counts as one table
            }
            for (std::size_t child : node.children) {
                if (nodes_[child].depth + 1 > node.depth) {
                    node.depth = nodes_[child].depth + 1;
                    node.deepestChild = child;
                }
            }
            if (const Table<TextRow>* rows = rowsOf(node)) {
                for (const TextRow& row : *rows) {
                    node.widest = std::max(node.widest, widthOf(row.text));
                    node.draws = std::max(node.draws, drawsOf(row.text));
                }
            }
            node.weighed = true;
            for (std::size_t parent : node.parents) {
                if (--waiting[parent] == 0) {
                    ready.push_back(parent);
                }
            }
        }
        reportCycles();
    }

    // A chain of {NAME}s that comes back to a table it passed is told once,
    // where it comes back: found by walking from each text of a program's
    // table, in order.
    void reportCycles() {
        if (std::all_of(nodes_.begin(), nodes_.end(),
                        [](const NestedNode& node) { return node.weighed; })) {
            return;
        }
        enum class Walk { unseen, onPath, done };
        std::vector<Walk> walk(nodes_.size(), Walk::unseen);
        std::vector<std::size_t> path;
        std::vector<std::size_t> nextChild;
        for (const ProgramFile& table : programFiles_) {
            for (const Placeholder& placeholder : table.placeholders) {
                const std::size_t root = nodeOf(placeholder.name);
                if (root == kNone || walk[root] != Walk::unseen || nodes_[root].weighed) {
                    continue;
                }
                path = {root};
                nextChild = {0};
                walk[root] = Walk::onPath;
                while (!path.empty()) {
                    const std::size_t at = path.back();
                    if (nextChild.back() == nodes_[at].children.size()) {
                        walk[at] = Walk::done;
                        path.pop_back();
                        nextChild.pop_back();
                        continue;
                    }
                    const std::size_t child = nodes_[at].children[nextChild.back()++];
                    if (walk[child] == Walk::onPath) {
                        reportCycle(path, at, child);
                    } else if (walk[child] == Walk::unseen && !nodes_[child].weighed) {
                        walk[child] = Walk::onPath;
                        path.push_back(child);
                        nextChild.push_back(0);
                    }
                }
            }
        }
    }

    void reportCycle(const std::vector<std::size_t>& path, std::size_t at, std::size_t back) {
        std::string cycle;
        for (auto node = std::find(path.begin(), path.end(), back); node != path.end(); ++node) {
            Append(cycle, {nodes_[*node].name, ", "});
        }
        cycle += nodes_[back].name;
        // Where the table names the one it came from.
        const NestedNode& from = nodes_[at];
        const Placeholder use = placeholderIn(from, std::string(nodes_[back].name));
        problem(from.file, use.line, use.column,
                {"{", nodes_[back].name, "} leads back to a table it came from (", cycle,
                 "): a table may not roll on itself (take out one of the braces)"});
    }

    // The first line of a nested table whose text names the other.
    Placeholder placeholderIn(const NestedNode& node, const std::string& name) const {
        if (const Table<TextRow>* rows = rowsOf(node)) {
            const std::string braced = Concat({"{", name, "}"});
            for (std::size_t i = 0; i < rows->size(); ++i) {
                if ((*rows)[i].text.find(braced) != std::string_view::npos) {
                    return {name, node.lines[i], "text"};
                }
            }
        }
        return {name, 0, "text"};
    }

    // ---- What each row of a referee's program table may take ----

    void checkNesting(const ProgramFile& table) {
        std::set<std::string_view> told;
        for (const Placeholder& placeholder : table.placeholders) {
            const std::size_t index = nodeOf(placeholder.name);
            if (index == kNone) {
                continue;
            }
            const NestedNode& node = nodes_[index];
            if (!node.weighed || node.depth <= kNestingLimit ||
                !told.insert(placeholder.name).second) {
                continue;
            }
            std::string chain;
            std::size_t last = index;
            for (std::size_t at = index; at != kNone; at = nodes_[at].deepestChild) {
                Append(chain, {chain.empty() ? "" : ", ", nodes_[at].name});
                last = at;
            }
            if (nodes_[last].depth == 2 && !nodes_[last].missingChild.empty()) {
                Append(chain, {", ", nodes_[last].missingChild});
            }
            problem(table.file, placeholder.line, placeholder.column,
                    {"{", placeholder.name, "} leads ", node.depth, " tables deep (", chain,
                     "); at most ", kNestingLimit, " may stand below a table (nest fewer)"});
        }
    }

    // A row that repeats (a delusion) is followed by another row of its
    // table: some row must end the line, and soon.
    void checkRepeats(const ProgramFile& table) {
        const TableInfo& info = table.definition->info();
        if (table.lines.empty()) {
            return;
        }
        long long repeating = 0;
        bool anyOther = false;
        bool repeats = false;
        int low = 0;
        int high = 0;
        table.definition->visitRows(
            loaded_.tables_, [&](std::size_t index, const CellRowView& row) {
                bool rowRepeats = false;
                for (std::size_t i = 0; i < info.columns.size(); ++i) {
                    const ChoiceDef* choice = info.columns[i].kind == CellKind::choice
                                                  ? info.columns[i].choiceOf(row.cells[i].value)
                                                  : nullptr;
                    rowRepeats = rowRepeats || (choice != nullptr && choice->repeats);
                    repeats = repeats || std::any_of(info.columns[i].choices.begin(),
                                                     info.columns[i].choices.end(),
                                                     [](const ChoiceDef& c) { return c.repeats; });
                }
                if (rowRepeats) {
                    repeating += static_cast<long long>(row.high) - row.low + 1;
                } else {
                    anyOther = true;
                }
                low = index == 0 ? row.low : low;
                high = row.high;
            });
        if (!repeats) {
            return;
        }
        const std::string_view what = info.name == "rings" ? "ring" : "potion";
        const long long all = static_cast<long long>(high) - low + 1;
        if (!anyOther) {
            problem(table.file, 0, "follow_up",
                    {"every row is a delusion, so the roll would never end (give at least one row "
                     "another ",
                     what, ")"});
        } else if (repeating * 2 > all) {
            problem(table.file, 0, "follow_up",
                    {"the delusions take ", repeating, " of every ", all,
                     " rolls, so a line of them could run on (give them at most half)"});
        }
    }

    void checkRoom(const ProgramFile& table) {
        if (table.lines.empty()) {
            return;
        }
        const TableInfo& info = table.definition->info();
        table.definition->visitRows(loaded_.tables_, [&](std::size_t r, const CellRowView& row) {
            int width = 0;
            std::string columns;
            for (std::size_t i = 0; i < info.columns.size(); ++i) {
                const ColumnInfo& column = info.columns[i];
                if (column.kind != CellKind::text) {
                    continue;
                }
                const long long draws = drawsOf(row.cells[i].text);
                if (draws > kDrawLimit) {
                    problem(
                        table.file, table.lines[r], column.name,
                        {"showing this text can take ", draws >= kDrawsCounted ? "more than " : "",
                         draws, " rolls on your tables, and one text may take at most ", kDrawLimit,
                         " (name fewer tables in a text, or nest fewer)"});
                }
                if (column.shown) {
                    width += widthOf(row.cells[i].text);
                    Append(columns, {columns.empty() ? "" : ", ", column.name});
                }
            }
            if (width > info.room) {
                const bool several = columns.find(',') != std::string::npos;
                problem(table.file, table.lines[r], columns,
                        {several ? "the texts take " : "the text takes ", width, " screen columns",
                         several ? " together" : "", ", and the screen has room for ", info.room,
                         " (shorten it)"});
            }
        });
    }

    // ---- The line of a magic item ----

    template <typename Visit>
    void visit(std::string_view table, Visit&& visit) const {
        byName_.find(table)->second->visitRows(loaded_.tables_, visit);
    }

    bool isReferees(std::string_view table) const {
        return referees_.find(table) != referees_.end();
    }

    // The screen columns of a row's own texts, and what its choices add
    // (those that repeat the row aside).
    struct RowWidth {
        int own = 0;
        int adds = 0;
        bool repeats = false;
        bool nested = false;  // a {NAME} of the referee's in its texts
    };

    RowWidth widthOfRow(const TableInfo& info, const CellRowView row) const {
        RowWidth width;
        for (std::size_t i = 0; i < info.columns.size(); ++i) {
            const ColumnInfo& column = info.columns[i];
            if (column.kind == CellKind::text && column.shown) {
                width.own += widthOf(row.cells[i].text);
                width.nested =
                    width.nested || row.cells[i].text.find('{') != std::string_view::npos;
            } else if (column.kind == CellKind::choice) {
                if (const ChoiceDef* choice = column.choiceOf(row.cells[i].value)) {
                    width.repeats = width.repeats || choice->repeats;
                    if (choice->adds != nullptr) {
                        width.adds += choice->adds(*this);
                    }
                }
            }
        }
        if (info.ahead != nullptr) {
            width.adds += info.ahead(*this);
        }
        if (info.behind != nullptr) {
            width.adds += info.behind(*this);
        }
        return width;
    }

    const TableWidth& widthOfTable(std::string_view table) const {
        const auto known = widths_.find(table);
        if (known != widths_.end()) {
            return known->second;
        }
        TableWidth& width = widths_[std::string(table)];  // a table within itself adds nothing
        const TableInfo& info = byName_.at(std::string(table))->info();
        TableWidth found{0, isReferees(table), 0};
        std::vector<std::string_view>* outer = touched_;
        std::vector<std::string_view> inner;
        touched_ = &inner;
        visit(table, [&](std::size_t r, const CellRowView& cells) {
            const RowWidth row = widthOfRow(info, cells);
            found.referees = found.referees || row.nested;
            if (row.own + row.adds > found.width) {
                found.width = row.own + row.adds;
                found.widestLine = lineOf(table, r);
            }
        });
        touched_ = outer;
        for (std::string_view part : inner) {
            found.referees = found.referees || widths_[std::string(part)].referees;
        }
        width = found;
        return width;
    }

    // The line of a row of a referee's table in its file; 0 for the program's.
    int lineOf(std::string_view table, std::size_t row) const {
        for (const ProgramFile& file : programFiles_) {
            if (file.definition->info().name == table) {
                return row < file.lines.size() ? file.lines[row] : 0;
            }
        }
        return 0;
    }

    std::size_t fileOf(std::string_view table) const {
        for (const ProgramFile& file : programFiles_) {
            if (file.definition->info().name == table) {
                return file.file;
            }
        }
        return kNone;
    }

    // The widest text the category's rows write ahead of its items, and
    // the line of that row in the referee's file.
    std::pair<int, int> categoryWidth(int category) const {
        std::pair<int, int> widestText{0, 0};
        visit("magic-categories", [&](std::size_t r, const CellRowView& row) {
            const int width = widthOf(row.cells[1].text);
            if (static_cast<int>(row.cells[0].value) == category && width > widestText.first) {
                widestText = {width, lineOf("magic-categories", r)};
            }
        });
        return widestText;
    }

    // No line of an item is wider than the screen allows: the category's
    // text, then the row's texts with what its follow-ups add. A row that
    // repeats (a delusion) is followed by another of its table: the chain
    // is cut at the most that fit, and may not take most of the rolls.
    void checkLines() {
        for (const auto& [name, definition] : byName_) {
            const TableInfo& info = definition->info();
            if (info.itemOf != kNoItem) {
                checkLine(info);
            }
        }
    }

    void checkLine(const TableInfo& info) {
        const std::string& name = info.name;
        const std::pair<int, int> categoryText = categoryWidth(info.itemOf);
        const int category = categoryText.first;
        categoryLine_ = isReferees("magic-categories") && category > 0 ? categoryText.second : 0;
        const bool categoryReferees = categoryLine_ > 0;
        const TableWidth& table = widthOfTable(name);
        int widestPlain = 0;
        std::size_t widestPlainRow = kNone;
        int widestLink = 0;
        std::size_t widestLinkRow = kNone;
        visit(name, [&](std::size_t r, const CellRowView& cells) {
            std::vector<std::string_view> touched;
            touched_ = &touched;
            const RowWidth row = widthOfRow(info, cells);
            touched_ = nullptr;
            if (row.repeats) {
                if (row.own + row.adds > widestLink) {
                    widestLink = row.own + row.adds;
                    widestLinkRow = r;
                }
                return;
            }
            if (row.own + row.adds > widestPlain) {
                widestPlain = row.own + row.adds;
                widestPlainRow = r;
            }
            const int line = category + row.own + row.adds;
            if (line > kWholeLine) {
                tellLine(info, r, touched, categoryReferees,
                         Concat({"the line can take ", line, " screen columns (",
                                 Parts(category, row.own, row.adds),
                                 "), and the screen has room for ", kWholeLine, " (shorten it)"}));
            }
        });
        if (widestLinkRow == kNone || widestPlainRow == kNone) {
            return;
        }
        const std::string_view what = name == "rings" ? "ring" : "potion";
        const int most = (kWholeLine - category - widestPlain) / widestLink;
        if (most < 1) {
            std::vector<std::string_view> touched;
            const std::string categoryText =
                category > 0 ? Concat({", and ", category, " for the category's text"})
                             : std::string();
            tellLine(info, widestLinkRow, touched, categoryReferees,
                     Concat({"a delusion (", widestLink, " screen columns) and the longest ", what,
                             " after it (", widestPlain, categoryText, ") take ",
                             category + widestLink + widestPlain,
                             " screen columns, and the screen has room for ", kWholeLine,
                             " (shorten them)"}));
            return;
        }
        if (table.referees || categoryReferees) {
            (name == "rings" ? loaded_.tables_.ringDelusions : loaded_.tables_.potionDelusions) =
                most;
        }
    }

    static std::string Parts(int category, int own, int adds) {
        std::string parts;
        if (category > 0) {
            Append(parts, {category, " for the category's text, "});
        }
        Append(parts, {own, " for the texts of this row"});
        if (adds > 0) {
            Append(parts, {", ", adds, " for what follows them"});
        }
        return parts;
    }

    // Tells it at the row when it is the referee's; otherwise at the
    // widest row of the referee's table that makes the line long.
    void tellLine(const TableInfo& info, std::size_t row,
                  const std::vector<std::string_view>& touched, bool categoryReferees,
                  const std::string& message) {
        std::string columns;
        for (const ColumnInfo& column : info.columns) {
            if (column.kind == CellKind::text && column.shown) {
                Append(columns, {columns.empty() ? "" : ", ", column.name});
            }
        }
        if (const std::size_t file = fileOf(info.name); file != kNone) {
            problem(file, lineOf(info.name, row), columns, {message});
            return;
        }
        std::vector<std::string_view> candidates(touched.begin(), touched.end());
        if (categoryReferees) {
            candidates.insert(candidates.begin(), "magic-categories");
        }
        for (std::string_view candidate : candidates) {
            const std::size_t file = fileOf(candidate);
            if (file == kNone) {
                continue;
            }
            const int line = candidate == "magic-categories" ? categoryLine_
                                                             : widthOfTable(candidate).widestLine;
            // Once for the file's line, however many of the program's rows it makes too long.
            if (told_.insert(Concat({file, ":", line, ":", info.name})).second) {
                problem(file, line, "text", {"with the program's ", info.name, ", ", message});
            }
            return;
        }
        static_cast<void>(row);
    }

    std::vector<std::string> warnings() const {
        std::vector<std::string> others;
        for (const auto& [name, node] : seen_) {
            others.emplace_back(name);
        }
        std::vector<std::string> lines;
        for (const FolderFiles& scan : scans_) {
            for (const auto& [fileName, regular] : scan.names) {
                const std::string path = TreasureFilePath(scan.folder, fileName);
                const bool tableName =
                    EndsWith(fileName, kSuffix) &&
                    (isProgramTable(fileName.substr(0, fileName.size() - kSuffix.size())) ||
                     seen_.count(std::string_view(fileName).substr(
                         0, fileName.size() - kSuffix.size())) > 0);
                if (tableName) {
                    if (!regular) {
                        lines.push_back(Concat({path,
                                                ": is not a regular file, so it is passed over (a "
                                                "table file is a plain text file)"}));
                    }
                    continue;
                }
                if (!regular) {
                    continue;
                }
                const std::string nearest = NearestTableName(fileName, others);
                lines.push_back(
                    nearest.empty()
                        ? Concat({path,
                                  ": no table has this name (treasure --list-tables names them)"})
                        : Concat({path, ": no table has this name (did you mean ", nearest,
                                  ".tsv?)"}));
            }
        }
        return lines;
    }

    std::vector<FolderFiles> scans_;
    LoadedTables& loaded_;
    std::vector<FileProblems> files_;
    std::set<std::string, std::less<>> programNames_;
    std::map<std::string, const TableDefinition*, std::less<>> byName_;
    std::set<std::string, std::less<>> referees_;
    std::vector<ProgramFile> programFiles_;
    std::vector<NestedNode> nodes_;
    // Every name a text names: its node, kNone without a file, or kWaiting.
    std::map<std::string_view, std::size_t> seen_;
    std::vector<Named> waiting_;
    NestedTables nested_;
    mutable std::map<std::string, TableWidth, std::less<>> widths_;
    mutable std::vector<std::string_view>* touched_ = nullptr;
    int categoryLine_ = 0;
    std::set<std::string, std::less<>> told_;  // file:line:table
};

LoadedTables::LoadedTables() = default;

TableLoad LoadTables(const std::vector<std::string>& folders) {
    auto loaded = std::make_unique<LoadedTables>();
    TableLoad load = TableLoader(folders, *loaded).load();
    if (load.problemCount == 0) {
        load.tables = std::move(loaded);
    }
    return load;
}

std::vector<std::string> ProblemLines(const TableLoad& load) {
    std::vector<std::string> lines(
        load.problems.begin(), load.problems.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                           load.problems.size(), kProblemsShown)));
    const std::size_t count = std::max(load.problemCount, load.problems.size());
    if (count > lines.size()) {
        lines.push_back(Concat({"and ", count - lines.size(), " more"}));
    }
    return lines;
}

std::string NearestTableName(std::string_view fileName,
                             const std::vector<std::string>& otherNames) {
    std::vector<std::string> names = ProgramTableNames();
    names.insert(names.end(), otherNames.begin(), otherNames.end());
    return Nearest(fileName, names);
}

}  // namespace orv
