// Graphics: the engine-side layer above the back end. Device start-up, the
// frame, the module-wide drawing state (screen size, viewport, 2D view area,
// view bounds, culling rectangle, interpolation and repeat flags, fog), the
// render-state setters over CGPUState, the draw colour, screen read-back,
// the 3D mode and draw depth, the projections and the world transform.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_state.h"

// The surface the game draws into; this marker while there is none.
inline constexpr int32_t kApplicationSurfaceNone = static_cast<int32_t>(0xFEEEDEAD);
extern int32_t ApplicationSurface_Id;
// The device; null until Graphics_Init made one.
extern void* GR_D3D_Device;
// Multisample levels the device supports (bits 2, 4, 8, 16).
extern int32_t GR_AntialiasMask;

// What the window's conversions and letterbox read of the display and of
// the room drawing. The room drawing owns the application-surface fields and
// the scale factors; the device owns the rest.
DisplayState& Graphics_Display();

// The game's version-2 feature flag (set before Graphics_Init).
void Graphics_SetVersion2(bool version2);
bool Graphics_Version2();

// ---- start-up, frame and shut-down ---------------------------------------------
// Device start-up on the game window with the header's size and flags. With
// no OpenGL 3.3 device it shows why and gives false.
bool Graphics_Init(int width, int height, uint32_t infoFlags);
bool GR_D3D_Init(int width, int height, uint32_t optionFlags);
void Graphics_Shutdown();
bool Graphics_IsInitialised();
bool Graphics_BeginFrame();
bool Graphics_EndFrame(bool present);
// Applies a pending display change to the window and the back buffer.
bool Graphics_ResetDisplay();
void Graphics_ApplyWindowSize();
void Graphics_ApplyDefaultStates();

// ---- view and projection ---------------------------------------------------------
void Graphics_SetScreenViewport(int32_t width, int32_t height);
void Graphics_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void Graphics_SetViewArea(float x, float y, float width, float height, float angle);
// The last view area set: x, y, width, height, angle.
void Graphics_GetViewArea(float out[5]);
void Graphics_SetViewBounds(float x, float y, float width, float height, float angle);
void Graphics_GetViewBounds(int32_t out[4]);
void Graphics_InvalidateCullBounds();
void Graphics_UpdateCullBounds();
void Graphics_GetCullBounds(int32_t out[4]);
// The culling rectangle {left, top, right, bottom}, brought up to date first;
// valid until the next change of the view or the world matrix.
const int32_t* Graphics_CurrentCullBounds();
void Graphics_GetScreenSize(int32_t* width, int32_t* height);
// Inverts in place; false (and m unchanged) when the determinant is 0.
bool Matrix_Inverse(float m[16]);

// ---- render-state setters ------------------------------------------------------------
void Graphics_ResetModuleFlags();
void Graphics_SetAlphaTestEnable(bool on);
void Graphics_SetAlphaTestRef(uint32_t ref);
void Graphics_SetBlendMode(int mode);
void Graphics_SetBlendModeExt(uint32_t source, uint32_t destination);
void Graphics_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha);
void Graphics_SetCulling(bool on);
void Graphics_SetFog(bool enabled, uint32_t colour, int16_t start, int16_t end);
void Graphics_SetLighting(bool on);
void Graphics_SetShading(bool smooth);
void Graphics_SetZWriteEnable(bool on);
void Graphics_SetHiddenSurfaceRemoval(bool on);
void Graphics_SetPerspective(bool on);
void Graphics_SetInterpolation(bool on);
void Graphics_SetInterpolationStage(int stage, bool on);
void Graphics_SetTextureRepeat(bool on);
void Graphics_SetTextureRepeatStage(int stage, bool on);
void Graphics_SetTextureBlending(bool on);
bool Graphics_GetInterpolation();
bool Graphics_GetTextureRepeat();
bool Graphics_GetAlphaTestEnable();
uint32_t Graphics_GetAlphaTestRef();
bool Graphics_GetPerspective();

// ---- draw colour -------------------------------------------------------------------
void Draw_SetColour(uint32_t colour);
void Draw_SetAlpha(double alpha);
uint32_t Draw_GetColour();
float Draw_GetAlpha();
uint32_t Draw_MakeColour(uint8_t r, uint8_t g, uint8_t b);
uint32_t Draw_ColourWithAlpha(uint32_t colour, double alpha);

// ---- screen read-back ------------------------------------------------------------------
// RGBA rows of the back buffer within the view bounds; empty when the area
// is empty. Width and height come back cut to what was read.
std::vector<uint8_t> Graphics_GrabScreen(int32_t x, int32_t y, int32_t* width, int32_t* height);
uint32_t Graphics_GetScreenPixel(int32_t x, int32_t y);

// ---- 3D state, projections and the world transform ---------------------------------
bool Graphics_Set3DMode(bool on);
// Back to 2D with the world transforms' stack empty, as at process start.
void Graphics_Reset3D();
bool Graphics_Get3DMode();
void Graphics_SetDrawDepth(float depth);
float Graphics_GetDrawDepth();
bool Graphics_GetUserOrtho();
void Graphics_SetUserOrtho(bool on);
void Graphics_SetProjection(float xfrom, float yfrom, float zfrom, float xto, float yto, float zto, float xup,
                            float yup, float zup);
void Graphics_SetProjectionExt(float xfrom, float yfrom, float zfrom, float xto, float yto, float zto, float xup,
                               float yup, float zup, float angle, float aspect, float znear, float zfar);
void Graphics_SetProjectionOrtho(float x, float y, float w, float h, float angle);
void Graphics_SetProjectionPerspective(float x, float y, float w, float h, float angle);
void Transform_SetIdentity();
void Transform_SetTranslation(float x, float y, float z);
void Transform_SetScaling(float xs, float ys, float zs);
void Transform_SetRotationX(float angle);
void Transform_SetRotationY(float angle);
void Transform_SetRotationZ(float angle);
void Transform_SetRotationAxis(float xa, float ya, float za, float angle);
void Transform_AddTranslation(float x, float y, float z);
void Transform_AddScaling(float xs, float ys, float zs);
void Transform_AddRotationX(float angle);
void Transform_AddRotationY(float angle);
void Transform_AddRotationZ(float angle);
void Transform_AddRotationAxis(float xa, float ya, float za, float angle);
bool TransformStack_Push();
bool TransformStack_Pop();
bool TransformStack_Top();
bool TransformStack_Discard();
void TransformStack_Clear();
bool TransformStack_IsEmpty();
void Graphics_TransformVertex(float* x, float* y, float* z);
void Matrix_SetIdentity(float m[16]);

// ---- other parts of the subsystem ------------------------------------------------------
void GR_PrepareForDialog();
// Clears the bound targets to the 0xAABBGGRR colour word, depth 1.0 and
// stencil 0 (primitives.h has the rest of the 2D drawing).
void Draw_Clear(uint32_t colour);
// Circle precision 24, at start-up.
void Draw_InitCirclePrecision();

// Resource tables of the subsystem, emptied at shut-down.
void Texture_FreeAll();
void VertexFormats_FreeAll();
void Particles_FreeAll();
void Particles_Shutdown();
void Particle_InitShapeTextures();
int32_t ParticleSystem_CountForDebug();
int32_t ParticleType_CountForDebug();
int32_t ParticleEmitter_CountForDebug();
int32_t Surface_CountForDebug();
// The ds_grid and vertex built-ins' checking handler sets (release mode).
void VertexBuilder_SetChecking(bool checking);
