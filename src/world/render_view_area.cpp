// Pointing cameras at room rectangles, with a small cache of the matrices
// built for recent rectangles (most frames ask for the same few), and the
// window's size from the room's views.
#include <algorithm>
#include <cmath>
#include <memory>

#include "graphics/graphics.h"
#include "platform/matrix.h"
#include "platform/window.h"
#include "resources/room.h"
#include "vm/vm.h"
#include "world/camera.h"
#include "world/render_pass.h"
#include "world/run.h"

namespace {

constexpr int kCacheEntries = 16;

struct CacheEntry {
    int64_t stamp = -1;  // -1: empty
    std::unique_ptr<CCamera> camera;
};
// The cache and the frame stamp that ages its entries; Reset() at shut-down
// leaves it empty, as at process start.
struct ViewAreaCache {
    CacheEntry entries[kCacheEntries];
    // Starts at 0 and only counts up between resets, so a filled entry never carries the -1 that
    // marks an empty one.
    int64_t frameStamp = 0;

    void Reset() {
        for (CacheEntry& e : entries) {
            e.stamp = -1;
            e.camera.reset();
        }
        frameStamp = 0;
    }
};
ViewAreaCache g_Cache;

// A difference equal to the tolerance still matches, so a hit may hand back a rectangle that
// differs by that much from the one asked for.
bool Near(float a, float b) { return std::fabs(static_cast<double>(a) - static_cast<double>(b)) <= g_MathEpsilon; }

CacheEntry* FindCached(float x, float y, float w, float h, float angle) {
    for (CacheEntry& e : g_Cache.entries) {
        if (e.stamp == -1 || !e.camera) continue;
        const CCamera& c = *e.camera;
        if (Near(c.m_viewHeight, h) && Near(c.m_viewWidth, w) && Near(c.m_viewX, x) && Near(c.m_viewY, y) &&
            Near(c.m_angle, angle))
            return &e;
    }
    return nullptr;
}

// Empty slots go first, then the one with the lowest stamp. Entries used in the same frame share a
// stamp, and the earliest in the array wins a tie: stamps 7, 5, 5 give the second.
CacheEntry& SlotToFill() {
    for (CacheEntry& e : g_Cache.entries)
        if (e.stamp == -1) return e;
    CacheEntry* oldest = &g_Cache.entries[0];
    for (CacheEntry& e : g_Cache.entries)
        if (e.stamp < oldest->stamp) oldest = &e;
    return *oldest;
}

}  // namespace

void Room_AdvanceViewAreaStamp() { ++g_Cache.frameStamp; }

void Room_ClearViewAreaCache() { g_Cache.Reset(); }

int Room_ViewAreaCacheCount() {
    int n = 0;
    for (const CacheEntry& e : g_Cache.entries) n += e.stamp != -1 ? 1 : 0;
    return n;
}

void Room_SetViewArea(float x, float y, float w, float h, float angle, int32_t id) {
    CCamera* camera = Camera_Manager().GetCamera(id);
    if (!camera) return;
    if (camera->Is2D()) {
        // A hit takes the current stamp, which keeps a rectangle that is asked for every frame
        // from being the oldest and so replaced.
        if (CacheEntry* hit = FindCached(x, y, w, h, angle)) {
            hit->stamp = g_Cache.frameStamp;
            camera->CopyView(*hit->camera);
            camera->Apply();
            return;
        }
        camera->m_viewX = x;
        camera->m_viewY = y;
        camera->m_viewWidth = w;
        camera->m_viewHeight = h;
        camera->m_angle = angle;
        // The view is built around the rectangle's centre: x 100 with width 640 gives 420.
        camera->BuildOrthoView(x + w / 2, y + h / 2);
        camera->Apply();
        CacheEntry& slot = SlotToFill();
        // A slot that is being replaced keeps its camera object and just has the view copied over
        // it.
        if (!slot.camera) slot.camera = std::make_unique<CCamera>();
        slot.camera->CopyView(*camera);
        slot.stamp = g_Cache.frameStamp;
        return;
    }
    // Degrees to radians. For a 640 by 480 area the eye sits at z -640 looking at the centre on z
    // 0, and the ratio passed is -0.75; a width of 0 passes 0 instead of dividing.
    const float a = angle * 0.017453292f;
    const float eye[3] = {x + w / 2, y + h / 2, -w}, at[3] = {x + w / 2, y + h / 2, 0};
    const float up[3] = {std::sin(-a), std::cos(-a), 0};
    float view[16], projection[16];
    Matrix_LookAt(view, eye, at, up);
    Matrix_Perspective(projection, 1, w != 0 ? -h / w : 0, 1, 32000);
    camera->SetViewMat(view);
    camera->SetProjMat(projection);
    camera->Apply();
    camera->m_viewX = x;
    camera->m_viewY = y;
    camera->m_viewWidth = w;
    camera->m_viewHeight = h;
    camera->m_angle = angle;
    Graphics_SetViewBounds(x, y, w, h, angle);
}

void Room_FitWindowToViews() {
    const CRoom* room = Run_Room;
    if (!room) return;
    int32_t width = room->fields.width, height = room->fields.height;
    if (room->fields.viewsEnabled) {
        // Ports are measured from the window's origin, so views ending at 640 and 960 need a width
        // of 960. With views enabled but none visible the size stays 8 by 8.
        width = height = 8;
        for (const CRoomView& v : room->fields.views) {
            if (!v.visible) continue;
            width = std::max(width, v.xport + v.wport);
            height = std::max(height, v.yport + v.hport);
        }
    }
    const WindowState& window = Window_State();
    width = std::min(width, window.clientWidth);
    height = std::min(height, window.clientHeight);
    if (width != Window_GetAppliedWidth() || height != Window_GetAppliedHeight())
        Graphics_SetScreenViewport(width, height);
}
