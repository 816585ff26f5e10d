// The camera object and the camera manager's table.
#include "world/camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/backend.h"
#include "graphics/graphics.h"
#include "platform/float_int.h"
#include "platform/matrix.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/script.h"
#include "values/instance.h"
#include "values/value.h"
#include "world/run.h"

namespace {

constexpr float kPi = 3.14159265358979f;

void Zero(float m[16]) { std::fill(m, m + 16, 0.0f); }

void Copy(float dst[16], const float src[16]) { std::memcpy(dst, src, sizeof(float) * 16); }

// The inverse of m, or m itself when m is singular.
void InverseOf(float out[16], const float m[16]) {
    // The copy comes first because Matrix_Inverse works in place.
    Copy(out, m);
    Matrix_Inverse(out);
}

}  // namespace

CInstance* Camera_FollowedInstance(int32_t target) {
    // Numbers below 100000 are object indices, and the rest are instance ids. For an object, any
    // instance that is destroyed or deactivated is passed over.
    if (target < 100000) {
        CObject* object = Object_Data(target);
        if (!object) return nullptr;
        CInstance* found = nullptr;
        CObject_ForEachInstance(
            object,
            [](CInstance* i, void* ctx) {
                if (i->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED)) return false;
                *static_cast<CInstance**>(ctx) = i;
                return true;
            },
            &found);
        // Still null when the object has no live instance; the camera then stays where it is.
        return found;
    }
    CInstance* i = InstanceHash_Find(&g_InstanceHash, target);
    if (!i || (i->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED))) return nullptr;
    return i;
}

// The new start of the view on one axis. Example: view 0, size 640, border 100, speed 8, target
// 600, room 2000. 600 + 100 passes 640, so the view wants to start at 60; the room limits allow
// that, and the speed cuts the move to 8.
float Camera_FollowAxis(float view, float size, float border, float speed, float p, float roomSize) {
    float n;
    // Two borders that fill the view leave no free zone between them, so the target is simply
    // centred.
    if (2.0f * border >= size)
        n = p - size / 2.0f;
    else if (view > p - border)
        n = p - border;
    else if (p + border > view + size)
        n = p + border - size;
    else
        n = view;
    n = std::max(0.0f, n);
    // Runs after the limit at 0 and so wins over it: a view of 640 in a room of 500 starts at
    // -140.
    if (n + size > roomSize) n = roomSize - size;
    // A negative speed means no limit, and 0 holds the view still. The cut comes last, so one call
    // never moves the view further than the speed, even back into the room.
    if (speed >= 0.0f) {
        if (view > n && view - n > speed) n = view - speed;
        if (n > view && n - view > speed) n = view + speed;
    }
    return n;
}

namespace {

int32_t g_DefaultCamera = -1;

}  // namespace

// ---- CCamera --------------------------------------------------------------------------

CCamera::CCamera() {
    Matrix_Identity(m_proj);
    Matrix_Identity(m_view);
    Zero(m_viewProj);
    Matrix_Identity(m_invProj);
    Matrix_Identity(m_invView);
    Zero(m_invViewProj);
}

// Must follow every change of m_view or m_proj, as the two setters do; otherwise culling and mouse
// mapping would use old products.
void CCamera::UpdateDerived() {
    Matrix_Multiply(m_viewProj, m_view, m_proj);
    InverseOf(m_invViewProj, m_viewProj);
    const float* p = m_proj;
    const float* v = m_view;
    // True when the projection does not mix the axes or divide by depth, and the view leaves x and
    // y independent of nothing but each other: no tilt out of the plane.
    m_is2D = p[1] == 0 && p[2] == 0 && p[4] == 0 && p[6] == 0 && p[8] == 0 && p[9] == 0 && p[11] == 0 && v[2] == 0 &&
             v[6] == 0;
}

void CCamera::SetViewMat(const float m[16]) {
    Copy(m_view, m);
    InverseOf(m_invView, m);
    UpdateDerived();
}

void CCamera::SetProjMat(const float m[16]) {
    Copy(m_proj, m);
    InverseOf(m_invProj, m);
    UpdateDerived();
}

void CCamera::BuildOrthoView(float cx, float cy) {
    // The factor is minus pi / 180: the angle is in degrees and turned the other way. At angle 0
    // the up vector is (0, 1); at 90 it is (-1, 0).
    const float r = m_angle * -0.017453292f;
    // The eye stands 16000 before the plane z = 0. With near and far planes at 1 and 32000, depths
    // from -15999 to 16000 are in view.
    const float eye[3] = {cx, cy, -16000.0f};
    const float at[3] = {cx, cy, 0.0f};
    const float up[3] = {std::sin(r), std::cos(r), 0.0f};
    float view[16], proj[16];
    Matrix_LookAt(view, eye, at, up);
    Matrix_Ortho(proj, m_viewWidth, m_viewHeight, 1.0f, 32000.0f);
    SetViewMat(view);
    SetProjMat(proj);
    // Cleared last: the matrices now agree with the view rectangle and angle, and Apply and Update
    // need not build them again.
    m_dirty = false;
}

void CCamera::BuildPerspectiveView(float cx, float cy) {
    const float r = m_angle * -0.017453292f;
    // The distance to the plane z = 0 follows the view width, so a wider view moves the eye back.
    const float eye[3] = {cx, cy, -m_viewWidth};
    const float at[3] = {cx, cy, 0.0f};
    const float up[3] = {std::sin(r), std::cos(r), 0.0f};
    float view[16], proj[16];
    Matrix_LookAt(view, eye, at, up);
    Matrix_Perspective(proj, 1.0f, -(m_viewHeight / m_viewWidth), 1.0f, 32000.0f);
    SetViewMat(view);
    SetProjMat(proj);
    m_dirty = false;
}

void CCamera::BuildAroundCentre(float cx, float cy) {
    // Element 11 is 0 for a parallel projection. Testing the current matrix keeps the camera's
    // kind when it is rebuilt after a move.
    if (m_proj[11] != 0)
        BuildPerspectiveView(cx, cy);
    else
        BuildOrthoView(cx, cy);
}

// The view rectangle is kept by its top left corner and the builders want its centre: x 100 with
// width 640 gives 420.
void CCamera::RebuildMatrices() { BuildAroundCentre(m_viewX + 0.5f * m_viewWidth, m_viewY + 0.5f * m_viewHeight); }

void CCamera::Apply() {
    // Comes first, because everything below reads the matrices and not the view fields.
    if (m_dirty) RebuildMatrices();
    float x, y, w, h, angle;
    if (m_proj[11] == 0) {
        // The view area is read back from the matrices, so a camera set
        // from script matrices still culls and maps the mouse correctly.
        auto transform = [this](float px, float py, float out[3]) {
            const float* m = m_invViewProj;
            // Takes the clip point (px, py, 0, 1) back to the world. There is no division by w,
            // which fits the parallel projections of this branch.
            for (int c = 0; c < 3; ++c) out[c] = px * m[c] + py * m[4 + c] + m[12 + c];
        };
        float l[3], r[3], t[3], b[3];
        // The four points are the middles of the edges of the view. Their distances give width and
        // height even when the camera is turned.
        transform(-1, 0, l);
        transform(1, 0, r);
        transform(0, 1, t);
        transform(0, -1, b);
        auto length = [](const float a[3], const float c[3]) {
            const float dx = c[0] - a[0], dy = c[1] - a[1], dz = c[2] - a[2];
            const float sq = dx * dx + dy * dy + dz * dz;
            return sq > 0 ? std::sqrt(sq) : 0.0f;
        };
        w = length(l, r);
        h = length(b, t);
        // The translation of the inverse view is the eye, which lies over the centre. With the eye
        // at 320 and width 640, x is 0.
        x = m_invView[12] - w / 2;
        y = m_invView[13] - h / 2;
        angle = 0;
        if (h > 0) {
            const float dx = (t[0] - b[0]) / h;
            // Rounding can push the ratio just past 1, where acos would give NaN.
            const float c = std::clamp((t[1] - b[1]) / h, -1.0f, 1.0f);
            float a = std::acos(c);
            // acos only covers half a turn, so the sign of dx picks the half. A top direction of
            // (-1, 0) gives 90 degrees, and dx below 0 makes it 270.
            if (dx < 0) a = 2 * kPi - a;
            angle = a / (2 * kPi) * 360.0f;
        }
    } else {
        x = y = 0;
        angle = 0;
        // A perspective view has no plain rectangle, so the whole room counts as visible, or a 1
        // by 1 area when there is no room.
        w = h = 1;
        if (Run_Room) {
            w = static_cast<float>(Run_Room->fields.width);
            h = static_cast<float>(Run_Room->fields.height);
        }
    }
    Graphics_SetViewBounds(x, y, w, h, angle);
    float flip[16];
    Matrix_Identity(flip);
    // Turns clip y over in the projection that goes to the backend. m_proj stays unturned, and so
    // do the bounds worked out above.
    flip[5] = -1;
    float proj[16];
    Matrix_Multiply(proj, m_proj, flip);
    GR_SetMatrices(nullptr, m_view, proj);
}

void CCamera::Update() {
    // An update script replaces the following altogether; the target is not looked at while one is
    // set.
    if (m_updateScript != -1) {
        RunScript(m_updateScript);
    } else if (m_target >= 0) {
        if (CInstance* i = Camera_FollowedInstance(m_target)) {
            if (i->m_instFlags & INSTANCE_BBOX_DIRTY) i->ComputeBoundingBox(true);
            // Whole positions keep the view from shifting by fractions of a pixel as the target
            // moves.
            const float px = std::floor(i->i_x), py = std::floor(i->i_y);
            const float roomW = Run_Room ? static_cast<float>(Run_Room->fields.width) : 0.0f;
            const float roomH = Run_Room ? static_cast<float>(Run_Room->fields.height) : 0.0f;
            const float nx = Camera_FollowAxis(m_viewX, m_viewWidth, m_borderX, m_speedX, px, roomW);
            const float ny = Camera_FollowAxis(m_viewY, m_viewHeight, m_borderY, m_speedY, py, roomH);
            m_viewX = nx;
            m_viewY = ny;
            // Leaves the camera clean, so the check at the end has work only when nothing was
            // followed or a script changed the view.
            BuildAroundCentre(nx + m_viewWidth / 2, ny + m_viewHeight / 2);
        }
    }
    if (m_dirty) RebuildMatrices();
}

void CCamera::RunScript(int32_t script) {
    if (script == -1) return;
    CurrentEvent saved = Event_Current();
    CurrentEvent now = saved;
    // The script sees the camera's id as the current event's object. The saved event is put back
    // afterwards, since this may run in the middle of another event.
    now.object = m_id;
    Event_SetCurrent(now);
    // The manager's instance exists only between PrepareForRoom and FreeRoomCameras. Outside that
    // time it is null and the script is not run.
    CInstance* self = Header().objectModel ? Script_GlobalScope() : Camera_Manager().ScriptInstance();
    if (self) {
        KXValue result;
        KXValue_SetReal(&result, 0);
        Script_Execute(script, self, self, 0, &result, nullptr);
        KXValue_Free(&result);
    }
    Event_SetCurrent(saved);
}

// Takes the matrices, rectangle and angle. The id, target, borders, speeds and scripts stay this
// camera's own.
void CCamera::CopyView(const CCamera& o) {
    Copy(m_proj, o.m_proj);
    Copy(m_view, o.m_view);
    Copy(m_viewProj, o.m_viewProj);
    Copy(m_invProj, o.m_invProj);
    Copy(m_invView, o.m_invView);
    Copy(m_invViewProj, o.m_invViewProj);
    m_viewX = o.m_viewX;
    m_viewY = o.m_viewY;
    m_viewWidth = o.m_viewWidth;
    m_viewHeight = o.m_viewHeight;
    m_angle = o.m_angle;
}

// ---- CCameraManager --------------------------------------------------------------------

CCameraManager::CCameraManager() { m_table.resize(1); }

int32_t CCameraManager::FreeSlot() {
    const int32_t capacity = Capacity();
    for (int32_t s = std::max(m_searchStart, 0); s < capacity; ++s)
        if (!m_table[static_cast<size_t>(s)]) return s;
    m_table.resize(static_cast<size_t>(capacity) * 2);
    // The old capacity is the first new slot: a full table of 4 grows to 8 and gives slot 4.
    return capacity;
}

CCamera* CCameraManager::CreateCamera() {
    const int32_t slot = FreeSlot();
    m_table[static_cast<size_t>(slot)] = std::make_unique<CCamera>();
    CCamera* c = m_table[static_cast<size_t>(slot)].get();
    // The id is the slot number, so an id can be used again once its camera is destroyed.
    c->m_id = slot;
    m_lastFound = slot;
    return c;
}

void CCameraManager::AddCamera(std::unique_ptr<CCamera> camera, int32_t slot) {
    if (!camera) return;
    // -1 asks for a free slot. Other negative numbers are refused, and the camera, owned by this
    // call, is freed on return.
    if (slot == -1) {
        slot = FreeSlot();
        m_lastFound = slot;
    } else if (slot < 0) {
        return;
    } else if (slot >= Capacity()) {
        const int32_t old = Capacity();
        // At least doubles the table. From capacity 8, slot 10 gives 16 slots and slot 20 gives
        // 36.
        m_table.resize(static_cast<size_t>(slot >= 2 * old ? slot + 16 : 2 * old));
    }
    // Goes through DestroyCamera so that the active and cached pointers to the old camera are
    // cleared too.
    if (m_table[static_cast<size_t>(slot)]) DestroyCamera(m_table[static_cast<size_t>(slot)]->m_id);
    camera->m_id = slot;
    m_table[static_cast<size_t>(slot)] = std::move(camera);
}

int32_t CCameraManager::FindIndex(int32_t id) {
    if (id == -1) return -1;
    // The last hit is tried first, and its id is compared again because the slot may have changed
    // since.
    if (m_lastFound >= 0 && m_lastFound < Capacity()) {
        const CCamera* c = m_table[static_cast<size_t>(m_lastFound)].get();
        if (c && c->m_id == id) return m_lastFound;
    }
    for (int32_t s = 0; s < Capacity(); ++s) {
        const CCamera* c = m_table[static_cast<size_t>(s)].get();
        if (c && c->m_id == id) {
            m_lastFound = s;
            return s;
        }
    }
    return -1;
}

CCamera* CCameraManager::GetCamera(int32_t id) {
    if (m_lastFound >= 0 && m_lastFound < Capacity()) {
        CCamera* c = m_table[static_cast<size_t>(m_lastFound)].get();
        if (c && c->m_id == id) return c;
    }
    // The cache holds the default camera and those of the room's views, so the usual lookups need
    // no walk over the table.
    for (CCamera* c : m_cache)
        if (c && c->m_id == id) return c;
    if (id == -1) return nullptr;
    const int32_t slot = FindIndex(id);
    return slot >= 0 ? m_table[static_cast<size_t>(slot)].get() : nullptr;
}

CCamera* CCameraManager::CloneCamera(int32_t id) {
    CCamera* source = GetCamera(id);
    if (!source) return nullptr;
    // May grow the table, but source stays valid: the table holds owning pointers, and the cameras
    // themselves do not move.
    CCamera* c = CreateCamera();
    c->m_viewX = source->m_viewX;
    c->m_viewY = source->m_viewY;
    c->m_viewWidth = source->m_viewWidth;
    c->m_viewHeight = source->m_viewHeight;
    c->m_speedX = source->m_speedX;
    c->m_speedY = source->m_speedY;
    c->m_borderX = source->m_borderX;
    c->m_borderY = source->m_borderY;
    c->m_angle = source->m_angle;
    c->m_target = source->m_target;
    c->m_beginScript = source->m_beginScript;
    c->m_endScript = source->m_endScript;
    c->m_updateScript = source->m_updateScript;
    // The setters also work out the inverses and products, so those need no copying.
    c->SetViewMat(source->m_view);
    c->SetProjMat(source->m_proj);
    // Marks the clone for FreeRoomCameras; cameras without the mark outlive the room.
    c->m_roomCopy = true;
    c->m_keptWithRoom = source->m_keptWithRoom;
    return c;
}

CCamera* CCameraManager::CreateFromRoomView(const RoomViewRecord* v) {
    if (!v) return nullptr;
    CCamera* c = CreateCamera();
    c->m_viewX = static_cast<float>(v->x);
    c->m_viewY = static_cast<float>(v->y);
    c->m_viewWidth = static_cast<float>(v->width);
    c->m_viewHeight = static_cast<float>(v->height);
    c->m_speedX = static_cast<float>(v->speedX);
    c->m_speedY = static_cast<float>(v->speedY);
    c->m_borderX = static_cast<float>(v->borderX);
    c->m_borderY = static_cast<float>(v->borderY);
    c->m_angle = 0;
    c->m_target = v->object;
    c->BuildOrthoView(c->m_viewX + 0.5f * c->m_viewWidth, c->m_viewY + 0.5f * c->m_viewHeight);
    return c;
}

void CCameraManager::DestroyCamera(int32_t id) {
    const int32_t slot = FindIndex(id);
    if (slot < 0) return;
    CCamera* c = m_table[static_cast<size_t>(slot)].get();
    // The active and cached pointers do not own the camera, so they are cleared before it is
    // freed.
    if (m_active == c) m_active = nullptr;
    for (CCamera*& e : m_cache)
        if (e == c) e = nullptr;
    m_table[static_cast<size_t>(slot)].reset();
    if (m_lastFound == slot) m_lastFound = -1;
}

void CCameraManager::DestroyAll() {
    for (auto& c : m_table) c.reset();
    std::fill(std::begin(m_cache), std::end(m_cache), nullptr);
    m_active = nullptr;
    m_lastFound = -1;
}

void CCameraManager::PrepareForRoom(const CRoom* room) {
    // Made once and kept until FreeRoomCameras, as the self of camera scripts.
    if (!m_scriptInstance) m_scriptInstance = std::make_unique<CInstance>(0.0f, 0.0f, 0, -1, false);
    const int32_t slot = FindIndex(g_DefaultCamera);
    // Entry 0 is the default camera, and view v is at v + 1. The pointers are taken from the ids
    // now, so this must run again after a room's camera ids change.
    m_cache[0] = slot >= 0 ? m_table[static_cast<size_t>(slot)].get() : nullptr;
    for (int v = 0; v < kRoomViewCount; ++v) {
        const int32_t id = room ? room->fields.views[v].cameraId : -1;
        const int32_t s = id == -1 ? -1 : FindIndex(id);
        m_cache[v + 1] = s >= 0 ? m_table[static_cast<size_t>(s)].get() : nullptr;
    }
}

void CCameraManager::FreeRoomCameras() {
    m_scriptInstance.reset();
    for (int32_t s = std::max(m_searchStart, 0); s < Capacity(); ++s) {
        CCamera* c = m_table[static_cast<size_t>(s)].get();
        // Frees room copies only, and not those kept for a persistent room. DestroyCamera empties
        // slots without shrinking the table, so the loop can go on.
        if (c && c->m_roomCopy && !c->m_keptWithRoom) DestroyCamera(c->m_id);
    }
    std::fill(std::begin(m_cache), std::end(m_cache), nullptr);
}

// ---- the run's cameras ---------------------------------------------------------------------

CCameraManager& Camera_Manager() {
    static CCameraManager manager;
    return manager;
}

int32_t& Camera_DefaultId() { return g_DefaultCamera; }

void Camera_Shutdown() {
    // Replacing the manager frees its cameras and its script instance.
    Camera_Manager() = CCameraManager();
    g_DefaultCamera = -1;
}

void Camera_CreateGameCameras() {
    CCameraManager& m = Camera_Manager();
    // The table is emptied and the search start set to 0 before the first camera, which therefore
    // gets slot 0 as the default.
    m.DestroyAll();
    m.SetSearchStart(0);
    g_DefaultCamera = m.CreateCamera()->m_id;
    for (int32_t r = 0; r < Room_Count(); ++r) {
        CRoom* room = Room_Data(r);
        if (!room) continue;
        for (CRoomView& v : room->fields.views) {
            RoomViewRecord rec;
            // The view rectangle is the game file's: out-of-range values
            // convert as the conversion instruction does.
            rec.x = FloatToInt32(v.xview);
            rec.y = FloatToInt32(v.yview);
            rec.width = FloatToInt32(v.wview);
            rec.height = FloatToInt32(v.hview);
            rec.borderX = v.hborder;
            rec.borderY = v.vborder;
            rec.speedX = v.hspeed;
            rec.speedY = v.vspeed;
            rec.object = v.object;
            v.cameraId = m.CreateFromRoomView(&rec)->m_id;
        }
    }
    // Later searches start at the last game camera, so room copies go after the game's own and
    // FreeRoomCameras need not look at the earlier slots.
    m.SetSearchStart(m.LastFound());
}

// Gives the running room its own cameras, so moving them leaves the stored room's untouched. A
// view without a source camera gets -1.
void Camera_CloneRoomViews(CRoom* running, const CRoom* stored) {
    if (!running) return;
    CCameraManager& m = Camera_Manager();
    for (int v = 0; v < kRoomViewCount; ++v) {
        CCamera* c = stored ? m.CloneCamera(stored->fields.views[v].cameraId) : nullptr;
        running->fields.views[v].cameraId = c ? c->m_id : -1;
    }
}

void Camera_EndRoom(CRoom* room) {
    if (!room) return;
    CCameraManager& m = Camera_Manager();
    for (const CRoomView& v : room->fields.views)
        if (v.cameraId != -1)
            if (CCamera* c = m.GetCamera(v.cameraId)) c->m_keptWithRoom = room->fields.persistent != 0;
    m.FreeRoomCameras();
}

bool Camera_Matrices(int32_t id, float viewProj[16], float invViewProj[16]) {
    CCamera* c = Camera_Manager().GetCamera(id);
    if (!c) return false;
    // Brings the matrices up to date first, as Apply does. With an unknown id both outputs are
    // left untouched.
    if (c->IsDirty()) c->RebuildMatrices();
    Copy(viewProj, c->m_viewProj);
    Copy(invViewProj, c->m_invViewProj);
    return true;
}

// ---- colour helpers ----------------------------------------------------------------------------
