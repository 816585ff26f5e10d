// The world's particle operations: pixels in and out, the group table, the
// buffer copies and the particle drawing.
#include <algorithm>
#include <cmath>

#include "ds/buffer.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "physics/world.h"
#include "platform/float_int.h"
#include "resources/sprite.h"
#include "values/value.h"

namespace {

// Unpacks a colour with red in its low byte, then green, then blue: 0x0000FF gives r = 255, and
// the top byte is ignored. Alpha isn't clamped, because the cast keeps only the low eight bits:
// 1.0 is stored as 255, but 2.0 gives 510 and is stored as 254.
ParticleColour ColourOf(uint32_t colour, float alpha) {
    ParticleColour c;
    c.r = static_cast<uint8_t>(colour & 0xFF);
    c.g = static_cast<uint8_t>((colour >> 8) & 0xFF);
    c.b = static_cast<uint8_t>((colour >> 16) & 0xFF);
    // A script may give any alpha (infinite, NaN): the conversion keeps the
    // processor's answer for those instead of leaving it undefined.
    c.a = static_cast<uint8_t>(FloatToInt32(alpha * 255.0f));
    return c;
}

void WriteU32(Buffer& b, uint32_t v) {
    // A 64-bit integer carries the whole unsigned range to the typed write.
    KXValue value;
    value.v64 = static_cast<int64_t>(v);
    value.flags = 0;
    value.kind = VALUE_INT64;
    b.Write(kBufU32, &value);
}
// The typed write takes a KXValue, and a double holds each 32-bit integer exactly, so going
// through a real loses nothing.
void WriteS32(Buffer& b, int32_t v) {
    KXValue value;
    KXValue_SetReal(&value, static_cast<double>(v));
    b.Write(kBufS32, &value);
}
void WriteF32(Buffer& b, float v) {
    KXValue value;
    KXValue_SetReal(&value, static_cast<double>(v));
    b.Write(kBufF32, &value);
}

// The filling lattice steps in floats from the shape's corner: a shape
// reaching further than this many strides from its origin (a size that is not
// a number, infinite, or scaled past any sense, as a scale of -1e30 makes of
// any radius) has lattice points a step cannot tell apart, and fills the
// particle ceiling with particles heaped on a few spots or at positions that
// are not numbers. A shape within it is filled as large as it is, up to the
// ceiling.
constexpr float kLatticeReach = 16777216.0f;  // 2^24, a float's whole numbers

// Measures distance in strides, not in world units: with a stride of 0.5 the limit lies at 8388608
// units. The stride must be above 0 and finite, which Fillable checks before it calls this.
bool WithinLattice(const b2Vec2& v, float stride) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) / stride <= kLatticeReach &&
           std::fabs(v.y) / stride <= kLatticeReach;
}

bool Fillable(const b2Shape& shape, float stride) {
    // No lattice at all (a particle radius of 0 or one that is not a number)
    // fills nothing, whatever the shape.
    if (!(stride > 0) || !std::isfinite(stride)) return true;
    // Two opposite corners of the circle's bounding box are enough, since the others reuse the
    // same coordinates. A radius that is not a number spoils both corners and is refused.
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        const float r = c.m_radius;
        return WithinLattice(c.m_p + b2Vec2(r, r), stride) && WithinLattice(c.m_p - b2Vec2(r, r), stride);
    }
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        // Only the m_count vertices in use are looked at, so a polygon without points passes and
        // is left for EndParticleGroup to turn into an empty group.
        for (int32 i = 0; i < poly.m_count; ++i)
            if (!WithinLattice(poly.m_vertices[i], stride)) return false;
    }
    // Shapes that are neither circles nor polygons pass unchecked.
    return true;
}

}  // namespace

// Takes pixels and multiplies by scale to get world units, for velocity as well as position. The
// result is whatever index the particle system hands back.
int32_t CPhysicsWorld::CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour,
                                      float alpha, int32_t category) {
    ParticleDef def;
    def.flags = flags;
    def.position.Set(x * scale, y * scale);
    def.velocity.Set(vx * scale, vy * scale);
    def.colour = ColourOf(colour, alpha);
    def.category = category;
    return particles_.CreateParticle(def);
}

void CPhysicsWorld::DeleteParticle(int32_t index) { particles_.DestroyParticle(index); }

void CPhysicsWorld::DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight) {
    b2PolygonShape box;
    // A negative half size counts as its absolute value, and the floor of b2_linearSlop keeps a
    // size of 0 from giving the library a box without area.
    box.SetAsBox(std::max(std::fabs(halfWidth * scale), b2_linearSlop),
                 std::max(std::fabs(halfHeight * scale), b2_linearSlop));
    particles_.DestroyInShape(box, b2Transform(b2Vec2(x * scale, y * scale), b2Rot(0)));
}

void CPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius) {
    b2CircleShape circle;
    circle.m_radius = std::fabs(radius * scale);
    particles_.DestroyInShape(circle, b2Transform(b2Vec2(x * scale, y * scale), b2Rot(0)));
}

// The points are scaled into world coordinates themselves, so the shape is used with an identity
// transform. Points past the eighth are dropped, and a polygon that encloses nothing deletes
// nothing.
void CPhysicsWorld::DeleteParticlesInPolygon(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> pts;
    for (size_t i = 0; i < points.size() && i < 8; ++i) pts.emplace_back(points[i].x * scale, points[i].y * scale);
    if (pts.size() < 3) return;
    // The library's hull needs three points off one line.
    bool area = false;
    // The cross product is twice the area of the triangle made by the first two points and point
    // i, and one large enough is sufficient. (0,0), (1,0), (2,0) gives 0 and goes on looking;
    // (0,0), (1,0), (0,1) gives 1 and stops.
    for (size_t i = 2; i < pts.size() && !area; ++i)
        area = b2Abs(b2Cross(pts[1] - pts[0], pts[i] - pts[0])) > b2_linearSlop * b2_linearSlop;
    if (!area) return;
    b2PolygonShape poly;
    poly.Set(pts.data(), static_cast<int32>(pts.size()));
    b2Transform identity;
    identity.SetIdentity();
    particles_.DestroyInShape(poly, identity);
}

// First step of building a group: the values wait in pendingGroup_ until EndParticleGroup uses
// them. The shape is not touched here; SetGroupBox, SetGroupCircle or SetGroupPolygon replaces it.
void CPhysicsWorld::BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx,
                                       float vy, float angularVelocity, uint32_t colour, float alpha, float strength,
                                       int32_t category) {
    pendingGroup_.flags = flags;
    pendingGroup_.groupFlags = groupFlags;
    pendingGroup_.position.Set(x * scale, y * scale);
    // Degrees become radians with the sign turned: 90 is stored as about -1.571.
    pendingGroup_.angle = angle * -kPhysicsPi / 180.0f;
    pendingGroup_.linearVelocity.Set(vx * scale, vy * scale);
    // Degrees become radians here too, but the sign is kept: 180 is stored as about 3.142.
    pendingGroup_.angularVelocity = angularVelocity * kPhysicsPi / 180.0f;
    pendingGroup_.colour = ColourOf(colour, alpha);
    pendingGroup_.strength = strength;
    pendingGroup_.category = category;
}

void CPhysicsWorld::SetGroupBox(float halfWidth, float halfHeight) {
    auto box = std::make_unique<b2PolygonShape>();
    // A half size of exactly 0 means one pixel. Other tiny or negative sizes are handled below by
    // the absolute value and the b2_linearSlop floor.
    const float hw = (halfWidth == 0 ? 1.0f : halfWidth) * scale;
    const float hh = (halfHeight == 0 ? 1.0f : halfHeight) * scale;
    box->SetAsBox(std::max(std::fabs(hw), b2_linearSlop), std::max(std::fabs(hh), b2_linearSlop));
    pendingGroup_.shape = std::move(box);
}

void CPhysicsWorld::SetGroupCircle(float radius) {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = std::fabs(radius * scale);
    pendingGroup_.shape = std::move(circle);
}

// Starts a polygon with no vertices. AddGroupPoint fills it one point at a time, and the hull is
// built only in EndParticleGroup.
void CPhysicsWorld::SetGroupPolygon() {
    auto poly = std::make_unique<b2PolygonShape>();
    poly->m_radius = 0.01f;
    poly->m_count = 0;
    pendingGroup_.shape = std::move(poly);
}

// Ignored unless the pending shape is a polygon with room left. The vertices are stored raw, so
// the shape's normals and centroid don't match them until EndParticleGroup calls Set.
void CPhysicsWorld::AddGroupPoint(float x, float y) {
    if (!pendingGroup_.shape || pendingGroup_.shape->GetType() != b2Shape::e_polygon) return;
    auto* poly = static_cast<b2PolygonShape*>(pendingGroup_.shape.get());
    if (poly->m_count >= b2_maxPolygonVertices) return;
    poly->m_vertices[poly->m_count++].Set(x * scale, y * scale);
}

// Turns the pending definition into a group and returns its index in groupTable_, or -1 when the
// shape reaches too far for the filling lattice. A missing or flat shape still gets a valid index,
// for a group without particles.
int32_t CPhysicsWorld::EndParticleGroup() {
    // Refused before the polygon is re-set: the library's hull of points that
    // are not numbers is not defined. The pending definition is kept.
    if (pendingGroup_.shape && !Fillable(*pendingGroup_.shape, particles_.Stride())) return -1;
    if (pendingGroup_.shape && pendingGroup_.shape->GetType() == b2Shape::e_polygon) {
        auto* poly = static_cast<b2PolygonShape*>(pendingGroup_.shape.get());
        // Set rewrites the polygon's own vertex array, so it is given a copy of the points to read
        // from.
        std::vector<b2Vec2> pts(poly->m_vertices, poly->m_vertices + poly->m_count);
        bool area = false;
        // Starting at 2 means that fewer than three points leave area false without pts[0] or
        // pts[1] being read.
        for (size_t i = 2; i < pts.size() && !area; ++i)
            area = b2Abs(b2Cross(pts[1] - pts[0], pts[i] - pts[0])) > b2_linearSlop * b2_linearSlop;
        // Points that enclose nothing make a group without particles.
        if (area)
            poly->Set(pts.data(), static_cast<int32>(pts.size()));
        else
            poly->m_count = 0;
    }
    ParticleGroup* group = nullptr;
    if (pendingGroup_.shape && !(pendingGroup_.shape->GetType() == b2Shape::e_polygon &&
                                 static_cast<b2PolygonShape*>(pendingGroup_.shape.get())->m_count == 0))
        group = particles_.CreateGroup(pendingGroup_);
    else {
        // No shape fills nothing: an empty group.
        ParticleGroupDef empty;
        // Linear and angular velocity, colour and strength are not carried over; they keep the
        // defaults of ParticleGroupDef.
        empty.flags = pendingGroup_.flags;
        empty.groupFlags = pendingGroup_.groupFlags;
        empty.position = pendingGroup_.position;
        empty.angle = pendingGroup_.angle;
        empty.category = pendingGroup_.category;
        empty.shape = std::make_unique<b2CircleShape>();
        empty.shape->m_radius = 0;
        group = particles_.CreateGroup(empty);
    }
    // The first free slot is reused. Group also empties slots whose group has died, so an index
    // kept from a vanished group may later name a new one.
    for (size_t i = 0; i < groupTable_.size(); ++i)
        if (!Group(static_cast<int32_t>(i))) {
            groupTable_[i] = group;
            return static_cast<int32_t>(i);
        }
    const size_t old = groupTable_.size();
    // Grows by about half and always by at least one slot: sizes run 0, 1, 3, 6, 10. The spare
    // slots are null, so later calls find them in the search above.
    groupTable_.resize((old + 1) * 3 / 2, nullptr);
    groupTable_[old] = group;
    return static_cast<int32_t>(old);
}

// The way from an index to a group for the methods below. An index out of range gives null, and a
// slot whose group is no longer alive is cleared on the way, so a pointer returned here was alive
// at the time of the call.
ParticleGroup* CPhysicsWorld::Group(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(groupTable_.size())) return nullptr;
    ParticleGroup*& slot = groupTable_[static_cast<size_t>(index)];
    if (slot && !particles_.GroupAlive(slot)) slot = nullptr;
    return slot;
}

void CPhysicsWorld::DeleteParticleGroup(int32_t index) {
    if (ParticleGroup* g = Group(index)) {
        particles_.DestroyGroupParticles(g);
        // Clearing the slot at once frees the index for the next EndParticleGroup.
        groupTable_[static_cast<size_t>(index)] = nullptr;
    }
}

void CPhysicsWorld::JoinParticleGroups(int32_t to, int32_t from) {
    ParticleGroup* a = Group(to);
    ParticleGroup* b = Group(from);
    // Joining a group to itself must stop here, or the last line would clear the only slot that
    // names it.
    if (!a || !b || a == b) return;
    particles_.JoinGroups(a, b);
    groupTable_[static_cast<size_t>(from)] = nullptr;
}

// Positions and velocities come back in pixels and angles in degrees, while mass and inertia stay
// in the world's units. A missing group and an unknown selector both read 0, so 0 doesn't prove
// that the group exists.
double CPhysicsWorld::GroupReading(int32_t index, int which) {
    ParticleGroup* g = Group(index);
    if (!g) return 0;
    // The inverse of the scaling on the way in: with a scale of 0.1, a world position of 3 reads
    // as 30 pixels.
    const float k = 1.0f / scale;
    switch (which) {
        case 0:
            return particles_.GroupCount(*g);
        case 1:
            return particles_.GroupMass(*g);
        case 2:
            return particles_.GroupInertia(*g);
        case 3:
            return particles_.GroupCentre(*g).x * k;
        case 4:
            return particles_.GroupCentre(*g).y * k;
        case 5:
            return particles_.GroupVelocity(*g).x * k;
        case 6:
            return particles_.GroupVelocity(*g).y * k;
        case 7:
            return particles_.GroupAngularVelocity(*g) * 180.0f / kPhysicsPi;
        case 8:
            return g->transform.p.x * k;
        case 9:
            return g->transform.p.y * k;
        case 10:
            // The angle is recovered from the rotation's sine and cosine, so it lies between -180
            // and 180 and full turns are lost.
            return std::atan2(g->transform.q.s, g->transform.q.c) * 180.0f / kPhysicsPi;
        default:
            return 0;
    }
}

uint32_t CPhysicsWorld::GroupFlags(int32_t index) {
    ParticleGroup* g = Group(index);
    return g ? g->groupFlags : 0;
}

void CPhysicsWorld::SetGroupFlags(int32_t index, uint32_t flags) {
    if (ParticleGroup* g = Group(index)) g->groupFlags = flags;
}

void CPhysicsWorld::SetParticleFlags(int32_t index, uint32_t flags) {
    if (index >= 0 && index < particles_.Count()) particles_.SetFlags(index, flags);
}

// Category 0 stands for every particle, so those whose own category is 0 can't be picked out
// alone.
void CPhysicsWorld::SetCategoryFlags(int32_t category, uint32_t flags) {
    for (int32_t i = 0; i < particles_.Count(); ++i)
        if (category == 0 || particles_.Category(i) == category) particles_.SetFlags(i, flags);
}

// Writes the chosen fields particle by particle, in the fixed order flags, position, velocity,
// colour, category. A reader must use the same selection: all five bits (31) make seven four-byte
// values per particle.
void CPhysicsWorld::ParticlesToBuffer(Buffer& buffer, uint32_t selection, int32_t start, int32_t end) {
    const int32_t count = particles_.Count();
    // The end is exclusive, so start 2 and end 5 write particles 2, 3 and 4. A range that doesn't
    // fit the current count writes nothing at all rather than being cut short.
    if (start < 0 || start >= count || end < start || end > count) return;
    const int32_t at = buffer.Position();
    const float k = 1.0f / scale;
    for (int32_t i = start; i < end; ++i) {
        if (selection & 1) WriteU32(buffer, particles_.Flags(i));
        if (selection & 2) {
            WriteF32(buffer, particles_.Position(i).x * k);
            WriteF32(buffer, particles_.Position(i).y * k);
        }
        if (selection & 4) {
            WriteF32(buffer, particles_.Velocity(i).x * k);
            WriteF32(buffer, particles_.Velocity(i).y * k);
        }
        if (selection & 8) {
            const ParticleColour& c = particles_.Colour(i);
            // Alpha goes in the top byte and blue in the lowest, so red and blue sit the other way
            // round from what ColourOf reads. Opaque red is written as 0xFFFF0000.
            WriteU32(buffer, (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                                 (static_cast<uint32_t>(c.g) << 8) | c.b);
        }
        if (selection & 16) WriteS32(buffer, particles_.Category(i));
    }
    // Puts the position back to where the writing began, so the data can be read from there
    // straight away.
    buffer.Seek(0, at);
}

namespace {

// A vertex of the batch's textured format (24).
struct BatchVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
// The same 24 is passed to GR_Batch_AllocVerts, and vertices are written as whole structs, so a
// new field or padding would break the layout.
static_assert(sizeof(BatchVertex) == 24);

// The texture a sprite frame is drawn from and where the frame sits on it
// and in the sprite's image.
struct FrameImage {
    GR_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float xOffset = 0, yOffset = 0, width = 0, height = 0;
};

// False when the frame (wrapped into the frame count) names no live texture.
bool FrameImageOf(CSprite* s, int32_t frame, FrameImage* out) {
    if (!s || s->kind != SPRITE_BITMAP || s->frames <= 0) return false;
    TPageEntry own;
    TPageEntry* e = s->FramePage(s->WrapFrame(frame), &own);
    if (!e) return false;
    CTexture* t = Texture_Get(e->textureId);
    if (!t || !t->texture) return false;
    // A crop of 0 is drawn (and kept) as 1.
    if (e->cropWidth == 0) e->cropWidth = 1;
    if (e->cropHeight == 0) e->cropHeight = 1;
    out->texture = t->texture.get();
    // Page pixels become texture coordinates: with x = 64, width = 32 and a texelWidth of 1/256, u
    // runs from 0.25 to 0.375.
    out->u0 = e->x * t->texelWidth;
    out->v0 = e->y * t->texelHeight;
    out->u1 = (e->x + e->width) * t->texelWidth;
    out->v1 = (e->y + e->height) * t->texelHeight;
    out->xOffset = e->xOffset;
    out->yOffset = e->yOffset;
    // The drawn size comes from the crop while the texture coordinates span the entry's width and
    // height, so the image is stretched where the two differ.
    out->width = e->cropWidth;
    out->height = e->cropHeight;
    return true;
}

// A particle without flags passes any mask; otherwise one shared bit is enough. Flags of 4 fail a
// mask of 3 but pass a mask of 6. Category 0 accepts all.
bool Selected(const CPhysicsParticleSystem& ps, int32_t i, uint32_t typeMask, int32_t category) {
    const uint32_t flags = ps.Flags(i);
    if (flags != 0 && !(flags & typeMask)) return false;
    return category == 0 || ps.Category(i) == category;
}

// A particle's quad: corners top-left, top-right, bottom-right, bottom-left.
struct ParticleQuad {
    float x[4], y[4];
    uint32_t colour[4];
};

// Counts the selected particles, then writes their quads (two triangles,
// six vertices each) straight into the vertex batch, in runs no longer than
// the batch takes, all with the frame's texture.
template <typename MakeQuad>
void WriteParticleQuads(const CPhysicsParticleSystem& ps, uint32_t typeMask, int32_t category, const FrameImage& image,
                        MakeQuad&& makeQuad) {
    int32_t remaining = 0;
    for (int32_t i = 0; i < ps.Count(); ++i)
        if (Selected(ps, i, typeMask, category)) ++remaining;
    // Whole division keeps a quad's six vertices together in one run.
    const int32_t perRun = GR_Batch_GetMaxVerts() / 6;
    const float z = Graphics_GetDrawDepth();
    // The two triangles share the diagonal from top-left to bottom-right.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    // Kept outside the loop so that each run goes on from the particle where the last one stopped.
    int32_t i = 0;
    while (remaining > 0) {
        const int32_t run = std::min(remaining, perRun);
        auto* out = static_cast<BatchVertex*>(GR_Batch_AllocVerts(kPrimTriangleList, image.texture, 24, run * 6));
        if (!out) return;
        // Nothing bounds i here except the earlier count, so makeQuad must not change the
        // particles, their flags or their categories. Only selected particles advance n, which
        // fills exactly the vertices asked for.
        for (int32_t n = 0; n < run; ++i) {
            if (!Selected(ps, i, typeMask, category)) continue;
            ParticleQuad q;
            makeQuad(i, q);
            const BatchVertex corner[4] = {{image.u0, image.v0, q.colour[0], q.x[0], q.y[0], z},
                                           {image.u1, image.v0, q.colour[1], q.x[1], q.y[1], z},
                                           {image.u1, image.v1, q.colour[2], q.x[2], q.y[2], z},
                                           {image.u0, image.v1, q.colour[3], q.x[3], q.y[3], z}};
            for (int k = 0; k < 6; ++k) *out++ = corner[kOrder[k]];
            ++n;
        }
        remaining -= run;
    }
}

}  // namespace

// Draws each selected particle at the frame's own size and in the particle's own colour and alpha,
// with the sprite's origin on the particle's position.
void CPhysicsWorld::DrawParticles(uint32_t typeMask, int32_t category, int32_t sprite, int32_t frame) {
    FrameImage image;
    // This also covers a missing sprite, so s can be used below without a check of its own.
    if (!FrameImageOf(Sprite_Data(sprite), frame, &image)) return;
    CSprite* s = Sprite_Data(sprite);
    // From the origin to the frame's left edge: an xOffset of 4 and an xorigin of 16 put the edge
    // 12 pixels left of the particle.
    const float dx = image.xOffset - static_cast<float>(s->xorigin);
    const float dy = image.yOffset - static_cast<float>(s->yorigin);
    const float k = 1.0f / scale;
    WriteParticleQuads(particles_, typeMask, category, image, [&](int32_t i, ParticleQuad& q) {
        const b2Vec2 p = k * particles_.Position(i);
        const float left = p.x + dx, top = p.y + dy;
        const float right = left + image.width, bottom = top + image.height;
        q.x[0] = q.x[3] = left;
        q.x[1] = q.x[2] = right;
        q.y[0] = q.y[1] = top;
        q.y[2] = q.y[3] = bottom;
        const ParticleColour& c = particles_.Colour(i);
        // Packs the colour back with red in the low byte, the order ColourOf took it from.
        const uint32_t rgb = c.r | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16);
        Draw_QuadColours(rgb, static_cast<float>(c.a) / 255.0f, q.colour);
    });
}

// One colour, alpha, scale and angle serve all the particles, and their own colours are not read.
// The corner offsets are therefore worked out once, and each quad only adds its particle's
// position.
void CPhysicsWorld::DrawParticlesExt(uint32_t typeMask, int32_t category, int32_t sprite, int32_t frame, float xscale,
                                     float yscale, float angle, uint32_t colour, float alpha) {
    FrameImage image;
    if (!FrameImageOf(Sprite_Data(sprite), frame, &image)) return;
    CSprite* s = Sprite_Data(sprite);
    const float k = 1.0f / scale;
    uint32_t colours[4];
    // Alpha is cut down to a whole step of 255 before the clamp: 0.5 becomes 127, then about
    // 0.498.
    Draw_QuadColours(
        colour, std::clamp(static_cast<float>(static_cast<int32_t>(alpha * 255.0f)), 0.0f, 255.0f) / 255.0f, colours);
    // A negative scale puts l to the right of r, which mirrors the image about the sprite's
    // origin.
    const float l = -(static_cast<float>(s->xorigin) - image.xOffset) * xscale;
    const float t = -(static_cast<float>(s->yorigin) - image.yOffset) * yscale;
    const float r = l + image.width * xscale, b = t + image.height * yscale;
    const float dx[4] = {l, r, r, l}, dy[4] = {t, t, b, b};
    const bool turned = std::fabs(angle) >= 0.001f;
    // The angle goes in as radians. With y pointing down the screen, a positive angle turns the
    // quad counter-clockwise: at a quarter turn the offset (1, 0) becomes (0, -1), straight up.
    const float c = std::cos(angle), sn = std::sin(angle);
    WriteParticleQuads(particles_, typeMask, category, image, [&](int32_t i, ParticleQuad& q) {
        const b2Vec2 p = k * particles_.Position(i);
        for (int j = 0; j < 4; ++j) {
            q.x[j] = turned ? p.x + dx[j] * c + dy[j] * sn : p.x + dx[j];
            q.y[j] = turned ? p.y - dx[j] * sn + dy[j] * c : p.y + dy[j];
            q.colour[j] = colours[j];
        }
    });
}
