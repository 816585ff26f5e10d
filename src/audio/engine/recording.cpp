/*
 * Records from capture devices through OpenAL's capture interface and hands the sound to the game
 * in pieces. Callers first list the devices, then start one by its place in that list and get back
 * a channel index, which names the recorder from then on. A delivery pass, called again and again,
 * moves waiting samples from running recorders into new game buffers and posts an event for each.
 * Stopping closes the device and empties the recorder's slot.
 */
#include <cstring>
#include <string>
#include <vector>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/mixer/al_api.h"
#include "ds/buffer.h"
#include "ds/ds_helpers.h"
#include "platform/request_context.h"

namespace {

constexpr int32_t kRate = 16000;
// Two seconds of mono sound at kRate, so deliveries must come more often than that or the device
// runs out of room.
constexpr int32_t kRingSamples = 32000;
constexpr int kAsyncAudioRecordingEvent = 73;

struct Recorder {
    int32_t rate = kRate;
    uint32_t format = AL_FORMAT_MONO16;
    std::string deviceName;
    bool recording = false;
    ALCdevice_struct* device = nullptr;
};

// The capture devices as last listed and the recorders by channel index.
// Audio_StopAllRecorders() closes them all and leaves the state of process
// start: a second run lists its devices afresh.
struct RecordingState {
    std::vector<std::string> devices;
    std::vector<std::unique_ptr<Recorder>> recorders;

    void Reset() { *this = RecordingState{}; }
};
RecordingState g_Recording;

}  // namespace

// Rebuilds the device list, so an index from an earlier listing may name another device
// afterwards. Running recorders are unaffected because they keep the name and device they were
// opened with.
int32_t Audio_GetRecorderCount() {
    g_Recording.devices.clear();
    const char* names = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    // The names arrive as one block of zero-terminated strings closed by an empty one, so stepping
    // past a terminator lands on the next name or on the end. A null block lists nothing.
    for (const char* p = names; p && *p != '\0'; p += std::strlen(p) + 1) g_Recording.devices.emplace_back(p);
    return static_cast<int32_t>(g_Recording.devices.size());
}

int32_t Audio_GetRecorderInfo(int32_t index) {
    const int32_t count = static_cast<int32_t>(g_Recording.devices.size());
    if (index >= 0 && index < count) {
        const int map = DSMap_Create();
        DSMap_AddString(map, "name", g_Recording.devices[static_cast<size_t>(index)].c_str());
        DSMap_AddReal(map, "index", index);
        // Format 4 and channels 0 are values Audio_CreateBufferSound takes as 16-bit mono, which
        // matches how the device is opened.
        DSMap_AddReal(map, "data_format", 4);
        DSMap_AddReal(map, "sample_rate", kRate);
        DSMap_AddReal(map, "channels", 0);
        return map;
    }
    if (index == count)
        Audio_Log("audio_get_recorder_info: device %d no longer attached\n", index);
    else
        Audio_Log("audio_get_recorder_info: device %d not available\n", index);
    return -1;
}

int32_t Audio_StartRecording(int32_t index) {
    const int32_t count = static_cast<int32_t>(g_Recording.devices.size());
    if (index < 0 || index > count) {
        Audio_Log("audio_start_recording: device %d out of range\n", index);
        return -1;
    }
    if (index == count) {
        Audio_Log("audio_start_recording: device %d not available\n", index);
        return -1;
    }
    const std::string& name = g_Recording.devices[static_cast<size_t>(index)];
    // A running recorder is matched by device name, not by index, since a fresh listing can move a
    // device. The slot stays at the table's size when no recorder has the name.
    size_t slot = g_Recording.recorders.size();
    for (size_t i = 0; i < g_Recording.recorders.size(); ++i)
        if (g_Recording.recorders[i] && g_Recording.recorders[i]->deviceName == name) {
            slot = i;
            break;
        }
    if (slot < g_Recording.recorders.size()) {
        if (g_Recording.recorders[slot]->recording) {
            Audio_Log("audio_start_recording: device %d already recording\n", index);
            return -1;
        }
    } else {
        slot = 0;
        while (slot < g_Recording.recorders.size() && g_Recording.recorders[slot]) ++slot;
        if (slot == g_Recording.recorders.size()) g_Recording.recorders.emplace_back();
        ALCdevice_struct* device = alcCaptureOpenDevice(name.c_str(), kRate, AL_FORMAT_MONO16, kRingSamples);
        Audio_CheckError("alcCaptureOpenDevice");
        if (!device) {
            Audio_Log("audio_start_recording : Unable to open recording device '%s'\n", name.c_str());
            return -1;
        }
        g_Recording.recorders[slot] = std::make_unique<Recorder>();
        g_Recording.recorders[slot]->deviceName = name;
        g_Recording.recorders[slot]->device = device;
    }
    alcCaptureStart(g_Recording.recorders[slot]->device);
    Audio_CheckError("alcCaptureStart");
    g_Recording.recorders[slot]->recording = true;
    return static_cast<int32_t>(slot);
}

int32_t Audio_StopRecording(int32_t index) {
    Recorder* r = index >= 0 && index < static_cast<int32_t>(g_Recording.recorders.size())
                      ? g_Recording.recorders[static_cast<size_t>(index)].get()
                      : nullptr;
    if (!r || !r->recording) {
        Audio_Log("audio_stop_recording : recorder %d is not currently recording\n", index);
        return -1;
    }
    alcCaptureStop(r->device);
    alcCaptureCloseDevice(r->device);
    // Only the slot is emptied and the table keeps its size, so the channel indexes of other
    // recorders stay valid and Audio_StopAllRecorders can loop while stopping.
    g_Recording.recorders[static_cast<size_t>(index)].reset();
    return 0;
}

void Audio_StopAllRecorders() {
    for (size_t i = 0; i < g_Recording.recorders.size(); ++i) Audio_StopRecording(static_cast<int32_t>(i));
    g_Recording.Reset();
}

void Audio_DeliverRecordings() {
    for (size_t i = 0; i < g_Recording.recorders.size(); ++i) {
        Recorder* r = g_Recording.recorders[i].get();
        if (!r || !r->recording) continue;
        int32_t samples = 0;
        alcGetIntegerv(r->device, ALC_CAPTURE_SAMPLES, 1, &samples);
        // Waits for more than a tenth of a second: 1600 samples at 16000 are exactly 0.1 and stay
        // with the device, while 1601 go out as 3202 bytes.
        if (samples <= 0 || static_cast<double>(samples) / r->rate <= 0.1) continue;
        const int id = Buffer_Create(samples * 2, kBufferFast, 0);
        Buffer* buffer = Buffer_Get(id);
        // Nothing has been taken from the device yet, so the samples wait there for the next pass.
        if (!buffer) continue;
        alcCaptureSamples(r->device, buffer->Data(), samples);
        const int map = DSMap_Create();
        DSMap_AddReal(map, "buffer_id", id);
        DSMap_AddReal(map, "channel_index", static_cast<double>(i));
        DSMap_AddReal(map, "data_len", samples * 2.0);
        AsyncEvent_PostMapAndBuffer(map, id, kAsyncAudioRecordingEvent);
    }
}
