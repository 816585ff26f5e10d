/*
 * Draws two text-and-box views of live audio state through the callbacks in the canvas. One walks
 * the sources of the current mixer context, the other follows the watched Ogg sync group and its
 * channels. Both print their rows through one printf-style helper and share the drawing of buffer
 * queues. Each takes the context lock before it touches a source or its queue.
 */
#include "audio/engine/debug_view.h"

#include <cstdarg>
#include <cstdio>

#include "audio/engine/engine_state.h"
#include "audio/engine/ogg_decoder.h"
#include "audio/engine/ogg_audio.h"
#include "audio/engine/sync_group.h"
#include "audio/mixer/mixer_internal.h"

namespace {

constexpr uint32_t kOutline = 0x0FF00000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kMarker = 0xFFFF0000;

void Text(const AudioDebugCanvas& canvas, int32_t x, int32_t y, uint32_t colour, bool outlined, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void Text(const AudioDebugCanvas& canvas, int32_t x, int32_t y, uint32_t colour, bool outlined, const char* format,
          ...) {
    // Longer lines are cut to 511 characters plus the terminator, so a long file name cannot
    // overrun the array.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    canvas.text(x, y, line, colour, kOutline, outlined);
}

// States other than playing and paused share the last colour; sources still in the initial state
// are skipped before their colour is chosen.
uint32_t RowColour(uint32_t state) {
    if (state == AL_PLAYING) return 0xFFFFFFFF;
    if (state == AL_PAUSED) return 0xFF00FFFF;
    return 0xFF0000FF;
}

// Buffer boxes from the queue head, the current one marked at its read
// position; the next box starts 105 further right.
void DrawQueue(const AudioDebugCanvas& canvas, const ALbuffer* head, const ALbuffer* current, uint32_t position,
               int32_t x, int32_t y, int32_t height, uint32_t colour) {
    for (const ALbuffer* b = head; b; b = b->queueNext, x += 105) {
        canvas.fillRect(x, y, 100, height, colour);
        Text(canvas, x + 40, y, kMarker, false, "%d", static_cast<int>(b->id));
        // The marker is the read position as a share of the 100-wide box: frame 22050 of 44100
        // lands at x + 50. The product is taken in 64 bits because a long buffer's position times
        // 100 can exceed 32 bits, and the frame test keeps an empty buffer from dividing by zero.
        if (b == current && b->frames > 0)
            canvas.fillRect(x + static_cast<int32_t>(static_cast<uint64_t>(position) * 100 / b->frames), y, 1, height,
                            kMarker);
    }
}

}  // namespace

void DrawAudioDebug(const AudioDebugCanvas& canvas) {
    const int32_t w3 = canvas.textWidth("MMM");
    const int32_t w5 = canvas.textWidth("MMMMM");
    const int32_t w8 = canvas.textWidth("MMMMMMMM");
    // Held until the function returns, because the loop follows raw source and buffer pointers the
    // whole way.
    CurrentContextLock held;
    const ALCcontext* context = held.context();
    if (!context) return;
    const int32_t line = canvas.lineHeight();
    Text(canvas, 10, 100, kWhite, true, "Audio Debug!");
    Text(canvas, 10, 100 + line, kWhite, true, "Active Sources");
    int32_t y = 100 + 2 * line;
    const AudioEngine& e = Engine();
    for (const auto& source : context->sources) {
        const ALsource& s = *source;
        if (s.state == AL_INITIAL) continue;
        const uint32_t colour = RowColour(s.state);
        const size_t entry = static_cast<size_t>(s.id) - 1;
        // Source ids count from 1 while voice entries count from 0, so source 1 belongs to entry
        // 0. The test for id 0 matters because the subtraction would wrap. Without a voice in use
        // the row shows -1 and "none", yet its queue is still drawn.
        const bool voice = s.id > 0 && entry < e.voices.size() && e.voices[entry]->inUse;
        const ALbuffer* current = voice ? s.currentBuffer : nullptr;
        Text(canvas, 10, y, colour, true, "%d", static_cast<int>(s.id));
        Text(canvas, w3 + 10, y, colour, true, "%d", current ? static_cast<int>(current->id) : -1);
        Text(canvas, 2 * w3 + 10, y, colour, true, "%d", s.buffersProcessed);
        Text(canvas, 3 * w3 + 10, y, colour, true, "%d", s.buffersQueued);
        // Shown as a whole number scaled by 65536, so a gain of 0.5 prints as 32768.
        Text(canvas, 4 * w3 + 10, y, colour, true, "%d", static_cast<int>(s.mixedGain * 65536.0f));
        Text(canvas, 4 * w3 + w5 + 10, y, colour, true, "%-10s", current ? current->name.c_str() : "none");
        Text(canvas, 4 * w3 + w5 + 2 * w8 + 10, y, colour, true, "%08x", s.readPosition);
        DrawQueue(canvas, s.queueHead, s.currentBuffer, s.readPosition, 4 * w3 + w5 + 3 * w8 + 10, y, line, colour);
        y += line;
    }
}

void Audio_DrawSyncGroupDebug(const AudioDebugCanvas& canvas) {
    COggAudio& ogg = OggAudio();
    if (ogg.debugGroup == -1) return;
    int32_t used = 0;
    for (const auto& g : ogg.groups)
        if (g) ++used;
    const int32_t line = canvas.lineHeight();
    int32_t y = 100;
    OggSyncThread* group = ogg.Group(ogg.debugGroup);
    // The chosen number may have no group behind it; then just the count of existing groups is
    // shown.
    if (!group) {
        Text(canvas, 10, y, kWhite, true, "Audio Sync Count %d", used);
        return;
    }
    Text(canvas, 10, y, kWhite, true, "Audio Sync Count %d Debug %d, %d channels, %d fails", used, ogg.debugGroup,
         group->SoundsAdded(), group->Restarts());
    y += line;
    {
        // This lock ends with the block, so the channel rows below, which may have to read Ogg
        // details, do not hold up the mixer.
        CurrentContextLock held;
        ALCcontext* context = held.context();
        const ALsource* source = context ? Mixer_FindSource(*context, group->Source()) : nullptr;
        int32_t queued = 0;
        if (source) {
            // The head is passed as the current buffer too, so the marker falls in the first box.
            DrawQueue(canvas, source->queueHead, source->queueHead, source->readPosition, 10, y, line, kWhite);
            queued = source->buffersQueued;
        }
        y += line;
        Text(canvas, 10, y, kWhite, true, "%d buffers queued", queued);
        y += line;
    }
    // The smaller of the two numbers keeps the channel index within the group's capacity.
    const int32_t count = group->SoundsAdded() < group->Capacity() ? group->SoundsAdded() : group->Capacity();
    for (int32_t i = 0; i < count; ++i, y += line) {
        SOggChannel* c = group->Channel(i);
        // The requested sound is written by the main thread only.
        CAudioSound* sound = c->requested;
        // A sample rate of 0 means the stream details are not known yet, so they are read before
        // the row uses them.
        if (sound && sound->sampleRate <= 0) Audio_ReadOggInfo(*sound);
        const int64_t total = sound ? sound->totalFrames : 0;
        const int64_t queuedFrames = group->FramesQueued();
        // The last figure is the position within the repeating sound: 250000 frames queued of a
        // 100000-frame sound shows 50000. An unknown length shows 0 instead of dividing by zero.
        Text(canvas, 10, y, kWhite, true, "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", i,
             sound ? sound->fileName.c_str() : "NULL", static_cast<long long>(group->FramesQueued() > 0 ? total : 0),
             sound ? sound->channels : 0, sound && sound->sampleRate > 0 ? sound->sampleRate : 44100,
             static_cast<long long>(total), static_cast<long long>(total > 0 ? queuedFrames % total : 0));
    }
}
