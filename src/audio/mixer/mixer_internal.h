// Helpers shared by the mixer's own files: the current context held under
// its lock, and look-ups of buffers and sources by id.
#pragma once

#include <cstdint>

#include "audio/mixer/al_types.h"

// Holds the current context's lock for a scope; context() is null when no
// context is current (and nothing is locked).
class CurrentContextLock {
  public:
    CurrentContextLock();
    ~CurrentContextLock();
    CurrentContextLock(const CurrentContextLock&) = delete;
    CurrentContextLock& operator=(const CurrentContextLock&) = delete;
    ALCcontext* context() const { return m_context; }

  private:
    ALCcontext* m_context;
};

ALbuffer* Mixer_FindBuffer(ALCcontext& context, uint32_t id);
ALsource* Mixer_FindSource(ALCcontext& context, uint32_t id);
