// The surface_* and draw_surface* built-ins.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "graphics/backend.h"
#include "graphics/d3d/d3d_host.h"
#include "graphics/builtins/graphic_handlers.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/image/png_write.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "platform/window.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"

namespace {

constexpr char kNoSurface[] = "Trying to use non-existing surface.";

// The surface, or null after reporting it missing.
CSurface* Need(int32_t id) {
    // Reporting the error does not stop the handler by itself, so callers must test for null and
    // return.
    CSurface* s = Surface_Find(id);
    if (!s) Error_ReportRuntime(kNoSurface, false);
    return s;
}

// Answers a texture handle as a pointer-kind value, not as a real. The old content is released
// first, since the raw setter is given only the new pointer. Scripts hand the value back to
// built-ins that read it with KXGPtrOrInt.
void SetResultPtrHandle(KXValue* result, int64_t handle) {
    KXValue_Release(result);
    KXValue_SetPtrRaw(result, reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
}

// Surfaces made, resized and freed show in the debugger's event list, for
// games with the version-2 features whose header leaves debugging on.
[[gnu::format(printf, 1, 2)]] void SurfaceEvent(const char* format, ...) {
    const VMResourcesHost& resources = VM_ResourcesHost();
    // A missing header hook counts the same as a zero byte, and both let events through; a
    // non-zero byte silences them.
    const bool quietHeader = resources.headerDebugByte == nullptr || resources.headerDebugByte() == 0;
    if (!Graphics_Version2() || !quietHeader || !ThreeD_Host().addDebugEvent) return;
    char text[512];
    va_list list;
    va_start(list, format);
    // vsnprintf cuts longer text to the 512-byte buffer and still ends it with a zero. The early
    // return above comes before va_start, so each started list is also ended.
    std::vsnprintf(text, sizeof text, format, list);
    va_end(list);
    ThreeD_Host().addDebugEvent(4, text);
}

uint32_t Colour(const KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }
float Real(const KXValue* args, int i) { return static_cast<float>(KXGR(args, i)); }

// The room the tiled draws cover: the current room when one runs.
void RoomArea(float* width, float* height) {
    // The sizes stay 0 when no hook is set, so a tiled draw then gets an empty area instead of
    // uninitialised numbers.
    int32_t w = 0, h = 0;
    if (auto room = Window_RoomHooks().currentRoom) room(&w, &h);
    *width = static_cast<float>(w);
    *height = static_cast<float>(h);
}

// Shared by surface_create and surface_create_special. A zero size is an error and leaves the
// result untouched, while a negative size quietly answers -1, so a script can test for it as for
// any failed creation.
void Create(KXValue* result, const KXValue* args, bool special) {
    const int32_t w = KXGI32(args, 0), h = KXGI32(args, 1);
    if (w == 0 || h == 0) {
        Error_ReportRuntime("Can't create a surface with either a width or height of 0", true);
        return;
    }
    // Negative sizes take the failure path a texture that cannot be made takes.
    if (w < 0 || h < 0) {
        SetResultReal(result, -1);
        return;
    }
    // Argument 2 is read only for the special form; the plain form has no such argument, so the
    // read must stay inside this branch.
    const int32_t id = special ? Surface_CreateSpecial(w, h, -1, KXGI32(args, 2)) : Surface_Create(w, h, -1);
    SurfaceEvent("Create %ix%i surface (id %i)", w, h, id);
    SetResultReal(result, id);
}

void Save(const KXValue* args, int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t id = KXGI32(args, 0);
    // This is where a missing surface is reported for both save built-ins. It has to come before
    // the grab, because F_SurfaceSave passes a 0 by 0 rectangle in that case.
    if (!Need(id)) return;
    const char* name = KXGS(args, 1);
    std::vector<uint8_t> pixels = Surface_GrabPixels(id, x, y, w, h);
    // An empty grab writes no file and raises no error, so the script is not told.
    if (pixels.empty()) return;
    PNG_WriteFile(name, pixels.data(), w, h);
}

// Arguments 0 to 3 are the destination, its x and y, and the source; the part form adds the source
// x, y, width and height as 4 to 7. The destination becomes the render target for the copy, and
// the target and GPU state are put back afterwards.
void Copy(const KXValue* args, bool part) {
    const int32_t destination = KXGI32(args, 0);
    const int32_t x = KXGI32(args, 1), y = KXGI32(args, 2);
    const int32_t source = KXGI32(args, 3);
    // Both surfaces are checked before any state changes. The test stops at the first missing one,
    // so one call reports one error even if both are gone. It also guarantees that src below is
    // not null.
    if (!Need(destination) || !Need(source)) return;
    CSurface* src = Surface_Find(source);
    int32_t sx = 0, sy = 0, sw = src->width, sh = src->height;
    if (part) {
        sx = KXGI32(args, 4);
        sy = KXGI32(args, 5);
        sw = KXGI32(args, 6);
        sh = KXGI32(args, 7);
    }
    // If the target cannot be set, there is nothing to undo yet and the handler leaves before the
    // Push. Past this line, the way out has to run through both Pop and Surface_ResetTarget.
    if (!Surface_SetTarget(0, destination)) return;
    GR_Texture* to = Texture_GetGRTexture(Surface_GetTexture(destination));
    GR_Texture* from = Texture_GetGRTexture(Surface_GetTexture(source));
    // Saves the state so that switching blending and depth testing off does not leak into the
    // script's later drawing.
    GPUState().Push();
    // A copy replaces the destination's pixels: blending is always off.
    GPUState().SetRenderState(kRS_BlendEnable, 0);
    GPUState().SetRenderState(kRS_ZTestEnable, 0);
    // An empty or negative source size skips only the copy; returning here would leave the pushed
    // state and the target in place.
    if (sw > 0 && sh > 0) GR_CopyTextureRect(to, x, y, from, sx, sy, sw, sh);
    // Undone in the reverse order of setting up: first the state, then the target.
    GPUState().Pop();
    Surface_ResetTarget();
}

BUILTIN_FUNCTION(F_SurfaceCreate) { Create(result, args, false); }
BUILTIN_FUNCTION(F_SurfaceCreateSpecial) { Create(result, args, true); }
BUILTIN_FUNCTION(F_SurfaceCreateExt) {
    // Answers -1 after the error, the same value a failed surface_create gives.
    Error_ReportRuntime("surface_create_ext() not supported", false);
    SetResultReal(result, -1);
}

BUILTIN_FUNCTION(F_SurfaceResize) {
    const int32_t id = KXGI32(args, 0), w = KXGI32(args, 1), h = KXGI32(args, 2);
    // Both sides must lie in 1 to 8192 inclusive, so 8192 passes and 8193 is refused. This holds
    // for the application surface too, since the test comes before it is singled out. The refusals
    // here leave the result unwritten.
    if (w < 1 || w > 8192 || h < 1 || h > 8192) {
        Error_ReportRuntime("Invalid surface dimensions", false);
        return;
    }
    // The application surface is not resized on the spot: the new size is only requested, and 1
    // means the request was handed over. Reading its size straight after this call need not show
    // the new one.
    if (id == ApplicationSurface_Id) {
        Surface_RequestApplicationResize(w, h);
        SetResultReal(result, 1);
        return;
    }
    if (!Surface_Exists(id)) {
        Error_ReportRuntime("Surface does not exist", false);
        return;
    }
    // A failed resize sets no result, reports nothing here and sends no event.
    if (!Surface_Resize(id, w, h)) return;
    SetResultReal(result, 1);
    SurfaceEvent("Resize surface to %ix%i (id %i)", w, h, id);
}

BUILTIN_FUNCTION(F_SurfaceFree) {
    const int32_t id = KXGI32(args, 0);
    // Negative ids, such as the -1 of a failed creation, are ignored without an error, so a script
    // may free them blindly.
    if (id < 0) return;
    // A surface still set as a target is refused and stays alive; freeing it would leave drawing
    // aimed at something that no longer exists.
    if (Surface_IsTarget(id)) {
        Error_Show(
            "Surface in use via surface_set_target(). It can not be freed until it has been removed from the surface "
            "stack.",
            false);
        return;
    }
    Surface_Free(id, false);
    SurfaceEvent("Free surface (id %i)", id);
}

BUILTIN_FUNCTION(F_SurfaceExists) { SetResultReal(result, Surface_Exists(KXGI32(args, 0)) ? 1 : 0); }
BUILTIN_FUNCTION(F_SurfaceGetWidth) { SetResultReal(result, Surface_GetWidth(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_SurfaceGetHeight) { SetResultReal(result, Surface_GetHeight(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_SurfaceGetTexture) { SetResultPtrHandle(result, Surface_GetTexture(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_SurfaceGetTarget) { SetResultReal(result, Surface_GetTarget()); }
BUILTIN_FUNCTION(F_SurfaceGetTargetExt) { SetResultReal(result, Surface_GetTargetExt(KXGI32(args, 0))); }
// The plain form uses target slot 0, while the ext form takes the slot from argument 0 and the
// surface from argument 1.
BUILTIN_FUNCTION(F_SurfaceSetTarget) { SetResultReal(result, Surface_SetTarget(0, KXGI32(args, 0)) ? 1 : 0); }
BUILTIN_FUNCTION(F_SurfaceSetTargetExt) {
    SetResultReal(result, Surface_SetTarget(KXGI32(args, 0), KXGI32(args, 1)) ? 1 : 0);
}
BUILTIN_FUNCTION(F_SurfaceResetTarget) { SetResultReal(result, Surface_ResetTarget() ? 1 : 0); }
// The script speaks of disabling and the texture table of enabling, so the flag is inverted here
// and inverted back in surface_get_depth_disable. Passing true stores false, which the getter
// answers as 1.
BUILTIN_FUNCTION(F_SurfaceDepthDisable) { Texture_SetSurfaceDepth(!KXGB(args, 0)); }
BUILTIN_FUNCTION(F_SurfaceGetDepthDisable) { SetResultReal(result, Texture_GetSurfaceDepth() ? 0 : 1); }

// Reads one pixel for both getpixel built-ins. On a missing surface it reports the error and
// leaves the result alone; when the texture or the read fails, the result is 0; on success ok is
// true and the caller stores the colour. Callers must use the returned number only when ok is set.
uint32_t Pixel(KXValue* result, const KXValue* args, bool* ok) {
    *ok = false;
    const int32_t id = KXGI32(args, 0);
    if (!Need(id)) return 0;
    // Set before the texture is touched, so that both failures below answer 0.
    SetResultReal(result, 0);
    GR_Texture* t = Texture_GetGRTexture(Surface_GetTexture(id));
    if (!t) return 0;
    const std::vector<uint8_t> p = GR_Texture_ReadPixels(t, KXGI32(args, 1), KXGI32(args, 2), 1, 1);
    if (p.size() != 4) return 0;
    *ok = true;
    // The first byte becomes the lowest: bytes 11 22 33 FF in hex give 0xFF332211. Each byte is
    // widened to unsigned before shifting, because a fourth byte of 128 or more shifted as an int
    // would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

BUILTIN_FUNCTION(F_SurfaceGetpixel) {
    bool ok;
    const uint32_t p = Pixel(result, args, &ok);
    // Keeps the lower three bytes, so 0xFF332211 is answered as 0x332211. The ext form keeps all
    // four, and a real holds any 32-bit value exactly.
    if (ok) SetResultReal(result, p & 0xFFFFFFu);
}
BUILTIN_FUNCTION(F_SurfaceGetpixelExt) {
    bool ok;
    const uint32_t p = Pixel(result, args, &ok);
    if (ok) SetResultReal(result, p);
}

BUILTIN_FUNCTION(F_SurfaceSave) {
    // Looks the surface up without reporting, only to learn its size. A missing one goes on as 0
    // by 0 and Save raises the single error.
    const CSurface* s = Surface_Find(KXGI32(args, 0));
    Save(args, 0, 0, s ? s->width : 0, s ? s->height : 0);
}
BUILTIN_FUNCTION(F_SurfaceSavePart) { Save(args, KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4), KXGI32(args, 5)); }
BUILTIN_FUNCTION(F_SurfaceCopy) { Copy(args, false); }
BUILTIN_FUNCTION(F_SurfaceCopyPart) { Copy(args, true); }

// ---- draw_surface* -------------------------------------------------------------------

bool Present(int32_t id) {
    // Gives the same message as Need for handlers that only pass the id on and have no use for the
    // surface pointer.
    if (Surface_Exists(id)) return true;
    Error_ReportRuntime(kNoSurface, false);
    return false;
}

BUILTIN_FUNCTION(F_DrawSurface) {
    const int32_t id = KXGI32(args, 0);
    if (Present(id)) Surface_DrawSimple(id, Real(args, 1), Real(args, 2));
}
BUILTIN_FUNCTION(F_DrawSurfaceExt) {
    const int32_t id = KXGI32(args, 0);
    if (Present(id))
        Surface_Draw(id, Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4), Real(args, 5), Colour(args, 6),
                     Real(args, 7));
}
// The form without colour arguments draws in white, which leaves the surface's colours unchanged,
// and with the current draw alpha. The ext form takes both from the script.
BUILTIN_FUNCTION(F_DrawSurfaceStretched) {
    const int32_t id = KXGI32(args, 0);
    if (Present(id))
        Surface_DrawStretched(id, Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4), 0xFFFFFF,
                              Draw_GetAlpha());
}
BUILTIN_FUNCTION(F_DrawSurfaceStretchedExt) {
    const int32_t id = KXGI32(args, 0);
    if (Present(id))
        Surface_DrawStretched(id, Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4), Colour(args, 5),
                              Real(args, 6));
}
// Scale is fixed at 1 by 1, with white and the current draw alpha; the ext form reads these from
// arguments 7 to 10.
BUILTIN_FUNCTION(F_DrawSurfacePart) {
    Surface_DrawPart(KXGI32(args, 0), Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4), Real(args, 5),
                     Real(args, 6), 1, 1, 0xFFFFFF, Draw_GetAlpha());
}
BUILTIN_FUNCTION(F_DrawSurfacePartExt) {
    Surface_DrawPart(KXGI32(args, 0), Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4), Real(args, 5),
                     Real(args, 6), Real(args, 7), Real(args, 8), Colour(args, 9), Real(args, 10));
}
// Reads fifteen arguments: after the id come nine reals, four separate colours at 10 to 13, and
// one last real at 14.
BUILTIN_FUNCTION(F_DrawSurfaceGeneral) {
    const int32_t id = KXGI32(args, 0);
    if (Present(id))
        Surface_DrawGeneral(id, Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4), Real(args, 5),
                            Real(args, 6), Real(args, 7), Real(args, 8), Real(args, 9), Colour(args, 10),
                            Colour(args, 11), Colour(args, 12), Colour(args, 13), Real(args, 14));
}
// Repeats the surface in both directions over an area starting at 0, 0 with the room's size. The
// id is tested first, so a missing surface never gets as far as asking for the room.
BUILTIN_FUNCTION(F_DrawSurfaceTiled) {
    const int32_t id = KXGI32(args, 0);
    if (!Present(id)) return;
    float w, h;
    RoomArea(&w, &h);
    Surface_DrawTiled(id, Real(args, 1), Real(args, 2), 1, 1, true, true, 0, 0, w, h, 0xFFFFFF, Draw_GetAlpha());
}
BUILTIN_FUNCTION(F_DrawSurfaceTiledExt) {
    const int32_t id = KXGI32(args, 0);
    if (!Present(id)) return;
    float w, h;
    RoomArea(&w, &h);
    Surface_DrawTiled(id, Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4), true, true, 0, 0, w, h,
                      Colour(args, 5), Real(args, 6));
}

// The counts are 0 because only the name and handler of an entry are used; the argument count
// comes from the family's list. A new handler must therefore be given its count there.
constexpr BuiltinTableEntry kSurfaceHandlers[] = {
    {"surface_create", F_SurfaceCreate, 0},
    {"surface_create_ext", F_SurfaceCreateExt, 0},
    {"surface_create_special", F_SurfaceCreateSpecial, 0},
    {"surface_resize", F_SurfaceResize, 0},
    {"surface_free", F_SurfaceFree, 0},
    {"surface_exists", F_SurfaceExists, 0},
    {"surface_get_width", F_SurfaceGetWidth, 0},
    {"surface_get_height", F_SurfaceGetHeight, 0},
    {"surface_get_texture", F_SurfaceGetTexture, 0},
    {"surface_get_target", F_SurfaceGetTarget, 0},
    {"surface_set_target", F_SurfaceSetTarget, 0},
    {"surface_get_target_ext", F_SurfaceGetTargetExt, 0},
    {"surface_set_target_ext", F_SurfaceSetTargetExt, 0},
    {"surface_reset_target", F_SurfaceResetTarget, 0},
    {"surface_depth_disable", F_SurfaceDepthDisable, 0},
    {"surface_get_depth_disable", F_SurfaceGetDepthDisable, 0},
    {"draw_surface", F_DrawSurface, 0},
    {"draw_surface_ext", F_DrawSurfaceExt, 0},
    {"draw_surface_stretched", F_DrawSurfaceStretched, 0},
    {"draw_surface_stretched_ext", F_DrawSurfaceStretchedExt, 0},
    {"draw_surface_part", F_DrawSurfacePart, 0},
    {"draw_surface_part_ext", F_DrawSurfacePartExt, 0},
    {"draw_surface_general", F_DrawSurfaceGeneral, 0},
    {"draw_surface_tiled", F_DrawSurfaceTiled, 0},
    {"draw_surface_tiled_ext", F_DrawSurfaceTiledExt, 0},
    {"surface_save", F_SurfaceSave, 0},
    {"surface_save_part", F_SurfaceSavePart, 0},
    {"surface_getpixel", F_SurfaceGetpixel, 0},
    {"surface_getpixel_ext", F_SurfaceGetpixelExt, 0},
    {"surface_copy", F_SurfaceCopy, 0},
    {"surface_copy_part", F_SurfaceCopyPart, 0},
};

}  // namespace

// The span points at a table with static storage and stays valid after GraphicHandlers_Own has
// gathered it.
std::span<const BuiltinTableEntry> SurfaceBuiltins_Handlers() { return kSurfaceHandlers; }
