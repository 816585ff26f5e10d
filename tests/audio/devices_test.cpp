// Output devices, speaker panning, the null device's pacing and capture.
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "audio/mixer/capture.h"
#include "audio/mixer/device_null.h"
#include "audio/mixer/device_sdl.h"
#include "mixer_fixture.h"
#include "platform/console.h"

namespace {

constexpr float kPi = 3.14159265f;

// The process id in the name keeps test runs going on at the same time from sharing a file.
std::string TempPath(const std::string& stem) { return testing::TempDir() + stem + "_" + std::to_string(::getpid()); }

// A file that cannot be opened gives an empty string rather than an error. The disk output test
// relies on this when it polls the size of a file that SDL may not have created yet.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stereo table is built twice, first from the device's format and then from angles parsed out
// of a layout text, so both ways into the panning table are covered.
TEST(MixerPanning, StereoTableAndConfiguredAngles) {
    ALCdevice_struct d;
    d.format = AL_FORMAT_STEREO16;
    InitPanning(&d);
    EXPECT_EQ(d.slotCount, 2);
    EXPECT_EQ(d.speakerChannel[0], kFrontLeft);
    EXPECT_EQ(d.speakerChannel[1], kFrontRight);
    // Straight ahead both speakers get the square root of one half, so the squares of the two
    // gains add up to 1 and the power stays the same.
    EXPECT_NEAR(d.panning[0][kFrontLeft], 0.70710678f, 1e-6);
    EXPECT_NEAR(d.panning[0][kFrontRight], 0.70710678f, 1e-6);
    // Entry 128 is 90 degrees to the right, where the default right speaker takes the whole sound.
    EXPECT_NEAR(d.panning[128][kFrontRight], 1.0f, 1e-6);
    EXPECT_NEAR(d.panning[128][kFrontLeft], 0.0f, 1e-6);

    // Speakers at +-60 degrees: a sound at 90 degrees right lies between
    // the right speaker and (round the back) the left one.
    float angles[2] = {-kPi / 2, kPi / 2};
    int32_t channels[2] = {kFrontLeft, kFrontRight};
    // Degrees in the text become radians in the array, so -60 is read back as -kPi / 3. The spaces
    // and the empty entry between the two commas do no harm.
    ParseSpeakerLayoutText("layout", "fl = -60,, fr=60", angles, channels, 2);
    EXPECT_NEAR(angles[0], -kPi / 3, 1e-6);
    BuildPanningTable(&d, angles, channels, 2);
    // From the right speaker at 60 degrees round the back to the left one at 300 is a gap of 240
    // degrees. A sound at 90 is 30 degrees into it, one eighth, and an eighth of a quarter turn is
    // kPi / 16: gains of about 0.981 and 0.195.
    EXPECT_NEAR(d.panning[128][kFrontRight], std::cos(kPi / 16), 1e-5);
    EXPECT_NEAR(d.panning[128][kFrontLeft], std::sin(kPi / 16), 1e-5);

    // Sorted by angle, channels moving with them; bad entries are reported.
    const std::string log = TempPath("layout_log");
    Console_SetDebugOutputFile(log.c_str());
    // The arrays still hold the left speaker first from the parse above. With fr at -30 and fl at
    // 30 the order turns round, and the channels have to swap along with the angles or each gain
    // would go to the wrong speaker.
    ParseSpeakerLayoutText("layout", "fr=-30,fl=30,xx=10,=5,fl=200", angles, channels, 2);
    Console_SetDebugOutputFile(nullptr);
    EXPECT_EQ(channels[0], kFrontRight);
    EXPECT_EQ(channels[1], kFrontLeft);
    EXPECT_NE(ReadFile(log).find("Unknown speaker for layout: \"xx\"\n"), std::string::npos);
    EXPECT_NE(ReadFile(log).find("Invalid angle for speaker \"fl\": 200\n"), std::string::npos);
    std::remove(log.c_str());
}

TEST(MixerPanning, SlotOrdersOfEveryLayout) {
    // The quad slots run round the listener from back left to back right. The layouts from 5.1 up
    // put the front pair first, then centre and low frequency, then the rest, so a slot number
    // means a different speaker from one format to the next.
    struct Case {
        uint32_t format;
        std::vector<int32_t> slots;
    } cases[] = {
        {AL_FORMAT_MONO16, {kFrontCenter}},
        {AL_FORMAT_QUAD16, {kBackLeft, kFrontLeft, kFrontRight, kBackRight}},
        {AL_FORMAT_51CHN32, {kFrontLeft, kFrontRight, kFrontCenter, kLowFrequency, kBackLeft, kBackRight}},
        {AL_FORMAT_61CHN16, {kFrontLeft, kFrontRight, kFrontCenter, kLowFrequency, kSideLeft, kSideRight, kBackCenter}},
        {AL_FORMAT_71CHN32,
         {kFrontLeft, kFrontRight, kFrontCenter, kLowFrequency, kSideLeft, kSideRight, kBackLeft, kBackRight}},
    };
    for (const Case& c : cases) {
        ALCdevice_struct d;
        d.format = c.format;
        InitPanning(&d);
        ASSERT_EQ(d.slotCount, static_cast<int32_t>(c.slots.size())) << std::hex << c.format;
        for (std::size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(d.speakerChannel[i], c.slots[i]) << i;
    }
}

TEST_F(MixerTest, NullDeviceMixesWholeBlocksAtItsFrequency) {
    // The fixture's context is detached before it is destroyed, and its place is taken by one on
    // the null device, whose pacing is under test here.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    ALCdevice_null device;
    InitPanning(&device);
    m_context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(m_context);
    std::vector<int16_t> data(100000, 0);
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO16, data.data(), 200000, 24000));
    // Room for one block: 1,600 frames of 16-bit stereo at 4 bytes each. At 48 kHz that is a
    // thirtieth of a second, the 33,333 microseconds by which the base time moves on.
    std::vector<unsigned char> block(6400);
    int64_t base = 5000000;
    // A 100 ms sleep is made up by three blocks in one round.
    EXPECT_EQ(device.MixDueBlocks(base + 100000, base, block), 3u);
    // The base moves by whole blocks and not to the current time, so it stands at 5,099,999 and
    // the microsecond left over counts towards the next round. That round then has 900,001
    // microseconds to fill, which is 27 blocks.
    EXPECT_EQ(base, 5000000 + 3 * 33333);
    // One second in all is 30 blocks; the 24 kHz source moved half as far.
    EXPECT_EQ(device.MixDueBlocks(5000000 + 1000000, base, block), 27u);
    EXPECT_EQ(Src(id).readPosition, 24000u);
}

TEST(MixerDevices, OpenFallsBackToTheNullDeviceOnAnError) {
    // SDL reads the driver name from the environment when audio starts, so it has to be set before
    // the device is opened. The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ALCdevice_struct* d = alcOpenDevice(nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(dynamic_cast<ALCdevice_sdl*>(d), nullptr);
    EXPECT_EQ(d->format, AL_FORMAT_STEREO_FLOAT32);
    EXPECT_STREQ(alcGetString(d, ALC_DEVICE_SPECIFIER), "KXOpenAL Device");
    EXPECT_EQ(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), nullptr);
    int32_t samples = -1;
    // An output device answers the capture query with 0. The starting value of -1 shows that the
    // answer was really written.
    alcGetIntegerv(d, ALC_CAPTURE_SAMPLES, 1, &samples);
    EXPECT_EQ(samples, 0);
    EXPECT_TRUE(alcCloseDevice(d));

    // An error already in the error word fails the first check.
    const std::string log = TempPath("fallback_log");
    Console_SetOutputFile(log.c_str());
    // The driver itself would open as it did above; the planted error alone makes the open take
    // the fallback.
    AL_SetError(AL_INVALID_NAME);
    d = alcOpenDevice(nullptr);
    Console_SetOutputFile(nullptr);
    EXPECT_NE(dynamic_cast<ALCdevice_null*>(d), nullptr);
    // The planted error has been used up by the fallback, so it cannot be mistaken for a failure
    // of the calls that follow.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    // Its thread plays a tenth of a second of sound through to the end.
    ALCcontext* context = alcCreateContext(d, nullptr);
    alcMakeContextCurrent(context);
    // 4,800 frames at 48 kHz, without looping, so the source comes to its stopped state by itself
    // once the device thread has read them.
    std::vector<int16_t> tenth(4800, 100);
    uint32_t buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, tenth.data(), 9600, 48000);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcePlay(source);
    int32_t state = 0;
    // The wait is for a thread running in real time, so it is bounded: 2,000 sleeps of 5 ms are at
    // least ten seconds, against a tenth of a second of sound.
    for (int i = 0; i < 2000; ++i) {
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == static_cast<int32_t>(AL_STOPPED)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(state, static_cast<int32_t>(AL_STOPPED));
    // The passes stamped their time; the closed device leaves none behind
    // for the next device's first sounds to be timed against.
    EXPECT_GT(Mixer_MixTime(), 0);
    alcCloseDevice(d);
    EXPECT_EQ(Mixer_MixTime(), 0);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    // The log is compared whole, so a second message during the open would fail the test as well.
    EXPECT_EQ(ReadFile(log), "Could not initialize audio output device.  Falling back to use dummy output.\n");
    std::remove(log.c_str());
}

TEST_F(MixerTest, SurroundOutputIsRemappedToTheOutputsChannelOrder) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    ALCdevice_sdl device;
    // The format has to be set before the panning is built, because the slot order is taken from
    // it.
    device.format = AL_FORMAT_QUAD32;
    InitPanning(&device);
    m_context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(m_context);
    const float one = 1.0f;
    const uint32_t id = Source(Buffer(AL_FORMAT_MONO_FLOAT32, &one, 4), false, true);
    alSource3f(id, AL_POSITION, 1.0f, 0.0f, 0.0f);
    float out[4] = {};
    Mixer_SetMixTime(0);
    // 16 bytes are one frame of four floats, so the stream is filled with a single quad frame.
    device.FillStream(reinterpret_cast<unsigned char*>(out), sizeof out);
    // Output order front left, front right, back left, back right.
    EXPECT_NEAR(out[0], 0.0f, 1e-6);
    // A sound straight to the right lies midway between front right and back right, and each gets
    // cos(kPi / 4), about 0.707. The mixer's own quad slots run back left, front left, front
    // right, back right, so without the remapping these two gains would come out at indices 2 and
    // 3.
    EXPECT_NEAR(out[1], std::cos(kPi / 4), 1e-5);
    EXPECT_NEAR(out[2], 0.0f, 1e-6);
    EXPECT_NEAR(out[3], std::cos(kPi / 4), 1e-5);
}

// A 1 kHz tone through SDL's disk output: the file holds the mixed float
// stereo stream.
TEST(MixerDevices, ToneThroughTheSdlDiskOutput) {
    const std::string file = TempPath("disk_audio.raw");
    // A file left from before would count towards the size that the wait below polls for.
    std::remove(file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ALCdevice_struct* device = alcOpenDevice(nullptr);
    ASSERT_NE(dynamic_cast<ALCdevice_sdl*>(device), nullptr) << "the disk output did not open";
    ALCcontext* context = alcCreateContext(device, nullptr);
    alcMakeContextCurrent(context);
    const uint32_t rate = device->frequency;
    // One period of 1 kHz is a thousandth of the rate, 48 frames at 48 kHz. Looping this buffer
    // joins its end to its start without a jump, so the tone stays a pure sine.
    std::vector<int16_t> period(rate / 1000);
    for (std::size_t i = 0; i < period.size(); ++i)
        period[i] =
            static_cast<int16_t>(std::lround(16384.0 * std::sin(2 * kPi * static_cast<float>(i) / period.size())));
    uint32_t buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, period.data(), static_cast<int32_t>(period.size() * 2),
                 static_cast<int32_t>(rate));
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcei(source, AL_LOOPING, 1);
    // Without panning the mono tone reaches both sides at its own level, which the checks for
    // equal channels and a peak of 0.5 depend on.
    alSourcei(source, AL_SOURCE_NO_PANNING, 1);
    alSourcePlay(source);

    // Wait (bounded) until a tenth of a second of tone has been written.
    const std::size_t wanted = static_cast<std::size_t>(rate) / 10 * 8 * 3;
    for (int i = 0; i < 2000 && ReadFile(file).size() < wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    alcCloseDevice(device);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    // The environment belongs to the whole process, so it is put back to the dummy driver for
    // tests that open a device later.
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string raw = ReadFile(file);
    std::remove(file.c_str());
    ASSERT_GE(raw.size(), wanted);
    std::vector<float> samples(raw.size() / 4);
    std::memcpy(samples.data(), raw.data(), samples.size() * 4);
    std::size_t start = 0;
    while (start < samples.size() && samples[start] == 0.0f) ++start;
    // The samples alternate left and right, so an odd index is rounded down to the left sample of
    // its frame: 2,049 becomes 2,048. Otherwise left and right would be read from two different
    // frames.
    start &= ~std::size_t{1};
    const std::size_t frames = rate / 10;
    // The measuring loop reads this many frames from the start without checking, so a tone that
    // began too late must end the test here.
    ASSERT_LE(start + frames * 2, samples.size());
    float peak = 0;
    double squares = 0;
    int crossings = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const float l = samples[start + 2 * f], r = samples[start + 2 * f + 1];
        EXPECT_FLOAT_EQ(l, r);
        peak = std::max(peak, std::fabs(l));
        squares += static_cast<double>(l) * l;
        // The left sample of the frame before lies two floats back. A sine changes sign twice a
        // cycle, so a tenth of a second of 1 kHz gives about 200 changes, and the tolerance below
        // allows four more or fewer.
        if (f > 0 && (samples[start + 2 * f - 2] < 0) != (l < 0)) ++crossings;
    }
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    // The root mean square of a sine is its peak over the square root of two, here about 0.354.
    // Gaps or distortion in the tone would show here even where the peak is right.
    EXPECT_NEAR(std::sqrt(squares / frames), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(crossings / 2.0 / 0.1, 1000.0, 20.0);  // cycles a second
}

TEST(MixerCapture, FloatStereoAt48kHzBecomes16kHzMono) {
    ALCdevice_capture_sdl device("test input");
    device.SetCaptureFormatForTest(48000, 2, 32, 64000);
    std::vector<float> packet(480 * 2);
    // The right channel steps through 0, 0.25 and 0.5, so the result tells which frame of each
    // three was taken and whether its neighbours were blended in.
    for (int f = 0; f < 480; ++f) {
        packet[2 * f] = 0.5f;
        packet[2 * f + 1] = static_cast<float>(f % 3) * 0.25f;
    }
    // Packets that arrive before the start still add their 480 / 3 = 160 samples, as zeros, so the
    // sample count keeps pace with time.
    device.ProcessPacket(packet.data(), 480, false);  // not capturing yet: silence
    EXPECT_EQ(device.AvailableSamples(), 160u);
    std::vector<int16_t> out(160, -1);
    device.CaptureSamples(out.data(), 160);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[159], 0);

    alcCaptureStart(&device);
    device.ProcessPacket(packet.data(), 480, false);
    device.CaptureSamples(out.data(), 160);
    // Every third frame (f % 3 == 0): right 0, left 0.5.
    EXPECT_EQ(out[0], static_cast<int16_t>((0.0f + 0.5f * 32767.0f) * 0.5f));
    EXPECT_EQ(out[159], out[0]);
    // The packet still holds the tone's values, so a zero proves that the flag decides and not the
    // data.
    device.ProcessPacket(packet.data(), 480, true);  // a silent packet
    device.CaptureSamples(out.data(), 1);
    EXPECT_EQ(out[0], 0);
}

TEST(MixerCapture, LargePacketsGoThroughInPiecesAndTheRingCaps) {
    ALCdevice_capture_sdl device("test input");
    device.SetCaptureFormatForTest(16000, 1, 16, 64000);
    device.StartCapture();
    std::vector<int16_t> packet(5000);
    for (int i = 0; i < 5000; ++i) packet[i] = static_cast<int16_t>(i);
    device.ProcessPacket(packet.data(), 5000, false);
    ASSERT_EQ(device.AvailableSamples(), 5000u);
    std::vector<int16_t> out(5000);
    device.CaptureSamples(out.data(), 5000);
    // Every value in the ramp differs, so equality rules out a piece that was lost, repeated or
    // put in the wrong order.
    EXPECT_EQ(out, packet);
    // One second at 16 kHz is more than the ring holds: 63,999 bytes stay.
    std::vector<int16_t> second(16000, 1);
    // Each packet is 32,000 bytes and the two together come to 64,000. The 63,999 bytes kept make
    // 31,999 whole 16-bit samples.
    device.ProcessPacket(second.data(), 16000, false);
    device.ProcessPacket(second.data(), 16000, false);
    int32_t samples = 0;
    alcGetIntegerv(&device, ALC_CAPTURE_SAMPLES, 1, &samples);
    EXPECT_EQ(samples, 31999);

    // Float input below 16 kHz produces more samples than frames, still whole.
    device.SetCaptureFormatForTest(8000, 1, 32, 64000);
    std::vector<float> slow(4000, 0.25f);
    device.ProcessPacket(slow.data(), 4000, false);
    // Each 8 kHz frame has to give two samples at 16 kHz. The exact count also shows that setting
    // the format again emptied the ring of the 31,999 samples from before.
    EXPECT_EQ(device.AvailableSamples(), 8000u);
}

TEST(MixerCapture, OpeningAnUnlistedDeviceFails) {
    const std::string log = TempPath("capture_log");
    Console_SetDebugOutputFile(log.c_str());
    EXPECT_EQ(alcCaptureOpenDevice("no such microphone", 16000, AL_FORMAT_MONO16, 32000), nullptr);
    Console_SetDebugOutputFile(nullptr);
    EXPECT_NE(ReadFile(log).find("could not find device no such microphone\n"), std::string::npos);
    std::remove(log.c_str());
    EXPECT_EQ(alcGetString(nullptr, 0x1234), nullptr);
}

}  // namespace

namespace {

// Calls that call other calls take the context twice while the device
// thread mixes; neither side may wait for the other.
TEST(MixerDevices, NestedCallsBesideARunningDeviceThread) {
    ALCdevice_null device;
    InitPanning(&device);
    ALCcontext* context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(context);
    std::vector<int16_t> data(48000, 1);
    uint32_t buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, data.data(), 96000, 48000);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    alSourcei(source, AL_LOOPING, 1);
    alSourcePlay(source);
    // This device was not opened through alcOpenDevice, so the test starts and stops its thread by
    // hand.
    device.StartPlayback();
    const float position[3] = {1, 2, 3};
    // Until the thread has mixed six blocks (bounded by a call count).
    int32_t offset = 0;
    for (int i = 0; i < 50000000 && offset < 9600; ++i) {
        alListenerfv(AL_POSITION, position);
        // The position is asked for on one call in 64, so the nested listener calls make up nearly
        // all of the contention with the thread.
        if (i % 64 == 0) alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    }
    EXPECT_GE(offset, 9600);
    // The thread has to end before the context is destroyed and before the device, a local
    // variable, goes out of scope.
    device.StopPlayback();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

}  // namespace
