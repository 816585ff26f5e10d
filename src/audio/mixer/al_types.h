// The software mixer's records and enumerants: buffers of sample data,
// sources that play them, the listener, the context that holds them and the
// device base class every output and capture device derives from.
//
// Thread rule: every field below is read and written only under the owning
// context's lock, except the device's format fields, which are set before
// the device starts mixing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/threads.h"

// Errors.
constexpr uint32_t AL_NO_ERROR = 0;
constexpr uint32_t AL_INVALID_NAME = 0xA001;
constexpr uint32_t AL_INVALID_ENUM = 0xA002;
constexpr uint32_t AL_INVALID_VALUE = 0xA003;

// Sample formats.
constexpr uint32_t AL_FORMAT_MONO8 = 0x1100;
constexpr uint32_t AL_FORMAT_MONO16 = 0x1101;
constexpr uint32_t AL_FORMAT_STEREO8 = 0x1102;
constexpr uint32_t AL_FORMAT_STEREO16 = 0x1103;
constexpr uint32_t AL_FORMAT_QUAD8 = 0x1204;
constexpr uint32_t AL_FORMAT_QUAD16 = 0x1205;
constexpr uint32_t AL_FORMAT_QUAD32 = 0x1206;
constexpr uint32_t AL_FORMAT_51CHN8 = 0x120A;
constexpr uint32_t AL_FORMAT_51CHN16 = 0x120B;
constexpr uint32_t AL_FORMAT_51CHN32 = 0x120C;
constexpr uint32_t AL_FORMAT_61CHN8 = 0x120D;
constexpr uint32_t AL_FORMAT_61CHN16 = 0x120E;
constexpr uint32_t AL_FORMAT_61CHN32 = 0x120F;
constexpr uint32_t AL_FORMAT_71CHN8 = 0x1210;
constexpr uint32_t AL_FORMAT_71CHN16 = 0x1211;
constexpr uint32_t AL_FORMAT_71CHN32 = 0x1212;
constexpr uint32_t AL_FORMAT_QUAD8_LOKI = 0x10004;
constexpr uint32_t AL_FORMAT_QUAD16_LOKI = 0x10005;
constexpr uint32_t AL_FORMAT_MONO_FLOAT32 = 0x10010;
constexpr uint32_t AL_FORMAT_STEREO_FLOAT32 = 0x10011;
constexpr uint32_t AL_FORMAT_MONO_DOUBLE = 0x10012;
constexpr uint32_t AL_FORMAT_STEREO_DOUBLE = 0x10013;

// Buffer parameters.
constexpr uint32_t AL_FREQUENCY = 0x2001;
constexpr uint32_t AL_BITS = 0x2002;
constexpr uint32_t AL_CHANNELS = 0x2003;
constexpr uint32_t AL_SIZE = 0x2004;

// Source and listener parameters.
constexpr uint32_t AL_SOURCE_RELATIVE = 0x202;
constexpr uint32_t AL_CONE_INNER_ANGLE = 0x1001;
constexpr uint32_t AL_CONE_OUTER_ANGLE = 0x1002;
constexpr uint32_t AL_PITCH = 0x1003;
constexpr uint32_t AL_POSITION = 0x1004;
constexpr uint32_t AL_DIRECTION = 0x1005;
constexpr uint32_t AL_VELOCITY = 0x1006;
constexpr uint32_t AL_LOOPING = 0x1007;
constexpr uint32_t AL_BUFFER = 0x1009;
constexpr uint32_t AL_GAIN = 0x100A;
constexpr uint32_t AL_MIN_GAIN = 0x100D;
constexpr uint32_t AL_MAX_GAIN = 0x100E;
constexpr uint32_t AL_ORIENTATION = 0x100F;
constexpr uint32_t AL_SOURCE_STATE = 0x1010;
constexpr uint32_t AL_BUFFERS_QUEUED = 0x1015;
constexpr uint32_t AL_BUFFERS_PROCESSED = 0x1016;
constexpr uint32_t AL_REFERENCE_DISTANCE = 0x1020;
constexpr uint32_t AL_ROLLOFF_FACTOR = 0x1021;
constexpr uint32_t AL_CONE_OUTER_GAIN = 0x1022;
constexpr uint32_t AL_MAX_DISTANCE = 0x1023;
constexpr uint32_t AL_SEC_OFFSET = 0x1024;
constexpr uint32_t AL_SAMPLE_OFFSET = 0x1025;
constexpr uint32_t AL_BYTE_OFFSET = 0x1026;
constexpr uint32_t AL_SOURCE_TYPE = 0x1027;
constexpr uint32_t AL_UNDETERMINED = 0x1030;
constexpr uint32_t AL_DOPPLER_FACTOR = 0xC000;
constexpr uint32_t AL_DISTANCE_MODEL = 0xD000;
constexpr uint32_t AL_SOURCE_NO_PANNING = 0xE000;

// Source states.
constexpr uint32_t AL_INITIAL = 0x1011;
constexpr uint32_t AL_PLAYING = 0x1012;
constexpr uint32_t AL_PAUSED = 0x1013;
constexpr uint32_t AL_STOPPED = 0x1014;

// Distance models.
constexpr uint32_t AL_NONE = 0;
constexpr uint32_t AL_INVERSE_DISTANCE = 0xD001;
constexpr uint32_t AL_INVERSE_DISTANCE_CLAMPED = 0xD002;
constexpr uint32_t AL_LINEAR_DISTANCE = 0xD003;
constexpr uint32_t AL_LINEAR_DISTANCE_CLAMPED = 0xD004;
constexpr uint32_t AL_EXPONENT_DISTANCE = 0xD005;
constexpr uint32_t AL_EXPONENT_DISTANCE_CLAMPED = 0xD006;

// Device queries.
constexpr uint32_t ALC_CAPTURE_DEVICE_SPECIFIER = 0x310;
constexpr uint32_t ALC_CAPTURE_SAMPLES = 0x312;
constexpr uint32_t ALC_DEVICE_SPECIFIER = 0x1005;

// Speaker channels: the panning table's columns.
enum SpeakerChannel : int32_t {
    kFrontLeft = 0,
    kFrontRight = 1,
    kFrontCenter = 2,
    kLowFrequency = 3,
    kBackLeft = 4,
    kBackRight = 5,
    kBackCenter = 6,
    kSideLeft = 7,
    kSideRight = 8,
};
constexpr int kMaxChannels = 9;
constexpr int kPanPositions = 512;
// Fixed-point read positions: 14 bits of fraction.
constexpr uint32_t kFractionBits = 14;
constexpr uint32_t kFractionOne = 1u << kFractionBits;
constexpr uint32_t kFractionMask = kFractionOne - 1;

uint32_t FormatBytesPerSample(uint32_t format);
uint32_t FormatChannelCount(uint32_t format);

struct ALbuffer {
    ALbuffer* queueNext = nullptr;  // within the one source queue holding it
    ALbuffer* queuePrev = nullptr;
    const void* data = nullptr;  // owned only when flags bit 0 is set
    uint32_t size = 0;
    uint32_t format = 0;
    int32_t frequency = 0;
    uint32_t formatCopy = 0;
    uint32_t sizeCopy = 0;
    uint32_t frameSize = 0;
    uint32_t loopStart = 0;
    uint32_t frames = 0;
    uint32_t flags = 0;
    uint32_t id = 0;
    std::string name = "test";
    ~ALbuffer();
};
constexpr uint32_t kBufferOwnsData = 1;

// Gains per output slot and the Doppler pitch, as the mixing pass computed them.
struct ALparams {
    float gains[kMaxChannels] = {};
    float pitch = 1.0f;
};

struct ALsource {
    ALbuffer* queueHead = nullptr;
    ALbuffer* queueTail = nullptr;
    int32_t buffersQueued = 0;
    int32_t buffersProcessed = 0;
    uint32_t listenerMask = 1;
    uint32_t id = 0;
    uint32_t state = AL_INITIAL;
    bool paramsDirty = false;
    bool noPanning = false;
    ALparams params;
    int64_t startTime = 0;
    int32_t delayedFrames = 0;
    float pitch = 1.0f;
    float mixedGain = 1.0f;
    float gain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = 3.4028235e38f;
    float rolloffFactor = 1.0f;
    float position[3] = {};
    float velocity[3] = {};
    float direction[3] = {};
    bool relative = false;
    bool looping = false;
    uint32_t distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t readPosition = 0;
    uint32_t fraction = 0;
    float dopplerFactor = 1.0f;
    ALbuffer* currentBuffer = nullptr;
    uint32_t sourceType = AL_UNDETERMINED;
};

struct ALlistener {
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float up[3] = {0, 1, 0};
    float forward[3] = {0, 0, -1};
    float gain = 1.0f;
};

// The base of every output and capture device. Operations report failure
// through the mixer's error word.
struct ALCdevice_struct {
    ALCdevice_struct() = default;
    virtual ~ALCdevice_struct() = default;
    ALCdevice_struct(const ALCdevice_struct&) = delete;
    ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;

    virtual void OpenPlayback(const char* /*name*/) {}
    virtual void ClosePlayback() {}
    virtual void ResetPlayback() {}
    virtual void StartPlayback() {}
    virtual void StopPlayback() {}
    virtual void Lock() {}
    virtual void Unlock() {}
    virtual void OpenCapture(uint32_t /*frequency*/, uint32_t /*bufferBytes*/) {}
    virtual void CloseCapture() {}
    virtual void StartCapture() {}
    virtual void StopCapture() {}
    virtual void CaptureSamples(void* /*out*/, uint32_t /*samples*/) {}
    virtual uint32_t AvailableSamples() { return 0; }

    uint32_t contextCount = 0;
    uint32_t format = AL_FORMAT_STEREO16;
    uint32_t frequency = 48000;
    uint32_t updateSize = 1600;
    uint32_t updateCount = 1;
    uint32_t listenerMask = 1;
    int32_t slotCount = 2;
    int32_t speakerChannel[kMaxChannels] = {};
    float panning[kPanPositions][kMaxChannels] = {};
};

struct ALCcontext {
    explicit ALCcontext(ALCdevice_struct* d) : device(d) {}
    ALlistener listener;
    uint32_t distanceModel = AL_NONE;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    uint32_t playListenerMask = 1;
    Mutex lock{"ALC"};
    // Callers that took the context while it was current and have not let
    // it go; destruction waits for none to remain.
    std::atomic<int32_t> users{0};
    // Sources in list order (creation order, re-used ones at the tail) and
    // the deleted ones, the last deleted at the back.
    std::vector<std::unique_ptr<ALsource>> sources;
    std::vector<std::unique_ptr<ALsource>> freeSources;
    uint32_t nextSourceId = 1;
    std::vector<std::unique_ptr<ALbuffer>> buffers;  // creation order
    uint32_t nextBufferId = 1;
    ALCdevice_struct* device;
};
