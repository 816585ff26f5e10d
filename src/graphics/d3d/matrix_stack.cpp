/*
 * Keeps one process-wide state holding the matrix stack and six frustum planes, and builds the
 * transform matrix for scripts. Pushes multiply onto the current top, so each entry already
 * contains those below it unless it was set directly. The planes are computed once by
 * Frustum_Build and then read by the sphere test, so they stay as they were until the next build
 * or reset.
 */
#include "graphics/d3d/matrix_stack.h"

#include <cmath>
#include <cstring>

#include "platform/matrix.h"

namespace {

// The game's matrix stack and the view frustum's planes. Reset() leaves
// the values of process start: a game that ended with matrices pushed does
// not hand them to the next run.
struct MatrixStackState {
    float entries[kMatrixStackSize][16];
    // Index of the current entry, from 0 to 50. Entries above it have no meaning; a push fills an
    // entry as top reaches it.
    uint32_t top = 0;
    float planes[6][4] = {};
    MatrixStackState() { Matrix_Identity(entries[0]); }

    void Reset() { *this = MatrixStackState{}; }
};

MatrixStackState& Stack() {
    static MatrixStackState stack;
    return stack;
}

}  // namespace

void Matrix_Build(float out[16], float x, float y, float z, float xr, float yr, float zr, float xs, float ys,
                  float zs) {
    // The angles are negated as well as converted to radians. With zr = 90 alone, sr is -1 and cr
    // is 0, so (1, 0, 0) goes to (0, -ys, 0).
    const float p = -xr * 0.017453292f, q = -yr * 0.017453292f, r = -zr * 0.017453292f;
    const float sp = std::sin(p), cp = std::cos(p), sq = std::sin(q), cq = std::cos(q), sr = std::sin(r),
                cr = std::cos(r);
    // Each scale multiplies a whole column, so with row vectors scaling happens after the
    // rotation, along the outer axes rather than the object's own.
    out[0] = (cr * cq - sr * sp * sq) * xs;
    out[1] = (sr * cq + cr * sp * sq) * ys;
    out[2] = -sq * cp * zs;
    out[3] = 0;
    out[4] = -sr * cp * xs;
    out[5] = cr * cp * ys;
    out[6] = sp * zs;
    out[7] = 0;
    out[8] = (sr * sp * cq + cr * sq) * xs;
    out[9] = (sr * sq - cr * sp * cq) * ys;
    out[10] = cq * cp * zs;
    out[11] = 0;
    out[12] = x, out[13] = y, out[14] = z, out[15] = 1;
}

bool MatrixStack_Push(const float* m) {
    MatrixStackState& s = Stack();
    if (s.top >= kMatrixStackSize - 1) return false;
    // The product is made while top still names the parent entry; raising top first would multiply
    // by a stale matrix.
    float fresh[16];
    if (m)
        Matrix_Multiply(fresh, m, s.entries[s.top]);
    else
        std::memcpy(fresh, s.entries[s.top], sizeof fresh);
    ++s.top;
    std::memcpy(s.entries[s.top], fresh, sizeof fresh);
    return true;
}

void MatrixStack_Pop() {
    MatrixStackState& s = Stack();
    if (s.top == 0) {
        Matrix_Identity(s.entries[0]);
        return;
    }
    --s.top;
}

void MatrixStack_Set(const float m[16]) { std::memcpy(Stack().entries[Stack().top], m, sizeof(float) * 16); }

void MatrixStack_Clear() {
    Stack().top = 0;
    Matrix_Identity(Stack().entries[0]);
}

void MatrixStack_Top(float out[16]) { std::memcpy(out, Stack().entries[Stack().top], sizeof(float) * 16); }
uint32_t MatrixStack_Depth() { return Stack().top; }

void Frustum_Build(const float view[16], const float projection[16]) {
    float m[16];
    Matrix_Multiply(m, view, projection);
    float c[4][4];
    // c[j] is column j of the product, so its dot product with (x, y, z, 1) is clip coordinate j.
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) c[j][k] = m[4 * k + j];
    float(&planes)[6][4] = Stack().planes;
    for (int k = 0; k < 4; ++k) {
        // Each plane restates a clip limit: x >= -w becomes w + x >= 0. With identity matrices
        // this gives (1, 0, 0, 1), the plane x = -1. The near plane is z >= 0 alone, for a depth
        // range of 0 to w.
        planes[0][k] = c[3][k] + c[0][k];
        planes[1][k] = c[3][k] - c[0][k];
        planes[2][k] = c[3][k] - c[1][k];
        planes[3][k] = c[3][k] + c[1][k];
        planes[4][k] = c[2][k];
        planes[5][k] = c[3][k] - c[2][k];
    }
    for (float* plane : planes) {
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        // A degenerate plane (from a degenerate matrix) stays unscaled
        // rather than turning into infinities.
        if (length > 0.0f)
            for (int k = 0; k < 4; ++k) plane[k] /= length;
    }
}

bool Frustum_TestSphere(float x, float y, float z, float radius) {
    // With the plane (1, 0, 0, 1) and radius 1, x = -3 gives -1 and is rejected, while x = -2
    // gives 0 and passes as touching. A sphere beyond a corner can pass as well. Cleared planes
    // accept any radius of zero or more.
    for (const float* p : Stack().planes)
        if (p[0] * x + p[1] * y + p[2] * z + p[3] + radius < 0.0f) return false;
    return true;
}

void Frustum_Plane(int i, float out[4]) {
    // An index outside 0 to 5 gives four zeros.
    for (int k = 0; k < 4; ++k) out[k] = (i >= 0 && i < 6) ? Stack().planes[i][k] : 0.0f;
}

void Frustum_Reset() { std::memset(Stack().planes, 0, sizeof Stack().planes); }

void MatrixStack_Reset() { Stack().Reset(); }
