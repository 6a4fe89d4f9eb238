#include "treasure/hoard/treasure_folders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/runtime_stop.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using Values = std::array<std::int16_t, kTreasureFileValues>;
using Folders = std::vector<std::string>;

struct FoldersCase {
    const char* name;
    std::string dirOption;
    std::string installed;
    std::string xdgDataDirs;
    Folders expected;
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const FoldersCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderOrder : public testing::TestWithParam<FoldersCase> {};

TEST_P(FolderOrder, IsTheCurrentOneThenInstalledThenXdg) {
    const FoldersCase& c = GetParam();
    EXPECT_EQ(TreasureFolders(c.dirOption, c.installed, c.xdgDataDirs), c.expected);
}

const std::string kInstalled = "/opt/orv/share/orvanta-treasure";

INSTANTIATE_TEST_SUITE_P(
    TreasureFolders, FolderOrder,
    testing::Values(
        FoldersCase{
            "UnsetXdgGivesItsDefault",
            "",
            kInstalled,
            "",
            {"", kInstalled, "/usr/local/share/orvanta-treasure", "/usr/share/orvanta-treasure"}},
        FoldersCase{"DirOptionTakesTheCurrentDirectorysPlace",
                    "hoards",
                    kInstalled,
                    "/xdg",
                    {"hoards", kInstalled, "/xdg/orvanta-treasure"}},
        FoldersCase{"XdgInItsOrderWithoutEmptyOrRelativeEntries",
                    "",
                    kInstalled,
                    ":/b/::relative/share:/a/:.",
                    {"", kInstalled, "/b/orvanta-treasure", "/a/orvanta-treasure"}},
        FoldersCase{
            "OnlyRelativeEntriesGiveNoXdgFolder", "", kInstalled, "share:.", {"", kInstalled}},
        FoldersCase{"RootDataFolder", "", kInstalled, "/", {"", kInstalled, "/orvanta-treasure"}},
        FoldersCase{"InstalledUnderAnXdgFolderIsListedOnce",
                    "",
                    "/usr/share/orvanta-treasure",
                    "",
                    {"", "/usr/share/orvanta-treasure", "/usr/local/share/orvanta-treasure"}},
        FoldersCase{"TheSameXdgFolderTwiceIsListedOnce",
                    "",
                    kInstalled,
                    "/x:/x/",
                    {"", kInstalled, "/x/orvanta-treasure"}},
        FoldersCase{"NoInstalledFolder", "", "", "/x", {"", "/x/orvanta-treasure"}}),
    [](const auto& info) { return info.param.name; });

// Sets an environment variable for the life of the object.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        const char* previous = getenv(name);
        if (previous != nullptr) {
            previous_ = previous;
        }
        setenv(name, value, 1);
    }
    ~EnvironmentVariable() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(TreasureFolders, ComeFromTheBuildAndTheEnvironment) {
    const EnvironmentVariable xdg("XDG_DATA_DIRS", "/from/env");
    EXPECT_EQ(TreasureFolders("dir"),
              (Folders{"dir", ORV_INSTALLED_DATA_DIR, "/from/env/orvanta-treasure"}));
}

TEST(TreasureFolders, FilePathInAFolder) {
    EXPECT_EQ(TreasureFilePath("", "tra.txt"), "tra.txt");
    EXPECT_EQ(TreasureFilePath("hoards", "tra.txt"), "hoards/tra.txt");
    EXPECT_EQ(TreasureFilePath("/usr/share/orvanta-treasure/", "trb.txt"),
              "/usr/share/orvanta-treasure/trb.txt");
}

// A file whose first value tells which folder it came from.
std::string FileMarked(int mark) {
    return std::to_string(mark) + "\r\n1\r\n6\r\n";
}

// The current directory, an installed prefix and two data folders of
// XDG_DATA_DIRS, each with a folder orvanta-treasure in it.
class TreasureSearch : public testing::Test {
  protected:
    TreasureSearch() {
        for (const fs::path& folder : {work, installed, xdgFirst, xdgSecond}) {
            fs::create_directories(folder);
        }
        workIn.emplace(work);
    }

    static void Write(const fs::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::optional<Values> find() const { return ReadTreasureFileFrom(folders, "tra.txt"); }
    // The first value of what was found, 0 for nothing.
    int foundMark() const {
        const auto values = find();
        return values ? (*values)[0] : 0;
    }

    test::TempDir root;
    fs::path work = root.path() / "work";
    fs::path installed = root.path() / "prefix/share/orvanta-treasure";
    fs::path xdgFirst = root.path() / "xdg1/orvanta-treasure";
    fs::path xdgSecond = root.path() / "xdg2/orvanta-treasure";
    Folders folders =
        TreasureFolders("", installed.string(),
                        (root.path() / "xdg1").string() + ":" + (root.path() / "xdg2").string());
    std::optional<test::WorkIn> workIn;
};

TEST_F(TreasureSearch, TheCurrentDirectoryWins) {
    for (const auto& [folder, mark] : {std::pair{xdgSecond, 4}, std::pair{xdgFirst, 3},
                                       std::pair{installed, 2}, std::pair{work, 1}}) {
        Write(folder / "tra.txt", FileMarked(mark));
        EXPECT_EQ(foundMark(), mark) << "the file in " << folder << " comes before the others";
    }
}

TEST_F(TreasureSearch, FileInNoFolderIsNotFound) {
    Write(installed / "trb.txt", FileMarked(2));
    EXPECT_EQ(find(), std::nullopt);
}

TEST_F(TreasureSearch, DirOptionIsSearchedInsteadOfTheCurrentDirectory) {
    Write(work / "tra.txt", FileMarked(1));
    Write(root.path() / "tra.txt", FileMarked(5));
    Write(installed / "tra.txt", FileMarked(2));
    EXPECT_EQ(ReadTreasureFileFrom(TreasureFolders(root.path().string(), installed.string(), "/x"),
                                   "tra.txt")
                  .value()[0],
              5);
    EXPECT_EQ(ReadTreasureFileFrom(TreasureFolders("nowhere", installed.string(), "/x"), "tra.txt")
                  .value()[0],
              2);
}

TEST_F(TreasureSearch, MalformedFileStopsTheSearch) {
    Write(installed / "tra.txt", "25\r\n2d6\r\n");
    Write(xdgFirst / "tra.txt", FileMarked(3));
    try {
        find();
        FAIL() << "no stop";
    } catch (const RuntimeStop& stop) {
        EXPECT_EQ(stop.code(), 106);
        EXPECT_EQ(std::string(stop.what()), "The treasure file " +
                                                (installed / "tra.txt").string() +
                                                " has \"2d6\" on line 2, which is not a whole "
                                                "number from -32768 to 32767.");
    }
}

// What stands under the name tra.txt in the current directory.
struct KindCase {
    const char* name;
    std::function<void(const fs::path& path)> make;
};

// Cases print by name, so that test names stay short and stable.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

void MakeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

class NotAFile : public TreasureSearch, public testing::WithParamInterface<KindCase> {};

// Each would hang, read forever, or give an empty hoard if it were taken
// for the file: the search goes on to the installed one.
TEST_P(NotAFile, CountsAsNotThere) {
    GetParam().make(work / "tra.txt");
    EXPECT_EQ(ReadTreasureFile("tra.txt"), std::nullopt);
    Write(installed / "tra.txt", FileMarked(2));
    EXPECT_EQ(foundMark(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    TreasureFile, NotAFile,
    testing::Values(
        KindCase{"Folder", [](const fs::path& path) { fs::create_directory(path); }},
        KindCase{"Fifo", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        KindCase{"LinkToDevZero",
                 [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
        KindCase{"LinkToDevNull",
                 [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
        KindCase{"Socket", MakeSocket},
        KindCase{"DanglingLink",
                 [](const fs::path& path) { fs::create_symlink("no-such-file", path); }},
        KindCase{"Missing", [](const fs::path&) {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TreasureSearch, LinkToAFileIsFollowed) {
    Write(root.path() / "mine.txt", FileMarked(7));
    fs::create_symlink(root.path() / "mine.txt", work / "tra.txt");
    EXPECT_EQ(foundMark(), 7);
}

// A file of 64 GiB, all holes: read whole, it would take the memory and
// the time of 64 GiB.
TEST_F(TreasureSearch, HugeFileIsTooLongAfterItsFirst64KiB) {
    const int fd = open("tra.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const bool grown = ftruncate(fd, off_t{64} << 30) == 0;
    close(fd);
    if (!grown) {
        GTEST_SKIP() << "this file system takes no file of 64 GiB";
    }
    try {
        ReadTreasureFile("tra.txt");
        FAIL() << "no stop";
    } catch (const RuntimeStop& stop) {
        EXPECT_EQ(stop.code(), 106);
        EXPECT_NE(std::string(stop.what()).find("tra.txt is too long"), std::string::npos);
    }
}

// /proc/self/mem is a regular file whose read at the start fails (no
// memory is mapped at address 0).
TEST_F(TreasureSearch, FileThatCannotBeReadStopsWithError100) {
    if (!fs::exists("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc";
    }
    fs::create_symlink("/proc/self/mem", "tra.txt");
    try {
        ReadTreasureFile("tra.txt");
        FAIL() << "no stop";
    } catch (const RuntimeStop& stop) {
        EXPECT_EQ(stop.code(), 100);
        EXPECT_EQ(std::string(stop.what()), "The treasure file tra.txt could not be read.");
    }
}

// An installed prefix, started in an empty folder: every letter is read
// from the installed copy of the shipped types.
TEST_F(TreasureSearch, EveryShippedLetterIsFoundInTheInstalledFolder) {
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        fs::copy_file(fs::path(ORV_DATA_DIR) / TreasureFileName(letter),
                      installed / TreasureFileName(letter));
    }
    ASSERT_TRUE(fs::is_empty(work));
    for (char letter = 'a'; letter <= 'v'; ++letter) {
        const std::string name = TreasureFileName(letter);
        const auto found = ReadTreasureFileFrom(folders, name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found, ReadTreasureFile(std::string(ORV_DATA_DIR) + "/" + name)) << name;
    }
}

}  // namespace
}  // namespace orv
