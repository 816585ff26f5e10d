// Instances without a draw event, layer background and sprite elements, and
// the background slots of rooms without layers.
#include "world/layer_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/backend.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/particles/particles.h"
#include "graphics/texture_page.h"
#include "graphics/vertex_batch.h"
#include "platform/matrix.h"
#include "resources/background.h"
#include "resources/event.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "values/instance.h"
#include "world/layer.h"
#include "world/run.h"

namespace {

// HasEvent and Event_Perform are both given this subtype, so the test for a draw event and the run
// of it can't drift apart.
constexpr int kDrawSubtype = 0;
// Keeps the low 24 bits of a blend value, because alpha reaches the draw calls as an argument of
// its own: 0xFFFFFFFF becomes 0xFFFFFF.
constexpr uint32_t kColourMask = 0xFFFFFF;
// More repeats than any frame can show: a tiny scale on a huge view would
// otherwise queue millions of quads.
constexpr double kMaxRepeats = 4096;

// Prefers the object pointer held by the instance and looks it up by index only when that is null.
// An instance whose object can't be found counts as having no draw event, so its sprite is drawn
// instead.
bool HasDrawEvent(const CInstance* i) {
    const CObject* object = i->m_pObject ? i->m_pObject : Object_Data(i->i_objindex);
    return object && object->HasEvent(EV_DRAW, kDrawSubtype);
}

// Draws an image of scaled size w x h, with its top-left at (x, y), repeated
// over the view where it is tiled.
template <class DrawAt>
void DrawTiled(float x, float y, float w, float h, bool htiled, bool vtiled, const ViewRect& rect, DrawAt drawAt) {
    // The signed size goes in, because Layers_TileSpan adds a repeat for mirrored images. The
    // loops below step by the absolute size, so mirrored images also advance right and down. If
    // either span is empty, nothing is drawn.
    const TileSpan across =
        Layers_TileSpan(x, w, htiled, static_cast<float>(rect.left), static_cast<float>(rect.right - rect.left));
    const TileSpan down =
        Layers_TileSpan(y, h, vtiled, static_cast<float>(rect.top), static_cast<float>(rect.bottom - rect.top));
    for (int32_t row = 0; row < down.count; ++row)
        for (int32_t column = 0; column < across.count; ++column)
            drawAt(across.first + static_cast<float>(column) * std::fabs(w),
                   down.first + static_cast<float>(row) * std::fabs(h));
}

// Tested when the walk reaches the instance, not when the list is copied, so one that an earlier
// draw event hid, destroyed or deactivated is passed over.
bool Drawable(const CInstance* i) {
    return (i->m_instFlags & INSTANCE_VISIBLE) && !(i->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED));
}

// Corners may come in either order, as a negative scale swaps them: x 100, width 32 and scale -1
// give 100 and 68, which min and max turn into 68 to 100. The comparisons include equality, so a
// box that just touches the view's edge still counts.
bool BoxMeetsView(float x1, float y1, float x2, float y2, const ViewRect& rect) {
    return static_cast<float>(rect.right) >= std::min(x1, x2) && static_cast<float>(rect.bottom) >= std::min(y1, y2) &&
           std::max(x1, x2) >= static_cast<float>(rect.left) && std::max(y1, y2) >= static_cast<float>(rect.top);
}

// Part of a legacy tile's background, from its page entry or its own pixels.
void DrawTile(const CRoomTile& t, const ViewRect& rect) {
    CBackground* b = Background_Data(t.background);
    if (!b) return;
    // Width and height are in source pixels and the scale is applied here: a 32 pixel tile at x
    // 100 with scale 2 ends at 164.
    const float x2 = t.x + static_cast<float>(t.width) * t.xscale, y2 = t.y + static_cast<float>(t.height) * t.yscale;
    if (!BoxMeetsView(t.x, t.y, x2, y2, rect)) return;
    const auto left = static_cast<float>(t.left), top = static_cast<float>(t.top);
    const auto w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const uint32_t colour = t.blend & kColourMask;
    // A background with its own bitmap never falls back to the page entry: if its texture is
    // negative, the tile is not drawn.
    if (b->bitmap) {
        if (const int32_t texture = b->Texture(); texture >= 0)
            Texture_DrawPart(texture, left, top, w, h, t.x, t.y, t.xscale, t.yscale, 0, colour, t.alpha);
    } else if (b->entry.present) {
        if (TPageEntry* page = TPageEntry_Get(b->entry.handle))
            TPageEntry_DrawPart(page, left, top, w, h, t.x, t.y, t.xscale, t.yscale, 0, colour, t.alpha);
    }
}

// Limits only the depth handed to Graphics_SetDrawDepth. The merge compares the real depths, so a
// tile at 15000 still comes before one at 12000 though both are drawn at 11000.
constexpr float kDepthCap = 11000;

// Three floats and a colour make 16 bytes, the vertex size FillTarget passes to
// GR_Batch_AllocVerts. Change the two together.
struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};

// A background without a sprite is a flat colour over the whole render
// target: a strip covering clip space, drawn with identity matrices.
void FillTarget(uint32_t colour) {
    float saved[3][16];
    const int matrices[3] = {kMatrixWorld, kMatrixView, kMatrixProjection};
    float identity[16];
    Matrix_Identity(identity);
    // Whatever is already queued belongs to the current matrices and must go out before they are
    // replaced.
    GR_Batch_Flush();
    for (int i = 0; i < 3; ++i) {
        GR_GetMatrix(matrices[i], saved[i]);
        GR_SetMatrix(matrices[i], identity);
    }
    CGPUState& state = GPUState();
    state.Push();
    state.SetRenderState(kRS_CullMode, 0);
    // When no vertices can be had, only the quad is left out; the matrices and the render state
    // are still put back below.
    if (auto* v = static_cast<ColourVertex*>(GR_Batch_AllocVerts(kPrimTriangleStrip, nullptr, 16, 4))) {
        // Strip order is top left, top right, bottom left, bottom right, which gives two triangles
        // sharing the diagonal between the second and third corners.
        v[0] = {-1, 1, 1, colour};
        v[1] = {1, 1, 1, colour};
        v[2] = {-1, -1, 1, colour};
        v[3] = {1, -1, 1, colour};
    }
    // The strip has to be flushed while the identity matrices are still set; restoring first would
    // send it through the room's view and projection.
    GR_Batch_Flush();
    for (int i = 0; i < 3; ++i) GR_SetMatrix(matrices[i], saved[i]);
    state.Pop();
}

}  // namespace

void Room_SortTilesByDepth(CRoom* room) {
    // The comparison is strict, as the standard sorts require, so equal depths count as already in
    // order and the stable sort keeps their sequence.
    const auto deeper = [](const CRoomTile& a, const CRoomTile& b) { return a.depth > b.depth; };
    if (!std::is_sorted(room->tiles.begin(), room->tiles.end(), deeper))
        std::stable_sort(room->tiles.begin(), room->tiles.end(), deeper);
}

void Room_DrawTilesAndInstances(CRoom* room, const ViewRect& rect) {
    // Deepest first, as the active list holds them; tiles are sorted the same
    // way, so the two merge by depth.
    std::vector<CInstance*> instances;
    // The list is copied because draw events run during the walk and may relink it. Instances
    // added by those events are not drawn in this pass. The copied pointers are read again later,
    // so the instances must stay allocated until the walk ends.
    for (CInstance* i = room->active.first; i; i = i->m_pNext) instances.push_back(i);
    size_t nextTile = 0, nextInstance = 0;
    float particles = ParticleSystem_MaxDepth();
    DrawEventMemo memo;
    for (;;) {
        while (nextTile < room->tiles.size() && !room->tiles[nextTile].visible) ++nextTile;
        while (nextInstance < instances.size() && !Drawable(instances[nextInstance])) ++nextInstance;
        // Pointers are taken anew from the indices on each turn, so none into the tile array is
        // held across a draw event.
        const CRoomTile* tile = nextTile < room->tiles.size() ? &room->tiles[nextTile] : nullptr;
        CInstance* instance = nextInstance < instances.size() ? instances[nextInstance] : nullptr;
        const bool anyParticles = particles > kParticleDepthFloor;
        if (!tile && !instance && !anyParticles) break;
        // The strict test against the instance and the inclusive one against the tile settle ties.
        // With all three at depth 100, the particles fail against the instance and the tile is not
        // deeper, so the instance goes first; next the particles pass against the tile; the tile
        // comes last.
        if (anyParticles && (!instance || particles > instance->i_depth) && (!tile || particles >= tile->depth)) {
            Graphics_SetDrawDepth(std::min(particles, kDepthCap));
            ParticleSystem_DrawAtDepth(particles);
            // Has to move to a lower depth each time, down to the floor value once no systems are
            // left, or the loop would not end.
            particles = ParticleSystem_NextDepthBelow(particles);
        } else if (!instance || (tile && tile->depth > instance->i_depth)) {
            // The tile can't be null here: with no instance and no tile, either the break above or
            // the particle branch was taken.
            Graphics_SetDrawDepth(std::min(tile->depth, kDepthCap));
            DrawTile(*tile, rect);
            ++nextTile;
        } else {
            Graphics_SetDrawDepth(std::min(instance->i_depth, kDepthCap));
            Room_DrawInstance(instance, &memo);
            ++nextInstance;
            // Tiles and instances not yet drawn belong to the room that was left, so the rest of
            // the walk is dropped.
            if (Run_Room != room) return;  // a draw event left the room
        }
    }
}

TileSpan Layers_TileSpan(float origin, float size, bool tiled, float viewStart, float viewSize) {
    TileSpan span;
    if (!tiled) {
        span.first = origin;
        span.count = 1;
        return span;
    }
    const double step = std::fabs(static_cast<double>(size));
    // Writing the tests as !(x > 0) also turns away NaN. The span returned is still empty, so a
    // caller's loop draws nothing.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(origin) || !(viewSize > 0)) return span;
    // The extra repeat is needed because the first one may start almost a whole step before the
    // view: a view of 640 and a step of 100 give 7 + 1 = 8.
    const double repeats = std::ceil(static_cast<double>(viewSize) / step) + 1;
    if (repeats > kMaxRepeats) return span;
    // The first repeat starting at or before the view's start.
    const double first = origin - std::ceil((origin - static_cast<double>(viewStart)) / step) * step;
    // With origin 250, view start 0 and step 100, ceil(2.5) is 3 and the first repeat is at -50.
    // An origin of -250 gives ceil(-2.5) = -2 and also lands on -50.
    span.first = static_cast<float>(first);
    // A mirrored image reaches left of (above) its position: one more
    // repeat closes the far end.
    span.count = static_cast<int32_t>(repeats) + (size < 0 ? 1 : 0);
    return span;
}

void Room_DrawInstance(CInstance* i, DrawEventMemo* memo) {
    bool hasDrawEvent;
    if (memo) {
        const CObject* object = i->m_pObject ? i->m_pObject : Object_Data(i->i_objindex);
        // A null object is never taken as a hit, since null is also what an empty memo holds.
        if (object != memo->object || !object) {
            memo->object = object;
            memo->hasDrawEvent = object && object->HasEvent(EV_DRAW, kDrawSubtype);
        }
        hasDrawEvent = memo->hasDrawEvent;
    } else {
        hasDrawEvent = HasDrawEvent(i);
    }
    if (hasDrawEvent) {
        // Cleared before the event runs, so the next instance asks afresh even if it has the same
        // object. The memo therefore saves lookups only along stretches of instances without a
        // draw event.
        if (memo) *memo = DrawEventMemo{};
        Event_Perform(i, i, EV_DRAW, kDrawSubtype);
        // The event replaces the default drawing: the sprite is not drawn as well.
        return;
    }
    if (CSprite* sprite = Sprite_Data(i->i_spriteindex))
        sprite->DrawInstance(i, (i->m_instFlags & INSTANCE_UNTRANSFORMED) != 0);
}

void Layers_DrawBackgroundElement(const ViewRect& rect, const CLayer* layer, const CLayerElement* element) {
    const CLayerBackgroundData* data = element->background.get();
    if (!data || !data->visible) return;
    CSprite* sprite = Sprite_Data(data->spriteIndex);
    // An index that finds no sprite selects the flat colour, which ignores the layer's position,
    // the scale and the tiling flags.
    if (!sprite) {
        FillTarget(Draw_ColourWithAlpha(data->blend, data->alpha));
        return;
    }
    // Also protects the divisions by width and height in the stretch case.
    if (sprite->width <= 0 || sprite->height <= 0) return;
    float xscale = data->xscale, yscale = data->yscale;
    // Stretching replaces the element's own scale: a room 1280 wide and a sprite 320 wide give 4.
    // The tiling flags still apply afterwards.
    if (data->stretch && Run_Room) {
        xscale = static_cast<float>(Run_Room->fields.width) / static_cast<float>(sprite->width);
        yscale = static_cast<float>(Run_Room->fields.height) / static_cast<float>(sprite->height);
    }
    // The element places the sprite by its top-left corner, whatever its
    // origin: shifting by the scaled origin does that for an unrotated draw.
    const float ox = static_cast<float>(sprite->xorigin) * xscale, oy = static_cast<float>(sprite->yorigin) * yscale;
    // Drops the fraction, so an image index of 2.9 shows frame 2.
    const float frame = std::trunc(data->imageIndex);
    const uint32_t colour = data->blend & kColourMask;
    DrawTiled(layer->x, layer->y, static_cast<float>(sprite->width) * xscale,
              static_cast<float>(sprite->height) * yscale, data->htiled != 0, data->vtiled != 0, rect,
              [&](float x, float y) { sprite->Draw(frame, x + ox, y + oy, xscale, yscale, 0, colour, data->alpha); });
}

void Layers_DrawSpriteElement(const CLayer* layer, const CLayerElement* element) {
    // The element's position is where the sprite's origin goes; unlike backgrounds, no origin
    // shift is added.
    CSprite* sprite = Sprite_Data(element->spriteIndex);
    if (!sprite) return;
    sprite->Draw(element->imageIndex, layer->x + element->x, layer->y + element->y, element->xscale, element->yscale,
                 element->angle, element->blend & kColourMask, element->alpha);
}

void Layers_DrawTileElement(const ViewRect& rect, const CLayer* layer, const CLayerElement* e) {
    if (!e->visible) return;
    CSprite* sprite = Sprite_Data(e->spriteIndex);
    if (!sprite) return;
    const float x1 = e->x, y1 = e->y;
    // Corners may be swapped by a negative scale, which the min and max below sort out.
    const float x2 = e->x + static_cast<float>(e->width) * e->xscale,
                y2 = e->y + static_cast<float>(e->height) * e->yscale;
    const auto left = static_cast<float>(rect.left), top = static_cast<float>(rect.top);
    const auto right = static_cast<float>(rect.right), bottom = static_cast<float>(rect.bottom);
    if (right < std::min(x1, x2) || bottom < std::min(y1, y2) || std::max(x1, x2) < left || std::max(y1, y2) < top)
        return;
    sprite->DrawPart(0, static_cast<float>(e->sourceLeft), static_cast<float>(e->sourceTop),
                     static_cast<float>(e->width), static_cast<float>(e->height), layer->x + e->x, layer->y + e->y,
                     e->xscale, e->yscale, e->blend & kColourMask, e->alpha);
}

void Room_DrawBackgroundSlots(const CRoom* room, const ViewRect& rect, bool foreground) {
    for (const RoomBackgroundSlot& slot : room->fields.backgrounds) {
        // Any nonzero foreground value counts as foreground, so each visible slot is drawn by
        // exactly one of the two kinds of call.
        if (!slot.visible || (slot.foreground != 0) != foreground) continue;
        CBackground* background = Background_Data(slot.index);
        // Layers_TileSpan gives an untiled axis a count of 1 whatever its size, so empty images
        // have to be stopped here.
        if (!background || background->width <= 0 || background->height <= 0) continue;
        DrawTiled(slot.x, slot.y, static_cast<float>(background->width) * slot.xscale,
                  static_cast<float>(background->height) * slot.yscale, slot.htiled != 0, slot.vtiled != 0, rect,
                  [&](float x, float y) {
                      background->DrawExt(x, y, slot.xscale, slot.yscale, 0, slot.blend & kColourMask, slot.alpha);
                  });
    }
}
