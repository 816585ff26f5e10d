// The music player over a hand-mixed context: alias numbering, the messages
// of a file that is missing, MIDI names played as MP3 files, volumes, and
// the tone decoded from a real MP3 file made for the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/engine/audio_engine.h"
#include "audio/engine/music_player.h"
#include "audio/engine/sound_hardware.h"
#include "mixer_fixture.h"

namespace fs = std::filesystem;

namespace {

class MusicTest : public MixerTest {
  protected:
    static void SetUpTestSuite() {
        s_folder = fs::temp_directory_path() / ("dravik_music_test_" + std::to_string(getpid()));
        fs::create_directories(s_folder);
        const std::string command =
            std::string(DRAVIK_MAKE_TONE_MP3) + " 1000 0.5 48000 2 " + (s_folder / "tone.mp3").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string shortTone =
            std::string(DRAVIK_MAKE_TONE_MP3) + " 1000 0.5 48000 0.05 " + (s_folder / "short.mp3").string();
        ASSERT_EQ(std::system(shortTone.c_str()), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    void SetUp() override {
        MixerTest::SetUp();
        Audio_SetNoAudio(false);
        Music_Reset();
    }
    void TearDown() override {
        MCI_StopMusic();
        MCI_CloseAll();
        MixerTest::TearDown();
    }
    static std::string Path(const char* name) { return (s_folder / name).string(); }

    // The loudest left sample of a block of output.
    float Peak(uint32_t frames) {
        const std::vector<float> out = Mix(frames);
        float peak = 0;
        for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }

    static fs::path s_folder;
};
fs::path MusicTest::s_folder;

TEST_F(MusicTest, AliasNumbersFollowStopsAndNaturalEnds) {
    SoundHardware::PlayMP3(Path("tone.mp3").c_str(), false);
    EXPECT_EQ(MCI_AliasNumber(), 1);
    EXPECT_TRUE(SoundHardware::PlayingMP3());
    // Playing again stops and closes alias 1, then opens number 1 again.
    SoundHardware::PlayMP3(Path("tone.mp3").c_str(), true);
    EXPECT_EQ(MCI_AliasNumber(), 1);
    EXPECT_TRUE(MCI_IsPlayingOrPaused());
    SoundHardware::StopMusic();
    EXPECT_EQ(MCI_AliasNumber(), 0);

    // Music that ends on its own stays open, stopped; the next play takes
    // the next number.
    SoundHardware::PlayMP3(Path("short.mp3").c_str(), false);
    EXPECT_EQ(MCI_AliasNumber(), 1);
    for (int i = 0; i < 200 && SoundHardware::PlayingMP3(); ++i) {
        Mix(1024);
        usleep(5000);
    }
    EXPECT_FALSE(SoundHardware::PlayingMP3());
    SoundHardware::StopMusic();
    EXPECT_EQ(MCI_AliasNumber(), 1) << "a stop does nothing once the music ended";
    SoundHardware::PlayMP3(Path("tone.mp3").c_str(), false);
    EXPECT_EQ(MCI_AliasNumber(), 2);
}

TEST_F(MusicTest, AMissingFileWritesEveryFailedStep) {
    testing::internal::CaptureStdout();
    SoundHardware::PlayMP3(Path("absent.mp3").c_str(), false);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string path = Path("absent.mp3");
    for (const std::string& line :
         {"error opening mp3 file " + path + " - ", "error opening set file time format for " + path + " - ",
          "error opening set file seek exactly for " + path + " - ", "error playing file for " + path + " - ",
          std::string("error setting mp3 volume to 1(1000) - ")})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nin:\n" << out;
    EXPECT_EQ(MCI_AliasNumber(), 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SoundHardware::PlayingMP3());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("error getting mp3 status - "), std::string::npos);
}

TEST_F(MusicTest, MidiNamesPlayTheMp3OfTheSameName) {
    // tone.mid is no file at all: the player opens tone.mp3 instead.
    SoundHardware::PlayMIDI(Path("tone.mid").c_str(), false);
    EXPECT_TRUE(SoundHardware::PlayingMP3());
    SoundHardware::StopMusic();
    // A name too short for the three letters plays nothing.
    testing::internal::CaptureStdout();
    SoundHardware::PlayMIDI("ab", false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(MCI_AliasNumber(), 0);
}

TEST_F(MusicTest, TheToneIsMixedAtTheMusicVolume) {
    SoundHardware::PlayMP3(Path("tone.mp3").c_str(), false);
    Mix(2048);  // past the encoder's ramp-in
    const float full = Peak(1024);
    // A mono tone at the listener: half of 0.707 on each side.
    EXPECT_NEAR(full, 0.354f, 0.02f);
    MCI_SetMusicVolume(0.5f);
    Mix(256);  // the gain ramp settles
    EXPECT_NEAR(Peak(1024), full / 2, 0.01f);
    // Volumes are not clamped by the player; the output gain stops at 0.
    MCI_SetMusicVolume(-1.0f);
    Mix(256);
    EXPECT_LT(Peak(1024), 0.001f);
}

TEST_F(MusicTest, FadesStepTheMusicVolumeUnclamped) {
    Music_SetFade(0.25f, 3);
    for (int i = 0; i < 5; ++i) Music_TickFade();
    EXPECT_FLOAT_EQ(Music_Volume(), 1.75f);
}

TEST_F(MusicTest, NoAudioSendsNothing) {
    Audio_SetNoAudio(true);
    testing::internal::CaptureStdout();
    SoundHardware::PlayMP3(Path("absent.mp3").c_str(), false);
    EXPECT_FALSE(SoundHardware::PlayingMP3());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(MCI_AliasNumber(), 0);
    Audio_SetNoAudio(false);
}

}  // namespace
