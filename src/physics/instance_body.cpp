/*
 * Turns an object's physics settings into a Box2D body for one instance, then reads and writes
 * that body's state by PhysicsVariable. Creation fills a temporary fixture definition, binds it to
 * the instance and deletes it again. Reads go in three stages: contact queries that need only a
 * world, body state that needs no scale, and pixel values that need the current world's scale. The
 * body works in metres, radians and seconds, while callers use pixels, degrees and, for the speed
 * variables, pixels per step. Binding and writes run inside Physics_Guarded.
 */
#include "physics/instance_body.h"

#include <cmath>

#include "physics/fixture.h"
#include "physics/object.h"
#include "physics/physics.h"
#include "physics/world.h"
#include "platform/frame_timer.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "values/instance.h"
#include "vm/errors.h"

// Returns without a body unless the object uses physics, the room has a world and the sprite
// exists. These tests come before PhysicsFixture_Create, so an early return leaves no temporary
// definition in the global table.
void Physics_CreateInstanceBody(CInstance* instance) {
    if (!instance) return;
    CObject* object = Object_Data(instance->i_objindex);
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!object || !object->usesPhysics || !world || !Sprite_Exists(instance->i_spriteindex)) return;
    const float w = world->scale;
    CPhysicsFixture* fixture = PhysicsFixture_Create();
    const int32_t id = fixture->id;
    float ox = 0, oy = 0;
    const auto& pts = object->physicsPoints;
    // A circle is stored as two points: the first is its centre, and the x of the second is its
    // radius. Missing points are reported and read as 0, and the body is still built.
    if (object->shape == 0) {
        if (pts.size() < 2) Error_Show(("Corrupt shape data for " + object->name + "\n").c_str(), false);
        float s = instance->i_imagescalex;
        if (std::fabs(instance->i_imagescalex - instance->i_imagescaley) >= 0.0001f) {
            Error_Show(("Image scale for physics object using circle collision should not vary across axes: " +
                        object->name + "\n")
                           .c_str(),
                       false);
            // A circle has one radius, so unequal scales can't be honoured: after the report the
            // shape is used unscaled. Scales of 2 and 3 both give way to 1.
            s = 1;
        }
        const float p0x = pts.empty() ? 0 : pts[0].first, p0y = pts.empty() ? 0 : pts[0].second;
        // Pixels to metres, then the image scale: a stored radius of 16 with a world scale of 0.1
        // and an image scale of 2 gives 3.2.
        const float radius = pts.size() >= 2 ? pts[1].first * w * s : 0;
        // The offset undoes the circle's centre. Unlike the radius it is not multiplied by the
        // world scale, so BindFixture receives it in pixels.
        ox = -p0x * s;
        oy = -p0y * s;
        fixture->SetCircleShape(radius);
    } else {
        fixture->SetPolygonShape();
        const float sx = instance->i_imagescalex, sy = instance->i_imagescaley;
        // Mirroring on one axis flips the winding, and AddPoint wants a clockwise outline, so the
        // points are then fed backwards. Scales of -1 and 1 reverse the order; -1 and -1 amount to
        // a half turn and keep it.
        const bool reverse = sx * sy < 0;
        for (size_t k = 0; k < pts.size(); ++k) {
            const auto& p = pts[reverse ? pts.size() - 1 - k : k];
            fixture->AddPoint(p.first * w * sx, p.second * w * sy);
        }
    }
    fixture->density = object->density;
    fixture->restitution = object->restitution;
    fixture->friction = object->friction;
    fixture->sensor = object->sensor;
    fixture->group = static_cast<int16_t>(object->collisionGroup);
    fixture->linearDamping = object->linearDamping;
    fixture->angularDamping = object->angularDamping;
    fixture->awake = object->awake;
    fixture->kinematic = object->kinematic;
    // The definition must be complete by now, because binding copies it. Settings changed on it
    // later would not reach the body.
    Physics_Guarded([&] { world->BindFixture(*fixture, instance, ox, oy); });
    // Deleted by id as soon as binding is done; otherwise every instance created would leave a
    // definition behind. The fixture pointer is dead after this line.
    PhysicsFixture_Delete(id);
}

void Physics_DestroyInstanceBody(CInstance* instance) { Physics_DeleteObject(instance); }

bool Physics_RoomHasWorld() { return Physics_CurrentWorld() != nullptr; }

namespace {

// The frame rate speeds per step are measured against.
float StepRate() {
    // One setting of the game header picks the source of the rate: the frame timer, or the speed
    // of the current physics room, which counts as 0 when there is no room.
    if (Header().version2) return static_cast<float>(GameFrameTimer().GetFPS());
    CRoom* room = Physics_CurrentRoom();
    return room ? static_cast<float>(room->fields.speed) : 0.0f;
}

// Converts metres per second to pixels per step: 3 m/s at a scale of 0.1 is 30 pixels per second,
// which at 60 steps per second is 0.5. The caller must have ruled out a zero scale. On false, out
// is left untouched.
bool SpeedComponent(const b2Body* body, float scale, bool y, double* out) {
    const float rate = StepRate();
    // No frame rate yet: no speed per step to give.
    if (rate <= 0) return false;
    const b2Vec2 v = body->GetLinearVelocity();
    *out = static_cast<double>((y ? v.y : v.x) / scale / rate);
    return true;
}

}  // namespace

// False means there is no value to give, and out is then not written. The index matters only to
// the contact point and normal queries.
bool Physics_VariableGet(CInstance* instance, PhysicsVariable which, int32_t index, double* out) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    // These are answered by the world, so they are handled before the body lookup and work for an
    // instance that has no body.
    switch (which) {
        case PhysicsVariable::CollisionPoints:
            if (!world) return false;
            *out = world->GetCollisionPointCount(instance);
            return true;
        case PhysicsVariable::CollisionX:
        case PhysicsVariable::CollisionY: {
            float x = 0, y = 0;
            if (!world || !world->GetCollisionPoint(instance, index, &x, &y)) return false;
            *out = which == PhysicsVariable::CollisionX ? x : y;
            return true;
        }
        case PhysicsVariable::ColNormalX:
        case PhysicsVariable::ColNormalY: {
            float x = 0, y = 0;
            if (!world || !world->GetCollisionNormal(instance, index, &x, &y)) return false;
            *out = which == PhysicsVariable::ColNormalX ? x : y;
            return true;
        }
        default:
            break;
    }
    CPhysicsObject* obj = Physics_ObjectOf(instance);
    if (!obj || !obj->Body()) return false;
    const b2Body* body = obj->Body();
    const float scale = world ? world->scale : 0;
    // None of these values has a length in pixels, so they can be read even when no current world
    // supplies a scale.
    switch (which) {
        case PhysicsVariable::Rotation:
            *out = body->GetAngle() * 180.0f / kPhysicsPi;
            return true;
        case PhysicsVariable::AngularVelocity:
            *out = body->GetAngularVelocity() * 180.0f / kPhysicsPi;
            return true;
        case PhysicsVariable::AngularDamping:
            *out = body->GetAngularDamping();
            return true;
        case PhysicsVariable::LinearDamping:
            *out = body->GetLinearDamping();
            return true;
        case PhysicsVariable::Bullet:
            *out = body->IsBullet() ? 1 : 0;
            return true;
        case PhysicsVariable::FixedRotation:
            *out = body->IsFixedRotation() ? 1 : 0;
            return true;
        case PhysicsVariable::Active:
            *out = body->IsEnabled() ? 1 : 0;
            return true;
        case PhysicsVariable::Mass:
            *out = body->GetMass();
            return true;
        case PhysicsVariable::Inertia:
            *out = body->GetInertia();
            return true;
        case PhysicsVariable::Dynamic:
            *out = body->GetType() == b2_dynamicBody ? 1 : 0;
            return true;
        case PhysicsVariable::Kinematic:
            *out = body->GetType() == b2_kinematicBody ? 1 : 0;
            return true;
        case PhysicsVariable::Sleeping:
            *out = body->IsAwake() ? 0 : 1;
            return true;
        default:
            break;
    }
    // The rest are measured in pixels: they need the world's scale.
    if (!world || scale == 0) return false;
    switch (which) {
        case PhysicsVariable::PositionX:
            *out = body->GetPosition().x / scale;
            return true;
        case PhysicsVariable::PositionY:
            *out = body->GetPosition().y / scale;
            return true;
        case PhysicsVariable::LinearVelocityX:
            *out = body->GetLinearVelocity().x / scale;
            return true;
        case PhysicsVariable::LinearVelocityY:
            *out = body->GetLinearVelocity().y / scale;
            return true;
        case PhysicsVariable::SpeedX:
            return SpeedComponent(body, scale, false, out);
        case PhysicsVariable::SpeedY:
            return SpeedComponent(body, scale, true, out);
        case PhysicsVariable::Speed: {
            double sx = 0, sy = 0;
            // Both components must be available. The result is the length of the per-step vector:
            // components of 3 and 4 give 5.
            if (!SpeedComponent(body, scale, false, &sx) || !SpeedComponent(body, scale, true, &sy)) return false;
            *out = static_cast<float>(std::sqrt(sx * sx + sy * sy));
            return true;
        }
        case PhysicsVariable::ComX:
            *out = body->GetWorldCenter().x / scale;
            return true;
        case PhysicsVariable::ComY:
            *out = body->GetWorldCenter().y / scale;
            return true;
        case PhysicsVariable::PositionXPrevious:
            *out = obj->previousX / scale;
            return true;
        case PhysicsVariable::PositionYPrevious:
            *out = obj->previousY / scale;
            return true;
        default:
            return false;
    }
}

namespace {
void VariableSet(CInstance* instance, PhysicsVariable which, double value);
}  // namespace

void Physics_VariableSet(CInstance* instance, PhysicsVariable which, double value) {
    Physics_Guarded([&] { VariableSet(instance, which, value); });
}

namespace {
// Variables without a case here, such as mass, inertia, sleeping and the combined speed, ignore
// the write.
void VariableSet(CInstance* instance, PhysicsVariable which, double value) {
    CPhysicsObject* obj = Physics_ObjectOf(instance);
    if (!obj || !obj->Body()) return;
    b2Body* body = obj->Body();
    CPhysicsWorld* world = Physics_CurrentWorld();
    const float scale = world ? world->scale : 1.0f;
    const float r = static_cast<float>(value);
    // Scripts pass flags as numbers: 1 turns a flag on, while 0.5 and below turn it off.
    const bool flag = value > 0.5;
    switch (which) {
        case PhysicsVariable::Rotation:
            obj->SetRotation(r);
            break;
        case PhysicsVariable::AngularVelocity:
            obj->SetAngularVelocity(r);
            break;
        case PhysicsVariable::AngularDamping:
            body->SetAngularDamping(r);
            break;
        case PhysicsVariable::LinearDamping:
            body->SetLinearDamping(r);
            break;
        case PhysicsVariable::Bullet:
            body->SetBullet(flag);
            break;
        case PhysicsVariable::FixedRotation:
            body->SetFixedRotation(flag);
            break;
        case PhysicsVariable::Active:
            // The library forbids enabling or disabling a body while its world is stepping, so a
            // write made then is dropped.
            if (body->GetWorld()->IsLocked()) break;
            body->SetEnabled(flag);
            break;
        case PhysicsVariable::PositionX:
            // Only one coordinate is being set, so the other is read back from the body in metres
            // and passed through unchanged.
            obj->SetPosition(r * scale, body->GetPosition().y);
            break;
        case PhysicsVariable::PositionY:
            obj->SetPosition(body->GetPosition().x, r * scale);
            break;
        case PhysicsVariable::LinearVelocityX:
            obj->SetLinearVelocity(r * scale, body->GetLinearVelocity().y);
            break;
        case PhysicsVariable::LinearVelocityY:
            obj->SetLinearVelocity(body->GetLinearVelocity().x, r * scale);
            break;
        case PhysicsVariable::SpeedX:
        // The reverse of SpeedComponent: 0.5 pixels per step at a scale of 0.1 and 60 steps per
        // second becomes 3 m/s. The other component keeps its present velocity.
        case PhysicsVariable::SpeedY: {
            float v = 0;
            if (Header().version2)
                v = static_cast<float>(GameFrameTimer().GetFPS()) * (r * scale);
            else
                v = r * scale * StepRate();
            const b2Vec2 now = body->GetLinearVelocity();
            if (which == PhysicsVariable::SpeedX)
                obj->SetLinearVelocity(v, now.y);
            else
                obj->SetLinearVelocity(now.x, v);
            break;
        }
        default:
            break;
    }
}
}  // namespace
