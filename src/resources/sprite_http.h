// Sprites and backgrounds loaded from http:// and https:// addresses. The
// download runs on an HTTP worker; when it ends, the asynchronous-event pass
// decodes the image into the slot (on the main thread) and raises the
// image-loaded event with a map of "filename", "id", "http_status" and
// "status" (0 when the image arrived and decoded, else -1). A slot deleted
// meanwhile is left alone.
#pragma once

#include <cstdint>

inline constexpr uint32_t kImageUrlPrecise = 1;
inline constexpr uint32_t kImageUrlRemoveBackground = 2;
inline constexpr uint32_t kImageUrlSmooth = 4;
inline constexpr uint32_t kImageUrlPreload = 8;

struct ImageUrlRequest {
    bool background = false;  // else a sprite
    int32_t index = -1;
    int32_t frames = 1;
    int32_t xorigin = 0, yorigin = 0;
    uint32_t flags = 0;  // kImageUrl* bits
};

// The name starts with "http://" or "https://" (case-sensitive).
bool ImageUrl_Is(const char* name);
// Starts the download for the request's slot (which must already exist).
void ImageUrl_Start(const char* url, const ImageUrlRequest& request);
