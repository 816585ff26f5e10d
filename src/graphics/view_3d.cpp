// The 3D mode, the draw depth, the projection setters, the world transforms
// and their stack of 51 saved world matrices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/backend.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"
#include "platform/matrix.h"

namespace {

// Reset() leaves the values of process start: a game that ended in 3D mode
// or with transforms pushed does not hand them to the next run, whose own
// switch to 3D must set the projection and depth test again.
struct State3D {
    bool mode3D = false;
    float drawDepth = 0.0f;
    // Set by the orthographic setter and cleared by the two that install a perspective matrix;
    // Graphics_SetProjection leaves it alone.
    bool userOrtho = false;
    float stack[51][16] = {};
    // Index of the last saved matrix: -1 is empty, 50 is full.
    int32_t top = -1;

    void Reset() { *this = State3D{}; }
};

State3D& S() {
    static State3D state;
    return state;
}

// World changes in this code go through here, so the cull bounds are recomputed from the matrix
// now in force.
void SetWorld(const float m[16]) {
    GR_SetMatrix(kMatrixWorld, m);
    Graphics_InvalidateCullBounds();
}

// The current world is the left factor and t the right. Swapping them would change the result,
// since a move followed by a scale differs from a scale followed by a move.
void SetWorldTimes(const float t[16]) {
    float world[16], out[16];
    GR_GetMatrix(kMatrixWorld, world);
    Matrix_Multiply(out, world, t);
    SetWorld(out);
}

void Translation(float out[16], float x, float y, float z) {
    Matrix_SetIdentity(out);
    // Elements 12 to 14 are what Graphics_TransformVertex adds last: a translation of (10, 20, 0)
    // takes (1, 2, 0) to (11, 22, 0).
    out[12] = x;
    out[13] = y;
    out[14] = z;
}

void Scaling(float out[16], float xs, float ys, float zs) {
    Matrix_SetIdentity(out);
    out[0] = xs;
    out[5] = ys;
    out[10] = zs;
}

void SetViewLookAt(float xf, float yf, float zf, float xt, float yt, float zt, float xu, float yu, float zu) {
    const float eye[3] = {xf, yf, zf}, at[3] = {xt, yt, zt}, up[3] = {xu, yu, zu};
    float view[16];
    Matrix_LookAt(view, eye, at, up);
    GR_SetMatrix(kMatrixView, view);
    Graphics_InvalidateCullBounds();
}

void SetProjectionMatrix(const float p[16]) {
    GR_SetMatrix(kMatrixProjection, p);
    Graphics_InvalidateCullBounds();
}

}  // namespace

void Matrix_SetIdentity(float m[16]) {
    // Multiples of 5 are the diagonal: 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool Graphics_Set3DMode(bool on) {
    State3D& s = S();
    // Asking for the current mode again keeps the projection and depth test a game may have set
    // since the switch.
    if (on == s.mode3D) return true;
    // Vertices already queued belong to the old mode and must be drawn before its state changes.
    GR_Batch_Flush();
    s.mode3D = on;
    Graphics_SetPerspective(on);
    Graphics_SetHiddenSurfaceRemoval(on);
    return true;
}

bool Graphics_Get3DMode() { return S().mode3D; }
// Clears only the state kept here; the matrices and the GPU state are not touched.
void Graphics_Reset3D() { S().Reset(); }

void Graphics_SetDrawDepth(float depth) {
    State3D& s = S();
    // Here the depth is forced to 0, whatever was asked for.
    if (!Graphics_Version2() && !s.mode3D) {
        s.drawDepth = 0.0f;
        return;
    }
    s.drawDepth = std::clamp(depth, -16000.0f, 16000.0f);
}

float Graphics_GetDrawDepth() { return S().drawDepth; }
bool Graphics_GetUserOrtho() { return S().userOrtho; }
void Graphics_SetUserOrtho(bool on) { S().userOrtho = on; }

void Graphics_SetProjection(float xf, float yf, float zf, float xt, float yt, float zt, float xu, float yu, float zu) {
    SetViewLookAt(xf, yf, zf, xt, yt, zt, xu, yu, zu);
}

void Graphics_SetProjectionExt(float xf, float yf, float zf, float xt, float yt, float zt, float xu, float yu, float zu,
                               float angle, float aspect, float znear, float zfar) {
    // Only the view is replaced by this call; the projection follows below. Graphics_SetProjection
    // stops after this step and so keeps the projection in force.
    SetViewLookAt(xf, yf, zf, xt, yt, zt, xu, yu, zu);
    float p[16];
    Matrix_PerspectiveFov(p, angle * 0.017453292f, aspect, znear, zfar);
    SetProjectionMatrix(p);
    S().userOrtho = false;
}

void Graphics_SetProjectionOrtho(float x, float y, float w, float h, float angle) {
    // The camera looks at the middle of the area: x 100 and w 640 give cx 420.
    const float cx = x + 0.5f * w, cy = y + 0.5f * h;
    // Degrees to radians, negated. The up vector is (0, 1, 0) at angle 0 and about (-1, 0, 0) at
    // 90.
    const float r = angle * (-3.1415927f) / 180.0f;
    SetViewLookAt(cx, cy, -16000.0f, cx, cy, 0.0f, std::sin(r), std::cos(r), 0.0f);
    float p[16];
    // The negated height flips the vertical axis. With the eye at z -16000, the planes at 1 and
    // 32000 cover z from -15999 to 16000, nearly the whole range of draw depths.
    Matrix_Ortho(p, w, -h, 1.0f, 32000.0f);
    SetProjectionMatrix(p);
    S().userOrtho = true;
}

void Graphics_SetProjectionPerspective(float x, float y, float w, float h, float angle) {
    const float cx = x + 0.5f * w, cy = y + 0.5f * h;
    const float r = angle * -0.017453292f;
    // The eye stands w away from the plane z = 0. An opening 1 wide and h / w high at distance 1
    // grows to w by h at that distance, so the area just fills the view there. w must not be 0, as
    // it is a divisor below.
    SetViewLookAt(cx, cy, -w, cx, cy, 0.0f, std::sin(r), std::cos(r), 0.0f);
    float p[16];
    Matrix_Perspective(p, w / w, h / w, 1.0f, 32000.0f);
    SetProjectionMatrix(p);
    S().userOrtho = false;
}

// The Set functions replace the whole world matrix, dropping earlier transforms, while the Add
// functions multiply onto it.
void Transform_SetIdentity() {
    float m[16];
    Matrix_SetIdentity(m);
    SetWorld(m);
}

void Transform_SetTranslation(float x, float y, float z) {
    float m[16];
    Translation(m, x, y, z);
    SetWorld(m);
}

void Transform_SetScaling(float xs, float ys, float zs) {
    float m[16];
    Scaling(m, xs, ys, zs);
    SetWorld(m);
}

void Transform_SetRotationX(float angle) {
    float m[16];
    Matrix_RotationX(m, angle);
    SetWorld(m);
}

void Transform_SetRotationY(float angle) {
    float m[16];
    Matrix_RotationY(m, angle);
    SetWorld(m);
}

void Transform_SetRotationZ(float angle) {
    float m[16];
    Matrix_RotationZ(m, angle);
    SetWorld(m);
}

void Transform_SetRotationAxis(float xa, float ya, float za, float angle) {
    float axis[3] = {xa, ya, za}, m[16];
    // The angle goes in negated here and in Transform_AddRotationAxis, while the X, Y and Z
    // versions pass theirs as given.
    Matrix_RotationAxis(m, axis, -angle);
    SetWorld(m);
}

void Transform_AddTranslation(float x, float y, float z) {
    float m[16];
    Translation(m, x, y, z);
    SetWorldTimes(m);
}

void Transform_AddScaling(float xs, float ys, float zs) {
    float m[16];
    Scaling(m, xs, ys, zs);
    SetWorldTimes(m);
}

void Transform_AddRotationX(float angle) {
    float m[16];
    Matrix_RotationX(m, angle);
    SetWorldTimes(m);
}

void Transform_AddRotationY(float angle) {
    float m[16];
    Matrix_RotationY(m, angle);
    SetWorldTimes(m);
}

void Transform_AddRotationZ(float angle) {
    float m[16];
    Matrix_RotationZ(m, angle);
    SetWorldTimes(m);
}

void Transform_AddRotationAxis(float xa, float ya, float za, float angle) {
    float axis[3] = {xa, ya, za}, m[16];
    Matrix_RotationAxis(m, axis, -angle);
    SetWorldTimes(m);
}

bool TransformStack_Push() {
    State3D& s = S();
    // Tested before the increment, so top stops at 50, the last of the 51 slots. A refused push
    // saves nothing, and a later pop would then restore an older matrix.
    if (s.top >= 50) return false;
    ++s.top;
    GR_GetMatrix(kMatrixWorld, s.stack[s.top]);
    return true;
}

bool TransformStack_Pop() {
    State3D& s = S();
    if (s.top < 0) return false;
    // Restored before top moves, since top is still the index of the matrix wanted.
    SetWorld(s.stack[s.top]);
    --s.top;
    return true;
}

// Restores the last saved matrix but keeps it on the stack, so it can be returned to repeatedly.
bool TransformStack_Top() {
    State3D& s = S();
    if (s.top < 0) return false;
    SetWorld(s.stack[s.top]);
    return true;
}

// Drops the last saved matrix and leaves the current world as it is.
bool TransformStack_Discard() {
    State3D& s = S();
    if (s.top < 0) return false;
    --s.top;
    return true;
}

// Moving the index is enough: old matrices stay in their slots until a push overwrites them.
void TransformStack_Clear() { S().top = -1; }
bool TransformStack_IsEmpty() { return S().top < 0; }

void Graphics_TransformVertex(float* x, float* y, float* z) {
    float m[16];
    GR_GetMatrix(kMatrixWorld, m);
    // Copied first because the results overwrite the inputs, and each result needs all three old
    // values.
    const float ix = *x, iy = *y, iz = *z;
    *x = ix * m[0] + iy * m[4] + iz * m[8] + m[12];
    *y = ix * m[1] + iy * m[5] + iz * m[9] + m[13];
    *z = ix * m[2] + iy * m[6] + iz * m[10] + m[14];
}
