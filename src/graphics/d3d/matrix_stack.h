// The script-side matrix stack of 51 entries (entry 0 the base), the view
// frustum with its sphere test, and the matrix built from a translation,
// three rotations and three scales. Matrices are 16 floats, row vectors,
// translation in elements 12..14.
//
// Main thread only.
#pragma once

#include <cstdint>

inline constexpr uint32_t kMatrixStackSize = 51;

// (x, y, z, xrotation, yrotation, zrotation, xscale, yscale, zscale), the
// rotations in degrees.
void Matrix_Build(float out[16], float x, float y, float z, float xr, float yr, float zr, float xs, float ys, float zs);

// False when the stack is full (top 50); nothing changes then. The new entry
// is m x (entry at top), or a copy of the entry at top when m is null.
bool MatrixStack_Push(const float* m);
// Top - 1; below the base the base becomes the identity.
void MatrixStack_Pop();
void MatrixStack_Set(const float m[16]);
void MatrixStack_Clear();
void MatrixStack_Top(float out[16]);
uint32_t MatrixStack_Depth();

// Rebuilds the six planes (left, right, top, bottom, near, far) from
// view x projection; each plane is scaled so that a·x + b·y + c·z + d is the
// signed distance, positive inside.
void Frustum_Build(const float view[16], const float projection[16]);
// True unless some plane has the whole sphere outside it.
bool Frustum_TestSphere(float x, float y, float z, float radius);
void Frustum_Plane(int i, float out[4]);
void Frustum_Reset();
// The stack emptied and the planes cleared, as at process start.
void MatrixStack_Reset();
