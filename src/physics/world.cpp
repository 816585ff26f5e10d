#include "physics/world.h"

#include <algorithm>
#include <cmath>

#include "physics/debug_draw.h"
#include "physics/fixture.h"
#include "physics/joints.h"
#include "physics/library_checks.h"
#include "physics/object.h"
#include "physics/physics.h"
#include "physics/physics_host.h"
#include "platform/frame_timer.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "values/host_calls.h"
#include "values/instance.h"
#include "vm/errors.h"

namespace {

PhysicsHost g_Host;

// A script may set any integer as iterations: each step takes at most this
// many solver iterations.
constexpr int32_t kMaxIterations = 1000;

// Wakes a body as the library's calls with wake = true do.
void WakeBody(b2Body* body) { body->SetAwake(true); }

// Partners of every collision pair that names the object on one side, in
// list order.
std::vector<int32_t> CollisionPartners(int32_t object) {
    std::vector<int32_t> out;
    for (const CollisionPair& p : Object_CollisionPairs()) {
        if (p.objectIndex == object && p.otherIndex >= 0)
            out.push_back(p.otherIndex);
        else if (p.otherIndex == object && p.objectIndex >= 0)
            out.push_back(p.objectIndex);
    }
    return out;
}

// The highest ancestor with as many collision pairs as the object: children
// that collide with exactly what their parent does share its category.
int32_t CategoryOwner(int32_t object, size_t pairs) {
    int32_t owner = object;
    for (CObject* o = Object_Data(object); o && o->parentIndex >= 0;) {
        CObject* parent = Object_Data(o->parentIndex);
        if (!parent) break;
        if (CollisionPartners(parent->index).size() != pairs) break;
        owner = parent->index;
        o = parent;
    }
    return owner;
}

}  // namespace

PhysicsHost& Physics_Host() { return g_Host; }

CRoom* Physics_CurrentRoom() { return g_Host.currentRoom ? g_Host.currentRoom() : nullptr; }

CPhysicsWorld* Physics_CurrentWorld() {
    CRoom* room = Physics_CurrentRoom();
    return room ? room->physics.get() : nullptr;
}

int32_t Physics_RoomFrameRate() {
    if (Header().version2) return static_cast<int32_t>(GameFrameTimer().GetFPS());
    CRoom* room = Physics_CurrentRoom();
    return room ? room->fields.speed : 30;
}

CPhysicsWorld::CPhysicsWorld(float worldScale, int32_t speed)
    : scale(worldScale), updateSpeed(speed), world_(std::make_unique<b2World>(b2Vec2(0, 10))) {
    Init();
}

std::unique_ptr<CPhysicsWorld> CPhysicsWorld::CloneEmpty(const CPhysicsWorld& source) {
    auto out = std::make_unique<CPhysicsWorld>(source.scale, source.updateSpeed);
    out->iterations = source.iterations;
    out->world_->SetGravity(source.world_->GetGravity());
    return out;
}

void CPhysicsWorld::Init() {
    paused = false;
    currentContact = nullptr;
    listener_ = std::make_unique<PhysicsContactListener>(*this);
    world_->SetContactListener(listener_.get());
    filter_ = std::make_unique<PhysicsContactFilter>();
    world_->SetContactFilter(filter_.get());
    for (PhysicsCategorySlot& s : slots_) s = PhysicsCategorySlot{};
    debug_ = std::make_unique<CPhysicsDebugRender>(*this);
    world_->SetDebugDraw(debug_.get());
    // Forces and torques scripts apply between frames act in every substep
    // of the next frame; the frame step clears them once after its last one.
    world_->SetAutoClearForces(false);
}

void CPhysicsWorld::DetachAllObjects() {
    // Every body of this world belongs to an instance; the instances lose
    // their wrappers (the library world frees the bodies themselves), so no
    // instance is left pointing into a freed world, whichever room it is in.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        CInstance* inst = Physics_BodyInstance(b);
        if (!inst) continue;
        CPhysicsObject* obj = Physics_ObjectOf(inst);
        if (!obj || obj->Body() != b) continue;
        obj->Detach();
        Physics_DeleteObject(inst);
    }
}

CPhysicsWorld::~CPhysicsWorld() {
    world_->SetContactListener(nullptr);
    DetachAllObjects();
    PhysicsJoint_ForgetWorld(this);
    if (broken_) {
        // A library assertion ended a step half way: the library world is
        // still marked as stepping and its step allocator is in use, and
        // its destructor would assert again where nothing can catch it. It
        // is kept, unreachable to the game, for the rest of the run.
        static auto* kept = new std::vector<b2World*>;
        kept->push_back(world_.release());
        return;
    }
    world_.reset();
}

void CPhysicsWorld::SetGravity(float gx, float gy) {
    world_->SetGravity(b2Vec2(gx, gy));
    if (gx == 0 && gy == 0) return;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) WakeBody(b);
}

int32_t CPhysicsWorld::AssignCategory(int32_t objectIndex) {
    for (int i = 0; i < kPhysicsCategorySlots; ++i)
        if (slots_[static_cast<size_t>(i)].object == objectIndex) return i;
    for (int i = 0; i < kPhysicsCategorySlots; ++i) {
        PhysicsCategorySlot& s = slots_[static_cast<size_t>(i)];
        if (s.object != -1) continue;
        s.object = objectIndex;
        s.category = 1u << i;
        s.mask = 0;
        return i;
    }
    CObject* o = Object_Data(objectIndex);
    Error_ReportRuntime(("Unable to assign a collision category for object " + std::string(o ? o->name : "") +
                         ".\nConsider using parenting to reduce collision overheads where possible.")
                            .c_str(),
                        false);
    return -1;
}

int32_t CPhysicsWorld::CategoryForObject(int32_t objectIndex) {
    const std::vector<int32_t> partners = CollisionPartners(objectIndex);
    if (partners.empty()) return -1;
    const int32_t owner = CategoryOwner(objectIndex, partners.size());
    const int32_t slot = AssignCategory(owner);
    if (slot < 0) return -1;
    PhysicsCategorySlot& mine = slots_[static_cast<size_t>(slot)];
    for (int32_t partner : partners)
        for (PhysicsCategorySlot& s : slots_)
            if (s.object == partner && s.object != -1) {
                if ((mine.mask & s.category) != s.category || (s.mask & mine.category) != mine.category)
                    filtersStale_ = true;
                mine.mask |= s.category;
                s.mask |= mine.category;
            }
    return slot;
}

void CPhysicsWorld::RefreshFilters() {
    filtersStale_ = false;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        CPhysicsObject* obj = Physics_ObjectOf(Physics_BodyInstance(b));
        if (!obj || obj->slot < 0) continue;
        const PhysicsCategorySlot& s = slots_[static_cast<size_t>(obj->slot)];
        obj->SetFilterWords(s.category, s.mask);
    }
}

void CPhysicsWorld::DestroyBody(b2Body* body) {
    if (!body) return;
    if (!PhysicsCheckUnlocked(*world_)) return;
    // Joints go first so that no joint record outlives its library joint.
    while (b2JointEdge* edge = body->GetJointList()) {
        if (!PhysicsJoint_DeleteLibraryJoint(this, edge->joint)) world_->DestroyJoint(edge->joint);
    }
    particles_.ForgetBody(body);
    world_->DestroyBody(body);
}

void CPhysicsWorld::Update(int32_t roomSpeed, bool anyPath) {
    if (roomSpeed <= 0) return;
    if (anyPath) FollowPaths();
    if (paused || broken_) return;
    BeginStep();
    const float dt = updateSpeed > 0 ? 1.0f / static_cast<float>(updateSpeed) : 0.0f;
    float remaining = static_cast<float>(updateSpeed) / static_cast<float>(roomSpeed);
    const int32_t solverIterations = std::min(iterations, kMaxIterations);
    float stepped = 0;
    for (int step = 0; remaining > 0 && step < kPhysicsMaxStepsPerFrame; ++step) {
        const float h = remaining > 1 ? dt : remaining * dt;
        stepped += h;
        // Particles go first, against the bodies where they are now, so the
        // impulses they hand the bodies act in the bodies' own step.
        particles_.Step(h, world_->GetGravity(), world_.get());
        if (!Physics_Guarded([&] { world_->Step(h, solverIterations, solverIterations); })) {
            // Reported by the hook; the world does not step again.
            broken_ = true;
            return;
        }
        remaining -= 1;
    }
    world_->ClearForces();
    UpdateInstances(!(stepped < b2_timeToSleep));
    DispatchCollisionEvents();
}

void CPhysicsWorld::BeginStep() {
    visits_.clear();
    // Without marks a sleeping body is never visited; with them, each
    // sleeping body's mark is read.
    const bool marks = syncPending_;
    syncPending_ = false;
    for (b2Body* b = world_->GetBodyList(); b;) {
        b2Body* next = b->GetNext();
        const bool awake = b->IsAwake();
        CInstance* inst = nullptr;
        CPhysicsObject* obj = nullptr;
        if (awake || marks) {
            inst = Physics_BodyInstance(b);
            obj = Physics_ObjectOf(inst);
        }
        if (!awake && !(obj && obj->syncPending)) {
            b = next;
            continue;
        }
        if (inst && obj && (inst->m_instFlags & INSTANCE_DESTROYED)) {
            Physics_DeleteObject(inst);
        } else {
            if (inst && obj) {
                obj->previousX = b->GetPosition().x;
                obj->previousY = b->GetPosition().y;
            }
            visits_.push_back({b, awake});
        }
        b = next;
    }
}

void CPhysicsWorld::UpdateInstances(bool longFrame) {
    const float k = 1.0f / scale;
    // A new scale moves every instance. A frame whose steps add up to the
    // library's time to fall asleep may have woken a body and put it to
    // sleep again unseen: every body is visited then.
    const bool all = longFrame || !scaleSynced_ || scale != syncedScale_;
    syncedScale_ = scale;
    scaleSynced_ = true;
    bool marked = false;
    size_t visit = 0;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // BeginStep's visits come in the same order (no body is made or
        // deleted inside a step); a body that woke inside the step is awake.
        bool moved = true;
        if (visit < visits_.size() && visits_[visit].body == b)
            moved = visits_[visit++].awake;
        else if (!all && !b->IsAwake())
            continue;
        CInstance* inst = Physics_BodyInstance(b);
        CPhysicsObject* obj = Physics_ObjectOf(inst);
        if (!inst || !obj) continue;
        SyncInstance(b, inst, obj, k);
        // A body that moved and sleeps now is marked for the next BeginStep,
        // which records the place it stopped at. (Placing the instance marks
        // it through the angle setter; that mark is not kept.)
        obj->syncPending = moved && !b->IsAwake();
        marked = marked || obj->syncPending;
    }
    syncPending_ = marked;
}

void CPhysicsWorld::SyncInstance(b2Body* b, CInstance* inst, CPhysicsObject* obj, float k) {
    const b2Vec2 p = b->GetPosition();
    const float a = b->GetAngle();
    float rx = 0, ry = 0;
    if (obj->offsetX != 0 || obj->offsetY != 0) {
        rx = obj->offsetX * std::cos(a) - obj->offsetY * std::sin(a);
        ry = obj->offsetX * std::sin(a) + obj->offsetY * std::cos(a);
    }
    const float x = p.x * k + rx, y = p.y * k + ry, angle = a * -180.0f / kPhysicsPi;
    // An instance already where its body puts it keeps its bounding box and
    // its place in the collision tree: a body pinned in place costs no
    // re-insertion.
    if (inst->i_x == x && inst->i_y == y && inst->i_imageangle == angle) return;
    inst->i_x = x;
    inst->i_y = y;
    inst->SetImageAngle(angle);
    inst->m_instFlags |= INSTANCE_BBOX_DIRTY;
    Host_CollisionMarkDirty(inst);
}

void CPhysicsWorld::FollowPaths() {
    CRoom* room = Physics_CurrentRoom();
    if (!room) return;
    for (CInstance* i = room->active.first; i;) {
        CInstance* next = i->m_pNext;
        if (i->m_pPathAndTimeline) {
            CPhysicsObject* obj = Physics_ObjectOf(i);
            const bool ended = i->AdvancePath();
            if (ended) Event_Perform(i, i, EV_OTHER, 8);
            if (obj && obj->Body() && obj->Body()->GetType() != b2_dynamicBody) {
                b2Body* body = obj->Body();
                body->SetTransform(b2Vec2(i->i_x * scale, i->i_y * scale), body->GetAngle());
                obj->MarkForSync();  // a static body moves without waking
                WakeBody(body);
            }
        }
        i = next;
    }
}

void CPhysicsWorld::DispatchCollisionEvents() {
    while (const CPhysicsContact* record = contacts_.Pop()) {
        if (!record->fixtureA || !record->fixtureB) continue;
        CInstance* a = Physics_BodyInstance(record->fixtureA->GetBody());
        CInstance* b = Physics_BodyInstance(record->fixtureB->GetBody());
        currentContact = record;
        if (a && b && !(a->m_instFlags & INSTANCE_DESTROYED) && !(b->m_instFlags & INSTANCE_DESTROYED)) {
            Event_Perform(a, b, EV_COLLISION, b->i_objindex);
            Event_Perform(b, a, EV_COLLISION, a->i_objindex);
        }
        currentContact = nullptr;
    }
}

namespace {

// Whether the instance owns one of the record's fixtures.
bool InContact(const CPhysicsContact* c, const CInstance* instance) {
    if (!c || !c->fixtureA || !c->fixtureB) return false;
    return Physics_BodyInstance(c->fixtureA->GetBody()) == instance ||
           Physics_BodyInstance(c->fixtureB->GetBody()) == instance;
}

}  // namespace

int32_t CPhysicsWorld::GetCollisionPointCount(const CInstance* instance) const {
    return InContact(currentContact, instance) ? currentContact->PointCount() : 0;
}

bool CPhysicsWorld::GetCollisionPoint(const CInstance* instance, int32_t n, float* x, float* y) const {
    int32_t m = 0, p = 0;
    if (!InContact(currentContact, instance) || !currentContact->Locate(n, &m, &p)) return false;
    const b2Vec2 point = currentContact->WorldManifold(m).points[static_cast<size_t>(p)];
    *x = point.x * (1.0f / scale);
    *y = point.y * (1.0f / scale);
    return true;
}

bool CPhysicsWorld::GetCollisionNormal(const CInstance* instance, int32_t n, float* x, float* y) const {
    int32_t m = 0, p = 0;
    if (!InContact(currentContact, instance) || !currentContact->Locate(n, &m, &p)) return false;
    *x = currentContact->WorldManifold(m).normalX;
    *y = currentContact->WorldManifold(m).normalY;
    return true;
}

void Physics_CreateRoomWorld(CRoom* room, const CRoom* stored) {
    if (!room || !stored || !stored->physicsWorld) return;
    const int32_t speed = Header().version2 ? static_cast<int32_t>(GameFrameTimer().GetFPS()) : stored->fields.speed;
    room->physics = std::make_shared<CPhysicsWorld>(stored->pixelsToMetres, speed);
    room->physics->SetGravity(static_cast<float>(stored->gravityX), static_cast<float>(stored->gravityY));
}
