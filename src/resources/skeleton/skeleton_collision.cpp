// Bounds queries, collision tests of posed skeletons, the slot search under a
// point, and attachments made at run time from sprite frames.
#include <algorithm>
#include <cmath>

#include "ds/ds_helpers.h"
#include "graphics/texture_table.h"
#include "resources/loader_services.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "values/hosts.h"
#include "values/instance.h"

namespace {

// Poses skeletons in room coordinates and answers questions about the result: its box, whether it
// touches a point, line, shape, sprite or other skeleton, and which slots lie under a point. The
// collision tests first call Pose on the instance's own state and then read the bounds, so they
// depend on Pose leaving those up to date. The free functions at the end take place, scale, angle
// and frame from a CInstance and pass them to these tests. FindSlots works on the attachments'
// world vertices instead of the bounds. A sprite frame can also be turned into an attachment that
// the instance keeps in its runtime list.
float Edge(float xa, float ya, float xb, float yb, float px, float py) {
    return (yb - ya) * (px - xa) - (xb - xa) * (py - ya);
}

bool InPolygons(const skel::SkeletonBounds& b, float px, float py) { return b.ContainsPoint(px, py) != nullptr; }

}  // namespace

// ---- bounds ----

int32_t CSkeletonInstance::GetNumBounds() {
    // Besides counting, this recomputes the world transform and the bounds. GetBounds and
    // GetMinMax call it for that effect before they read the bounds. Without a skeleton or bounds
    // the count is 0.
    if (!skeleton || !bounds) return 0;
    skeleton->UpdateWorldTransform();
    bounds->Update(*skeleton, true);
    return static_cast<int32_t>(bounds->Polygons().size());
}

// The outputs are written only on success, so a caller must not read them after false.
bool CSkeletonInstance::GetBounds(int32_t n, std::string* name, int32_t* points, std::vector<float>* vertices) {
    // The negative test comes first and spares the update. GetNumBounds then refreshes the polygon
    // list, which makes the index valid for the list read below.
    if (n < 0 || n >= GetNumBounds()) return false;
    // The vertices are x, y pairs in one flat array, so 8 floats are reported as 4 points. A
    // polygon with no box attachment gets an empty name.
    const skel::SkeletonBounds::Polygon& p = bounds->Polygons()[static_cast<size_t>(n)];
    *name = p.box ? p.box->Name() : "";
    *points = static_cast<int32_t>(p.vertices.size() / 2);
    *vertices = p.vertices;
    return true;
}

// Fills left, top, right, bottom from the current pose. With no polygons the box is left untouched
// and the result is false.
bool CSkeletonInstance::GetMinMax(float box[4]) {
    if (GetNumBounds() == 0) return false;
    box[0] = bounds->minX;
    box[1] = bounds->minY;
    box[2] = bounds->maxX;
    box[3] = bounds->maxY;
    return true;
}

// Unlike GetMinMax this poses the skeleton first, at the given place, and gives whole numbers. It
// hands the current instance to Pose, where the collision tests pass null.
bool CSkeletonInstance::GetBoundingBox(float frame, float x, float y, float xscale, float yscale, float angle,
                                       int32_t box[4]) {
    if (!skeleton || !bounds) return false;
    Pose(frame, x, y, xscale, yscale, angle, Skeleton_CurrentInstance(), nullptr);
    // Without polygons there is no extent to report, so this must come before the limits are read.
    if (bounds->Polygons().empty()) return false;
    // The cast drops the fraction, so the added half rounds coordinates from zero up to the
    // nearest whole number: 10.4 gives 10 and 10.6 gives 11.
    box[0] = static_cast<int32_t>(bounds->minX + 0.5f);
    box[1] = static_cast<int32_t>(bounds->minY + 0.5f);
    box[2] = static_cast<int32_t>(bounds->maxX + 0.5f);
    box[3] = static_cast<int32_t>(bounds->maxY + 0.5f);
    return true;
}

// ---- collision tests ----

bool CSkeletonInstance::PointCollision(float frame, float x, float y, float xscale, float yscale, float angle, float px,
                                       float py) {
    if (!skeleton || !bounds) return false;
    // Pose works on this instance's own state and not on a copy, and it has to run before the
    // test, which reads the bounds for the new place.
    Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    return InPolygons(*bounds, px, py);
}

bool CSkeletonInstance::LineCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1,
                                      float y1, float x2, float y2) {
    if (!skeleton || !bounds) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    // The segment is given in room coordinates, the same space the posed polygons are in, so it
    // needs no transform.
    return bounds->IntersectsSegment(x1, y1, x2, y2) != nullptr;
}

bool CSkeletonInstance::RectangleCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                           float x1, float y1, float x2, float y2) {
    if (!skeleton || !bounds) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    // The first segment is the diagonal, the other four are the sides. The diagonal finds a
    // polygon that lies across it without touching a side: in a rectangle from 0,0 to 100,100 a
    // box from 40,30 to 60,70 crosses no side, but the diagonal enters it at 40,40.
    const float segments[5][4] = {
        {x1, y1, x2, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1},
    };
    for (const auto& s : segments)
        if (bounds->IntersectsSegment(s[0], s[1], s[2], s[3])) return true;
    return false;
}

bool CSkeletonInstance::EllipseCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                         int32_t l, int32_t t, int32_t r, int32_t b) {
    if (!skeleton || !bounds) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    // Centre and radii are whole numbers with the fraction dropped: l = 10 and r = 31 give cx = 20
    // and rx = 10.
    const int32_t cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    // The radii are divisors in the loop below, so an ellipse less than two units wide or high
    // ends here as a miss.
    if (rx == 0 || ry == 0) return false;
    // The scan covers just the overlap of the skeleton's box and the ellipse's box. When they are
    // apart the start lies beyond the end, the loops do not run and the result is false.
    const int32_t x0 = static_cast<int32_t>(std::max(bounds->minX, static_cast<float>(l)));
    const int32_t x1 = static_cast<int32_t>(std::min(bounds->maxX, static_cast<float>(r)));
    const int32_t y0 = static_cast<int32_t>(std::max(bounds->minY, static_cast<float>(t)));
    const int32_t y1 = static_cast<int32_t>(std::min(bounds->maxY, static_cast<float>(b)));
    // The polygons are already in room coordinates: every pixel of the box
    // overlap inside the ellipse is tested, whatever the pose.
    for (int32_t py = y0; py <= y1; ++py)
        for (int32_t px = x0; px <= x1; ++px) {
            const float dx = static_cast<float>(px - cx) / static_cast<float>(rx);
            const float dy = static_cast<float>(py - cy) / static_cast<float>(ry);
            // Offsets are measured in radii, so the rim is at 1 and still counts: with cx = 20 and
            // rx = 10, pixel 30 on the centre row gives exactly 1 and is tested. This cheap check
            // spares the polygon search for the box corners.
            if (dx * dx + dy * dy > 1.0f) continue;
            if (InPolygons(*bounds, static_cast<float>(px), static_cast<float>(py))) return true;
        }
    return false;
}

bool CSkeletonInstance::SkeletonCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                          CSkeletonInstance& other, float oframe, float ox, float oy, float oxscale,
                                          float oyscale, float oangle) {
    // Both sides need a skeleton and bounds, and this is checked before either of them is posed.
    if (!skeleton || !bounds || !other.skeleton || !other.bounds) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    // Both skeletons must be posed before the first comparison, since the edges of one are tested
    // against the polygons of the other in the same room space.
    other.Pose(oframe, ox, oy, oxscale, oyscale, oangle, nullptr, nullptr);
    for (const skel::SkeletonBounds::Polygon& p : bounds->Polygons()) {
        const size_t n = p.vertices.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            // The remainder joins the last point to the first and so closes the polygon: with 4
            // points, i = 3 gives j = 0.
            const size_t j = (i + 1) % n;
            if (other.bounds->IntersectsSegment(p.vertices[i * 2], p.vertices[i * 2 + 1], p.vertices[j * 2],
                                                p.vertices[j * 2 + 1]))
                return true;
        }
    }
    return false;
}

// Tests the pixels in the overlap of the two boxes. Each pixel is taken back into the other
// sprite's image, checked against its mask if there is one, and then against this skeleton's
// polygons.
bool CSkeletonInstance::SpriteCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                        CSprite* other, int32_t oframe, float ox, float oy, float oxscale,
                                        float oyscale, float oangle) {
    if (!skeleton || !bounds || !other || other->frames <= 0) return false;
    Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (bounds->Polygons().empty()) return false;
    // The masks must be unpacked before the list is looked at just below.
    other->UnpackMasks();
    const int32_t f = other->WrapFrame(oframe);
    const std::vector<uint8_t>* mask = nullptr;
    // The remainder lets a sprite have fewer masks than frames: with a single mask, frame 5 uses
    // mask 0. When mask stays null the whole image rectangle counts as solid.
    if (other->precise && !other->masks.empty()) mask = &other->masks[static_cast<size_t>(f) % other->masks.size()];
    // The other sprite's box in the room, from its frame box turned about
    // its origin.
    const float rad = -oangle * 3.1415927f / 180.0f, s = std::sin(rad), c = std::cos(rad);
    // The right and bottom box values name the last pixel inside, so one is added to reach its far
    // edge: a box from 0 to 31 has its corners at 0 and 32.
    const float corners[4][2] = {{float(other->bbox[0]), float(other->bbox[1])},
                                 {float(other->bbox[2] + 1), float(other->bbox[1])},
                                 {float(other->bbox[2] + 1), float(other->bbox[3] + 1)},
                                 {float(other->bbox[0]), float(other->bbox[3] + 1)}};
    // The limits start inside out, so the first corner replaces all four of them.
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (const auto& k : corners) {
        const float u = (k[0] - float(other->xorigin)) * oxscale, v = (k[1] - float(other->yorigin)) * oyscale;
        const float wx = ox + u * c + v * s, wy = oy - u * s + v * c;
        l = std::min(l, wx);
        t = std::min(t, wy);
        r = std::max(r, wx);
        b = std::max(b, wy);
    }
    // Starts are rounded down and ends up, so pixels that the overlap covers only in part are
    // still visited.
    const int32_t x0 = static_cast<int32_t>(std::floor(std::max(l, bounds->minX)));
    const int32_t x1 = static_cast<int32_t>(std::ceil(std::min(r, bounds->maxX)));
    const int32_t y0 = static_cast<int32_t>(std::floor(std::max(t, bounds->minY)));
    const int32_t y1 = static_cast<int32_t>(std::ceil(std::min(b, bounds->maxY)));
    // The scales are divisors in the loop below. The corner sums above only multiply by them, so
    // the check can wait until here.
    if (oxscale == 0 || oyscale == 0) return false;
    for (int32_t py = y0; py <= y1; ++py)
        for (int32_t px = x0; px <= x1; ++px) {
            const float u = static_cast<float>(px) - ox, v = static_cast<float>(py) - oy;
            // Undoes the turn and scale applied to the corners, to get from room to image pixel.
            // At angle 0 with ox = 100, scale 2 and origin 16, room pixel 110 gives 10 / 2 + 16 =
            // 21. Floor is needed because a plain cast would turn -0.5 into 0 and count a pixel
            // outside the image as its first column.
            const int32_t mx = static_cast<int32_t>(std::floor((u * c - v * s) / oxscale + float(other->xorigin)));
            const int32_t my = static_cast<int32_t>(std::floor((u * s + v * c) / oyscale + float(other->yorigin)));
            if (mx < 0 || my < 0 || mx >= other->width || my >= other->height) continue;
            if (mask) {
                // The mask holds one byte per pixel, row by row: at width 32, column 5 of row 2 is
                // cell 69. A cell beyond the end of the mask counts as empty.
                const size_t cell = static_cast<size_t>(my) * static_cast<size_t>(other->width) + size_t(mx);
                if (cell >= mask->size() || (*mask)[cell] == 0) continue;
            }
            if (InPolygons(*bounds, static_cast<float>(px), static_cast<float>(py))) return true;
        }
    return false;
}

// ---- run-time attachments ----

bool CSkeletonInstance::CreateAttachmentFromSprite(const char* name, CSprite* sprite, int32_t frame, float xo, float yo,
                                                   float xscale, float yscale, float rotation, uint32_t colour,
                                                   float alpha) {
    if (!skeleton || !sprite || !name) return false;
    if (sprite->entries.empty() || sprite->frames <= 0) {
        Loader_Output("ERROR: Sprite '%s' is not valid for use as an attachment\n", sprite->name.c_str());
        return false;
    }
    const int32_t f = sprite->WrapFrame(frame);
    const SpritePageEntry& e = sprite->entries[static_cast<size_t>(f)];
    // A cropped frame only brings a warning; the attachment is still made from the trimmed size.
    if (e.width != e.untrimmedWidth || e.height != e.untrimmedHeight)
        Loader_DebugOutput("WARNING: Sprite '%s' is cropped, sprites used by Spine must be uncropped\n",
                           sprite->name.c_str());
    const int32_t texture = sprite->FrameTextureId(f);
    const CTexture* t = Texture_Get(texture);
    if (!t) {
        Loader_Output("ERROR: Sprite '%s' is not valid for use as an attachment\n", sprite->name.c_str());
        return false;
    }
    // Texel size falls back to one over the texture size when it is not set, and the lower limit
    // of 1 keeps a size of 0 from dividing by zero.
    const float tw = t->texelWidth > 0 ? t->texelWidth : 1.0f / std::max<float>(1, t->width);
    const float th = t->texelHeight > 0 ? t->texelHeight : 1.0f / std::max<float>(1, t->height);
    skel::AtlasRegion region;
    region.name = name;
    region.x = e.x;
    region.y = e.y;
    region.width = region.originalWidth = e.width;
    region.height = region.originalHeight = e.height;
    // Texture coordinates are pixels times texel size: on a page 256 wide, x = 64 and width 32
    // give u = 0.25 and u2 = 0.375.
    region.u = float(e.x) * tw;
    region.v = float(e.y) * th;
    region.u2 = float(e.x + e.width) * tw;
    region.v2 = float(e.y + e.height) * th;
    RuntimeAttachment r;
    r.name = name;
    // The page size is recovered from the texel size, and rounding removes the small float error
    // of the two divisions: a texel of 1/256 gives 256. The atlas is kept in the same entry as the
    // attachment made from it, so they are stored and released together.
    r.atlas = skel::Atlas::Single(sprite->name, texture, static_cast<int32_t>(std::lround(1.0f / tw)),
                                  static_cast<int32_t>(std::lround(1.0f / th)), region);
    std::string error;
    r.attachment = skel::AtlasAttachmentLoader(r.atlas.get()).NewRegion(name, name, &error);
    if (!r.attachment) return false;
    skel::RegionAttachment& a = *r.attachment;
    a.width = static_cast<float>(e.width);
    a.height = static_cast<float>(e.height);
    // The frame's trim offset is taken off the caller's offset: xo = 10 with a trim of 3 places
    // the region at 7.
    a.x = xo - static_cast<float>(e.xOffset);
    a.y = yo - static_cast<float>(e.yOffset);
    a.scaleX = xscale;
    a.scaleY = yscale;
    a.rotation = rotation;
    // The lowest byte of the colour is red, then green, then blue: 0x0000FF is pure red. Alpha
    // comes from its own parameter and is not limited here.
    a.color = skel::Color{static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                          static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha};
    // The corner offsets are derived from size, position, scale and rotation, so this has to
    // follow those assignments and be repeated if one of them changes.
    a.UpdateOffset();
    runtime.push_back(std::move(r));
    return true;
}

// ---- slots under a point ----

void CSkeletonSprite::FindSlots(CInstance* instance, const char* animation, const char* skin, float frame, float x,
                                float y, float xscale, float yscale, float angle, float px, float py, int32_t list) {
    // Cleared before any early return, so a failed search leaves an empty list and not the names
    // of an earlier one.
    DSList_Clear(list);
    if (!IsValid()) return;
    skel::SetYDown(true);
    // With an instance, its own state is used, so the animation, skin and pose set below stay with
    // it. Without one, the temporary state takes the changes and is released on return, after the
    // names have been copied out of the slots.
    CSkeletonInstance* state = instance ? Skeleton_Get(instance) : nullptr;
    std::unique_ptr<CSkeletonInstance> temp;
    if (!state) {
        temp = std::make_unique<CSkeletonInstance>(this);
        state = temp.get();
    }
    if (animation && *animation) state->SetAnimation(animation);
    if (skin && *skin) state->SetSkin(skin);
    state->Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (!state->skeleton) return;
    std::vector<float> world;
    std::vector<const skel::Slot*> hits;
    for (const skel::Slot* slot : state->skeleton->DrawOrder()) {
        const skel::Attachment* a = slot->GetAttachment();
        if (!a) continue;
        bool hit = false;
        if (a->Type() == skel::AttachmentType::Region) {
            // A region has four corners, each an x, y pair.
            world.assign(8, 0);
            static_cast<const skel::RegionAttachment*>(a)->ComputeWorldVertices(slot->GetBone(), world.data(), 0, 2);
            hit = true;
            for (int i = 0; i < 4 && hit; ++i) {
                const int j = (i + 1) % 4;
                // Edge is negative on the inner side for this winding: for the edge 0,0 to 10,0
                // the point 5,5 gives -50. The point must be on that side of all four edges; on an
                // edge the value is 0, which is a miss.
                hit = Edge(world[i * 2], world[i * 2 + 1], world[j * 2], world[j * 2 + 1], px, py) < 0;
            }
        } else if (a->Type() == skel::AttachmentType::Mesh) {
            const auto* m = static_cast<const skel::MeshAttachment*>(a);
            world.assign(static_cast<size_t>(m->worldVerticesLength), 0);
            m->ComputeWorldVertices(*slot, 0, m->worldVerticesLength, world.data(), 0, 2);
            const size_t nv = world.size() / 2;
            // The indices are taken in threes and the search stops at the first triangle holding
            // the point. Leftover indices that do not fill a triangle are ignored.
            for (size_t k = 0; k + 2 < m->triangles.size() && !hit; k += 3) {
                const size_t v[3] = {m->triangles[k], m->triangles[k + 1], m->triangles[k + 2]};
                // An index beyond the computed vertices would read past the buffer, so the
                // triangle is passed over.
                if (v[0] >= nv || v[1] >= nv || v[2] >= nv) continue;
                bool in = true;
                for (int e = 0; e < 3 && in; ++e) {
                    const size_t p = v[e], q = v[(e + 1) % 3];
                    in = Edge(world[p * 2], world[p * 2 + 1], world[q * 2], world[q * 2 + 1], px, py) < 0;
                }
                hit = in;
            }
        } else if (a->Type() == skel::AttachmentType::BoundingBox) {
            const auto* bb = static_cast<const skel::BoundingBoxAttachment*>(a);
            world.assign(static_cast<size_t>(bb->worldVerticesLength), 0);
            bb->ComputeWorldVertices(*slot, 0, bb->worldVerticesLength, world.data(), 0, 2);
            const size_t n = world.size() / 2;
            // Fewer than three points enclose no area. Without this check an empty box would run
            // no loop and count as hit.
            hit = n >= 3;
            for (size_t i = 0; i < n && hit; ++i) {
                const size_t j = (i + 1) % n;
                hit = Edge(world[i * 2], world[i * 2 + 1], world[j * 2], world[j * 2 + 1], px, py) > 0;
            }
        }
        if (hit) hits.push_back(slot);
    }
    // Hits were gathered in draw order, back to front, and are listed in reverse so that the
    // topmost slot comes first: body drawn before arm gives arm, body.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) DSList_AddString(list, (*it)->Data().name.c_str());
}

// ---- the instance collision hooks ----

bool Skeleton_InstanceBox(CInstance* instance, int32_t* box) {
    CSkeletonInstance* state = Skeleton_Get(instance);
    if (!state) return false;
    // The scope has to stay alive across the call, since GetBoundingBox asks for the current
    // instance.
    const SkeletonInstanceScope scope(instance);
    return state->GetBoundingBox(instance->i_imageindex, instance->i_x, instance->i_y, instance->i_imagescalex,
                                 instance->i_imagescaley, instance->i_imageangle, box);
}

// The meaning of c depends on the shape: a point uses two values, the others use four as two
// opposite corners or ends. An unknown shape is a miss.
bool Skeleton_InstancePreciseShape(CInstance* instance, int32_t shape, const float* c) {
    CSkeletonInstance* state = Skeleton_Get(instance);
    if (!state) return false;
    const float f = instance->i_imageindex, x = instance->i_x, y = instance->i_y;
    const float sx = instance->i_imagescalex, sy = instance->i_imagescaley, a = instance->i_imageangle;
    switch (shape) {
        case PRECISE_POINT:
            return state->PointCollision(f, x, y, sx, sy, a, c[0], c[1]);
        case PRECISE_RECTANGLE:
            return state->RectangleCollision(f, x, y, sx, sy, a, c[0], c[1], c[2], c[3]);
        case PRECISE_LINE:
            return state->LineCollision(f, x, y, sx, sy, a, c[0], c[1], c[2], c[3]);
        case PRECISE_ELLIPSE: {
            const auto r = [](float v) { return static_cast<int32_t>(std::nearbyint(v)); };
            // The corners may come in either order. EllipseCollision needs left below right and
            // top below bottom for positive radii, so they are sorted here and then rounded to
            // whole numbers.
            return state->EllipseCollision(f, x, y, sx, sy, a, r(std::min(c[0], c[2])), r(std::min(c[1], c[3])),
                                           r(std::max(c[0], c[2])), r(std::max(c[1], c[3])));
        }
        default:
            return false;
    }
}

bool Skeleton_InstancePreciseInstance(CInstance* a, CInstance* b) {
    CSkeletonInstance* state = Skeleton_Get(a);
    if (!state || !b) return false;
    const float f = a->i_imageindex, x = a->i_x, y = a->i_y;
    const float sx = a->i_imagescalex, sy = a->i_imagescaley, angle = a->i_imageangle;
    // When b has a skeleton state, that alone decides, with no second try against its sprite.
    if (CSkeletonInstance* other = b->m_pSkeleton)
        return state->SkeletonCollision(f, x, y, sx, sy, angle, *other, b->i_imageindex, b->i_x, b->i_y,
                                        b->i_imagescalex, b->i_imagescaley, b->i_imageangle);
    // SpriteCollision itself turns down a null sprite, so the lookup result is passed on
    // unchecked. The cast drops the fraction of the frame: 2.9 is tested as frame 2.
    return state->SpriteCollision(f, x, y, sx, sy, angle, Sprite_Data(b->CollisionSpriteIndex()),
                                  static_cast<int32_t>(b->i_imageindex), b->i_x, b->i_y, b->i_imagescalex,
                                  b->i_imagescaley, b->i_imageangle);
}
