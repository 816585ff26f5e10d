// The wait on the window system's connection. Its headers (reached through
// SDL_syswm.h) define macros such as None, Bool and Status, which would
// rename names in any file compiled after them in one unit: this file is
// kept out of the batched build's units (CMakeLists.txt).
#include "platform/window_internal.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <ctime>

bool WindowSDL_WaitConnection(SDL_Window* window, int64_t microseconds) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return false;
    // The connection's socket becomes readable when the server sends an
    // event; the pump before this wait emptied the library's queue.
    pollfd connection{ConnectionNumber(info.info.x11.display), POLLIN, 0};
    timespec limit{};
    limit.tv_sec = static_cast<time_t>(microseconds / 1'000'000);
    limit.tv_nsec = static_cast<long>((microseconds % 1'000'000) * 1000);
    ppoll(&connection, 1, &limit, nullptr);
    return true;
}
