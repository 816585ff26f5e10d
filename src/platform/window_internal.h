// Between the window's state module and its SDL module.
#pragma once

#include <cstdint>

struct SDL_Window;

// Makes the system cursor of that table index current (1 hides the cursor).
void WindowSDL_ApplyCursor(int index);
// The client size read from the window now; false without a window.
bool WindowSDL_ClientSize(int32_t* width, int32_t* height);
bool WindowSDL_ClientPosition(int32_t* x, int32_t* y);
void WindowSDL_Move(int32_t x, int32_t y);
void WindowSDL_Centre();
void WindowSDL_WarpMouse(int32_t x, int32_t y);
void WindowSDL_SetTitle(const char* text);
void WindowSDL_ApplySizeLimits();
// Waits at most the microseconds for the window system's connection of the
// window to become readable (window_connection.cpp); false at once where the
// window system has no connection to wait on (anything but X11).
bool WindowSDL_WaitConnection(SDL_Window* window, int64_t microseconds);
