// An audio engine over the hand-mixed test context, with sounds read from a
// small data image made by the test: each sound is a mono 16-bit WAV of a
// constant level, so a mixed frame shows the gain it was played at.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "audio/engine/audio_engine.h"
#include "mixer_fixture.h"

struct TestSound {
    std::string name;
    int32_t flags = 101;
    int32_t group = 0;
    float volume = 1.0f;
    // Half of full scale, so a sound at gain 1 mixes to 0.5 and can be doubled before it reaches
    // full scale.
    int16_t level = 16384;
    uint32_t frames = 4800;
    std::vector<uint8_t> data{};  // the AUDO entry when given (an Ogg file), else a WAV
};

// A SOND chunk and an AUDO chunk in one image, and their payload offsets.
struct SoundImage {
    std::vector<uint8_t> bytes;
    uint32_t sond = 0, sondLength = 0, agrp = 0, agrpLength = 0, audo = 0, audoLength = 0;

    // Gives back the offset of the new word, so a placeholder can be filled in later with Set32.
    // Offsets are kept and not pointers, because growing the vector may move its bytes.
    uint32_t Put32(uint32_t v) {
        const uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.resize(at + 4);
        std::memcpy(bytes.data() + at, &v, 4);
        return at;
    }
    // Overwrites a word that has already been put; it does not grow the image.
    void Set32(uint32_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    uint32_t PutText(const std::string& text) {
        const uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return at;
    }

    // A declaredData other than 0 replaces just the length in the data chunk, which makes a WAV
    // that claims more samples than it has. The header is 44 bytes, with the format tag at offset
    // 20 and the bits per sample at 34, the places that tests patch.
    static std::vector<uint8_t> Wav(int16_t level, uint32_t frames, uint32_t declaredData = 0) {
        std::vector<uint8_t> w;
        auto put = [&w](const void* p, size_t n) {
            const auto* b = static_cast<const uint8_t*>(p);
            w.insert(w.end(), b, b + n);
        };
        const uint32_t dataBytes = frames * 2;
        // The RIFF length leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
        const uint32_t riffLength = 36 + dataBytes;
        const uint16_t fmt[] = {1, 1};
        const uint32_t rate = 48000, byteRate = 96000;
        const uint16_t align[] = {2, 16};
        const uint32_t fmtLength = 16, dataLength = declaredData ? declaredData : dataBytes;
        put("RIFF", 4), put(&riffLength, 4), put("WAVEfmt ", 8), put(&fmtLength, 4), put(fmt, 4), put(&rate, 4);
        put(&byteRate, 4), put(align, 4), put("data", 4), put(&dataLength, 4);
        for (uint32_t i = 0; i < frames; ++i) put(&level, 2);
        return w;
    }

    explicit SoundImage(const std::vector<TestSound>& sounds, const std::vector<std::string>& groups = {}) {
        bytes.resize(16);  // nothing lives at offset 0
        sond = Put32(static_cast<uint32_t>(sounds.size()));
        std::vector<uint32_t> slots;
        // The table of offsets must follow its count without a gap, so its slots are reserved now
        // and filled in once each record's place is known.
        for (size_t i = 0; i < sounds.size(); ++i) slots.push_back(Put32(0));
        for (size_t i = 0; i < sounds.size(); ++i) {
            const TestSound& s = sounds[i];
            const uint32_t record = static_cast<uint32_t>(bytes.size());
            // All 36 bytes of the record are reserved before any text is put, so the strings land
            // behind it and not between its fields.
            for (int w = 0; w < 9; ++w) Put32(0);
            Set32(slots[i], record);
            Set32(record + 0, PutText(s.name));
            Set32(record + 4, static_cast<uint32_t>(s.flags));
            Set32(record + 12, PutText(s.name + ".wav"));
            uint32_t volume = 0;
            // The field holds the float's bit pattern, not a number converted to an integer.
            std::memcpy(&volume, &s.volume, 4);
            Set32(record + 20, volume);
            Set32(record + 28, static_cast<uint32_t>(s.group));
            // The sound's index in the AUDO table, which is filled in the same order below.
            Set32(record + 32, static_cast<uint32_t>(i));
        }
        sondLength = static_cast<uint32_t>(bytes.size()) - sond;
        if (!groups.empty()) {
            agrp = Put32(static_cast<uint32_t>(groups.size()));
            std::vector<uint32_t> records;
            for (size_t i = 0; i < groups.size(); ++i) records.push_back(Put32(0));
            // Taken here, the length covers the count and the offsets alone; the group records and
            // names come after it. The AUDO length below is taken at the same point.
            agrpLength = static_cast<uint32_t>(bytes.size()) - agrp;
            for (size_t i = 0; i < groups.size(); ++i) {
                const uint32_t name = PutText(groups[i]);
                Set32(records[i], Put32(name));
            }
        }
        audo = Put32(static_cast<uint32_t>(sounds.size()));
        std::vector<uint32_t> entries;
        for (size_t i = 0; i < sounds.size(); ++i) entries.push_back(Put32(0));
        audoLength = static_cast<uint32_t>(bytes.size()) - audo;
        for (size_t i = 0; i < sounds.size(); ++i) {
            const std::vector<uint8_t> wav =
                sounds[i].data.empty() ? Wav(sounds[i].level, sounds[i].frames) : sounds[i].data;
            // An entry is its length in bytes with the data straight after it, so nothing may be
            // put between these two steps.
            Set32(entries[i], Put32(static_cast<uint32_t>(wav.size())));
            bytes.insert(bytes.end(), wav.begin(), wav.end());
        }
    }
};

class AudioEngineTest : public MixerTest {
  protected:
    void Load(const std::vector<TestSound>& sounds, const std::vector<std::string>& groups = {}) {
        // The loaders are handed pointers into this image, so it is kept in the fixture and its
        // bytes stay valid after Load returns.
        m_image = std::make_unique<SoundImage>(sounds, groups);
        SoundImage& im = *m_image;
        const auto size = static_cast<uint32_t>(im.bytes.size());
        // A failed ASSERT leaves only Load and not the test that called it, so the test would
        // carry on with an engine that was not set up.
        ASSERT_TRUE(Audio_Load(im.bytes.data(), size, im.sond, im.sondLength));
        if (!groups.empty()) {
            ASSERT_TRUE(AudioGroup_Load(im.bytes.data(), size, im.agrp, im.agrpLength));
        }
        ASSERT_TRUE(Audio_WAVs(im.bytes.data(), size, im.audo, im.audoLength, 0));
        Audio_SetNoAudio(false);
        Audio_SetEngineActive(true);
        Audio_PrepareGroups();
        Audio_EngineInit(0);
    }
    void TearDown() override {
        // The engine is shut down while the mixer's context still exists, as the base class's
        // teardown comes last. The falloff model is global and would otherwise carry over into the
        // next test.
        Audio_Quit();
        Audio_SetFalloffModel(0);
        Audio_SetEngineActive(false);
        MixerTest::TearDown();
    }
    // The left output of the last frame of a two-block mix (gain ramps
    // settle in the first block).
    float Level() {
        // The tick comes first so that gains and stops asked for since the last one reach the
        // sources before anything is mixed.
        Audio_Tick();
        Mix(256);
        const std::vector<float> out = Mix(256);
        // The output is stereo, so the last frame's left sample is the last value but one.
        return out[out.size() - 2];
    }

    std::unique_ptr<SoundImage> m_image;
};
