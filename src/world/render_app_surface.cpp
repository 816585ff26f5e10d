// The application surface: made (or resized) before a frame draws into it,
// and put on the back buffer, letterboxed when the window keeps the aspect
// ratio.
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "graphics/vertex_batch.h"
#include "platform/display_state.h"
#include "world/render_pass.h"
#include "world/run_state.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// Switched off for the copy so the surface replaces what is under it: cull
// mode, z test, lighting, fog, blending, alpha test, stencil.
constexpr int kCopyStatesOff[] = {kRS_CullMode,    kRS_ZTestEnable,     kRS_Lighting,     kRS_FogEnable,
                                  kRS_BlendEnable, kRS_AlphaTestEnable, kRS_StencilEnable};

int32_t Prepare() {
    DisplayState& d = Graphics_Display();
    if (!d.appSurfaceEnabled) {
        d.appSurfaceWidth = d.backBufferWidth;
        d.appSurfaceHeight = d.backBufferHeight;
        if (ApplicationSurface_Id >= 0 && Surface_Exists(ApplicationSurface_Id))
            Surface_Free(ApplicationSurface_Id, true);
        ApplicationSurface_Id = kApplicationSurfaceNone;
        d.appSurfaceInUse = false;
        return -1;
    }
    if (!d.appSurfaceInUse && d.appSurfaceStoredWidth > 0 && d.appSurfaceStoredHeight > 0) {
        d.appSurfaceWidth = d.appSurfaceStoredWidth;
        d.appSurfaceHeight = d.appSurfaceStoredHeight;
    }
    d.appSurfaceInUse = true;
    int32_t id = ApplicationSurface_Id;
    if (id < 0 || !Surface_Exists(id)) {
        if (d.appSurfaceWidth < 1 || d.appSurfaceHeight < 1) return -1;
        id = Surface_CreateApplication(d.appSurfaceWidth, d.appSurfaceHeight);
        if (id < 0) return -1;
    }
    int32_t w = 0, h = 0;
    if (Surface_TakeApplicationResize(&w, &h) && w > 0 && h > 0 && !Surface_Resize(id, w, h)) {
        // The old texture is gone with a failed resize: make it again next frame.
        Surface_Free(id, true);
        ApplicationSurface_Id = kApplicationSurfaceNone;
        return -1;
    }
    d.appSurfaceWidth = Surface_GetWidth(id);
    d.appSurfaceHeight = Surface_GetHeight(id);
    return id;
}

}  // namespace

int32_t Room_PrepareApplicationSurface() {
    const int32_t id = Prepare();
    // Scripts read the surface's id through the application_surface variable.
    Run_GameState().applicationSurface = ApplicationSurface_Id;
    return id;
}

void Room_DrawApplicationSurface(int32_t surface, float x, float y, float width, float height, bool keepAspect,
                                 bool resetStates) {
    GR_Batch_Flush();
    if (Surface_GetTexture(surface) < 0) return;
    CGPUState& state = GPUState();
    if (resetStates) {
        state.Push();
        for (int index : kCopyStatesOff) state.SetRenderState(index, 0);
    }
    AspectRect r{0, 0, width, height};
    if (keepAspect)
        r = Room_KeepAspectRect(static_cast<float>(Surface_GetWidth(surface)),
                                static_cast<float>(Surface_GetHeight(surface)), width, height);
    if (!Surface_CopyOntoTarget(surface, x + r.x, y + r.y, r.width, r.height))
        Surface_DrawStretched(surface, x + r.x, y + r.y, r.width, r.height, kWhite, 1.0f);
    GR_Batch_Flush();
    if (resetStates) {
        state.Pop();
        state.ApplyAll();
    }
}
