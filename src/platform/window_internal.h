// Between the window's state module and its SDL module.
#pragma once

#include <cstdint>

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
