/*
 * Binds fixtures to instances and carries out what scripts ask of an instance's Box2D body.
 * BindFixture makes the body and its wrapper on the first binding; later bindings add fixtures to
 * that same body. Each fixture gets a record in the wrapper's map, and the library fixture's user
 * data points at it, so the 32-bit collision words can be found from a bare b2Fixture; the body's
 * user data leads back to the instance in the same way. Moving or turning the body through the
 * wrapper also marks it for sync. After Detach the wrapper has no body, and fixtures can no longer
 * be bound or removed through it.
 */
#include "physics/object.h"

#include <cmath>

#include "physics/fixture.h"
#include "physics/joints.h"
#include "physics/library_checks.h"
#include "physics/physics.h"
#include "physics/world.h"
#include "resources/object.h"
#include "values/instance.h"
#include "vm/errors.h"

const PhysicsFixtureFilter* Physics_FixtureFilter(const b2Fixture* fixture) {
    if (!fixture) return nullptr;
    const auto* record =
        reinterpret_cast<const PhysicsFixtureRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    // Null until AddFixture has attached the record. The pointer is into the live record, so it
    // shows later changes by SetFilterWords and dies with the fixture's removal.
    return record ? &record->filter : nullptr;
}

CInstance* Physics_BodyInstance(const b2Body* body) {
    return body ? reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

CPhysicsObject* Physics_ObjectOf(const CInstance* instance) { return instance ? instance->m_pPhysicsObject : nullptr; }

void Physics_DeleteObject(CInstance* instance) {
    if (!instance) return;
    // The instance's field owns the wrapper.
    std::unique_ptr<CPhysicsObject> owned(instance->m_pPhysicsObject);
    // Cleared before owned goes out of scope, so whatever the destructor sets off no longer finds
    // a wrapper on this instance.
    instance->m_pPhysicsObject = nullptr;
}

CPhysicsObject::CPhysicsObject(CPhysicsWorld& world, b2Body* body, int32_t categorySlot, float ox, float oy)
    : offsetX(ox),
      offsetY(oy),
      previousX(body->GetPosition().x),
      previousY(body->GetPosition().y),
      slot(categorySlot),
      world_(world),
      body_(body) {
    // The instance has not been placed from its body yet.
    MarkForSync();
}

void CPhysicsObject::MarkForSync() {
    // The flag picks out this body, and the call tells its world that a body is waiting.
    syncPending = true;
    world_.NoteSyncPending();
}

void Physics_NoteInstanceChanged(CInstance* instance) {
    if (CPhysicsObject* obj = Physics_ObjectOf(instance)) obj->MarkForSync();
}

CPhysicsObject::~CPhysicsObject() {
    // The body is null after Detach; its library objects then belong to a world that is going and
    // must not be touched.
    if (body_) {
        // The contacts drop the fixtures while their pointers are still valid. The records
        // themselves outlive DestroyBody, since members are freed only after the destructor's own
        // code has run.
        for (auto& [index, record] : fixtures_) world_.Contacts().ForgetFixture(record->fixture);
        world_.DestroyBody(body_);
    }
    body_ = nullptr;
}

int32_t CPhysicsObject::AddFixture(b2Fixture* fixture, const PhysicsFixtureFilter& filter) {
    // The index is used up even when the fixture is refused below; such an index finds nothing
    // later. After 0, 1 and 2, removing 1 makes the next index 3, not 1.
    const int32_t index = nextIndex_++;
    if (fixture && fixture->GetBody() == body_) {
        auto record = std::make_unique<PhysicsFixtureRecord>();
        record->fixture = fixture;
        record->filter = filter;
        // The address stays good after the move into the map, because only the ownership moves,
        // not the record.
        fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(record.get());
        // The library made this fixture before its words were attached, so its pairs have to be
        // filtered again.
        fixture->Refilter();
        fixtures_[index] = std::move(record);
    }
    return index;
}

bool CPhysicsObject::RemoveFixture(int32_t index) {
    auto it = fixtures_.find(index);
    if (it == fixtures_.end() || !body_) return false;
    // Tested before anything is forgotten, so a refusal during a step leaves the fixture and its
    // record whole.
    if (!PhysicsCheck(!body_->GetWorld()->IsLocked(), "m_world->IsLocked() == false")) return false;
    world_.Contacts().ForgetFixture(it->second->fixture);
    // Destroying a fixture can end contacts and call listeners that read its user data, so the
    // record is erased only afterwards.
    body_->DestroyFixture(it->second->fixture);
    fixtures_.erase(it);
    return true;
}

// Null for an index that was refused, removed or never given; the getters then answer 0 and the
// setters do nothing.
b2Fixture* CPhysicsObject::Fixture(int32_t index) const {
    auto it = fixtures_.find(index);
    return it == fixtures_.end() ? nullptr : it->second->fixture;
}

float CPhysicsObject::GetDensity(int32_t index) const {
    const b2Fixture* f = Fixture(index);
    return f ? f->GetDensity() : 0.0f;
}
float CPhysicsObject::GetFriction(int32_t index) const {
    const b2Fixture* f = Fixture(index);
    return f ? f->GetFriction() : 0.0f;
}
float CPhysicsObject::GetRestitution(int32_t index) const {
    const b2Fixture* f = Fixture(index);
    return f ? f->GetRestitution() : 0.0f;
}

void CPhysicsObject::SetDensity(int32_t index, float value) {
    b2Fixture* f = Fixture(index);
    if (f && PhysicsCheckDensity(value)) {
        f->SetDensity(value);
        // The library does not recompute the mass when a density changes. This also replaces any
        // mass set earlier through SetMassData.
        body_->ResetMassData();
    }
}
void CPhysicsObject::SetFriction(int32_t index, float value) {
    if (b2Fixture* f = Fixture(index)) f->SetFriction(value);
}
void CPhysicsObject::SetRestitution(int32_t index, float value) {
    if (b2Fixture* f = Fixture(index)) f->SetRestitution(value);
}

void CPhysicsObject::SetFilterWords(uint32_t category, uint32_t mask) {
    for (auto& [index, record] : fixtures_) {
        // Refiltering re-checks every pair of the fixture in the broad phase:
        // a fixture whose words stay as they are has nothing to re-check, and
        // a world of thousands of bodies would re-check them all per binding.
        if (record->filter.category == category && record->filter.mask == mask) continue;
        record->filter.category = category;
        record->filter.mask = mask;
        record->fixture->Refilter();
    }
}

void CPhysicsObject::Wake() {
    if (body_) body_->SetAwake(true);
}

namespace {
// Forces and impulses act on dynamic bodies only; the null test covers a detached wrapper.
bool Dynamic(const b2Body* body) { return body && body->GetType() == b2_dynamicBody; }
}  // namespace

void CPhysicsObject::ApplyForce(float px, float py, float fx, float fy) {
    if (Dynamic(body_)) body_->ApplyForce(b2Vec2(fx, fy), b2Vec2(px, py), true);
}
void CPhysicsObject::ApplyImpulse(float px, float py, float ix, float iy) {
    if (Dynamic(body_)) body_->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(px, py), true);
}
void CPhysicsObject::ApplyLocalForce(float px, float py, float fx, float fy) {
    if (!Dynamic(body_)) return;
    // The force is only rotated, while the point is rotated and moved. For a body at (10, 0)
    // turned by 90 degrees, local force (1, 0) at local point (1, 0) becomes force (0, 1) at (10,
    // 1).
    body_->ApplyForce(body_->GetWorldVector(b2Vec2(fx, fy)), body_->GetWorldPoint(b2Vec2(px, py)), true);
}
void CPhysicsObject::ApplyLocalImpulse(float px, float py, float ix, float iy) {
    if (!Dynamic(body_)) return;
    body_->ApplyLinearImpulse(body_->GetWorldVector(b2Vec2(ix, iy)), body_->GetWorldPoint(b2Vec2(px, py)), true);
}
void CPhysicsObject::ApplyTorque(float torque) {
    if (Dynamic(body_)) body_->ApplyTorque(torque, true);
}
void CPhysicsObject::ApplyAngularImpulse(float impulse) {
    if (Dynamic(body_)) body_->ApplyAngularImpulse(impulse, true);
}

// The inertia is about the body's origin, so on a dynamic body free to turn it must exceed mass
// times the squared distance of the centre. With mass 2 and centre (1, 0), inertia 3 leaves 1 and
// passes; inertia 2 leaves 0 and is refused.
void CPhysicsObject::SetMassData(float mass, float cx, float cy, float inertia) {
    if (!body_) return;
    b2MassData data;
    data.mass = mass;
    data.center.Set(cx, cy);
    data.I = inertia;
    if (!PhysicsCheck(!body_->GetWorld()->IsLocked(), "m_world->IsLocked() == false") ||
        !PhysicsCheckMassData(*body_, data))
        return;
    body_->SetMassData(&data);
}

void CPhysicsObject::SetPosition(float x, float y) {
    if (!body_) return;
    body_->SetTransform(b2Vec2(x, y), body_->GetAngle());
    MarkForSync();  // a static body moves without waking
    Wake();
}

void CPhysicsObject::SetRotation(float degrees) {
    if (!body_) return;
    // The angle keeps its sign here, unlike image_angle in BindFixture: 90 gives about 1.571 here
    // and -1.571 there.
    body_->SetTransform(body_->GetPosition(), degrees * kPhysicsPi / 180.0f);
    MarkForSync();
    Wake();
}

void CPhysicsObject::SetLinearVelocity(float vx, float vy) {
    if (!body_) return;
    const bool moving = vx != 0 || vy != 0;
    // A static body cannot hold a velocity, so a non-zero one turns it kinematic. Setting (0, 0)
    // later does not turn it back.
    if (moving && body_->GetType() == b2_staticBody) body_->SetType(b2_kinematicBody);
    if (body_->GetType() != b2_staticBody) {
        if (moving) Wake();
        body_->SetLinearVelocity(b2Vec2(vx, vy));
    }
    Wake();
}

void CPhysicsObject::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) return;
    const float w = degreesPerSecond * kPhysicsPi / 180.0f;
    // Unlike the linear setter, this never changes the type: a static body stays static and does
    // not turn.
    if (body_->GetType() != b2_staticBody) {
        if (w != 0) Wake();
        body_->SetAngularVelocity(w);
    }
    Wake();
}

// Takes metres and radians, not the degrees of SetRotation. A's transform is built on the side, so
// neither body moves, and the first overlapping pair of fixtures ends the search.
bool Physics_TestOverlap(CInstance* a, CInstance* b, float x, float y, float angle) {
    CPhysicsObject* oa = Physics_ObjectOf(a);
    CPhysicsObject* ob = Physics_ObjectOf(b);
    if (!oa || !ob || !oa->Body() || !ob->Body()) return false;
    const b2Transform xa(b2Vec2(x, y), b2Rot(angle));
    const b2Transform& xb = ob->Body()->GetTransform();
    for (const b2Fixture* fa = oa->Body()->GetFixtureList(); fa; fa = fa->GetNext())
        for (const b2Fixture* fb = ob->Body()->GetFixtureList(); fb; fb = fb->GetNext())
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, xa, xb)) return true;
    return false;
}

// Returns the new fixture's index, or -1. The checks on each path come before the library creates
// anything, so a refusal adds neither body nor fixture.
int32_t CPhysicsWorld::BindFixture(CPhysicsFixture& fixture, CInstance* instance, float ox, float oy) {
    CObject* object = Object_Data(instance->i_objindex);
    const char* objectName = object ? object->name.c_str() : "<undefined>";
    if (!fixture.FinishShape(objectName)) return -1;
    const b2Shape* shape = fixture.Shape();
    if (!shape) {
        Error_Fatal("No fixture shape data present for %s\n", objectName);
        return -1;
    }
    if (!PhysicsCheckUnlocked(*world_)) return -1;
    // A dynamic body's mass comes from its fixtures' densities.
    if (!PhysicsCheck(std::isfinite(fixture.density), "b2IsValid(density) && density >= 0.0f")) return -1;
    const int32_t slot = CategoryForObject(instance->i_objindex);
    PhysicsFixtureFilter filter;
    if (slot >= 0) {
        filter.category = slots_[static_cast<size_t>(slot)].category;
        filter.mask = slots_[static_cast<size_t>(slot)].mask;
    }
    filter.group = fixture.group;
    // Density wins over the kinematic flag: density 1 is dynamic even when flagged, and density 0
    // is kinematic when flagged, otherwise static.
    const b2BodyType type = fixture.density > 0 ? b2_dynamicBody : fixture.kinematic ? b2_kinematicBody : b2_staticBody;
    b2FixtureDef def;
    def.shape = shape;
    def.friction = fixture.friction;
    def.restitution = fixture.restitution;
    def.density = fixture.density;
    def.isSensor = fixture.sensor;
    // Only the group goes into the library's own filter, whose category and mask hold 16 bits; the
    // 32-bit words travel in the record.
    def.filter.groupIndex = fixture.group;

    CPhysicsObject* existing = Physics_ObjectOf(instance);
    if (existing && &existing->World() != this) return -1;
    if (!existing) {
        b2BodyDef bd;
        bd.type = type;
        bd.linearDamping = fixture.linearDamping;
        bd.angularDamping = fixture.angularDamping;
        bd.awake = fixture.awake;
        bd.userData.pointer = reinterpret_cast<uintptr_t>(instance);
        const float a = -instance->i_imageangle * kPhysicsPi / 180.0f;
        bd.angle = a;
        float rx = 0, ry = 0;
        if (ox != 0 || oy != 0) {
            // The offset turns with the body. At image_angle 90 the cosine is 0 and the sine -1,
            // so offset (10, 0) becomes (0, -10) and the body sits 10 pixels below the instance's
            // y before scaling.
            rx = ox * std::cos(a) - oy * std::sin(a);
            ry = ox * std::sin(a) + oy * std::cos(a);
        }
        bd.position.Set((instance->i_x - rx) * scale, (instance->i_y - ry) * scale);
        // The position, angle and dampings come from the game file or a
        // script; the physics library stops the program on a non-finite or
        // negative one, so such an instance gets no body.
        if (!PhysicsCheck(bd.position.IsValid(), "bd->position.IsValid()") ||
            !PhysicsCheck(b2IsValid(bd.angle), "b2IsValid(bd->angle)") ||
            !PhysicsCheck(b2IsValid(bd.linearDamping) && bd.linearDamping >= 0.0f,
                          "b2IsValid(bd->linearDamping) && bd->linearDamping >= 0.0f") ||
            !PhysicsCheck(b2IsValid(bd.angularDamping) && bd.angularDamping >= 0.0f,
                          "b2IsValid(bd->angularDamping) && bd->angularDamping >= 0.0f"))
            return -1;
        b2Body* body = world_->CreateBody(&bd);
        b2Fixture* f = body->CreateFixture(&def);
        instance->m_pPhysicsObject = new CPhysicsObject(*this, body, slot, ox, oy);
        const int32_t index = instance->m_pPhysicsObject->AddFixture(f, filter);
        // Bodies bound earlier learn the categories added since.
        RefreshFiltersIfChanged();
        return index;
    }
    // From here the body's offset, dampings and awake state stay as they are; the later fixture's
    // values for them are not used.
    b2Body* body = existing->Body();
    if (!body) return -1;
    // A negative density beside positive ones would leave the body a
    // negative turning inertia.
    if ((type == b2_dynamicBody || body->GetType() == b2_dynamicBody) && !PhysicsCheckDensity(fixture.density))
        return -1;
    // Only a body left without fixtures takes a new type. Otherwise a fixture of density 0 joins a
    // dynamic body without making it static.
    if (!body->GetFixtureList()) body->SetType(type);
    b2Fixture* f = body->CreateFixture(&def);
    // The slot stored at the first binding overrides the one looked up from the present object
    // index, so all fixtures of a body share the same words.
    if (existing->slot >= 0) {
        filter.category = slots_[static_cast<size_t>(existing->slot)].category;
        filter.mask = slots_[static_cast<size_t>(existing->slot)].mask;
    }
    return existing->AddFixture(f, filter);
}
