// The direct mix back end.
#include "audio/mixer/direct_mix.h"
#include "mixer_fixture.h"

namespace {

TEST_F(MixerTest, DirectMixAtPitchTwoReadsEverySecondFrameAndEndsAtHalf) {
    std::vector<int16_t> data(10);
    // Each frame has its own value, so an output sample tells which frame it came from: output
    // frame 1 must hold frame 2, 2,048 / 32,768 = 0.0625 on the left and half that on the right.
    for (int i = 0; i < 10; ++i) data[i] = static_cast<int16_t>(i * 1024);
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO16, data.data(), 20));
    ALsource& s = Src(id);
    s.params.pitch = 2.0f;
    s.params.gains[0] = 1.0f;
    s.params.gains[1] = 0.5f;
    std::vector<float> mix(2 * 100, 0.0f);
    // At pitch 2 the ten frames fill only five of the hundred asked for, and the result of 1
    // reports that the sound ended. The looping source in the next test gives 0.
    EXPECT_EQ(DirectMix(mix.data(), 100, s.currentBuffer, s, m_device), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(mix[2 * i], (2 * i * 1024) / 32768.0f) << i;
        EXPECT_FLOAT_EQ(mix[2 * i + 1], 0.5f * (2 * i * 1024) / 32768.0f) << i;
    }
    EXPECT_FLOAT_EQ(mix[2 * 5], 0.0f);
    EXPECT_EQ(s.readPosition, 0u);  // the source itself does not move
}

TEST_F(MixerTest, DirectMixSpreadsStereoOverFivePointOne) {
    UseDevice(AL_FORMAT_51CHN32, 48000);
    const float frame[2] = {0.8f, 0.2f};
    const uint32_t id = Source(Buffer(AL_FORMAT_STEREO_FLOAT32, frame, 8));
    ALsource& s = Src(id);
    alSourcei(id, AL_LOOPING, 1);
    for (float& g : s.params.gains) g = 1.0f;
    std::vector<float> mix(6 * 3, 0.0f);
    EXPECT_EQ(DirectMix(mix.data(), 3, s.currentBuffer, s, m_device), 0);
    // Front and back pairs repeat left and right, while centre and low frequency get the average,
    // (0.8 + 0.2) / 2 = 0.5.
    const float expected[6] = {0.8f, 0.2f, 0.5f, 0.5f, 0.8f, 0.2f};
    for (int f = 0; f < 3; ++f)
        for (int d = 0; d < 6; ++d) EXPECT_FLOAT_EQ(mix[6 * f + d], expected[d]) << f << "," << d;
    EXPECT_EQ(DirectMix_Find(7, 2, 1), nullptr);
    EXPECT_EQ(DirectMix_Find(2, 3, 1), nullptr);
    EXPECT_EQ(DirectMix_Find(2, 2, 3), nullptr);
}

}  // namespace
