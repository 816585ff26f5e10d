// The device and its window: start-up, the frames, the present (which copies
// the back-buffer render texture to the window), frame pacing on the
// vertical blank with its fall-back to sleeping, window sizing and the
// display modes.
//
// This platform has no device loss: nothing resets the device, and what a
// reset would keep simply stays.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

struct GRDisplay {
    SDL_Window* window = nullptr;
    uint32_t flags = 0;  // the general header's flags word
    int32_t backBufferWidth = 640, backBufferHeight = 480;
    int32_t displayWidth = 640, displayHeight = 480;
    int32_t clientWidth = 640, clientHeight = 480;
    int32_t outputWidth = 0, outputHeight = 0;
    bool fullscreenActive = false;
    bool resizing = false;
    bool deviceReady = false;
    uint32_t multisampleMask = 0;
    int32_t multisampleCount = 0;
    bool vsync = false;
    int32_t frameNesting = 0;
    bool interpolationDefault = false;
    bool keepAspectDefault = false;
};
GRDisplay& GR_Display();

// Makes the device on the window. False with the reason when no OpenGL 3.3
// context can be had.
bool GR_InitDisplay(SDL_Window* window, int32_t width, int32_t height, uint32_t flags, std::string* error);
void GR_BeginFrame();
void GR_EndFrame();
bool GR_PresentFrame();
void GR_Present();
void GR_CopyBackBufferTexture();
bool GR_ShowWindowFirstTime();
void GR_CreateSwapChain(int32_t width, int32_t height);
void GR_Shutdown();
void GR_PostInit();
void GR_PrepareForDialog();
bool GR_DeviceExists();

// ---- frame pacing -------------------------------------------------------------
struct GRPacing {
    float refreshRate = 60.0f;
    float compositionRate = 60.0f;
    int displayIndex = -1;
    int64_t lastTime = -1, previousTime = -1;
    int64_t phaseOffset = 0;
    int64_t waits[60] = {};
    int oldest = 0, current = 0, longWaits = 0;
    bool fallBackToSleep = false;
    int64_t lastWait = 0;
    // Written by the main loop each pass.
    int32_t frameRate = 60;
    int32_t vblanksPerFrame = 0;
    bool sleepTiming = false;
    int32_t displayResetCountdown = 0;
};
GRPacing& GR_Pacing();
bool GR_WaitForVSync();
void GR_UpdateRefreshRate();

// ---- window sizing and display modes ---------------------------------------------
bool GR_ChangeWindowMode();
void GR_ResizeWindow();
void GR_ApplyWindowSize();
int32_t GR_GetWindowWidth();
int32_t GR_GetWindowHeight();
int32_t GR_GetDisplayWidth();
int32_t GR_GetDisplayHeight();
int32_t GR_GetDisplayColourDepth();
int32_t GR_GetDisplayFrequency();
bool GR_SetDisplayMode(int32_t width, int32_t height, int32_t frequency, int32_t bitsPerPixel);
bool GR_TestDisplayMode(int32_t width, int32_t height, int32_t frequency, int32_t bitsPerPixel);
int32_t GR_GetCursorX();
int32_t GR_GetCursorY();
void GR_SetCursorPos(int32_t x, int32_t y);
void GR_SetMultisampleCount(uint8_t count);
void GR_SetVSync(bool on);
