// Ogg Vorbis sounds: decoded whole at preparation, streamed by the workers
// onto a voice's source, and mixed in lock step by sync groups. The fixtures
// are tones made by fixtures/make_tone_ogg.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "audio/engine/engine_state.h"
#include "audio/engine/ogg_audio.h"
#include "audio/engine/sync_group.h"
#include "engine_fixture.h"
#include "platform/threads.h"

namespace {

std::vector<uint8_t> Fixture(const char* name) {
    std::ifstream in(std::string(DRAVIK_SOURCE_DIR) + "/tests/audio/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Zero crossings of the left channel per second at 48 kHz.
double Frequency(const std::vector<float>& left) {
    int crossings = 0;
    for (size_t i = 1; i < left.size(); ++i)
        if ((left[i - 1] < 0) != (left[i] < 0)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(left.size()) / 48000.0);
}

float Peak(const std::vector<float>& left) {
    float peak = 0;
    for (float v : left) peak = std::fmax(peak, std::fabs(v));
    return peak;
}

class OggTest : public AudioEngineTest {
  protected:
    // Ticks the engine until the condition holds; the workers run on their
    // own 16 ms period, so this gives them up to ten seconds.
    bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000; ++i) {
            Audio_Tick();
            if (condition()) return true;
            ThreadSleep(5);
        }
        return condition();
    }
    uint32_t SourceOf(int32_t index) { return Engine().sourceIds[static_cast<size_t>(index)]; }
    int32_t Get(uint32_t source, uint32_t parameter) {
        int32_t v = 0;
        alGetSourcei(source, parameter, &v);
        return v;
    }
    // Mixes a source block by block, letting its worker refill both buffers
    // between blocks (or reach the end of its data), until the frames are
    // mixed or the source has nothing left.
    std::vector<float> MixStream(uint32_t source, size_t frames, const SOggChannel* channel = nullptr) {
        std::vector<float> left;
        while (left.size() < frames) {
            WaitFor([&] {
                return Get(source, AL_BUFFERS_PROCESSED) == 0 &&
                       (Get(source, AL_BUFFERS_QUEUED) >= 2 || (channel && channel->state == 3));
            });
            if (Get(source, AL_SOURCE_STATE) != static_cast<int32_t>(AL_PLAYING)) break;
            const std::vector<float> out = Mix(480);
            for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        }
        return left;
    }
};

TEST_F(OggTest, DecompressedOnLoadPlaysFromOneBuffer) {
    TestSound tone{"tone", 103};
    tone.data = Fixture("tone_1k_mono.ogg");
    ASSERT_FALSE(tone.data.empty());
    Load({tone});
    EXPECT_NEAR(Audio_GetLength(0), 0.5f, 0.01f);
    const int32_t voice = Audio_PlaySound(0, 1, 0);
    ASSERT_GT(voice, 400000);
    Audio_Tick();
    std::vector<float> left;
    for (int b = 0; b < 20; ++b) {
        const std::vector<float> out = Mix(480);
        for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    }
    EXPECT_NEAR(Frequency(left), 1000.0, 25.0);
    EXPECT_GT(Peak(left), 0.2f);
}

TEST_F(OggTest, AStreamPlaysOnceAndItsVoiceIsReleased) {
    TestSound tone{"tone", 102};
    tone.data = Fixture("tone_1k_mono.ogg");
    Load({tone});
    EXPECT_NEAR(Audio_GetLength(0), 0.5f, 0.01f);
    const int32_t voice = Audio_PlaySound(0, 1, 0);
    ASSERT_GT(voice, 400000);
    const uint32_t source = SourceOf(0);
    ASSERT_TRUE(WaitFor([&] { return Get(source, AL_BUFFERS_QUEUED) > 0; }));
    EXPECT_TRUE(Audio_IsPlaying(voice));
    const std::vector<float> left = MixStream(source, 48000, OggAudio().GetChannel(0));
    // Half a second of tone, then the source ran dry.
    size_t end = 0;
    for (size_t i = 0; i < left.size(); ++i)
        if (std::fabs(left[i]) > 0.01f) end = i + 1;
    EXPECT_NEAR(static_cast<double>(end), 24000.0, 480.0);
    EXPECT_NEAR(Frequency(std::vector<float>(left.begin(), left.begin() + 20000)), 1000.0, 25.0);
    EXPECT_TRUE(WaitFor([&] { return !Audio_IsPlaying(voice); }));
    EXPECT_FALSE(Engine().voices[0]->inUse);
}

TEST_F(OggTest, ALoopingStreamRunsAcrossItsEnd) {
    TestSound tone{"tone", 102};
    tone.data = Fixture("tone_1k_mono.ogg");
    Load({tone});
    const int32_t voice = Audio_PlaySound(0, 1, 1);
    const uint32_t source = SourceOf(0);
    ASSERT_TRUE(WaitFor([&] { return Get(source, AL_BUFFERS_QUEUED) > 0; }));
    const std::vector<float> left = MixStream(source, 60000);
    ASSERT_EQ(left.size(), 60000u);
    EXPECT_NEAR(Frequency(left), 1000.0, 25.0);
    // No gap anywhere: every 5 ms window sounds.
    for (size_t at = 0; at + 240 <= left.size(); at += 240)
        EXPECT_GT(Peak(std::vector<float>(left.begin() + at, left.begin() + at + 240)), 0.1f) << at;
    // Past the end of the data the position wraps within the length.
    const float position = Audio_GetTrackPos(voice);
    EXPECT_GE(position, 0.0f);
    EXPECT_LT(position, 0.5f);
    Audio_StopAll(true);
    EXPECT_TRUE(WaitFor([&] { return !Engine().voices[0]->inUse; }));
}

TEST_F(OggTest, SeekingAPausedStreamLeavesItPaused) {
    TestSound tone{"tone", 102};
    tone.data = Fixture("tone_1k_mono.ogg");
    Load({tone});
    const int32_t voice = Audio_PlaySound(0, 1, 1);
    const uint32_t source = SourceOf(0);
    ASSERT_TRUE(WaitFor([&] { return Get(source, AL_BUFFERS_QUEUED) > 0; }));
    Mix(480);
    Audio_PauseSound(voice);
    EXPECT_TRUE(Audio_IsPaused(voice));
    ASSERT_EQ(Get(source, AL_SAMPLE_OFFSET), 480);
    // The worker's seek refills the source from the new place, rewinds it
    // and pauses it again.
    Audio_SetTrackPos(voice, 0.25f);
    ASSERT_TRUE(WaitFor([&] {
        return Get(source, AL_SOURCE_STATE) == static_cast<int32_t>(AL_PAUSED) && Get(source, AL_SAMPLE_OFFSET) == 0;
    }));
    EXPECT_NEAR(Audio_GetTrackPos(voice), 0.25f, 0.01f);
}

TEST_F(OggTest, AStopBeforeTheWorkerRunsReleasesTheVoice) {
    TestSound tone{"tone", 102};
    tone.data = Fixture("tone_1k_mono.ogg");
    Load({tone});
    const int32_t voice = Audio_PlaySound(0, 1, 1);
    Audio_StopAll(true);
    EXPECT_TRUE(WaitFor([&] { return !Engine().voices[0]->inUse; }));
    EXPECT_FALSE(Audio_IsPlaying(voice));
}

TEST_F(OggTest, SyncGroupMixesItsSoundsInLockStep) {
    TestSound a{"a", 102}, b{"b", 102};
    a.volume = b.volume = 0.5f;
    a.data = b.data = Fixture("tone_1k_mono.ogg");
    Load({a, b});
    const int32_t group = Audio_CreateSyncGroup(true);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), 1);
    Audio_StartSyncGroup(group);
    EXPECT_TRUE(Audio_SyncGroupIsPlaying(group));
    OggSyncThread* g = OggAudio().Group(group);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Get(g->Source(), AL_SOURCE_STATE) == static_cast<int32_t>(AL_PLAYING); }));
    const std::vector<float> left = MixStream(g->Source(), 28800);
    ASSERT_EQ(left.size(), 28800u);
    // Two halves of one tone in phase add up to the tone's own level.
    EXPECT_NEAR(Peak(left), 0.5f, 0.03f);
    EXPECT_NEAR(Frequency(left), 1000.0, 25.0);
    EXPECT_GT(Audio_SyncGroupGetTrackPos(group), 0.5f);
    Audio_StopSyncGroup(group);
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    Audio_DestroySyncGroup(group);
    EXPECT_EQ(OggAudio().Group(group), nullptr);
}

TEST_F(OggTest, SyncGroupRefusals) {
    TestSound ogg{"ogg", 102}, wav{"wav", 101};
    ogg.data = Fixture("tone_1k_mono.ogg");
    Load({ogg, wav});
    const int32_t group = Audio_CreateSyncGroup(false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), -1);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 7), -1);
    Audio_StartSyncGroup(group);  // nothing added: nothing starts
    EXPECT_FALSE(Audio_SyncGroupIsPlaying(group));
    const int32_t capacity = OggAudio().PerThread();
    for (int32_t i = 0; i < capacity; ++i) EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), i);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), -1);
    EXPECT_EQ(Audio_PlayInSyncGroup(group + 1, 0), 0);
    EXPECT_EQ(Audio_SyncGroupGetTrackPos(group + 1), -1.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, testing::HasSubstr("Error: cannot play uncompressed sounds in a sync group\n"));
    EXPECT_THAT(out, testing::HasSubstr("Error: no sound exists for soundid 7\n"));
    EXPECT_THAT(out, testing::HasSubstr("Too many sounds added to sync group, not adding this one.\n"));
}

}  // namespace
