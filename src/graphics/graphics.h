// Graphics: device start-up, frame begin and end, present (which shows the
// window the first time), display changes and shut-down. This program has no
// drawing layer: a frame draws nothing.
//
// Main thread only.
#pragma once

#include <cstdint>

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

// Device start-up with the header's window size and info flags: false when
// there is no window to draw into.
bool Graphics_Init(int width, int height, uint32_t infoFlags);
void Graphics_Shutdown();
bool Graphics_IsInitialised();

void Graphics_BeginFrame();
void Graphics_EndFrame(bool present);
// Presents a frame; the first present of a run shows the window.
void GR_PresentFrame();
// Applies a pending display change: the window's pending size (-1 = the
// current client size) becomes the back-buffer size.
void Graphics_ResetDisplay();
void GR_CreateSwapChain();
void Graphics_ResetViewState();
void Graphics_InvalidateCullBounds();
bool Graphics_GetInterpolation();
void Graphics_SetInterpolation(bool linear);
void GR_PrepareForDialog();
void GR_SetMatrix(int which, const float matrix[16]);
void Draw_Clear(uint32_t argb);
void Draw_InitCirclePrecision();
int Draw_CirclePrecision();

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
