// The SDL side of the game window: creation, the message pump and the
// handlers it feeds.
#include "platform/window.h"

#include "platform/console.h"
#include "platform/run_flags.h"
#include "platform/threads.h"
#include "platform/window_internal.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Both tables start out empty and are filled through the references that Window_InputHost() and
// Window_NetHost() return, so every call through them has to allow for a null entry.
WindowInputHost g_InputHost;
WindowNetHost g_NetHost;

// The input module's entries, each a no-op without an input module.
template <class Fn, class... Args>
void ToInput(Fn WindowInputHost::*entry, Args... args) {
    if (Fn fn = g_InputHost.*entry) fn(args...);
}

// Frame of a window with caption and sizing border, used to fit the window
// to the screen before it exists.
constexpr int kCaptionHeight = 23;
// Window_Create() adds this twice to the caption, for the top and bottom border: 23 + 2 * 4 = 31
// pixels kept free of the screen's height. The width is fitted without a border.
constexpr int kSizingFrame = 4;
constexpr int kCursorCount = 15;

// Fingers take the mouse devices 0..9: the first free one when they touch,
// until they lift. Device 0 is the mouse itself, so a finger there moves and
// presses the mouse.
constexpr int kTouchDevices = 10;
// One touch device's claim by a finger. The index in the fingers array is the device number, and a
// separate flag marks the slot as taken, so a finger id of 0 is not mistaken for a free slot.
struct FingerSlot {
    bool used = false;
    SDL_FingerID finger = 0;
};

// What the window keeps of SDL beside the window state: the cursors, the
// quit asked for and not yet taken, whether this module started SDL's
// video, and the touch devices fingers hold. ForgetWindow() at the window's
// end frees the cursors and lets every finger go, so nothing one run held
// is still held in the next; the quit is taken by the next pump, and the
// video stays started until SDL is quit.
struct WindowSdlState {
    SDL_Cursor* cursors[kCursorCount] = {};
    int currentCursor = 0;
    // Set by PostQuit() and cleared only when PumpWindowMessages() takes it, so several requests
    // before the next pump end the run once.
    bool quitPosted = false;
    bool videoStarted = false;
    FingerSlot fingers[kTouchDevices];

    void ForgetWindow() {
        for (SDL_Cursor*& c : cursors) {
            if (c) SDL_FreeCursor(c);
            c = nullptr;
        }
        currentCursor = 0;
        for (FingerSlot& f : fingers) f = FingerSlot{};
    }
};
WindowSdlState g_Sdl;

constexpr int kVkControl = 17, kVkMenu = 18;
constexpr int kVkLControl = 162, kVkRControl = 163, kVkLMenu = 164, kVkRMenu = 165;
constexpr int kVkReturn = 13, kVkF4 = 115;

// The program quits SDL at its end, which stops the video without telling
// this module: a second start in the same process starts it again.
bool StartVideo() {
    // Both tests are needed: the flag alone would stay true after SDL was quit, and SDL_WasInit()
    // alone would not show that this module did the starting. While both hold, repeated calls do
    // not initialise the subsystem again.
    if (g_Sdl.videoStarted && SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    g_Sdl.videoStarted = true;
    return true;
}

// The program's icon: a small image of its own, drawn here so that no
// resource file is needed.
void SetIcon(SDL_Window* window) {
    constexpr int kSize = 32;
    static uint32_t pixels[kSize * kSize];
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The edge is a 3-pixel border. The stem fills columns 9..13 and the bowl columns
            // 9..22, both in rows 7..24; the bowl leaves out the hole at columns 14..18, rows
            // 11..20, and cuts its right corners from column 20 on, which gives a D.
            bool edge = x < 3 || y < 3 || x >= kSize - 3 || y >= kSize - 3;
            bool stem = x >= 9 && x < 14 && y >= 7 && y < 25;
            bool bowl = x >= 9 && x < 23 && y >= 7 && y < 25 && !(x >= 14 && x < 19 && y >= 11 && y < 21) &&
                        !(x >= 20 && (y < 9 || y >= 23));
            pixels[y * kSize + x] = edge ? 0xFF1E3A5Fu : (stem || bowl) ? 0xFFF2F2F2u : 0xFF2F6FA8u;
        }
    // The surface only points at the pixel array and does not copy it, so the array must outlive
    // it. A row is 32 * 4 = 128 bytes, and the masks match the 0xAARRGGBB layout of the colours
    // written above.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceFrom(pixels, kSize, kSize, 32, kSize * 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!icon) {
        OutputConsole().Output("Unable to load icon\n");
        return;
    }
    // SDL keeps its own copy of the image for the window, which is why the surface can be freed
    // straight after.
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Fills the cursor table by the index that Window_CursorIndexFor() yields. SDL has no up arrow (8)
// or help cursor (13), so these use the plain arrow. Index 1 stays null because it means no
// cursor; its table entry only keeps the later positions in step.
void LoadCursors() {
    static const SDL_SystemCursor kTable[kCursorCount] = {
        SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM,
        SDL_SYSTEM_CURSOR_SIZENESW,  SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZEWE,
        SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_WAIT,   SDL_SYSTEM_CURSOR_HAND,      SDL_SYSTEM_CURSOR_NO,
        SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_SIZEALL,
    };
    for (int i = 0; i < kCursorCount; ++i) g_Sdl.cursors[i] = i == 1 ? nullptr : SDL_CreateSystemCursor(kTable[i]);
}

// The modifier bits given to the input module: Shift 1, Alt 2, Ctrl 4, so Shift with Ctrl gives 5.
// They are read from SDL's present state, not from the event being handled.
int ModifierMask() {
    SDL_Keymod m = SDL_GetModState();
    return ((m & KMOD_SHIFT) ? 1 : 0) | ((m & KMOD_ALT) ? 2 : 0) | ((m & KMOD_CTRL) ? 4 : 0);
}

// Splits Alt and Ctrl into the generic code and the hand's own code.
template <class Send>
void SendSplit(int key, bool rightHand, Send send) {
    // The generic code goes first, then the hand's code: right Alt sends 18 and then 165, left
    // Ctrl sends 17 and then 162. Any other key is sent once.
    send(key);
    if (key == kVkMenu)
        send(rightHand ? kVkRMenu : kVkLMenu);
    else if (key == kVkControl)
        send(rightHand ? kVkRControl : kVkLControl);
}

void RequestDisplayChange(int width, int height) {
    WindowState& s = Window_State();
    s.sizeChanged = true;
    s.pendingWidth = width;
    s.pendingHeight = height;
    // Each new request starts the countdown again, so during a run of size events only the last
    // size is applied, once the events have paused for long enough.
    s.pendingCountdown = 10;
}

void OnResized(int width, int height) {
    WindowState& s = Window_State();
    s.clientWidth = width;
    s.clientHeight = height;
    // The client size above is recorded in every case; only the display change is held back. In
    // fullscreen, during a sizing operation or while the swap chain is being resized, the new size
    // must not start another change.
    if (s.sizing || Window_Values().fullscreen || Window_Display().resizingSwapChain) return;
    if (s.skipFirstSize) {
        s.skipFirstSize = false;
        return;
    }
    // A size of 0 in either direction, as a minimised window may report, is not passed on as a
    // display size; -1 asks for the current client size instead.
    if (width == 0 || height == 0)
        RequestDisplayChange(-1, -1);
    else
        RequestDisplayChange(width, height);
}

void OnActivate(bool active) {
    WindowState& s = Window_State();
    // Done on gaining and on losing the focus: a key or button released while another window has
    // the focus sends no event here, and would otherwise stay held in the input module.
    ToInput(&WindowInputHost::clearKeys);
    ToInput(&WindowInputHost::clearMouseDevice, 0);
    s.active = active;
    if (!active) {
        if (g_NetHost.registerPauseEvent) g_NetHost.registerPauseEvent();
        return;
    }
    // Fullscreen is wanted but the display is not in it, so the countdown is started to have the
    // main loop apply the change again. The pending size is left as it is.
    if (Window_Values().fullscreen && !Window_Values().displayFullscreen) {
        DebugConsole().Output("Trying to reset display as we're not in fullscreen\n");
        s.pendingCountdown = 10;
    }
}

void OnWindowEvent(const SDL_WindowEvent& e) {
    WindowState& s = Window_State();
    switch (e.event) {
        case SDL_WINDOWEVENT_SHOWN:
            // The first size message of a native window arrives as it is shown.
            s.skipFirstSize = false;
            break;
        // SDL sends this one for size changes from outside, such as the user dragging the border,
        // so only here is a display change asked for.
        case SDL_WINDOWEVENT_RESIZED:
            OnResized(e.data1, e.data2);
            break;
        // SDL sends this for every size change, also those the program makes itself. Only the
        // client size is noted; asking for a display change here would let the program's own
        // resizing set off another one.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            s.clientWidth = e.data1;
            s.clientHeight = e.data2;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            OnActivate(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            OnActivate(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            PostQuit();
            break;
        default:
            break;
    }
}

void OnKey(const SDL_KeyboardEvent& e, bool down) {
    bool right = false;
    int key = Window_KeyFromScancode(e.keysym.scancode, &right);
    // Keys without a virtual-key code are dropped before either handler sees them.
    if (key == 0) return;
    bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    if (!down) {
        Window_OnKeyUp(key, right);
        return;
    }
    // Bit 30 of the flags marks an automatic repeat of a key that is already down; a first press
    // sends 0.
    Window_OnKeyDown(key, right, alt, e.repeat ? 0x40000000u : 0u);
    // Keys that type a control character (the text events carry only
    // printable text).
    switch (key) {
        case 8:
        case 9:
        case 13:
        case 27:
            ToInput(&WindowInputHost::onChar, static_cast<uint16_t>(key));
            break;
        default:
            break;
    }
}

// Decodes UTF-8 and hands it on as UTF-16 units, since onChar takes 16 bits at a time. The bytes
// F0 9F 98 80 give 0x1F600; less 0x10000 that is 0xF600, sent as the pair 0xD83D, 0xDE00.
void OnText(const char* utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        // Stops at the first byte that does not continue the character. The closing zero is such a
        // byte, so a sequence cut short cannot carry the read past the end of the text.
        for (; more > 0 && (*p & 0xC0) == 0x80; --more) c = (c << 6) | (*p++ & 0x3F);
        if (c >= 0x10000) {
            c -= 0x10000;
            ToInput(&WindowInputHost::onChar, static_cast<uint16_t>(0xD800 + (c >> 10)));
            ToInput(&WindowInputHost::onChar, static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            ToInput(&WindowInputHost::onChar, static_cast<uint16_t>(c));
        }
    }
}

// Finds the device a finger holds, or with take claims the lowest free one. Gives -1 when a finger
// that holds none moves or lifts, or when no device is free; such a finger is then ignored until
// it touches again.
int FingerDevice(SDL_FingerID finger, bool take) {
    for (int d = 0; d < kTouchDevices; ++d)
        if (g_Sdl.fingers[d].used && g_Sdl.fingers[d].finger == finger) return d;
    if (!take) return -1;
    for (int d = 0; d < kTouchDevices; ++d) {
        // Device 0 would add a second press to a button already held, so the finger gets device 1
        // or higher even if slot 0 is free.
        if (d == 0 && Window_State().heldButtons > 0) continue;  // the mouse is in use
        if (!g_Sdl.fingers[d].used) {
            g_Sdl.fingers[d] = FingerSlot{true, finger};
            return d;
        }
    }
    return -1;
}

void OnFinger(const SDL_TouchFingerEvent& e) {
    const WindowState& s = Window_State();
    // SDL gives finger positions as fractions of the window: 0.5 in a client area 640 wide is 320.
    const int x = static_cast<int>(e.x * static_cast<float>(s.clientWidth));
    const int y = static_cast<int>(e.y * static_cast<float>(s.clientHeight));
    const int device = FingerDevice(e.fingerId, e.type == SDL_FINGERDOWN);
    if (device < 0) return;
    const bool held = e.type != SDL_FINGERUP;
    if (device == 0) {
        // The position goes ahead of the press or release, so the input module already has the
        // mouse at the finger when the button changes.
        ToInput(&WindowInputHost::setWindowMousePosition, x, y);
        if (e.type == SDL_FINGERDOWN) Window_OnMouseDown(1, x, y);
        if (e.type == SDL_FINGERUP) Window_OnMouseUp(1, x, y);
    } else {
        ToInput(&WindowInputHost::onPointer, device, held, x, y);
    }
    // Freed last, once the lift has been delivered under this device number. The next finger to
    // touch may then take the slot.
    if (!held) g_Sdl.fingers[device] = FingerSlot{};
}

// The engine numbers the buttons left 1, right 2, middle 3, while SDL has the middle as 2. Other
// buttons give 0, and the event handler drops them.
int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// ---- neighbours -------------------------------------------------------------------

WindowInputHost& Window_InputHost() { return g_InputHost; }
WindowNetHost& Window_NetHost() { return g_NetHost; }

// ---- SDL services of the state module ------------------------------------------

void WindowSDL_ApplyCursor(int index) {
    if (index < 0 || index >= kCursorCount) return;
    g_Sdl.currentCursor = index;
    if (!Window_State().handle) return;
    // A cursor that SDL could not create is treated like index 1 and hides the pointer, as there
    // is nothing to set.
    if (index == 1 || !g_Sdl.cursors[index]) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_SetCursor(g_Sdl.cursors[index]);
    SDL_ShowCursor(SDL_ENABLE);
}

// On false, without a window, the outputs are left untouched, so the caller has to test the result
// before using them. WindowSDL_ClientPosition() works the same way.
bool WindowSDL_ClientSize(int32_t* width, int32_t* height) {
    SDL_Window* w = Window_State().handle;
    if (!w) return false;
    int a = 0, b = 0;
    SDL_GetWindowSize(w, &a, &b);
    *width = a;
    *height = b;
    return true;
}

bool WindowSDL_ClientPosition(int32_t* x, int32_t* y) {
    SDL_Window* w = Window_State().handle;
    if (!w) return false;
    int a = 0, b = 0;
    SDL_GetWindowPosition(w, &a, &b);
    *x = a;
    *y = b;
    return true;
}

void WindowSDL_Move(int32_t x, int32_t y) {
    if (SDL_Window* w = Window_State().handle) SDL_SetWindowPosition(w, x, y);
}

void WindowSDL_Centre() {
    if (SDL_Window* w = Window_State().handle) SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void WindowSDL_WarpMouse(int32_t x, int32_t y) {
    if (SDL_Window* w = Window_State().handle) SDL_WarpMouseInWindow(w, x, y);
}

void WindowSDL_SetTitle(const char* text) {
    if (SDL_Window* w = Window_State().handle) SDL_SetWindowTitle(w, text);
}

void WindowSDL_ApplySizeLimits() {
    SDL_Window* w = Window_State().handle;
    if (!w) return;
    const WindowValues& v = Window_Values();
    // Used as the maximum wherever none is set: a maxWidth of -1, the default, gives 16384.
    constexpr int kNoLimit = 16384;
    SDL_SetWindowMinimumSize(w, std::max(v.minWidth, 0), std::max(v.minHeight, 0));
    SDL_SetWindowMaximumSize(w, v.maxWidth > 0 ? v.maxWidth : kNoLimit, v.maxHeight > 0 ? v.maxHeight : kNoLimit);
}

// ---- window ---------------------------------------------------------------------

void Window_Create(int width, int height) {
    WindowState& s = Window_State();
    WindowValues& values = Window_Values();
    const WindowConfig& cfg = Window_Config();
    const uint32_t flags = cfg.headerFlags;
    const bool keepAspect = flags & (1u << 4);
    const bool borderless = flags & (1u << 14);
    const bool resizable = flags & (1u << 6);
    const bool fullscreen = flags & 1u;

    ToInput(&WindowInputHost::createGamepadSlots);
    // Cleared first so that every early return below leaves Window_Exists() false.
    s.handle = nullptr;
    if (!StartVideo()) {
        OutputConsole().Output("Failed to create mainwindow\n");
        DebugConsole().Output("SDL: %s\n", SDL_GetError());
        return;
    }
    // These sizes are used when SDL cannot tell the desktop's own.
    int sw = 1024, sh = 768;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        sw = mode.w;
        sh = mode.h;
    }
    // Fits width first, then height. With keep aspect, 2560 x 1440 on a 1920 x 1080 desktop
    // becomes 1920 x 1080; the height then has to fit 1080 - 31 = 1049, which gives 1864 x 1049.
    // Each scaling reads the old side before replacing it, so the order within the blocks matters.
    int w = width, h = height;
    if (w > sw) {
        if (keepAspect) h = static_cast<int>(static_cast<double>(sw) / w * h);
        w = sw;
    }
    int frame = borderless ? 0 : kCaptionHeight + 2 * kSizingFrame;
    if (h > sh - frame) {
        if (keepAspect) w = static_cast<int>(static_cast<double>(sh - frame) / h * w);
        h = sh - frame;
    }
    s.clientWidth = s.frameWidth = w;
    s.clientHeight = s.frameHeight = h;

    // Created hidden; Window_Show() makes it visible later. Borderless wins over resizable when
    // the header sets both.
    uint32_t style = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (borderless)
        style |= SDL_WINDOW_BORDERLESS;
    else if (resizable)
        style |= SDL_WINDOW_RESIZABLE;
    if (fullscreen) {
        // Keeps the size asked for, not the fitted one, for Window_ApplyDisplaySize() to return to
        // when fullscreen ends.
        s.windowedWidth = width;
        s.windowedHeight = height;
        style |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    values.fullscreen = values.displayFullscreen = fullscreen;
    s.style = style;
    s.appliedWidth = width;
    s.appliedHeight = height;

    TraceConsole().Output("AdjustWindowRectEx\n");
    TraceConsole().Output("RegisterClassEx\n");
    TraceConsole().Output("CreateWindowEx\n");
    // The graphics device renders through OpenGL in this window; a system
    // without OpenGL still gets its window (the device then reports).
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, style | SDL_WINDOW_OPENGL);
    if (!window) window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, style);
    if (!window) {
        OutputConsole().Output("Failed to create mainwindow\n");
        DebugConsole().Output("SDL: %s\n", SDL_GetError());
        return;
    }
    // Must come before the caption, cursor and size-limit calls below, since the WindowSDL
    // functions do nothing without a handle.
    s.handle = window;
    // The real size may differ from the one asked for: fullscreen takes the desktop's. If the
    // border sizes cannot be read either, the frame keeps the fitted size set above.
    int cw = w, ch = h;
    SDL_GetWindowSize(window, &cw, &ch);
    s.clientWidth = cw;
    s.clientHeight = ch;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
        s.frameWidth = cw + left + right;
        s.frameHeight = ch + top + bottom;
    }
    Window_SetCaption(cfg.caption.c_str(), true);
    SetIcon(window);
    LoadCursors();
    // The cursors have to be loaded by now, because ApplyCursor hides the pointer for an empty
    // table entry. Without the cursor flag or the game's option the cursor constant is -1, none.
    if ((flags & (1u << 5)) && cfg.showCursor) {
        values.cursor = 0;
        WindowSDL_ApplyCursor(0);
    } else {
        values.cursor = -1;
        WindowSDL_ApplyCursor(1);
    }
    WindowSDL_ApplySizeLimits();
    ToInput(&WindowInputHost::directInputInit);
}

bool Window_Exists() { return Window_State().handle != nullptr; }

bool Window_IsGameWindowActive() { return Window_State().active; }

void Window_Destroy() {
    WindowState& s = Window_State();
    if (s.handle) SDL_DestroyWindow(s.handle);
    s.handle = nullptr;
    // Drops the cursors and finger claims, so a later Window_Create() starts with an empty table.
    g_Sdl.ForgetWindow();
}

void Window_Show() {
    if (SDL_Window* w = Window_State().handle) {
        SDL_ShowWindow(w);
        SDL_RaiseWindow(w);
    }
}

void Window_BringToFront() {
    if (SDL_Window* w = Window_State().handle) {
        SDL_ShowWindow(w);
        SDL_RaiseWindow(w);
    }
}

void Window_TakeFocus() {
    if (SDL_Window* w = Window_State().handle) SDL_SetWindowInputFocus(w);
}

void Window_ApplyDisplaySize(int width, int height, bool fullscreen) {
    WindowState& s = Window_State();
    SDL_Window* w = s.handle;
    if (!w) return;
    SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen) {
        // A request that merely repeats the current client size on leaving fullscreen carries the
        // fullscreen size, so the remembered windowed size is used. With 1280 x 720 remembered,
        // (1920, 1080, false) in a 1920 x 1080 client area sets 1280 x 720. The remembered size is
        // -1 when none was recorded.
        if (s.windowedWidth > 0 && s.windowedHeight > 0 && width == s.clientWidth && height == s.clientHeight) {
            width = s.windowedWidth;
            height = s.windowedHeight;
        }
        SDL_SetWindowSize(w, width, height);
    }
    // Read back because the window system may grant another size, and in fullscreen the width and
    // height passed in are not used at all.
    int cw = width, ch = height;
    SDL_GetWindowSize(w, &cw, &ch);
    s.clientWidth = cw;
    s.clientHeight = ch;
}

// ---- pump -------------------------------------------------------------------------

void PostQuit() { g_Sdl.quitPosted = true; }

void PumpWindowMessages() {
    if (!Thread_IsMainThread()) return;
    auto takeQuit = [] {
        g_Sdl.quitPosted = false;
        g_RunState = 0;
        g_QuitFlag = 1;
    };
    // A quit posted outside the pump is taken before any event is polled, and also when video was
    // never started.
    if (g_Sdl.quitPosted) {
        takeQuit();
        return;
    }
    if (!g_Sdl.videoStarted) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Window_HandleEvent(e);
        if (g_Sdl.quitPosted) {
            takeQuit();
            return;
        }
    }
}

bool WaitWindowMessages(int64_t microseconds) {
    if (!Thread_IsMainThread() || !g_Sdl.videoStarted || microseconds <= 0) return false;
    SDL_Window* w = Window_State().handle;
    if (!w) return false;
    return WindowSDL_WaitConnection(w, microseconds);
}

void Window_HandleEvent(const SDL_Event& e) {
    WindowState& s = Window_State();
    switch (e.type) {
        case SDL_QUIT:
            PostQuit();
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            OnKey(e.key, true);
            break;
        case SDL_KEYUP:
            OnKey(e.key, false);
            break;
        case SDL_TEXTINPUT:
            OnText(e.text.text);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            OnFinger(e.tfinger);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
            // Kept because the wheel event is passed on with the last known mouse position.
            s.lastMouseX = static_cast<int16_t>(e.motion.x);
            s.lastMouseY = static_cast<int16_t>(e.motion.y);
            ToInput(&WindowInputHost::setWindowMousePosition, static_cast<int>(s.lastMouseX),
                    static_cast<int>(s.lastMouseY));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The finger event has already pressed the button through OnFinger(); letting SDL's
            // imitation of it through would count the press twice in heldButtons.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (int b = ButtonOf(e.button.button))
                Window_OnMouseDown(b, static_cast<int16_t>(e.button.x), static_cast<int16_t>(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (int b = ButtonOf(e.button.button))
                Window_OnMouseUp(b, static_cast<int16_t>(e.button.x), static_cast<int16_t>(e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            Window_OnMouseWheel(e.wheel.y, s.lastMouseX, s.lastMouseY);
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            // SDL may report one gamepad both as a joystick and as a controller, so this rescan
            // can run twice for a single plug or unplug and must bear repeating.
            ToInput(&WindowInputHost::joystickUpdateConnected);
            ToInput(&WindowInputHost::xinputRefreshConnections);
            ToInput(&WindowInputHost::directInputRescan);
            break;
        default:
            break;
    }
}

// ---- handlers -------------------------------------------------------------------

void Window_OnKeyDown(int key, bool rightHand, bool altHeld, uint32_t flags) {
    int mods = ModifierMask();
    if (key == kVkReturn && altHeld) {
        // Alt+Enter is consumed even when the option is off: the input module does not get this
        // key-down.
        if (Window_Config().altEnterToggles) Window_SetFullscreen(!Window_GetFullscreen());
        return;
    }
    // The key is still sent on after the game-end request, so the game sees F4 as well.
    if (key == kVkF4 && altHeld && Window_Config().launchedAsChild && Window_Config().gameEnd)
        Window_Config().gameEnd();
    SendSplit(key, rightHand, [&](int k) { ToInput(&WindowInputHost::onKeyDown, k, mods, flags); });
}

void Window_OnKeyUp(int key, bool rightHand) {
    int mods = ModifierMask();
    SendSplit(key, rightHand, [&](int k) { ToInput(&WindowInputHost::onKeyUp, k, mods); });
}

void Window_OnMouseDown(int button, int x, int y) {
    WindowState& s = Window_State();
    // Only the first button held starts the capture, which keeps the motion and the release coming
    // while the pointer is outside the window. Without video the handlers still run, just without
    // the capture.
    if (++s.heldButtons == 1 && g_Sdl.videoStarted) SDL_CaptureMouse(SDL_TRUE);
    ToInput(&WindowInputHost::onMouseDown, button, x, y);
}

void Window_OnMouseUp(int button, int x, int y) {
    WindowState& s = Window_State();
    // A release without a counted press is held at 0. A count of -1 would make the next press
    // reach 0 rather than 1, and the mouse would not be captured.
    if (--s.heldButtons <= 0) {
        s.heldButtons = 0;
        if (g_Sdl.videoStarted) SDL_CaptureMouse(SDL_FALSE);
    }
    ToInput(&WindowInputHost::onMouseUp, button, x, y);
}

void Window_OnMouseWheel(int distance, int x, int y) {
    if (distance == 0) return;
    // The mouse buttons held are added to the modifier bits as 8, 16 and 32: Shift with the left
    // button gives 9. Only the sign of the distance matters below, so a distance of 3 is one call.
    int mask = ModifierMask();
    if (g_Sdl.videoStarted) {
        uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
        mask |= (buttons & SDL_BUTTON_LMASK) ? 8 : 0;
        mask |= (buttons & SDL_BUTTON_RMASK) ? 16 : 0;
        mask |= (buttons & SDL_BUTTON_MMASK) ? 32 : 0;
    }
    bool handled = false;
    if (distance > 0)
        ToInput(&WindowInputHost::onMouseWheelUp, mask, x, y, &handled);
    else
        ToInput(&WindowInputHost::onMouseWheelDown, mask, x, y, &handled);
}

// ---- monitors ---------------------------------------------------------------------

std::vector<std::array<double, 8>> Window_GetVisibleRects(double x1, double y1, double x2, double y2) {
    std::vector<std::array<double, 8>> rects;
    // May be asked before there is a window, so video is started here if need be; the list is
    // empty if that fails.
    if (!StartVideo()) return rects;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        std::array<double, 8> entry{};
        double left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
        entry[4] = left;
        entry[5] = top;
        entry[6] = right;
        entry[7] = bottom;
        // Strict comparisons, so areas that only touch do not overlap. For (1800, 100)-(2100, 300)
        // across two 1920 x 1080 monitors side by side, the first gets 1800..1920 and the second
        // 1920..2100, both with rows 100..300.
        if (left < x2 && x1 < right && top < y2 && y1 < bottom) {
            entry[0] = std::max(x1, left);
            entry[1] = std::max(y1, top);
            entry[2] = std::min(x2, right);
            entry[3] = std::min(y2, bottom);
        }
        // Monitors without an overlap are listed too; only one whose bounds cannot be read is left
        // out, so an entry's position need not equal SDL's display index.
        rects.push_back(entry);
    }
    return rects;
}
