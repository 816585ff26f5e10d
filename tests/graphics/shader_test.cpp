// Game shaders: the GLSL ES translation, and programs on the real device
// with their uniform lookups, register-layout writes and compile failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/device_env.h"
#include "graphics/shaders/glsl_translate.h"
#include "graphics/shaders/shader.h"

namespace {

// Checks the translation of game shaders as plain text, then programs built from them on a real
// device. The text tests pass source to Glsl_TranslateEs and search the returned string with Has.
// The device tests start from ShaderTest::Make, which registers a record and creates its program;
// they then look up uniforms and samplers, write constants into the program's stored copy and read
// the bytes back. Shader records and back-end programs outlive a test body, so the fixture empties
// both afterwards. The last test maps vertex input names to numbers and needs no device.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(GlslTranslate, RenamesWhatCoreSpellsDifferentlyAndNothingElse) {
    // The input holds the traps for a plain search and replace: "attribute" in a line comment and
    // inside the identifier myattribute, and "varying" and "texture2D" in a block comment. Only
    // the real keywords may change.
    const std::string vs = Glsl_TranslateEs(
        "#version 100\n"
        "#extension GL_OES_standard_derivatives : enable\n"
        "attribute vec3 in_Position; // attribute stays in comments\n"
        "varying vec2 v_vTexcoord;\n"
        "float myattribute;\n"
        "/* varying\n texture2D */ void main() { gl_Position = vec4(in_Position, 1.0); }\n",
        ShaderStage::kVertex);
    // rfind with start position 0 can match only at the beginning, so this tests a prefix. The
    // extension line has to stay right behind the version line, because GLSL wants #extension
    // ahead of ordinary declarations.
    EXPECT_EQ(vs.rfind("#version 330 core\n#extension GL_OES_standard_derivatives : enable\n", 0), 0u) << vs;
    EXPECT_TRUE(Has(vs, "\nin vec3 in_Position; // attribute stays in comments\n")) << vs;
    EXPECT_TRUE(Has(vs, "\nout vec2 v_vTexcoord;\n"));
    EXPECT_TRUE(Has(vs, "float myattribute;"));
    EXPECT_TRUE(Has(vs, "/* varying\n texture2D */ void pw_GameMain()"));
    EXPECT_FALSE(Has(vs, "#version 100"));
    EXPECT_TRUE(Has(vs, "#line 1\n\n\nin vec3")) << "the game's lines keep their numbers";
    EXPECT_TRUE(Has(vs, "gl_Position.y *= pw_ClipAdjust.x;"));

    const std::string fs = Glsl_TranslateEs(
        "precision mediump float;\nvarying vec2 v;\n"
        "void main() { gl_FragColor = texture2D(pw_BaseTexture, v) + textureCube(c, vec3(0.0)) + "
        "texture2DLod(pw_BaseTexture, v, 1.0); }\n",
        ShaderStage::kFragment);
    EXPECT_TRUE(Has(fs, "\nin vec2 v;\n"));
    EXPECT_TRUE(Has(fs, "pw_FragColor = texture(pw_BaseTexture, v) + texture(c, vec3(0.0)) + textureLod("));
    EXPECT_TRUE(Has(fs, "out vec4 pw_FragColor;"));
    // The clip adjustment changes gl_Position, which a fragment shader does not write, so it must
    // appear in vertex output alone.
    EXPECT_FALSE(Has(fs, "pw_ClipAdjust"));
    // Writing gl_FragData instead of gl_FragColor selects an output array of four in place of the
    // single pw_FragColor.
    const std::string mrt = Glsl_TranslateEs("void main() { gl_FragData[1] = vec4(1.0); }\n", ShaderStage::kFragment);
    EXPECT_TRUE(Has(mrt, "out vec4 pw_FragData[4];"));
    EXPECT_TRUE(Has(mrt, "pw_FragData[1] = vec4(1.0);"));
}

// pw_Matrices and MATRIX_WORLD_VIEW_PROJECTION are used without a declaration, so this source
// compiles only if translation supplies them. Fragment sources that read v_colour must declare it
// as a vec4 to link with this stage.
const char* kVertex =
    "attribute vec3 in_Position;\n"
    "attribute vec4 in_Colour;\n"
    "varying vec4 v_colour;\n"
    "void main() { gl_Position = pw_Matrices[MATRIX_WORLD_VIEW_PROJECTION] * vec4(in_Position, 1.0); v_colour = "
    "in_Colour; }\n";

class ShaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gfxtest::DeviceReady()); }
    void TearDown() override {
        Shaders_Clear();
        GR_Shaders_FreeAll();
    }
    // Returns the record even when compilation fails, so a caller has to look at errorText before
    // it relies on the program.
    CShader* Make(const char* fragment) {
        ShaderRecordInput in;
        in.name = "shd";
        in.vertexSource = kVertex;
        in.fragmentSource = fragment;
        CShader* s = Shader_Add(in);
        GR_Shader_Create(s);
        return s;
    }
};

TEST_F(ShaderTest, UniformsAndSamplersAreFoundByNameOrPrefixedName) {
    CShader* s = Make(
        "precision mediump float;\nvarying vec4 v_colour;\nuniform vec3 _u_arr[4];\nuniform vec4 u_tint;\n"
        "uniform sampler2D sampler__extra;\n"
        "void main() { gl_FragColor = v_colour * u_tint + vec4(_u_arr[0] + _u_arr[3], 0.0) + "
        "texture2D(pw_BaseTexture, vec2(0.0)) + texture2D(sampler__extra, vec2(0.0)); }\n");
    ASSERT_FALSE(s->errorText) << *s->errorText;
    EXPECT_GE(s->backendId, 0);
    EXPECT_GE(GR_Shader_FindUniform(s, "u_tint"), 0);
    // The source declares _u_arr and sampler__extra, while the lookups ask for u_arr and extra: a
    // plain name also finds its prefixed form. Matching is case-sensitive, so U_TINT gives -1.
    EXPECT_GE(GR_Shader_FindUniform(s, "u_arr"), 0);
    EXPECT_EQ(GR_Shader_FindUniform(s, "U_TINT"), -1);
    EXPECT_GE(s->matrices, 0);
    EXPECT_EQ(s->baseTexture, 0) << "pw_BaseTexture is the batch texture's stage";
    EXPECT_GT(GR_Shader_FindSampler(s, "extra"), 0);
    EXPECT_EQ(GR_Shader_FindSampler(s, "nothing"), -1);
    EXPECT_EQ(GR_Shader_FindUniform(nullptr, "u_tint"), -1);
}

TEST_F(ShaderTest, ArraysOfShortVectorsTakeOneRegisterPerElement) {
    CShader* s = Make(
        "precision mediump float;\nvarying vec4 v_colour;\nuniform vec3 u_arr[4];\nuniform vec4 u_one;\n"
        "void main() { gl_FragColor = v_colour + u_one + vec4(u_arr[0] + u_arr[3], 0.0); }\n");
    ASSERT_FALSE(s->errorText) << *s->errorText;
    GR_Shader* g = GR_Shader_Get(s);
    ASSERT_NE(g, nullptr);
    const int32_t arr = GR_Shader_FindUniform(s, "u_arr"), one = GR_Shader_FindUniform(s, "u_one");
    ASSERT_GE(arr, 0);
    ASSERT_GE(one, 0);
    GR_ShaderConstant& c = g->constants[static_cast<size_t>(arr)];
    // Elements start on 16-byte registers, but the last one is not padded: three full registers
    // and one vec3 make 3 * 16 + 12 = 60 bytes.
    EXPECT_EQ(c.size, 60);
    float values[13];
    for (int i = 0; i < 13; ++i) values[i] = static_cast<float>(i + 1);
    GR_Shader_SetConstant(g, arr, values, 13 * 4);  // the 13th float would start past the 60 bytes
    float stored[15];
    std::memcpy(stored, c.data.data(), 60);
    EXPECT_EQ(stored[0], 1.0f);
    // The packed input is spread out, leaving the fourth float of a register as a gap. Element 1
    // takes input values 4 to 6 from stored[4], and element 3 takes 10 to 12 from stored[12].
    EXPECT_EQ(stored[4], 4.0f) << "element 1 starts at register 1";
    EXPECT_EQ(stored[12], 10.0f);
    EXPECT_EQ(stored[14], 12.0f);
    // Zeroing the stored copy first makes a refused write visible, as the accepted write above
    // left 1.0f at the start.
    std::memset(c.data.data(), 0, c.data.size());
    GR_Shader_SetConstant(g, arr, values, 2 * 4);  // too little: nothing written
    EXPECT_EQ(c.data[0], 0);
    GR_Shader_SetConstant(g, arr, values, 16 * 4);  // too much: nothing written
    EXPECT_EQ(c.data[0], 0);

    GR_ShaderConstant& v = g->constants[static_cast<size_t>(one)];
    GR_Shader_SetConstant(g, one, values, 2 * 4);
    float four[4];
    std::memcpy(four, v.data.data(), 16);
    EXPECT_EQ(four[1], 2.0f);
    EXPECT_EQ(four[2], 0.0f) << "only the given 8 bytes";
    // For a lone vec4 a longer input is cut to the uniform's 16 bytes, unlike the array above,
    // where 64 bytes against 60 are refused outright.
    GR_Shader_SetConstant(g, one, values, 8 * 4);
    std::memcpy(four, v.data.data(), 16);
    EXPECT_EQ(four[3], 4.0f);

    // The script setters work on the current shader only.
    const double d[4] = {1, 2, 3, 4};
    // The index is valid, so the refusal comes from having no current shader; the same call
    // succeeds after Shader_Set.
    EXPECT_FALSE(GR_Shader_SetUniformF(one, 4, d));
    Shader_Set(s->index);
    EXPECT_TRUE(GR_Shader_SetUniformF(one, 4, d));
    EXPECT_FALSE(GR_Shader_SetUniformF(-1, 4, d));
    // constants.size() is one past the last valid index, the nearest wrong value above the range.
    EXPECT_FALSE(GR_Shader_SetUniformF(static_cast<int32_t>(g->constants.size()), 4, d));
    F_ShaderReset();
    EXPECT_EQ(Shader_Current(), nullptr);
}

TEST_F(ShaderTest, ACompileFailureKeepsTheMessageAndStage) {
    CShader* s = Make("void main() { gl_FragColor = undefined_colour; }\n");
    ASSERT_TRUE(s->errorText);
    EXPECT_TRUE(Has(*s->errorText, "undefined_colour")) << *s->errorText;
    // The vertex source is the one the other tests compile, so stage 1 here stands for the
    // fragment shader.
    EXPECT_EQ(s->errorStage, 1);
    EXPECT_EQ(s->backendId, -1);
    EXPECT_EQ(GR_Shader_FindUniform(s, "pw_Matrices"), -1);
}

TEST(ShaderInputs, NamesGiveUsageAndSemanticIndex) {
    struct Case {
        const char* name;
        int32_t usage, index;
    };
    const Case cases[] = {{"in_Position", 1, 0},     {"in_Colour", 2, 0},        {"in_Colour1", 2, 1},
                          {"in_TextureCoord", 4, 0}, {"in_TextureCoord3", 4, 3}, {"in_Normal", 3, 0},
                          {"in_texcoord", 4, 0},     {"in_Anything", 4, 0},      {"in_BlendWeight", 5, 0}};
    for (const Case& c : cases) {
        // Neither start value occurs in the table, so an output the function left unwritten would
        // fail the comparison.
        int32_t usage = 0, index = -1;
        GR_Shader_InputUsage(c.name, &usage, &index);
        EXPECT_EQ(usage, c.usage) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

}  // namespace
