// The documentation of the tables comes from the one list: the guide's list
// of tables (docs/tables.md, where the README sends a referee) names every
// table --list-tables names, and its reference of every table and its
// columns is the one the program writes (ORV_UPDATE_FIXTURES=1 writes it
// anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "treasure/tables/table_export.h"
#include "treasure/tables/table_registry.h"

namespace orv {
namespace {

std::string ReadSource(const std::string& name) {
    std::ifstream file(std::string(ORV_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> ListedNames() {
    std::istringstream list(TableList());
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        names.push_back(line.substr(0, line.find(' ')));
    }
    return names;
}

// The names in the first column of the guide's list of tables, "`a` to
// `b`" standing for a to b in the order of the list ("`magic-user-spells-1`
// to `-9`" for magic-user-spells-1 to magic-user-spells-9).
std::multiset<std::string> ReadmeNames(const std::vector<std::string>& listed) {
    const std::string readme = ReadSource("docs/tables.md");
    const std::size_t start = readme.find("| tables | what they decide |");
    EXPECT_NE(start, std::string::npos) << "no list of tables in docs/tables.md";
    std::multiset<std::string> names;
    std::istringstream rows(readme.substr(start));
    std::string row;
    std::getline(rows, row);  // the heading
    std::getline(rows, row);  // |---|
    const std::regex name("`([-a-z0-9]+)`( to `([-a-z0-9]+)`)?");
    while (std::getline(rows, row) && row.rfind("| ", 0) == 0) {
        const std::string first = row.substr(2, row.find(" | ", 2) - 2);
        for (auto match = std::sregex_iterator(first.begin(), first.end(), name);
             match != std::sregex_iterator(); ++match) {
            const std::string from = (*match)[1];
            if (!(*match)[3].matched) {
                names.insert(from);
                continue;
            }
            std::string to = (*match)[3];
            if (to.front() == '-') {
                to = from.substr(0, from.rfind('-')) + to;
            }
            const auto begin = std::find(listed.begin(), listed.end(), from);
            const auto end = std::find(begin, listed.end(), to);
            EXPECT_NE(end, listed.end()) << from << " to " << to;
            names.insert(begin, end == listed.end() ? end : end + 1);
        }
    }
    return names;
}

TEST(TableDocs, TheGuidesListNamesEveryTableOnce) {
    const std::vector<std::string> listed = ListedNames();
    const std::multiset<std::string> readme = ReadmeNames(listed);
    EXPECT_EQ(readme, std::multiset<std::string>(listed.begin(), listed.end()));
}

TEST(TableDocs, TheGuidesReferenceIsTheProgramsOwn) {
    const std::string kBegin = "<!-- begin: the tables, written by the program -->\n";
    const std::string kEnd = "<!-- end: the tables -->\n";
    std::string guide = ReadSource("docs/tables.md");
    const std::size_t begin = guide.find(kBegin);
    const std::size_t end = guide.find(kEnd);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string written = guide.substr(begin + kBegin.size(), end - begin - kBegin.size());
    const std::string reference = "\n" + TableReference();
    if (written != reference && std::getenv("ORV_UPDATE_FIXTURES") != nullptr) {
        guide.replace(begin + kBegin.size(), written.size(), reference);
        std::ofstream(std::string(ORV_SOURCE_DIR) + "/docs/tables.md", std::ios::binary) << guide;
        return;
    }
    EXPECT_EQ(written, reference) << "run ORV_UPDATE_FIXTURES=1 build-test/tests/unit_tests "
                                     "--gtest_filter='TableDocs*' and read the diff";
}

}  // namespace
}  // namespace orv
