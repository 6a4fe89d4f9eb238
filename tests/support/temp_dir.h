// A fresh folder that the test works in, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void writeFile(std::string_view name, std::string_view bytes) const;
    std::string readFile(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

// Works in a folder for the life of the object, then goes back.
class WorkIn {
  public:
    explicit WorkIn(const std::filesystem::path& folder);
    ~WorkIn();
    WorkIn(const WorkIn&) = delete;
    WorkIn& operator=(const WorkIn&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace orv::test
