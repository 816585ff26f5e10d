// Ogg Vorbis sounds: decoded whole at preparation, streamed by the workers
// onto a voice's source, and mixed in lock step by sync groups. The fixtures
// are tones made by fixtures/make_tone_ogg.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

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

// Threads of this process.
size_t ThreadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// audio_channel_num 1 .. 16 gives 4 to 18 sources; the counts that are not a
// multiple of the four workers once left the last sources without an Ogg
// channel, where a compressed sound never sounded and never let its voice go.
TEST_F(OggTest, EverySourceOfEveryChannelCountStreams) {
    TestSound tone{"tone", 102};
    tone.data = Fixture("tone_1k_mono.ogg");
    Load({tone});
    for (int32_t n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        Audio_SetChannelCount(n);
        const int32_t sources = Audio_SourceCount();
        std::vector<int32_t> voices;
        for (int32_t s = 0; s < sources; ++s) voices.push_back(Audio_PlaySound(0, 1, 1));
        ASSERT_EQ(Engine().voices.size(), static_cast<size_t>(sources));
        for (int32_t s = 0; s < sources; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(Engine().voices[static_cast<size_t>(s)]->sourceIndex, s);
            const SOggChannel* channel = OggAudio().GetChannel(s);
            ASSERT_NE(channel, nullptr);
            EXPECT_EQ(channel->sourceIndex, s);
            EXPECT_TRUE(WaitFor([&] {
                return Get(SourceOf(s), AL_BUFFERS_QUEUED) == 2 &&
                       Get(SourceOf(s), AL_SOURCE_STATE) == static_cast<int32_t>(AL_PLAYING);
            }));
        }
        for (int32_t voice : voices) Audio_StopSound(voice);
        EXPECT_TRUE(WaitFor([&] {
            for (const auto& voice : Engine().voices)
                if (voice->inUse) return false;
            return true;
        }));
        for (int32_t voice : voices) EXPECT_FALSE(Audio_IsPlaying(voice));
    }
}

// A huge channel count is cut to what the mixer can mix, and said once.
TEST_F(OggTest, ChannelCountIsCappedAndToldOnce) {
    TestSound tone{"tone", 102};
    tone.data = Fixture("tone_1k_mono.ogg");
    Load({tone});
    testing::internal::CaptureStdout();
    Audio_SetChannelCount(1000000);
    Audio_SetChannelCount(2147483647);
    Audio_SetChannelCount(kMaxAudioSources - 1);  // 1023 + 3 is past the cap too
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Audio_SourceCount(), kMaxAudioSources);
    EXPECT_EQ(Engine().sourceIds.size(), static_cast<size_t>(kMaxAudioSources));
    const std::string told = "audio_channel_num: 1000000 channels is more than the mixer can mix, using 1024\n";
    ASSERT_NE(out.find(told), std::string::npos) << out;
    EXPECT_EQ(out.find("more than the mixer", out.find(told) + told.size()), std::string::npos) << out;
    EXPECT_EQ(out.find("Audio setting channel count to"), out.rfind("Audio setting channel count to")) << out;
    // A first compressed play makes its own channel's decode block only,
    // not one for each of the 256 channels its worker serves.
    Audio_PlaySound(0, 1, 1);
    ASSERT_TRUE(WaitFor([&] { return Get(SourceOf(0), AL_BUFFERS_QUEUED) == 2; }));
    ASSERT_NE(OggAudio().GetChannel(kMaxAudioSources - 4), nullptr);
    EXPECT_NE(OggAudio().GetChannel(0)->block, nullptr);
    EXPECT_EQ(OggAudio().GetChannel(4)->block, nullptr);
    EXPECT_EQ(OggAudio().GetChannel(kMaxAudioSources - 4)->block, nullptr);
    Audio_StopAll(true);
    EXPECT_TRUE(WaitFor([&] { return !Engine().voices[0]->inUse; }));
    // Counts at or below the cap are taken as they are.
    Audio_SetChannelCount(1000);
    EXPECT_EQ(Audio_SourceCount(), 1000);
}

// Groups share one worker: a game that makes many and never destroys them
// adds no thread per group, and every group still plays in time.
TEST_F(OggTest, AThousandSyncGroupsShareOneWorker) {
    TestSound tone{"tone", 102};
    tone.data = Fixture("tone_1k_mono.ogg");
    Load({tone});
    // A sanitizer's runtime starts a helper thread of its own with the first
    // thread a program makes: have it running before counting.
    std::thread([] {}).join();
    const size_t before = ThreadCount();
    std::vector<int32_t> groups;
    for (int i = 0; i < 1000; ++i) groups.push_back(Audio_CreateSyncGroup(true));
    EXPECT_LE(ThreadCount(), before + 1);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(groups[static_cast<size_t>(i)], i);
    // The last one made plays on the shared worker.
    const int32_t last = groups.back();
    ASSERT_EQ(Audio_PlayInSyncGroup(last, 0), 0);
    Audio_StartSyncGroup(last);
    OggSyncThread* g = OggAudio().Group(last);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Get(g->Source(), AL_SOURCE_STATE) == static_cast<int32_t>(AL_PLAYING); }));
    const std::vector<float> left = MixStream(g->Source(), 9600);
    ASSERT_EQ(left.size(), 9600u);
    EXPECT_NEAR(Frequency(left), 1000.0, 25.0);
    for (int32_t group : groups) Audio_DestroySyncGroup(group);
    for (const auto& slot : OggAudio().groups) EXPECT_EQ(slot, nullptr);
    EXPECT_LE(ThreadCount(), before + 1);
    // Slots are taken again from the first.
    EXPECT_EQ(Audio_CreateSyncGroup(false), 0);
}

}  // namespace
