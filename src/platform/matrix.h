// 4x4 float matrices, row-major (element (r, c) at index 4r + c), with the
// row-vector convention: a point (x, y, z, 1) is multiplied on the left, the
// translation sits in indices 12..14, and projections are left-handed with
// depth mapped into 0..1. Axis rotations take degrees.
//
// Every operation writes a caller-provided output; out must not alias an
// input.
#pragma once

void Matrix_Identity(float* out);
// out = a x b: applying out equals applying a, then b.
void Matrix_Multiply(float* out, const float* a, const float* b);
void Matrix_Transpose(float* out, const float* in);
void Matrix_RotationX(float* out, float degrees);
void Matrix_RotationY(float* out, float degrees);
void Matrix_RotationZ(float* out, float degrees);
// Normalises axis[0..2] in place. Turns the opposite way to the single-axis
// rotations: about (0, 0, 1) it equals Matrix_RotationZ of -degrees.
void Matrix_RotationAxis(float* out, float* axis, float degrees);
void Matrix_LookAt(float* out, const float* eye, const float* target, const float* up);
// A size of exactly 0 or near == far gives the identity.
void Matrix_Ortho(float* out, float width, float height, float nearZ, float farZ);
void Matrix_PerspectiveFov(float* out, float fovYRadians, float aspect, float nearZ, float farZ);
void Matrix_Perspective(float* out, float width, float height, float nearZ, float farZ);
