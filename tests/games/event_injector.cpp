// Input for whole-game tests: preloaded into the engine (LD_PRELOAD) by
// run_game_test.cmake when a test names an events file, it hands the
// window's pump scripted SDL events as if the player had made them.
//
// The file named by DRAVIK_TEST_EVENTS holds one event a line:
//   PUMP motion X Y       the mouse moves to window pixel (X, Y)
// PUMP counts the window pumps that have ended (a poll that found no more
// events); the event arrives during pump PUMP + 1. Blank lines and lines
// starting with '#' are skipped; a line that does not parse ends the run
// with a message, so a broken script never passes silently.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ScriptedEvent {
    long pump = 0;
    int x = 0, y = 0;
};

using PollFn = int (*)(SDL_Event*);

struct Injector {
    PollFn realPoll = nullptr;
    std::vector<ScriptedEvent> events;
    size_t next = 0;
    long pumpsEnded = 0;

    Injector() {
        realPoll = reinterpret_cast<PollFn>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
        const char* path = std::getenv("DRAVIK_TEST_EVENTS");
        if (path == nullptr) return;
        std::ifstream in(path);
        if (!in) Fail(path, 0, "cannot be read");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            ScriptedEvent e;
            std::string kind;
            if (!(words >> e.pump >> kind) || kind != "motion" || !(words >> e.x >> e.y) ||
                (!events.empty() && e.pump < events.back().pump))
                Fail(path, number, "is not \"PUMP motion X Y\" in pump order");
            events.push_back(e);
        }
    }

    [[noreturn]] static void Fail(const char* path, int line, const char* what) {
        std::fprintf(stderr, "event injector: %s line %d %s\n", path, line, what);
        std::_Exit(3);
    }
};

Injector& TheInjector() {
    static Injector injector;
    return injector;
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
    Injector& inj = TheInjector();
    if (inj.realPoll == nullptr) return 0;
    const int got = inj.realPoll(event);
    if (got != 0 || event == nullptr) return got;
    // The pump found no more events: hand it the next scripted one when its
    // pump has come.
    if (inj.next < inj.events.size() && inj.events[inj.next].pump <= inj.pumpsEnded) {
        const ScriptedEvent& s = inj.events[inj.next++];
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = s.x;
        e.motion.y = s.y;
        *event = e;
        return 1;
    }
    ++inj.pumpsEnded;
    return 0;
}
