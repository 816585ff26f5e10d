// Every file built-in refuses names that leave the save area: "..", absolute
// paths elsewhere, a symbolic link planted in the save area pointing outside,
// names with line breaks and names too long for a path. The folder outside
// must be exactly as it was afterwards. Also: the legacy single file resolves
// its name, files left open are written at shut-down, and "temprloc" only
// admits the save area and the temporary folder.
#include <filesystem>

#include "ds/buffer.h"
#include "ds/buffer_builtins.h"
#include "ds/file_builtins.h"
#include "ds/secure_map.h"
#include "ds_test_util.h"
#include "platform/files.h"
#include "platform/temp_save_area.h"

// Declaring the handlers lets the tests pass them straight to Call, without registering them or
// looking up their names.
BUILTIN_FUNCTION(F_FileTextOpenRead);
BUILTIN_FUNCTION(F_FileTextOpenWrite);
BUILTIN_FUNCTION(F_FileTextOpenAppend);
BUILTIN_FUNCTION(F_FileTextWriteString);
BUILTIN_FUNCTION(F_FileOpenRead);
BUILTIN_FUNCTION(F_FileOpenWrite);
BUILTIN_FUNCTION(F_FileOpenAppend);
BUILTIN_FUNCTION(F_FileWriteString);
BUILTIN_FUNCTION(F_FileClose);
BUILTIN_FUNCTION(F_FileBinOpen);
BUILTIN_FUNCTION(F_FileExists);
BUILTIN_FUNCTION(F_FileDelete);
BUILTIN_FUNCTION(F_FileRename);
BUILTIN_FUNCTION(F_FileCopy);
BUILTIN_FUNCTION(F_DirectoryExists);
BUILTIN_FUNCTION(F_DirectoryCreate);
BUILTIN_FUNCTION(F_DirectoryDestroy);
BUILTIN_FUNCTION(F_FileFindFirst);
BUILTIN_FUNCTION(F_FileFindClose);
BUILTIN_FUNCTION(F_FileAttributes);
BUILTIN_FUNCTION(F_IniOpen);
BUILTIN_FUNCTION(F_IniWriteString);
BUILTIN_FUNCTION(F_IniClose);
BUILTIN_FUNCTION(F_LoadCsv);
BUILTIN_FUNCTION(F_ZipUnzip);
BUILTIN_FUNCTION(F_HttpGetFile);

namespace fs = std::filesystem;

namespace {

// Places a folder with one known file beside the save area and a symbolic link to it inside, so a
// name can leave the save area both by its text and by following the link.
class FileEscapeTest : public TempSaveArea {
  protected:
    void SetUp() override {
        TempSaveArea::SetUp();
        outside_ = root_ / "outside";
        WriteText(outside_ / "secret.txt", "secret");
        // The link is created inside this folder, so the folder has to exist first.
        fs::create_directories(save_);
        fs::create_directory_symlink(outside_, save_ / "link");
    }
    void TearDown() override {
        // Closing can still write pending text to disk, so it comes before the base class takes
        // the save area down.
        File_CloseAll();
        Buffer_FreeAll();
        DS_FreeAll();
        TempSaveArea::TearDown();
    }
    // The outside folder holds its one file, unchanged.
    void ExpectOutsideUntouched(const std::string& name) {
        // The recursive count catches files added to or removed from the outside folder, and the
        // read below catches a change to the one that belongs there.
        size_t entries = 0;
        for (const auto& e : fs::recursive_directory_iterator(outside_)) {
            (void)e;
            ++entries;
        }
        EXPECT_EQ(entries, 1u) << name;
        EXPECT_EQ(ReadText(outside_ / "secret.txt"), "secret") << name;
        // Checks for files or folders that the "x.txt" names could leave directly in root_; root_
        // / "x.txt" is also passed in as an absolute name.
        EXPECT_FALSE(fs::exists(root_ / "x.txt")) << name;
        EXPECT_FALSE(fs::exists(root_ / "x")) << name;
    }
    fs::path outside_;
    ErrorCapture errors;
};

TEST_F(FileEscapeTest, EveryFileBuiltinRefusesEscapingNames) {
    const std::string absolute = (outside_ / "secret.txt").string();
    const std::vector<std::string> names = {
        "../x.txt", "../../x.txt", (root_ / "x.txt").string(), "link/secret.txt", "link/x.txt",
        "a\nb.txt", "a\rb.txt",    std::string(3000, 'x'),     absolute,
    };
    for (const std::string& n : names) {
        const Val name = Val::Str(n.c_str());
        const Val text = Val::Str("pwned");
        EXPECT_TRUE(IsReal(Call(F_FileTextOpenWrite, {name}), -1)) << n;
        EXPECT_TRUE(IsReal(Call(F_FileTextOpenAppend, {name}), -1)) << n;
        // For the two names that lead to secret.txt the file does exist, so -1 here cannot be
        // explained by a missing file.
        EXPECT_TRUE(IsReal(Call(F_FileTextOpenRead, {name}), -1)) << n;
        for (int mode : {0, 1, 2}) EXPECT_TRUE(IsReal(Call(F_FileBinOpen, {name, Val::Real(mode)}), -1)) << n;
        // The results of the legacy calls are not checked. What counts is that writing and closing
        // after a refused open has no effect outside, which ExpectOutsideUntouched verifies at the
        // end of the pass.
        Call(F_FileOpenWrite, {name});
        Call(F_FileWriteString, {text});
        Call(F_FileClose, {});
        Call(F_FileOpenAppend, {name});
        Call(F_FileClose, {});
        Call(F_FileOpenRead, {name});
        Call(F_FileClose, {});
        EXPECT_TRUE(IsReal(Call(F_FileExists, {name}), 0)) << n;
        EXPECT_TRUE(IsReal(Call(F_FileDelete, {name}), 0)) << n;
        EXPECT_TRUE(IsReal(Call(F_FileAttributes, {name, Val::Real(0)}), 0)) << n;
        Call(F_FileCopy, {Val::Str("in.txt"), name});
        // The copy is tried in both directions, because an escaping source would bring outside
        // content in just as an escaping target would carry content out.
        Call(F_FileCopy, {name, Val::Str("copied.txt")});
        Call(F_FileRename, {name, Val::Str("renamed.txt")});
        Call(F_DirectoryCreate, {name});
        Call(F_DirectoryDestroy, {name});
        // An empty text is how a search says that it found nothing.
        EXPECT_TRUE(IsStr(Call(F_FileFindFirst, {name, Val::Real(0)}), "")) << n;
        Call(F_FileFindClose, {});
        Call(F_IniOpen, {name});
        Call(F_IniWriteString, {Val::Str("s"), Val::Str("k"), text});
        Call(F_IniClose, {});
        EXPECT_TRUE(IsReal(Call(F_LoadCsv, {name}), -1)) << n;
        Call(F_ZipUnzip, {Val::Str("in.zip"), name});
        // The target name has to be refused by the call itself, which then gives -1 instead of a
        // request id.
        EXPECT_TRUE(IsReal(Call(F_HttpGetFile, {Val::Str("http://127.0.0.1:1/"), name}), -1)) << n;

        const int b = Buffer_Create(4, kBufferFixed, 1);
        Call(F_BufferSave, {Val::Real(b), name});
        Call(F_BufferSaveExt, {Val::Real(b), name, Val::Real(0), Val::Real(4)});
        Call(F_BufferLoadExt, {Val::Real(b), name, Val::Real(0)});
        // Loading secret.txt would have put the letter s in the first byte; it must still be 0.
        EXPECT_EQ(Buffer_Get(b)->Data()[0], 0) << n;
        const Val map = Call(F_DsMapCreate, {});
        Call(F_DsMapSecureSave, {map, name});
        EXPECT_TRUE(IsReal(Call(F_DsMapSecureLoad, {name}), -1)) << n;
        // Checked after each name rather than once at the end, so a failure message shows which
        // name got out.
        ExpectOutsideUntouched(n);
    }
    // The save area itself, its parent and the link survive directory_destroy.
    for (const char* n : {"", ".", "..", "link/..", "/"}) Call(F_DirectoryDestroy, {Val::Str(n)});
    // "link/.." is the save area when read as plain text, but the parent of outside_ once the link
    // is followed. Neither folder may be removed.
    EXPECT_TRUE(fs::exists(save_));
    ExpectOutsideUntouched("directory_destroy");
    // Names with line breaks made nothing inside the save area either.
    for (const auto& e : fs::recursive_directory_iterator(save_)) {
        const std::string leaf = e.path().filename().string();
        EXPECT_EQ(leaf.find_first_of("\r\n"), std::string::npos) << leaf;
    }
    // An ordinary name still works, so the refusals are not a blanket failure. Getting handle 1
    // also shows that none of the refused opens kept a text handle.
    EXPECT_TRUE(IsReal(Call(F_FileTextOpenWrite, {Val::Str("inside/ok.txt")}), 1));
}

TEST_F(FileEscapeTest, LegacyFileResolvesAndOpenFilesAreWrittenAtShutdown) {
    Call(F_FileOpenWrite, {Val::Str("legacy.txt")});
    Call(F_FileWriteString, {Val::Str("old")});
    Call(F_FileClose, {});
    EXPECT_EQ(ReadText(save_ / "legacy.txt"), "old");
    // Writes must land in the save area and leave the game folder alone, even for a bare file
    // name.
    EXPECT_FALSE(fs::exists(game_ / "legacy.txt"));

    const Val handle = Call(F_FileTextOpenWrite, {Val::Str("left_open.txt")});
    Call(F_FileTextWriteString, {handle, Val::Str("kept")});
    // The handle is deliberately still open: File_CloseAll has to write out the text that no
    // F_FileTextClose has flushed.
    File_CloseAll();
    EXPECT_EQ(ReadText(save_ / "left_open.txt"), "kept");
}

TEST_F(FileEscapeTest, TemporaryLocationsStayInTheSaveAreaOrTheTemporaryFolder) {
    // Keeps console output of the calls below out of the test log; the captured text is dropped.
    testing::internal::CaptureStdout();
    // Comes before the option calls and TempDirectory_Get, which need the temporary folder to be
    // known.
    TempDirectory_Init();
    Call(F_BufferAsyncGroupOption, {Val::Str("temprloc"), Val::Str("/usr/share")});
    // Tests a file name below the folder, since the list is matched by path prefix.
    EXPECT_FALSE(PathList_HasPrefixOf(LoadSave_SaveAllowList(), "/usr/share/f"));
    Call(F_BufferAsyncGroupOption, {Val::Str("temprloc"), Val::Str("/")});
    // Had "/" been accepted as an entry, it would be a prefix of every absolute path, so any file
    // elsewhere serves as the probe.
    EXPECT_FALSE(PathList_HasPrefixOf(LoadSave_SaveAllowList(), "/etc/passwd"));
    const std::string temp = TempDirectory_Get() + "/dravik_temprloc";
    Call(F_BufferAsyncGroupOption, {Val::Str("temprloc"), Val::Str(temp.c_str())});
    testing::internal::GetCapturedStdout();
    // weakly_canonical resolves links in the part of the path that exists and accepts a missing
    // tail, so the check also holds where the temporary folder is itself reached through a link.
    EXPECT_TRUE(PathList_HasPrefixOf(LoadSave_SaveAllowList(), fs::weakly_canonical(temp).string() + "/f"));
}

}  // namespace
