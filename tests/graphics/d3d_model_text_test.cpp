// The model text format: both written forms read back to the same commands
// and write out byte for byte again, with "\n", "\r\n" and NUL line ends;
// numbers in the C locale; the version line; short and truncated data.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "graphics/d3d/model_3d.h"
#include "graphics/d3d/model_text.h"

namespace {

// Builds a command from its values in field order. Integer fields such as a colour are stored as
// whole numbers, the others as floats, so the words match those a reader would produce. Fields not
// given keep their initial value.
ModelCommand Command(int32_t kind, std::initializer_list<float> values) {
    ModelCommand c;
    c.kind = kind;
    int i = 0;
    for (float v : values) {
        if (ModelCommand_IsIntegerField(kind, i))
            c.SetInt(i, static_cast<int32_t>(v));
        else
            c.SetFloat(i, v);
        ++i;
    }
    return c;
}

std::vector<ModelCommand> Sample() {
    return {
        Command(0, {4}),
        Command(3, {1.5f, -2.25f, 3, 16777215, 0.5f}),
        Command(9, {1, 2, 3, 0, 0, -1, 0.125f, 0.875f, 255, 1}),
        Command(1, {}),
        Command(11, {-10, -10, 0, 10, 10, 20, 2, 1, 1, 24}),
        Command(13, {0, 0, 0, 8, 8, 8, 1, 1, 17}),
    };
}

// Compares the raw words of all ten fields, so floats must agree bit for bit, including fields a
// command doesn't use.
bool SameCommands(const std::vector<ModelCommand>& a, const std::vector<ModelCommand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind) return false;
        for (int k = 0; k < 10; ++k)
            if (a[i].values[k] != b[i].values[k]) return false;
    }
    return true;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text. Replacing "\n" with "\r\n" would otherwise find
    // the same "\n" again for ever. An empty from would never end either.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

TEST(ModelText, FileFormIsFixedWidthWithFourDecimals) {
    // Each number follows a space and is padded to ten characters, so -2.2500 gets four spaces in
    // all before it. 16777215.0000 is wider than the field and simply runs over; the separating
    // space still keeps it apart.
    const std::string text = ModelText_WriteFile({Command(3, {1.5f, -2.25f, 3, 16777215, 0.5f})});
    EXPECT_EQ(text,
              "100\n1\n3     1.5000    -2.2500     3.0000 16777215.0000     0.5000     0.0000     0.0000     0.0000"
              "     0.0000     0.0000\n");
    const std::string buffer = ModelText_WriteBuffer({Command(1, {})});
    // The text holds NULs, so its length comes from sizeof less the closing NUL. The literal is
    // split after each \0 because a digit straight after it would be read as part of the octal
    // escape.
    static constexpr char kBuffer[] =
        "100\n\0"
        "1\n\0"
        "1 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000\n\0";
    EXPECT_EQ(buffer, std::string(kBuffer, sizeof kBuffer - 1));
}

TEST(ModelText, BothFormsAndLineEndsReadBackAndWriteTheSameBytes) {
    const std::vector<ModelCommand> commands = Sample();
    const std::string file = ModelText_WriteFile(commands);
    const std::string buffer = ModelText_WriteBuffer(commands);
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"file form", file},
        {"buffer form", buffer},
        {"CR LF", ReplaceAll(file, "\n", "\r\n")},
        {"CR LF with an empty line after the version", "100\r\n\r\n" + ReplaceAll(file.substr(4), "\n", "\r\n")},
        {"last line without its end", file.substr(0, file.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::vector<ModelCommand>> read = ModelText_Read(c.data);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(SameCommands(*read, commands));
        EXPECT_EQ(ModelText_WriteFile(*read), file);
        EXPECT_EQ(ModelText_WriteBuffer(*read), buffer);
    }
    // The integer fields come back as integers: the cylinder is still closed
    // with 24 steps, the colour is whole.
    const std::vector<ModelCommand> read = *ModelText_Read(file);
    EXPECT_EQ(read[4].Int(8), 1);
    EXPECT_EQ(read[4].Int(9), 24);
    EXPECT_EQ(read[1].Int(3), 16777215);
    EXPECT_EQ(read[5].Int(8), 17);
}

TEST(ModelText, NumbersAreWrittenAndReadInTheCLocaleWhateverTheProcessLocale) {
    const std::string expected = ModelText_WriteFile(Sample());
    // Any installed locale with a decimal comma will do; the text must not change.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied before the next setlocale call, which may overwrite the string the pointer refers to.
    const std::string restore = saved ? saved : "C";
    // The first of these locales that is installed wins. If none is, every call fails, the locale
    // stays as it was and the checks still run.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    EXPECT_EQ(ModelText_WriteFile(Sample()), expected);
    EXPECT_TRUE(SameCommands(*ModelText_Read(expected), Sample()));
    std::setlocale(LC_NUMERIC, restore.c_str());
}

TEST(ModelText, VersionLineMustBeExactly100) {
    for (const char* bad : {"100 \n0\n", "0100\n0\n", "", "\n\n", "10\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ModelText_Read(bad).has_value());
    }
    EXPECT_TRUE(ModelText_Read("100").has_value());
}

TEST(ModelText, ShortAndTruncatedDataReadOnlyWhatIsThere) {
    // A count far past the data: only the lines present, and no allocation
    // sized by the count.
    std::optional<std::vector<ModelCommand>> read = ModelText_Read("100\n2000000000\n2 1 2 3\n");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].kind, 2);
    EXPECT_EQ((*read)[0].Float(2), 3.0f);
    EXPECT_EQ((*read)[0].values[3], 0u);  // not read: stays 0
    // A negative or missing count reads nothing; a line without a kind draws nothing.
    EXPECT_TRUE(ModelText_Read("100\n-5\n2 1 2 3\n")->empty());
    EXPECT_TRUE(ModelText_Read("100\n")->empty());
    read = ModelText_Read("100\n1\nnonsense\n");
    // The line still counts as one command, with kind -1 marking that no kind could be read.
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].kind, -1);
}

TEST(ModelText, ReadLineSkipsEveryKindOfLineEnd) {
    // The length is given because the text has NULs inside. 14 takes in the literal's own closing
    // NUL, so "ef" is followed by a line end too.
    const std::string data("\r\n\0ab\r\ncd\0\0ef", 14);
    size_t p = 0;
    EXPECT_EQ(*Model3D_ReadLine(data, &p), "ab");
    EXPECT_EQ(*Model3D_ReadLine(data, &p), "cd");
    EXPECT_EQ(*Model3D_ReadLine(data, &p), "ef");
    // What is left is only a line end, which gives no line instead of an empty one.
    EXPECT_FALSE(Model3D_ReadLine(data, &p).has_value());
}

TEST(Model3DTable, FreedIdsAreReusedAndBadIdsDoNothing) {
    Model3D_FreeAll();
    const int32_t a = Model3D_Create(), b = Model3D_Create();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Model3D_Destroy(a);
    EXPECT_EQ(Model3D_Create(), 0);
    // With models 0 and 1 in the table, 2 is the first id past the end; -1 and 99 lie further out.
    for (int32_t bad : {-1, 2, 99}) {
        Model3D_AddCommand(bad, Command(2, {1, 2, 3}));
        EXPECT_FALSE(Model3D_LoadFromBuffer(bad, 0));
        EXPECT_FALSE(Model3D_SaveToBuffer(bad, 0));
    }
    // The pointer m belongs to the table and must not be used after the FreeAll below.
    C3DModel* m = Model3D_Get(1);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->LoadFromText(ModelText_WriteFile(Sample())));
    EXPECT_EQ(m->Commands().size(), Sample().size());
    // A failed load leaves the model empty.
    EXPECT_FALSE(m->LoadFromText("101\n0\n"));
    EXPECT_TRUE(m->Commands().empty());
    Model3D_FreeAll();
}

}  // namespace
