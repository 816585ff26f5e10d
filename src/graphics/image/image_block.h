// Pixel blocks handed between the image code and its callers: memory from
// the engine's memory manager, released with MemFree when the owner goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/memory_manager.h"

struct ImageBlockFree {
    void operator()(uint8_t* p) const { MemFree(p); }
};
using ImageBlock = std::unique_ptr<uint8_t[], ImageBlockFree>;

// A zero-filled block of n bytes; empty when the manager gives none.
inline ImageBlock ImageBlock_Alloc(std::size_t n) {
    return ImageBlock(static_cast<uint8_t*>(MemAlloc(n == 0 ? 1 : n, __FILE__, __LINE__, true)));
}

// The largest side a decoded image may have: no texture of the device is
// larger, and it keeps a few bytes of a damaged header from asking for
// gigabytes.
inline constexpr int32_t kImageMaxSide = 16384;

// The most bytes one decoded image may take (RGBA): a small file can
// announce a huge picture, and a game stalls for seconds filling it.
inline constexpr int64_t kImageMaxBytes = int64_t(256) << 20;

// True when a decoder may allocate width x height RGBA pixels; decoders ask
// before they decode.
inline bool Image_SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
           width * height * 4 <= kImageMaxBytes;
}
// Image_SizeAllowed, with a debug-output line naming the refused size of an
// image that has pixels but too many of them.
bool Image_SizeAllowedOrReport(int64_t width, int64_t height);
