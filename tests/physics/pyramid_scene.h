// A pyramid of boxes on a static ground, built twice: once through the
// engine (instances of a box object bound to fixture definitions, stepped by
// CPhysicsWorld::Update) and once as the same Box2D world stepped directly.
//
// The direct world makes the library calls the engine makes, in the same
// order: the ground first, then the boxes bottom row first; when the first
// box binds, the ground's filter changes once (the box object's category
// joins its mask) and the ground fixture is refiltered. Both sides then step
// 1/60 s with 10 velocity and 10 position iterations and clear the forces,
// so their bodies must end bit for bit alike.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "physics/fixture.h"
#include "physics/instance_body.h"
#include "physics/object.h"
#include "physics/world.h"
#include "resources/event.h"
#include "resources/object.h"
#include "values/hosts.h"
#include "values/instance.h"

namespace pyramid {

constexpr float kScale = 0.1f;       // metres per pixel
constexpr float kHalfBoxPixels = 5;  // boxes 1 m across
constexpr float kPi = 3.1415927f;

struct Place {
    float x, y;  // pixels
};

// Box centres, bottom row first, left to right; rows step in by half a box.
inline std::vector<Place> BoxPlaces(int boxes) {
    int base = 1;
    while (base * (base + 1) / 2 < boxes) ++base;
    std::vector<Place> out;
    for (int row = 0; static_cast<int>(out.size()) < boxes; ++row) {
        for (int i = 0; i < base - row && static_cast<int>(out.size()) < boxes; ++i)
            out.push_back({(static_cast<float>(i) + 0.5f * static_cast<float>(row)) * 2 * kHalfBoxPixels,
                           -kHalfBoxPixels - static_cast<float>(row) * 2 * kHalfBoxPixels});
    }
    return out;
}

inline float GroundHalfWidth(int boxes) { return static_cast<float>(boxes) * kHalfBoxPixels; }

// The ground sits below y = 0, its top edge at 0.
constexpr Place kGround{0, 10};
constexpr float kGroundHalfHeight = 10;

// One world built and stepped directly.
class DirectScene {
  public:
    explicit DirectScene(int boxes) : world_(b2Vec2(0, 10)) {
        b2Fixture* ground = Add(kGround, GroundHalfWidth(boxes), kGroundHalfHeight, 0, 1, 0);
        bool first = true;
        for (const Place& p : BoxPlaces(boxes)) {
            Add(p, kHalfBoxPixels, kHalfBoxPixels, 1, 2, 3);
            if (first) {
                SetFilter(ground, 1, 2);  // the box object's category joins the ground's mask
                first = false;
            }
        }
    }
    void Step() {
        world_.Step(1.0f / 60.0f, 10, 10);
        world_.ClearForces();
    }
    b2World& World() { return world_; }

  private:
    b2Fixture* Add(Place p, float hw, float hh, float density, uint16_t category, uint16_t mask) {
        b2BodyDef bd;
        bd.type = density > 0 ? b2_dynamicBody : b2_staticBody;
        bd.angle = -0.0f * kPi / 180.0f;  // image_angle 0, as binding turns it
        bd.position.Set(p.x * kScale, p.y * kScale);
        b2Body* body = world_.CreateBody(&bd);
        b2PolygonShape shape;
        shape.SetAsBox(hw * kScale, hh * kScale);
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0.2f;
        def.density = density;
        b2Fixture* f = body->CreateFixture(&def);
        SetFilter(f, category, mask);
        return f;
    }
    // Only the refiltering matters to the step: the words decide nothing
    // here, where every pair collides.
    static void SetFilter(b2Fixture* f, uint16_t category, uint16_t mask) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = category;
        filter.maskBits = mask;
        f->SetFilterData(filter);
    }
    b2World world_;
};

// The objects of the engine's scene: a ground object and a box object that
// has collision events with itself and with the ground. Made once.
struct Objects {
    int ground = -1, box = -1;
    Objects() {
        Object_Reset();
        ground = Object_Add();
        box = Object_Add();
        AddCollisionEvent(box, box);
        AddCollisionEvent(box, ground);
        Object_BuildCollisionPairs();
    }
    static void AddCollisionEvent(int object, int with) {
        auto event = std::make_unique<CEvent>();
        Object_Data(object)->events.Insert(EventKey(EV_COLLISION, with), event.get());
        Object_Data(object)->ownEvents.push_back(std::move(event));
    }
};

// One world built through the engine's binding and stepped by its frame step.
class EngineScene {
  public:
    EngineScene(const Objects& objects, int boxes) {
        MakeInstances(objects, boxes);
        BindAll();
    }
    // The two halves of the constructor, for a caller that times them apart:
    // the instances alone, then the world, its fixtures and every binding.
    enum InstancesOnly { kInstancesOnly };
    EngineScene(const Objects& objects, int boxes, InstancesOnly) { MakeInstances(objects, boxes); }
    void BindAll() {
        Values_PhysicsHost().destroyInstanceBody = Physics_DestroyInstanceBody;
        Values_PhysicsHost().instanceChanged = Physics_NoteInstanceChanged;
        PhysicsFixture_Reset();
        world_ = std::make_unique<CPhysicsWorld>(kScale, 60);
        CPhysicsFixture* ground = PhysicsFixture_Create();
        ground->SetBoxShape(GroundHalfWidth(boxes_) * kScale, kGroundHalfHeight * kScale);
        CPhysicsFixture* box = PhysicsFixture_Create();
        box->SetBoxShape(kHalfBoxPixels * kScale, kHalfBoxPixels * kScale);
        box->density = 1;
        for (size_t i = 0; i < instances_.size(); ++i)
            world_->BindFixture(i == 0 ? *ground : *box, instances_[i].get(), 0, 0);
    }
    ~EngineScene() {
        instances_.clear();
        world_.reset();
        PhysicsFixture_Reset();
    }
    void Step() { world_->Update(60, false); }
    b2World& World() { return world_->Library(); }
    CPhysicsWorld& Engine() { return *world_; }
    CInstance& Instance(size_t i) { return *instances_[i]; }

  private:
    // The ground's instance first, then the boxes' in binding order.
    void MakeInstances(const Objects& objects, int boxes) {
        boxes_ = boxes;
        Add(objects.ground, kGround);
        for (const Place& p : BoxPlaces(boxes)) Add(objects.box, p);
    }
    void Add(int object, Place p) {
        const auto id = static_cast<int32_t>(100001 + instances_.size());
        instances_.push_back(std::make_unique<CInstance>(p.x, p.y, id, object, false));
    }
    int boxes_ = 0;
    std::unique_ptr<CPhysicsWorld> world_;
    std::vector<std::unique_ptr<CInstance>> instances_;
};

// Whether every body of the two worlds (in list order) has the same
// position, angle, velocities and awake state.
inline bool SameState(b2World& a, b2World& b) {
    const b2Body* x = a.GetBodyList();
    const b2Body* y = b.GetBodyList();
    for (; x && y; x = x->GetNext(), y = y->GetNext()) {
        if (x->GetPosition().x != y->GetPosition().x || x->GetPosition().y != y->GetPosition().y ||
            x->GetAngle() != y->GetAngle() || x->GetLinearVelocity().x != y->GetLinearVelocity().x ||
            x->GetLinearVelocity().y != y->GetLinearVelocity().y ||
            x->GetAngularVelocity() != y->GetAngularVelocity() || x->IsAwake() != y->IsAwake())
            return false;
    }
    return !x && !y;
}

}  // namespace pyramid
