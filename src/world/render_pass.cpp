// The room's frame: pre-draw, the views (draw begin, the room, draw end),
// post-draw and the GUI events, each instance drawn in its layer's order.
#include "world/render_pass.h"
#include "platform/profile_hooks.h"

#include <algorithm>
#include <cmath>

#include "graphics/backend.h"
#include "graphics/graphics.h"
#include "graphics/particles/particles.h"
#include "graphics/shaders/shader.h"
#include "graphics/surface.h"
#include "graphics/vertex_batch.h"
#include "platform/window.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/script.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/errors.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/layer_draw.h"
#include "world/tilemap_draw.h"
#include "world/run.h"
#include "world/run_state.h"

namespace {

// A frame performs these subtypes in a fixed order: 76 first, then 72 and 73 around the contents
// of each drawn view, 77 once the views are done, and last 74, 64 and 75 for the GUI.
constexpr int kDrawBegin = 72, kDrawEnd = 73, kGuiBegin = 74, kGuiEnd = 75, kPreDraw = 76, kPostDraw = 77;
constexpr int kGui = 64;

// An instance must carry the visible flag and neither of the other two. Both walks over instances
// ask again just before each one's event, so an instance that an earlier event hid or destroyed is
// passed over.
bool RenderPassDrawable(const CInstance* i) {
    return (i->m_instFlags & INSTANCE_VISIBLE) && !(i->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED));
}

// Falls back to looking the object up by index when the instance holds no object pointer. With
// neither to be had the answer is false, so no event is performed for that instance.
bool RenderPassHasDrawEvent(const CInstance* i, int subtype) {
    const CObject* object = i->m_pObject ? i->m_pObject : Object_Data(i->i_objindex);
    return object && object->HasEvent(EV_DRAW, subtype);
}

// Whether some object that has instances has this draw event: a draw-type
// pass over every instance (or layer element) performs nothing otherwise,
// and the objects are far fewer than the instances of a busy room.
bool AnyInstanceHasDrawEvent(int subtype) {
    const int count = Object_Count();
    for (int index = 0; index < count; ++index) {
        const CObject* object = Object_Data(index);
        if (object && object->instances.count > 0 && object->HasEvent(EV_DRAW, subtype)) return true;
    }
    return false;
}

// What the passes of a frame leave for the draw calls inside them: the
// room rectangle being drawn, application-surface pixels per port unit
// (worked out by Room_UpdateViews), the texture of the view surface being
// drawn into (-1: none) and whether the GUI pass runs. Reset() at shut-down
// leaves the values of process start.
struct RenderPassState {
    ViewRect viewRect;
    float viewScaleX = 1, viewScaleY = 1;
    int32_t boundViewSurface = -1;
    bool guiPass = false;

    // Assigning a fresh value means that a field added later with an initialiser is reset too,
    // with no change here.
    void Reset() { *this = RenderPassState{}; }
};
RenderPassState g_Pass;

// The cull bounds are worked out from the rectangle, so storing a new one has to mark them stale
// in the same step. Writing viewRect directly would leave culling on the previous area.
void SetRect(const ViewRect& rect) {
    g_Pass.viewRect = rect;
    Graphics_InvalidateCullBounds();
}

// Runs a layer's begin or end script with the layer id as event_object.
// A layer's shader is set for its whole draw, scripts included.
void Layers_SetShader(int32_t shader) {
    // -1 means the layer has no shader. The two layer walks test their own copy for -1 before
    // calling F_ShaderReset, so a set and its reset stay paired.
    if (shader != -1) Shader_Set(shader);
}

// The current event is swapped for one that names the layer and put back at the end, so a layer
// script can run inside another event without disturbing it. A script index of -1 returns before
// anything is touched.
void RunLayerScript(const CLayer* layer, int32_t script, int type, int subtype) {
    if (script == -1) return;
    const CurrentEvent saved = Event_Current();
    Event_SetCurrent(CurrentEvent{type, subtype, layer->id});
    CInstance* self = Header().objectModel ? Script_GlobalScope() : Layers_ScriptInstance();
    if (self) {
        // Without the object model one script instance serves every layer, so it is placed on this
        // layer just for the call and taken off afterwards. With the object model the script runs
        // in the global scope, whose flags and layer are left alone.
        if (!Header().objectModel) {
            self->m_instFlags |= INSTANCE_ON_LAYER;
            self->m_layerID = layer->id;
        }
        KXValue result;
        KXValue_SetReal(&result, 0);
        Script_Execute(script, self, self, 0, &result, nullptr);
        KXValue_Free(&result);
        if (!Header().objectModel) {
            self->m_layerID = -1;
            self->m_instFlags &= ~INSTANCE_ON_LAYER;
        }
    }
    Event_SetCurrent(saved);
}

// The instances of the room in drawing order: the active list's own order,
// deepest first and the newest first among equal depths. The order is taken
// before any event runs, so events that create or destroy instances do not
// disturb the walk.
template <class Fn>
void ForEachDrawable(CRoom* room, Fn fn) {
    // The list holds plain pointers, so an instance that is destroyed during the walk has to stay
    // allocated until the walk ends; its flags are read when its turn comes.
    std::vector<CInstance*> order;
    for (CInstance* i = room->active.first; i; i = i->m_pNext) order.push_back(i);
    for (CInstance* i : order)
        if (RenderPassDrawable(i)) fn(i);
}

// Walks from the last layer back to the first, and within a layer from the first element on. Each
// layer runs in this order: draw depth, shader, begin script, elements, end script, shader reset.
void DrawLayers(CRoom* room, const ViewRect& rect) {
    const LayerGlobals& g = Layers_Globals();
    for (CLayer* l = room->layers->last; l; l = l->prev) {
        if (!l->visible) continue;
        Graphics_SetDrawDepth(g.forcedDepthOn ? g.forcedDepth : static_cast<float>(l->depth));
        // Kept in a local because the layer's scripts and events can change l->shader. The reset
        // below must answer the shader that was really set, not the one the layer has by then.
        const int32_t shader = l->shader;
        Layers_SetShader(shader);
        RunLayerScript(l, l->beginScript, EV_DRAW, 0);
        DrawEventMemo memo;
        for (CLayerElement* e = l->first; e;) {
            // Read before the element draws, because an event performed for it may unlink or free
            // the element. After the switch e itself is not read again.
            CLayerElement* next = e->next;
            switch (e->kind) {
                case kLayerElementBackground:
                    Layers_DrawBackgroundElement(rect, l, e);
                    break;
                case kLayerElementSprite:
                    Layers_DrawSpriteElement(l, e);
                    break;
                case kLayerElementTilemap:
                    Room_DrawTilemap(rect, l, e, 0, 0);
                    break;
                case kLayerElementTile:
                    Layers_DrawTileElement(rect, l, e);
                    break;
                case kLayerElementParticle:
                    ParticleSystem_DrawIfAutomatic(e->particleSystem);
                    break;
                case kLayerElementInstance:
                    // A deactivated instance ends this layer's walk instead of being skipped, so
                    // whatever follows it in the list is not drawn. Code that orders the elements
                    // must keep the active ones ahead of it.
                    if (e->instance && (e->instance->m_instFlags & INSTANCE_DEACTIVATED))
                        next = nullptr;
                    else if (e->instance && RenderPassDrawable(e->instance) && e->instance->m_pObject)
                        Room_DrawInstance(e->instance, &memo);
                    break;
                default:
                    break;
            }
            e = next;
        }
        RunLayerScript(l, l->endScript, EV_DRAW, 0);
        if (shader != -1) F_ShaderReset();
        // This has to come before the loop steps to l->prev, since l belongs to the room's own
        // list and may be gone along with it.
        if (room != Run_Room || !room->layers) return;  // the room went away under a script
    }
}

// Nothing is cleared when neither colour nor depth is wanted. Otherwise bits 2 and 4 are always in
// the mask and showColour decides bit 1: a room with showColour off in a version-2 game passes 6,
// and one with it on passes 7.
void ClearWithRoomColour(const CRoom* room) {
    const bool colour = room->fields.showColour != 0;
    const bool depth = Graphics_Get3DMode() || Header().version2;
    if (!colour && !depth) return;
    const uint32_t abgr = 0xFF000000u | (room->fields.backgroundColour & 0xFFFFFFu);
    GR_Clear(abgr, 1.0f, 0, (colour ? 1u : 0u) | (depth ? 2u : 0u) | 6u);
}

void ClearWindow() {
    // Vertices still waiting in the batch were drawn before the clear, so they are sent first.
    // Left in the batch, they would land on top of the cleared window.
    GR_Batch_Flush();
    GR_Clear(0xFF000000u | (Window_GetColour() & 0xFFFFFFu), 1.0f, 0, 7u);
}

// Rounds outwards so that partly covered pixels stay inside: x 10.5 with width 20.2 gives left 10
// and right 31, the ceiling of 30.7.
ViewRect RectOf(float x, float y, float w, float h) {
    ViewRect r;
    r.left = static_cast<int32_t>(std::floor(x));
    r.top = static_cast<int32_t>(std::floor(y));
    r.right = static_cast<int32_t>(std::ceil(x + w));
    r.bottom = static_cast<int32_t>(std::ceil(y + h));
    return r;
}

// Without cameras a view follows its object by its borders and speeds.
void FollowLegacy(CRoom* room, CRoomView& v) {
    // A negative object index means that the view follows nothing. Then, or when no instance is
    // found, the view keeps its position.
    CInstance* target = v.object >= 0 ? Camera_FollowedInstance(v.object) : nullptr;
    if (!target) return;
    if (target->m_instFlags & INSTANCE_BBOX_DIRTY) target->ComputeBoundingBox(true);
    // The axis is followed from the instance's position rounded down, so an instance at 100.7
    // counts as 100 and the view does not shift by fractions of a pixel on its account.
    v.xview = Camera_FollowAxis(v.xview, v.wview, static_cast<float>(v.hborder), static_cast<float>(v.hspeed),
                                std::floor(target->i_x), static_cast<float>(room->fields.width));
    v.yview = Camera_FollowAxis(v.yview, v.hview, static_cast<float>(v.vborder), static_cast<float>(v.vspeed),
                                std::floor(target->i_y), static_cast<float>(room->fields.height));
}

// The cast drops the fraction, so 101 at a scale of 0.5 becomes 50.
int32_t Scaled(int32_t value, float scale) { return static_cast<int32_t>(static_cast<float>(value) * scale); }

}  // namespace

const ViewRect& Room_CurrentViewRect() { return g_Pass.viewRect; }
void Room_ResetRenderPasses() {
    g_Pass.Reset();
    Room_ClearViewAreaCache();
}
void Room_SetCurrentViewRect(const ViewRect& rect) { SetRect(rect); }

// Fits the source to one side of the target and centres it along the other. A 640 by 480 source in
// 1920 by 1080 would need a height of 1440 at full width, so it takes the full height instead:
// width 1440 at x 240. A source without a positive size gets the whole target, which also keeps
// the ratio from dividing by zero.
AspectRect Room_KeepAspectRect(float srcWidth, float srcHeight, float targetWidth, float targetHeight) {
    AspectRect r{0, 0, targetWidth, targetHeight};
    if (srcWidth <= 0 || srcHeight <= 0) return r;
    const float ratio = srcWidth / srcHeight;
    if (targetHeight > targetWidth / ratio) {
        r.height = targetWidth / ratio;
        r.y = (targetHeight - r.height) / 2;
    } else {
        r.width = targetHeight * ratio;
        r.x = (targetWidth - r.width) / 2;
    }
    return r;
}

void Room_PerformDrawEvent(const ViewRect& rect, int subtype) { Room_PerformDrawEventWithClear(rect, subtype, false); }

// The result says whether the clear happened, not whether any event ran. Room_Draw relies on this:
// when pre-draw performed nothing, the clear is still owed and is made before post-draw.
bool Room_PerformDrawEventWithClear(const ViewRect& rect, int subtype, bool clear) {
    CRoom* room = Run_Room;
    if (!room) return false;
    SetRect(rect);
    bool cleared = false;
    // The clear waits for the first instance that really has the event, and the flag keeps later
    // instances from wiping what the first one drew.
    const auto perform = [&](CInstance* i) {
        if (clear && !cleared) {
            ClearWindow();
            cleared = true;
        }
        Event_Perform(i, i, EV_DRAW, subtype);
    };
    // Without layer scripts to run, a pass with nobody to perform for does
    // nothing.
    if ((!Layers_Any(room) || !Layers_ScriptInstance()) && !AnyInstanceHasDrawEvent(subtype)) return false;
    if (!Layers_Any(room)) {
        ForEachDrawable(room, [&](CInstance* i) {
            if (RenderPassHasDrawEvent(i, subtype)) perform(i);
        });
        return cleared;
    }
    for (CLayer* l = room->layers->last; l; l = l->prev) {
        if (!l->visible) continue;
        const int32_t shader = l->shader;
        Layers_SetShader(shader);
        RunLayerScript(l, l->beginScript, EV_DRAW, subtype);
        // The walk ends at the first element that is not an instance, so a layer that starts with
        // another kind performs no events here, though its scripts still run.
        for (CLayerElement* e = l->first; e && e->kind == kLayerElementInstance;) {
            CLayerElement* next = e->next;
            CInstance* i = e->instance;
            if (i && (i->m_instFlags & INSTANCE_DEACTIVATED)) break;
            if (i && RenderPassDrawable(i) && RenderPassHasDrawEvent(i, subtype)) perform(i);
            e = next;
        }
        RunLayerScript(l, l->endScript, EV_DRAW, subtype);
        if (shader != -1) F_ShaderReset();
        if (room != Run_Room || !room->layers) break;
    }
    return cleared;
}

// Clears, performs draw begin, draws the contents and performs draw end. Any event may change the
// room, so Run_Room is compared with the starting room after each stage and the rest is dropped
// when they differ.
void Room_DrawView(const ViewRect& rect) {
    CRoom* room = Run_Room;
    if (!room) return;
    const ProfileScope profile(ProfileSection::DrawTheRoom);
    SetRect(rect);
    ClearWithRoomColour(room);
    Room_PerformDrawEvent(rect, kDrawBegin);
    if (Run_Room != room) return;
    if (Layers_Any(room)) {
        DrawLayers(room, rect);
    } else {
        // In a room without layers the background slots drawn first get 12000 and those drawn last
        // get -12000. Depths in between are capped at 11000 in 3D mode, so even a very deep
        // instance stays in front of the first group.
        Graphics_SetDrawDepth(12000);
        Room_DrawBackgroundSlots(room, rect, false);
        if (!room->tiles.empty() || !room->active.first) {
            Room_DrawTilesAndInstances(room, rect);
        } else {
            // Particle systems deeper than an instance are drawn before it.
            const bool depth3D = Graphics_Get3DMode();
            // p is the deepest particle depth not drawn yet, and it only moves down. With particle
            // depths 500 and 100 and one instance at 300, 500 is drawn first, then the instance,
            // and 100 by the loop after the walk. At equal depths the instance comes first,
            // because the test is strict.
            float p = ParticleSystem_MaxDepth();
            DrawEventMemo memo;
            ForEachDrawable(room, [&](CInstance* i) {
                // ForEachDrawable has no way to stop early, so after a room change the remaining
                // calls return without drawing.
                if (Run_Room != room) return;
                for (; p > kParticleDepthFloor && p > i->i_depth; p = ParticleSystem_NextDepthBelow(p)) {
                    if (depth3D) Graphics_SetDrawDepth(std::min(p, 11000.0f));
                    ParticleSystem_DrawAtDepth(p);
                }
                if (depth3D) Graphics_SetDrawDepth(std::min(i->i_depth, 11000.0f));
                Room_DrawInstance(i, &memo);
            });
            if (Run_Room != room) return;
            for (; p > kParticleDepthFloor; p = ParticleSystem_NextDepthBelow(p)) {
                if (depth3D) Graphics_SetDrawDepth(std::min(p, 11000.0f));
                ParticleSystem_DrawAtDepth(p);
            }
        }
        if (Run_Room != room) return;
        Graphics_SetDrawDepth(-12000);
        Room_DrawBackgroundSlots(room, rect, true);
        Graphics_SetDrawDepth(-13000);
    }
    if (Run_Room == room) Room_PerformDrawEvent(rect, kDrawEnd);
}

void Room_UpdateViews() {
    CRoom* room = Run_Room;
    if (!room) return;
    // With views off, the ports recorded in an earlier frame are cleared, so the window does not
    // go on reporting views that are no longer drawn.
    if (!room->fields.viewsEnabled) {
        for (int v = 0; v < kRoomViewCount; ++v) Window_ClearViewPort(v);
        return;
    }
    // All the views move in this first loop and are recorded in the second, so the window gets the
    // positions that this frame draws with.
    for (int v = 0; v < kRoomViewCount; ++v) {
        CRoomView& view = room->fields.views[v];
        if (!view.visible) continue;
        if (Header().version2) {
            // The camera's update runs with its own view as the current one. The index goes back
            // to 0 afterwards, so nothing that follows sees a leftover view.
            Run_GameState().viewCurrent = v;
            if (CCamera* c = Camera_Manager().GetCamera(view.cameraId)) c->Update();
            Run_GameState().viewCurrent = 0;
        } else {
            FollowLegacy(room, view);
        }
    }
    bool any = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    for (int v = 0; v < kRoomViewCount; ++v) {
        Window_ClearViewPort(v);
        const CRoomView& view = room->fields.views[v];
        if (!view.visible) continue;
        // Grows one box around the ports of all visible views. The first visible view sets the box
        // outright, as starting from 0 would wrongly stretch it to the origin when every port lies
        // away from it.
        left = any ? std::min(left, view.xport) : view.xport;
        top = any ? std::min(top, view.yport) : view.yport;
        right = any ? std::max(right, view.xport + view.wport) : view.xport + view.wport;
        bottom = any ? std::max(bottom, view.yport + view.hport) : view.yport + view.hport;
        any = true;
        float x = view.xview, y = view.yview, w = view.wview, h = view.hview, angle = view.angle;
        if (Header().version2)
            if (const CCamera* c = Camera_Manager().GetCamera(view.cameraId)) {
                x = c->m_viewX;
                y = c->m_viewY;
                w = c->m_viewWidth;
                h = c->m_viewHeight;
                angle = c->m_angle;
            }
        Window_RecordViewPort(v, static_cast<float>(view.xport), static_cast<float>(view.yport),
                              static_cast<float>(view.wport), static_cast<float>(view.hport), x, y, w, h, angle,
                              view.surfaceId, view.cameraId);
    }
    const DisplayState& d = Graphics_Display();
    // The scale maps the box of ports onto the application surface: two 640 by 480 ports side by
    // side span 1280 by 480, so a surface of 1920 by 720 gives 1.5 both ways. With no visible view
    // or an empty size the earlier scales stay, which also avoids a division by zero.
    if (any && right > left && bottom > top && d.appSurfaceWidth > 0 && d.appSurfaceHeight > 0) {
        g_Pass.viewScaleX = static_cast<float>(d.appSurfaceWidth) / static_cast<float>(right - left);
        g_Pass.viewScaleY = static_cast<float>(d.appSurfaceHeight) / static_cast<float>(bottom - top);
    }
}

namespace {

// A view whose surface exists draws into that surface; the surface's
// texture is the bound view surface until the view is done.
bool BindViewSurface(const CRoomView& view, CCameraManager& cameras) {
    if (view.surfaceId < 0 || !Surface_Exists(view.surfaceId)) return false;
    // Whatever is still batched belongs to the previous target, so it has to go out before the
    // target changes.
    GR_Batch_Flush();
    if (Header().version2) cameras.SetActiveCamera(view.cameraId);
    // When the target cannot be set, the caller is told false and draws the view through its
    // scaled port instead. In that case there is also no target to take off afterwards.
    if (!Surface_SetTarget(0, view.surfaceId)) return false;
    g_Pass.boundViewSurface = Surface_GetTexture(view.surfaceId);
    Graphics_SetViewport(0, 0, Surface_GetWidth(view.surfaceId), Surface_GetHeight(view.surfaceId));
    return true;
}

void DrawViews(CRoom* room) {
    CCameraManager& cameras = Camera_Manager();
    if (room->clearWindowColour) ClearWindow();
    for (int v = 0; v < kRoomViewCount && Run_Room == room; ++v) {
        // Set before the visibility test, so after a full loop the index is that of the last view
        // even when that view is hidden.
        Run_GameState().viewCurrent = v;
        const CRoomView& view = room->fields.views[v];
        if (!view.visible) continue;
        const bool onSurface = BindViewSurface(view, cameras);
        if (!onSurface)
            Graphics_SetViewport(Scaled(view.xport, g_Pass.viewScaleX), Scaled(view.yport, g_Pass.viewScaleY),
                                 Scaled(view.wport, g_Pass.viewScaleX), Scaled(view.hport, g_Pass.viewScaleY));
        ViewRect rect = RectOf(view.xview, view.yview, view.wview, view.hview);
        if (Header().version2) {
            cameras.SetActiveCamera(view.cameraId);
            if (CCamera* c = cameras.GetActiveCamera()) {
                // The begin script may move or resize the camera, so it runs before Apply, and the
                // rectangle is read from the camera only after both.
                c->RunBeginScript();
                c->Apply();
                rect = RectOf(c->m_viewX, c->m_viewY, c->m_viewWidth, c->m_viewHeight);
            }
        } else {
            Graphics_SetViewArea(view.xview, view.yview, view.wview, view.hview, view.angle);
        }
        Room_DrawView(rect);
        // The view's surface comes off before the camera's end script runs, and also when the room
        // has changed, so each target that was set is matched by one reset.
        if (onSurface) {
            g_Pass.boundViewSurface = -1;
            Surface_ResetTarget();
        }
        if (Header().version2) {
            // The active camera is fetched again, not kept from before the view was drawn, because
            // the events in between may have changed or removed it.
            if (CCamera* c = cameras.GetActiveCamera()) c->RunEndScript();
            cameras.ClearActiveCamera();
        }
    }
    // view_current keeps the last index through post-draw and the GUI events;
    // it returns to 0 only when the GUI is done.
}

// The rectangle (0, 0, w, h) of the room as the view area, through the
// default camera in version-2 games.
void SetAreaFromOrigin(float w, float h) {
    CCameraManager& cameras = Camera_Manager();
    if (Header().version2 && cameras.GetCamera(Camera_DefaultId())) {
        Room_SetViewArea(0, 0, w, h, 0, Camera_DefaultId());
        cameras.SetActiveCamera(Camera_DefaultId());
    } else {
        Graphics_SetViewArea(0, 0, w, h, 0);
    }
}

// Used when the room has views disabled: the whole room is one view, stretched over the target. A
// 1000 by 500 room on a 2000 by 1000 target is drawn at twice its size.
void DrawWholeRoom(CRoom* room, int32_t appSurface, bool inUse, int32_t W, int32_t H) {
    Run_GameState().viewCurrent = 0;
    GR_Batch_Flush();
    const float rw = static_cast<float>(room->fields.width), rh = static_cast<float>(room->fields.height);
    if (inUse)
        Graphics_SetViewport(0, 0, Surface_GetWidth(appSurface), Surface_GetHeight(appSurface));
    else
        Graphics_SetViewport(0, 0, W, H);
    SetAreaFromOrigin(rw, rh);
    Room_DrawView(RectOf(0, 0, rw, rh));
    Camera_Manager().ClearActiveCamera();
}

void DrawGUI(CRoom* room, int32_t appSurface, bool inUse, int32_t W, int32_t H, bool saved3D) {
    if (Header().version2) Graphics_SetDrawDepth(0);
    // The finished surface is copied to the window before any GUI event, so the GUI lies over the
    // room. With appSurfaceDrawn off the copy is left out and the GUI events still run.
    if (inUse && Graphics_Display().appSurfaceDrawn)
        Room_DrawApplicationSurface(appSurface, 0, 0, static_cast<float>(W), static_cast<float>(H),
                                    Graphics_Display().keepAspectRatio, true);
    Graphics_Set3DMode(false);
    if (!Header().version2) Graphics_SetDrawDepth(0);
    g_Pass.guiPass = true;
    Room_SetGUIProjection();
    // Room_SetGUIProjection has just made the GUI area the current rectangle. It is copied because
    // Room_CurrentViewRect returns a reference to shared state, which an event may change, while
    // all three passes need the same area.
    const ViewRect gui = Room_CurrentViewRect();
    Room_PerformDrawEvent(gui, kGuiBegin);
    if (Run_Room == room) Room_PerformDrawEvent(gui, kGui);
    if (Run_Room == room) Room_PerformDrawEvent(gui, kGuiEnd);
    g_Pass.guiPass = false;
    // Drawn after the last GUI event so that it covers everything, and with the GUI flag already
    // off. It sets its own view matrix, so nothing meant for GUI space can follow it here.
    if (Run_Room == room) Room_DrawCursorSprite();
    Graphics_Set3DMode(saved3D);
    Run_GameState().viewCurrent = 0;
}

}  // namespace

bool Room_InGUIPass() { return g_Pass.guiPass; }

// The order is pre-draw, the views on the application surface, post-draw, then the GUI. Pre-draw
// and post-draw work in window pixels on the back buffer; only the middle stage has the
// application surface as its target.
void Room_Draw() {
    CRoom* room = Run_Room;
    if (!room) return;
    const ProfileScope profile(ProfileSection::DrawRoom);
    Room_AdvanceViewAreaStamp();
    const int32_t appSurface = Room_PrepareApplicationSurface();
    const bool inUse = appSurface >= 0;
    int32_t W = 0, H = 0;
    Graphics_GetScreenSize(&W, &H);
    const bool saved3D = Graphics_Get3DMode();
    if (Header().version2) Graphics_Set3DMode(false);
    // Starts each frame one to one, so scales from an earlier frame cannot reach pre-draw or a
    // frame in which Room_UpdateViews works none out.
    g_Pass.viewScaleX = g_Pass.viewScaleY = 1;
    Graphics_SetViewport(0, 0, W, H);
    SetAreaFromOrigin(static_cast<float>(W), static_cast<float>(H));
    const ViewRect screen = RectOf(0, 0, static_cast<float>(W), static_cast<float>(H));
    const bool clearNeeded = room->clearDisplayBuffer && inUse;
    const bool cleared = Room_PerformDrawEventWithClear(screen, kPreDraw, clearNeeded);
    Camera_Manager().ClearActiveCamera();
    if (Run_Room != room) return;
    const bool clearLater = clearNeeded && !cleared;

    if (Header().version2) Graphics_Set3DMode(saved3D);
    const bool onSurface = inUse && Surface_SetTarget(0, appSurface);
    // Runs with the application surface already prepared, because the scales are worked out from
    // its size.
    Room_UpdateViews();
    // Without the surface the views go straight to the back buffer, where ports are already in
    // window pixels.
    if (!onSurface) g_Pass.viewScaleX = g_Pass.viewScaleY = 1;
    if (!Layers_Any(room)) Room_SortTilesByDepth(room);
    if (room->fields.viewsEnabled)
        DrawViews(room);
    else
        DrawWholeRoom(room, appSurface, onSurface, W, H);
    // The last vertices of the room must reach the application surface before it stops being the
    // target.
    GR_Batch_Flush();
    // The surface comes off the target stack even when a script changed the
    // room, so the next frame starts from the back buffer.
    if (onSurface) Surface_ResetTarget();
    if (Run_Room != room) return;

    Graphics_Set3DMode(false);
    Graphics_SetViewport(0, 0, W, H);
    Graphics_SetViewArea(0, 0, static_cast<float>(W), static_cast<float>(H), 0);
    // Post-draw works in window pixels, so the scales are 1 while it runs. The views' scales are
    // put back for the GUI events.
    const float scaleX = g_Pass.viewScaleX, scaleY = g_Pass.viewScaleY;
    g_Pass.viewScaleX = g_Pass.viewScaleY = 1;
    // Comes after the surface was taken off, so the clear hits the window and not the room just
    // drawn.
    if (clearLater) ClearWindow();
    Room_PerformDrawEvent(screen, kPostDraw);
    if (Run_Room != room) return;
    // Every surface set by an event must have been reset by now. If one is left the GUI would draw
    // into it, so the error is shown and this frame goes without its GUI.
    if (Surface_StackDepth() != 0) {
        Error_Show("Unbalanced surface stack. You MUST use surface_reset_target() for each set.", false);
        Graphics_Set3DMode(saved3D);
        return;
    }
    g_Pass.viewScaleX = scaleX;
    g_Pass.viewScaleY = scaleY;
    DrawGUI(room, appSurface, onSurface, W, H, saved3D);
}
