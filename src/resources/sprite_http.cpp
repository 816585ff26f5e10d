#include "resources/sprite_http.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ds/ds_helpers.h"
#include "graphics/image/bitmap.h"
#include "platform/http.h"
#include "platform/request_context.h"
#include "resources/background.h"
#include "resources/loader_services.h"
#include "resources/sprite.h"
#include "resources/sprite_image.h"
#include "resources/sprite_runtime.h"

namespace {

// The asynchronous image-loaded event.
constexpr int kImageLoadedEvent = 60;

// Decodes the answer into the slot the request names; false when there is
// nothing to decode into or no decoder accepts it.
bool Decode(const ImageUrlRequest& r, const uint8_t* data, size_t size, const char* url) {
    const bool removeBackground = (r.flags & kImageUrlRemoveBackground) != 0;
    const bool smooth = (r.flags & kImageUrlSmooth) != 0;
    const bool exists = r.background ? Background_Exists(r.index) : Sprite_Exists(r.index);
    if (!exists) return false;
    DecodedImage image;
    if (!SpriteImage_Decode(data, size, ImageOrder::ByMagicOnly, &image)) {
        Loader_DebugOutput("Failed to decode data in Sprite_Add %s\n", url);
        return false;
    }
    if (r.background) {
        std::unique_ptr<BitmapLoader> loader =
            BitmapLoader_CreateFromRGBA(image.rgba.data(), image.width, image.height);
        std::unique_ptr<IBitmap> bitmap = loader ? loader->GetBitmap(0) : nullptr;
        if (!bitmap) return false;
        Background_Data(r.index)->CreateFromBitmap(*bitmap, removeBackground, smooth, (r.flags & kImageUrlPreload) != 0,
                                                   !removeBackground);
        return true;
    }
    CSprite* s = Sprite_Data(r.index);
    s->LoadFromPixels(image.rgba.data(), image.width, image.height, r.frames, (r.flags & kImageUrlPrecise) != 0,
                      removeBackground, smooth, r.xorigin, r.yorigin, !removeBackground);
    Sprite_MarkInstancesDirty(r.index);
    return true;
}

// Runs in the asynchronous-event pass when the download has ended. "status"
// is 0 only when an image arrived and decoded into its slot: an HTTP error
// page or bytes that are no image are a failure (-1) like no bytes at all.
int Loaded(HTTP_REQ_CONTEXT* c, void* user, int* outMapId) {
    const auto* r = static_cast<const ImageUrlRequest*>(user);
    const int32_t received = std::clamp<int32_t>(c->received.load(), 0, static_cast<int32_t>(c->data.size()));
    const int32_t httpStatus = c->httpStatus.load();
    bool decoded = false;
    if (r && httpStatus == 200 && received > 0)
        decoded = Decode(*r, c->data.data(), static_cast<size_t>(received), c->url.c_str());
    *outMapId = DSMap_CreateWithPairs(4, "filename", 0, c->url.c_str(), "id", r ? r->index : -1, nullptr, "http_status",
                                      httpStatus, nullptr, "status", decoded ? 0 : -1, nullptr);
    return kImageLoadedEvent;
}

void Cleanup(HTTP_REQ_CONTEXT* c) {
    std::unique_ptr<ImageUrlRequest> owned(static_cast<ImageUrlRequest*>(c->userData));
    c->userData = nullptr;
}

}  // namespace

bool ImageUrl_Is(const char* name) {
    return name && (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}

void ImageUrl_Start(const char* url, const ImageUrlRequest& request) {
    Http_SetErrorTrace(true);
    auto owned = std::make_unique<ImageUrlRequest>(request);
    Http_Get(url, Loaded, Cleanup, owned.release());
}
