/*
 * Exercises sounds made at run time from game buffers, play queues that run several buffers
 * through one voice, and the answers recording gives for devices that are out of range. Finished
 * queue buffers are learned of through posted asynchronous events, so the queue test mixes, ticks
 * the engine and then services the event list. The service step copies the members of an event's
 * map into one shared list, and the test checks that list in order. Buffers are deleted only after
 * the sound or queue that used them is freed.
 */
#include <vector>

#include "audio/engine/audio_engine.h"
#include "ds/buffer.h"
#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "engine_fixture.h"
#include "platform/request_context.h"
#include "values/value.h"

namespace {

constexpr int32_t kU8 = 1, kS16 = 4;
constexpr int32_t kMono = 0, kStereo = 1;

// A game buffer of `size` used bytes, each `value`.
int GameBuffer(int32_t size, uint8_t value) {
    const int id = Buffer_Create(size, 1, 1);
    Buffer* b = Buffer_Get(id);
    for (int32_t i = 0; i < size; ++i) b->Data()[i] = value;
    return id;
}

double RuntimeSoundsMember(int map, const char* key) {
    // The lookup key is a string value made for this one search, so it is released before the
    // result is read. A member the map lacks gives -99, which no expected id or flag equals.
    KXValue k{};
    KXValue_SetString(&k, key);
    CDS_MapEntry* e = DSMap_Get(map)->Find(k);
    KXValue_Release(&k);
    return e ? e->value.val : -99;
}

struct QueueEvent {
    int subtype;
    double queue, buffer, shutdown;
};
// The list lives for the whole process, so a test must clear it before counting its own events.
std::vector<QueueEvent>& Events() {
    static std::vector<QueueEvent> events;
    return events;
}

// Raises the posted asynchronous events, recording the audio playback ones.
void RuntimeSoundsServiceEvents() {
    AsyncEventPass pass;
    // The map is read inside the callback, and only plain numbers are kept for the later checks.
    pass.raiseEvent = [](int subtype, int map) {
        Events().push_back({subtype, RuntimeSoundsMember(map, "queue_id"), RuntimeSoundsMember(map, "buffer_id"),
                            RuntimeSoundsMember(map, "queue_shutdown")});
    };
    HttpContext_ServiceList(pass);
}

TEST_F(AudioEngineTest, BufferSoundLengthsRatesAndRanges) {
    Load({{"snd_a"}});
    // A length of 0 takes everything after the offset. The first row is 176400 bytes / (44100
    // frames * 2 channels * 2 bytes) = 1 second. In the fifth, offset 10 plus length 95 passes the
    // 100 bytes there are.
    const struct {
        int32_t type, rate, channels, bytes, offset, length;
        float seconds;  // -1: refused
    } cases[] = {
        {kS16, 44100, kStereo, 176400, 0, 0, 1.0f},
        {kU8, 44100, kMono, 44100, 0, 0, 1.0f},
        {kU8, 500, kMono, 100, 10, 0, 0.09f},    // rate 500 becomes 1000; 90 bytes from offset 10
        {kU8, 96000, kMono, 96000, 0, 0, 2.0f},  // 96000 becomes 48000
        {kU8, 1000, kMono, 100, 10, 95, -1},
        {kU8, 1000, 3, 100, 0, 0, -1},
        {2, 1000, kMono, 100, 0, 0, -1},
    };
    for (const auto& c : cases) {
        const int buffer = GameBuffer(c.bytes, 128);
        const int32_t id = Audio_CreateBufferSound(buffer, c.type, c.rate, c.offset, c.length, c.channels);
        if (c.seconds < 0) {
            EXPECT_EQ(id, -1);
        } else {
            ASSERT_GE(id, 100000);
            EXPECT_NEAR(Audio_GetLength(id), c.seconds, 1e-6);
            EXPECT_EQ(Audio_FreeBufferSound(id), 1);
            EXPECT_EQ(Audio_FreeBufferSound(id), 0);
        }
        Buffer_Delete(buffer);
    }
    EXPECT_EQ(Audio_CreateBufferSound(12345, kU8, 1000, 0, 0, kMono), -1);
}

// The sound plays its own copy of the bytes: the game may resize and
// rewrite its buffer while the sound plays.
TEST_F(AudioEngineTest, ABufferSoundOutlivesChangesToItsBuffer) {
    Load({{"snd_a"}});
    const int buffer = GameBuffer(4800, 255);
    const int32_t id = Audio_CreateBufferSound(buffer, kU8, 48000, 0, 0, kMono);
    ASSERT_GE(id, 100000);
    EXPECT_EQ(Buffer_Get(buffer)->UseCount(), 1);
    const int32_t voice = Audio_PlaySound(id, 1.0, 1);
    const float before = Level();
    EXPECT_GT(before, 0.1f);
    ASSERT_TRUE(Buffer_Get(buffer)->Resize(16));
    // In unsigned 8-bit sound 128 is the silent middle, far from the 255 the sound was made with,
    // so a voice reading the game's buffer would change in level.
    Buffer_Get(buffer)->Data()[0] = 128;
    EXPECT_FLOAT_EQ(Level(), before);
    Audio_StopSound(voice);
    EXPECT_EQ(Audio_FreeBufferSound(id), 1);
    EXPECT_EQ(Buffer_Get(buffer)->UseCount(), 0);
    Buffer_Delete(buffer);
}

TEST_F(AudioEngineTest, PlayQueueReportsEachFinishedBuffer) {
    Load({{"snd_a"}});
    // Servicing first drains events already posted, and clearing then drops them; the other order
    // would leave them in the counts below.
    RuntimeSoundsServiceEvents();
    Events().clear();
    const int32_t queue = Audio_CreatePlayQueue(kU8, 48000, kMono);
    ASSERT_EQ(queue, 200000);
    int buffers[4];
    int32_t voice = 0;
    for (int& b : buffers) {
        b = GameBuffer(100, 200);
        voice = Audio_QueueSound(queue, b, 0, 0);
    }
    ASSERT_GT(voice, 400000);
    EXPECT_EQ(Audio_QueueSound(queue, buffers[0], 0, 0), voice);  // one voice per queue
    EXPECT_GT(Audio_PlaySound(queue, 1.0, 0), voice);             // the queue voice, under a new id
    EXPECT_EQ(Audio_PlaySound(queue, 1.0, 0), -1);                // already playing
    // 350 frames play the first three buffers through.
    Audio_Tick();
    // One byte is one frame here, so 350 frames end halfway through the fourth buffer, which is
    // therefore not yet reported.
    Mix(350);
    Audio_Tick();
    RuntimeSoundsServiceEvents();
    ASSERT_EQ(Events().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Events()[i].subtype, 74);
        EXPECT_EQ(Events()[i].queue, queue);
        EXPECT_EQ(Events()[i].buffer, buffers[i]);
        EXPECT_EQ(Events()[i].shutdown, 0);
    }
    // Freeing the queue reports what had not finished, as a shut-down.
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    RuntimeSoundsServiceEvents();
    // Two entries were left unfinished: the fourth buffer and the first one, queued a second time.
    ASSERT_GE(Events().size(), 5u);
    EXPECT_EQ(Events()[3].buffer, buffers[3]);
    EXPECT_EQ(Events()[3].shutdown, 1);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
    for (int b : buffers) Buffer_Delete(b);
}

}  // namespace

namespace {

TEST_F(AudioEngineTest, RecordingRefusesDevicesItDoesNotHave) {
    Load({{"snd_a"}});
    // The count depends on the machine and may be 0, in which case the closing loop checks
    // nothing.
    const int32_t count = Audio_GetRecorderCount();
    EXPECT_EQ(Audio_GetRecorderInfo(count), -1);
    EXPECT_EQ(Audio_GetRecorderInfo(-1), -1);
    EXPECT_EQ(Audio_StartRecording(count), -1);      // not available
    EXPECT_EQ(Audio_StartRecording(count + 1), -1);  // out of range
    EXPECT_EQ(Audio_StopRecording(0), -1);           // not recording
    for (int32_t i = 0; i < count; ++i) EXPECT_GE(Audio_GetRecorderInfo(i), 0);
}

}  // namespace
