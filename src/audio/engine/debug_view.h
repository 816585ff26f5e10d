// The audio views of the on-screen debug overlay: the mixer's sources with
// their buffers, and the sync group the game chose to watch. The overlay
// hands in its own text and rectangle drawing; main thread only.
#pragma once

#include <cstdint>

struct AudioDebugCanvas {
    int32_t (*textWidth)(const char* text) = nullptr;
    int32_t (*lineHeight)() = nullptr;
    // Text at (x, y) in a colour; outlined in the outline colour when asked.
    void (*text)(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t outline, bool outlined) = nullptr;
    void (*fillRect)(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) = nullptr;
};

// One row per source of the current context that has started: its id, its
// current buffer, processed and queued counts, mixed gain, buffer name, read
// position and one box per queued buffer. Holds the context's lock while it
// draws, so the device thread waits.
void DrawAudioDebug(const AudioDebugCanvas& canvas);
// The watched sync group (audio_sync_group_debug): nothing while none is.
void Audio_DrawSyncGroupDebug(const AudioDebugCanvas& canvas);
