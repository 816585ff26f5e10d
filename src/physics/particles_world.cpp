// The world's particle operations: pixels in and out, the group table, the
// buffer copies and the particle drawing.
#include <algorithm>
#include <cmath>

#include "ds/buffer.h"
#include "physics/world.h"
#include "resources/sprite.h"
#include "values/value.h"

namespace {

ParticleColour ColourOf(uint32_t colour, float alpha) {
    ParticleColour c;
    c.r = static_cast<uint8_t>(colour & 0xFF);
    c.g = static_cast<uint8_t>((colour >> 8) & 0xFF);
    c.b = static_cast<uint8_t>((colour >> 16) & 0xFF);
    c.a = static_cast<uint8_t>(static_cast<int32_t>(alpha * 255.0f));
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

}  // namespace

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
    box.SetAsBox(std::max(std::fabs(halfWidth * scale), b2_linearSlop),
                 std::max(std::fabs(halfHeight * scale), b2_linearSlop));
    particles_.DestroyInShape(box, b2Transform(b2Vec2(x * scale, y * scale), b2Rot(0)));
}

void CPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius) {
    b2CircleShape circle;
    circle.m_radius = std::fabs(radius * scale);
    particles_.DestroyInShape(circle, b2Transform(b2Vec2(x * scale, y * scale), b2Rot(0)));
}

void CPhysicsWorld::DeleteParticlesInPolygon(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> pts;
    for (size_t i = 0; i < points.size() && i < 8; ++i) pts.emplace_back(points[i].x * scale, points[i].y * scale);
    if (pts.size() < 3) return;
    // The library's hull needs three points off one line.
    bool area = false;
    for (size_t i = 2; i < pts.size() && !area; ++i)
        area = b2Abs(b2Cross(pts[1] - pts[0], pts[i] - pts[0])) > b2_linearSlop * b2_linearSlop;
    if (!area) return;
    b2PolygonShape poly;
    poly.Set(pts.data(), static_cast<int32>(pts.size()));
    b2Transform identity;
    identity.SetIdentity();
    particles_.DestroyInShape(poly, identity);
}

void CPhysicsWorld::BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx,
                                       float vy, float angularVelocity, uint32_t colour, float alpha, float strength,
                                       int32_t category) {
    pendingGroup_.flags = flags;
    pendingGroup_.groupFlags = groupFlags;
    pendingGroup_.position.Set(x * scale, y * scale);
    pendingGroup_.angle = angle * -kPhysicsPi / 180.0f;
    pendingGroup_.linearVelocity.Set(vx * scale, vy * scale);
    pendingGroup_.angularVelocity = angularVelocity * kPhysicsPi / 180.0f;
    pendingGroup_.colour = ColourOf(colour, alpha);
    pendingGroup_.strength = strength;
    pendingGroup_.category = category;
}

void CPhysicsWorld::SetGroupBox(float halfWidth, float halfHeight) {
    auto box = std::make_unique<b2PolygonShape>();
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

void CPhysicsWorld::SetGroupPolygon() {
    auto poly = std::make_unique<b2PolygonShape>();
    poly->m_radius = 0.01f;
    poly->m_count = 0;
    pendingGroup_.shape = std::move(poly);
}

void CPhysicsWorld::AddGroupPoint(float x, float y) {
    if (!pendingGroup_.shape || pendingGroup_.shape->GetType() != b2Shape::e_polygon) return;
    auto* poly = static_cast<b2PolygonShape*>(pendingGroup_.shape.get());
    if (poly->m_count >= b2_maxPolygonVertices) return;
    poly->m_vertices[poly->m_count++].Set(x * scale, y * scale);
}

int32_t CPhysicsWorld::EndParticleGroup() {
    if (pendingGroup_.shape && pendingGroup_.shape->GetType() == b2Shape::e_polygon) {
        auto* poly = static_cast<b2PolygonShape*>(pendingGroup_.shape.get());
        std::vector<b2Vec2> pts(poly->m_vertices, poly->m_vertices + poly->m_count);
        bool area = false;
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
        empty.flags = pendingGroup_.flags;
        empty.groupFlags = pendingGroup_.groupFlags;
        empty.position = pendingGroup_.position;
        empty.angle = pendingGroup_.angle;
        empty.category = pendingGroup_.category;
        empty.shape = std::make_unique<b2CircleShape>();
        empty.shape->m_radius = 0;
        group = particles_.CreateGroup(empty);
    }
    for (size_t i = 0; i < groupTable_.size(); ++i)
        if (!Group(static_cast<int32_t>(i))) {
            groupTable_[i] = group;
            return static_cast<int32_t>(i);
        }
    const size_t old = groupTable_.size();
    groupTable_.resize((old + 1) * 3 / 2, nullptr);
    groupTable_[old] = group;
    return static_cast<int32_t>(old);
}

ParticleGroup* CPhysicsWorld::Group(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(groupTable_.size())) return nullptr;
    ParticleGroup*& slot = groupTable_[static_cast<size_t>(index)];
    if (slot && !particles_.GroupAlive(slot)) slot = nullptr;
    return slot;
}

void CPhysicsWorld::DeleteParticleGroup(int32_t index) {
    if (ParticleGroup* g = Group(index)) {
        particles_.DestroyGroupParticles(g);
        groupTable_[static_cast<size_t>(index)] = nullptr;
    }
}

void CPhysicsWorld::JoinParticleGroups(int32_t to, int32_t from) {
    ParticleGroup* a = Group(to);
    ParticleGroup* b = Group(from);
    if (!a || !b || a == b) return;
    particles_.JoinGroups(a, b);
    groupTable_[static_cast<size_t>(from)] = nullptr;
}

double CPhysicsWorld::GroupReading(int32_t index, int which) {
    ParticleGroup* g = Group(index);
    if (!g) return 0;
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

void CPhysicsWorld::SetCategoryFlags(int32_t category, uint32_t flags) {
    for (int32_t i = 0; i < particles_.Count(); ++i)
        if (category == 0 || particles_.Category(i) == category) particles_.SetFlags(i, flags);
}

void CPhysicsWorld::ParticlesToBuffer(Buffer& buffer, uint32_t selection, int32_t start, int32_t end) {
    const int32_t count = particles_.Count();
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
            WriteU32(buffer, (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                                 (static_cast<uint32_t>(c.g) << 8) | c.b);
        }
        if (selection & 16) WriteS32(buffer, particles_.Category(i));
    }
    buffer.Seek(0, at);
}

namespace {

// Where a frame's texture sits in the sprite's image: the crop offset and
// its drawn size (a crop of 0 is drawn as 1). A frame without a page entry
// covers the whole image.
struct FrameQuad {
    float xOffset = 0, yOffset = 0, width = 0, height = 0;
};

FrameQuad QuadOf(const CSprite& s, int32_t frame) {
    FrameQuad q;
    if (frame >= 0 && static_cast<size_t>(frame) < s.entries.size() && !s.HasBitmaps()) {
        const SpritePageEntry& e = s.entries[static_cast<size_t>(frame)];
        q.xOffset = e.xOffset;
        q.yOffset = e.yOffset;
        q.width = std::max<int16_t>(e.cropWidth, 1);
        q.height = std::max<int16_t>(e.cropHeight, 1);
    } else {
        q.width = static_cast<float>(s.width);
        q.height = static_cast<float>(s.height);
    }
    return q;
}

bool Selected(const CPhysicsParticleSystem& ps, int32_t i, uint32_t typeMask, int32_t category) {
    const uint32_t flags = ps.Flags(i);
    if (flags != 0 && !(flags & typeMask)) return false;
    return category == 0 || ps.Category(i) == category;
}

}  // namespace

void CPhysicsWorld::DrawParticles(uint32_t typeMask, int32_t category, int32_t sprite, int32_t frame) {
    CSprite* s = Sprite_Data(sprite);
    if (!s || s->frames <= 0) return;
    const int32_t f = s->WrapFrame(frame);
    const FrameQuad q = QuadOf(*s, f);
    const float k = 1.0f / scale;
    for (int32_t i = 0; i < particles_.Count(); ++i) {
        if (!Selected(particles_, i, typeMask, category)) continue;
        const b2Vec2 p = k * particles_.Position(i);
        const float left = p.x + q.xOffset - static_cast<float>(s->xorigin);
        const float top = p.y + q.yOffset - static_cast<float>(s->yorigin);
        const float right = left + q.width, bottom = top + q.height;
        const float corners[8] = {left, top, right, top, right, bottom, left, bottom};
        const ParticleColour& c = particles_.Colour(i);
        const uint32_t colour = c.r | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16);
        s->DrawPos(f, corners, colour, static_cast<float>(c.a) / 255.0f);
    }
}

void CPhysicsWorld::DrawParticlesExt(uint32_t typeMask, int32_t category, int32_t sprite, int32_t frame, float xscale,
                                     float yscale, float angle, uint32_t colour, float alpha) {
    CSprite* s = Sprite_Data(sprite);
    if (!s || s->frames <= 0) return;
    const int32_t f = s->WrapFrame(frame);
    const float k = 1.0f / scale;
    const float a = std::clamp(static_cast<float>(static_cast<int32_t>(alpha * 255.0f)), 0.0f, 255.0f) / 255.0f;
    const FrameQuad q = QuadOf(*s, f);
    const float l = -(static_cast<float>(s->xorigin) - q.xOffset) * xscale;
    const float t = -(static_cast<float>(s->yorigin) - q.yOffset) * yscale;
    const float r = l + q.width * xscale, b = t + q.height * yscale;
    const float dx[4] = {l, r, r, l}, dy[4] = {t, t, b, b};
    const float c = std::cos(angle), sn = std::sin(angle);
    for (int32_t i = 0; i < particles_.Count(); ++i) {
        if (!Selected(particles_, i, typeMask, category)) continue;
        const b2Vec2 p = k * particles_.Position(i);
        float corners[8];
        for (int j = 0; j < 4; ++j) {
            if (std::fabs(angle) < 0.001f) {
                corners[2 * j] = p.x + dx[j];
                corners[2 * j + 1] = p.y + dy[j];
            } else {
                corners[2 * j] = p.x + dx[j] * c + dy[j] * sn;
                corners[2 * j + 1] = p.y - dx[j] * sn + dy[j] * c;
            }
        }
        s->DrawPos(f, corners, colour, a);
    }
}
