/*
 * Keeps a table from surface ids to records that each name a texture, and a stack that remembers
 * where drawing went before a surface became the target. Freeing one surface flushes the batch and
 * pops that stack if the surface is a current target. Setting a target on slot 0 pushes the
 * targets, viewport and view, and resetting pops them, so the two calls must pair up. The draw
 * functions look the record up and pass its texture to the whole-texture draws, turning degrees
 * into radians on the way.
 */
#include "graphics/surface.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "graphics/backend.h"
#include "graphics/camera_host.h"
#include "graphics/display.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "platform/console.h"
#include "vm/errors.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

// Filled by Surface_SetTarget on slot 0 and read back by Surface_ResetTarget. It holds the state
// from before the switch, so unwinding from the top leads back to the state before the first push.
struct StackEntry {
    int32_t viewport[4];
    // The active camera's view when one was active in a version-2 game,
    // else the plain view area (in camera.area).
    bool hadCamera;
    // When no camera was active, its area is the one member the reset reads.
    CameraViewState camera;
    bool userOrtho;
    // Compared with the current targets on reset, to tell whether the device has anything to pop.
    int32_t targets[4];
};

// Every surface of the run, the application surface's size and pending
// resize, the current targets and the target stack. Reset() when the
// textures go leaves the values of process start: a game that ended with a
// target set must not hand the next run a stack it never pushed, nor a
// current target that makes its first surface_set_target() a no-op.
struct SurfaceState {
    // Ids to records; an id may stay present with no record.
    std::map<int32_t, std::unique_ptr<CSurface>> map;
    // Where the search for a new id starts. It does not go back when a surface is freed, so a
    // stale id does not come to mean another surface before Reset().
    int32_t nextId = 0;
    // Kept apart from the record: a released application surface reports 1 x 1 from here, while
    // its record says 0 x 0.
    int32_t appWidth = -1, appHeight = -1;
    int32_t current[4] = {-1, -1, -1, -1};
    bool appResizePending = false;
    int32_t appPendingWidth = 0, appPendingHeight = 0;
    StackEntry stack[kSurfaceStackSize] = {};
    int32_t depth = 0;

    void Reset() {
        map.clear();
        nextId = 0;
        appWidth = appHeight = -1;
        std::fill(std::begin(current), std::end(current), -1);
        appResizePending = false;
        appPendingWidth = appPendingHeight = 0;
        // The entries keep their old contents, which nothing reads at depth 0, since a push fills
        // its entry first.
        depth = 0;
    }
};
SurfaceState g_S;

bool SurfaceDeviceReady() { return GR_Display().deviceReady; }

void NoteAppSize(int32_t id, int32_t w, int32_t h) {
    if (id != ApplicationSurface_Id) return;
    g_S.appWidth = w;
    g_S.appHeight = h;
}

bool IsCurrentTarget(int32_t id) {
    // An empty slot holds -1, so -1 itself matches; Release looks for a record before it asks.
    return std::find(std::begin(g_S.current), std::end(g_S.current), id) != std::end(g_S.current);
}

int32_t CreateWith(int32_t width, int32_t height, int32_t id, bool special, int32_t format) {
    if (id < 0) {
        id = g_S.nextId;
        // Steps over ids that have a live record; an id present with an empty record may be taken.
        for (auto at = g_S.map.find(id); at != g_S.map.end() && at->second; at = g_S.map.find(id)) ++id;
        g_S.nextId = id + 1;
        auto record = std::make_unique<CSurface>();
        record->id = id;
        g_S.map[id] = std::move(record);
    } else {
        const auto at = g_S.map.find(id);
        // A caller cannot choose a fresh id: one given explicitly must already have a record.
        if (at == g_S.map.end() || !at->second) return -1;
    }
    const int32_t texture = Texture_CreateBlank(width, height, true, special, format);
    if (texture < 0) {
        NoteAppSize(id, 1, 1);
        // The record goes even when the id existed before, so a resize whose new texture fails
        // ends with the surface gone.
        g_S.map.erase(id);
        return -1;
    }
    CSurface* s = g_S.map[id].get();
    // Any earlier texture id is overwritten without being freed, so a caller that reuses an id
    // releases the old texture first, as Surface_Resize does.
    s->textureId = texture;
    s->width = width;
    s->height = height;
    NoteAppSize(id, width, height);
    return id;
}

// Frees the surface's texture, popping the target stack once first when
// the surface is one of the current targets.
CSurface* Release(int32_t id) {
    CSurface* s = Surface_Find(id);
    if (!s) return nullptr;
    // The pop comes before the free, so that the device has left the texture by the time it goes
    // away.
    if (IsCurrentTarget(id)) Surface_ResetTarget();
    Texture_Free(s->textureId);
    return s;
}

}  // namespace

int32_t Surface_Create(int32_t width, int32_t height, int32_t id) { return CreateWith(width, height, id, false, 0); }

int32_t Surface_CreateSpecial(int32_t width, int32_t height, int32_t id, int32_t format) {
    return CreateWith(width, height, id, true, format);
}

bool Surface_Exists(int32_t id) { return Surface_Find(id) != nullptr; }

CSurface* Surface_Find(int32_t id) {
    const auto at = g_S.map.find(id);
    return at == g_S.map.end() ? nullptr : at->second.get();
}

int32_t Surface_GetWidth(int32_t id) {
    if (id == ApplicationSurface_Id && Surface_Exists(id)) return g_S.appWidth;
    const CSurface* s = Surface_Find(id);
    return s ? s->width : -1;
}

int32_t Surface_GetHeight(int32_t id) {
    if (id == ApplicationSurface_Id && Surface_Exists(id)) return g_S.appHeight;
    const CSurface* s = Surface_Find(id);
    return s ? s->height : -1;
}

int32_t Surface_GetTexture(int32_t id) {
    const CSurface* s = Surface_Find(id);
    return s ? s->textureId : -1;
}

void Surface_Free(int32_t id, bool force) {
    if (id == ApplicationSurface_Id && !force) return;
    // Queued vertices may still draw with this texture or into it, so they go out before it is
    // freed.
    GR_Batch_Flush();
    Release(id);
    g_S.map.erase(id);
}

void Surface_FreeAll() {
    for (auto& [id, s] : g_S.map) {
        if (!s) continue;
        // The pop changes the stack and the current targets but not the map, so the loop's
        // iterators stay valid.
        if (IsCurrentTarget(id)) Surface_ResetTarget();
        Texture_Free(s->textureId);
    }
    g_S.map.clear();
    ApplicationSurface_Id = kApplicationSurfaceNone;
}

bool Surface_ReleaseTexture(int32_t id) {
    GR_Batch_Flush();
    CSurface* s = Release(id);
    if (!s) return false;
    // The record stays, so the id still exists and Surface_Create can give it a new texture.
    s->textureId = -1;
    s->width = 0;
    s->height = 0;
    NoteAppSize(id, 1, 1);
    return true;
}

bool Surface_Resize(int32_t id, int32_t width, int32_t height) {
    // Saved stack entries count too: Release pops one level at most, and a deeper entry would
    // later bring back a surface whose texture had been replaced.
    if (Surface_IsTarget(id)) {
        Error_ReportRuntime(
            "Surface in use via surface_set_target(). It can not be resized until it has been removed from the "
            "surface stack.",
            true);
        return false;
    }
    return Surface_ReleaseTexture(id) && Surface_Create(width, height, id) >= 0;
}

bool Surface_IsTarget(int32_t id) {
    if (IsCurrentTarget(id)) return true;
    for (int32_t i = 0; i < g_S.depth; ++i)
        for (int32_t t : g_S.stack[i].targets)
            if (t == id) return true;
    return false;
}

int32_t Surface_GetTarget() { return g_S.current[0]; }

int32_t Surface_GetTargetExt(int32_t slot) { return slot >= 0 && slot <= 3 ? g_S.current[slot] : -1; }

bool Surface_SetTarget(int32_t slot, int32_t id) {
    if (slot < 0 || slot > 3) return false;
    // Choosing the surface that is already set still pushes an entry on slot 0, so that its reset
    // has something to pop, but the device is left alone.
    const bool changes = id != g_S.current[slot];
    if (changes) {
        if (!SurfaceDeviceReady()) return false;
        // What is queued so far belongs to the old target.
        GR_Batch_Flush();
    }
    CSurface* s = Surface_Find(id);
    if (!s) {
        Error_ReportRuntime("Trying to set a surface target that does not exist.", true);
        return false;
    }
    GR_Texture* texture = Texture_GetGRTexture(s->textureId);
    if (!texture) return false;
    // Checked for the other slots as well, although they push nothing.
    if (g_S.depth >= kSurfaceStackSize) {
        Error_ReportRuntime(
            "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().", true);
        return false;
    }
    if (slot != 0) {
        // Slots 1 to 3 are saved and restored with the entry that slot 0 pushes, so they have no
        // entry of their own.
        if (!changes) return true;
        g_S.current[slot] = id;
        return GR_SetRenderTarget(slot, texture);
    }
    StackEntry& e = g_S.stack[g_S.depth];
    GR_GetViewport(e.viewport);
    const GraphicsCameraHost& cameras = Graphics_CameraHost();
    e.hadCamera = Graphics_Version2() && cameras.getActive && cameras.getActive(&e.camera);
    // Gives the reset a plain view area to go back to when no camera filled one in.
    if (!e.hadCamera) Graphics_GetViewArea(e.camera.area);
    e.userOrtho = Graphics_GetUserOrtho();
    // Copied before current[0] changes. From no targets, setting surface 5 twice saves {-1, -1,
    // -1, -1}, then {5, -1, -1, -1}. The first reset finds no difference and skips the device; the
    // second finds slot 0 changed and pops it.
    std::copy(std::begin(g_S.current), std::end(g_S.current), e.targets);
    ++g_S.depth;
    if (changes) {
        if (!GR_PushRenderTargets()) {
            // Takes the new entry back, so this stack does not run one ahead of the device's.
            --g_S.depth;
            Error_ReportRuntime(
                "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().", true);
            return false;
        }
        if (!GR_SetRenderTarget(0, texture)) return false;
        // Drawing now covers the whole surface, with one unit per pixel and the origin at its top
        // left.
        Graphics_SetViewport(0, 0, s->width, s->height);
        const auto w = static_cast<float>(s->width), h = static_cast<float>(s->height);
        if (Graphics_Version2() && cameras.setDefaultArea)
            cameras.setDefaultArea(0, 0, w, h, 0);
        else
            Graphics_SetViewArea(0, 0, w, h, 0);
        g_S.current[0] = id;
        Graphics_InvalidateCullBounds();
    }
    return true;
}

bool Surface_ResetTarget() {
    if (g_S.depth == 0) {
        Error_ReportRuntime("Unbalanced surface stack. you are trying to pop a surface that has not been set.", true);
        return false;
    }
    const StackEntry& e = g_S.stack[g_S.depth - 1];
    bool changed = false;
    for (int slot = 3; slot >= 0; --slot) {
        if (g_S.current[slot] == e.targets[slot]) continue;
        // Leaving here or on a failed pop keeps the entry on the stack, so the reset can be tried
        // again.
        if (!SurfaceDeviceReady()) return false;
        GR_Batch_Flush();
        if (!GR_PopRenderTargets()) return false;
        changed = true;
        // One device pop covers all four slots, so the first difference is enough.
        break;
    }
    --g_S.depth;
    std::copy(std::begin(e.targets), std::end(e.targets), g_S.current);
    Graphics_SetUserOrtho(e.userOrtho);
    const GraphicsCameraHost& cameras = Graphics_CameraHost();
    const float* area = e.camera.area;
    // The depth is already lowered, so this holds when the outermost surface has just been popped.
    if (g_S.depth == 0 && cameras.inGuiPass && cameras.inGuiPass()) {
        // The GUI events draw in GUI space, whatever the surface set up. A
        // camera made active only for the surface is let go, and the view
        // bounds the GUI culls against come back.
        if (!e.hadCamera && Graphics_Version2() && cameras.clearActive) cameras.clearActive();
        Graphics_SetViewBounds(area[0], area[1], area[2], area[3], area[4]);
        if (cameras.setGuiProjection) cameras.setGuiProjection();
        Graphics_InvalidateCullBounds();
    } else if (changed) {
        Graphics_SetViewport(e.viewport[0], e.viewport[1], e.viewport[2], e.viewport[3]);
        // The camera's own state brings its view back; the plain area is for the case without one.
        if (e.hadCamera && cameras.restoreActive) {
            cameras.restoreActive(e.camera);
        } else {
            // No camera was active: the one the surface made active goes.
            if (Graphics_Version2() && cameras.clearActive) cameras.clearActive();
            Graphics_SetViewArea(area[0], area[1], area[2], area[3], area[4]);
        }
        Graphics_InvalidateCullBounds();
    }
    return true;
}

int32_t Surface_StackDepth() { return g_S.depth; }

std::vector<uint8_t> Surface_GrabPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!SurfaceDeviceReady() || width <= 0 || height <= 0) return {};
    // The block must be addressable: width x height x 4 bytes within 2^31.
    if (static_cast<int64_t>(width) * static_cast<int64_t>(height) > (int64_t{1} << 29)) return {};
    // Draws still in the batch must reach the surface before its pixels are read.
    GR_Batch_Flush();
    GR_Texture* t = Texture_GetGRTexture(Surface_GetTexture(id));
    if (!t) return {};
    // Such a request is logged but still carried out. The sums are 64-bit because x + width could
    // overflow an int32_t.
    if (x < 0 || y < 0 || int64_t{x} + width > t->width || int64_t{y} + height > t->height)
        DebugConsole().Output("Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x, y,
                              width, height);
    std::vector<uint8_t> block = GR_Texture_ReadPixels(t, x, y, width, height);
    // A rectangle wholly outside reads nothing: all transparent black.
    if (block.empty()) block.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    return block;
}

int32_t Surface_CreateApplication(int32_t width, int32_t height) {
    const int32_t id = Surface_Create(width, height, -1);
    ApplicationSurface_Id = id < 0 ? kApplicationSurfaceNone : id;
    // CreateWith compared the new id with the previous application surface, so the size is noted
    // again now that the id is in place.
    NoteAppSize(id, width, height);
    return id;
}

void Surface_RequestApplicationResize(int32_t width, int32_t height) {
    // A later request replaces one not yet taken.
    g_S.appPendingWidth = width;
    g_S.appPendingHeight = height;
    g_S.appResizePending = true;
}

bool Surface_TakeApplicationResize(int32_t* width, int32_t* height) {
    if (!g_S.appResizePending) return false;
    g_S.appResizePending = false;
    *width = g_S.appPendingWidth;
    *height = g_S.appPendingHeight;
    return true;
}

void Surface_ClearMap() {
    g_S.Reset();
    ApplicationSurface_Id = kApplicationSurfaceNone;
}

int32_t Surface_CountForDebug() {
    int32_t n = 0;
    for (const auto& [id, s] : g_S.map)
        if (s) ++n;
    return n;
}

// ---- drawing -------------------------------------------------------------------------

void Surface_DrawSimple(int32_t id, float x, float y) {
    // An id without a record draws nothing and raises no error.
    if (const CSurface* s = Surface_Find(id)) Texture_DrawSimple(s->textureId, x, y);
}

void Surface_Draw(int32_t id, float x, float y, float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    if (const CSurface* s = Surface_Find(id))
        Texture_Draw(s->textureId, 0, 0, x, y, xScale, yScale, angle * kDegToRad, colour, alpha);
}

void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha) {
    const CSurface* s = Surface_Find(id);
    // A released surface has a size of 0, which would be divided by below. Stretching a 64-wide
    // surface to 128 gives a scale of 2.
    if (!s || width <= 0 || height <= 0 || s->width < 1 || s->height < 1) return;
    Texture_Draw(s->textureId, 0, 0, x, y, width / static_cast<float>(s->width), height / static_cast<float>(s->height),
                 0, colour, alpha);
}

bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha) {
    const CSurface* s = Surface_Find(id);
    if (!s) {
        // Unlike the other draws here, this one reports a missing surface and returns a result.
        Error_ReportRuntime("Trying to use non-existing surface.", false);
        return false;
    }
    return Texture_DrawPart(s->textureId, left, top, width, height, x, y, xScale, yScale, 0, colour, alpha);
}

void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                         float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    if (const CSurface* s = Surface_Find(id))
        Texture_DrawGeneral(s->textureId, left, top, width, height, x, y, xScale, yScale, angle * kDegToRad, c1, c2, c3,
                            c4, alpha);
}

void Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool tileH, bool tileV, float viewX,
                       float viewY, float viewWidth, float viewHeight, uint32_t colour, float alpha) {
    if (const CSurface* s = Surface_Find(id))
        Texture_DrawTiled(s->textureId, 0, 0, x, y, xScale, yScale, tileH, tileV, viewX, viewY, viewWidth, viewHeight,
                          colour, alpha);
}
