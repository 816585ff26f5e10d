// Collision events per second for rooms of 1,000 and 10,000 moving 16x16
// instances (half of one object, half of another that has a collision event
// with the first), in the collision-tree mode and in the older pair-list
// mode. Every frame each instance moves by its own speed (wrapping at the
// room's edges) and the collision-event pass runs; only the pass is timed.
// The events of a frame are the overlapping pairs, counted outside the
// timing. After the runs the tree mode's speed-up over the pair list is
// printed for each room size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "app/wiring_floors.h"
#include "resources/event.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/room.h"
#include "values/hosts.h"
#include "values/instance.h"
#include "world/collision_tree.h"
#include "world/run.h"
// The test rooms' 16x16 box sprites and their set-up and tear-down.
#include "../../tests/world/collision_room.h"

namespace {

constexpr int kFrames = 20;
constexpr int kBox = 16;  // the fixture's sprite size

struct Mover {
    CInstance* inst;
    float dx, dy;
    bool first;  // of the object with the collision event
};

// One room of moving instances, torn down with its objects and tree.
class MovingRoom : private CollisionRoom {
  public:
    MovingRoom(int count, bool tree) {
        Open(tree);
        const int a = Object_Add(), b = Object_Add();
        Object_Data(a)->spriteIndex = 0;
        Object_Data(b)->spriteIndex = 0;
        AddCollisionEvent(a, b);
        Build();
        // The same density at every size: about one instance per 1,024 pixels.
        size_ = static_cast<float>(std::sqrt(count * 1024.0));
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> place(0, size_), speed(-3, 3);
        for (int i = 0; i < count; ++i) {
            const bool first = i % 2 == 0;
            movers_.push_back({Make(first ? a : b, place(random), place(random)), speed(random), speed(random), first});
        }
    }
    ~MovingRoom() { Close(); }
    MovingRoom(const MovingRoom&) = delete;
    MovingRoom& operator=(const MovingRoom&) = delete;

    void Move() {
        for (Mover& m : movers_) {
            CInstance* i = m.inst;
            i->i_xprevious = i->i_x;
            i->i_yprevious = i->i_y;
            float x = i->i_x + m.dx, y = i->i_y + m.dy;
            if (x < 0) x += size_;
            if (x >= size_) x -= size_;
            if (y < 0) y += size_;
            if (y >= size_) y -= size_;
            i->SetPosition(x, y);
        }
    }

    // Overlapping pairs of one instance of each object, by a sweep along x.
    // The boxes are made from the positions as the engine makes them (a box
    // the pair list has not needed yet may still be stale in the instance).
    int64_t OverlappingPairs() const {
        const bool truncate = CollisionTree_BoxesTruncate();
        auto corner = [truncate](float v) {
            return static_cast<int32_t>(truncate ? std::trunc(v) : std::nearbyint(v));
        };
        struct Box {
            int32_t left, top;
            bool first;
        };
        std::vector<Box> boxes;
        for (const Mover& m : movers_) boxes.push_back({corner(m.inst->i_x), corner(m.inst->i_y), m.first});
        std::sort(boxes.begin(), boxes.end(), [](const Box& p, const Box& q) { return p.left < q.left; });
        int64_t pairs = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size() && boxes[j].left < boxes[i].left + kBox; ++j)
                if (boxes[i].first != boxes[j].first && std::abs(boxes[i].top - boxes[j].top) < kBox) ++pairs;
        return pairs;
    }

  private:
    std::vector<Mover> movers_;
    float size_ = 0;
};

// Events per second of the last run of each (instances, tree) case.
std::map<std::pair<int, bool>, double> g_Rates;

void BM_CollisionEvents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool tree = state.range(1) != 0;
    int64_t events = 0;
    double seconds = 0;
    for (auto _ : state) {
        MovingRoom room(count, tree);
        double pass = 0;
        for (int f = 0; f < kFrames; ++f) {
            room.Move();
            events += room.OverlappingPairs();
            const auto start = std::chrono::steady_clock::now();
            Run_CollisionEvents();
            pass += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(pass);
        seconds += pass;
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["events_per_s"] = seconds > 0 ? static_cast<double>(events) / seconds : 0;
    g_Rates[{count, tree}] = seconds > 0 ? static_cast<double>(events) / seconds : 0;
}

BENCHMARK(BM_CollisionEvents)
    ->ArgNames({"instances", "tree"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    Wiring_InstallFloorHosts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int count : {1000, 10000}) {
        const auto list = g_Rates.find({count, false});
        const auto tree = g_Rates.find({count, true});
        if (list == g_Rates.end() || tree == g_Rates.end() || list->second <= 0) continue;
        std::printf("%d instances: tree %.0f events/s, pair list %.0f events/s, tree / pair list = %.2f\n", count,
                    tree->second, list->second, tree->second / list->second);
    }
    return 0;
}
