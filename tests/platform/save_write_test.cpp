// Saves replace the previous file whole or not at all: a writer killed at any
// moment, or a write the file system refuses part way, leaves either the old
// file or the new one, never a mixture or a stump.
#include "temp_save_area.h"

#include <algorithm>
#include <csignal>
#include <iterator>
#include <cstdint>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using SaveWriteTest = TempSaveArea;

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 12));
    return bytes;
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> LeftoverFiles(const fs::path& folder, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(SaveWriteTest, WriterKilledAtRandomMomentsLeavesOldOrNewFileWhole) {
    // Sizes differ so a file cut short or mixed is told from both.
    const std::vector<uint8_t> a = Pattern(2 << 20, 1);
    const std::vector<uint8_t> b = Pattern((2 << 20) + 4099, 2);
    ASSERT_TRUE(LoadSave_WriteFile("slot/big.sav", a.data(), a.size()));
    const fs::path file = save_ / "slot" / "big.sav";
    std::mt19937 random(12345);
    for (int trial = 0; trial < 10; ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n) {
                const std::vector<uint8_t>& bytes = n % 2 ? a : b;
                LoadSave_WriteFile("slot/big.sav", bytes.data(), bytes.size());
            }
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::vector<uint8_t> now = ReadBytes(file);
        EXPECT_TRUE(now == a || now == b) << "trial " << trial << ": " << now.size() << " bytes";
    }
    // The next start finds the temporaries of the killed writers and removes them.
    ProgramPaths_ReplaceSavePrePend("");
    ASSERT_EQ(GetSavePrePend(), save_.string() + "/");
    EXPECT_EQ(LeftoverFiles(save_ / "slot", "big.sav"), std::vector<std::string>{});
}

// Only temporaries of writers that no longer run go: one of a running process
// is still being written, and names the writer never makes are the game's.
TEST_F(SaveWriteTest, OpeningTheSaveAreaRemovesOnlyTemporariesOfWritersGone) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    const std::string stale = ".dravik-save-" + std::to_string(gone) + "-3.tmp";
    const std::string running = ".dravik-save-" + std::to_string(::getpid()) + "-0.tmp";
    for (const fs::path& p : {save_ / stale, save_ / "slot" / stale, save_ / running, save_ / ".dravik-save-notes.tmp",
                              save_ / ".dravik-save-1-x.tmp", save_ / "game.sav"})
        WriteText(p, "bytes");
    ASSERT_EQ(GetSavePrePend(), save_.string() + "/");
    EXPECT_FALSE(fs::exists(save_ / stale));
    EXPECT_FALSE(fs::exists(save_ / "slot" / stale));
    std::vector<std::string> left = LeftoverFiles(save_, "slot");
    std::vector<std::string> kept{running, ".dravik-save-1-x.tmp", ".dravik-save-notes.tmp", "game.sav"};
    std::sort(left.begin(), left.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(left, kept);
}

// The file-size limit makes every write past 256 KiB fail as a full disk
// does, on every system and without privileges.
TEST_F(SaveWriteTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    const std::vector<uint8_t> old = Pattern(100000, 3);
    ASSERT_TRUE(LoadSave_WriteFile("full.sav", old.data(), old.size()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{256 << 10, 256 << 10};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const std::vector<uint8_t> big = Pattern(1 << 20, 4);
        const bool written = LoadSave_WriteFile("full.sav", big.data(), big.size());
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the refused write must report failure";
    EXPECT_EQ(ReadBytes(save_ / "full.sav"), old);
    EXPECT_TRUE(LeftoverFiles(save_, "full.sav").empty());
}

TEST_F(SaveWriteTest, ReplacedFileKeepsItsPermissionsAndAFolderIsNeverReplaced) {
    ASSERT_TRUE(LoadSave_WriteFile("private.sav", "old", 3));
    fs::permissions(save_ / "private.sav", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(LoadSave_WriteFile("private.sav", "newer", 5));
    EXPECT_EQ(ReadText(save_ / "private.sav"), "newer");
    EXPECT_EQ(fs::status(save_ / "private.sav").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(LoadSave_WriteFile("empty.sav", nullptr, 0));
    EXPECT_EQ(fs::file_size(save_ / "empty.sav"), 0u);

    fs::create_directories(save_ / "folder.sav");
    EXPECT_FALSE(LoadSave_WriteFile("folder.sav", "x", 1));
    EXPECT_TRUE(fs::is_directory(save_ / "folder.sav"));
    EXPECT_EQ(LeftoverFiles(save_, "folder.sav").size(), 2u);  // private.sav, empty.sav
}

}  // namespace
