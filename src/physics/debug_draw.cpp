/*
 * Turns world coordinates into room pixels by dividing by the world's scale, then issues line,
 * triangle and ellipse calls. For a whole world, CPhysicsWorld::DrawDebug switches on the chosen
 * flags and the library calls back into CPhysicsDebugRender, whose shape callbacks first set the
 * colour they are given. CPhysicsObject::DrawDebug bypasses those callbacks: it walks one body's
 * fixtures and joints itself and sets no colour, so its lines come out in whatever draw colour is
 * current.
 */
#include "physics/debug_draw.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics.h"
#include "graphics/primitives.h"
#include "physics/joints.h"
#include "physics/object.h"
#include "physics/world.h"

uint8_t PhysicsDebug_Channel(float value) {
    // The clamp works on the int, before the narrowing: 1.0 gives 256, which as a byte would wrap
    // to 0 and turn a full channel black, but is held at 255. 0.5 gives 128.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(value * 256.0f), 0, 255));
}

void PhysicsDebugRender_Colour(const b2Color& c) {
    Draw_SetColour(Draw_MakeColour(PhysicsDebug_Channel(c.r), PhysicsDebug_Channel(c.g), PhysicsDebug_Channel(c.b)));
}

// Pixels per world unit: at a scale of 0.1 the factor is 10, so a position of 3 lands on pixel 30.
float CPhysicsDebugRender::K() const { return 1.0f / world_.scale; }

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& color) {
    PhysicsDebugRender_Colour(color);
    const float k = K();
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % count];
        Draw_Line(a.x * k, a.y * k, b.x * k, b.y * k);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& color) {
    PhysicsDebugRender_Colour(color);
    const float k = K();
    // A fan around v[0], which covers the shape only if it is convex: four vertices give the
    // triangles 0,1,2 and 0,2,3. Fewer than three vertices draw nothing.
    for (int32 i = 1; i + 1 < count; ++i)
        Draw_Triangle(v[0].x * k, v[0].y * k, v[i].x * k, v[i].y * k, v[i + 1].x * k, v[i + 1].y * k, false);
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& c, float r, const b2Color& color) {
    PhysicsDebugRender_Colour(color);
    const float k = K();
    Draw_Ellipse((c.x - r) * k, (c.y - r) * k, (c.x + r) * k, (c.y + r) * k, true);
}

// The axis is left unused, so a solid circle does not show its body's rotation.
void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& c, float r, const b2Vec2&, const b2Color& color) {
    PhysicsDebugRender_Colour(color);
    const float k = K();
    Draw_Ellipse((c.x - r) * k, (c.y - r) * k, (c.x + r) * k, (c.y + r) * k, false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    PhysicsDebugRender_Colour(color);
    const float k = K();
    Draw_Line(p1.x * k, p1.y * k, p2.x * k, p2.y * k);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf) {
    const float k = K();
    const b2Vec2 p = xf.p;
    const b2Vec2 px = p + 0.4f * xf.q.GetXAxis();
    const b2Vec2 py = p + 0.4f * xf.q.GetYAxis();
    Draw_SetColour(0x0000FF);
    Draw_Line(p.x * k, p.y * k, px.x * k, px.y * k);
    Draw_SetColour(0xFF0000);
    Draw_Line(p.x * k, p.y * k, py.x * k, py.y * k);
}

// The library draws the pairs' centres as points; a short cross shows them.
void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float, const b2Color& color) {
    PhysicsDebugRender_Colour(color);
    const float k = K();
    Draw_Line(p.x * k - 1, p.y * k, p.x * k + 1, p.y * k);
}

// The bits are mapped one by one because the library orders its own differently: 4 means centre of
// mass here but boxes there. Bits not tested, such as 16 and 32, are ignored; 65 gives shapes and
// pairs.
uint32_t CPhysicsWorld::DebugFlagsFor(uint32_t scriptFlags) {
    uint32_t flags = 0;
    if (scriptFlags & 1) flags |= b2Draw::e_shapeBit;
    if (scriptFlags & 2) flags |= b2Draw::e_jointBit;
    if (scriptFlags & 4) flags |= b2Draw::e_centerOfMassBit;
    if (scriptFlags & 8) flags |= b2Draw::e_aabbBit;
    if (scriptFlags & 64) flags |= b2Draw::e_pairBit;
    return flags;
}

void CPhysicsWorld::DrawDebug(uint32_t scriptFlags) {
    debug_->SetFlags(DebugFlagsFor(scriptFlags));
    world_->DebugDraw();
    // The flags last for this one call: with none set, the library's DebugDraw draws nothing.
    debug_->SetFlags(0);
}

void CPhysicsObject::DrawDebug() const {
    if (!body_) return;
    const float k = 1.0f / world_.scale;
    const b2Vec2 p = body_->GetPosition();
    const float a = body_->GetAngle();
    const float c = std::cos(a), s = std::sin(a);
    // Only circles and polygons are drawn; edge and chain fixtures match neither branch and are
    // passed over.
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const float r = shape->m_radius;
            Draw_Ellipse((p.x - r) * k, (p.y - r) * k, (p.x + r) * k, (p.y + r) * k, true);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            for (int32 i = 0; i < poly->m_count; ++i) {
                const b2Vec2& v0 = poly->m_vertices[i];
                const b2Vec2& v1 = poly->m_vertices[(i + 1) % poly->m_count];
                // Vertices are local to the body, so each is rotated, moved by the body's position
                // and only then scaled. With a quarter turn and the body at (2, 3), vertex (1, 0)
                // becomes (2, 4), which is pixel (20, 40) when k is 10.
                Draw_Line((v0.x * c - v0.y * s + p.x) * k, (v0.x * s + v0.y * c + p.y) * k,
                          (v1.x * c - v1.y * s + p.x) * k, (v1.x * s + v1.y * c + p.y) * k);
            }
        }
    }
    for (const b2JointEdge* e = body_->GetJointList(); e; e = e->next) {
        b2Joint* j = e->joint;
        const b2Vec2 anchorA = j->GetAnchorA();
        const b2Vec2 anchorB = j->GetAnchorB();
        switch (j->GetType()) {
            case e_revoluteJoint: {
                const float x = anchorA.x * k, y = anchorA.y * k;
                // The 2 is added after scaling, so the cross keeps its pixel size at any world
                // scale.
                Draw_Line(x - 2, y - 2, x + 2, y + 2);
                Draw_Line(x - 2, y + 2, x + 2, y - 2);
                break;
            }
            case e_prismaticJoint:
                Draw_Line(anchorA.x * k, anchorA.y * k, p.x * k, p.y * k);
                break;
            case e_distanceJoint: {
                // A rope is kept as a library distance joint but is not drawn.
                const CPhysicsJoint* record = PhysicsJoint_FindByJoint(j);
                // A joint without a record is still drawn; only a record that says Rope suppresses
                // the line.
                if (record && record->kind == PhysicsJointKind::Rope) break;
                Draw_Line(anchorA.x * k, anchorA.y * k, anchorB.x * k, anchorB.y * k);
                break;
            }
            case e_pulleyJoint: {
                auto* pulley = static_cast<b2PulleyJoint*>(j);
                const b2Vec2 ga = pulley->GetGroundAnchorA(), gb = pulley->GetGroundAnchorB();
                // Only this body's side of the pulley is drawn, plus the line between the ground
                // anchors. The other side appears when the other body's object is drawn.
                if (j->GetBodyA() == body_)
                    Draw_Line(anchorA.x * k, anchorA.y * k, ga.x * k, ga.y * k);
                else
                    Draw_Line(anchorB.x * k, anchorB.y * k, gb.x * k, gb.y * k);
                Draw_Line(ga.x * k, ga.y * k, gb.x * k, gb.y * k);
                break;
            }
            default:
                break;
        }
    }
}
