// What the trmake tests share: a real temporary directory, the bytes of a
// file, and the keys that fill in the form.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trmake::test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trmake-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // The names in the directory, hidden ones included.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The name, then each answer, each followed by Enter.
inline std::string FormKeys(std::string_view name, const std::vector<std::string>& answers) {
    std::string keys(name);
    keys += '\r';
    for (const std::string& answer : answers) {
        keys += answer;
        keys += '\r';
    }
    return keys;
}

// The first n of a full set of 25 plain answers: "100 1 1" for copper,
// then zeros.
inline std::vector<std::string> PlainAnswers(std::size_t n = 25) {
    std::vector<std::string> answers{"100", "1", "1"};
    answers.resize(25, "0");
    answers.resize(n);
    return answers;
}

}  // namespace orv::trmake::test
