// Debug drawing of physics state with the ordinary drawing primitives, in
// room pixels: the whole world through the library's debug view, or one
// instance's body (fixtures and joints).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

// A library colour channel (0..1) as a byte: value * 256 truncated, at most 255.
uint8_t PhysicsDebug_Channel(float value);
// Sets the draw colour from a library colour, keeping the draw alpha.
void PhysicsDebugRender_Colour(const b2Color& colour);

class CPhysicsDebugRender : public b2Draw {
  public:
    explicit CPhysicsDebugRender(CPhysicsWorld& world) : world_(world) {}
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

  private:
    float K() const;
    CPhysicsWorld& world_;
};
