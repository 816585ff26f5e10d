// The legacy sound table and its sample back end over a hand-mixed context:
// sounds read from a legacy SOND image, preparation by preload and kind,
// four sources a sample taken in turn, frame-stepped fades, run-time adds
// and deletions.
#include <gtest/gtest.h>

#include "audio/audio_host.h"
#include "audio/engine/legacy_sound.h"
#include "audio/engine/sound_hardware.h"
#include "audio/engine/sound_table.h"
#include "engine_fixture.h"

namespace {

class LegacySoundTest : public MixerTest {
  protected:
    void SetUp() override {
        MixerTest::SetUp();
        Audio_SetNoAudio(false);
        Audio_SetEngineActive(false);
        m_savedRate = Audio_Host().fadeFrameRate;
        Audio_Host().fadeFrameRate = [] { return 30; };
        Sound_ClearSlots();
        // Legacy records: word 4 is the kind, word 28 the preload flag.
        m_image = std::make_unique<SoundImage>(std::vector<TestSound>{
            {.name = "snd_shot", .flags = 0, .group = 1},
            {.name = "snd_music", .flags = 1, .group = 1},
            {.name = "snd_late", .flags = 0, .group = 0},
        });
        SoundImage& im = *m_image;
        const auto size = static_cast<uint32_t>(im.bytes.size());
        ASSERT_TRUE(Sound_Init(im.bytes.data(), size, im.sond, im.sondLength));
        ASSERT_TRUE(Wave_Init(im.bytes.data(), size, im.audo, im.audoLength));
        ASSERT_TRUE(Sound_Prepare());
    }
    void TearDown() override {
        Sound_Reset();
        Sound_ClearSlots();
        Audio_Host().fadeFrameRate = m_savedRate;
        MixerTest::TearDown();
    }
    HardwareSample* SampleOf(int32_t index) {
        SampleSlot* slot = Sound_Slot(Sound_Data(index)->GetHandle());
        return slot ? slot->sample.get() : nullptr;
    }
    int32_t Offset(uint32_t source) {
        float offset = -1;
        alGetSourcef(source, AL_SAMPLE_OFFSET, &offset);
        return static_cast<int32_t>(offset);
    }

    std::unique_ptr<SoundImage> m_image;
    int32_t (*m_savedRate)() = nullptr;
};

TEST_F(LegacySoundTest, TableReadsTheRecordsAndPreparesByPreloadAndKind) {
    EXPECT_EQ(Sound_Number(), 3);
    EXPECT_EQ(Sound_Find("snd_music"), 1);
    EXPECT_EQ(Sound_Find("SND_MUSIC"), -1);
    EXPECT_STREQ(Sound_GetName(0), "snd_shot");
    EXPECT_STREQ(Sound_GetName(7), "<undefined>");
    EXPECT_EQ(Sound_Data(1)->kind, 1);
    EXPECT_EQ(Sound_Data(0)->fileName, "snd_shot.wav");
    // Preloaded: the sample and the music slot exist; the third waits for its
    // first use.
    EXPECT_GE(Sound_Data(0)->handle, 0);
    EXPECT_NE(SampleOf(0), nullptr);
    const SampleSlot* music = Sound_Slot(Sound_Data(1)->handle);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->kind, 1);
    EXPECT_EQ(music->sample, nullptr) << "a music-kind sound gets no sample from the data file";
    EXPECT_EQ(Sound_Data(2)->handle, -1);
    EXPECT_NE(SampleOf(2), nullptr);

    // Discarding gives the slot back; the next use prepares the sound again.
    CSound* late = Sound_Data(2);
    const int32_t handle = late->handle;
    Sound_Discard(late);
    EXPECT_EQ(late->handle, -1);
    EXPECT_FALSE(Sound_Slot(handle)->inUse);
    EXPECT_EQ(late->GetHandle(), handle) << "the freed slot is the first free one";
}

TEST_F(LegacySoundTest, TheFifthPlayRestartsTheFirstSource) {
    HardwareSample* s = SampleOf(0);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 4; ++i) {
        SoundHardware::Play(s, false);
        Mix(256);
    }
    EXPECT_TRUE(SoundHardware::Playing(s));
    EXPECT_EQ(Offset(s->sources[0]), 1024);
    EXPECT_EQ(Offset(s->sources[3]), 256);
    SoundHardware::Play(s, false);
    EXPECT_EQ(Offset(s->sources[0]), 0);
    EXPECT_EQ(Offset(s->sources[1]), 768);
    SoundHardware::Stop(s);
    EXPECT_FALSE(SoundHardware::Playing(s));
}

TEST_F(LegacySoundTest, FadesStepOncePerFrameAndReachPlayingSourcesOnly) {
    HardwareSample* s = SampleOf(0);
    ASSERT_NE(s, nullptr);
    struct Case {
        int32_t milliseconds, frames;
    };
    // At 30 frames a second a frame is 33 ms; anything shorter is one frame.
    for (const Case c : {Case{1000, 30}, Case{1, 1}, Case{0, 1}, Case{100, 3}})
        EXPECT_EQ(SoundHardware::FadeFrames(c.milliseconds), c.frames);

    SoundHardware::Play(s, true);
    SoundHardware::SetVolume(s, 0.0f, 1000);
    SoundHardware::Tick();
    EXPECT_NEAR(s->volume, 29.0f / 30.0f, 1e-5);
    // (The gain set, not the one the last mix used.)
    EXPECT_NEAR(Src(s->sources[0]).gain, 29.0f / 30.0f, 1e-5);
    EXPECT_FLOAT_EQ(Src(s->sources[1]).gain, 1.0f) << "a source that is not playing keeps its gain";
    // The master volume is only stored: the playing source keeps its gain
    // until the next fade step.
    SoundHardware::SetMasterVolume(0.5f);
    EXPECT_NEAR(Src(s->sources[0]).gain, 29.0f / 30.0f, 1e-5);
    SoundHardware::Tick();
    EXPECT_NEAR(Src(s->sources[0]).gain, 0.5f * 28.0f / 30.0f, 1e-5);
    for (int i = 0; i < 40; ++i) SoundHardware::Tick();
    EXPECT_EQ(s->fadeFrames, 0);
    EXPECT_FLOAT_EQ(s->volume, 0.0f);
    SoundHardware::SetMasterVolume(1.0f);
}

TEST_F(LegacySoundTest, RunTimeAddsKeepTheirSlotAndDeletesEmptyIt) {
    // A missing file still takes an index holding the unloaded sound.
    EXPECT_EQ(Sound_Add("no/such/file.wav", 0, true), -1);
    EXPECT_EQ(Sound_Number(), 4);
    EXPECT_TRUE(Sound_Exists(3));
    EXPECT_EQ(Sound_Data(3)->kind, -1);
    EXPECT_STREQ(Sound_GetName(3), "no/such/file.wav");
    EXPECT_FALSE(Sound_Replace(9, "x.wav", 0, true));
    EXPECT_FALSE(Sound_Replace(0, "no/such/file.wav", 0, true));
    EXPECT_STREQ(Sound_GetName(0), "snd_shot") << "a replace keeps the name";

    EXPECT_TRUE(Sound_Delete(1));
    EXPECT_FALSE(Sound_Delete(1));
    EXPECT_FALSE(Sound_Exists(1));
    EXPECT_STREQ(Sound_GetName(1), "<undefined>");
    EXPECT_EQ(Sound_Find("snd_music"), -1);
    EXPECT_EQ(Sound_Number(), 4);
}

TEST_F(LegacySoundTest, ADataEntryLongerThanTheImageIsReadNoFurther) {
    // The first sound's AUDO entry claims more bytes than the image holds.
    SoundImage& im = *m_image;
    uint32_t entry = 0;
    std::memcpy(&entry, im.bytes.data() + im.audo + 4, 4);
    const uint32_t huge = 0x7fffffffu;
    std::memcpy(im.bytes.data() + entry, &huge, 4);
    CSound* shot = Sound_Data(0);
    Sound_Discard(shot);
    shot->Prepare();
    EXPECT_NE(SampleOf(0), nullptr) << "the WAV inside the image is whole";
}

}  // namespace
