/*
 * Fills caller-provided 4x4 matrices for basic algebra, rotations, a camera and projections. The
 * single-axis rotations share PlaneRotation, which sets four elements of an identity;
 * Matrix_RotationAxis and Matrix_LookAt work out all sixteen values from Vec3 helpers and copy
 * them out. The projections write the identity first, so their early return leaves a complete
 * matrix. No state is kept between calls.
 */
#include "platform/matrix.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kDegToRad = 0.017453292f;

// The helpers compute in double and round once to float.
float Sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float Tan(float a) { return static_cast<float>(std::tan(static_cast<double>(a))); }
float Sqrt(float a) { return static_cast<float>(std::sqrt(static_cast<double>(a))); }

struct Vec3 {
    float x, y, z;
};

Vec3 Normalise(Vec3 v) {
    // The vector must not have length zero: 0 / 0 would make its components NaN.
    float len = Sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

void Matrix_Identity(float* out) {
    std::memset(out, 0, 16 * sizeof(float));
    out[0] = out[5] = out[10] = out[15] = 1.0f;
}

void Matrix_Multiply(float* out, const float* a, const float* b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[4 * r + k] * b[4 * k + c];
            // Written while a and b are still being read, hence the rule that out must not be one
            // of them.
            out[4 * r + c] = sum;
        }
    }
}

void Matrix_Transpose(float* out, const float* in) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) out[4 * r + c] = in[4 * c + r];
    }
}

namespace {

// Identity with a plane rotation: cosines at the two diagonal elements,
// +sine at plusSin and -sine at minusSin.
void PlaneRotation(float* out, float degrees, int diagA, int diagB, int plusSin, int minusSin) {
    const float a = degrees * kDegToRad;
    const float s = Sin(a), c = Cos(a);
    Matrix_Identity(out);
    out[diagA] = c;
    out[diagB] = c;
    out[plusSin] = s;
    out[minusSin] = -s;
}

}  // namespace

// The indices name the turned plane: 5 and 10 are the y and z diagonals, 9 is row 2, column 1. For
// Z at 90 degrees element 1 is -1 and element 4 is 1, so (1, 0, 0) goes to (0, -1, 0).
void Matrix_RotationX(float* out, float degrees) { PlaneRotation(out, degrees, 5, 10, 9, 6); }
void Matrix_RotationY(float* out, float degrees) { PlaneRotation(out, degrees, 0, 10, 2, 8); }
void Matrix_RotationZ(float* out, float degrees) { PlaneRotation(out, degrees, 0, 5, 4, 1); }

void Matrix_RotationAxis(float* out, float* axis, float degrees) {
    const Vec3 n = Normalise({axis[0], axis[1], axis[2]});
    // The caller's axis is overwritten with the unit vector, which the formula below needs.
    axis[0] = n.x;
    axis[1] = n.y;
    axis[2] = n.z;
    const float a = degrees * kDegToRad;
    const float s = Sin(a), c = Cos(a), t = 1.0f - c;
    const float x = n.x, y = n.y, z = n.z;
    // About (0, 0, 1) by 90 degrees, s and t are 1 and c is 0: element 1 becomes 1 and element 4
    // becomes -1, so (1, 0, 0) goes to (0, 1, 0).
    const float m[16] = {t * x * x + c,
                         t * x * y + s * z,
                         t * x * z - s * y,
                         0.0f,
                         t * x * y - s * z,
                         t * y * y + c,
                         t * y * z + s * x,
                         0.0f,
                         t * x * z + s * y,
                         t * y * z - s * x,
                         t * z * z + c,
                         0.0f,
                         0.0f,
                         0.0f,
                         0.0f,
                         1.0f};
    std::memcpy(out, m, sizeof m);
}

void Matrix_LookAt(float* out, const float* eye, const float* target, const float* up) {
    const Vec3 e{eye[0], eye[1], eye[2]};
    const Vec3 z = Normalise({target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
    const Vec3 u = Normalise({up[0], up[1], up[2]});
    // up must not be parallel to the view direction, nor eye equal target: a zero vector would
    // reach Normalise.
    const Vec3 x = Normalise(Cross(u, z));
    const Vec3 y = Normalise(Cross(z, x));
    // The axes stand in the columns and the last row moves eye to the origin. With eye (0, 0, -5),
    // target (0, 0, 0) and up (0, 1, 0), the target lands at (0, 0, 5).
    const float m[16] = {x.x, y.x, z.x, 0.0f, x.y,        y.y,        z.y,        0.0f,
                         x.z, y.z, z.z, 0.0f, -Dot(x, e), -Dot(y, e), -Dot(z, e), 1.0f};
    std::memcpy(out, m, sizeof m);
}

void Matrix_Ortho(float* out, float width, float height, float nearZ, float farZ) {
    Matrix_Identity(out);
    if (width == 0.0f || height == 0.0f || nearZ == farZ) return;
    out[0] = 2.0f / width;
    out[5] = 2.0f / height;
    // With near 1 and far 101 the scale is 0.01 and the offset -0.01: depth 1 maps to 0, depth 101
    // to 1.
    out[10] = 1.0f / (farZ - nearZ);
    out[14] = nearZ / (nearZ - farZ);
    out[15] = 1.0f;
}

void Matrix_PerspectiveFov(float* out, float fovYRadians, float aspect, float nearZ, float farZ) {
    Matrix_Identity(out);
    if (fovYRadians == 0.0f || aspect == 0.0f || nearZ == farZ) return;
    // The identity must be cleared again, as element 15 has to be 0 here.
    std::memset(out, 0, 16 * sizeof(float));
    const float yScale = 1.0f / Tan(fovYRadians / 2.0f);
    const float xScale = yScale / aspect;
    out[0] = xScale;
    out[5] = yScale;
    out[10] = farZ / (farZ - nearZ);
    // Copies z into w, so the later division by w shrinks distant points. With near 1 and far 101,
    // z = 101 gives 102.01 - 1.01 = 101, and 101 / 101 is depth 1.
    out[11] = 1.0f;
    out[14] = -nearZ * farZ / (farZ - nearZ);
}

void Matrix_Perspective(float* out, float width, float height, float nearZ, float farZ) {
    Matrix_Identity(out);
    if (width == 0.0f || height == 0.0f || nearZ == farZ) return;
    std::memset(out, 0, 16 * sizeof(float));
    // width and height measure the view at the near plane: with width 4 and near 1 the factor is
    // 0.5, so x = 2 at z = 1 lands on the edge, 1.
    out[0] = 2.0f * nearZ / width;
    out[5] = 2.0f * nearZ / height;
    out[10] = farZ / (farZ - nearZ);
    out[11] = 1.0f;
    out[14] = -nearZ * farZ / (farZ - nearZ);
}
