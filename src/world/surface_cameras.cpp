/*
 * Saves the active camera's rectangle, angle and matrices, puts them back later, and points the
 * default camera at a given area. Each call looks up the active camera afresh, so a restore goes
 * to whichever camera is active then, not the one that was saved.
 */
#include "world/surface_cameras.h"

#include <algorithm>

#include "world/camera.h"
#include "world/render_pass.h"

bool Room_GetActiveCameraView(CameraViewState* out) {
    const CCamera* c = Camera_Manager().GetActiveCamera();
    if (!c) return false;
    out->area[0] = c->m_viewX;
    out->area[1] = c->m_viewY;
    out->area[2] = c->m_viewWidth;
    out->area[3] = c->m_viewHeight;
    out->area[4] = c->m_angle;
    std::copy(c->m_view, c->m_view + 16, out->view);
    std::copy(c->m_proj, c->m_proj + 16, out->projection);
    return true;
}

void Room_RestoreActiveCameraView(const CameraViewState& saved) {
    CCamera* c = Camera_Manager().GetActiveCamera();
    if (!c) return;
    const float* a = saved.area;
    Room_SetViewArea(a[0], a[1], a[2], a[3], a[4], c->m_id);
    // The matrices follow the rectangle so that the saved ones are what Apply sees.
    c->SetViewMat(saved.view);
    c->SetProjMat(saved.projection);
    c->Apply();
}

void Room_SetDefaultCameraArea(float x, float y, float w, float h, float angle) {
    Room_SetViewArea(x, y, w, h, angle, Camera_DefaultId());
    Camera_Manager().SetActiveCamera(Camera_DefaultId());
}

bool Room_ActiveCameraNot2D() {
    const CCamera* c = Camera_Manager().GetActiveCamera();
    // No active camera answers false, just as a 2D one does.
    return c && !c->Is2D();
}
