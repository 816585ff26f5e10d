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
        auto event = std::make_unique<CEvent>();
        Object_Data(a)->events.Insert(EventKey(EV_COLLISION, b), event.get());
        Object_Data(a)->ownEvents.push_back(std::move(event));
        Object_BuildCollisionPairs();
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
    int64_t OverlappingPairs() const {
        std::vector<const Mover*> order;
        for (const Mover& m : movers_) order.push_back(&m);
        std::sort(order.begin(), order.end(),
                  [](const Mover* p, const Mover* q) { return p->inst->i_x < q->inst->i_x; });
        int64_t pairs = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const int32_t* a = order[i]->inst->i_bbox;
            for (size_t j = i + 1; j < order.size(); ++j) {
                const int32_t* b = order[j]->inst->i_bbox;
                if (b[0] > a[2] + kBox) break;
                if (order[i]->first == order[j]->first) continue;
                if (a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3]) ++pairs;
            }
        }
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
        state.PauseTiming();
        MovingRoom room(count, tree);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            state.PauseTiming();
            room.Move();
            events += room.OverlappingPairs();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            Run_CollisionEvents();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.PauseTiming();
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
