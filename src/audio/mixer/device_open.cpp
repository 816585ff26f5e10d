// Opening and closing output devices, and the device-level queries.
#include <memory>

#include "audio/mixer/al_api.h"
#include "audio/mixer/capture.h"
#include "audio/mixer/device_null.h"
#include "audio/mixer/device_sdl.h"
#include "audio/mixer/devices.h"
#include "audio/mixer/mixer_internal.h"
#include "audio/mixer/mixing.h"
#include "platform/console.h"

void KXOpenAL_Init() {}

namespace {
// Reading the error word also clears it, so a later check sees only errors set since the one
// before.
bool Failed() { return alGetError() != AL_NO_ERROR; }
}  // namespace

ALCdevice_struct* alcOpenDevice(const char*) {
    auto device = std::make_unique<ALCdevice_sdl>();
    device->OpenPlayback("null");
    bool ok = !Failed();
    if (ok) {
        // The open settles the format and slot count the output really has, so the panning table
        // can only be built after it.
        InitPanning(device.get());
        ok = !Failed();
    }
    if (ok) {
        device->ResetPlayback();
        ok = !Failed();
    }
    if (ok) {
        // Starting comes last: the callback may run as soon as the device is unpaused, and it
        // needs the panning table in place.
        device->StartPlayback();
        ok = !Failed();
    }
    if (ok) return device.release();
    // The failed output goes, and with it any SDL device it still holds open, before the null
    // output takes its place. The fallback's own steps are not checked for errors.
    device.reset();
    OutputConsole().Output("Could not initialize audio output device.  Falling back to use dummy output.\n");
    auto fallback = std::make_unique<ALCdevice_null>();
    fallback->OpenPlayback("null");
    InitPanning(fallback.get());
    fallback->ResetPlayback();
    fallback->StartPlayback();
    return fallback.release();
}

bool alcCloseDevice(ALCdevice_struct* device) {
    if (device == nullptr) return true;
    std::unique_ptr<ALCdevice_struct> owned(device);
    owned->StopPlayback();
    owned->ClosePlayback();
    Mixer_ResetPass();
    return true;
}

uint32_t alcGetDeviceContextCount(ALCdevice_struct* device) { return device != nullptr ? device->contextCount : 0; }

const char* alcGetString(ALCdevice_struct* device, uint32_t parameter) {
    switch (parameter) {
        case ALC_DEVICE_SPECIFIER:
            return device != nullptr ? "KXOpenAL Device" : nullptr;
        case ALC_CAPTURE_DEVICE_SPECIFIER:
            // Without a device the capture query lists the capture devices; with one it gives
            // null.
            if (device == nullptr) return EnumerateCaptureDevices();
            DebugConsole().Output("KXOpenAl alcGetString currently does not support getting the name of a device\n");
            return nullptr;
        default:
            return nullptr;
    }
}

void alcGetIntegerv(ALCdevice_struct* device, uint32_t parameter, int32_t size, int32_t* values) {
    if (parameter != ALC_CAPTURE_SAMPLES) {
        DebugConsole().Output("KXOpenAl alcGetIntegerv currently does not support parameter %d\n",
                              static_cast<int>(parameter));
        return;
    }
    // When one of these conditions fails, values is left as it was and no error is set.
    if (values != nullptr && size >= 1 && device != nullptr)
        values[0] = static_cast<int32_t>(device->AvailableSamples());
}
