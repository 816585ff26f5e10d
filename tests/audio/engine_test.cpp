#include <cmath>

#include "audio/engine/audio_engine.h"
#include "audio/mixer/al_api.h"
#include "engine_fixture.h"
#include "support/builtin_table.h"

namespace {

TEST_F(AudioEngineTest, VoiceIdsCountUpAndAreNeverReused) {
    Load({{"snd_a"}});
    const int32_t first = Audio_PlaySound(0, 1.0, 0);
    ASSERT_GT(first, 400000);
    EXPECT_TRUE(Audio_IsPlaying(first));
    Audio_StopSound(first);
    EXPECT_FALSE(Audio_IsPlaying(first));
    const int32_t second = Audio_PlaySound(0, 1.0, 0);
    EXPECT_EQ(second, first + 1);
    // A sound id that names nothing answers 0, an engine that is off -1.
    EXPECT_EQ(Audio_PlaySound(7, 1.0, 0), 0);
    EXPECT_EQ(Audio_GetName(second), "snd_a");
    EXPECT_EQ(Audio_GetName(7), "<undefined>");
    EXPECT_TRUE(Audio_Exists(250000));
    EXPECT_FALSE(Audio_Exists(100000));
}

TEST_F(AudioEngineTest, ASilentStopEndsTheVoiceOnTheSecondTick) {
    Load({{"snd_a"}});
    const int32_t voice = Audio_PlaySound(0, 1.0, 1);
    EXPECT_GT(Level(), 0.1f);
    Audio_StopSound(voice);
    Audio_StopSound(voice);  // a second request does not restart the count
    EXPECT_FALSE(Audio_IsPlaying(0));
    EXPECT_NEAR(Level(), 0.0f, 1e-6);  // silent at once
    Audio_Tick();
    EXPECT_EQ(Audio_GetTrackPos(voice), 0.0f);
}

TEST_F(AudioEngineTest, PrioritiesDecideWhichVoiceIsTakenAtTheLimit) {
    Load({{"snd_a"}, {"snd_b"}});
    Audio_SetChannelCount(1);  // 4 sources
    ASSERT_EQ(Audio_SourceCount(), 4);
    int32_t voices[4];
    for (int32_t& v : voices) v = Audio_PlaySound(0, 5.0, 1);
    EXPECT_EQ(Audio_PlaySound(1, 5.0, 1), -1);  // equal priority never steals
    for (int32_t v : voices) EXPECT_TRUE(Audio_IsPlaying(v));
    const int32_t stolen = Audio_PlaySound(1, 6.0, 1);
    EXPECT_GT(stolen, voices[3]);
    EXPECT_FALSE(Audio_IsPlaying(voices[0]));  // the first of the lowest priority
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(Audio_IsPlaying(voices[i]));
    // A voice in its silent stop is the first one taken.
    Audio_StopSound(voices[2]);
    Audio_PlaySound(1, 0.5, 1);
    EXPECT_TRUE(Audio_IsPlaying(voices[1]));
    EXPECT_TRUE(Audio_IsPlaying(voices[3]));
}

TEST_F(AudioEngineTest, ChannelCountRounding) {
    Load({{"snd_a"}});
    const struct { int32_t asked, made; } cases[] = {{1, 4}, {2, 4}, {3, 6}, {5, 6}, {6, 8}, {7, 10}, {128, 128}};
    for (const auto& c : cases) {
        Audio_SetChannelCount(c.asked);
        EXPECT_EQ(Audio_SourceCount(), c.made) << c.asked;
    }
}

TEST_F(AudioEngineTest, GainPitchFadeAndStartPosition) {
    Load({{"snd_a", 101, 0, 0.5f}});
    const int32_t voice = Audio_PlaySound(0, 1.0, 1);
    const float atVolume = Level();  // the sound's volume of 0.5
    EXPECT_GT(atVolume, 0.05f);
    Audio_SoundGain(voice, 2.0f, 0);
    EXPECT_NEAR(Level(), 2 * atVolume, 1e-3);
    Audio_SetPitch(0, 0.0f);
    EXPECT_FLOAT_EQ(Audio_GetPitch(0), 0.0039f);
    Audio_SetPitch(0, 1000.0f);
    EXPECT_FLOAT_EQ(Audio_GetPitch(0), 256.0f);
    // A fade of a millisecond ends on the first tick past it.
    Audio_SoundGain(0, 0.0f, 1);
    for (int i = 0; i < 100000000 && Audio_GetGain(0) != 0.0f; ++i) Audio_Tick();
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 0.0f);

    // 4800 frames at 48 kHz: a tenth of a second.
    EXPECT_FLOAT_EQ(Audio_GetLength(0), 0.1f);
    Audio_SetTrackPos(0, 0.1f);  // the length itself is past the end
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(0), 0.0f);
    Audio_SetTrackPos(0, 0.05f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(0), 0.05f);
    // A new voice starts at the start position, not at its first frame.
    const int32_t late = Audio_PlaySound(0, 1.0, 0);
    EXPECT_NEAR(Audio_GetTrackPos(late), 0.05f, 1e-3);
}

TEST_F(AudioEngineTest, EmittersAreReusedWithTheirDefaults) {
    Load({{"snd_a"}});
    EXPECT_EQ(Audio_CreateEmitter(), 0);
    EXPECT_FALSE(Audio_EmitterExists(3));
    EXPECT_EQ(Audio_EmitterGetGain(3), 0.0f);
    EXPECT_EQ(Audio_EmitterGetPitch(3), 1.0f);
    Audio_EmitterGain(0, -1.0f);
    EXPECT_EQ(Audio_EmitterGetGain(0), 1.0f);
    Audio_EmitterGain(0, 0.25f);
    Audio_SetDefaultListenerMask(6);
    Audio_FreeEmitter(0);
    EXPECT_FALSE(Audio_EmitterExists(0));
    EXPECT_EQ(Audio_CreateEmitter(), 0);
    EXPECT_EQ(Audio_EmitterGetGain(0), 1.0f);
    EXPECT_EQ(Audio_EmitterGetListenerMask(0), 6u);
    Audio_SetDefaultListenerMask(1);
    EXPECT_EQ(Audio_GetListenerData(1), -1);
    EXPECT_EQ(Audio_PlaySoundOn(5, 0, 0, 1.0), -1);
}

// Emitter falloff: each model's attenuation at hand-worked distances, as a
// share of the level the same position gives with no model. Reference 100,
// maximum 1000.
TEST_F(AudioEngineTest, EmitterFalloffForEachModel) {
    Load({{"snd_a"}});
    const struct {
        int32_t model;
        float distance, factor, share;
    } cases[] = {
        {1, 300, 1, 1.0f / 3}, {1, 2000, 1, 0.05f},   {1, 300, 2, 0.2f},  {2, 300, 1, 1.0f / 3},
        {2, 2000, 1, 0.1f},    {3, 300, 1, 7.0f / 9}, {3, 550, 1, 0.5f},  {4, 2000, 1, 0.0f},
        {5, 300, 1, 1.0f / 3}, {5, 300, 2, 1.0f / 9}, {6, 2000, 1, 0.1f},
    };
    const int32_t emitter = Audio_CreateEmitter();
    for (const auto& c : cases) {
        Audio_EmitterPosition(emitter, 0, 0, c.distance);
        Audio_EmitterFalloff(emitter, 100, 1000, c.factor);
        Audio_SetFalloffModel(0);
        const int32_t flat = Audio_PlaySoundOn(emitter, 0, 1, 1.0);
        const float none = Level();
        Audio_StopAll(true);
        Audio_SetFalloffModel(c.model);
        const int32_t voice = Audio_PlaySoundOn(emitter, 0, 1, 1.0);
        EXPECT_GT(voice, flat);
        EXPECT_GT(none, 0.1f);
        EXPECT_NEAR(Level() / none, c.share, 2e-3) << "model " << c.model << " at " << c.distance;
        Audio_StopAll(true);
    }
}

TEST_F(AudioEngineTest, UnknownFalloffModelKeepsTheMixerModel) {
    Load({{"snd_a"}});
    Audio_SetFalloffModel(9);
    // The play still happens; the source gets no model of its own.
    EXPECT_GT(Audio_PlaySoundAt(0, 0, 0, 10, 100, 1000, 1, 0, 1.0), 400000);
}

TEST_F(AudioEngineTest, SoundsOfAnUnloadedGroupAreRefused) {
    Load({{"snd_a", 101, 1}});
    // No group table: every sound falls into the default group.
    EXPECT_GT(Audio_PlaySound(0, 1.0, 0), 400000);
    EXPECT_FALSE(AudioGroup_LoadGroup(1));
    EXPECT_EQ(AudioGroup_LoadProgress(0), 100.0);
    EXPECT_EQ(AudioGroup_GetName(3), "<undefined>");
}

TEST(AudioWav, ImagesThatAreNoPcmWavAreRefused) {
    ALCdevice_struct device;
    device.format = AL_FORMAT_STEREO_FLOAT32;
    ALCcontext* context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(context);
    std::vector<uint8_t> good = SoundImage::Wav(100, 10);
    EXPECT_NE(WAV_CreateBuffer(good.data(), static_cast<uint32_t>(good.size())), 0u);
    // A data length past the end of the image.
    std::vector<uint8_t> longData = SoundImage::Wav(100, 10, 1000);
    EXPECT_EQ(WAV_CreateBuffer(longData.data(), static_cast<uint32_t>(longData.size())), 0u);
    // 24 bits, a non-PCM tag, a cut image.
    std::vector<uint8_t> bits24 = good;
    bits24[34] = 24;
    EXPECT_EQ(WAV_CreateBuffer(bits24.data(), static_cast<uint32_t>(bits24.size())), 0u);
    std::vector<uint8_t> adpcm = good;
    adpcm[20] = 2;
    EXPECT_EQ(WAV_CreateBuffer(adpcm.data(), static_cast<uint32_t>(adpcm.size())), 0u);
    EXPECT_EQ(WAV_CreateBuffer(good.data(), 30), 0u);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alGetError();
}

TEST(AudioBuiltins, SoundFamilyFollowsTheTable) {
    InitSoundFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("sound");
    EXPECT_TRUE(builtin_table::Contains(names, "audio_play_sound"));
    EXPECT_TRUE(builtin_table::Contains(names, "audio_group_load"));
    EXPECT_TRUE(builtin_table::Contains(names, "audio_get_listener_count"));
    // Every row of the family, the CD functions and MCI_command included.
    EXPECT_EQ(names.size(), 137u);
    EXPECT_TRUE(builtin_table::Contains(names, "cd_set_track_position"));
    EXPECT_TRUE(builtin_table::Contains(names, "MCI_command"));
}

}  // namespace
