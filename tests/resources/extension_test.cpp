// Extension packages: the EXTN reader on good and cut records, preparation
// dropping the engine's own package, the look-ups by name and id, and calls
// of functions whose library is missing or whose id is out of range.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/extension.h"
#include "resources/game_file.h"
#include "resources/game_load.h"

namespace {

// Builds a data file image whose whole content is one EXTN payload.
class Image {
  public:
    uint32_t Word(uint32_t value) {
        const uint32_t at = Size();
        bytes_.resize(bytes_.size() + 4);
        std::memcpy(bytes_.data() + at, &value, 4);
        return at;
    }
    void Put(uint32_t at, uint32_t value) { std::memcpy(bytes_.data() + at, &value, 4); }
    // A text with its length before it; the reference points at the text.
    uint32_t Text(const std::string& text) {
        Word(static_cast<uint32_t>(text.size()));
        const uint32_t at = Size();
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.push_back(0);
        while (bytes_.size() % 4) bytes_.push_back(0);
        return at;
    }
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
    std::vector<uint8_t>& Bytes() { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

struct FunctionSpec {
    const char* name;
    int32_t id;
    int32_t argumentCount;
};

// Package record: name, two texts, one file with the given functions.
uint32_t Package(Image& f, const char* name, const char* init, const std::vector<FunctionSpec>& functions) {
    std::vector<uint32_t> records;
    for (const FunctionSpec& function : functions) {
        const uint32_t nameText = f.Text(function.name), external = f.Text(std::string("ext_") + function.name);
        const uint32_t rec = f.Word(nameText);
        f.Word(static_cast<uint32_t>(function.id));
        f.Word(12);
        f.Word(2);
        f.Word(external);
        f.Word(static_cast<uint32_t>(function.argumentCount));
        for (int32_t k = 0; k < function.argumentCount; ++k) f.Word(k == 0 ? 1 : 2);
        records.push_back(rec);
    }
    const uint32_t fileName = f.Text("libdravik_no_such_library.so"), initText = init ? f.Text(init) : 0;
    const uint32_t file = f.Word(fileName);
    f.Word(0);
    f.Word(initText);
    f.Word(1);
    f.Word(static_cast<uint32_t>(records.size()));
    for (uint32_t r : records) f.Word(r);
    const uint32_t packageName = f.Text(name), second = f.Text("second");
    const uint32_t package = f.Word(packageName);
    f.Word(second);
    f.Word(0);
    f.Word(1);
    f.Word(file);
    return package;
}

class ExtensionChunk : public ::testing::Test {
  protected:
    void TearDown() override {
        Extension_Clear();
        LoadError_Clear();
    }

    bool Load(Image& f, uint32_t payload) {
        const uint32_t size = f.Size();
        GameFile_Adopt(f.Bytes());
        LoadError_Clear();
        return Extension_Load(ChunkView{ChunkTag("EXTN"), payload, size - payload});
    }
};

TEST_F(ExtensionChunk, PackagesLoadAndPreparationDropsTheEnginesOwn) {
    Image f;
    f.Word(0);  // the payload starts after the records, patched below
    const uint32_t own = Package(f, "TeskGames", "own_init", {{"own_fn", 1, 0}});
    const uint32_t game =
        Package(f, "game_pkg", nullptr, {{"add", 2, 2}, {"twice", 3, 1}, {"twice", 4, 0}, {"wide", 5, 20}});
    const uint32_t payload = f.Word(3);
    f.Word(own);
    f.Word(0);
    f.Word(game);
    ASSERT_TRUE(Load(f, payload));
    ASSERT_EQ(Extension_PackageCount(), 3);
    EXPECT_EQ(Extension_Package(1), nullptr);
    const CExtensionPackage* pkg = Extension_Package(2);
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->name, "game_pkg");
    EXPECT_EQ(pkg->secondText, "second");
    ASSERT_EQ(pkg->files.size(), 1u);
    EXPECT_EQ(pkg->files[0]->fileName, "libdravik_no_such_library.so");
    ASSERT_EQ(pkg->files[0]->functions.size(), 4u);
    // Twenty argument types: the count stays, sixteen types are kept.
    const CExtensionFunction& wide = *pkg->files[0]->functions[3];
    EXPECT_EQ(wide.argumentCount, 20);
    EXPECT_EQ(wide.argumentTypes[0], 1);
    EXPECT_EQ(wide.argumentTypes[15], 2);
    EXPECT_EQ(pkg->files[0]->functions[0]->externalName, "ext_add");

    EXPECT_EQ(Extension_FindFunctionId("own_fn"), 1);
    ASSERT_TRUE(Extension_Prepare());
    EXPECT_EQ(Extension_Package(0), nullptr);
    EXPECT_EQ(Extension_FindFunctionId("own_fn"), -1);
    EXPECT_EQ(Extension_FindFunctionId("twice"), 3);  // the first of a name wins
    EXPECT_EQ(Extension_FindFunctionId("none"), -1);
    EXPECT_EQ(Extension_GetFunctionArgCount(2), 2);
    EXPECT_EQ(Extension_GetFunctionArgCount(1), -100);

    // The library is missing: a call of a bound id gives the real 0; ids out
    // of range, or in range with no function, are not called at all.
    KXValue result{};
    KXValue_SetReal(&result, 7);
    KXValue args[2];
    KXValue_SetReal(&args[0], 1);
    KXValue_SetReal(&args[1], 2);
    EXPECT_TRUE(Extension_CallFunction(2, 2, args, &result));
    EXPECT_EQ(result.kind, VALUE_REAL);
    EXPECT_EQ(result.val, 0);
    KXValue_SetReal(&result, 7);
    EXPECT_FALSE(Extension_CallFunction(6, 0, args, &result));
    EXPECT_FALSE(Extension_CallFunction(1, 0, args, &result));
    EXPECT_FALSE(Extension_CallFunction(-1, 0, args, &result));
    EXPECT_EQ(result.val, 7);

    // Initialization: the only named function belonged to the dropped
    // package, so nothing runs and nothing fails.
    EXPECT_TRUE(Extension_RunInitFunctions());
}

TEST_F(ExtensionChunk, EmptyChunkPreparesOneUnboundEntry) {
    Image f;
    const uint32_t payload = f.Word(0);
    ASSERT_TRUE(Load(f, payload));
    EXPECT_EQ(Extension_PackageCount(), 0);
    ASSERT_TRUE(Extension_Prepare());
    KXValue result{};
    KXValue_SetReal(&result, 0);
    EXPECT_FALSE(Extension_CallFunction(0, 0, nullptr, &result));
}

TEST_F(ExtensionChunk, LargestIdsBindWithoutATableOfEveryId) {
    // One changed word gives a function the largest id: its binding is kept
    // for that id alone, with no table of two billion entries beneath it.
    Image f;
    f.Word(0);
    const uint32_t package = Package(f, "far_pkg", nullptr, {{"near", 1, 0}, {"far", 0x7FFFFFFF, 0}});
    const uint32_t payload = f.Word(1);
    f.Word(package);
    ASSERT_TRUE(Load(f, payload));
    ASSERT_TRUE(Extension_Prepare());
    KXValue result{};
    KXValue_SetReal(&result, 7);
    EXPECT_TRUE(Extension_CallFunction(0x7FFFFFFF, 0, nullptr, &result));
    EXPECT_EQ(result.val, 0);
    EXPECT_TRUE(Extension_CallFunction(1, 0, nullptr, &result));
    EXPECT_FALSE(Extension_CallFunction(2, 0, nullptr, &result));
    EXPECT_FALSE(Extension_CallFunction(0x7FFFFFFE, 0, nullptr, &result));
}

// A game whose file has no EXTN chunk, started after one that had, has no
// packages: the last game's go with its tables at shut-down, and none of
// its functions is bound or called again.
TEST_F(ExtensionChunk, PackagesGoWithTheGamesTables) {
    Image f;
    f.Word(0);
    const uint32_t package = Package(f, "game_pkg", "pkg_init", {{"add", 2, 2}});
    const uint32_t payload = f.Word(1);
    f.Word(package);
    ASSERT_TRUE(Load(f, payload));
    ASSERT_TRUE(Extension_Prepare());
    ASSERT_EQ(Extension_FindFunctionId("add"), 2);
    GameData_FreeTables();
    EXPECT_EQ(Extension_PackageCount(), 0);
    EXPECT_EQ(Extension_FindFunctionId("add"), -1);
    ASSERT_TRUE(Extension_Prepare());
    KXValue result{};
    KXValue_SetReal(&result, 7);
    EXPECT_FALSE(Extension_CallFunction(2, 0, nullptr, &result));
    EXPECT_EQ(result.val, 7);
}

TEST_F(ExtensionChunk, RecordsPastTheEndOfTheFileAreLoadErrors) {
    for (uint32_t bad : {0x7FFFFFF0u, 0xFFFFFFFCu}) {
        SCOPED_TRACE(bad);
        Image f;
        const uint32_t packageName = f.Text("cut");
        const uint32_t package = f.Word(packageName);
        f.Word(0);
        f.Word(0);
        f.Word(2);  // two file records, the second past the end
        f.Word(0);
        f.Word(bad);
        const uint32_t payload = f.Word(1);
        f.Word(package);
        EXPECT_FALSE(Load(f, payload));
        EXPECT_TRUE(LoadError_Has());
    }
    // A file count far beyond the file.
    Image f;
    f.Word(0);  // offset 0 names no record
    const uint32_t package = f.Word(0);
    f.Word(0);
    f.Word(0);
    f.Word(0x10000000u);
    const uint32_t payload = f.Word(1);
    f.Word(package);
    EXPECT_FALSE(Load(f, payload));
}

}  // namespace
