// The audio debug view drawn onto a canvas that records what it is asked to
// draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_host.h"
#include "audio/engine/debug_view.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/sync_group.h"
#include "engine_fixture.h"

namespace {

struct Drawn {
    int32_t x, y;
    std::string text;  // empty for a rectangle
    uint32_t colour;
    int32_t width;
};
std::vector<Drawn> g_drawn;

AudioDebugCanvas Recorder() {
    AudioDebugCanvas c;
    c.textWidth = [](const char* text) { return static_cast<int32_t>(std::string(text).size()) * 8; };
    c.lineHeight = [] { return 10; };
    c.text = [](int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t, bool) {
        g_drawn.push_back({x, y, text, colour, 0});
    };
    c.fillRect = [](int32_t x, int32_t y, int32_t w, int32_t, uint32_t colour) {
        g_drawn.push_back({x, y, "", colour, w});
    };
    return c;
}

// What was drawn on one row, left to right.
std::vector<Drawn> Row(int32_t y) {
    std::vector<Drawn> row;
    for (const Drawn& d : g_drawn)
        if (d.y == y) row.push_back(d);
    return row;
}

class AudioDebugViewTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        g_drawn.clear();
    }
};

TEST_F(AudioDebugViewTest, RowsShowEachStartedSourceWithItsQueue) {
    Load({{"snd_a"}});
    // Source 1 is voice 0's, playing its sound's buffer.
    Audio_PlaySound(0, 1, 0);
    Audio_Tick();
    // A source of its own (no voice) playing one queued buffer; one that
    // stopped; one never started.
    std::vector<int16_t> pcm(480, 1000);
    uint32_t queued = 0;
    alGenSources(1, &queued);
    const uint32_t buffer = Buffer(AL_FORMAT_MONO16, pcm.data(), 960);
    alSourceQueueBuffers(queued, 1, &buffer);
    alSourcePlay(queued);
    const uint32_t stopped = Source(Buffer(AL_FORMAT_MONO16, pcm.data(), 960));
    alSourceStop(stopped);
    uint32_t initial = 0;
    alGenSources(1, &initial);
    Mix(240);
    DrawAudioDebug(Recorder());

    ASSERT_GE(g_drawn.size(), 2u);
    EXPECT_EQ(g_drawn[0].text, "Audio Debug!");
    EXPECT_EQ(g_drawn[1].text, "Active Sources");
    const std::vector<Drawn> voiceRow = Row(120);
    ASSERT_EQ(voiceRow.size(), 7u);
    EXPECT_EQ(voiceRow[0].text, "1");
    EXPECT_EQ(voiceRow[0].colour, 0xFFFFFFFFu);
    EXPECT_NE(voiceRow[1].text, "-1");
    EXPECT_EQ(voiceRow[5].text.substr(0, 9), "snd_a.wav");

    // Without a voice: -1 and "none"; the box of its only queued buffer,
    // the buffer's id, and the marker half way in.
    const int32_t w3 = 24, w5 = 40, w8 = 64;
    const int32_t box = 4 * w3 + w5 + 3 * w8 + 10;
    const std::vector<Drawn> queueRow = Row(130);
    ASSERT_EQ(queueRow.size(), 10u);
    EXPECT_EQ(queueRow[0].text, std::to_string(queued));
    EXPECT_EQ(queueRow[1].text, "-1");
    EXPECT_EQ(queueRow[5].text, "none      ");
    EXPECT_EQ(queueRow[7].x, box);
    EXPECT_EQ(queueRow[7].width, 100);
    EXPECT_EQ(queueRow[8].text, std::to_string(buffer));
    EXPECT_EQ(queueRow[8].x, box + 40);
    EXPECT_EQ(queueRow[9].x, box + 50);
    EXPECT_EQ(queueRow[9].width, 1);

    // The stopped source has a row in its colour; the one that never
    // started has none.
    const std::vector<Drawn> stoppedRow = Row(140);
    ASSERT_EQ(stoppedRow.size(), 7u);
    EXPECT_EQ(stoppedRow[0].text, std::to_string(stopped));
    EXPECT_EQ(stoppedRow[0].colour, 0xFF0000FFu);
    EXPECT_TRUE(Row(150).empty());
}

TEST_F(AudioDebugViewTest, SyncGroupViewFollowsTheWatchedGroup) {
    Load({{"snd_a"}});
    Audio_DrawSyncGroupDebug(Recorder());
    EXPECT_TRUE(g_drawn.empty());
    const int32_t group = Audio_CreateSyncGroup(false);
    Audio_SyncGroupDebug(group + 1);
    Audio_DrawSyncGroupDebug(Recorder());
    ASSERT_EQ(g_drawn.size(), 1u);
    EXPECT_EQ(g_drawn[0].text, "Audio Sync Count 1");
    g_drawn.clear();
    Audio_SyncGroupDebug(group);
    Audio_DrawSyncGroupDebug(Recorder());
    ASSERT_GE(g_drawn.size(), 2u);
    EXPECT_EQ(g_drawn[0].text, "Audio Sync Count 1 Debug 0, 0 channels, 0 fails");
    EXPECT_EQ(g_drawn.back().text, "0 buffers queued");
    Audio_SyncGroupDebug(-1);
}

TEST(AudioDebugSwitches, SetTheOverlaysFlagsWord) {
    static uint32_t flags = 99;
    auto saved = Audio_Host().setDebugOverlayFlags;
    Audio_Host().setDebugOverlayFlags = [](uint32_t f) { flags = f; };
    Audio_SetDebugView(true);
    EXPECT_EQ(flags, 16u);
    Audio_SetDebugView(false);
    EXPECT_EQ(flags, 0u);
    Audio_SyncGroupDebug(3);
    EXPECT_EQ(flags, 32u);
    Audio_SyncGroupDebug(-1);
    EXPECT_EQ(flags, 0u);
    Audio_Host().setDebugOverlayFlags = saved;
}

}  // namespace
