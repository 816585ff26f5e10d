// The room's side of the surface target stack in version-2 games: reading
// and restoring the active camera's view, and pointing the default camera
// at a surface (graphics/camera_host.h is the table app fills with these).
#pragma once

#include "graphics/camera_host.h"

// False when no camera is active.
bool Room_GetActiveCameraView(CameraViewState* out);
// The saved rectangle goes to the active camera through the view-area
// setter, then the saved matrices; the camera is applied. Nothing without
// an active camera.
void Room_RestoreActiveCameraView(const CameraViewState& saved);
// Room_SetViewArea on the default camera, which then becomes the active one.
void Room_SetDefaultCameraArea(float x, float y, float w, float h, float angle);
bool Room_ActiveCameraNot2D();
