// The sound and texture groups of the resource family: their place in the
// family's order with and without the version-2 flag, and the answers that
// need no loaded game (missing sounds, missing texture groups).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "resources/game_header.h"
#include "resources/options.h"
#include "resources/resource_builtins.h"
#include "support/builtin_table.h"
#include "values/value.h"

namespace {

class SoundTextureBuiltins : public ::testing::Test {
  protected:
    void SetUp() override {
        m_header = Header();
        m_audio = Options().newAudioEngine;
    }
    void TearDown() override {
        BuiltinFunction_FreeTable();
        Header() = m_header;
        Options().newAudioEngine = m_audio;
    }
    // Calls a registered built-in with the given arguments (numbers, or a
    // text when `text` is set) and keeps its result.
    void Call(const char* name, std::initializer_list<double> numbers, const char* text = nullptr) {
        const BuiltinHandler handler = BuiltinFunction_GetHandler(BuiltinFunction_Find(name));
        ASSERT_NE(handler, nullptr) << name;
        KXValue args[4];
        int argc = 0;
        if (text) KXValue_SetString(&args[argc++], text);
        for (double n : numbers) KXValue_SetReal(&args[argc++], n);
        KXValue_Release(&m_result);
        KXValue_SetReal(&m_result, 12345);
        handler(&m_result, nullptr, nullptr, argc, args);
        for (int i = 0; i < argc; ++i) KXValue_Release(&args[i]);
    }

    GameHeaderInfo m_header;
    bool m_audio = false;
    KXValue m_result{};
};

TEST_F(SoundTextureBuiltins, RegisteredInTheFamilyOrderTexturesOnlyWithVersion2) {
    for (bool version2 : {false, true}) {
        SCOPED_TRACE(version2);
        Header().version2 = version2;
        BuiltinFunction_FreeTable();
        InitResourceFunctions();
        const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("resource");
        for (const char* name :
             {"texture_is_ready", "texture_flush", "texturegroup_get_tilesets", "texture_debug_messages"})
            EXPECT_EQ(builtin_table::Contains(names, name), version2) << name;
        for (const char* name : {"sound_name", "sound_get_preload", "sound_add", "sound_replace", "audio_delete"})
            EXPECT_TRUE(builtin_table::Contains(names, name)) << name;
        EXPECT_EQ(BuiltinFunction_GetHandler(BuiltinFunction_Find("sound_delete")),
                  BuiltinFunction_GetHandler(BuiltinFunction_Find("audio_delete")));
    }
}

TEST_F(SoundTextureBuiltins, MissingSoundsAndGroups) {
    Header().version2 = true;
    Options().newAudioEngine = false;
    BuiltinFunction_FreeTable();
    InitResourceFunctions();
    Call("sound_get_kind", {42});
    EXPECT_EQ(m_result.val, -1);
    Call("sound_get_preload", {42});
    EXPECT_EQ(m_result.val, 0);

    // Under the audio engine the table's changers leave the result alone.
    Options().newAudioEngine = true;
    Call("sound_add", {0, 1}, "x.wav");
    EXPECT_EQ(m_result.val, 12345);
    Call("sound_get_kind", {0});
    EXPECT_EQ(m_result.val, -1) << "the legacy table is asked even then";

    // A group that does not exist: the console line and -1, or an empty list.
    testing::internal::CaptureStdout();
    Call("texture_flush", {}, "no_such_group");
    EXPECT_EQ(m_result.val, -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("texture_flush(): Texture group no_such_group not found"),
              std::string::npos);
    Call("texture_prefetch", {9999});
    EXPECT_EQ(m_result.val, -1);
    Call("texture_is_ready", {9999});
    EXPECT_EQ(m_result.val, 0);
    Call("texturegroup_get_sprites", {}, "no_such_group");
    ASSERT_EQ(KXValue_Kind(&m_result), VALUE_ARRAY);
    const RefCountedArray* array = m_result.pRefArray;
    EXPECT_TRUE(array->length == 0 || (array->length == 1 && array->pArray[0].length == 0));
    KXValue_Release(&m_result);
}

}  // namespace
