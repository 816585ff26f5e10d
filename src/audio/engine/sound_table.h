// The legacy sound table: the sounds of games that do not use the audio
// engine, read from the data file's SOND and AUDO chunks or added at run
// time from files, and the sample slots their prepared data plays from.
//
// Main thread only. While the audio engine reads the game's sounds this
// table stays empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct HardwareSample;

// Sound kinds: 0 and 2 ordinary samples, 1 and 3 music (3 is kept in its
// sample slot as 1).
struct CSound {
    int32_t kind = -1;
    std::string extension;
    std::string fileName;
    std::vector<uint8_t> fileData;  // sounds added at run time
    bool hasFileData = false;
    bool preload = true;
    int32_t effects = 0;
    double volume = 1.0;
    double pan = 0.0;
    int32_t handle = -1;  // sample slot, -1 while unprepared
    // The AUDO entry {u32 byte count, bytes} inside the game image, and how
    // many bytes may be read from it.
    const uint8_t* dataFileSample = nullptr;
    uint32_t dataFileLimit = 0;
    uint32_t audioIndex = 0;

    CSound() = default;
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;
    ~CSound();

    // Frees the sound's data and sample and returns it to "not loaded".
    void Reset();
    // False when the file does not exist; prepares at once when preload is set.
    bool LoadFromFile(const char* path, int32_t kind, bool preload);
    // Makes the sound's sample slot (or a music slot) from its data.
    void Prepare();
    // The sample slot, preparing the sound first when it has none.
    int32_t GetHandle();
};

struct SampleSlot {
    bool inUse = false;
    int32_t kind = 0;
    std::unique_ptr<HardwareSample> sample;
};

// ---- the table -------------------------------------------------------------------------
// Empties the table (before the data file is read, and at shut-down).
void Sound_Reset();
// SOND reader of games without the audio engine; base is the image the
// record offsets are relative to.
bool Sound_Init(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length);
// AUDO reader: every sound's data-file sample becomes the entry at its index.
bool Wave_Init(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length);
// Prepares every sound whose preload flag is set.
bool Sound_Prepare();
// The new sound's index, or -1 when its file does not load (the slot stays).
int32_t Sound_Add(const char* path, int32_t kind, bool preload);
bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload);
bool Sound_Delete(int32_t index);
bool Sound_Exists(int32_t index);
CSound* Sound_Data(int32_t index);
// "<undefined>" when the index holds no sound.
const char* Sound_GetName(int32_t index);
int32_t Sound_Number();
int32_t Sound_Find(const char* name);
// Releases the sound's sample; its next use prepares it again.
void Sound_Discard(CSound* sound);

// ---- sample slots ------------------------------------------------------------------------
int32_t Sound_SlotCount();
SampleSlot* Sound_Slot(int32_t handle);
// Frees every slot's sample (start-up and shut-down).
void Sound_ClearSlots();
// Gives the slot back: its sample is freed and the slot may be taken again.
void Sound_FreeSample(int32_t handle);
