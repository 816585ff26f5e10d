/*
 * Keeps the drawing state that outlives single calls (screen size, view area, culling rectangle,
 * sampler flags, fog, draw colour) and turns requests into render states, matrices and calls on
 * the back end. All of it sits in one ModuleState reached through M(), which most functions here
 * read or write. Start-up goes from Graphics_Init to GR_D3D_Init, which makes the display, writes
 * the default states and sets a first viewport and view area; each frame then runs between
 * Graphics_BeginFrame and Graphics_EndFrame. View bounds follow from the view area, and the
 * culling rectangle follows from the bounds and the world matrix, worked out only when it is
 * marked dirty. Graphics_Shutdown puts everything back to its starting values so that another run
 * can begin.
 */
#include "graphics/graphics.h"
#include "platform/profile_hooks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/backend.h"
#include "graphics/d3d/d3d_lights.h"
#include "graphics/d3d/matrix_stack.h"
#include "graphics/d3d/model_3d.h"
#include "graphics/d3d/primitive_3d.h"
#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/overlay_host.h"
#include "graphics/state_manager.h"
#include "graphics/vertex/vertex_buffer.h"
#include "graphics/vertex_batch.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/matrix.h"
#include "platform/window.h"

int32_t ApplicationSurface_Id = kApplicationSurfaceNone;
void* GR_D3D_Device = nullptr;
int32_t GR_AntialiasMask = 0;

namespace {

// The member initialisers are the values of process start, and Reset() relies on them: a new field
// needs an initialiser here or it will not go back to a known value between runs.
struct ModuleState {
    DisplayState display;
    bool version2 = false;
    int32_t screenWidth = 0, screenHeight = 0;
    int32_t viewport[4] = {};
    // x, y, width, height and the angle in degrees, as last given to Graphics_SetViewArea.
    float viewArea[5] = {};
    // Left, top, right, bottom of the upright box around the view area, in whole world units.
    int32_t viewBounds[4] = {};
    // Left, top, right, bottom in the coordinates before the world transform. It holds good only
    // while cullDirty is false; the flag starts true so that the first read works it out.
    int32_t cull[4] = {};
    bool cullDirty = true;
    bool ortho = true;
    float nearZ = 1.0f, farZ = 32000.0f;
    bool perspective = true, hiddenSurface = true;
    bool interpolation[8] = {true, true, true, true, true, true, true, true};
    bool repeat[8] = {};
    bool fogEnabled = false;
    uint32_t fogColour = 0;
    float fogStart = 0.0f, fogEnd = 1.0f;
    int64_t lastPresentTime = 0;
    // The top byte repeats drawAlpha. Draw_SetColour and Draw_SetAlpha both rebuild it, so the two
    // fields must not be written separately.
    uint32_t drawColour = 0xFF000000u;
    uint8_t drawAlpha = 255;

    // This also clears the display state and the version-2 flag, so the flag has to be set again
    // before the next Graphics_Init.
    void Reset() { *this = ModuleState{}; }
};

// A function-local static is built on first use, so a call during static initialisation still
// finds a constructed state.
ModuleState& M() {
    static ModuleState state;
    return state;
}

bool DeviceReady() { return GR_Display().deviceReady; }

// Keeps the window's view of the display in step with the device's.
void SyncDisplayState() {
    // This is a copy, not a live view, so it has to be taken again after the device changes its
    // sizes or flags, as GR_D3D_Init and Graphics_ResetDisplay do.
    DisplayState& d = M().display;
    const GRDisplay& g = GR_Display();
    d.backBufferWidth = g.displayWidth;
    d.backBufferHeight = g.displayHeight;
    d.resizingSwapChain = g.resizing;
    d.keepAspectRatio = g.keepAspectDefault;
}

}  // namespace

DisplayState& Graphics_Display() { return M().display; }
// The state manager is told as well, so both sides hold the same flag; Graphics_ResetDisplay uses
// the one kept here to choose how states are restored.
void Graphics_SetVersion2(bool version2) {
    M().version2 = version2;
    GR_StateManager_SetVersion2(version2);
}
bool Graphics_Version2() { return M().version2; }

// ---- start-up, frame and shut-down ---------------------------------------------

bool GR_D3D_Init(int width, int height, uint32_t optionFlags) {
    ModuleState& m = M();
    const WindowState& w = Window_State();
    // The screen is never larger than the window's client area: a 1920-wide request in a 1280-wide
    // client gives 1280.
    m.screenWidth = std::min(width, w.clientWidth);
    m.screenHeight = std::min(height, w.clientHeight);
    const int32_t depth = GR_GetDisplayColourDepth();
    // A depth of -1 passes as well; any other value besides 16 and 32 ends start-up before a
    // display is made.
    if (depth != -1 && depth != 16 && depth != 32) {
        ShowErrorMessage(
            "This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change this in your "
            "display properties and run again.");
        return false;
    }
    std::string error;
    if (!GR_InitDisplay(w.handle, m.screenWidth, m.screenHeight, optionFlags, &error)) {
        ShowErrorMessage(error.c_str());
        return false;
    }
    // The pointer refers to the display record and owns nothing, so shut-down only has to set it
    // to null.
    GR_D3D_Device = &GR_Display();
    GR_AntialiasMask = static_cast<int32_t>(GR_Display().multisampleMask);
    SyncDisplayState();
    float identity[16];
    Matrix_SetIdentity(identity);
    GR_SetMatrix(kMatrixWorld, identity);
    Texture_FreeAll();
    // The reset has to come before the defaults, because Graphics_ApplyDefaultStates writes them
    // through this same object.
    GPUState().Reset();
    Graphics_ApplyDefaultStates();
    GR_Clear(0, 1.0f, 0, 7);
    const GRDisplay& g = GR_Display();
    if (DeviceReady()) {
        GR_Batch_Flush();
        Graphics_SetViewport(0, 0, g.backBufferWidth, g.backBufferHeight);
    }
    // The first view area covers the back buffer, whose size may differ from the screen size
    // stored above.
    Graphics_SetViewArea(0, 0, static_cast<float>(g.backBufferWidth), static_cast<float>(g.backBufferHeight), 0);
    GR_PostInit();
    return true;
}

bool Graphics_Init(int width, int height, uint32_t infoFlags) {
    if (!Window_Exists()) return false;
    DisplayState& d = M().display;
    d.appSurfaceWidth = width;
    d.appSurfaceHeight = height;
    if (!GR_D3D_Init(width, height, infoFlags)) return false;
    // An output size of zero or less leaves the desktop size as it was.
    d.desktopWidth = GR_Display().outputWidth > 0 ? GR_Display().outputWidth : d.desktopWidth;
    d.desktopHeight = GR_Display().outputHeight > 0 ? GR_Display().outputHeight : d.desktopHeight;
    return true;
}

void Graphics_Shutdown() {
    // The game's models and vertex buffers go while the device can release
    // their copies: the next run numbers its own from 0 again.
    Model3D_FreeAll();
    VertexBuffers_FreeAll();
    GR_Shutdown();
    // The next run's device starts without the lights this run defined.
    Light_Reset();
    // Nor in the 3D mode, the matrices, the matrix stack or the primitive
    // this run left: its own d3d_start sets the projection and depth test.
    Graphics_Reset3D();
    GR_ResetMatrices();
    MatrixStack_Reset();
    Primitive_Reset();
    GR_D3D_Device = nullptr;
    GR_AntialiasMask = 0;
    ApplicationSurface_Id = kApplicationSurfaceNone;
    // What the game set for its run (the GUI size, the application
    // surface's flags, fog, culling, filtering, the draw colour) does not
    // carry into the next: it starts with the values of process start.
    M().Reset();
}

bool Graphics_IsInitialised() { return DeviceReady(); }

bool Graphics_BeginFrame() {
    if (!DeviceReady()) return false;
    {
        const ProfileScope profile(ProfileSection::StartFrame);
        GR_BeginFrame();
    }
    return true;
}

bool Graphics_EndFrame(bool present) {
    if (!DeviceReady()) return false;
    const ProfileScope profile(ProfileSection::EndFrame);
    GR_EndFrame();
    if (present) {
        const int64_t start = Timing_Time();
        GR_PresentFrame();
        // The pacing wait is taken out, leaving the cost of the present itself: 16000 elapsed with
        // 15000 spent waiting records 1000.
        M().lastPresentTime = Timing_Time() - start - GR_Pacing().lastWait;
    } else {
        // With nothing presented, the wait is called by itself and the present time is recorded as
        // 0.
        GR_WaitForVSync();
        M().lastPresentTime = 0;
    }
    return true;
}

bool Graphics_ResetDisplay() {
    if (Overlay_Host().printStats) Overlay_Host().printStats();
    if (!GR_ChangeWindowMode()) return false;
    SyncDisplayState();
    GR_Clear(0, 1.0f, 0, 7);
    // A version-2 game gets the states held in GPUState() sent again. Other games go through the
    // defaults, which replace blending and filtering but keep the fog, repeat and hidden-surface
    // settings stored in this module.
    if (M().version2)
        GPUState().ApplyAll();
    else
        Graphics_ApplyDefaultStates();
    return true;
}

void Graphics_ApplyWindowSize() { GR_ApplyWindowSize(); }

void Graphics_ApplyDefaultStates() {
    if (!DeviceReady()) return;
    ModuleState& m = M();
    // The reset comes first because the lines below build on it: fixed defaults for some states,
    // the module's stored settings for others. ApplyAll at the end sends the result.
    GR_ResetRenderStates();
    CGPUState& s = GPUState();
    s.SetRenderState(kRS_BlendEnable, 1);
    // Depth testing needs both the 3D mode and hidden-surface removal; either one off turns it
    // off.
    s.SetRenderState(kRS_ZTestEnable, Graphics_Get3DMode() && m.hiddenSurface ? 1 : 0);
    // The distances are stored as floats but were set from 16-bit integers (or are the initial 0
    // and 1), so casting back loses nothing.
    Graphics_SetFog(m.fogEnabled, m.fogColour, static_cast<int16_t>(static_cast<int32_t>(m.fogStart)),
                    static_cast<int16_t>(static_cast<int32_t>(m.fogEnd)));
    GR_SetTexture(0, nullptr);
    // All eight stages take the display's default here, which also overwrites the stored
    // interpolation flags.
    Graphics_SetInterpolation(GR_Display().interpolationDefault);
    GR_Batch_Flush();
    // Stage 0's flag is spread over all eight stages, so settings made for stages 1 to 7 alone do
    // not survive this call.
    Graphics_SetTextureRepeat(m.repeat[0]);
    s.ApplyAll();
}

// ---- view and projection ---------------------------------------------------------

void Graphics_SetScreenViewport(int32_t width, int32_t height) {
    ModuleState& m = M();
    const GRDisplay& g = GR_Display();
    width = std::min(width, g.clientWidth);
    height = std::min(height, g.clientHeight);
    // The comparison is with the last screen size, not with the current viewport: calling again
    // with the same size does not undo a Graphics_SetViewport or Graphics_SetViewArea made in
    // between.
    if (width == m.screenWidth && height == m.screenHeight) return;
    m.screenWidth = width;
    m.screenHeight = height;
    if (DeviceReady()) {
        GR_Batch_Flush();
        Graphics_SetViewport(0, 0, width, height);
    }
    Graphics_SetViewArea(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
}

void Graphics_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!DeviceReady()) return;
    // Vertices already batched belong to the old viewport and must be drawn before it changes.
    // Without a device the function has returned by now, and the stored viewport stays as it was.
    GR_Batch_Flush();
    int32_t* v = M().viewport;
    v[0] = x;
    v[1] = y;
    v[2] = width;
    v[3] = height;
    GR_SetViewport(x, y, width, height);
}

void Graphics_SetViewArea(float x, float y, float w, float h, float angle) {
    ModuleState& m = M();
    m.viewArea[0] = x;
    m.viewArea[1] = y;
    m.viewArea[2] = w;
    m.viewArea[3] = h;
    m.viewArea[4] = angle;
    Graphics_SetViewBounds(x, y, w, h, angle);
    const float cx = x + 0.5f * w, cy = y + 0.5f * h;
    // Degrees to radians with the sign reversed, to turn the camera's up vector: 0 gives (0, 1, 0)
    // and 90 gives (-1, 0, 0).
    const float r = angle * -0.017453292f;
    const float up[3] = {std::sin(r), std::cos(r), 0.0f};
    float view[16], projection[16];
    m.nearZ = 1.0f;
    m.farZ = 32000.0f;
    if (Graphics_Get3DMode() && m.perspective) {
        // The eye stands w units in front of the z = 0 plane, and the view is 1 wide and h / w
        // high at distance 1. At z = 0 it has therefore grown to exactly w by h: for 640 x 480, 1
        // x 0.75 at distance 1 becomes 640 x 480 at distance 640, so flat drawing keeps its size.
        const float eye[3] = {cx, cy, -w}, at[3] = {cx, cy, 0.0f};
        Matrix_LookAt(view, eye, at, up);
        m.ortho = false;
        Matrix_Perspective(projection, 1.0f, h / w, 1.0f, 32000.0f);
    } else {
        // From z = -16000, the near and far planes at 1 and 32000 let depths from -15999 to 16000
        // through, which puts z = 0 in the middle.
        const float eye[3] = {cx, cy, -16000.0f}, at[3] = {cx, cy, 0.0f};
        Matrix_LookAt(view, eye, at, up);
        m.ortho = true;
        // The negated height makes y grow downwards in 2D; in 3D mode y keeps pointing up.
        Matrix_Ortho(projection, w, Graphics_Get3DMode() ? h : -h, 1.0f, 32000.0f);
    }
    GR_SetMatrix(kMatrixView, view);
    GR_SetMatrix(kMatrixProjection, projection);
}

void Graphics_GetViewArea(float out[5]) { std::copy(M().viewArea, M().viewArea + 5, out); }

void Graphics_SetViewBounds(float x, float y, float w, float h, float angle) {
    int32_t* b = M().viewBounds;
    // Without rotation the edges are pushed out by 0.999 before truncation, so partly covered
    // units count: x = 10.5 with w = 100 gives 9 to 111.
    if (std::fabs(angle) < 0.001f) {
        b[0] = static_cast<int32_t>(x - 0.999f);
        b[1] = static_cast<int32_t>(y - 0.999f);
        b[2] = static_cast<int32_t>(x + w + 0.999f);
        b[3] = static_cast<int32_t>(y + h + 0.999f);
        return;
    }
    const float rad = angle * 0.017453292f;
    const float s = std::fabs(std::sin(rad)), c = std::fabs(std::cos(rad));
    // Size of the upright box that encloses the turned area. It is centred on the same point: 100
    // x 50 at (0, 0) turned by 90 degrees becomes about 50 x 100, running from 25 to 75 in x and
    // from -25 to 75 in y.
    const float W = c * w + s * h, H = s * w + c * h;
    b[0] = static_cast<int32_t>(x + (w - W) * 0.5f);
    b[2] = static_cast<int32_t>(x + (W + w) * 0.5f);
    b[1] = static_cast<int32_t>(y + (h - H) * 0.5f);
    b[3] = static_cast<int32_t>(y + (H + h) * 0.5f);
}

void Graphics_GetViewBounds(int32_t out[4]) { std::copy(M().viewBounds, M().viewBounds + 4, out); }

// Only marks the rectangle; the work waits for the next Graphics_UpdateCullBounds, so many matrix
// changes in a row cost one calculation.
void Graphics_InvalidateCullBounds() { M().cullDirty = true; }

void Graphics_UpdateCullBounds() {
    ModuleState& m = M();
    if (!m.cullDirty) return;
    float w[16];
    GR_GetMatrix(kMatrixWorld, w);
    // The inverse world matrix carries the view's corners back into untransformed coordinates, so
    // callers can test shapes before transforming them. A world translation of 100 in x turns
    // bounds of 0 to 640 into -100 to 540; a scale of 2 turns them into 0 to 320.
    Matrix_Inverse(w);
    const int32_t* b = m.viewBounds;
    const float xs[4] = {static_cast<float>(b[0]), static_cast<float>(b[2]), static_cast<float>(b[0]),
                         static_cast<float>(b[2])};
    const float ys[4] = {static_cast<float>(b[1]), static_cast<float>(b[1]), static_cast<float>(b[3]),
                         static_cast<float>(b[3])};
    // Each edge starts at the far end of the int32 range so that the first corner replaces it. All
    // four corners are needed, since a rotation or a negative scale changes which of them is
    // outermost.
    float l = 2147483647.0f, t = 2147483647.0f, r = -2147483648.0f, bo = -2147483648.0f;
    for (int i = 0; i < 4; ++i) {
        // Row-vector product with z = 0: elements 12 and 13 hold the translation.
        const float x = xs[i] * w[0] + ys[i] * w[4] + w[12];
        const float y = xs[i] * w[1] + ys[i] * w[5] + w[13];
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        bo = std::max(bo, y);
    }
    m.cull[0] = static_cast<int32_t>(l);
    m.cull[1] = static_cast<int32_t>(t);
    m.cull[2] = static_cast<int32_t>(r);
    m.cull[3] = static_cast<int32_t>(bo);
    m.cullDirty = false;
}

// Copies the rectangle as it stands, even when it is marked dirty; Graphics_CurrentCullBounds is
// the one that updates first.
void Graphics_GetCullBounds(int32_t out[4]) { std::copy(M().cull, M().cull + 4, out); }

const int32_t* Graphics_CurrentCullBounds() {
    ModuleState& m = M();
    if (m.cullDirty) Graphics_UpdateCullBounds();
    return m.cull;
}

void Graphics_GetScreenSize(int32_t* width, int32_t* height) {
    *width = M().screenWidth;
    *height = M().screenHeight;
}

bool Matrix_Inverse(float m[16]) {
    // The adjugate is collected in a separate array because every entry is computed from the
    // original elements; writing into m along the way would spoil the later ones.
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // The first row of m times the first column of the adjugate gives the determinant. For a scale
    // of 2 on x, y and z, inv[0] is 4 and the determinant 8, so m[0] becomes 0.5. Only an exact 0
    // is refused; a tiny determinant still divides.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0f) return false;
    for (int i = 0; i < 16; ++i) m[i] = inv[i] / det;
    return true;
}

// ---- render-state setters ------------------------------------------------------------

void Graphics_ResetModuleFlags() {
    ModuleState& m = M();
    m.hiddenSurface = true;
    m.perspective = true;
    for (int i = 0; i < 8; ++i) {
        m.interpolation[i] = true;
        m.repeat[i] = false;
    }
    m.fogEnabled = false;
    m.fogColour = 0;
    m.fogStart = 0.0f;
    m.fogEnd = 1.0f;
}

void Graphics_SetAlphaTestEnable(bool on) {
    if (DeviceReady()) GPUState().SetRenderState(kRS_AlphaTestEnable, on ? 1 : 0);
}
void Graphics_SetAlphaTestRef(uint32_t ref) { GPUState().SetRenderState(kRS_AlphaRef, ref); }

void Graphics_SetBlendMode(int mode) {
    // Modes other than 1, 2 and 3 keep this pair. Modes 1 and 2 replace only the destination
    // factor, mode 3 replaces both.
    uint32_t src = 5, dest = 6;
    if (mode == 1)
        dest = 2;
    else if (mode == 2)
        dest = 4;
    else if (mode == 3)
        src = 1, dest = 4;
    Graphics_SetBlendModeExt(src, dest);
}

void Graphics_SetBlendModeExt(uint32_t source, uint32_t destination) {
    // Colour and alpha share the same two factors; there is no separate alpha blending through
    // this call.
    CGPUState& s = GPUState();
    s.SetRenderState(kRS_SrcBlend, source);
    s.SetRenderState(kRS_SrcBlendAlpha, source);
    s.SetRenderState(kRS_DestBlend, destination);
    s.SetRenderState(kRS_DestBlendAlpha, destination);
}

void Graphics_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha) {
    // One bit per channel: red and alpha alone give 1 + 8 = 9.
    GPUState().SetRenderState(kRS_ColourWriteMask,
                              (red ? 1u : 0u) | (green ? 2u : 0u) | (blue ? 4u : 0u) | (alpha ? 8u : 0u));
}

void Graphics_SetCulling(bool on) { GPUState().SetRenderState(kRS_CullMode, on ? 2 : 0); }

void Graphics_SetFog(bool enabled, uint32_t colour, int16_t start, int16_t end) {
    ModuleState& m = M();
    CGPUState& s = GPUState();
    m.fogEnabled = enabled;
    // The caller's top byte is dropped and the fog colour is stored fully opaque. Colour and
    // distances are kept even when fog is being switched off.
    m.fogColour = (colour & 0xFFFFFFu) | 0xFF000000u;
    m.fogStart = static_cast<float>(start);
    m.fogEnd = static_cast<float>(end);
    if (!enabled) {
        s.SetRenderState(kRS_FogEnable, 0);
        return;
    }
    s.SetRenderState(kRS_FogEnable, 1);
    // The device's capability decides between table fog and vertex fog with range; exactly one of
    // the two is set up.
    switch (GR_GetFogCapability()) {
        case 1:
            s.SetRenderState(kRS_FogTableMode, 3);
            break;
        case 2:
            s.SetRenderState(kRS_FogVertexMode, 3);
            s.SetRenderState(kRS_RangeFogEnable, 1);
            break;
        default:
            // With neither kind available the request is dropped, and the stored flag says so, so
            // later default states do not ask for fog again.
            m.fogEnabled = false;
            s.SetRenderState(kRS_FogEnable, 0);
            return;
    }
    s.SetRenderState(kRS_FogColour, m.fogColour);
    // Render states are integers, so the distances travel as the bit pattern of the float, not as
    // a converted number: 1.0 is sent as 0x3F800000.
    s.SetRenderState(kRS_FogStart, FloatBits(m.fogStart));
    s.SetRenderState(kRS_FogEnd, FloatBits(m.fogEnd));
}

void Graphics_SetLighting(bool on) { GPUState().SetRenderState(kRS_Lighting, on ? 1 : 0); }
void Graphics_SetShading(bool smooth) { GPUState().SetRenderState(kRS_ShadeMode, smooth ? 2 : 1); }
void Graphics_SetZWriteEnable(bool on) { GPUState().SetRenderState(kRS_ZWriteEnable, on ? 1 : 0); }

void Graphics_SetHiddenSurfaceRemoval(bool on) {
    // The wish is stored even in 2D, where the depth test stays off, so that
    // Graphics_ApplyDefaultStates can honour it once the 3D mode is on.
    M().hiddenSurface = on;
    GPUState().SetRenderState(kRS_ZTestEnable, Graphics_Get3DMode() && on ? 1 : 0);
}

// Stores the flag only; the projection does not change until the next Graphics_SetViewArea reads
// it.
void Graphics_SetPerspective(bool on) { M().perspective = on; }

void Graphics_SetInterpolationStage(int stage, bool on) {
    // A stage outside 0 to 7 is ignored, which also keeps the index within the stored array.
    if (stage < 0 || stage > 7) return;
    M().interpolation[stage] = on;
    GPUState().SetSamplerState(stage, kSF_MagFilter, on ? 1 : 0);
    GPUState().SetSamplerState(stage, kSF_MinFilter, on ? 1 : 0);
}

void Graphics_SetInterpolation(bool on) {
    for (int i = 0; i < 8; ++i) Graphics_SetInterpolationStage(i, on);
}

void Graphics_SetTextureRepeatStage(int stage, bool on) {
    if (stage < 0 || stage > 7) return;
    M().repeat[stage] = on;
    // The sampler value runs opposite to the flag: repeating is 0, not repeating is 1.
    GPUState().SetSamplerState(stage, kSF_AddressU, on ? 0 : 1);
    GPUState().SetSamplerState(stage, kSF_AddressV, on ? 0 : 1);
}

void Graphics_SetTextureRepeat(bool on) {
    for (int i = 0; i < 8; ++i) Graphics_SetTextureRepeatStage(i, on);
}

// The blending hook of this back end does nothing; the flush keeps the
// batch boundary all the same.
void Graphics_SetTextureBlending(bool) { GR_Batch_Flush(); }

// The interpolation and repeat getters answer for stage 0 only; other stages may differ after a
// per-stage call.
bool Graphics_GetInterpolation() { return M().interpolation[0]; }
bool Graphics_GetTextureRepeat() { return M().repeat[0]; }
bool Graphics_GetAlphaTestEnable() { return GPUState().GetRenderState(kRS_AlphaTestEnable) != 0; }
uint32_t Graphics_GetAlphaTestRef() { return GPUState().GetRenderState(kRS_AlphaRef); }
bool Graphics_GetPerspective() { return M().perspective; }

// ---- draw colour -------------------------------------------------------------------

void Draw_SetColour(uint32_t colour) {
    // The top byte of the argument is ignored in favour of the current alpha: with drawAlpha at
    // 128, 0xFF0000FF is stored as 0x800000FF.
    M().drawColour = (colour & 0xFFFFFFu) | (static_cast<uint32_t>(M().drawAlpha) << 24);
}

void Draw_SetAlpha(double alpha) {
    ModuleState& m = M();
    // Clamped, then truncated rather than rounded: 0.5 gives 127, which Draw_GetAlpha reports as
    // about 0.498.
    m.drawAlpha = static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0);
    m.drawColour = (m.drawColour & 0xFFFFFFu) | (static_cast<uint32_t>(m.drawAlpha) << 24);
}

uint32_t Draw_GetColour() { return M().drawColour; }
float Draw_GetAlpha() { return static_cast<float>(M().drawAlpha) / 255.0f; }
uint32_t Draw_MakeColour(uint8_t r, uint8_t g, uint8_t b) {
    // Red goes in the lowest byte and the top byte stays 0: (255, 128, 0) gives 0x0080FF.
    return static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u + static_cast<uint32_t>(b) * 65536u;
}

uint32_t Draw_ColourWithAlpha(uint32_t colour, double alpha) {
    // Works on the arguments alone and leaves the current draw colour untouched. Values above 1
    // end at 255; negative values and NaN fail both comparisons and end at 0.
    const double a = std::trunc(alpha * 255.0);
    uint32_t top = 0;
    if (a > 255.0)
        top = 255;
    else if (a > 0.0)
        top = static_cast<uint32_t>(a);
    return (colour & 0xFFFFFFu) | (top << 24);
}

// ---- screen read-back ------------------------------------------------------------------

std::vector<uint8_t> Graphics_GrabScreen(int32_t x, int32_t y, int32_t* width, int32_t* height) {
    const int32_t* b = M().viewBounds;
    x = std::max(x, 0);
    y = std::max(y, 0);
    const int32_t areaW = b[2] - b[0], areaH = b[3] - b[1];
    // The size is limited to what is left of the view bounds after x and y: in a 640-wide view, x
    // = 600 with a width of 100 gives 40. Past the edge the result is zero or negative; it is
    // still handed back to the caller, together with an empty vector.
    int32_t w = std::min(*width, areaW - x), h = std::min(*height, areaH - y);
    *width = w;
    *height = h;
    if (w <= 0 || h <= 0) return {};
    return GR_ReadScreenPixels(x, y, w, h);
}

uint32_t Graphics_GetScreenPixel(int32_t x, int32_t y) {
    std::vector<uint8_t> p = GR_ReadScreenPixels(x, y, 1, 1);
    // A failed read gives 0, which cannot be told apart from a pixel whose four bytes are all 0.
    // Otherwise red lands in the lowest byte and alpha in the highest, the same order as the draw
    // colour.
    if (p.size() < 4) return 0;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// ---- other parts of the subsystem ------------------------------------------------------
