// The text-file, legacy-file and file-name built-ins: line reads, handle
// limits, number formats, appending to a bundle file, names and searches.
#include <filesystem>

#include "ds/file_builtins.h"
#include "ds_test_util.h"
#include "platform/temp_save_area.h"

BUILTIN_FUNCTION(F_FileTextOpenAppend);
BUILTIN_FUNCTION(F_FileTextOpenFromString);
BUILTIN_FUNCTION(F_FileTextOpenWrite);
BUILTIN_FUNCTION(F_FileTextWriteString);
BUILTIN_FUNCTION(F_FileTextWriteReal);
BUILTIN_FUNCTION(F_FileTextReadString);
BUILTIN_FUNCTION(F_FileTextReadln);
BUILTIN_FUNCTION(F_FileTextClose);
BUILTIN_FUNCTION(F_FileOpenWrite);
BUILTIN_FUNCTION(F_FileWriteReal);
BUILTIN_FUNCTION(F_FileClose);
BUILTIN_FUNCTION(F_FileBinOpen);
BUILTIN_FUNCTION(F_FilenameChangeExt);
BUILTIN_FUNCTION(F_FilenameDir);
BUILTIN_FUNCTION(F_FilenamePath);
BUILTIN_FUNCTION(F_FileFindFirst);
BUILTIN_FUNCTION(F_FileFindNext);
BUILTIN_FUNCTION(F_FileFindClose);

namespace {

class FileText : public TempSaveArea {
  protected:
    void TearDown() override {
        // Files are closed before the base class takes the save area down, because closing may
        // still write to it.
        File_CloseAll();
        DS_FreeAll();
        TempSaveArea::TearDown();
    }
    // Every name of a search, in the order it gives them.
    static std::vector<std::string> Find(const char* mask, double attributes) {
        std::vector<std::string> names;
        // An empty name ends the loop, so a search without matches gives an empty list. The search
        // is then closed, ready for the next call.
        for (Val n = Call(F_FileFindFirst, {Val::Str(mask), Val::Real(attributes)}); !n.str().empty();
             n = Call(F_FileFindNext, {}))
            names.push_back(n.str());
        Call(F_FileFindClose, {});
        return names;
    }
    ErrorCapture errors;
};

// The position moves through "abc\r\ndef\n" in turns: the string read stops before a break, and
// the line read returns whatever is left of the line with its break, whether that is two
// characters or one. At the end of the text it returns an empty string and reports no error.
TEST_F(FileText, ReadStringLeavesTheBreakThatReadlnTakes) {
    const Val h = Call(F_FileTextOpenFromString, {Val::Str("abc\r\ndef\n")});
    EXPECT_TRUE(IsStr(Call(F_FileTextReadString, {h}), "abc"));
    EXPECT_TRUE(IsStr(Call(F_FileTextReadln, {h}), "\r\n"));
    EXPECT_TRUE(IsStr(Call(F_FileTextReadString, {h}), "def"));
    EXPECT_TRUE(IsStr(Call(F_FileTextReadln, {h}), "\n"));
    EXPECT_TRUE(IsStr(Call(F_FileTextReadln, {h}), ""));
    EXPECT_TRUE(errors.empty()) << errors.all();
}

TEST_F(FileText, ThirtyOneHandlesAtMost) {
    // Handles count up from 1, so the loop fills the whole table and the next open must fail with
    // -1 and an error.
    for (int i = 1; i <= 31; ++i) EXPECT_TRUE(IsReal(Call(F_FileTextOpenFromString, {Val::Str("x")}), i));
    EXPECT_TRUE(IsReal(Call(F_FileTextOpenFromString, {Val::Str("x")}), -1));
    EXPECT_TRUE(errors.saw("Cannot open another file (maximum exceeded)."));
    Call(F_FileTextClose, {Val::Real(7)});
    // Slot 7 is the one free place, so getting 7 shows that closed handles are used again.
    EXPECT_TRUE(IsReal(Call(F_FileTextOpenFromString, {Val::Str("x")}), 7));
}

TEST_F(FileText, NumbersAreWrittenInTheirTwoFormats) {
    const Val w = Call(F_FileTextOpenWrite, {Val::Str("r.txt")});
    Call(F_FileTextWriteReal, {w, Val::Real(1.5)});
    Call(F_FileTextClose, {w});
    // The handle-based write ends the number with a space.
    EXPECT_EQ(ReadText(save_ / "r.txt"), "1.5 ");
    Call(F_FileOpenWrite, {Val::Str("l.txt")});
    Call(F_FileWriteReal, {Val::Real(1.5)});
    Call(F_FileClose, {});
    // The legacy write pads to ten characters with four decimals: four spaces and then the six
    // characters of 1.5000.
    EXPECT_EQ(ReadText(save_ / "l.txt"), "    1.5000");
}

TEST_F(FileText, AppendingToABundleFileWritesACopyInTheSaveArea) {
    WriteText(game_ / "b.txt", "bundle\n");
    const Val a = Call(F_FileTextOpenAppend, {Val::Str("b.txt")});
    Call(F_FileTextWriteString, {a, Val::Str("more")});
    Call(F_FileTextClose, {a});
    // The bundle's text has to be copied into the save area before the append, or the new file
    // would hold just "more".
    EXPECT_EQ(ReadText(save_ / "b.txt"), "bundle\nmore");
    // The bundle file itself must not change.
    EXPECT_EQ(ReadText(game_ / "b.txt"), "bundle\n");
    EXPECT_TRUE(IsReal(Call(F_FileBinOpen, {Val::Str("missing.bin"), Val::Real(0)}), -1));
}

TEST_F(FileText, NamesAndSearches) {
    // The extension replaces everything from the last dot and is inserted as given, so "a.txt"
    // with "dat" becomes "adat". A name without a dot gets one if the extension lacks it. In
    // "d.x/a" the last dot is in the folder part, so the cut there drops "x/a" and leaves "d.dat".
    struct Case {
        const char *name, *ext, *expected;
    } cases[] = {
        {"a.txt", "dat", "adat"},
        {"a", "dat", "a.dat"},
        {"a", ".dat", "a.dat"},
        {"d.x/a", ".dat", "d.dat"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(IsStr(Call(F_FilenameChangeExt, {Val::Str(c.name), Val::Str(c.ext)}), c.expected)) << c.name;

    WriteText(save_ / "s.txt", "x");
    // A bare name is resolved to the file's place in the save area, so the folder comes back as a
    // full path.
    EXPECT_EQ(Call(F_FilenameDir, {Val::Str("s.txt")}).str(), save_.string());
    // The path form ends in a backslash, whatever separator the platform uses.
    EXPECT_EQ(Call(F_FilenamePath, {Val::Str("s.txt")}).str(), save_.string() + "\\");

    WriteText(game_ / "g.txt", "x");
    WriteText(save_ / "g.txt", "x");
    std::filesystem::create_directories(save_ / "sub");
    // g.txt is present in both folders but must be listed once.
    EXPECT_EQ(Find("*.txt", 0), (std::vector<std::string>{"s.txt", "g.txt"}));
    // With attributes 16 the search has to list the folder "sub", yet leave out the parent entry.
    const std::vector<std::string> withFolders = Find("*", 16);
    EXPECT_NE(std::find(withFolders.begin(), withFolders.end(), "sub"), withFolders.end());
    EXPECT_EQ(std::find(withFolders.begin(), withFolders.end(), ".."), withFolders.end());
}

}  // namespace
