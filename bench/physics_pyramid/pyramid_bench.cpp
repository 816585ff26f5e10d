// Pyramids of 500 and 2,000 boxes: the engine's physics frame step beside the
// same Box2D world stepped directly (pyramid_scene.h), the sides alternating
// round by round in one run, each side's best kept. Times are the thread's
// processor time, so a machine busy with other work slows neither side. Prints the first frame
// (building the world and its first step; the engine's split into making the
// instances and the physics share), the mean frame after it and the
// mean frame of the last 100 (the pyramid at rest), and the ratios engine /
// direct. Ends with status 1 when the two worlds do not end alike.
//   bench_physics_pyramid [rounds (default 5)] [frames (default 300)]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "../../tests/physics/pyramid_scene.h"

namespace {

// Milliseconds of processor time this thread has used.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Times {
    double first = std::numeric_limits<double>::infinity();
    double frame = std::numeric_limits<double>::infinity();
    double rest = std::numeric_limits<double>::infinity();
    // The first frame's two shares: making the instances, and the rest.
    double instances = std::numeric_limits<double>::infinity();
    double physics = std::numeric_limits<double>::infinity();
    void KeepBest(const Times& t) {
        first = std::min(first, t.first);
        instances = std::min(instances, t.instances);
        physics = std::min(physics, t.physics);
        frame = std::min(frame, t.frame);
        rest = std::min(rest, t.rest);
    }
};

constexpr int kRestFrames = 100;

// Builds a scene (`make`, then `finish`), steps it `frames` times and times
// the parts; `check` sees the scene at the end. What `make` takes is the
// first frame's share spent on the instances.
template <class Scene, class Make, class Finish, class Check>
Times Run(Make make, Finish finish, int frames, Check check) {
    Times t;
    const double start = ThreadMs();
    Scene* scene = make();
    t.instances = ThreadMs() - start;
    finish(*scene);
    scene->Step();
    const double moving = ThreadMs();
    t.first = moving - start;
    t.physics = t.first - t.instances;
    double resting = moving;
    for (int i = 1; i < frames; ++i) {
        if (i == frames - kRestFrames) resting = ThreadMs();
        scene->Step();
    }
    const double end = ThreadMs();
    t.frame = (end - moving) / (frames - 1);
    t.rest = (end - resting) / kRestFrames;
    check(*scene);
    delete scene;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int frames = argc > 2 ? std::max(kRestFrames + 2, std::atoi(argv[2])) : 300;
    const pyramid::Objects objects;
    bool same = true;
    std::printf("%-8s %-12s %11s %11s %8s\n", "boxes", "measure", "engine ms", "direct ms", "ratio");
    for (int boxes : {500, 2000}) {
        Times engine, direct;
        for (int round = 0; round < rounds; ++round) {
            pyramid::DirectScene* reference = nullptr;
            // Alternate which side goes first, so neither always meets a
            // warm or a cold machine.
            auto runDirect = [&] {
                direct.KeepBest(Run<pyramid::DirectScene>([&] { return new pyramid::DirectScene(boxes); },
                                                          [](pyramid::DirectScene&) {}, frames,
                                                          [](pyramid::DirectScene&) {}));
            };
            auto runEngine = [&] {
                engine.KeepBest(Run<pyramid::EngineScene>(
                    [&] { return new pyramid::EngineScene(objects, boxes, pyramid::EngineScene::kInstancesOnly); },
                    [](pyramid::EngineScene& e) { e.BindAll(); }, frames,
                    [&](pyramid::EngineScene& e) {
                        // The end state against a direct world stepped as often.
                        reference = new pyramid::DirectScene(boxes);
                        for (int i = 0; i < frames; ++i) reference->Step();
                        same = same && pyramid::SameState(e.World(), reference->World());
                        delete reference;
                    }));
            };
            if (round % 2 == 0) {
                runEngine();
                runDirect();
            } else {
                runDirect();
                runEngine();
            }
        }
        std::printf("%-8d %-12s %11.3f %11.3f %8.2f\n", boxes, "first frame", engine.first, direct.first,
                    engine.first / direct.first);
        // The engine's first frame without making the instances: the world,
        // the bindings and the first step, beside the direct world's build
        // and first step.
        std::printf("%-8d %-12s %11.3f %11.3f %8.2f\n", boxes, "  physics", engine.physics, direct.first,
                    engine.physics / direct.first);
        std::printf("%-8d %-12s %11.3f %11s\n", boxes, "  instances", engine.instances, "");
        std::printf("%-8d %-12s %11.3f %11.3f %8.2f\n", boxes, "per frame", engine.frame, direct.frame,
                    engine.frame / direct.frame);
        std::printf("%-8d %-12s %11.3f %11.3f %8.2f\n", boxes, "at rest", engine.rest, direct.rest,
                    engine.rest / direct.rest);
    }
    std::printf("end states %s\n", same ? "identical" : "DIFFER");
    return same ? 0 : 1;
}
