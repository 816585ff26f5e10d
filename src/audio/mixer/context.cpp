// The current context, the error word and the listener.
#include <atomic>
#include <cmath>
#include <mutex>
#include <new>

#include "audio/mixer/al_api.h"
#include "audio/mixer/mixer_internal.h"
#include "audio/mixer/mixing.h"
#include "platform/threads.h"

namespace {
std::atomic<uint32_t> g_error{AL_NO_ERROR};
// Guards the current-context pointer and the users count of the context it
// names. Held only to read the pointer and count the user, never while
// waiting for a context's lock: an al* call that calls another al* call
// already holds that lock and takes this guard again.
std::mutex g_currentGuard;
ALCcontext* g_current = nullptr;

ALCcontext* AcquireCurrent() {
    ALCcontext* c = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_currentGuard);
        c = g_current;
        if (c != nullptr) c->users.fetch_add(1);
    }
    if (c != nullptr) c->lock.Lock();
    return c;
}

void ReleaseContext(ALCcontext* c) {
    c->lock.Unlock();
    c->users.fetch_sub(1);
}
}  // namespace

uint32_t alGetError() { return g_error.exchange(AL_NO_ERROR); }
void AL_SetError(uint32_t error) { g_error.store(error); }

CurrentContextLock::CurrentContextLock() : m_context(AcquireCurrent()) {}

CurrentContextLock::~CurrentContextLock() {
    if (m_context != nullptr) ReleaseContext(m_context);
}

ALCcontext* alcCreateContext(ALCdevice_struct* device, const int32_t* /*attributes*/) {
    return new (std::nothrow) ALCcontext(device);
}

void alcDestroyContext(ALCcontext* context) {
    if (context == nullptr) return;
    {
        std::lock_guard<std::mutex> guard(g_currentGuard);
        if (g_current == context) g_current = nullptr;
    }
    // Nobody can take the context any more; the passes and calls that took
    // it before end before the record goes.
    while (context->users.load() > 0) ThreadSleep(1);
    delete context;
}

bool alcMakeContextCurrent(ALCcontext* context) {
    std::lock_guard<std::mutex> guard(g_currentGuard);
    g_current = context;
    return true;
}

ALCcontext* alcGetCurrentContext() {
    std::lock_guard<std::mutex> guard(g_currentGuard);
    return g_current;
}

ALCdevice_struct* alcGetContextsDevice(ALCcontext* context) { return context != nullptr ? context->device : nullptr; }

void alListener3f(uint32_t parameter, float x, float y, float z) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    float* target = parameter == AL_POSITION   ? c->listener.position
                    : parameter == AL_VELOCITY ? c->listener.velocity
                                               : nullptr;
    if (target == nullptr) return AL_SetError(AL_INVALID_ENUM);
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void alListenerf(uint32_t parameter, float value) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    if (parameter != AL_GAIN) return AL_SetError(AL_INVALID_ENUM);
    if (!(value >= 0.0f)) return AL_SetError(AL_INVALID_VALUE);
    c->listener.gain = value;
}

void alListenerfv(uint32_t parameter, const float* values) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    if (values == nullptr) return AL_SetError(AL_INVALID_VALUE);
    switch (parameter) {
        case AL_POSITION:
        case AL_VELOCITY:
            alListener3f(parameter, values[0], values[1], values[2]);
            break;
        case AL_GAIN:
            alListenerf(parameter, values[0]);
            break;
        case AL_ORIENTATION:
            for (int i = 0; i < 3; ++i) {
                c->listener.forward[i] = values[i];
                c->listener.up[i] = values[3 + i];
            }
            break;
        default:
            AL_SetError(AL_INVALID_ENUM);
            break;
    }
}

void alDistanceModel(uint32_t model) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    if (model != AL_NONE && (model < AL_INVERSE_DISTANCE || model > AL_EXPONENT_DISTANCE_CLAMPED))
        return AL_SetError(AL_INVALID_VALUE);
    c->distanceModel = model;
}
