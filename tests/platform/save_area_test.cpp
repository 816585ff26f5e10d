/*
 * Checks how save and bundle names turn into real paths, and that writes, reads and deletes keep
 * to those paths. Relative save names and full paths under the current folder land in the save
 * area; places outside it need an allow list entry or the parent save folder, and a refused name
 * gives an empty path. Bundle names resolve into the game folder in a similar way, with a list of
 * their own. The tests change process-wide state such as the lists, the current folder and
 * XDG_DATA_HOME, and rely on the fixture's SetUp and TearDown to put in place what the next test
 * needs.
 */
#include "temp_save_area.h"

#include "platform/console.h"
#include "platform/memory_stream.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using SaveAreaTest = TempSaveArea;

struct Resolved {
    std::string path;
    std::string log;
};

// Captures stdout around the call, as refusals and redirections are reported there. gtest allows
// one capture at a time, so this must not be called while a test holds its own.
Resolved ResolveSave(const std::string& name) {
    testing::internal::CaptureStdout();
    std::string path = LoadSave_ResolveSavePath(name.c_str());
    return {path, testing::internal::GetCapturedStdout()};
}

TEST_F(SaveAreaTest, SaveResolutionTable) {
    const std::string save = save_.string();
    const std::string outside = (root_ / "outside.txt").string();
    // Names are normalised before they are judged. From the current folder "game", "../game/c.dat"
    // leads back into it and becomes c.dat in the save area, while "../outside.txt" ends one level
    // above and is refused.
    struct Case {
        std::string name;
        std::string expected;  // empty: refused
    } cases[] = {
        {"save.dat", save + "/save.dat"},
        {"sub\\deep/x.ini", save + "/sub/deep/x.ini"},   // '\' becomes '/'
        {(game_ / "a.txt").string(), save + "/a.txt"},   // full path in the current folder
        {save + "/already.dat", save + "/already.dat"},  // inside the save area: itself
        {"./a/../b.dat", save + "/b.dat"},
        {"../game/c.dat", save + "/c.dat"},
        {"../outside.txt", ""},  // ".." out of every allowed place
        {"/etc/passwd", ""},
        {outside, ""},
        {(data_ / "MyGameX" / "f").string(), ""},  // prefix must end at a separator
        {std::string(3000, 'a'), ""},              // longer than a resolved path may be
    };
    for (const Case& c : cases) {
        Resolved r = ResolveSave(c.name);
        EXPECT_EQ(r.path, c.expected) << c.name;
        // The size test exempts the 3000-character name from the log check; it still has to give
        // an empty path.
        if (c.expected.empty() && c.name.size() < 100) {
            EXPECT_NE(r.log.find("Error! not allowing save with filename"), std::string::npos) << c.name;
        }
    }
    EXPECT_EQ(LoadSave_ResolveSavePath(nullptr), "");
}

TEST_F(SaveAreaTest, PickedFilesAndAllowedFolders) {
    const std::string picked = (root_ / "elsewhere" / "f.txt").string();
    EXPECT_EQ(ResolveSave(picked).path, "");
    EXPECT_FALSE(LoadSave_WriteFile(picked.c_str(), "x", 1));

    // With false the entry stands for this one file, so g.txt beside it stays refused below.
    PathList_Add(LoadSave_SaveAllowList(), picked.c_str(), false);
    Resolved r = ResolveSave(picked);
    EXPECT_EQ(r.path, picked);
    EXPECT_EQ(r.log, "");
    EXPECT_EQ(ResolveSave((root_ / "elsewhere" / "g.txt").string()).path, "");

    // A picked file under the current folder is redirected into the save area.
    const std::string local = (game_ / "picked.txt").string();
    // The allow list does not override the redirection: a path under the current folder still goes
    // to the save area.
    PathList_Add(LoadSave_SaveAllowList(), local.c_str(), false);
    r = ResolveSave(local);
    EXPECT_EQ(r.path, (save_ / "picked.txt").string());
    EXPECT_NE(r.log.find("Warning! Save location - redirected to: '"), std::string::npos);

    const std::string folder = (root_ / "workshop").string();
    // With true the entry covers everything below the folder. The match must end at a separator,
    // so "workshop2/a.png" is refused although it begins with the same letters.
    PathList_Add(LoadSave_SaveAllowList(), folder.c_str(), true);
    EXPECT_TRUE(PathList_HasPrefixOf(LoadSave_SaveAllowList(), folder + "/item/a.png"));
    EXPECT_EQ(ResolveSave(folder + "/item/a.png").path, folder + "/item/a.png");
    EXPECT_EQ(ResolveSave(folder + "2/a.png").path, "");

    // The next game in the process (a relaunch) is allowed none of them.
    const std::string opened = (root_ / "opened.png").string();
    PathList_Add(LoadSave_BundleAllowList(), opened.c_str(), false);
    // Clears the save list and the bundle list alike, which is why a bundle path is added just
    // before.
    LoadSave_ForgetAllowedPaths();
    EXPECT_EQ(ResolveSave(picked).path, "");
    EXPECT_EQ(ResolveSave(folder + "/item/a.png").path, "");
    EXPECT_EQ(LoadSave_ResolveBundlePath(opened.c_str()), "");
}

TEST_F(SaveAreaTest, ParentSaveFolderOfALaunchingGame) {
    const fs::path parent = data_ / "Parent";
    // The grant covers the parent's own folder and not its neighbours: "Other" lies in the same
    // data home and is refused.
    LoadSave_SetParentSaveFolder(parent.c_str());
    EXPECT_EQ(ResolveSave((parent / "shared.dat").string()).path, (parent / "shared.dat").string());
    EXPECT_EQ(ResolveSave((data_ / "Other" / "x").string()).path, "");
}

TEST_F(SaveAreaTest, SymbolicLinkOutOfTheSaveAreaIsRefused) {
    fs::create_directories(save_);
    fs::create_directories(root_ / "outside");
    fs::create_directory_symlink(root_ / "outside", save_ / "link");
    // By its text this path is inside the save area; the refusal depends on following the link to
    // where it really leads.
    EXPECT_EQ(ResolveSave("link/f.txt").path, "");
    EXPECT_FALSE(LoadSave_WriteFile("link/f.txt", "x", 1));
    // Makes sure that the refused write left nothing behind the link either.
    EXPECT_FALSE(fs::exists(root_ / "outside" / "f.txt"));

    fs::create_directories(root_ / "secret");
    WriteText(root_ / "secret" / "k", "key");
    // The same trick from the game folder: "assets/k" looks like a bundle file but lies in
    // "secret".
    fs::create_directory_symlink(root_ / "secret", game_ / "assets");
    EXPECT_EQ(LoadSave_ResolveBundlePath("assets/k"), "");
    EXPECT_FALSE(LoadSave_ReadBundleFile("assets/k"));
}

TEST_F(SaveAreaTest, BundleResolution) {
    EXPECT_EQ(LoadSave_ResolveBundlePath("data\\a.txt"), (game_ / "data" / "a.txt").string());
    EXPECT_EQ(LoadSave_ResolveBundlePath((game_ / "b.txt").c_str()), (game_ / "b.txt").string());
    EXPECT_EQ(LoadSave_ResolveBundlePath("../outside.txt"), "");
    EXPECT_EQ(LoadSave_ResolveBundlePath("/etc/passwd"), "");
    EXPECT_FALSE(LoadSave_ReadBundleFile("missing.txt"));

    const std::string picked = (root_ / "picked.png").string();
    PathList_Add(LoadSave_BundleAllowList(), picked.c_str(), false);
    EXPECT_EQ(LoadSave_ResolveBundlePath(picked.c_str()), picked);

    EXPECT_EQ(LoadSave_GetWorkingDirectory(), game_.string() + "/");
    // Outside the current folder, the game working directory maps onto the
    // game folder.
    fs::create_directories(root_ / "other");
    fs::current_path(root_ / "other");
    // The "work" folder is never created, so the mapping goes by path text alone. From "other",
    // "../work/sub/x.txt" means work/sub/x.txt under the root; the "work" part is replaced by the
    // game folder, giving game/sub/x.txt.
    LoadSave_SetWorkingDirectory((root_ / "work").c_str());
    EXPECT_EQ(LoadSave_ResolveBundlePath("../work/sub/x.txt"), (game_ / "sub" / "x.txt").string());
    EXPECT_EQ(LoadSave_ResolveBundlePath("../elsewhere/x.txt"), "");
    // A plain relative name goes to the game folder even though the current folder is now "other".
    EXPECT_EQ(LoadSave_ResolveBundlePath("here.txt"), (game_ / "here.txt").string());
    // Saves use the same mapping first and are then redirected, so s.dat ends up in the save area.
    EXPECT_EQ(ResolveSave("../work/s.dat").path, (save_ / "s.dat").string());
}

TEST_F(SaveAreaTest, BundleFileIsFoundIgnoringCase) {
    // Both the folder and the file differ in case from the names asked for, so each part of the
    // path has to be matched without regard to case.
    WriteText(game_ / "Data" / "Level1.TXT", "level");
    auto bytes = LoadSave_ReadBundleFile("data\\level1.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "level");
    EXPECT_TRUE(LoadSave_BundleFileExists("DATA/LEVEL1.txt"));
    EXPECT_EQ(LoadSave_BundleFileSize("data/level1.txt"), 5);
    EXPECT_FALSE(LoadSave_BundleFileExists("data/level2.txt"));
}

TEST_F(SaveAreaTest, WriteReadDeleteStayInTheSaveArea) {
    // Backslashes separate folders, and the missing folders slot and 1 are made by the write.
    ASSERT_TRUE(LoadSave_WriteFile("slot\\1\\game.sav", "abc", 3));
    EXPECT_EQ(ReadText(save_ / "slot" / "1" / "game.sav"), "abc");
    EXPECT_TRUE(LoadSave_SaveFileExists("slot/1/game.sav"));
    EXPECT_EQ(LoadSave_SaveFileSize("slot/1/game.sav"), 3);
    auto bytes = LoadSave_ReadSaveFile("slot/1/game.sav");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3u);
    EXPECT_TRUE(LoadSave_DeleteFile("slot/1/game.sav"));
    EXPECT_FALSE(LoadSave_SaveFileExists("slot/1/game.sav"));
    // Deleting a file that is already gone reports failure.
    EXPECT_FALSE(LoadSave_DeleteFile("slot/1/game.sav"));
    // A missing file has size -1, which keeps it apart from an empty file with size 0.
    EXPECT_EQ(LoadSave_SaveFileSize("nothing"), -1);

    // Nothing was written anywhere but the save area.
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        if (entry.is_regular_file()) ADD_FAILURE() << "stray file " << entry.path();
}

TEST_F(SaveAreaTest, SavePrefixFromDataHomeAndFolderName) {
    testing::internal::CaptureStdout();
    Console_SetDebugOutputFile((root_ / "trace.txt").c_str());
    ProgramPaths_ReplaceSavePrePend("");
    EXPECT_EQ(GetSavePrePend(), save_.string() + "/");
    Console_SetDebugOutputFile(nullptr);
    // The whole output is compared, so the prefix must be reported exactly once, and on stdout
    // even with a debug output file set.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SavePrePend = " + save_.string() + "/\n");

    // A folder name that would leave the data home gives no save area, and
    // then nothing can be saved.
    ProgramPaths_SetSaveFolderName("../escape");
    ProgramPaths_ReplaceSavePrePend("");
    EXPECT_EQ(GetSavePrePend(), "");
    EXPECT_EQ(ResolveSave("x.dat").path, "");

    ProgramPaths_SetSaveFolderName("MyGame");
    ::unsetenv("XDG_DATA_HOME");
    ProgramPaths_ReplaceSavePrePend("");
    // Without XDG_DATA_HOME the data home falls back to .local/share under HOME, so the test needs
    // HOME to be set.
    EXPECT_EQ(GetSavePrePend(), std::string(std::getenv("HOME")) + "/.local/share/MyGame/");
    ProgramPaths_ReplaceSavePrePend("");
}

TEST_F(SaveAreaTest, GameNamesGiveOneSafeFolderInTheDataHome) {
    // Separators and control characters each become one underscore, and other bytes such as UTF-8
    // letters stay. Dots are replaced only when they are the entire name: ".." gives "__", but
    // "../up" gives ".._up".
    struct Case {
        const char* name;
        const char* folder;
    } cases[] = {
        {"MyGame", "MyGame"},
        {"", "_"},
        {".", "_"},
        {"..", "__"},
        {"../up", ".._up"},
        {"a/b\\c", "a_b_c"},
        {"tab\there", "tab_here"},
        {"/abs", "_abs"},
        {"x\x7Fy", "x_y"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveFolder_SafeName(c.name), c.folder) << c.name;
    EXPECT_EQ(SaveFolder_SafeName(nullptr), "_");

    // A save of the game named "../up" lands in its own folder under the data
    // home, and the save prefix says so.
    ProgramPaths_SetSaveFolderName(SaveFolder_SafeName("../up").c_str());
    ProgramPaths_ReplaceSavePrePend("");
    EXPECT_EQ(GetSavePrePend(), (data_ / ".._up").string() + "/");
    ASSERT_TRUE(LoadSave_WriteFile("slot1.sav", "abc", 3));
    EXPECT_EQ(ReadText(data_ / ".._up" / "slot1.sav"), "abc");
    // This is where the raw name "../up" would have led from the data home.
    EXPECT_FALSE(fs::exists(root_ / "up"));
}

TEST_F(SaveAreaTest, StreamSavesAreResolvedIntoTheSaveArea) {
    CStream stream;
    stream.WriteBytes("hello", 5);
    ASSERT_TRUE(stream.SaveToFile("streams/s.bin"));
    EXPECT_EQ(ReadText(save_ / "streams" / "s.bin"), "hello");
    // The game folder is the current folder, so a stream that opened the name unresolved would
    // have written here.
    EXPECT_FALSE(fs::exists(game_ / "streams"));

    const std::string outside = (root_ / "outside.bin").string();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(stream.SaveToFile(outside.c_str()));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Error! not allowing save"), std::string::npos);
    EXPECT_FALSE(fs::exists(outside));
}

}  // namespace
