// Cameras: a camera turns a rectangle of the room into the view and
// projection matrices the graphics layer draws with. One camera manager owns
// every camera for the whole run; cameras are named by their slot in its
// table. Version-2 games draw every view through a camera.
//
// Matrices are row-major 4x4 floats with row vectors (translation in
// elements 12..14); a product A x B applies A first.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CInstance;
class CRoom;

class CCamera {
  public:
    CCamera();

    // Builds view and projection around a centre from the size and angle;
    // both clear the dirty flag.
    void BuildOrthoView(float cx, float cy);
    void BuildPerspectiveView(float cx, float cy);
    // Around the view centre: perspective when the projection has a
    // perspective term, else orthographic.
    void RebuildMatrices();
    void SetViewMat(const float m[16]);
    void SetProjMat(const float m[16]);
    // Makes this camera's matrices the graphics layer's (does not make it active).
    void Apply();
    // One frame: the update script, or else following the target.
    void Update();
    void RunBeginScript() { RunScript(m_beginScript); }
    void RunEndScript() { RunScript(m_endScript); }
    void RunScript(int32_t script);
    void CopyView(const CCamera& other);

    const float* ProjMat() const { return m_proj; }
    const float* ViewMat() const { return m_view; }
    const float* ViewProjMat() const { return m_viewProj; }
    const float* InvViewProjMat() const { return m_invViewProj; }
    bool Is2D() const { return m_is2D; }
    bool IsDirty() const { return m_dirty; }

    float m_proj[16];
    float m_view[16];
    float m_viewProj[16];
    float m_invProj[16];
    float m_invView[16];
    float m_invViewProj[16];
    float m_viewX = 0, m_viewY = 0, m_viewWidth = 0, m_viewHeight = 0;
    float m_speedX = 0, m_speedY = 0;
    float m_borderX = 0, m_borderY = 0;
    float m_angle = 0;
    int32_t m_target = -1;
    int32_t m_id = -1;
    int32_t m_beginScript = -1, m_endScript = -1, m_updateScript = -1;
    bool m_is2D = true;
    bool m_dirty = false;
    bool m_roomCopy = false;
    bool m_keptWithRoom = false;

  private:
    void UpdateDerived();
    void BuildAroundCentre(float cx, float cy);
};

// The fields of a room view a camera is made from.
struct RoomViewRecord {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t borderX = 0, borderY = 0, speedX = -1, speedY = -1;
    int32_t object = -1;
};

class CCameraManager {
  public:
    CCameraManager();

    CCamera* CreateCamera();
    // Puts a camera into a slot (-1: a free one), replacing what was there.
    void AddCamera(std::unique_ptr<CCamera> camera, int32_t slot);
    int32_t FindIndex(int32_t id);
    CCamera* GetCamera(int32_t id);
    CCamera* CloneCamera(int32_t id);
    CCamera* CreateFromRoomView(const RoomViewRecord* view);
    void DestroyCamera(int32_t id);
    void DestroyAll();
    void SetActiveCamera(int32_t id) { m_active = GetCamera(id); }
    void ClearActiveCamera() { m_active = nullptr; }
    CCamera* GetActiveCamera() const { return m_active; }
    // Room start: the camera-script instance and the view-camera cache.
    void PrepareForRoom(const CRoom* room);
    // Room end: the room's copied cameras go unless their room is kept.
    void FreeRoomCameras();

    int32_t Capacity() const { return static_cast<int32_t>(m_table.size()); }
    void SetSearchStart(int32_t slot) { m_searchStart = slot; }
    int32_t LastFound() const { return m_lastFound; }
    CInstance* ScriptInstance() const { return m_scriptInstance.get(); }

  private:
    int32_t FreeSlot();

    CCamera* m_active = nullptr;
    std::unique_ptr<CInstance> m_scriptInstance;
    std::vector<std::unique_ptr<CCamera>> m_table;
    CCamera* m_cache[9] = {};
    int32_t m_searchStart = 0;
    int32_t m_lastFound = -1;
};

// What a view follows: the first live instance of an object (target below
// 100000) or a live instance by id; null for none.
CInstance* Camera_FollowedInstance(int32_t target);
// One axis of following: the border rule (a border of half the size or more
// centres p), the clamp into the room, then the speed limit (negative: none).
float Camera_FollowAxis(float view, float size, float border, float speed, float p, float roomSize);

CCameraManager& Camera_Manager();
// The camera made while the game loads; rooms without views draw through it.
int32_t& Camera_DefaultId();
// Game start of a version-2 game: the default camera and one camera per
// view of every stored room; later cameras take slots above those.
void Camera_CreateGameCameras();
// Shut-down: no camera, and the ids of the next run's cameras start at 0.
void Camera_Shutdown();
// Room start: each view of the new running room gets a copy of its stored
// room view's camera.
void Camera_CloneRoomViews(CRoom* running, const CRoom* stored);
// Room end: the ending room's view cameras stay when the room is persistent.
void Camera_EndRoom(CRoom* room);
// The camera's view-projection matrix and its inverse; false without it.
bool Camera_Matrices(int32_t id, float viewProj[16], float invViewProj[16]);

// Registers the camera family (47 built-ins) in its fixed order.
void InitCameraFunctions();
