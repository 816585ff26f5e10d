/*
 * Audio groups are loaded and unloaded through the engine from group files that the tests build in
 * memory and write to a temporary directory. A test writes its files, loads the sound table,
 * requests a group and ticks the engine until the load completes. Completion is also announced by
 * an async event, which is collected into one list shared by the whole process. Set-up and
 * tear-down therefore both drain pending events, so that one test does not see another's.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "audio/engine/audio_engine.h"
#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "engine_fixture.h"
#include "platform/program_paths.h"
#include "platform/request_context.h"
#include "values/value.h"

namespace {

namespace fs = std::filesystem;

// Reads a map member as a number. An absent key gives -99 and a string gives 1000, so neither can
// pass for the group number 1 expected below.
double Member(int map, const char* key) {
    KXValue k{};
    KXValue_SetString(&k, key);
    CDS_MapEntry* e = DSMap_Get(map)->Find(k);
    // Released before the returns below, so that every path gives up the key's string.
    KXValue_Release(&k);
    if (!e) return -99;
    if (KXValue_Kind(&e->value) == VALUE_STRING) return 1000;  // a text: "type"
    return e->value.val;
}

// A function static outlives the tests, so SetUp has to clear it.
std::vector<std::pair<int, double>>& Loaded() {
    static std::vector<std::pair<int, double>> events;
    return events;
}

void ServiceEvents() {
    AsyncEventPass pass;
    // The group number is read during the callback, and no map index is kept for later.
    pass.raiseEvent = [](int subtype, int map) { Loaded().emplace_back(subtype, Member(map, "group_id")); };
    HttpContext_ServiceList(pass);
}

// An audio-group file: FORM, then an AUDO chunk whose entry i holds the
// WAV of sound i, offsets from the start of the file.
std::vector<uint8_t> GroupFile(size_t sounds, const char* tag = "AUDO") {
    // Used just for its byte-writing helpers. The bytes are cleared so that offsets count from the
    // start of the group file.
    SoundImage im({});
    im.bytes.clear();
    im.bytes.insert(im.bytes.end(), {'F', 'O', 'R', 'M'});
    // Put32 gives back the position it wrote, so both lengths and the entry table start as zeros
    // and are patched once the data is in place.
    const uint32_t size = im.Put32(0);
    im.bytes.insert(im.bytes.end(), tag, tag + 4);
    const uint32_t length = im.Put32(0);
    im.Put32(static_cast<uint32_t>(sounds));
    std::vector<uint32_t> entries;
    for (size_t i = 0; i < sounds; ++i) entries.push_back(im.Put32(0));
    for (size_t i = 0; i < sounds; ++i) {
        const std::vector<uint8_t> wav = SoundImage::Wav(8000, 4800);
        // The entry points at the WAV's length word, not at the WAV itself.
        im.Set32(entries[i], im.Put32(static_cast<uint32_t>(wav.size())));
        im.bytes.insert(im.bytes.end(), wav.begin(), wav.end());
    }
    // Neither length counts its own header: FORM leaves out 8 bytes, the chunk 16. With no sounds
    // the file is 20 bytes, giving 12 and 4.
    im.Set32(size, static_cast<uint32_t>(im.bytes.size() - 8));
    im.Set32(length, static_cast<uint32_t>(im.bytes.size() - 16));
    return im.bytes;
}

class AudioGroupTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        m_dir = fs::temp_directory_path() / ("dravik_audio_groups_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        // Write puts the group files beside this name; data.win itself is not created.
        ProgramPaths_SetGameFileName((m_dir / "data.win").c_str());
        // Servicing appends to the list, so it comes before the clear.
        ServiceEvents();
        Loaded().clear();
    }
    void TearDown() override {
        ServiceEvents();  // events the test left posted
        AudioEngineTest::TearDown();
        fs::remove_all(m_dir);
    }
    void Write(const char* name, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load is requested.
        std::ofstream(m_dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Ticks until the group is loaded (the load thread has a few sounds to prepare).
    void TickUntilLoaded(int32_t group) {
        // The count bounds the wait, so callers must still check that the group is loaded.
        for (int i = 0; i < 100000 && !AudioGroup_IsLoaded(group); ++i) Audio_Tick();
    }
    fs::path m_dir;
};

TEST_F(AudioGroupTest, AGroupLoadsOnItsThreadAndUnloadsOnceItsVoicesEnd) {
    Write("audiogroup1.dat", GroupFile(3));
    Write("audiogroup2.dat", GroupFile(3, "SOND"));
    // Sounds 1 and 2 are both in group 1, which leaves group 2 named but empty.
    Load({{"snd_default"}, {"snd_music", 101, 1}, {"snd_more", 101, 1}}, {"audiogroup_default", "music", "speech"});
    EXPECT_EQ(AudioGroup_GetName(1), "music");
    EXPECT_EQ(Audio_PlaySound(1, 1.0, 0), -1);  // its group is not loaded
    EXPECT_FALSE(AudioGroup_LoadGroup(0));
    EXPECT_FALSE(AudioGroup_LoadGroup(2));  // no sounds
    EXPECT_FALSE(AudioGroup_LoadGroup(7));

    ASSERT_TRUE(AudioGroup_LoadGroup(1));
    // Refused whether the first load is still running or already done.
    EXPECT_FALSE(AudioGroup_LoadGroup(1));
    const double progress = AudioGroup_LoadProgress(1);
    // The load runs alongside the test, so any of these stages may be seen.
    EXPECT_TRUE(progress == 0 || progress == 50 || progress == 100) << progress;
    TickUntilLoaded(1);
    ASSERT_TRUE(AudioGroup_IsLoaded(1));
    EXPECT_EQ(AudioGroup_LoadProgress(1), 100.0);
    ServiceEvents();
    ASSERT_EQ(Loaded().size(), 1u);
    EXPECT_EQ(Loaded()[0].first, 72);
    EXPECT_EQ(Loaded()[0].second, 1);

    const int32_t voice = Audio_PlaySound(1, 1.0, 1);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    EXPECT_GT(Level(), 0.05f);
    ASSERT_TRUE(AudioGroup_Unload(1));
    EXPECT_FALSE(AudioGroup_Unload(1));
    EXPECT_FALSE(Audio_IsPlaying(voice));   // silently stopped at once
    EXPECT_FALSE(AudioGroup_LoadGroup(1));  // still unloading
    // The unload finishes during ticks, not inside AudioGroup_Unload.
    for (int i = 0; i < 4; ++i) Audio_Tick();
    EXPECT_FALSE(AudioGroup_IsLoaded(1));
    EXPECT_EQ(Audio_PlaySound(1, 1.0, 0), -1);
    ASSERT_TRUE(AudioGroup_LoadGroup(1));  // unloaded: it may load again
    TickUntilLoaded(1);
    EXPECT_GT(Audio_PlaySound(2, 1.0, 0), 400000);
}

TEST_F(AudioGroupTest, MissingAndMalformedGroupFilesLeaveTheGroupUnloaded) {
    Write("audiogroup2.dat", GroupFile(2, "SOND"));
    // Here group 2 does own a sound, so the refusal comes from its file.
    Load({{"snd_default"}, {"snd_music", 101, 1}, {"snd_speech", 101, 2}}, {"audiogroup_default", "music", "speech"});
    EXPECT_FALSE(AudioGroup_LoadGroup(1));  // no file
    EXPECT_FALSE(AudioGroup_LoadGroup(2));  // first chunk is not AUDO
    EXPECT_FALSE(AudioGroup_IsLoaded(2));
    EXPECT_EQ(AudioGroup_LoadProgress(2), 0.0);
}

}  // namespace
