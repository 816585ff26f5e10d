// The game window (SDL2), its message pump, the window state behind the
// window_* built-ins, and the conversions between window and room positions.
//
// The pump turns SDL events into the same handlers a native window procedure
// would call: keys and characters, mouse buttons and the wheel go to the
// input module; size, focus and close change the window state; a close
// request becomes the quit message, which ends the run when the pump takes it.
// Keys reach the engine as the virtual-key codes its constants use, through
// one table (Window_KeyFromScancode).
//
// Main thread only: the pump returns at once on any other thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display_state.h"
#include "platform/host_table.h"

struct SDL_Window;
union SDL_Event;

// ---- window state --------------------------------------------------------------
struct WindowState {
    SDL_Window* handle = nullptr;
    uint32_t style = 0;  // SDL window flags chosen at creation
    int32_t clientWidth = 640, clientHeight = 480;
    int32_t frameWidth = 640, frameHeight = 480;
    int32_t appliedWidth = 640, appliedHeight = 480;
    int32_t windowedWidth = -1, windowedHeight = -1;
    int32_t heldButtons = 0;                 // mouse captured while above 0
    int32_t lastMouseX = 0, lastMouseY = 0;  // client coordinates
    bool active = false;
    bool sizing = false;
    bool skipFirstSize = true;
    bool sizeChanged = false;
    // A display change waiting for the main loop: it counts down once per
    // pass and applies the pending size when the countdown reaches 1.
    int32_t pendingCountdown = 0;
    int32_t pendingWidth = -1, pendingHeight = -1;  // -1: the current client size
    // Set at process start and by every shut-down: the first present of a
    // run shows the window.
    bool notYetShown = true;
};
WindowState& Window_State();

// What the window needs to know of the game before it is created.
// clang-format off
#define DRAVIK_WINDOW_CONFIG_ENTRIES(ENTRY)               \
    ENTRY(gameEnd, void (*)()) /* the game-end request */
// clang-format on
struct WindowConfig {
    DRAVIK_WINDOW_CONFIG_ENTRIES(DRAVIK_HOST_ENTRY)
    uint32_t headerFlags = 0;      // bit 0 fullscreen, 4 keep aspect, 5 cursor, 6 resizable, 14 borderless
    bool showCursor = true;        // the game's show-cursor option
    bool altEnterToggles = true;   // the game's Alt+Enter option
    std::string caption;           // the game's display name
    bool launchedAsChild = false;  // Alt+F4 ends a child game instead of the process

    // Appends "WindowConfig.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(WindowConfig, DRAVIK_WINDOW_CONFIG_ENTRIES)
};
WindowConfig& Window_Config();

// Values of the window_* built-ins.
struct WindowValues {
    std::string caption;
    uint32_t colour = 0xFF000000;  // ARGB, alpha always 0xFF
    int32_t cursor = 0;            // cursor constant, -22..0 select a system cursor
    int32_t minWidth = -1, maxWidth = -1, minHeight = -1, maxHeight = -1;
    bool fullscreen = false;
    bool displayFullscreen = false;
};
WindowValues& Window_Values();

// Forgets every window value and state but the window itself (tests, and
// shut-down once the window is gone).
void Window_ResetState();

// ---- what the window calls in its neighbours ---------------------------------
// The input module: the pump hands it keys, characters, mouse buttons, the
// wheel and the mouse position, and creates and rescans the devices through
// it. A null entry means there is no input module: the event goes nowhere and
// the mouse reads as (0, 0).
// clang-format off
#define DRAVIK_WINDOW_INPUT_HOST_ENTRIES(ENTRY)                                  \
    ENTRY(onKeyDown, void (*)(int key, int modifiers, uint32_t flags))           \
    ENTRY(onKeyUp, void (*)(int key, int modifiers))                             \
    ENTRY(onChar, void (*)(uint16_t unit))                                       \
    ENTRY(onMouseDown, void (*)(int button, int x, int y))                       \
    ENTRY(onMouseUp, void (*)(int button, int x, int y))                         \
    ENTRY(onMouseWheelUp, void (*)(int keyMask, int x, int y, bool* handled))    \
    ENTRY(onMouseWheelDown, void (*)(int keyMask, int x, int y, bool* handled))  \
    ENTRY(setWindowMousePosition, void (*)(int x, int y))                        \
    /* A finger on mouse device 1..9 (device 0 is the mouse: its finger comes */ \
    /* as mouse messages): held or lifted at a client position. */               \
    ENTRY(onPointer, void (*)(int device, bool held, int x, int y))              \
    ENTRY(mouseWindowX, int32_t (*)(int device))                                 \
    ENTRY(mouseWindowY, int32_t (*)(int device))                                 \
    ENTRY(clearKeys, void (*)())                                                 \
    ENTRY(clearMouseDevice, void (*)(int device))                                \
    ENTRY(createGamepadSlots, void (*)())                                        \
    ENTRY(directInputInit, void (*)())                                           \
    ENTRY(directInputRescan, void (*)())                                         \
    ENTRY(joystickUpdateConnected, void (*)())                                   \
    ENTRY(xinputRefreshConnections, void (*)())
// clang-format on
struct WindowInputHost {
    DRAVIK_WINDOW_INPUT_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "WindowInputHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(WindowInputHost, DRAVIK_WINDOW_INPUT_HOST_ENTRIES)
};
WindowInputHost& Window_InputHost();

// The graphics device's display figures. Without a device the window works
// with the figures of a DisplayState as constructed (a 640 x 480 back buffer).
// clang-format off
#define DRAVIK_WINDOW_GRAPHICS_HOST_ENTRIES(ENTRY) \
    ENTRY(display, DisplayState& (*)())
// clang-format on
struct WindowGraphicsHost {
    DRAVIK_WINDOW_GRAPHICS_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "WindowGraphicsHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(WindowGraphicsHost, DRAVIK_WINDOW_GRAPHICS_HOST_ENTRIES)
};
WindowGraphicsHost& Window_GraphicsHost();
// The display figures the window works with (see WindowGraphicsHost).
const DisplayState& Window_Display();

// Networking: losing the focus registers the pause event of the
// platform-service events. Without networking nothing is registered.
// clang-format off
#define DRAVIK_WINDOW_NET_HOST_ENTRIES(ENTRY) \
    ENTRY(registerPauseEvent, void (*)())
// clang-format on
struct WindowNetHost {
    DRAVIK_WINDOW_NET_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "WindowNetHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(WindowNetHost, DRAVIK_WINDOW_NET_HOST_ENTRIES)
};
WindowNetHost& Window_NetHost();

// ---- window and pump -----------------------------------------------------------
// Creates the main window with the header's client size (fitted to the
// screen). Logs and leaves no window when the display cannot be opened.
void Window_Create(int width, int height);
bool Window_Exists();
void Window_Destroy();
void Window_Show();
void Window_BringToFront();
void Window_TakeFocus();
// The window has the keyboard focus and the application is active.
bool Window_IsGameWindowActive();
// Resizes the window (and switches fullscreen) for a display change.
void Window_ApplyDisplaySize(int width, int height, bool fullscreen);

// Dispatches every queued event; a taken quit message ends the run and
// returns at once, leaving later events queued.
void PumpWindowMessages();
// Waits at most the microseconds for the window system to send something
// (main thread, X11 windows); false at once when there is nothing to wait on.
// The pump is what takes the messages: call it first, so none waits in the
// library's queue meanwhile.
bool WaitWindowMessages(int64_t microseconds);
// Posts the quit message (close requests, the end of a run, error aborts).
void PostQuit();
// One event through the window's handlers (the pump's body; tests feed it).
void Window_HandleEvent(const SDL_Event& event);

// Key handlers, with the generic code split into its left or right code for
// Alt and Ctrl. `key` is a virtual-key code.
void Window_OnKeyDown(int key, bool rightHand, bool altHeld, uint32_t flags);
void Window_OnKeyUp(int key, bool rightHand);
void Window_OnMouseDown(int button, int x, int y);
void Window_OnMouseUp(int button, int x, int y);
void Window_OnMouseWheel(int distance, int x, int y);
// The virtual-key code of an SDL scancode (0 when the key has none), and
// whether the scancode is the right-hand key of a pair.
int Window_KeyFromScancode(int scancode, bool* rightHand);
// Whether the key of a virtual-key code (left and right Shift, Ctrl and Alt
// by their own codes) is physically down now; false while the window does
// not have the focus or no window exists.
bool Window_KeyHeldNow(int key);
// The cursor's position on the desktop; (0, 0) without video.
void Window_CursorScreenPosition(int32_t* x, int32_t* y);

// ---- window_* queries and changes ------------------------------------------------
const char* Window_GetCaption();
void Window_SetCaption(const char* text, bool force);
void Window_ApplyCaption(const char* text, bool force);
uint32_t Window_GetColour();
void Window_SetColour(uint32_t colour);
int32_t Window_GetAppliedWidth();
int32_t Window_GetAppliedHeight();
int32_t Window_GetMouseX();
int32_t Window_GetMouseY();
int32_t Window_GetCursor();
void Window_SetCursor(int32_t constant);
// The system cursor a constant selects (an index of the cursor table:
// 0 arrow, 1 none, 2 cross, 3 I-beam, 4 size NE/SW, 5 size N/S, 6 size NW/SE,
// 7 size W/E, 8 up arrow, 9 wait, 10 hand, 11 no, 12 app starting, 13 help,
// 14 size all); -1 for a constant outside -22..0.
int Window_CursorIndexFor(int32_t constant);
bool Window_GetFullscreen();
void Window_SetFullscreen(bool fullscreen);
int32_t Window_GetWidth();
int32_t Window_GetHeight();
int32_t Window_GetX();
int32_t Window_GetY();
void Window_SetMinWidth(int32_t size);
void Window_SetMaxWidth(int32_t size);
void Window_SetMinHeight(int32_t size);
void Window_SetMaxHeight(int32_t size);
void Window_SetPosition(int32_t x, int32_t y);
void Window_SetSize(int32_t width, int32_t height);
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
void Window_Center();
void Window_SetMousePos(int32_t x, int32_t y);
// Rectangles of the monitors: per monitor {overlap x1, y1, x2, y2, monitor
// left, top, right, bottom}; the overlap stays 0 when there is none.
std::vector<std::array<double, 8>> Window_GetVisibleRects(double x1, double y1, double x2, double y2);

// ---- view ports and conversions --------------------------------------------------
inline constexpr int kViewPortCount = 32;
struct ViewPortRecord {
    bool enabled = false;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    float portX = 0, portY = 0, portWidth = 0, portHeight = 0;
    float angle = 0;
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};
void Window_RecordViewPort(int view, float portX, float portY, float portWidth, float portHeight, float viewX,
                           float viewY, float viewWidth, float viewHeight, float angle, int32_t surfaceId,
                           int32_t cameraId);
void Window_ClearViewPort(int view);

// What the conversions need of the room and its cameras, installed by the
// world. A null entry reads as no room, no view drawing to the window, and no
// cameras.
// clang-format off
#define DRAVIK_WINDOW_ROOM_HOOKS_ENTRIES(ENTRY)                                                  \
    /* The running room's size; false when no room runs. */                                      \
    ENTRY(currentRoom, bool (*)(int32_t* width, int32_t* height))                                \
    /* View `view` (0..7) of the running room is visible and draws to the window. */             \
    ENTRY(viewDrawsToWindow, bool (*)(int view))                                                 \
    /* Version-2 games map through their cameras. */                                             \
    ENTRY(usesCameras, bool (*)())                                                               \
    /* The camera's view-projection matrix and its inverse (row vectors, */                      \
    /* translation in elements 12..14); false when the camera does not exist. */                 \
    ENTRY(cameraMatrices, bool (*)(int32_t cameraId, float viewProj[16], float invViewProj[16]))
// clang-format on
struct WindowRoomHooks {
    DRAVIK_WINDOW_ROOM_HOOKS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "WindowRoomHooks.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(WindowRoomHooks, DRAVIK_WINDOW_ROOM_HOOKS_ENTRIES)
};
WindowRoomHooks& Window_RoomHooks();

void Window_GetLetterbox(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1);
void Window_ViewMouseCoords(int view, int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY);
void Window_RoomToWindowCoords(int view, float roomX, float roomY, int32_t* windowX, int32_t* windowY);
void Window_MouseToRoomCoords(int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY);
int Window_GetViewAtPoint(int32_t windowX, int32_t windowY);
void Window_GetMouseRoomPos(int32_t* x, int32_t* y, int device);
int32_t Window_GetMouseRoomX(int device);
int32_t Window_GetMouseRoomY(int device);
// Device 0's window position through a view; 0 for a view without a record.
int32_t Window_ViewMouseGetX(int view);
int32_t Window_ViewMouseGetY(int view);
