// The order in which the engine brings its modules up before the first frame
// and takes them down after the last one.
#pragma once

#include <cstdint>

// Platform initialisation; always true.
bool Main_InitPlatform();
// The start-up sequence: loads and prepares the game and starts the run.
// A failed step returns early and the run never starts.
void Main_StartUp();
// "Do The Work": the chunk walk, the prepare steps and the run start.
bool Main_LoadGame();
// Registers every built-in function family, in their fixed order (the
// data-file pre-pass calls it while it reads the general header).
void InitPWLFunctions();
// The memory manager's allocation-failure callback: a fatal runtime error.
void Main_OnAllocFailure(const char* text);

// Splash: "splash.png" in the game's folder, shown for about two seconds
// unless the run is headless.
bool HasSplashScreen();
void ShowSplashScreen(int step);
void Main_ShowSplash();
// Where an image of aspect ratio `imageAspect` lies in a display of
// `displayAspect`, as fractions of the display: x0, y0, x1, y1.
void Splash_FitRectangle(double imageAspect, double displayAspect, double out[4]);

// Drops what the loader's engine services kept for the run: the options
// INI and the code chunk view's tables (end of run).
void EngineServices_ForgetRun();

// pwl_release_mode: the handler sets of the checked built-ins.
extern uint8_t g_ReleaseMode;
void SetReleaseMode(uint8_t flag);

// Start-up state of the debug server.
struct DebugServerState {
    bool connected = false;
    bool started = false;
    bool newDebugger = false;
    bool running = false;  // a server holder exists
};
// The debug-server step of the start-up (tests call it with the header's
// debug byte and the game's version-2 flag).
void Main_DebugServerStep(uint8_t headerDebugByte, bool version2);
// Closes the debug server (shut-down).
void Main_CloseDebugServer();
