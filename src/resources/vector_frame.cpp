// Timeline frames of vector sprites, tiled vector drawing, draw_shape's
// masks and the point test against a shape.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/builtins/draw_switches.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "platform/matrix.h"
#include "resources/sprite.h"
#include "resources/sprite_vector.h"
#include "resources/vector_draw.h"

namespace {

// Shapes are measured in twentieths of a room unit: 20 shape units make 1.
constexpr float kVectorFrameTwips = 0.05f;

// Stencil function and operation codes of the render states.
constexpr uint32_t kFuncEqual = 3, kFuncAlways = 8;
constexpr uint32_t kOpKeep = 1, kOpIncrement = 7, kOpDecrement = 8;

// The states masks change, saved around a frame or a draw_shape run.
struct SavedStates {
    // ColourWrites and DepthWrites read entries 4 and 5 by position, so a change of order here
    // must be made there too.
    static constexpr int kRender[6] = {kRS_StencilRef,  kRS_StencilEnable,   kRS_StencilFunc,
                                       kRS_StencilPass, kRS_ColourWriteMask, kRS_ZWriteEnable};
    uint32_t render[6] = {};
    uint32_t addressU = 0, addressV = 0;

    void Save() {
        SaveRender();
        SaveSamplers();
    }
    // Separate from the samplers because draw_shape keeps the render states over a whole run but
    // the samplers only around one shape.
    void SaveRender() {
        for (int i = 0; i < 6; ++i) render[i] = GPUState().GetRenderState(kRender[i]);
    }
    void SaveSamplers() {
        addressU = GPUState().GetSamplerState(0, kSF_AddressU);
        addressV = GPUState().GetSamplerState(0, kSF_AddressV);
    }
    void Restore() const {
        RestoreRender();
        RestoreSamplers();
    }
    void RestoreRender() const {
        for (int i = 0; i < 6; ++i) GPUState().SetRenderState(kRender[i], render[i]);
    }
    void RestoreSamplers() const {
        GPUState().SetSamplerState(0, kSF_AddressU, addressU);
        GPUState().SetSamplerState(0, kSF_AddressV, addressV);
    }
    uint32_t ColourWrites() const { return render[4]; }
    uint32_t DepthWrites() const { return render[5]; }
};

void SetState(int id, uint32_t value) { GPUState().SetRenderState(id, value); }

// A mask counts the stencil up (or down) where it covers, and draws nothing.
void MaskWriting(uint32_t operation) {
    // The test always passes, so a mask counts even where earlier masks do not cover. A pixel
    // under two masks reaches 2, a pixel under one of them only 1. Enabling the stencil is left to
    // the caller.
    SetState(kRS_StencilFunc, kFuncAlways);
    SetState(kRS_StencilPass, operation);
    SetState(kRS_ColourWriteMask, 0);
    SetState(kRS_ZWriteEnable, 0);
}

// Later drawing shows only where every one of `count` masks covers.
void MaskedDrawing(int32_t count, const SavedStates& saved) {
    // Equality with the number of active masks means covered by all of them. This relies on the
    // stencil being 0 before the first mask, since nothing here clears it.
    SetState(kRS_StencilRef, static_cast<uint32_t>(count));
    SetState(kRS_StencilFunc, kFuncEqual);
    SetState(kRS_StencilPass, kOpKeep);
    // MaskWriting switched both kinds of writes off. They return to the caller's saved values, not
    // simply to on.
    SetState(kRS_ColourWriteMask, saved.ColourWrites());
    SetState(kRS_ZWriteEnable, saved.DepthWrites());
}

// A 4 x 4 matrix from six values (a, b, tx, c, d, ty).
void ToMatrix(const VectorMatrix& m, float out[16]) {
    // Row-vector layout with the translation in elements 12 and 13; b and c trade places as in the
    // affine form.
    Matrix_Identity(out);
    out[0] = m.a;
    out[1] = m.c;
    out[4] = m.b;
    out[5] = m.d;
    out[12] = m.tx;
    out[13] = m.ty;
}

// Keeps only the 2D part. That loses nothing for x and y here, as the matrices passed in only
// scale, turn about z and move.
VectorAffine ToAffine(const float m[16]) { return VectorAffine{m[0], m[1], m[4], m[5], m[12], m[13]}; }

// Scale by (0.05 xscale, 0.05 yscale), turn by the angle, move to (x, y).
void PlaceMatrix(float xscale, float yscale, float angle, float x, float y, float out[16]) {
    float scale[16], rotation[16], sr[16];
    Matrix_Identity(scale);
    scale[0] = kVectorFrameTwips * xscale;
    scale[5] = kVectorFrameTwips * yscale;
    Matrix_RotationZ(rotation, angle);
    // Scaling comes before the turn, and the move last, so neither of them affects (x, y). With
    // xscale 2, angle 0 and x = 100, shape x 200 lands at 200 * 0.05 * 2 + 100 = 120.
    Matrix_Multiply(sr, scale, rotation);
    float move[16];
    Matrix_Identity(move);
    move[12] = x;
    move[13] = y;
    Matrix_Multiply(out, sr, move);
}

// Component 0 is the low byte and component 3 the alpha, the order the tint functions use.
void ColourBytes(uint32_t colour, int32_t out[4]) {
    for (int k = 0; k < 4; ++k) out[k] = static_cast<int32_t>((colour >> (8 * k)) & 0xFFu);
}

// The index is a position in the item list, unlike the shape ids that VectorSprite_FindItem looks
// up. Items of another type than 1 give null.
const VectorItem* ShapeAt(const VectorSpriteData& data, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= data.items.size()) return nullptr;
    const VectorItem& item = data.items[static_cast<size_t>(index)];
    return item.type == 1 ? &item : nullptr;
}

// Serves both for drawing an object and for taking a mask off again; the same object and sprite
// matrix make both cover the same pixels. The tints come by value because the object's own colour
// terms overwrite part of them.
void DrawObject(const CSprite& sprite, const VectorObject& o, const float spriteMatrix[16], VectorTints tints,
                bool antialias) {
    if (!o.draw) return;
    const VectorItem* shape = ShapeAt(*sprite.vector, o.item);
    if (!shape) return;
    float object[16], m[16];
    ToMatrix(o.matrix, object);
    Matrix_Multiply(m, object, spriteMatrix);
    // Worked out per object, since each object's matrix changes its size on screen.
    const float fringeScale = antialias ? Vector_FringeScale(m) : 0.0f;
    std::copy(o.multiply, o.multiply + 4, tints.multiply);
    std::copy(o.add, o.add + 4, tints.add);
    std::copy(o.fringeAdd, o.fringeAdd + 4, tints.fringeAdd);
    Vector_DrawShape(sprite, *shape, ToAffine(m), fringeScale, antialias, tints);
}

}  // namespace

// Walks the frame's objects in order while keeping the list of active masks. Each object first
// ends the masks it lies beyond, then is drawn as a mask or as a picture. Masks left at the end
// are counted down again, so the stencil leaves as it came.
void CSprite::DrawVectorFrame(int32_t frame, float xo, float yo, float x, float y, float xscale, float yscale,
                              float angle, uint32_t colour, float alpha) {
    if (!vector || vector->items.empty() || vector->timeline.empty()) return;
    const auto count = static_cast<int32_t>(vector->timeline.size());
    // Wraps in both directions. The remainder keeps the sign of the frame, so with 10 frames -3
    // stays -3 and becomes 7 below.
    frame %= count;
    if (frame < 0) frame += count;
    const VectorFrame& f = vector->timeline[static_cast<size_t>(frame)];
    SavedStates saved;
    saved.Save();

    VectorTints tints;
    ColourBytes(Draw_ColourWithAlpha(colour, alpha), tints.tint);
    // Alpha is 0 here, so the outer edge of a fringe fades out unless an object's add terms raise
    // it.
    ColourBytes(colour & 0xFFFFFFu, tints.fringeTint);

    float origin[16], place[16], m[16];
    Matrix_Identity(origin);
    // The origin shift acts before the placing matrix, so it has to be in shape units: an xo of 10
    // becomes -200, which the 0.05 scale turns back into -10. Coming first also makes the sprite
    // scale and turn about its origin.
    origin[12] = -xo / kVectorFrameTwips;
    origin[13] = -yo / kVectorFrameTwips;
    PlaceMatrix(xscale, yscale, angle, x, y, place);
    Matrix_Multiply(m, origin, place);

    const bool antialias = Graphics_VectorAntialiasEnabled();
    // Points at objects inside the sprite's timeline, which must stay unchanged while the frame is
    // drawn.
    std::vector<const VectorObject*> clips;
    clips.reserve(f.objects.size());
    for (const VectorObject& o : f.objects) {
        // Masks whose clip depth ends before this object come off the
        // stencil again.
        for (size_t i = 0; i < clips.size();) {
            // The clip depth itself is still covered: a mask with clip depth 5 clips an object at
            // depth 5 and is removed when one at depth 6 comes.
            if (clips[i]->clipDepth >= o.depth) {
                ++i;
                continue;
            }
            MaskWriting(kOpDecrement);
            // Drawn without fringes, just as when it was counted up, so exactly the same pixels go
            // down.
            DrawObject(*this, *clips[i], m, tints, false);
            clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(i));
            // Sets the comparison to the smaller count. Otherwise later objects would wait for a
            // mask that is gone. i stays, as the next mask has moved into its place.
            MaskedDrawing(static_cast<int32_t>(clips.size()), saved);
        }
        const bool isMask = o.clipDepth > 0;
        if (isMask) {
            // Entered before it is drawn, so that the count given to MaskedDrawing below includes
            // it.
            clips.push_back(&o);
            SetState(kRS_StencilEnable, 1);
            MaskWriting(kOpIncrement);
        }
        // With no mask active the object must not be tested against the stencil at all.
        if (clips.empty()) SetState(kRS_StencilEnable, 0);
        // A mask gets no fringe, which would widen the area it counts.
        DrawObject(*this, o, m, tints, antialias && !isMask);
        if (isMask) MaskedDrawing(static_cast<int32_t>(clips.size()), saved);
    }
    if (!clips.empty()) {
        // Only the stencil changes in this pass, so the picture stays as drawn.
        MaskWriting(kOpDecrement);
        for (const VectorObject* o : clips) DrawObject(*this, *o, m, tints, false);
    }
    saved.Restore();
}

void CSprite::DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, bool tileH, bool tileV,
                              const float area[4], uint32_t colour, float alpha) {
    if (xscale == 0 || yscale == 0) return;
    const float tw = std::fabs(xscale) * static_cast<float>(width), th = std::fabs(yscale) * static_cast<float>(height);
    // Distance from a tile's left or top edge to its origin. A negative scale mirrors the tile:
    // width 100, xorigin 30 and xscale -1 give -30, then 70 after adding the tile width.
    float ox = static_cast<float>(xorigin) * xscale, oy = static_cast<float>(yorigin) * yscale;
    if (ox < 0) ox += tw;
    if (oy < 0) oy += th;
    const float left = tileH ? area[0] : 0.0f, top = tileV ? area[1] : 0.0f;
    float sx = x - left - ox, sy = y - top - oy;
    // Along a tiled axis this moves the first tile to the area's edge or less than one tile before
    // it. For tiles of 100, an sx of 130 becomes 30 and then -70.
    if (tw > 0) sx -= std::floor(sx / tw) * tw;
    if (th > 0) sy -= std::floor(sy / th) * th;
    if (sx > 0) sx -= tw;
    if (sy > 0) sy -= th;
    // A zero tile size covers nothing more by repeating.
    const float columns = tileH && tw > 0 ? std::ceil(area[2] / tw) + 1 : 1;
    const float rows = tileV && th > 0 ? std::ceil(area[3] / th) + 1 : 1;
    // Written as a negated test so that a NaN count is refused too. The upper limit bounds the
    // number of frames drawn and keeps the conversions to int32_t in range.
    if (!(columns >= 1 && rows >= 1) || columns * rows > 1.0e6f) return;
    // Each tile is a complete frame drawing. DrawVectorFrame subtracts the scaled origin, so ox
    // and oy are added to bring the tile's edge back to the grid.
    for (int32_t r = 0; r < static_cast<int32_t>(rows); ++r)
        for (int32_t c = 0; c < static_cast<int32_t>(columns); ++c)
            DrawVectorFrame(frame, static_cast<float>(xorigin), static_cast<float>(yorigin),
                            ox + left + sx + static_cast<float>(c) * tw, oy + top + sy + static_cast<float>(r) * th,
                            xscale, yscale, 0.0f, colour, alpha);
}

namespace {

bool InTriangle(float px, float py, const float* a, const float* b, const float* c) {
    // The point lies on the same side of all three edges.
    const float d1 = (px - b[0]) * (a[1] - b[1]) - (a[0] - b[0]) * (py - b[1]);
    // Each value is a cross product whose sign tells the side of one edge.
    const float d2 = (px - c[0]) * (b[1] - c[1]) - (b[0] - c[0]) * (py - c[1]);
    const float d3 = (px - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (py - a[1]);
    // Only a mix of signs means outside, so both winding directions work and a point on an edge
    // counts as inside.
    const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

// Tests the point against the fill triangles, placed as Draw_Shape places them, with no origin
// shift. Lines and fringes do not count. Stops at the first triangle hit.
bool CSprite::CollisionShape(int32_t shapeId, float x, float y, float angle, float xscale, float yscale, float px,
                             float py) const {
    if (!vector) return false;
    float t[16];
    PlaceMatrix(xscale, yscale, angle, x, y, t);
    const VectorAffine m = ToAffine(t);
    const VectorItem* item = VectorSprite_FindItem(*vector, shapeId);
    if (!item || item->type != 1) return false;
    // Reused for every part, so its memory is allocated again only when a part needs more room.
    std::vector<float> points;
    for (const VectorSubshape& sub : item->subshapes)
        for (const VectorPart& part : sub.parts) {
            if (part.fillStyle < 0 || part.fillTriangles.size() < 3) continue;
            const size_t n = std::min<size_t>(part.fillVertices.size() / 2, kVectorMaxPartVertices);
            points.resize(n * 2);
            for (size_t i = 0; i < n; ++i) {
                const float vx = part.fillVertices[2 * i], vy = part.fillVertices[2 * i + 1];
                points[2 * i] = m.m00 * vx + m.m10 * vy + m.m30;
                points[2 * i + 1] = m.m01 * vx + m.m11 * vy + m.m31;
            }
            for (size_t k = 0; k + 2 < part.fillTriangles.size(); k += 3) {
                const size_t a = part.fillTriangles[k], b = part.fillTriangles[k + 1], c = part.fillTriangles[k + 2];
                // Triangles with an index outside the vertices are passed over; drawing uses
                // vertex 0 instead.
                if (a >= n || b >= n || c >= n) continue;
                if (InTriangle(px, py, &points[2 * a], &points[2 * b], &points[2 * c])) return true;
            }
        }
    return false;
}

// ---- draw_shape -----------------------------------------------------------------------

namespace {

// A mask names its sprite and shape, found again when it is erased (the
// game may have deleted the sprite meanwhile).
struct ShapeMask {
    int32_t sprite, shape;
    int32_t depth, clipDepth;
    // Kept because erasing must repeat the placement the mask was drawn with.
    VectorAffine matrix;
    VectorTints tints;
};

// A shape frame begun and not yet ended, with the masks drawn in it.
// Reset() at shut-down: a game that ended inside a frame leaves no masks of
// its sprites for the next run's first frame to erase.
struct DrawShapeState {
    // Only the render states are filled in here; the samplers are saved for each shape.
    SavedStates saved;
    bool begun = false;
    // The first count entries are the active masks, in the order they were drawn.
    ShapeMask masks[kDrawShapeMaskLimit];
    int32_t count = 0;

    void Reset() { *this = DrawShapeState{}; }
};

// One state for all sprites, so masks of different sprites share one stack and one stencil count.
DrawShapeState& ShapeState() {
    static DrawShapeState state;
    return state;
}

// Draws a mask again to take it off the stencil; its add terms serve as
// fringe add terms too (there are no fringes without anti-aliasing).
void EraseMask(const ShapeMask& mask) {
    const CSprite* sprite = Sprite_Data(mask.sprite);
    // A sprite or shape that can no longer be found draws nothing.
    if (!sprite || !sprite->vector) return;
    const VectorItem* shape = VectorSprite_FindItem(*sprite->vector, mask.shape);
    if (!shape || shape->type != 1) return;
    VectorTints tints = mask.tints;
    std::copy(tints.add, tints.add + 4, tints.fringeAdd);
    Vector_DrawShape(*sprite, *shape, mask.matrix, 0.0f, false, tints);
}

}  // namespace

int32_t Draw_ShapeMaskCount() { return ShapeState().count; }
void Draw_ResetShapeState() { ShapeState().Reset(); }

// The sprite is checked before the id, so begin and end calls also need a vector sprite with items
// and frames. Shapes are expected in rising depth order: a mask is taken off as soon as a deeper
// shape than its clip depth comes, and does not return.
void Draw_Shape(int32_t spriteIndex, int32_t shapeId, int32_t depth, int32_t clipDepth, float x, float y, float xscale,
                float yscale, float angle, uint32_t colour1, uint32_t colour2, float alpha) {
    CSprite* found = Sprite_Data(spriteIndex);
    if (!found || !found->vector || found->vector->items.empty() || found->vector->timeline.empty()) return;
    CSprite& sprite = *found;
    DrawShapeState& st = ShapeState();
    if (shapeId == -1) {
        st.saved.SaveRender();
        st.begun = true;
        return;
    }
    if (shapeId == -2) {
        // Masks drawn without a begin call are cleaned up as well. With neither a begin nor a mask
        // there are no saved states to restore.
        const bool masked = st.count > 0;
        if (masked) {
            MaskWriting(kOpDecrement);
            for (int32_t i = 0; i < st.count; ++i) EraseMask(st.masks[i]);
            st.count = 0;
        }
        if (st.begun || masked) st.saved.RestoreRender();
        st.begun = false;
        return;
    }
    // Without a begin call the states to return to are those of now.
    if (!st.begun && st.count == 0) st.saved.SaveRender();
    float t[16];
    PlaceMatrix(xscale, yscale, angle, x, y, t);
    const VectorAffine m = ToAffine(t);

    VectorTints tints;
    // Only the alpha byte is wanted, so the colour passed in is 0.
    const uint32_t a = Draw_ColourWithAlpha(0, alpha) >> 24;
    ColourBytes((colour1 & 0xFFFFFFu) | (a << 24), tints.tint);
    ColourBytes(colour1 & 0xFFFFFFu, tints.fringeTint);
    // With 255 instead of the neutral 256, a component loses a little more: 200 becomes 199.
    std::fill(tints.multiply, tints.multiply + 4, 255);
    // colour2 is added to the tinted colour, and alpha is added along with it. The fringe versions
    // have alpha 0 in both terms, so the outer edge ends fully transparent.
    ColourBytes((colour2 & 0xFFFFFFu) | (a << 24), tints.add);
    ColourBytes(colour2 & 0xFFFFFFu, tints.fringeAdd);

    for (int32_t i = 0; i < st.count;) {
        if (st.masks[i].clipDepth >= depth) {
            ++i;
            continue;
        }
        MaskWriting(kOpDecrement);
        EraseMask(st.masks[i]);
        // Closes the gap and keeps the order. The next mask now sits at i, so i does not advance.
        std::move(st.masks + i + 1, st.masks + st.count, st.masks + i);
        --st.count;
        MaskedDrawing(st.count, st.saved);
    }
    const VectorItem* shape = VectorSprite_FindItem(*sprite.vector, shapeId);
    // Comes after the masks above were ended, so an unknown shape id still moves the depth on.
    if (!shape || shape->type != 1) return;
    const bool isMask = clipDepth > 0;
    if (isMask) {
        // The stack is full: the mask is refused and nothing is drawn, so
        // the stencil count stays balanced with the stack.
        if (st.count >= kDrawShapeMaskLimit) return;
        // Stored before drawing, so the comparison set afterwards counts this mask.
        st.masks[st.count++] = ShapeMask{spriteIndex, shapeId, depth, clipDepth, m, tints};
        SetState(kRS_StencilEnable, 1);
        MaskWriting(kOpIncrement);
    }
    if (st.count == 0) SetState(kRS_StencilEnable, 0);
    SavedStates samplers;
    // Textured fills change the address modes, and a run may contain many calls, so each call puts
    // them back itself.
    samplers.SaveSamplers();
    const bool antialias = Graphics_VectorAntialiasEnabled() && !isMask;
    Vector_DrawShape(sprite, *shape, m, antialias ? Vector_FringeScale(t) : 0.0f, antialias, tints);
    // From here on, later calls draw only inside this mask and those before it, until its clip
    // depth is passed or the run ends.
    if (isMask) MaskedDrawing(st.count, st.saved);
    samplers.RestoreSamplers();
}
