// One 60-frames-a-second frame of a liquid pool: 1,000 and 4,000 water
// particles settled in a box-shaped container with a floating dynamic box,
// and the same pool of viscous, tensile particles. The pool settles for a
// second before timing; each iteration steps the world by one frame.
#include <benchmark/benchmark.h>

#include "physics/world.h"

namespace {

struct Pool {
    CPhysicsWorld w{1.0f, 60};
    Pool(int particles, uint32_t flags) {
        w.SetGravity(0, 10);
        w.Particles().radius = 0.05f;  // stride 0.075 m
        const float stride = w.Particles().Stride();
        const float width = 6.0f;
        const float depth = static_cast<float>(particles) * stride * stride / width;
        Static(0, 1, width, 0.5f);
        Static(-width / 2 - 0.5f, -2, 0.5f, 3);
        Static(width / 2 + 0.5f, -2, 0.5f, 3);
        w.BeginParticleGroup(flags, 0, 0, 0.5f - depth / 2, 0, 0, 0, 0, 0xFF0000, 1, 1, 0);
        w.SetGroupBox(width / 2 - 0.01f, depth / 2);
        w.EndParticleGroup();
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(0, -depth - 0.5f);
        b2PolygonShape box;
        box.SetAsBox(0.3f, 0.3f);
        w.Library().CreateBody(&bd)->CreateFixture(&box, 0.5f);
        for (int i = 0; i < 60; ++i) w.Update(60, false);
    }
    void Static(float x, float y, float hw, float hh) {
        b2BodyDef bd;
        bd.position.Set(x, y);
        b2PolygonShape box;
        box.SetAsBox(hw, hh);
        w.Library().CreateBody(&bd)->CreateFixture(&box, 0);
    }
};

void BM_ParticlePoolFrame(benchmark::State& state) {
    Pool pool(static_cast<int>(state.range(0)), static_cast<uint32_t>(state.range(1)));
    for (auto _ : state) pool.w.Update(60, false);
    state.counters["particles"] = pool.w.Particles().Count();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ParticlePoolFrame)
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({4000, kParticleViscous | kParticleTensile})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
