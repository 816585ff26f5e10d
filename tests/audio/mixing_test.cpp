// Mixing known inputs into exact outputs.
#include <cmath>
#include <string>

#include "mixer_fixture.h"
#include "platform/console.h"

namespace {

// Every playable sample format, as one source without panning on a float
// stereo device: both output channels carry the converted sample.
TEST_F(MixerTest, EachSampleFormatConvertsIntoTheMix) {
    // Unsigned bytes are centred on 128: (192 - 128) / 128 = 0.5. The 16-bit samples divide by
    // 32768, so 16384 also gives 0.5.
    const uint8_t u8[] = {0, 128, 192};
    const int16_t s16[] = {-32768, 0, 16384};
    const float f32[] = {-1.0f, 0.0f, 0.5f};
    const float expected[] = {-1.0f, 0.0f, 0.5f};
    struct Case {
        uint32_t format;
        const void* data;
        int32_t bytes;
    } cases[] = {{AL_FORMAT_MONO8, u8, 3}, {AL_FORMAT_MONO16, s16, 6}, {AL_FORMAT_MONO_FLOAT32, f32, 12}};
    for (const Case& c : cases) {
        // Looping lets the third and last frame be mixed as well.
        const uint32_t id = Source(Buffer(c.format, c.data, c.bytes), true, true);
        const std::vector<float> out = Mix(3);
        for (int i = 0; i < 3; ++i) {
            // Output is interleaved, so frame i has its left sample at 2 * i and its right at 2 *
            // i + 1.
            EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << std::hex << c.format << " frame " << i;
            EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]);
        }
        // A looping source would otherwise add itself to the next format's mix.
        alSourceStop(id);
    }
    // Stereo sources keep left and right apart.
    const uint8_t st8[] = {0, 192};
    const int16_t st16[] = {-32768, 16384};
    const float stf[] = {-1.0f, 0.5f};
    for (const Case& c :
         {Case{AL_FORMAT_STEREO8, st8, 2}, Case{AL_FORMAT_STEREO16, st16, 4}, Case{AL_FORMAT_STEREO_FLOAT32, stf, 8}}) {
        // One stereo frame per buffer, with different values on the two sides so that a swap or a
        // blend would show.
        const uint32_t id = Source(Buffer(c.format, c.data, c.bytes), true, true);
        const std::vector<float> out = Mix(1);
        EXPECT_FLOAT_EQ(out[0], -1.0f) << std::hex << c.format;
        EXPECT_FLOAT_EQ(out[1], 0.5f) << std::hex << c.format;
        alSourceStop(id);
    }
}

TEST_F(MixerTest, SixteenBitOutputClampsAndTruncates) {
    UseDevice(AL_FORMAT_STEREO16, 48000);
    // Scaled by 32768, the first two values leave the 16-bit range and clamp to its ends; 0.5
    // becomes 16384 and -0.25 becomes -8192.
    const float values[] = {1.2f, -1.5f, 0.5f, -0.25f};
    Source(Buffer(AL_FORMAT_MONO_FLOAT32, values, sizeof values), true, true);
    int16_t out[8];
    // The Mix helper returns floats, so this test clears the mix time and calls MixData itself.
    Mixer_SetMixTime(0);
    MixData(&m_device, out, 4);
    const int16_t expected[] = {32767, -32768, 16384, -8192};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[2 * i], expected[i]);
        EXPECT_EQ(out[2 * i + 1], expected[i]);
    }
}

TEST_F(MixerTest, GainAndPitch) {
    std::vector<float> ramp(64);
    for (int i = 0; i < 64; ++i) ramp[i] = static_cast<float>(i) / 64.0f;
    const uint32_t b = Buffer(AL_FORMAT_MONO_FLOAT32, ramp.data(), 64 * 4);
    const uint32_t id = Source(b);
    alSourcef(id, AL_GAIN, 0.5f);
    alSourcef(id, AL_PITCH, 2.0f);
    // Source already started it at gain 1 and pitch 1. Playing again starts it with the new
    // values, so the block below has the full 0.5 gain from its first frame.
    alSourcePlay(id);
    const std::vector<float> out = Mix(8);
    // Pitch 2 reads every second input frame: output frame 3 is 0.5 * 6 / 64.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[2 * i], 0.5f * ramp[2 * i]) << i;
    EXPECT_EQ(Src(id).readPosition, 16u);
    EXPECT_EQ(Src(id).fraction, 0u);
    // Pitch 2 halves the playing time: the 64 frames end after 32 output frames.
    Mix(23);
    // 8 + 23 = 31 output frames have consumed 62 of the 64 input frames.
    EXPECT_EQ(Src(id).state, AL_PLAYING);
    Mix(1);
    EXPECT_EQ(Src(id).state, AL_STOPPED);

    // 44100 Hz on 48000 Hz steps 15052/16384 frames; fractions stay 14-bit.
    const uint32_t b2 = Buffer(AL_FORMAT_MONO_FLOAT32, ramp.data(), 64 * 4, 44100);
    // 44100 / 48000 * 16384 is 15052.8, and the step drops the fraction.
    EXPECT_EQ(Mixer_SourceStep(*Mixer_FindBuffer(*m_context, b2), 1.0f, 48000), 15052u);
    const uint32_t id2 = Source(b2);
    Mix(10);
    // Ten steps make 150520 units, which is frame 9 with 3064 units left over. The remainder has
    // to carry into the next block or the source would drift.
    EXPECT_EQ(Src(id2).readPosition, 15052u * 10 / 16384);
    EXPECT_EQ(Src(id2).fraction, 15052u * 10 % 16384);
}

TEST_F(MixerTest, HighPitchAdvancesPastThirtyTwoBits) {
    // Pitch 256 at 48 kHz: 4,194,304 units a frame; 1600 frames is
    // 6.7e9 units, more than 32 bits hold.
    std::vector<float> loop(1000, 0.0f);
    // 4000 bytes are 1000 mono float frames, the length the position wraps at.
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, loop.data(), 4000));
    alSourcei(id, AL_LOOPING, 1);
    alSourcef(id, AL_PITCH, 256.0f);
    alSourcePlay(id);
    Mix(1600);
    // 409600 frames wrap to 600. A sum cut to 32 bits would end at 456 instead.
    EXPECT_EQ(Src(id).readPosition, (256u * 1600u) % 1000u);
    EXPECT_EQ(Src(id).state, AL_PLAYING);
}

TEST_F(MixerTest, LoopingWrapsAndNeverStops) {
    const float four[] = {0.1f, 0.2f, 0.3f, 0.4f};
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, four, sizeof four));
    alSourcei(id, AL_LOOPING, 1);
    const std::vector<float> out = Mix(10);
    // The block is longer than the buffer, so the wrap happens twice inside one mix.
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[2 * i], four[i % 4]) << i;
    EXPECT_EQ(Src(id).readPosition, 2u);
    // Blocks of 7 do not divide by 4, so the loop point falls at a different place from block to
    // block. After 45 frames in all the position is 1.
    for (int i = 0; i < 5; ++i) Mix(7);
    EXPECT_EQ(Src(id).state, AL_PLAYING);
    EXPECT_EQ(Src(id).readPosition, (10u + 35u) % 4u);
}

TEST_F(MixerTest, ASourceStoppingMidBlockLeavesSilenceAfterIt) {
    std::vector<float> ones(100, 1.0f);
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, ones.data(), 400));
    // The block runs 60 frames past the end of the 100-frame buffer.
    const std::vector<float> out = Mix(160);
    // The frame on which the data ran out is not mixed.
    for (int i = 0; i < 99; ++i) ASSERT_FLOAT_EQ(out[2 * i], 1.0f) << i;
    // Mix fills its output with -99 first, so these zeros were written by the mixer.
    for (int i = 99; i < 160; ++i) ASSERT_FLOAT_EQ(out[2 * i], 0.0f) << i;
    EXPECT_EQ(Src(id).state, AL_STOPPED);
    // Stopping rewinds the source to the start of its buffer.
    EXPECT_EQ(Src(id).readPosition, 0u);
    EXPECT_NE(Src(id).currentBuffer, nullptr);  // set with AL_BUFFER: it stays
}

TEST_F(MixerTest, QueuedBuffersPlayThroughInOrder) {
    const float a[] = {0.1f, 0.2f}, b[] = {0.3f, 0.4f}, c[] = {0.5f, 0.6f};
    uint32_t ids[3] = {Buffer(AL_FORMAT_MONO_FLOAT32, a, 8), Buffer(AL_FORMAT_MONO_FLOAT32, b, 8),
                       Buffer(AL_FORMAT_MONO_FLOAT32, c, 8)};
    uint32_t src = 0;
    alGenSources(1, &src);
    // Queued instead of set with AL_BUFFER, which changes what is left on the source once it
    // stops.
    alSourceQueueBuffers(src, 3, ids);
    alSourcei(src, AL_SOURCE_NO_PANNING, 1);
    alSourcePlay(src);
    // Five of the six frames, because the sixth is where the queue runs out and would not be
    // mixed.
    const std::vector<float> out = Mix(5);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
    // The third buffer has given one frame and is still in use, so it does not count yet.
    EXPECT_EQ(Src(src).buffersProcessed, 2);
    Mix(5);
    EXPECT_EQ(Src(src).buffersProcessed, 3);
    EXPECT_EQ(Src(src).state, AL_STOPPED);
    // Unlike a buffer set with AL_BUFFER, a queue that has run out leaves no current buffer.
    EXPECT_EQ(Src(src).currentBuffer, nullptr);
}

TEST_F(MixerTest, ASourceStartedInsideTheBlockEntersLate) {
    std::vector<float> ones(4800, 1.0f);
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, ones.data(), 4800 * 4));
    // Times are in microseconds. The Mix helper would clear the mix time and with it the late
    // start, so the mixing and advancing are called separately here.
    Mixer_SetMixTime(1000000);
    Src(id).startTime = 1010000;  // 10 ms after the last pass
    std::vector<float> out(3200, -9.0f);
    MixData(&m_device, out.data(), 1600);
    // 10 ms at 48000 Hz is 480 frames, so frame 479 is the last silent one.
    EXPECT_FLOAT_EQ(out[2 * 479], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 480], 1.0f);
    // This holds the frames the source does play, 1600 - 480, not the ones it skips.
    EXPECT_EQ(Src(id).delayedFrames, 1120);
    AdvanceSources(&m_device, 1600);
    // Advancing by the full 1600 would skip 480 frames that were never heard.
    EXPECT_EQ(Src(id).readPosition, 1120u);
}

TEST_F(MixerTest, GainChangesRampOverOneBlock) {
    std::vector<float> ones(1000, 1.0f);
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, ones.data(), 4000));
    // A first block at gain 1 gives the ramp its starting value.
    Mix(4);
    alSourcef(id, AL_GAIN, 0.0f);
    const std::vector<float> out = Mix(4);
    // The ramp starts at the old gain and moves by a quarter a frame, reaching the new gain at the
    // first frame of the next block.
    const float expected[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6) << i;
    const std::vector<float> silent = Mix(4);
    EXPECT_FLOAT_EQ(silent[0], 0.0f);
}

TEST_F(MixerTest, SixtyFourBitBuffersAreReportedAndStillAdvance) {
    std::string log = testing::TempDir() + "mixer_no_function_" + std::to_string(::getpid()) + ".log";
    // A file left from an earlier run could otherwise supply the line read below.
    std::remove(log.c_str());
    Console_SetDebugOutputFile(log.c_str());
    std::vector<double> d(100, 0.5);
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_DOUBLE, d.data(), 800));
    const std::vector<float> out = Mix(10);
    Console_SetDebugOutputFile(nullptr);
    // With no function for the format the source adds nothing, yet its position moves on by the
    // whole block.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(Src(id).readPosition, 10u);
    FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[200] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    std::remove(log.c_str());
    // The 8 is the size of one double; fgets keeps the newline, so it is part of the comparison.
    EXPECT_STREQ(line, "no mixing function for 1 source channels 8 source bytes\n");
}

TEST_F(MixerTest, MaskedOutSourcesAreSilentButKeepTime) {
    std::vector<float> ones(100, 1.0f);
    // Set before the source is made and played, since the source takes its mask from here.
    alSetPlayListenerMask(2);
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, ones.data(), 400));
    const std::vector<float> out = Mix(10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(Src(id).listenerMask, 2u);
    // Silence does not pause the source: it has moved on as if it were heard.
    EXPECT_EQ(Src(id).readPosition, 10u);
}

// A source with panning, straight to the right at twice the reference
// distance: the inverse clamped law halves it and the table puts it at 128.
struct PanCase {
    // The device's output format; the source is mono in every case.
    uint32_t format;
    std::vector<float> gains;  // per slot
};

TEST_F(MixerTest, PanningOverMonoStereoQuadAndFivePointOne) {
    const float c45 = std::cos(3.14159265f / 4);
    // Straight right is 90 degrees, 60 of the 80 degrees between the two speakers. That is three
    // quarters of a quarter turn, or 67.5 degrees, whose cosine and sine share the power.
    const float a51 = 60.0f / 80.0f * 3.14159265f / 2;  // between front right (30) and back right (110)
    const PanCase cases[] = {
        {AL_FORMAT_MONO_FLOAT32, {0.5f}},
        {AL_FORMAT_STEREO_FLOAT32, {0.0f, 0.5f}},
        {AL_FORMAT_QUAD32, {0.0f, 0.0f, 0.5f * c45, 0.5f * c45}},
        {AL_FORMAT_51CHN32, {0.0f, 0.5f * std::cos(a51), 0.0f, 0.5f, 0.0f, 0.5f * std::sin(a51)}},
    };
    for (const PanCase& c : cases) {
        // This destroys the previous context, so the source of the last case cannot sound in this
        // one.
        UseDevice(c.format, 48000);
        // The output vector has one entry for each slot, so a mismatch must end the test before
        // the slots are compared.
        ASSERT_EQ(m_device.slotCount, static_cast<int32_t>(c.gains.size()));
        const float one = 1.0f;
        // The buffer holds a single frame, which is mixed only when looping.
        const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, &one, 4), false, true);
        alSource3f(id, AL_POSITION, 2.0f, 0.0f, 0.0f);
        const std::vector<float> out = Mix(1);
        for (std::size_t s = 0; s < c.gains.size(); ++s)
            EXPECT_NEAR(out[s], c.gains[s], 1e-5) << std::hex << c.format << " slot " << s;
    }
}

TEST_F(MixerTest, ListenerDistanceAndOrientation) {
    const float one = 1.0f;
    const uint32_t b = Buffer(AL_FORMAT_MONO_FLOAT32, &one, 4);
    // At the listener: no attenuation, equal ambient gains.
    uint32_t id = Source(b, false, true);
    std::vector<float> out = Mix(1);
    // Equal power on both sides: the squares of the two gains add up to 1.
    EXPECT_NEAR(out[0], 1.0f / std::sqrt(2.0f), 1e-6);
    EXPECT_NEAR(out[1], 1.0f / std::sqrt(2.0f), 1e-6);
    // Four reference distances along +x, with the listener facing +x: it is
    // straight ahead and at a quarter of the gain.
    alListener3f(AL_POSITION, 10.0f, 0.0f, 0.0f);
    // The first three values are the facing direction, the last three are up.
    const float orientation[6] = {1, 0, 0, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    alSource3f(id, AL_POSITION, 14.0f, 0.0f, 0.0f);
    // A one-frame block would show just the start of a gain ramp, that is the old gain. Playing
    // again makes the new gain count at once.
    alSourcePlay(id);
    out = Mix(1);
    EXPECT_NEAR(out[0], 0.25f * std::cos(3.14159265f / 4), 1e-5);
    EXPECT_NEAR(out[1], 0.25f * std::sin(3.14159265f / 4), 1e-5);
    // A linear model with equal reference and maximum distance does not
    // attenuate; the listener gain scales everything.
    alSourcei(id, AL_DISTANCE_MODEL, static_cast<int32_t>(AL_LINEAR_DISTANCE));
    // The maximum now equals the reference distance of 1, so the linear formula has a range of
    // zero to divide by. The gain must come out as 1.
    alSourcef(id, AL_MAX_DISTANCE, 1.0f);
    alListenerf(AL_GAIN, 0.5f);
    alSourcePlay(id);
    out = Mix(1);
    // Straight ahead the two sides are equal, so their sum is 0.5 * 2 * 0.7071.
    EXPECT_NEAR(out[0] + out[1], 0.5f * 2 * std::cos(3.14159265f / 4), 1e-5);
}

TEST(MixerMath, PanPositionsAndStereoWeights) {
    // A full turn is 512 steps from straight ahead (-z), and a quarter turn to the right is 128.
    EXPECT_EQ(Mixer_PanPosition(0, -1), 0);
    EXPECT_EQ(Mixer_PanPosition(1, 0), 128);
    EXPECT_EQ(Mixer_PanPosition(0, 1), 256);
    EXPECT_EQ(Mixer_PanPosition(-1, 0), 384);
    // The arguments are the output channel count, the stereo source side and the output slot. A
    // mono output takes half of each side.
    EXPECT_FLOAT_EQ(StereoChannelWeight(1, 1, 0), 0.5f);
    EXPECT_FLOAT_EQ(StereoChannelWeight(4, 0, 2), 1.0f);
    EXPECT_FLOAT_EQ(StereoChannelWeight(6, 1, 3), 0.5f);
    EXPECT_FLOAT_EQ(StereoChannelWeight(8, 1, 7), 1.0f);
    EXPECT_FLOAT_EQ(StereoChannelWeight(8, 1, 6), 0.0f);
    // A channel count of 3 yields zero weight, not an error.
    EXPECT_FLOAT_EQ(StereoChannelWeight(3, 0, 0), 0.0f);
}

}  // namespace

namespace {

// Four units ahead of the listener, reference 1, maximum 10, rolloff 1.
TEST_F(MixerTest, DistanceModelsConeAndDoppler) {
    // The source is never played: ComputeSourceParams works from its settings alone.
    uint32_t id = 0;
    alGenSources(1, &id);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, -4.0f);
    alSourcef(id, AL_MAX_DISTANCE, 10.0f);
    alSourcei(id, AL_SOURCE_NO_PANNING, 1);
    const struct {
        uint32_t model;
        float gain;
    } cases[] = {{AL_INVERSE_DISTANCE, 0.25f},
                 {AL_INVERSE_DISTANCE_CLAMPED, 0.25f},
                 {AL_LINEAR_DISTANCE, 1.0f - 3.0f / 9},
                 {AL_LINEAR_DISTANCE_CLAMPED, 1.0f - 3.0f / 9},
                 {AL_EXPONENT_DISTANCE, 0.25f},
                 {AL_EXPONENT_DISTANCE_CLAMPED, 0.25f},
                 {AL_NONE, 1.0f}};
    ALparams p;
    for (const auto& c : cases) {
        alSourcei(id, AL_DISTANCE_MODEL, static_cast<int32_t>(c.model));
        ComputeSourceParams(Src(id), *m_context, m_device, 1.0f, p);
        EXPECT_NEAR(p.gains[0], c.gain, 1e-6) << std::hex << c.model;
        // A stereo device has two slots; the entry after them must stay zero.
        EXPECT_EQ(p.gains[2], 0.0f);
    }
    // Facing away beyond the outer angle: the cone's outer gain.
    alSourcei(id, AL_DISTANCE_MODEL, static_cast<int32_t>(AL_NONE));
    // The listener is at the origin, so a source at -4 pointing along -z has it directly behind,
    // 180 degrees off the cone's axis.
    alSource3f(id, AL_DIRECTION, 0.0f, 0.0f, -1.0f);
    alSourcef(id, AL_CONE_INNER_ANGLE, 30.0f);
    alSourcef(id, AL_CONE_OUTER_ANGLE, 90.0f);
    alSourcef(id, AL_CONE_OUTER_GAIN, 0.5f);
    alSourcef(id, AL_MAX_GAIN, 1.0f);
    ComputeSourceParams(Src(id), *m_context, m_device, 1.0f, p);
    EXPECT_NEAR(p.gains[0], 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(p.pitch, 1.0f);  // no panning: no Doppler either
    // Approaching at 10 units a second raises the Doppler pitch.
    alSourcei(id, AL_SOURCE_NO_PANNING, 0);
    // Positive z leads from the source to the listener. The pitch becomes 343.3 / 333.3, about
    // 1.03.
    alSource3f(id, AL_VELOCITY, 0.0f, 0.0f, 10.0f);
    ComputeSourceParams(Src(id), *m_context, m_device, 1.0f, p);
    EXPECT_NEAR(p.pitch, 343.3f / (343.3f - 10.0f), 1e-5);
    // A factor of zero switches the shift off although the source still moves.
    alSourcef(id, AL_DOPPLER_FACTOR, 0.0f);
    ComputeSourceParams(Src(id), *m_context, m_device, 1.0f, p);
    EXPECT_FLOAT_EQ(p.pitch, 1.0f);
}

}  // namespace
