// Buffers, sources and the error word.
#include "mixer_fixture.h"

#include "platform/memory_manager.h"

namespace {

TEST(MixerFormats, BytesAndChannelsOfEveryFormat) {
    // The last entry is no format at all and must give 0 for both, which lets a caller tell an
    // unknown format from a known one.
    struct Case {
        uint32_t format, bytes, channels;
    } cases[] = {{AL_FORMAT_MONO8, 1, 1},        {AL_FORMAT_MONO16, 2, 1},        {AL_FORMAT_STEREO8, 1, 2},
                 {AL_FORMAT_STEREO16, 2, 2},     {AL_FORMAT_QUAD32, 4, 4},        {AL_FORMAT_51CHN16, 2, 6},
                 {AL_FORMAT_61CHN8, 1, 7},       {AL_FORMAT_71CHN32, 4, 8},       {AL_FORMAT_QUAD16_LOKI, 2, 4},
                 {AL_FORMAT_MONO_FLOAT32, 4, 1}, {AL_FORMAT_STEREO_DOUBLE, 8, 2}, {0x1234, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatBytesPerSample(c.format), c.bytes) << std::hex << c.format;
        EXPECT_EQ(FormatChannelCount(c.format), c.channels) << std::hex << c.format;
    }
}

TEST(MixerFormats, ConvertSamplesToFloat) {
    // Unsigned 8-bit samples have their silence at 128. Both ends must reach full scale: 255 lies
    // only 127 above silence yet gives 1.0, so a plain division by 128, with 127 / 128 = 0.992,
    // would not pass.
    const uint8_t u8[] = {0, 128, 255};
    const int16_t s16[] = {-32768, 0, 32767};
    const double f64[] = {0.25, -1.0, 2.0};
    float out[3];
    ConvertSamplesToFloat(out, u8, 1, 3);
    EXPECT_FLOAT_EQ(out[0], -1.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    ConvertSamplesToFloat(out, s16, 2, 3);
    EXPECT_FLOAT_EQ(out[0], -1.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    ConvertSamplesToFloat(out, f64, 8, 3);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    // Floating-point input is not clamped: 2.0 stays 2.0.
    EXPECT_FLOAT_EQ(out[2], 2.0f);
}

TEST_F(MixerTest, BufferDataChecksAndKeepsTheOldContents) {
    const int16_t samples[4] = {1, 2, 3, 4};
    // Eight bytes are four mono 16-bit frames. The calls that follow must each fail and leave this
    // content alone.
    const uint32_t id = Buffer(AL_FORMAT_MONO16, samples, 8);
    // A stereo 16-bit frame takes 4 bytes, and 6 is not a multiple of that.
    alBufferData(id, AL_FORMAT_STEREO16, samples, 6, 22050);  // not whole frames
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alBufferData(id, AL_FORMAT_QUAD16, samples, 8, 22050);  // output-only format
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    alBufferData(id, AL_FORMAT_MONO16, samples, 0, 22050);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alBufferData(999, AL_FORMAT_MONO16, samples, 8, 22050);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    int32_t v = 0;
    alGetBufferi(id, AL_FREQUENCY, &v);
    // The refused calls all asked for 22050, so 48000 and the size of 8 show that none of them
    // changed the buffer.
    EXPECT_EQ(v, 48000);
    alGetBufferi(id, AL_SIZE, &v);
    EXPECT_EQ(v, 8);
    alGetBufferi(id, 0x1234, &v);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    // A null output is reported as an error and not written through.
    alGetBufferi(id, AL_BITS, nullptr);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);

    const double doubles[2] = {0, 0};
    const uint32_t d = Buffer(AL_FORMAT_MONO_DOUBLE, doubles, 16);
    alGetBufferi(d, AL_BITS, &v);
    EXPECT_EQ(v, 64);
    const uint8_t bytes[2] = {128, 128};
    const uint32_t b8 = Buffer(AL_FORMAT_STEREO8, bytes, 2);
    alGetBufferi(b8, AL_BITS, &v);
    EXPECT_EQ(v, 8);
    alGetBufferi(b8, AL_CHANNELS, &v);
    EXPECT_EQ(v, 2);
}

TEST_F(MixerTest, BufferIdsAreNeverReusedAndOwnedDataIsFreedWithTheBuffer) {
    uint32_t ids[3];
    alGenBuffers(3, ids);
    // Ids count up from 1 in a fresh context, so three buffers get 1, 2 and 3.
    EXPECT_EQ(ids[2], 3u);
    alDeleteBuffers(1, &ids[2]);
    EXPECT_FALSE(alIsBuffer(3));
    EXPECT_FALSE(alIsBuffer(0));
    uint32_t next = 0;
    alGenBuffers(1, &next);
    // Id 3 is free again, yet the next buffer gets 4, so an old id held somewhere cannot come to
    // mean a new buffer.
    EXPECT_EQ(next, 4u);

    // Data the buffer does not own stays; owned data goes with the buffer
    // (the sanitizer build reports a leak or a double free otherwise).
    int16_t mine[2] = {7, 7};
    // mine lies on the stack, so deleting the buffer must not free it.
    alBufferData(ids[0], AL_FORMAT_MONO16, mine, 4, 8000);
    alDeleteBuffers(1, &ids[0]);
    EXPECT_EQ(mine[0], 7);
    auto* owned = static_cast<int16_t*>(MemAlloc(4, __FILE__, __LINE__, true));
    alBufferData(ids[1], AL_FORMAT_MONO16, owned, 4, 8000);
    // From here the block belongs to the buffer, and the test must not free it itself.
    alBufferOwnData(ids[1]);
    alDeleteBuffers(1, &ids[1]);
    EXPECT_FALSE(alIsBuffer(ids[1]));
}

TEST_F(MixerTest, BufferNamesAreReplacedWithoutGrowing) {
    const int16_t s[2] = {0, 0};
    const uint32_t id = Buffer(AL_FORMAT_MONO16, s, 4);
    EXPECT_EQ(Mixer_FindBuffer(*m_context, id)->name, "test");
    for (int i = 0; i < 1000; ++i) alBufferSetName(id, "boom.ogg");
    EXPECT_EQ(Mixer_FindBuffer(*m_context, id)->name, "boom.ogg");
    // Neither 0 nor 99 names a buffer; both calls must simply return.
    alBufferSetName(0, "x");
    alBufferSetName(99, "x");
}

TEST_F(MixerTest, ABufferASourceHoldsIsNotDeleted) {
    const int16_t s[2] = {0, 0};
    const uint32_t b = Buffer(AL_FORMAT_MONO16, s, 4);
    const uint32_t src = Source(b);
    alDeleteBuffers(1, &b);
    // The refusal is an invalid value, not an invalid name, because the buffer exists and is
    // merely in use.
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_TRUE(alIsBuffer(b));
    // The order matters: a playing source refuses a change of its buffer, and the buffer can be
    // deleted only after the source has let go of it by taking 0.
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, 0);
    alDeleteBuffers(1, &b);
    EXPECT_FALSE(alIsBuffer(b));
}

TEST_F(MixerTest, ErrorWordKeepsTheLastFailureUntilRead) {
    // Two failures in a row: the second replaces the first, unlike standard OpenAL, which keeps
    // the first until it is read. Reading clears the word, so the next read gives no error.
    alListenerf(0x1234, 1.0f);
    alListenerf(AL_GAIN, -1.0f);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    alDistanceModel(0xD007);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alDistanceModel(AL_LINEAR_DISTANCE);
    EXPECT_EQ(m_context->distanceModel, AL_LINEAR_DISTANCE);
}

TEST_F(MixerTest, SourceParameterRanges) {
    uint32_t id = 0;
    alGenSources(1, &id);
    // The refused values lie outside their parameter's range, such as 361 for an angle. The
    // unknown parameter gives a different error from a bad value.
    struct Case {
        uint32_t parameter;
        float value;
        uint32_t error;
    } cases[] = {{AL_PITCH, -1.0f, AL_INVALID_VALUE},        {AL_MIN_GAIN, 1.5f, AL_INVALID_VALUE},
                 {AL_MAX_DISTANCE, -1.0f, AL_INVALID_VALUE}, {AL_CONE_INNER_ANGLE, 361.0f, AL_INVALID_VALUE},
                 {AL_DOPPLER_FACTOR, 0.5f, AL_NO_ERROR},     {0x1234, 1.0f, AL_INVALID_ENUM}};
    for (const Case& c : cases) {
        alSourcef(id, c.parameter, c.value);
        EXPECT_EQ(alGetError(), c.error) << std::hex << c.parameter;
    }
    // A pitch of zero is accepted but raised to 0.001, while a negative one was refused above.
    alSourcef(id, AL_PITCH, 0.0f);
    float f = 0;
    alGetSourcef(id, AL_PITCH, &f);
    EXPECT_FLOAT_EQ(f, 0.001f);
    // The gain read back is the one the last pass mixed with.
    alSourcef(id, AL_GAIN, 0.25f);
    alGetSourcef(id, AL_GAIN, &f);
    // No mixing pass has run since the gain was set, so the old 1.0 is still reported.
    EXPECT_FLOAT_EQ(f, 1.0f);
    // Looping is a switch: 2 is refused and not taken as true.
    alSourcei(id, AL_LOOPING, 2);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    int32_t v = 0;
    alGetSourcei(id, AL_SOURCE_TYPE, &v);
    // The source has had no buffer yet, so its type is still open.
    EXPECT_EQ(v, static_cast<int32_t>(AL_UNDETERMINED));
    alGetSourcei(77, AL_SOURCE_STATE, &v);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
}

TEST_F(MixerTest, DeletedSourcesComeBackAsTheyWere) {
    uint32_t ids[5];
    alGenSources(5, ids);
    alSourcePause(ids[4]);
    alDeleteSources(1, &ids[4]);
    uint32_t again = 0;
    alGenSources(1, &again);
    // Unlike buffers, sources are reused: the deleted one returns with its id and its paused
    // state, so code that generates a source cannot count on a fresh state.
    EXPECT_EQ(again, 5u);
    EXPECT_EQ(Src(again).state, AL_PAUSED);
}

TEST_F(MixerTest, PlayStatesAndOffsets) {
    std::vector<int16_t> s(1000, 0);
    // 1000 samples at 1000 Hz last one second, so an offset of 0.5 seconds is sample 500.
    const uint32_t b = Buffer(AL_FORMAT_MONO16, s.data(), 2000, 1000);
    const uint32_t id = Source(b);
    alSourcei(id, AL_BUFFER, static_cast<int32_t>(b));
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);  // not while playing
    alSourcef(id, AL_SEC_OFFSET, 0.5f);
    int32_t v = 0;
    alGetSourcei(id, AL_SAMPLE_OFFSET, &v);
    EXPECT_EQ(v, 500);
    // Stopped keeps the read position; pausing then playing resumes there.
    alSourceStop(id);
    alGetSourcei(id, AL_SAMPLE_OFFSET, &v);
    // A stopped source reports 0 although it still holds position 500 inside, as the resumed
    // playback below shows.
    EXPECT_EQ(v, 0);
    alSourcePause(id);
    alSourcePlay(id);
    alGetSourcei(id, AL_SAMPLE_OFFSET, &v);
    EXPECT_EQ(v, 500);
    // Playing a source that already plays starts it over, whereas playing a paused one resumes.
    alSourcePlay(id);
    EXPECT_EQ(Src(id).readPosition, 0u);
}

TEST_F(MixerTest, QueueAndUnqueue) {
    const int16_t s[4] = {};
    uint32_t bufs[3];
    for (auto& b : bufs) b = Buffer(AL_FORMAT_MONO16, s, 8);
    uint32_t id = 0;
    alGenSources(1, &id);
    // The 0 and the unknown 99 are skipped without refusing the rest of the list. Two buffers join
    // here, the repeated one adds nothing, and bufs[2] makes three.
    const uint32_t withBogus[4] = {bufs[0], 0, 99, bufs[1]};
    alSourceQueueBuffers(id, 4, withBogus);
    alSourceQueueBuffers(id, 1, &bufs[0]);  // already queued: stays once
    alSourceQueueBuffers(id, 1, &bufs[2]);
    int32_t queued = 0;
    alGetSourcei(id, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 3);
    EXPECT_EQ(Src(id).currentBuffer->id, bufs[0]);
    uint32_t out[3] = {};
    // The source has not been stopped yet, so it gives no buffer back; after alSourceStop the
    // whole queue can be taken.
    alSourceUnqueueBuffers(id, 1, out);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alSourceStop(id);
    alSourceUnqueueBuffers(id, 3, out);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    // Buffers come back in the order they were queued, so the last one out is bufs[2].
    EXPECT_EQ(out[2], bufs[2]);
    EXPECT_EQ(Src(id).currentBuffer, nullptr);
    EXPECT_EQ(Src(id).buffersQueued, 0);
}

TEST_F(MixerTest, APlayedSourceWithoutBufferWaits) {
    uint32_t id = 0;
    alGenSources(1, &id);
    alSourcePlay(id);
    Mix(100);
    // Having nothing to play does not stop the source: it stays in the playing state and its
    // position does not move.
    EXPECT_EQ(Src(id).state, AL_PLAYING);
    EXPECT_EQ(Src(id).readPosition, 0u);
}

}  // namespace
