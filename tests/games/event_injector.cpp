// Input for whole-game tests: preloaded into the engine (LD_PRELOAD) by
// run_game_test.cmake when a test names an events file, it hands the
// window's pump scripted SDL events as if the player had made them.
//
// The file named by DRAVIK_TEST_EVENTS holds one event a line, PUMP first:
//   PUMP motion X Y           the mouse moves to window pixel (X, Y)
//   PUMP keydown NAME         a key goes down (NAME: SDL's scancode name,
//   PUMP keyrepeat NAME       e.g. "A", "Backspace", "Left Shift")
//   PUMP keyup NAME           an auto-repeat of it, its release
//   PUMP text TEXT            typed text (UTF-8, the rest of the line)
//   PUMP buttondown B X Y     mouse button B (1 left, 2 middle, 3 right)
//   PUMP buttonup B X Y       goes down / up at (X, Y)
//   PUMP wheel DY             the wheel turns (positive: away from the user)
// PUMP counts the window pumps that have ended (a poll that found no more
// events); the event arrives during pump PUMP + 1, events of one pump in
// file order. The engine pumps many times a frame while it waits for the
// next one, so a game that needs its events in given frames writes
// "frame N" for PUMP: the event arrives in the first pump after the N-th
// presented frame (SDL_GL_SwapWindow). One file uses one of the two forms. Blank lines and lines starting with '#' are
// skipped; a line that does not parse ends the run with a message, so a broken script never passes silently.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ScriptedEvent {
    long pump = 0;  // or the frame, with byFrame
    bool byFrame = false;
    SDL_Event event{};
};

using PollFn = int (*)(SDL_Event*);

std::string Rest(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    const size_t start = rest.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : rest.substr(start);
}

// One line's event; false when the line does not parse.
bool Parse(const std::string& line, ScriptedEvent* out) {
    std::istringstream words(line);
    std::string kind;
    if (line.rfind("frame ", 0) == 0) {
        words >> kind;
        out->byFrame = true;
    }
    if (!(words >> out->pump >> kind)) return false;
    SDL_Event& e = out->event;
    if (kind == "motion") {
        e.type = SDL_MOUSEMOTION;
        return static_cast<bool>(words >> e.motion.x >> e.motion.y);
    }
    if (kind == "keydown" || kind == "keyrepeat" || kind == "keyup") {
        const SDL_Scancode sc = SDL_GetScancodeFromName(Rest(words).c_str());
        if (sc == SDL_SCANCODE_UNKNOWN) return false;
        e.type = kind == "keyup" ? SDL_KEYUP : SDL_KEYDOWN;
        e.key.state = kind == "keyup" ? SDL_RELEASED : SDL_PRESSED;
        e.key.repeat = kind == "keyrepeat" ? 1 : 0;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        return true;
    }
    if (kind == "text") {
        const std::string text = Rest(words);
        if (text.empty() || text.size() >= sizeof e.text.text) return false;
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.c_str(), text.size() + 1);
        return true;
    }
    if (kind == "buttondown" || kind == "buttonup") {
        int button = 0;
        if (!(words >> button >> e.button.x >> e.button.y) || button < 1 || button > 5) return false;
        e.type = kind == "buttondown" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<uint8_t>(button);
        e.button.state = kind == "buttondown" ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        return true;
    }
    if (kind == "wheel") {
        e.type = SDL_MOUSEWHEEL;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return static_cast<bool>(words >> e.wheel.y);
    }
    return false;
}

struct Injector {
    PollFn realPoll = nullptr;
    std::vector<ScriptedEvent> events;
    size_t next = 0;
    long pumpsEnded = 0;
    long framesShown = 0;

    Injector() {
        realPoll = reinterpret_cast<PollFn>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
        const char* path = std::getenv("DRAVIK_TEST_EVENTS");
        if (path == nullptr) return;
        std::ifstream in(path);
        if (!in) Fail(path, 0, "cannot be read");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            ScriptedEvent e;
            if (!Parse(line, &e) ||
                (!events.empty() && (e.pump < events.back().pump || e.byFrame != events.back().byFrame)))
                Fail(path, number, "is not a scripted event in pump order");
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
    if (inj.next < inj.events.size() &&
        inj.events[inj.next].pump <= (inj.events[inj.next].byFrame ? inj.framesShown : inj.pumpsEnded)) {
        *event = inj.events[inj.next++].event;
        event->common.timestamp = SDL_GetTicks();
        return 1;
    }
    ++inj.pumpsEnded;
    return 0;
}

using SwapFn = void (*)(SDL_Window*);

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static const SwapFn realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (realSwap) realSwap(window);
    ++TheInjector().framesShown;
}

using QuitFn = void (*)();

// A program that plays its game again in the same process (the engine's
// entry ends with SDL_Quit) gets the script again from its start.
extern "C" void SDL_Quit(void) {
    static const QuitFn realQuit = reinterpret_cast<QuitFn>(dlsym(RTLD_NEXT, "SDL_Quit"));
    if (realQuit) realQuit();
    Injector& inj = TheInjector();
    inj.next = 0;
    inj.pumpsEnded = 0;
    inj.framesShown = 0;
}
