/*
 * Wraps SDL's clipboard, message box and thread priority calls so that each has a defined result
 * when no video or display is available. Clipboard calls first check that the video subsystem
 * runs. The error box instead passes through WindowSystem_DialogsAllowed, which combines the off
 * switch, the video driver and the environment. The switch is the only state kept here.
 */
#include "platform/window_system.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/console.h"

namespace {

bool g_DialogsOff = false;

// The offscreen and dummy drivers have no screen to show a box on. A driver
// list ("offscreen,x11") is tried in order: its first name decides.
bool IsDriverWithoutScreen(const char* driver) {
    if (driver == nullptr) return false;
    for (const char* name : {"offscreen", "dummy"}) {
        const size_t n = std::strlen(name);
        // The character after the name must end the string or be a comma, so "dummy,x11" matches
        // but "dummy2" does not. Reading driver[n] is in bounds because the first n characters
        // matched.
        if (std::strncmp(driver, name, n) == 0 && (driver[n] == '\0' || driver[n] == ',')) return true;
    }
    return false;
}

// A variable that is set but empty counts as absent.
bool EnvironmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool WindowSystem_VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void WindowSystem_SetDialogsOff(bool off) { g_DialogsOff = off; }

bool WindowSystem_DialogsAllowed() {
    if (g_DialogsOff) return false;
    // Before video starts there is no current driver, so the requested one decides.
    const char* driver = WindowSystem_VideoRunning() ? SDL_GetCurrentVideoDriver() : SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (IsDriverWithoutScreen(driver)) return false;
    return EnvironmentNames("DISPLAY") || EnvironmentNames("WAYLAND_DISPLAY");
}

bool Clipboard_HasText() { return WindowSystem_VideoRunning() && SDL_HasClipboardText(); }

std::string Clipboard_GetText() {
    std::string text;
    if (!Clipboard_HasText()) return text;
    if (char* got = SDL_GetClipboardText()) {
        // Copied before the release: SDL allocates the string and the caller must free it with
        // SDL_free.
        text = got;
        SDL_free(got);
    }
    return text;
}

void Clipboard_SetText(const char* text) {
    if (WindowSystem_VideoRunning()) SDL_SetClipboardText(text ? text : "");
}

ErrorBoxChoice ErrorBox_Show(const char* body, bool allowIgnore) {
    if (!WindowSystem_DialogsAllowed()) {
        DebugConsole().Output("No display: the error dialog answered with its default\n");
        return ErrorBoxChoice::None;
    }
    enum { kAbort = 1, kIgnore = 0, kCopy = 2 };
    SDL_MessageBoxButtonData buttons[3];
    int count = 0;
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAbort, "Abort"};
    if (allowIgnore) buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIgnore, "Ignore"};
    // Without Ignore, Copy moves into the second slot. The answer is read by button id, so
    // positions do not matter.
    buttons[count++] = {0, kCopy, "Copy"};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.title = "Code Error";
    data.message = body ? body : "";
    data.numbuttons = count;
    data.buttons = buttons;
    // SDL also reports -1 when the box is closed without a button, which falls to the default case
    // and gives None.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return ErrorBoxChoice::None;
    switch (pressed) {
        case kAbort:
            return ErrorBoxChoice::Abort;
        case kIgnore:
            return ErrorBoxChoice::Ignore;
        case kCopy:
            return ErrorBoxChoice::Copy;
        default:
            return ErrorBoxChoice::None;
    }
}

void Thread_SetMainPriority(int threadPriority) {
    const SDL_ThreadPriority priority = threadPriority < 0    ? SDL_THREAD_PRIORITY_LOW
                                        : threadPriority == 0 ? SDL_THREAD_PRIORITY_NORMAL
                                        : threadPriority < 15 ? SDL_THREAD_PRIORITY_HIGH
                                                              : SDL_THREAD_PRIORITY_TIME_CRITICAL;
    // Applies to the calling thread, hence the main-thread rule.
    SDL_SetThreadPriority(priority);
}
