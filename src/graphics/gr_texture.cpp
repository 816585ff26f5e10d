/*
 * Manages texture records and their device objects, the eight texture stages and the stack of
 * render targets. A record holds its size and either pixels, encoded source data or a
 * render-target mark; the device object is made from these on demand by GR_Texture_Ensure and can
 * be dropped and made again. Binding a stage or applying targets goes through that call, and a
 * stage with nothing usable shows the white texture. Stages and stack hold plain pointers, so a
 * record must be taken out of both before it dies, which its destructor does through
 * GR_Texture_Flush.
 */
#include "graphics/gr_texture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/image/image_decode.h"
#include "graphics/state_manager.h"
#include "graphics/texture_groups.h"
#include "graphics/vertex_batch.h"
#include "platform/console.h"
#include "vm/errors.h"

namespace {

// Larger sides are refused before any device call.
constexpr int32_t kMaxAllowableDimension = 16384;

// Every live record, for the flush-all (not owning). Never destroyed: the
// records are owned by tables of other files too (the texture table), whose
// globals the process's exit may destroy after this file's, and each
// record's destructor still takes itself out of this list.
std::vector<GR_Texture*>& All() {
    static auto* all = new std::vector<GR_Texture*>();
    return *all;
}

// One level of the stack. The pointers don't own their records, and depth is the same record as
// colour slot 0 when set by GR_SetRenderTarget.
struct TargetEntry {
    GR_Texture* colour[4] = {};
    GR_Texture* depth = nullptr;
};

// The device's own textures, what each stage shows, the largest side the
// device takes and the render-target stack. Reset() at shut-down leaves the
// values of process start for the next device.
struct TextureDeviceState {
    std::unique_ptr<GR_Texture> white;
    std::unique_ptr<GR_Texture> backBuffer;
    // Null means the stage shows the white texture, whether nothing was asked for or the texture
    // couldn't be made.
    GR_Texture* stages[8] = {};
    int32_t binds = 0;
    int32_t maxTextureSize = 2048;
    // Set while a caller's own limit is in force; GR_InitMaxTextureSize then leaves maxTextureSize
    // alone.
    bool maxSizeFixed = false;
    TargetEntry targets[kRenderTargetStackTop + 1];
    int top = 0;

    // The textures go first, one at a time: their destructors still look
    // through the stack and the stages.
    void Reset() {
        white.reset();
        backBuffer.reset();
        ResetTargets();
        binds = 0;
        maxTextureSize = 2048;
        maxSizeFixed = false;
    }
    void ResetTargets() {
        for (TargetEntry& e : targets) e = TargetEntry{};
        top = 0;
        for (GR_Texture*& s : stages) s = nullptr;
    }
};
TextureDeviceState g_T;

// Records must be created here to be seen by GR_Texture_FlushAll. The raw pointer in the list
// stays valid until the destructor removes it.
std::unique_ptr<GR_Texture> NewRecord() {
    auto t = std::make_unique<GR_Texture>();
    All().push_back(t.get());
    return t;
}

void BindDevice(int stage, GR_Texture* t, int mipMode) {
    GR_Texture* shown = t;
    // Has to run before the stage is recorded: making the texture again under another mip mode
    // goes through GR_Texture_ReleaseD3D, which clears the stages that hold it.
    if (shown && !GR_Texture_Ensure(shown, mipMode)) shown = nullptr;
    if (!shown) {
        g_T.stages[stage] = nullptr;
        shown = g_T.white.get();
        if (shown) GR_Texture_Ensure(shown);
    } else {
        g_T.stages[stage] = t;
    }
    // A multisampled target shows what was drawn into it so far.
    if (shown) gl::Resolve(&shown->device);
    gl::BindTexture(stage, shown ? &shown->device : nullptr);
    GR_StateManager_SetStageBound(stage, true);
    ++g_T.binds;
}

// 16-bit B5G6R5 pixels (blue in the low bits) widened to RGBA.
std::vector<uint8_t> WidenB5G6R5(const uint8_t* p, int32_t w, int32_t h) {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<uint8_t> out(n * 4u);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = static_cast<uint32_t>(p[i * 2]) | static_cast<uint32_t>(p[i * 2 + 1]) << 8;
        const uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // The top bits are repeated in the low bits so that full intensity stays full: 31 becomes
        // 248 | 7 = 255, where a plain shift would stop at 248. A middle value of 16 becomes 128 |
        // 4 = 132.
        out[i * 4] = static_cast<uint8_t>((r << 3) | (r >> 2));
        out[i * 4 + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
        out[i * 4 + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
        out[i * 4 + 3] = 255;
    }
    return out;
}

// The next mip level from the previous one: 2 x 2 averages, or pair
// averages along the pixel sequence when the previous level is one pixel
// wide or high. Each byte is averaged on its own and truncated.
void NextLevel(const uint8_t* prev, int32_t pw, int32_t ph, uint8_t* out, int32_t nw, int32_t nh) {
    // A level one pixel wide or high has no second column or row to average, so pixels 2i and 2i +
    // 1 are paired instead: 1 x 8 gives 4 pixels. The previous level must have at least two
    // pixels.
    if (pw == 1 || ph == 1) {
        const int32_t n = nw * nh;
        for (int32_t i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) {
                const uint32_t a = prev[static_cast<size_t>(2 * i) * 4u + static_cast<size_t>(c)];
                const uint32_t b = prev[static_cast<size_t>(2 * i + 1) * 4u + static_cast<size_t>(c)];
                out[static_cast<size_t>(i) * 4u + static_cast<size_t>(c)] = static_cast<uint8_t>((a + b) >> 1);
            }
        return;
    }
    auto px = [prev, pw](int32_t x, int32_t y, int c) {
        return static_cast<uint32_t>(
            prev[(static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x)) * 4u +
                 static_cast<size_t>(c)]);
    };
    for (int32_t y = 0; y < nh; ++y)
        for (int32_t x = 0; x < nw; ++x)
            for (int c = 0; c < 4; ++c) {
                // With an odd side the last column or row is left out: a width of 5 gives 2, which
                // reads columns 0 to 3. Channel values 10, 11, 11 and 11 sum to 43 and give 10.
                const uint32_t s = px(2 * x, 2 * y, c) + px(2 * x + 1, 2 * y, c) + px(2 * x, 2 * y + 1, c) +
                                   px(2 * x + 1, 2 * y + 1, c);
                out[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4u +
                    static_cast<size_t>(c)] = static_cast<uint8_t>(s >> 2);
            }
}

// Makes the device objects of a record under a mip mode.
bool SetupDevice(GR_Texture* t, int mipMode) {
    if (t->width > kMaxAllowableDimension || t->height > kMaxAllowableDimension) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "Attempting to create a texture of size %d x %d in SetupD3DTexture, this is bigger than the "
                      "maximum allowable dimension (%d)\n",
                      t->width, t->height, kMaxAllowableDimension);
        ShowErrorMessage(text);
        return false;
    }
    int32_t w = t->width, h = t->height;
    const uint8_t* pixels = nullptr;
    bool decoded = false;
    bool target = false;
    std::vector<uint8_t> widened;
    // Source data comes before stored pixels, and only a record with neither can become a render
    // target.
    if (t->source) {
        RawImageHeader raw;
        if (RawImage_Parse(t->source, t->sourceSize, &raw)) {
            // The size in the raw header replaces the record's size for the upload, as the size
            // from the PNG decoder does below.
            w = raw.width;
            h = raw.height;
            if (raw.pixelSize == 2) {
                widened = WidenB5G6R5(raw.pixels, w, h);
                pixels = widened.data();
            } else {
                pixels = raw.pixels;
            }
        } else if (Image_IsPng(t->source, t->sourceSize)) {
            pixels = PNG_Decode(t->source, t->sourceSize, &w, &h, true);
            decoded = pixels != nullptr;
        }
        // A source that gives no pixels makes no texture.
        if (!pixels) return false;
    } else if (!t->pixels.empty()) {
        pixels = t->pixels.data();
    } else {
        target = t->renderTarget;
    }
    // Render targets and formats whose pixel size isn't 4 get a single level under every mip mode.
    t->mayHaveMips = GR_GetFormatPixelSize(t->format) == 4 && !target;
    int32_t levels = 1;
    // A chain needs kMipOn, or kMipIfAllowed on a record that carries kTexMipsAllowed; otherwise
    // levels stays 1.
    if (t->mayHaveMips && (mipMode == kMipOn || (mipMode == kMipIfAllowed && (t->flags & kTexMipsAllowed) != 0)))
        levels = GR_MipLevelCount(w, h, t->mipLevels);
    const bool made = gl::CreateTexture(&t->device, w, h, target ? nullptr : pixels, target, target && t->depth, levels,
                                        target ? GR_Display().multisampleCount : 0);
    if (made && levels > 1 && pixels) {
        // Two buffers take turns, because the level just written is the input of the next one and
        // must stay intact while that is built.
        std::vector<uint8_t> a, b;
        const uint8_t* prev = pixels;
        int32_t pw = w, ph = h;
        std::vector<uint8_t>* out = &a;
        for (int32_t level = 1; level < levels; ++level) {
            // Sides halve rounding down but never below 1, so 5 x 3 goes to 2 x 1 and then 1 x 1.
            const int32_t nw = pw > 1 ? pw / 2 : 1, nh = ph > 1 ? ph / 2 : 1;
            out->assign(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4u, 0);
            NextLevel(prev, pw, ph, out->data(), nw, nh);
            gl::WriteTextureLevel(&t->device, level, nw, nh, out->data());
            prev = out->data();
            pw = nw;
            ph = nh;
            out = out == &a ? &b : &a;
            if (pw == 1 && ph == 1) break;
        }
        t->mipChainBuilt = true;
    } else {
        t->mipChainBuilt = false;
    }
    // The decoder's pixels are the input for both the upload and the first mip level, so they're
    // released only here. This comes before the failure return so that a failed creation releases
    // them too.
    if (decoded) PNG_ReleaseDecoded();
    if (!made) return false;
    t->flags |= kTexDeviceMade;
    if (t->source) Texture_LogEvent(t->textureId, t->width, t->height, "unpacked");
    return true;
}

}  // namespace

GR_Texture::~GR_Texture() {
    // Comes first so that the batch, the target stack and the stages drop their pointers while the
    // record is still whole.
    GR_Texture_Flush(this);
    auto& all = All();
    const auto at = std::find(all.begin(), all.end(), this);
    if (at != all.end()) all.erase(at);
}

// ---- creation -----------------------------------------------------------------------

std::unique_ptr<GR_Texture> GR_Texture_Create(int32_t width, int32_t height, int32_t mipLevels, uint32_t flags,
                                              int32_t format) {
    auto t = NewRecord();
    t->format = format;
    if (flags & kCreateMipsAllowed) t->flags |= kTexMipsAllowed;
    if (flags & kCreateKeep) t->flags |= kTexKeepOnFlushAll;
    // A size of zero or less still gives a record, but one without pixels or a target mark.
    // GR_Texture_CreateBlank returns null for such a size.
    if (width <= 0 || height <= 0) return t;
    if (flags & kCreateRenderTarget) {
        // Targets keep the exact size asked for, while other textures are rounded up below: 100 x
        // 60 becomes 128 x 64.
        t->width = width;
        t->height = height;
        t->renderTarget = true;
        t->depth = (flags & kCreateDepth) != 0;
        return t;
    }
    t->width = GR_RoundUpToPowerOfTwo(width);
    t->height = GR_RoundUpToPowerOfTwo(height);
    t->mipLevels = mipLevels;
    // Zeroed, so power-of-two padding never uploads stale memory.
    t->pixels.assign(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4u, 0);
    return t;
}

std::unique_ptr<GR_Texture> GR_Texture_CreateFromRGBA(const uint8_t* pixels, int32_t width, int32_t height,
                                                      int32_t* widthOut, int32_t* heightOut) {
    auto t = GR_Texture_Create(width, height, 0, 0, kTexFormatRGBA);
    if (widthOut) *widthOut = t->width;
    if (heightOut) *heightOut = t->height;
    // Rounding stops at the largest allowed side, so the texture can be smaller than the image: a
    // width of 3000 under a limit of 2048 gives 2048. Nothing is copied then and the pixels stay
    // zero.
    if (pixels && width > 0 && height > 0 && t->width >= width && t->height >= height) {
        const int32_t w = t->width, h = t->height;
        auto at = [&t, w](int32_t x, int32_t y) {
            return &t->pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u];
        };
        auto src = [pixels, width](int32_t x, int32_t y) {
            return pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
        };
        for (int32_t r = 0; r < height; ++r) {
            std::memcpy(at(0, r), src(0, r), static_cast<size_t>(width) * 4u);
            // Repeats the last pixel of the row once in the padding, so that filtering at the
            // image's edge blends with the same colour and not with the zeroed padding. For a
            // 3-wide image in a 4-wide texture, column 3 copies column 2.
            if (width < w) std::memcpy(at(width, r), src(width - 1, r), 4u);
        }
        // The same for the bottom edge, and the corner pixel is filled as well when both sides are
        // padded.
        if (height < h) {
            std::memcpy(at(0, height), src(0, height - 1), static_cast<size_t>(width) * 4u);
            if (width < w) std::memcpy(at(width, height), src(width - 1, height - 1), 4u);
        }
    }
    return t;
}

std::unique_ptr<GR_Texture> GR_Texture_CreateFromImageData(const uint8_t* data, size_t size, bool copy) {
    // Null is returned for missing data and for data that is neither a raw image nor a PNG.
    if (!data) return nullptr;
    RawImageHeader raw;
    const bool isRaw = RawImage_Parse(data, size, &raw);
    if (!isRaw && !Image_IsPng(data, size)) return nullptr;
    auto t = NewRecord();
    if (copy) {
        t->ownedSource.assign(data, data + size);
        t->source = t->ownedSource.data();
    } else {
        // Without a copy the caller must keep the data alive as long as the record, since
        // SetupDevice reads it again each time the device texture is made.
        t->source = data;
    }
    t->sourceSize = size;
    if (isRaw) {
        t->width = raw.width;
        t->height = raw.height;
        t->format = raw.pixelSize == 2 ? kTexFormatB5G6R5 : kTexFormatRGBA;
        return t;
    }
    // Stays 1 x 1 when the PNG's size can't be read; the record is still returned.
    t->width = 1;
    t->height = 1;
    int32_t w = 0, h = 0;
    if (PNG_GetSize(data, size, &w, &h)) {
        t->width = w;
        t->height = h;
        t->format = kTexFormatRGBA;
    } else {
        DebugConsole().Output("an error occured\n");
    }
    return t;
}

std::unique_ptr<GR_Texture> GR_Texture_CreateBlank(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto t = NewRecord();
    t->format = kTexFormatRGBA;
    t->width = width;
    t->height = height;
    // Uses the exact size, without the rounding to a power of two that GR_Texture_Create does.
    t->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    return t;
}

std::unique_ptr<GR_Texture> GR_Texture_CreateTarget(int32_t width, int32_t height, bool depth) {
    if (width <= 0 || height <= 0) return nullptr;
    auto t = GR_Texture_Create(width, height, 0, kCreateRenderTarget | (depth ? kCreateDepth : 0u), kTexFormatRGBA);
    // The result isn't checked: without a context the record is returned all the same, and a later
    // bind or target change makes its device texture.
    GR_Texture_Ensure(t.get());
    return t;
}

bool GR_Texture_Ensure(GR_Texture* t, int mipMode) {
    if (!t) return false;
    if (t->device.name) {
        // Remakes the texture only when its mip chain doesn't suit the mode; kMipNoPreference
        // accepts what is there. A render target never has a chain and never may have one, so it
        // isn't remade here and keeps what was drawn into it.
        const bool remake =
            (mipMode == kMipOn && t->mayHaveMips && !t->mipChainBuilt) || (mipMode == kMipOff && t->mipChainBuilt) ||
            (mipMode == kMipIfAllowed && (t->flags & kTexMipsAllowed) && t->mayHaveMips && !t->mipChainBuilt);
        if (!remake) return true;
        GR_Texture_ReleaseD3D(t);
    }
    if (!gl::HasContext()) return false;
    return SetupDevice(t, mipMode);
}

void GR_Texture_ReleaseD3D(GR_Texture* t) {
    if (!t || !t->device.name) return;
    t->flags &= ~kTexDeviceMade;
    // Only the bookkeeping is cleared; the stage isn't bound to white here. The record's pixels or
    // source stay, so GR_Texture_Ensure can make the device texture again.
    for (GR_Texture*& s : g_T.stages)
        if (s == t) s = nullptr;
    gl::DestroyTexture(&t->device);
    t->mipChainBuilt = false;
}

void GR_Texture_Flush(GR_Texture* t) {
    if (!t) return;
    if (t->device.name) Texture_LogEvent(t->textureId, t->width, t->height, "flushed");
    // The batch lets go of the texture before its device object is destroyed. The record is then
    // taken out of every level of the target stack, not just the current one.
    GR_Batch_ForgetTexture(t);
    GR_RemoveRenderTarget(t);
    GR_Texture_ReleaseD3D(t);
}

void GR_Texture_ReleaseDevice(GR_Texture* t) { GR_Texture_Flush(t); }

bool GR_Texture_Free(std::unique_ptr<GR_Texture>& texture) {
    GR_Texture* t = texture.get();
    if (!t) return true;
    GR_Batch_ForgetTexture(t);
    // A colour target on any level of the stack can't be freed: the call reports an error, returns
    // false and leaves the caller's pointer as it was. The back buffer texture is exempt and is
    // simply taken off the stack below.
    if (t != g_T.backBuffer.get()) {
        for (int i = 0; i <= g_T.top; ++i)
            for (GR_Texture* c : g_T.targets[i].colour)
                if (c == t) {
                    Error_ReportRuntime(
                        "Cannot free this surface - call surface_reset_target before calling surface_free\n", false);
                    return false;
                }
    }
    GR_RemoveRenderTarget(t);
    // Binds white in its place while the record still exists, so the device isn't left showing a
    // texture that is about to be deleted.
    for (int s = 0; s < 8; ++s)
        if (g_T.stages[s] == t) GR_SetTextureStage(s, nullptr, false);
    texture.reset();
    return true;
}

void GR_Texture_FlushAll(bool all) {
    const std::vector<GR_Texture*> records = All();
    for (GR_Texture* t : records)
        if (all || (t->flags & kTexKeepOnFlushAll) == 0) GR_Texture_Flush(t);
    // Flushing takes textures off the target stack, so the device is given the targets that
    // remain. A flush of everything leaves this to the caller.
    if (!all) GR_ApplyRenderTargets();
}

// ---- sizes ---------------------------------------------------------------------------

void GR_InitMaxTextureSize() {
    if (g_T.maxSizeFixed) return;
    const int32_t device = gl::HasContext() ? gl::Info().maxTextureSize : 0;
    // A device that reports 32768 is held to 16384, and 2048 is used when there is no context to
    // ask.
    g_T.maxTextureSize = device > 0 ? std::min(device, kMaxAllowableDimension) : 2048;
}

int32_t GR_GetMaxTextureSize() { return g_T.maxTextureSize; }

void GR_SetMaxTextureSize(int32_t size) {
    // Zero or a negative size lifts the caller's limit and goes back to the device's.
    g_T.maxSizeFixed = size > 0;
    if (g_T.maxSizeFixed) {
        g_T.maxTextureSize = size;
    } else {
        GR_InitMaxTextureSize();
    }
}

int32_t GR_RoundUpToPowerOfTwo(int32_t n) {
    const int32_t max = g_T.maxTextureSize;
    if (max < 1) return max;
    // The counter is 64 bits wide so that doubling can't overflow near the top of the int32_t
    // range. With a limit of 2048, 100 gives 128 and 3000 gives 2048; a value of 1 or less gives
    // 1.
    for (int64_t p = 1; p <= max; p <<= 1)
        if (p >= n) return static_cast<int32_t>(p);
    return max;
}

// An unlisted format gives 0, which SetupDevice treats as unable to have mips.
int32_t GR_GetFormatPixelSize(int32_t format) {
    switch (format) {
        case 6:
        case 10:
            return 4;
        case 9:
        case 11:
            return 2;
        default:
            return 0;
    }
}

int32_t GR_MipLevelCount(int32_t width, int32_t height, int32_t mipLevels) {
    int32_t side = std::max(width, height), count = 1;
    while (side > 1) {
        side /= 2;
        ++count;
    }
    // mipLevels counts the levels after the base, and 0 asks for the full chain. For 256 x 64 the
    // full chain has 9 levels, and mipLevels 1 cuts it to 2.
    if (mipLevels > 0) count = std::min(count, mipLevels + 1);
    return count;
}

// ---- default textures -----------------------------------------------------------

void GR_InitDefaultTextures() {
    GR_FreeDefaultTextures();
    GR_InitMaxTextureSize();
    const int32_t size = std::max(GR_RoundUpToPowerOfTwo(16), 1);
    g_T.white = GR_Texture_Create(size, size, 1, 0, kTexFormatRGBA);
    // The white block covers the texture; WriteBlock-style repeats fill any
    // larger rounding with the same white.
    std::fill(g_T.white->pixels.begin(), g_T.white->pixels.end(), uint8_t{0xFF});
    // The pixels must be filled before this call, which is where they're uploaded.
    GR_Texture_Ensure(g_T.white.get());
    GR_ResizeBackBufferTexture();
}

void GR_FreeDefaultTextures() {
    for (std::unique_ptr<GR_Texture>* t : {&g_T.white, &g_T.backBuffer}) {
        if (!*t) continue;
        t->reset();
    }
}

GR_Texture* GR_WhiteTexture() { return g_T.white.get(); }
GR_Texture* GR_BackBufferTexture() { return g_T.backBuffer.get(); }

void GR_ResizeBackBufferTexture() {
    if (g_T.backBuffer) {
        // Destroys the old texture before the new one is made; its destructor also clears it from
        // the target stack and the stages.
        g_T.backBuffer.reset();
    }
    // A window with no client area still gets a 1 x 1 target, since GR_Texture_Create makes no
    // target from a zero size.
    const int32_t w = std::max(1, GR_Display().clientWidth);
    const int32_t h = std::max(1, GR_Display().clientHeight);
    g_T.backBuffer = GR_Texture_Create(w, h, 1, kCreateRenderTarget | kCreateDepth | kCreateKeep, kTexFormatRGBA);
    GR_Texture_Ensure(g_T.backBuffer.get());
}

// ---- stages ---------------------------------------------------------------------------

void GR_SetTextureStage(int stage, GR_Texture* t, bool force) {
    if (stage < 0 || stage > 7) return;
    if (!force) {
        // Binding the same texture again is skipped, but null always goes on, because a null entry
        // only says that the stage shows white.
        if (g_T.stages[stage] == t && t) return;
        // Sampling a texture while drawing into it is undefined in OpenGL, so a current target is
        // refused with a message and the stage keeps what it had. Force skips this check and the
        // one above.
        if (t && g_T.top > 0) {
            if (g_T.targets[g_T.top].depth == t) {
                DebugConsole().Output("Trying to set texture that is also bound as depth buffer - bailing...\n");
                return;
            }
            for (GR_Texture* c : g_T.targets[g_T.top].colour)
                if (c == t) {
                    DebugConsole().Output("Trying to set texture that is also bound as surface - bailing...\n");
                    return;
                }
        }
    }
    if (!gl::HasContext()) return;
    // This is the wanted value, so a mip setting not yet applied to the device already decides
    // whether the texture needs a chain.
    const int mipMode = static_cast<int>(GPUState().GetSamplerState(stage, kSF_MipEnable));
    BindDevice(stage, t, mipMode);
}

void GR_SetTexture(int stage, GR_Texture* t) { GR_SetTextureStage(stage, t, false); }

void GR_ResetTextureStages() {
    if (!gl::HasContext()) return;
    for (int i = 0; i < 8; ++i) BindDevice(i, nullptr, kMipNoPreference);
}

GR_Texture* GR_GetStageTexture(int stage) { return stage >= 0 && stage < 8 ? g_T.stages[stage] : nullptr; }

int32_t GR_TakeTextureBindCount() {
    const int32_t n = g_T.binds;
    g_T.binds = 0;
    return n;
}

// ---- render-target stack ---------------------------------------------------------------

bool GR_PushRenderTargets() {
    if (g_T.top >= kRenderTargetStackTop) return false;
    ++g_T.top;
    // The new level starts as a copy of the current one, so the device's targets don't change and
    // need no call.
    g_T.targets[g_T.top] = g_T.targets[g_T.top - 1];
    return true;
}

bool GR_PopRenderTargets() {
    // The batch is flushed while the old targets are still set, so what it holds is drawn into
    // them. GR_SetRenderTarget keeps the same order.
    GR_Batch_Flush();
    if (g_T.top > 0) --g_T.top;
    GR_ApplyRenderTargets();
    return true;
}

bool GR_SetRenderTarget(int slot, GR_Texture* t) {
    GR_Batch_Flush();
    if (slot < 0 || slot > 3) return false;
    g_T.targets[g_T.top].colour[slot] = t;
    // Slot 0 decides the depth buffer too, so clearing slot 0 also clears the depth; slots 1 to 3
    // leave it alone.
    if (slot == 0) g_T.targets[g_T.top].depth = t;
    GR_ApplyRenderTargets();
    return true;
}

// Changes only the stack; the device keeps its targets until GR_ApplyRenderTargets runs.
void GR_RemoveRenderTarget(GR_Texture* t) {
    if (!t) return;
    for (int i = 0; i <= g_T.top; ++i) {
        for (GR_Texture*& c : g_T.targets[i].colour)
            if (c == t) c = nullptr;
        if (g_T.targets[i].depth == t) g_T.targets[i].depth = nullptr;
    }
}

void GR_ApplyRenderTargets() {
    if (!gl::HasContext()) return;
    gl::Texture* colour[4] = {};
    for (int slot = 0; slot < 4; ++slot) {
        GR_Texture* c = g_T.targets[g_T.top].colour[slot];
        // A target that can't be made is passed to the device as null but stays on the stack, so a
        // later call tries again.
        if (c && GR_Texture_Ensure(c)) {
            for (int s = 0; s < 8; ++s)
                if (g_T.stages[s] == c) BindDevice(s, nullptr, kMipNoPreference);
            colour[slot] = &c->device;
        }
    }
    GR_Texture* depth = g_T.targets[g_T.top].depth;
    gl::SetTargets(colour, depth && GR_Texture_Ensure(depth) ? &depth->device : nullptr);
}

GR_Texture* GR_GetRenderTarget(int slot) { return slot >= 0 && slot < 4 ? g_T.targets[g_T.top].colour[slot] : nullptr; }
int GR_RenderTargetDepth() { return g_T.top; }

void GR_ResetRenderTargetStack() { g_T.ResetTargets(); }

void GR_ResetTextureDevice() { g_T.Reset(); }
