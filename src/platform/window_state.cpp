// Window values behind the window_* built-ins, the view-port records of the
// frame, and the conversions between window and room positions.
#include "platform/window.h"

#include "platform/console.h"
#include "platform/window_internal.h"

#include <cmath>
#include <limits>

namespace {

// The window's state, the values of the window_* built-ins and the view
// ports of the frame. Window_ResetState() leaves them as at process start
// (but for the window itself); the game's configuration and the host tables
// are set again by every start-up.
struct WindowRecord {
    WindowState state;
    WindowValues values;
    ViewPortRecord ports[kViewPortCount];
    // Number of ports whose enabled flag is set. Window_RecordViewPort and Window_ClearViewPort
    // change it only when the flag itself changes, so the two must be kept in step.
    int enabledPorts = 0;
};
WindowRecord g_Window;
WindowConfig g_Config;
WindowRoomHooks g_RoomHooks;
WindowGraphicsHost g_GraphicsHost;

// Truncation toward zero that gives 0 for what no int32 can hold (a
// division by a zero-sized image or port must not become undefined).
int32_t Trunc(double v) {
    // The lower bound is one below the smallest int32 because the fraction is dropped:
    // -2147483648.5 still truncates to a valid value. NaN and the infinities are caught first, as
    // casting them is undefined.
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return 0;
    return static_cast<int32_t>(v);
}

// Nearest integer, halves to the even neighbour.
int32_t Nearest(double v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v)) return 0;
    return Trunc(std::nearbyint(v));
}

// Device `device`'s mouse position in window pixels; (0, 0) without an input
// module.
int32_t MouseWindowX(int device) {
    auto fn = Window_InputHost().mouseWindowX;
    return fn ? fn(device) : 0;
}
int32_t MouseWindowY(int device) {
    auto fn = Window_InputHost().mouseWindowY;
    return fn ? fn(device) : 0;
}

// Either output may be null. The size is 0 by 0 when no room hook is installed.
bool HasRoom(int32_t* width, int32_t* height) {
    int32_t w = 0, h = 0;
    bool has = g_RoomHooks.currentRoom && g_RoomHooks.currentRoom(&w, &h);
    if (width) *width = w;
    if (height) *height = h;
    return has;
}

bool UsesCameras() { return g_RoomHooks.usesCameras && g_RoomHooks.usesCameras(); }

// A view counts when its port is enabled and the hook says that it draws to the window. With no
// hook installed, no view counts.
bool ViewCounts(int view) {
    return view >= 0 && view < 8 && g_Window.ports[view].enabled && g_RoomHooks.viewDrawsToWindow &&
           g_RoomHooks.viewDrawsToWindow(view);
}

// The scale from window pixels (inside the letterbox) to application-surface
// pixels, per axis.
void SurfaceScale(int32_t x0, int32_t y0, double* kx, double* ky) {
    const DisplayState& d = Window_Display();
    // The letterbox offset is taken off both sides. With a client width of 1000, x0 of 100, a
    // surface width of 400 and a display scale of 1, kx is 400 / 800 = 0.5. A zero size here
    // yields an infinity or NaN, which Trunc later turns into 0.
    double iw = g_Window.state.clientWidth - 2.0 * x0;
    double ih = g_Window.state.clientHeight - 2.0 * y0;
    *kx = d.appSurfaceWidth / iw / d.windowToRoomScaleX;
    *ky = d.appSurfaceHeight / ih / d.windowToRoomScaleY;
}

// Whether the window point lies in the view (after converting through it).
bool ViewContains(int view, int32_t windowX, int32_t windowY, int32_t roomX, int32_t roomY) {
    const ViewPortRecord& p = g_Window.ports[view];
    // With cameras the test is made in surface pixels against the port; otherwise the converted
    // room point is tested against the view rectangle. Both tests include the left and top edges
    // and exclude the right and bottom ones, so two views side by side do not both claim their
    // shared edge.
    if (UsesCameras()) {
        int32_t x0, y0, x1, y1;
        Window_GetLetterbox(&x0, &y0, &x1, &y1);
        double kx, ky;
        SurfaceScale(x0, y0, &kx, &ky);
        int32_t px = Trunc(kx * windowX), py = Trunc(ky * windowY);
        return p.portX <= px && px < p.portX + p.portWidth && p.portY <= py && py < p.portY + p.portHeight;
    }
    return p.viewX <= roomX && roomX < p.viewX + p.viewWidth && p.viewY <= roomY && roomY < p.viewY + p.viewHeight;
}

}  // namespace

// This and the accessors below hand out references to the live records, so callers' writes take
// effect directly.
WindowState& Window_State() { return g_Window.state; }
WindowConfig& Window_Config() { return g_Config; }

WindowValues& Window_Values() { return g_Window.values; }
WindowRoomHooks& Window_RoomHooks() { return g_RoomHooks; }
WindowGraphicsHost& Window_GraphicsHost() { return g_GraphicsHost; }

const DisplayState& Window_Display() {
    // Static, so that the reference returned without a graphics host stays valid after the call.
    static const DisplayState kNoDevice{};
    return g_GraphicsHost.display ? g_GraphicsHost.display() : kNoDevice;
}

// Replaces the whole record, so the ports and their count are reset together. The window handle is
// carried across because the window itself outlives the reset.
void Window_ResetState() {
    SDL_Window* handle = g_Window.state.handle;
    g_Window = WindowRecord{};
    g_Window.state.handle = handle;
}

// ---- caption, colour, cursor -----------------------------------------------------

const char* Window_GetCaption() { return g_Window.values.caption.c_str(); }

void Window_SetCaption(const char* text, bool force) {
    g_Window.values.caption = text ? text : "";
    Window_ApplyCaption(g_Window.values.caption.c_str(), force);
}

// The force flag is accepted but has no effect here; the title is set on every call.
void Window_ApplyCaption(const char* text, bool) { WindowSDL_SetTitle(text ? text : ""); }

// The setter forces the top byte to FF and the getter masks it off: setting 0x0000FF stores
// 0xFF0000FF and reads back as 0x0000FF.
uint32_t Window_GetColour() { return g_Window.values.colour & 0xFFFFFFu; }
void Window_SetColour(uint32_t colour) { g_Window.values.colour = colour | 0xFF000000u; }

int32_t Window_GetCursor() { return g_Window.values.cursor; }

// Turns a cursor constant into the table index that WindowSDL_ApplyCursor takes. Several constants
// share an index, so the mapping cannot be reversed; an unknown constant gives -1.
int Window_CursorIndexFor(int32_t c) {
    switch (c) {
        case 0:
        case -2:
            return 0;
        case -1:
        case -5:
            // Index 1 is the hidden cursor.
            return 1;
        case -3:
            return 2;
        case -4:
            return 3;
        case -6:
            return 4;
        case -7:
            return 5;
        case -8:
            return 6;
        case -9:
            return 7;
        case -10:
            return 8;
        case -11:
            return 9;
        case -12:
        case -21:
            return 10;
        case -13:
        case -14:
        case -15:
        case -16:
        case -17:
        case -18:
            return 11;
        case -19:
            return 12;
        case -20:
            return 13;
        case -22:
            return 14;
        default:
            return -1;
    }
}

// The constant is stored even when it is unknown or the cursor is configured off, so
// Window_GetCursor returns what was set rather than what is displayed.
void Window_SetCursor(int32_t constant) {
    g_Window.values.cursor = constant;
    int index = Window_CursorIndexFor(constant);
    if (index >= 0 && g_Config.showCursor) WindowSDL_ApplyCursor(index);
}

// ---- size, position, fullscreen -------------------------------------------------

int32_t Window_GetAppliedWidth() { return g_Window.state.appliedWidth; }
int32_t Window_GetAppliedHeight() { return g_Window.state.appliedHeight; }
int32_t Window_GetMouseX() { return MouseWindowX(0); }
int32_t Window_GetMouseY() { return MouseWindowY(0); }
bool Window_GetFullscreen() { return g_Window.values.fullscreen; }

void Window_SetFullscreen(bool fullscreen) {
    // A repeated request must stop here, or the windowed size saved below would be overwritten
    // with the fullscreen back buffer's.
    if (fullscreen == g_Window.values.fullscreen) return;
    if (fullscreen) {
        g_Window.state.windowedWidth = Window_Display().backBufferWidth;
        g_Window.state.windowedHeight = Window_Display().backBufferHeight;
    }
    g_Window.values.fullscreen = fullscreen;
    g_Window.values.displayFullscreen = fullscreen;
    // Window_SetSize leaves a countdown of 1 alone, so a resize requested afterwards does not
    // replace it with 10.
    g_Window.state.pendingCountdown = 1;
}

int32_t Window_GetWidth() {
    int32_t w = 0, h = 0;
    if (!WindowSDL_ClientSize(&w, &h)) {
        // The 1400 is a fixed number in the message, not an error code read from the system.
        // Window_GetHeight returns 0 without logging.
        DebugConsole().Output("GetClientRect failed (%d)\n", 1400);
        return 0;
    }
    return w;
}

int32_t Window_GetHeight() {
    int32_t w = 0, h = 0;
    if (!WindowSDL_ClientSize(&w, &h)) return 0;
    return h;
}

int32_t Window_GetX() {
    int32_t x = 0, y = 0;
    WindowSDL_ClientPosition(&x, &y);
    return x;
}

int32_t Window_GetY() {
    int32_t x = 0, y = 0;
    WindowSDL_ClientPosition(&x, &y);
    return y;
}

// The limit is stored first because WindowSDL_ApplySizeLimits takes no arguments. The other three
// limit setters keep the same order.
void Window_SetMinWidth(int32_t size) {
    g_Window.values.minWidth = size;
    WindowSDL_ApplySizeLimits();
}
void Window_SetMaxWidth(int32_t size) {
    g_Window.values.maxWidth = size;
    WindowSDL_ApplySizeLimits();
}
void Window_SetMinHeight(int32_t size) {
    g_Window.values.minHeight = size;
    WindowSDL_ApplySizeLimits();
}
void Window_SetMaxHeight(int32_t size) {
    g_Window.values.maxHeight = size;
    WindowSDL_ApplySizeLimits();
}

void Window_SetPosition(int32_t x, int32_t y) {
    if (g_Window.values.fullscreen) return;
    // SDL places windows by their client area, so no frame sizes enter here.
    WindowSDL_Move(x, y);
}

void Window_SetSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    // Stored before the checks below, so asking for the current size still replaces an earlier
    // pending size.
    g_Window.state.pendingWidth = width;
    g_Window.state.pendingHeight = height;
    if (width == g_Window.state.clientWidth && height == g_Window.state.clientHeight) return;
    // A countdown of 0 or 5 becomes 10, so repeated requests restart it. The value 1 and values of
    // 11 or more are kept.
    if (!g_Window.values.fullscreen && g_Window.state.pendingCountdown < 11 && g_Window.state.pendingCountdown != 1)
        g_Window.state.pendingCountdown = 10;
}

void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    Window_SetPosition(x, y);
    Window_SetSize(width, height);
    // Set even when the move was skipped in fullscreen or the size was rejected.
    g_Window.state.sizeChanged = true;
}

void Window_Center() {
    if (!g_Window.values.fullscreen) WindowSDL_Centre();
}

void Window_SetMousePos(int32_t x, int32_t y) {
    if (g_Window.state.active) WindowSDL_WarpMouse(x, y);
}

// ---- view ports ----------------------------------------------------------------

void Window_RecordViewPort(int view, float portX, float portY, float portWidth, float portHeight, float viewX,
                           float viewY, float viewWidth, float viewHeight, float angle, int32_t surfaceId,
                           int32_t cameraId) {
    if (view < 0 || view >= kViewPortCount) return;
    ViewPortRecord& p = g_Window.ports[view];
    // Counted only on the change from disabled to enabled, so recording the same view twice adds
    // one.
    if (!p.enabled) ++g_Window.enabledPorts;
    // Filled by position: the view rectangle comes before the port rectangle, the reverse of the
    // parameter order. Reordering the record's fields would silently swap values.
    p = ViewPortRecord{true,  viewX,     viewY,      viewWidth, viewHeight, portX,
                       portY, portWidth, portHeight, angle,     surfaceId,  cameraId};
}

void Window_ClearViewPort(int view) {
    if (view < 0 || view >= kViewPortCount) return;
    if (g_Window.ports[view].enabled) --g_Window.enabledPorts;
    // Only the flag is cleared; the old rectangles remain, so readers must check enabled first.
    g_Window.ports[view].enabled = false;
}

// ---- conversions ---------------------------------------------------------------

void Window_GetLetterbox(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) {
    // Fits the application surface into the back buffer, centred, and gives the corners of the
    // fitted area. Without aspect keeping, or before a surface with a positive size is drawn, the
    // area is the whole back buffer.
    const DisplayState& d = Window_Display();
    double dw = d.backBufferWidth, dh = d.backBufferHeight;
    int32_t a = 0, b = 0, c = d.backBufferWidth, e = d.backBufferHeight;
    if (d.keepAspectRatio && d.appSurfaceDrawn && d.appSurfaceWidth > 0 && d.appSurfaceHeight > 0) {
        double aw = d.appSurfaceWidth, ah = d.appSurfaceHeight, r = aw / ah;
        // The back buffer is taller than the surface's shape, so bars go above and below. A
        // 320x240 surface in 800x800 gets h = 600, b = 100 and e = 700.
        if (dh > dw / r) {
            double h = ah / aw * dw;
            a = 0;
            b = Trunc((dh - h) / 2);
            c = d.backBufferWidth;
            e = Trunc(b + h);
        } else {
            // Bars go left and right. A 320x240 surface in 1920x1080 gets w = 1440, a = 240 and c
            // = 1680.
            double w = dh * r;
            a = Trunc((dw - w) / 2);
            b = 0;
            c = Trunc(a + w);
            e = d.backBufferHeight;
        }
    }
    *x0 = a;
    *y0 = b;
    *x1 = c;
    *y1 = e;
}

// Converts in steps: window to surface, to a position inside the port, then to the room through
// the camera or the view rectangle. The outputs are left untouched for a bad or disabled view or
// an empty port, so callers must set them beforehand.
void Window_ViewMouseCoords(int view, int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY) {
    if (view < 0 || view >= kViewPortCount) return;
    const ViewPortRecord& p = g_Window.ports[view];
    if (!p.enabled || p.portWidth == 0 || p.portHeight == 0) return;
    int32_t x0, y0, x1, y1;
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    double kx, ky;
    SurfaceScale(x0, y0, &kx, &ky);
    // With x0 = 100, kx = 0.5 and portX = 20, a windowX of 300 gives 100 - 20 = 80. This port
    // position is written out at once and remains the result if the camera matrices cannot be had.
    int32_t x = Trunc(kx * (windowX - x0)) - Trunc(p.portX);
    int32_t y = Trunc((windowY - y0) * ky) - Trunc(p.portY);
    *roomX = x;
    *roomY = y;

    if (UsesCameras()) {
        float vp[16], inv[16];
        if (!g_RoomHooks.cameraMatrices || !g_RoomHooks.cameraMatrices(p.cameraId, vp, inv)) return;
        // Maps the port onto -1 to 1, the range the inverse matrix expects: x = 50 in a port 200
        // wide gives -0.5.
        double nx = x / static_cast<double>(p.portWidth) * 2 - 1;
        double ny = y / static_cast<double>(p.portHeight) * 2 - 1;
        *roomX = Trunc(nx * inv[0] + ny * inv[4] + inv[12]);
        *roomY = Trunc(nx * inv[1] + ny * inv[5] + inv[13]);
        return;
    }
    // A view 400 wide shown in a port 200 wide turns x = 50 into 100.
    double rx = x * static_cast<double>(p.viewWidth) / p.portWidth;
    double ry = y * static_cast<double>(p.viewHeight) / p.portHeight;
    if (std::fabs(p.angle) < 0.0001) {
        *roomX = Nearest(p.viewX + rx);
        *roomY = Nearest(p.viewY + ry);
        return;
    }
    // Turns the point about the view's centre by the negated angle, which undoes the turn in
    // Window_RoomToWindowCoords. At 90 degrees an offset of (10, 0) becomes (0, 10).
    double t = -p.angle * M_PI / 180.0;
    double dx = rx - p.viewWidth / 2.0, dy = ry - p.viewHeight / 2.0;
    *roomX = Nearest(p.viewX + p.viewWidth / 2.0 + std::cos(t) * dx + std::sin(t) * dy);
    *roomY = Nearest(p.viewY + p.viewHeight / 2.0 - std::sin(t) * dx + std::cos(t) * dy);
}

// The rounded room position is written first and stands as the answer when the view is out of
// range, disabled or empty, or has no camera matrices.
void Window_RoomToWindowCoords(int view, float roomX, float roomY, int32_t* windowX, int32_t* windowY) {
    *windowX = Nearest(roomX);
    *windowY = Nearest(roomY);
    if (view < 0 || view >= kViewPortCount) return;
    const ViewPortRecord& p = g_Window.ports[view];
    if (!p.enabled || p.viewWidth == 0 || p.viewHeight == 0) return;
    if (UsesCameras()) {
        float m[16], inv[16];
        if (!g_RoomHooks.cameraMatrices || !g_RoomHooks.cameraMatrices(p.cameraId, m, inv)) return;
        // Divides by w to reach the -1 to 1 range, which is then stretched over the port: px = 0.5
        // in a port 200 wide at 20 gives 0.75 * 200 + 20 = 170.
        double w = roomX * m[3] + roomY * m[7] + m[15];
        double px = (roomX * m[0] + roomY * m[4] + m[12]) / w;
        double py = (roomX * m[1] + roomY * m[5] + m[13]) / w;
        *windowX = Trunc((px * 0.5 + 0.5) * p.portWidth + p.portX);
        *windowY = Trunc((py * 0.5 + 0.5) * p.portHeight + p.portY);
        return;
    }
    // With viewX = 100, a view 400 wide and a port 200 wide, roomX = 150 gives 25 before the
    // port's own offset is added.
    double rx = (roomX - p.viewX) * static_cast<double>(p.portWidth) / p.viewWidth;
    double ry = (roomY - p.viewY) * static_cast<double>(p.portHeight) / p.viewHeight;
    if (std::fabs(p.angle) < 0.01) {
        *windowX = Nearest(p.portX + rx);
        *windowY = Nearest(p.portY + ry);
        return;
    }
    // Here the turn is about the port's centre and uses the angle as it stands: at 90 degrees an
    // offset of (0, 10) becomes (10, 0).
    double t = p.angle * M_PI / 180.0;
    double dx = rx - p.portWidth / 2.0, dy = ry - p.portHeight / 2.0;
    *windowX = Nearest(p.portX + p.portWidth / 2.0 + std::cos(t) * dx + std::sin(t) * dy);
    *windowY = Nearest(p.portY + p.portHeight / 2.0 - std::sin(t) * dx + std::cos(t) * dy);
}

namespace {

// Walks the counting views from the top index down; the first that contains
// the point wins. Gives its index, or -1 (the outputs then hold the
// conversion through the last view tried).
int WalkViews(int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY) {
    for (int v = kViewPortCount - 1; v >= 0; --v) {
        if (!ViewCounts(v)) continue;
        // Starts from the current outputs because Window_ViewMouseCoords may write nothing, for
        // example for a port of zero width; the previous values then carry on.
        int32_t x = *roomX, y = *roomY;
        Window_ViewMouseCoords(v, windowX, windowY, &x, &y);
        *roomX = x;
        *roomY = y;
        if (ViewContains(v, windowX, windowY, x, y)) return v;
    }
    return -1;
}

bool AnyViewCounts() {
    for (int v = 0; v < 8; ++v)
        if (ViewCounts(v)) return true;
    return false;
}

}  // namespace

// Uses the views when a room exists and at least one view counts. Otherwise the room is stretched
// over the letterbox's inside, and with no room only the bar offset is removed.
void Window_MouseToRoomCoords(int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY) {
    int32_t x0, y0, x1, y1;
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    int32_t roomW = 0, roomH = 0;
    bool room = HasRoom(&roomW, &roomH);
    if (room && AnyViewCounts()) {
        // The index is not needed: when no view contains the point, the outputs hold the
        // conversion through the last view tried, which is the lowest counting one.
        WalkViews(windowX, windowY, roomX, roomY);
        return;
    }
    double sx = 1, sy = 1;
    if (room) {
        // A room 400 wide in a client 1000 wide with x0 = 100 gives 0.5, so windowX = 300 becomes
        // 100.
        sx = roomW / (g_Window.state.clientWidth - 2.0 * x0);
        sy = roomH / (g_Window.state.clientHeight - 2.0 * y0);
    }
    *roomX = Trunc((windowX - x0) * sx);
    *roomY = Trunc((windowY - y0) * sy);
}

int Window_GetViewAtPoint(int32_t windowX, int32_t windowY) {
    if (!HasRoom(nullptr, nullptr) || !AnyViewCounts()) return -1;
    int32_t x = 0, y = 0;
    return WalkViews(windowX, windowY, &x, &y);
}

// Devices 0 to 9 are accepted; others give (0, 0). Without a room the window position is returned
// unconverted.
void Window_GetMouseRoomPos(int32_t* x, int32_t* y, int device) {
    if (device < 0 || device > 9) {
        *x = 0;
        *y = 0;
        return;
    }
    int32_t wx = MouseWindowX(device), wy = MouseWindowY(device);
    if (HasRoom(nullptr, nullptr)) {
        Window_MouseToRoomCoords(wx, wy, x, y);
        return;
    }
    *x = wx;
    *y = wy;
}

int32_t Window_GetMouseRoomX(int device) {
    int32_t x = 0, y = 0;
    Window_GetMouseRoomPos(&x, &y, device);
    return x;
}

int32_t Window_GetMouseRoomY(int device) {
    int32_t x = 0, y = 0;
    Window_GetMouseRoomPos(&x, &y, device);
    return y;
}

int32_t Window_ViewMouseGetX(int view) {
    // These zeros are the result when the view is out of range or disabled, since the conversion
    // then writes nothing.
    int32_t x = 0, y = 0;
    Window_ViewMouseCoords(view, MouseWindowX(0), MouseWindowY(0), &x, &y);
    return x;
}

int32_t Window_ViewMouseGetY(int view) {
    int32_t x = 0, y = 0;
    Window_ViewMouseCoords(view, MouseWindowX(0), MouseWindowY(0), &x, &y);
    return y;
}
