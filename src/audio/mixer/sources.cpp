// Sources: generation and re-use, play state, buffer queues and parameters.
#include <algorithm>
#include <cmath>

#include "audio/mixer/al_api.h"
#include "audio/mixer/mixer_internal.h"
#include "platform/clock.h"

// Keeps the sources of the current context and carries out the calls that create, play, queue, set
// and read them. The entry points hold a CurrentContextLock while they work and do nothing without
// a context; this lookup takes no lock, so its caller must hold one, and it gives null for an id
// that isn't live. Sources move between the context's live list and its free list, keeping their
// id and state. Queued buffers are chained through links stored in the buffers themselves, so a
// buffer can belong to one queue only. Stopping marks the whole queue as processed, which is what
// lets the buffers be unqueued.
ALsource* Mixer_FindSource(ALCcontext& context, uint32_t id) {
    for (auto& s : context.sources)
        if (s->id == id) return s.get();
    return nullptr;
}

// Deleted sources are used again first, the latest one before the others, and a new one is made
// only when none is free.
void alGenSources(int32_t n, uint32_t* ids) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr || ids == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<ALsource> s;
        if (!c->freeSources.empty()) {
            // A deleted source comes back exactly as it was deleted.
            s = std::move(c->freeSources.back());
            c->freeSources.pop_back();
        } else {
            s = std::make_unique<ALsource>();
            // The counter only goes forward and a recycled source keeps its number, so new ids
            // don't collide with those on the free list.
            s->id = c->nextSourceId++;
        }
        // The id has to be read before the move below empties s.
        ids[i] = s->id;
        c->sources.push_back(std::move(s));
    }
}

// Unknown ids, and the second mention of a repeated id, are skipped without an error.
void alDeleteSources(int32_t n, const uint32_t* ids) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr || ids == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        auto it = std::find_if(c->sources.begin(), c->sources.end(), [&](auto& s) { return s->id == ids[i]; });
        if (it == c->sources.end()) continue;
        // The source moves to the free list with its queue still linked, which is why queueing a
        // buffer also looks through that list. The erase then removes only the emptied pointer.
        c->freeSources.push_back(std::move(*it));
        c->sources.erase(it);
    }
}

namespace {
// Resumes a paused source where it stood; from any other state, playing included, it starts again
// at frame 0. The caller holds the context lock.
void Play(ALCcontext& c, ALsource& s) {
    // Saved first because the next line overwrites the state that decides between resuming and
    // restarting.
    const uint32_t old = s.state;
    s.state = AL_PLAYING;
    // Every play takes the context's mask afresh, replacing one set earlier through
    // alSourceSetListenerMask.
    s.listenerMask = c.playListenerMask;
    s.startTime = Timing_Time();
    s.paramsDirty = true;
    if (old != AL_PAUSED) {
        s.readPosition = 0;
        s.fraction = 0;
    }
    s.delayedFrames = 0;
}
}  // namespace

void alSourcePlay(uint32_t id) { alSourcePlayv(1, &id); }

// The whole list starts under one lock. An unknown id records an error and the remaining ones
// still play.
void alSourcePlayv(int32_t n, const uint32_t* ids) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr || ids == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        ALsource* s = Mixer_FindSource(*c, ids[i]);
        if (s == nullptr) {
            AL_SetError(AL_INVALID_NAME);
            continue;
        }
        Play(*c, *s);
    }
}

void alSourcePause(uint32_t id) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    ALsource* s = Mixer_FindSource(*held.context(), id);
    if (s == nullptr) return AL_SetError(AL_INVALID_NAME);
    s->state = AL_PAUSED;
}

void alSourceStop(uint32_t id) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    ALsource* s = Mixer_FindSource(*held.context(), id);
    if (s == nullptr) return AL_SetError(AL_INVALID_NAME);
    s->state = AL_STOPPED;
    // Counts every queued buffer as done, so alSourceUnqueueBuffers will hand all of them back
    // after a stop.
    s->buffersProcessed = s->buffersQueued;
}

// Appends buffers in the given order; ids of 0, unknown buffers and buffers already in a queue are
// passed over without an error.
void alSourceQueueBuffers(uint32_t id, int32_t n, const uint32_t* bufferIds) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    ALsource* s = Mixer_FindSource(*c, id);
    if (s == nullptr) return AL_SetError(AL_INVALID_NAME);
    for (int32_t i = 0; bufferIds != nullptr && i < n; ++i) {
        if (bufferIds[i] == 0) continue;
        ALbuffer* b = Mixer_FindBuffer(*c, bufferIds[i]);
        // A buffer is in one queue at a time: linking it twice would tie
        // the queue into a loop.
        if (b == nullptr || b->queuePrev != nullptr || b == s->queueHead) continue;
        // The head of a queue has no previous link, so the test above can't tell it from a free
        // buffer unless it heads this very source. Comparing with every other head, those of
        // deleted sources included, closes that gap.
        bool queuedElsewhere = false;
        for (auto& other : c->sources) queuedElsewhere = queuedElsewhere || other->queueHead == b;
        for (auto& other : c->freeSources) queuedElsewhere = queuedElsewhere || other->queueHead == b;
        if (queuedElsewhere) continue;
        b->queueNext = nullptr;
        b->queuePrev = s->queueTail;
        if (s->queueTail != nullptr)
            s->queueTail->queueNext = b;
        else
            s->queueHead = b;
        s->queueTail = b;
        ++s->buffersQueued;
    }
    // Only a source without a current buffer is pointed at the head; one that already has a buffer
    // keeps its place when more are added.
    if (s->currentBuffer == nullptr) s->currentBuffer = s->queueHead;
}

// Takes buffers from the head, oldest first, and writes their ids out in that order.
void alSourceUnqueueBuffers(uint32_t id, int32_t n, uint32_t* bufferIds) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    ALsource* s = Mixer_FindSource(*c, id);
    if (s == nullptr) return AL_SetError(AL_INVALID_NAME);
    // Asking for more than has been processed fails as a whole and removes nothing. A zero or
    // negative n passes and does nothing.
    if (n > s->buffersProcessed || (n > 0 && bufferIds == nullptr)) return AL_SetError(AL_INVALID_VALUE);
    for (int32_t i = 0; i < n && s->queueHead != nullptr; ++i) {
        ALbuffer* b = s->queueHead;
        s->queueHead = b->queueNext;
        if (s->queueHead != nullptr)
            s->queueHead->queuePrev = nullptr;
        else
            s->queueTail = nullptr;
        bufferIds[i] = b->id;
        // The source must not go on pointing at a buffer that has left its queue; the next queue
        // call can then choose the head again.
        if (s->currentBuffer == b) s->currentBuffer = nullptr;
        // Cleared links make the buffer acceptable to alSourceQueueBuffers again.
        b->queueNext = b->queuePrev = nullptr;
        // Both counts drop because only processed buffers leave: with 3 queued and 2 processed,
        // removing 2 leaves 1 and 0.
        --s->buffersQueued;
        --s->buffersProcessed;
    }
}

// Most cases only choose a field and check the range; the value is stored once at the end, so a
// refused value leaves the source unchanged. An unknown id returns without setting an error here,
// unlike in the play and queue calls.
void alSourcef(uint32_t id, uint32_t parameter, float value) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    ALsource* s = Mixer_FindSource(*held.context(), id);
    if (s == nullptr) return;
    // A NaN fails both comparisons and is refused by each range check.
    auto inRange = [value](float lo, float hi) { return value >= lo && value <= hi; };
    // The largest finite float, so an open-ended range still keeps infinity out.
    constexpr float kAny = 3.4028235e38f;
    float* target = nullptr;
    bool ok = true;
    switch (parameter) {
        case AL_CONE_INNER_ANGLE:
            ok = inRange(0, 360);
            target = &s->coneInnerAngle;
            break;
        case AL_CONE_OUTER_ANGLE:
            ok = inRange(0, 360);
            target = &s->coneOuterAngle;
            break;
        case AL_PITCH:
            if (!inRange(0, kAny)) return AL_SetError(AL_INVALID_VALUE);
            // Pitch 0 is accepted but stored as 0.001. This case returns by itself because the
            // stored value differs from the one passed.
            s->pitch = std::max(value, 0.001f);
            return;
        case AL_GAIN:
            ok = inRange(0, kAny);
            target = &s->gain;
            break;
        case AL_MIN_GAIN:
            ok = inRange(0, 1);
            target = &s->minGain;
            break;
        case AL_MAX_GAIN:
            ok = inRange(0, 1);
            target = &s->maxGain;
            break;
        case AL_REFERENCE_DISTANCE:
            ok = inRange(0, kAny);
            target = &s->referenceDistance;
            break;
        case AL_ROLLOFF_FACTOR:
            ok = inRange(0, kAny);
            target = &s->rolloffFactor;
            break;
        case AL_CONE_OUTER_GAIN:
            ok = inRange(0, 1);
            target = &s->coneOuterGain;
            break;
        case AL_MAX_DISTANCE:
            ok = inRange(0, kAny);
            target = &s->maxDistance;
            break;
        case AL_DOPPLER_FACTOR:
            ok = inRange(0, 1);
            target = &s->dopplerFactor;
            break;
        case AL_SEC_OFFSET:
        case AL_SAMPLE_OFFSET:
        case AL_BYTE_OFFSET: {
            if (!inRange(0, kAny)) return AL_SetError(AL_INVALID_VALUE);
            // Comes after the range check, so a negative offset is still an error, while a byte
            // offset or a source without a buffer leaves the position alone.
            if (s->currentBuffer == nullptr || parameter == AL_BYTE_OFFSET) return;
            // Seconds need the buffer's rate: 0.5 at 44100 gives frame 22050. Sample offsets are
            // frames already.
            const double frames = parameter == AL_SEC_OFFSET ? static_cast<double>(s->currentBuffer->frequency) * value
                                                             : static_cast<double>(value);
            // Converting a double beyond the 32-bit range is undefined in C++, so large offsets
            // stop at the highest value.
            s->readPosition = frames >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(frames);
            return;
        }
        // Must return here, since target is still null and would be written through below.
        default:
            return AL_SetError(AL_INVALID_ENUM);
    }
    if (!ok) return AL_SetError(AL_INVALID_VALUE);
    *target = value;
}

void alSourcei(uint32_t id, uint32_t parameter, int32_t value) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    ALsource* s = Mixer_FindSource(*c, id);
    if (s == nullptr) return;
    switch (parameter) {
        case AL_SOURCE_RELATIVE:
        case AL_LOOPING:
            if (value != 0 && value != 1) return AL_SetError(AL_INVALID_VALUE);
            (parameter == AL_LOOPING ? s->looping : s->relative) = value == 1;
            break;
        case AL_BUFFER: {
            // The buffer can be changed only before the first play or after a stop; a paused
            // source refuses too.
            if (s->state != AL_INITIAL && s->state != AL_STOPPED) return AL_SetError(AL_INVALID_VALUE);
            // An id that finds no buffer is treated like 0 and detaches the current one.
            ALbuffer* b = value == 0 ? nullptr : Mixer_FindBuffer(*c, static_cast<uint32_t>(value));
            s->currentBuffer = b;
            if (b != nullptr) {
                s->readPosition = b->loopStart;
            } else {
                s->readPosition = 0;
                s->buffersProcessed = 0;
            }
            break;
        }
        case AL_DISTANCE_MODEL:
            s->distanceModel = static_cast<uint32_t>(value);
            break;
        case AL_SOURCE_NO_PANNING:
            s->noPanning = value != 0;
            break;
        default:
            AL_SetError(AL_INVALID_ENUM);
            break;
    }
}

void alSource3f(uint32_t id, uint32_t parameter, float x, float y, float z) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    ALsource* s = Mixer_FindSource(*held.context(), id);
    if (s == nullptr) return;
    // One pointer selects which three-float field is written; the components are stored without a
    // range check.
    float* v = parameter == AL_POSITION    ? s->position
               : parameter == AL_DIRECTION ? s->direction
               : parameter == AL_VELOCITY  ? s->velocity
                                           : nullptr;
    if (v == nullptr) return AL_SetError(AL_INVALID_ENUM);
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

namespace {
// Offsets read back: only a playing or paused source has one.
uint32_t SampleOffset(const ALsource& s) {
    return (s.state == AL_PLAYING || s.state == AL_PAUSED) ? s.readPosition : 0;
}
float SecondOffset(const ALsource& s) {
    // The frequency test also keeps the division below from dividing by zero.
    if ((s.state != AL_PLAYING && s.state != AL_PAUSED) || s.currentBuffer == nullptr ||
        s.currentBuffer->frequency <= 0)
        return 0.0f;
    return static_cast<float>(s.readPosition) / static_cast<float>(s.currentBuffer->frequency);
}
// Serves both the float and the integer getter. Null means the parameter isn't a stored float, and
// alGetSourcef then tries the offsets.
const float* FloatParameter(const ALsource& s, uint32_t parameter) {
    switch (parameter) {
        case AL_DOPPLER_FACTOR:
            return &s.dopplerFactor;
        case AL_CONE_INNER_ANGLE:
            return &s.coneInnerAngle;
        case AL_CONE_OUTER_ANGLE:
            return &s.coneOuterAngle;
        case AL_PITCH:
            return &s.pitch;
        case AL_GAIN:
            // Reads mixedGain, while alSourcef writes gain, so a value read back can differ from
            // the one set.
            return &s.mixedGain;
        case AL_MIN_GAIN:
            return &s.minGain;
        case AL_MAX_GAIN:
            return &s.maxGain;
        case AL_REFERENCE_DISTANCE:
            return &s.referenceDistance;
        case AL_ROLLOFF_FACTOR:
            return &s.rolloffFactor;
        case AL_CONE_OUTER_GAIN:
            return &s.coneOuterGain;
        case AL_MAX_DISTANCE:
            return &s.maxDistance;
        default:
            return nullptr;
    }
}
// Drops the fraction toward zero, so -1.9 becomes -1, and clamps what an int can't hold.
int32_t TruncateToInt(float v) {
    // Written as a negated comparison so that NaN lands here as well instead of reaching the cast.
    if (!(v > -2147483648.0f)) return INT32_MIN;
    if (v >= 2147483647.0f) return INT32_MAX;
    return static_cast<int32_t>(v);
}
}  // namespace

// On any error, the caller's value is left as it was.
void alGetSourcef(uint32_t id, uint32_t parameter, float* value) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    if (value == nullptr) return AL_SetError(AL_INVALID_VALUE);
    ALsource* s = Mixer_FindSource(*held.context(), id);
    if (s == nullptr) return AL_SetError(AL_INVALID_NAME);
    if (const float* f = FloatParameter(*s, parameter))
        *value = *f;
    else if (parameter == AL_SEC_OFFSET)
        *value = SecondOffset(*s);
    else if (parameter == AL_SAMPLE_OFFSET)
        *value = static_cast<float>(SampleOffset(*s));
    else if (parameter == AL_BYTE_OFFSET)
        *value = 0.0f;
    else
        AL_SetError(AL_INVALID_ENUM);
}

void alGetSourcei(uint32_t id, uint32_t parameter, int32_t* value) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    if (value == nullptr) return AL_SetError(AL_INVALID_VALUE);
    ALsource* s = Mixer_FindSource(*held.context(), id);
    if (s == nullptr) return AL_SetError(AL_INVALID_NAME);
    switch (parameter) {
        case AL_SOURCE_RELATIVE:
            *value = s->relative ? 1 : 0;
            break;
        case AL_LOOPING:
            *value = s->looping ? 1 : 0;
            break;
        case AL_BUFFER:
            *value = s->currentBuffer != nullptr ? static_cast<int32_t>(s->currentBuffer->id) : 0;
            break;
        case AL_SOURCE_STATE:
            *value = static_cast<int32_t>(s->state);
            break;
        case AL_BUFFERS_QUEUED:
            *value = s->buffersQueued;
            break;
        case AL_BUFFERS_PROCESSED:
            *value = s->buffersProcessed;
            break;
        case AL_SOURCE_TYPE:
            *value = static_cast<int32_t>(s->sourceType);
            break;
        case AL_DISTANCE_MODEL:
            *value = static_cast<int32_t>(s->distanceModel);
            break;
        // Each parameter in this group has a field in FloatParameter, so its result can be
        // dereferenced. Adding one here without a case there would read through null.
        case AL_CONE_INNER_ANGLE:
        case AL_CONE_OUTER_ANGLE:
        case AL_REFERENCE_DISTANCE:
        case AL_ROLLOFF_FACTOR:
        case AL_MAX_DISTANCE:
        case AL_DOPPLER_FACTOR:
            *value = TruncateToInt(*FloatParameter(*s, parameter));
            break;
        case AL_SEC_OFFSET:
            *value = TruncateToInt(SecondOffset(*s));
            break;
        case AL_SAMPLE_OFFSET:
            *value = static_cast<int32_t>(SampleOffset(*s));
            break;
        case AL_BYTE_OFFSET:
            *value = 0;
            break;
        default:
            AL_SetError(AL_INVALID_ENUM);
            break;
    }
}

// Affects later plays only, since the mask is copied into a source when it starts.
void alSetPlayListenerMask(uint32_t mask) {
    CurrentContextLock held;
    if (held.context() != nullptr) held.context()->playListenerMask = mask;
}

void alSourceSetListenerMask(uint32_t id, uint32_t mask) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    ALsource* s = Mixer_FindSource(*held.context(), id);
    if (s == nullptr) return AL_SetError(AL_INVALID_NAME);
    // Takes effect on the source directly, but lasts only until its next play.
    s->listenerMask = mask;
}
