#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/mixer/al_api.h"

namespace {

bool g_DeviceOpen = false;
ALCcontext* g_Context = nullptr;

void CheckError() {
    if (const uint32_t error = alGetError(); error != 0)
        Audio_Log("AL Error : %08x(%d)\n", error, static_cast<int>(error));
}

}  // namespace

bool Sound_OpenDevice() {
    if (g_DeviceOpen) return true;
    KXOpenAL_Init();
    ALCdevice_struct* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    g_Context = context;
    g_DeviceOpen = true;
    CheckError();
    return true;
}

void Sound_CloseDevice() {
    if (!g_DeviceOpen || !alcMakeContextCurrent(nullptr)) return;
    ALCdevice_struct* device = alcGetContextsDevice(g_Context);
    alcDestroyContext(g_Context);
    g_Context = nullptr;
    if (device && alcGetDeviceContextCount(device) == 0 && alcCloseDevice(device)) g_DeviceOpen = false;
}
