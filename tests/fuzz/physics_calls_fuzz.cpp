// libFuzzer target for the physics built-ins: each input is a run of calls
// of the physics family with fuzzed arguments, made by one of two bodies in
// a room's world (the other is "other"), with world steps between them. The
// library's own checks must never end the process: what the engine does not
// refuse itself, the assertion hook reports.
//
// Input: a sequence of calls; byte 0 of a call picks the built-in (by its
// place in the family, the drawing ones skipped: no device here), then each
// argument takes a byte: below 0xF0 an entry of kValues (modulo its size),
// from 0xF0 a 32-bit float from the next four bytes. Every eighth call
// steps the world one frame, while the input's particle budget lasts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "physics/builtins.h"
#include "physics/fixture.h"
#include "physics/instance_body.h"
#include "physics/joints.h"
#include "physics/physics.h"
#include "physics/physics_host.h"
#include "physics/world.h"
#include "resources/room.h"
#include "values/hosts.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

namespace {

constexpr int kMaxArguments = 13;
constexpr int kCallsPerStep = 8;
// Particle work one input may ask of the world: a particle made counts 1 (a
// group's filling, its springs and triangles) and a step of n particles
// counts n + 1. A frame of a world whose update speed asks for the most steps
// a frame (1,000) over a group filled to the particle ceiling is a thousand
// million particle steps, minutes of work that finds nothing a single step
// would not; and filling a group to the ceiling, springs and triangles and
// all, took twelve seconds in this build under load. Each call may make
// only the particles the budget has left (the harness lowers the system's
// maximum count for the call, then gives the game's own back), and once the
// budget is spent the calls still run but the world no longer steps. A step
// runs up to eight solver iterations over its particles (small particles
// under strong gravity), about two seconds for half a million in the
// sanitizer build under load, and the leak check runs an input twice: 65,536
// particle steps keep an input within a few seconds. The engine's own
// ceiling is the unit tests' to check.
constexpr int64_t kParticleBudget = int64_t{1} << 16;

// clang-format off
const double kValues[] = {0, 1, -1, -2, 2, 0.5, 16, 100, 360, -360, 1e-9, 1e30, -1e30, 1e38, 23, 24, 100000,
                          100001, 100002, 3, 7, 0.01, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
// clang-format on

CRoom* g_Room = nullptr;
std::vector<int> g_Calls;  // registry ids of the family, drawing left out

CRoom* CurrentRoom() { return g_Room; }

struct Input {
    const uint8_t* p;
    size_t left;
    bool Byte(uint8_t* out) {
        if (left == 0) return false;
        *out = *p++;
        --left;
        return true;
    }
    double Value() {
        uint8_t pick = 0;
        if (!Byte(&pick)) return 0;
        if (pick < 0xF0 || left < 4) return kValues[pick % (sizeof kValues / sizeof kValues[0])];
        float f;
        std::memcpy(&f, p, 4);
        p += 4;
        left -= 4;
        return f;
    }
};

// Lets one call make no more particles than the budget has left: the
// system's maximum count is lowered for the call, and the game's own is
// given back after it unless the call set one itself. The particles made are
// taken from the budget.
class ParticleAllowance {
  public:
    ParticleAllowance(CPhysicsWorld* world, int64_t* budget) : world_(world), budget_(budget) {
        if (!world_) return;
        CPhysicsParticleSystem& ps = world_->Particles();
        before_ = ps.Count();
        gameMax_ = ps.maxCount;
        // A maximum of 0 means none, so a spent budget still lets one
        // particle into an empty system.
        const int64_t cap = std::clamp<int64_t>(before_ + std::max<int64_t>(*budget_, 0), 1, kParticleCeiling);
        capped_ = gameMax_ > 0 ? std::min<int32_t>(gameMax_, static_cast<int32_t>(cap)) : static_cast<int32_t>(cap);
        ps.maxCount = capped_;
    }
    // world: the room's world after the call (a call may replace it; a new
    // world's particles all count as made).
    void Settle(CPhysicsWorld* world) {
        if (!world) return;
        CPhysicsParticleSystem& ps = world->Particles();
        if (world != world_) {
            *budget_ -= ps.Count();
            return;
        }
        if (ps.maxCount == capped_) ps.maxCount = gameMax_;
        *budget_ -= std::max(ps.Count() - before_, 0);
    }

  private:
    CPhysicsWorld* world_;
    int64_t* budget_;
    int32_t before_ = 0;
    int32_t gameMax_ = 0;
    int32_t capped_ = 0;
};

// A body for the instance: a box of 8 pixels each way, dynamic.
void GiveBody(CPhysicsWorld& w, CInstance* inst) {
    CPhysicsFixture* f = PhysicsFixture_Create();
    f->SetBoxShape(8 * w.scale, 8 * w.scale);
    f->density = 1;
    w.BindFixture(*f, inst, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Error_Hooks().writeOutput = [](const char*) {};
    Error_Hooks().exitProcess = [](int) {};
    Values_PhysicsHost().destroyInstanceBody = Physics_DestroyInstanceBody;
    Physics_Host().currentRoom = CurrentRoom;
    Physics_InstallAssertHandler();
    BuiltinFunction_FreeTable();
    InitPhysicsFunctions();
    for (int id = 0; id < BuiltinFunction_Count(); ++id) {
        const char* name = BuiltinFunction_GetName(id);
        if (name && std::strstr(name, "draw") == nullptr) g_Calls.push_back(id);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_Calls.empty()) return 0;
    auto room = std::make_unique<CRoom>();
    g_Room = room.get();
    room->physics = std::make_shared<CPhysicsWorld>(0.1f, 60);
    auto self = std::make_unique<CInstance>(100.0f, 100.0f, 100001, -1, false);
    auto other = std::make_unique<CInstance>(140.0f, 100.0f, 100002, -1, false);
    GiveBody(*room->physics, self.get());
    GiveBody(*room->physics, other.get());

    Input in{data, size};
    int calls = 0;
    int64_t budget = kParticleBudget;
    uint8_t pick = 0;
    while (in.Byte(&pick)) {
        const int id = g_Calls[pick % g_Calls.size()];
        KXValue args[kMaxArguments];
        for (KXValue& a : args) KXValue_SetReal(&a, in.Value());
        KXValue result{};
        KXValue_SetReal(&result, 0);
        int argc = 0;
        BuiltinHandler handler = nullptr;
        const char* name = nullptr;
        uint8_t flag = 0;
        BuiltinFunction_GetInfo(id, &name, &handler, &argc, &flag);
        {
            ParticleAllowance allowance(room->physics.get(), &budget);
            if (handler) handler(&result, self.get(), other.get(), argc < 0 ? kMaxArguments : argc, args);
            allowance.Settle(room->physics.get());
        }
        KXValue_Release(&result);
        // A world made or replaced by a call is the room's from then on.
        if (++calls % kCallsPerStep == 0 && room->physics) {
            CPhysicsWorld& w = *room->physics;
            const int64_t steps = std::clamp<int64_t>((int64_t{w.updateSpeed} + 59) / 60, 1, kPhysicsMaxStepsPerFrame);
            const int64_t cost = steps * (int64_t{w.Particles().Count()} + 1);
            if (cost <= budget) {
                budget -= cost;
                w.Update(60, false);
            }
        }
    }

    self.reset();
    other.reset();
    room.reset();
    g_Room = nullptr;
    PhysicsJoint_Reset();
    PhysicsFixture_Reset();
    return 0;
}
