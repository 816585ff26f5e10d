// The physics fields of an instance record (57 to 74): read from the
// instance's body through the physics host, in the record's order; the
// fields measured in room pixels are 0 when the room has no world, the
// body's own fields keep their values; without a body, eighteen zeros.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "debug/debug_internal.h"
#include "debug/debug_wire.h"
#include "values/instance.h"
#include "vm/builtins/variable_host.h"

namespace {

bool g_World = true;

const std::map<PhysicsVariable, double>& BodyValues() {
    static const std::map<PhysicsVariable, double> values = {
        {PhysicsVariable::Active, 1},           {PhysicsVariable::FixedRotation, 0},
        {PhysicsVariable::AngularVelocity, 45}, {PhysicsVariable::LinearVelocityX, 3},
        {PhysicsVariable::LinearVelocityY, -4}, {PhysicsVariable::SpeedX, 5},
        {PhysicsVariable::SpeedY, 6},           {PhysicsVariable::PositionX, 32},
        {PhysicsVariable::PositionY, 48},       {PhysicsVariable::Rotation, 90},
        {PhysicsVariable::Bullet, 1},           {PhysicsVariable::ComX, 1.5},
        {PhysicsVariable::ComY, 2.5},           {PhysicsVariable::Dynamic, 1},
        {PhysicsVariable::Kinematic, 0},        {PhysicsVariable::Inertia, 0.75},
        {PhysicsVariable::Mass, 2.56},          {PhysicsVariable::Sleeping, 0},
    };
    return values;
}

bool FakeGet(CInstance*, PhysicsVariable which, int32_t, double* out) {
    const auto it = BodyValues().find(which);
    if (it == BodyValues().end()) return false;
    *out = it->second;
    return true;
}
bool FakeWorld() { return g_World; }

// The 18 words of fields 57 to 74 of the instance's record.
std::vector<uint32_t> PhysicsWords(CInstance* inst) {
    DebugWriter out;
    Debug_WriteInstance(out, inst);
    std::vector<uint32_t> words(18);
    EXPECT_GE(out.Size(), 74u * 4);
    if (out.Size() >= 74u * 4) std::memcpy(words.data(), out.Bytes().data() + 56 * 4, 18 * 4);
    return words;
}

uint32_t F(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

TEST(DebugInstanceRecord, PhysicsFieldsComeFromTheBody) {
    BuiltinVariableHost& host = VariableHost();
    const BuiltinVariableHost saved = host;
    host.physicsGet = FakeGet;
    host.roomHasPhysicsWorld = FakeWorld;
    auto* inst = new CInstance(0, 0, 100001, 0, false);
    // Only the physics host reads the body; the record never touches it.
    alignas(8) static char body[64];
    inst->m_pPhysicsObject = reinterpret_cast<CPhysicsObject*>(body);

    struct Case {
        bool world;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {true,
         {1, 0, F(45), F(3), F(-4), F(5), F(6), F(32), F(48), F(90), 1, F(1.5f), F(2.5f), 1, 0, F(0.75f), F(2.56f), 0}},
        {false, {1, 0, F(45), 0, 0, 0, 0, 0, 0, F(90), 1, 0, 0, 1, 0, F(0.75f), F(2.56f), 0}},
    };
    for (const Case& c : cases) {
        g_World = c.world;
        EXPECT_EQ(PhysicsWords(inst), c.words) << "world " << c.world;
    }
    inst->m_pPhysicsObject = nullptr;
    EXPECT_EQ(PhysicsWords(inst), std::vector<uint32_t>(18, 0));
    delete inst;
    host = saved;
}

}  // namespace
