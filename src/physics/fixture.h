// Fixture definitions: reusable descriptions of one fixture (shape, points,
// material, filter group and the body settings a first binding uses). Scripts
// refer to them by id; binding copies the definition into the body, so a
// definition may be bound many times and deleted at any time afterwards.
// Main thread only.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

class CInstance;

enum class FixtureShapeKind : uint8_t { None, Circle, Box, Edge, Polygon, Chain };

class CPhysicsFixture {
  public:
    explicit CPhysicsFixture(int32_t id);

    void SetBoxShape(float halfWidth, float halfHeight);
    void SetCircleShape(float radius);
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetChainShape(bool loop);
    void SetPolygonShape();
    // Appends a point (metres) to a polygon (at most 8, checked for a convex
    // clockwise outline) or a chain; false when refused.
    bool AddPoint(float x, float y);
    // Makes the library shape from the points; false (reported) when the
    // points cannot make one. objectName names the instance's object.
    bool FinishShape(const char* objectName);
    // The library shape, null when none is set.
    const b2Shape* Shape() const;

    int32_t id;
    float linearDamping = 0;
    float angularDamping = 0;
    bool awake = true;
    bool kinematic = false;
    bool chainLoop = false;
    FixtureShapeKind kind = FixtureShapeKind::None;
    std::vector<b2Vec2> points;
    size_t pointCapacity = 0;
    // friction 0.2, restitution 0, density 0, not a sensor; the category and
    // mask words are given at binding, the group is kept.
    float friction = 0.2f;
    float restitution = 0;
    float density = 0;
    bool sensor = false;
    int16_t group = 0;

  private:
    bool CheckPolygon() const;
    // Every number of the shape is finite (else reported).
    bool ShapeValuesFinite() const;
    void ClearShape();
    b2CircleShape circle_;
    b2PolygonShape polygon_;
    b2EdgeShape edge_;
    b2ChainShape chain_;
};

// The global table of definitions: ids from 1, never reused.
CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Find(int32_t id);
bool PhysicsFixture_Delete(int32_t id);
// Forgets every definition and restarts the ids (shut-down, tests).
void PhysicsFixture_Reset();
