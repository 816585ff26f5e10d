// The event passes of the frame step: step (begin, normal, end), alarms,
// time lines, the geometric other events and the asynchronous events. Each
// pass advances the event stamp first and leaves out instances made during
// the pass.
#include <algorithm>
#include <cmath>
#include "platform/profile_hooks.h"

#include "platform/request_context.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/timeline.h"
#include "values/host_calls.h"
#include "world/values_services.h"
#include "vm/builtins/variable_host.h"
#include "world/camera.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_host.h"
#include "world/world_internal.h"
#include "ds/ds_helpers.h"

namespace {

// Each pass takes the current value and leaves the counter one higher. If a pass takes 7, an
// instance made while it runs copies 8, and comparing that with 7 lets World_TakesPart leave it
// out.
int64_t g_EventStamp = 0;

// Calls fn(instance) for every taking-part instance of every object that has
// the event (type, subtype). The next node is read before the event runs.
template <class F>
void ForEachInstanceWithEvent(int type, int subtype, int64_t before, F&& fn) {
    // The check is made as each instance is reached, not once at the start, so it sees changes
    // made by events that ran earlier in the same pass.
    Object_ForEachEventInstance(type, subtype, [&](CInstance* inst) {
        if (World_TakesPart(inst, before)) fn(inst);
    });
}

// The bounding box is read fresh: a moved or re-shaped instance marks it stale.
const int32_t* FreshBoundingBox(CInstance* inst) {
    // Without the host hook the stored box is returned as it is, even when marked stale. The
    // result points into the instance, so it changes with any later recomputation.
    if (VariableHost().computeBoundingBox && (inst->m_instFlags & INSTANCE_BBOX_DIRTY))
        VariableHost().computeBoundingBox(inst);
    return inst->i_bbox;
}

// The frame count is thrown away; only whether either lookup succeeds matters. Callers use this to
// choose between testing the box and testing the bare position.
bool HasSpriteOrMask(const CInstance* inst) {
    int32_t frames = 0;
    return Host_SpriteFrameCount(inst->i_spriteindex, &frames) || Host_SpriteFrameCount(inst->i_maskindex, &frames);
}

// The end index is left out in both directions: ascending 2 to 5 runs 2, 3, 4, and descending 5 to
// 2 runs 5, 4, 3. Equal indexes run nothing.
void RunMoments(CInstance* inst, int timeline, int from, int to, bool ascending) {
    if (ascending) {
        for (int m = from; m < to; ++m) Event_PerformTimelineMoment(inst, inst, timeline, m);
    } else {
        for (int m = from; m > to; --m) Event_PerformTimelineMoment(inst, inst, timeline, m);
    }
}

// The event fires once per departure. INSTANCE_OUTSIDE_ROOM remembers that the instance was
// already outside, and coming back clears it so that the next exit fires again. The comparisons
// are strict: in a room 640 wide, a box whose left side is 640 is still inside and one at 641 is
// outside.
void OutsideRoomPass() {
    const int64_t before = Run_AdvanceEventStamp();
    const float w = static_cast<float>(Run_Room->fields.width);
    const float h = static_cast<float>(Run_Room->fields.height);
    ForEachInstanceWithEvent(EV_OTHER, 0, before, [&](CInstance* inst) {
        bool outside;
        if (!HasSpriteOrMask(inst)) {
            outside = inst->i_x < 0 || inst->i_x > w || inst->i_y < 0 || inst->i_y > h;
        } else {
            const int32_t* bb = FreshBoundingBox(inst);
            outside = bb[2] < 0 || bb[0] > w || bb[3] < 0 || bb[1] > h;
        }
        if (outside) {
            if (!(inst->m_instFlags & INSTANCE_OUTSIDE_ROOM)) Event_Perform(inst, inst, EV_OTHER, 0);
            inst->m_instFlags |= INSTANCE_OUTSIDE_ROOM;
        } else {
            inst->m_instFlags &= ~INSTANCE_OUTSIDE_ROOM;
        }
    });
}

// Nothing is remembered here, so the event repeats on every step while the condition holds. In a
// room 640 wide, a box from 630 to 650 fires this event but not the outside one, while a box from
// 700 to 750 meets both conditions. Without a sprite or mask the test is the same point test as in
// the outside pass.
void IntersectBoundaryPass() {
    const int64_t before = Run_AdvanceEventStamp();
    const float w = static_cast<float>(Run_Room->fields.width);
    const float h = static_cast<float>(Run_Room->fields.height);
    ForEachInstanceWithEvent(EV_OTHER, 1, before, [&](CInstance* inst) {
        bool crosses;
        if (!HasSpriteOrMask(inst)) {
            crosses = inst->i_x < 0 || inst->i_x > w || inst->i_y < 0 || inst->i_y > h;
        } else {
            const int32_t* bb = FreshBoundingBox(inst);
            crosses = bb[0] < 0 || bb[2] > w || bb[1] < 0 || bb[3] > h;
        }
        if (crosses) Event_Perform(inst, inst, EV_OTHER, 1);
    });
}

// A view's area for the view events: an integer box and, for a rotated or
// camera view, the four corners of the true (possibly turned) rectangle.
// An angle slot of exactly 0 means the box alone decides.
struct ViewArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    float angle = 0;
    float cx[4] = {}, cy[4] = {};
    // Stays false for a view that is not visible, and both view passes then skip the entry.
    bool used = false;

    // 1, or -1 when the corners run the other way round (a camera whose
    // projection does not turn y downwards).
    float orientation = 1;

    // Negative on the inside of edge i for every point of the view.
    float Side(int i, float px, float py) const {
        // The cross product of the edge and the vector to the point; masking with 3 joins corner 3
        // back to corner 0. For an edge from (0,100) to (200,100), the point (50,40) gives 200 *
        // (40 - 100) = -12000, inside, and (50,120) gives +4000, outside.
        const int j = (i + 1) & 3;
        const float ex = cx[j] - cx[i];
        const float ey = cy[j] - cy[i];
        return orientation * (ex * (py - cy[i]) - ey * (px - cx[i]));
    }
    // The average of the corners lies inside the rectangle, so a positive side there means the
    // corners run the other way and the sign must be flipped. The corners must be filled in first.
    void Orient() {
        const float mx = (cx[0] + cx[1] + cx[2] + cx[3]) / 4;
        const float my = (cy[0] + cy[1] + cy[2] + cy[3]) / 4;
        if (Side(0, mx, my) > 0) orientation = -1;
    }
    // The casts truncate toward zero, so 10.9 becomes 10 and -3.7 becomes -3. For a turned view
    // this box is larger than the view itself and serves only as a first test before the edges.
    void BoxFromCorners() {
        float x0 = cx[0], x1 = cx[0], y0 = cy[0], y1 = cy[0];
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, cx[i]);
            x1 = std::max(x1, cx[i]);
            y0 = std::min(y0, cy[i]);
            y1 = std::max(y1, cy[i]);
        }
        left = static_cast<int>(x0);
        top = static_cast<int>(y0);
        right = static_cast<int>(x1);
        bottom = static_cast<int>(y1);
    }
};

ViewArea CameraViewArea(const CRoomView& v) {
    ViewArea a;
    CCamera* camera = Camera_Manager().GetCamera(v.cameraId);
    // Without a camera the default area is returned, with every side 0 and angle 0; ViewPasses
    // still marks it as used.
    if (!camera) return a;
    // A changed camera has to be updated first, or the inverse matrix read next would describe its
    // earlier state.
    if (camera->IsDirty()) camera->Update();
    const float* m = camera->InvViewProjMat();
    static constexpr float kU[4] = {-1, 1, 1, -1};
    static constexpr float kV[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        // Takes the corners of the -1 to 1 view square back to room coordinates. With m[0] = 320,
        // m[4] = 0 and m[12] = 320, u = -1 gives x = 0 and u = 1 gives x = 640. No division by w
        // is made.
        a.cx[i] = kU[i] * m[0] + kV[i] * m[4] + m[12];
        a.cy[i] = kU[i] * m[1] + kV[i] * m[5] + m[13];
    }
    a.BoxFromCorners();
    a.Orient();
    // Only a non-zero marker that switches on the edge tests; its size is never used as an angle.
    a.angle = -1.0f;
    return a;
}

ViewArea LegacyViewArea(const CRoomView& v) {
    ViewArea a;
    // An unturned view needs no corners. Its sides are rounded to the nearest integer, not
    // truncated as in BoxFromCorners, and the angle stays 0 so that the box alone decides.
    if (v.angle <= 0.0001f) {
        a.left = static_cast<int>(std::nearbyint(v.xview));
        a.top = static_cast<int>(std::nearbyint(v.yview));
        a.right = static_cast<int>(std::nearbyint(v.xview + v.wview));
        a.bottom = static_cast<int>(std::nearbyint(v.yview + v.hview));
        return a;
    }
    // Degrees to radians with the sign reversed, because y runs downwards. A 200 by 100 view at
    // (0,0) turned by 90 has centre (100,50), c about 0 and s = -1, which puts the corners at
    // about (50,-50), (50,150), (150,150) and (150,-50). Corner 0 is the bottom left of the
    // unturned view, and this order makes Side negative inside without a call to Orient.
    const double rad = static_cast<double>(v.angle * -0.017453292f);
    const float c = static_cast<float>(std::cos(rad));
    const float s = static_cast<float>(std::sin(rad));
    const float hw = v.wview / 2, hh = v.hview / 2;
    const float mx = v.xview + hw, my = v.yview + hh;
    a.cx[0] = mx - hw * c + hh * s;
    a.cy[0] = my + hw * s + hh * c;
    a.cx[1] = mx + hw * c + hh * s;
    a.cy[1] = my - hw * s + hh * c;
    a.cx[2] = mx + hw * c - hh * s;
    a.cy[2] = my - hw * s - hh * c;
    a.cx[3] = mx - hw * c - hh * s;
    a.cy[3] = my + hw * s - hh * c;
    a.BoxFromCorners();
    a.angle = v.angle;
    return a;
}

bool BoxOutsideArea(const int32_t* bb, const ViewArea& a) {
    return bb[2] < a.left || bb[0] > a.right || bb[3] < a.top || bb[1] > a.bottom;
}

// The cheap box test comes first, and the edges are tried only for an area with a non-zero angle.
// A point exactly on a side of the box is inside, but one exactly on a turned edge counts as
// outside.
bool OutsideView(CInstance* inst, const ViewArea& a) {
    if (!HasSpriteOrMask(inst)) {
        const float px = inst->i_x, py = inst->i_y;
        if (px < a.left || px > a.right || py < a.top || py > a.bottom) return true;
        if (a.angle == 0.0f) return false;
        for (int i = 0; i < 4; ++i)
            if (a.Side(i, px, py) >= 0) return true;
        return false;
    }
    const int32_t* bb = FreshBoundingBox(inst);
    if (BoxOutsideArea(bb, a)) return true;
    if (a.angle == 0.0f) return false;
    const float qx[4] = {float(bb[0]), float(bb[2]), float(bb[2]), float(bb[0])};
    const float qy[4] = {float(bb[1]), float(bb[1]), float(bb[3]), float(bb[3])};
    // Two rectangles are apart when one side of either has the other wholly beyond it. The box
    // test above covered the sides of the instance's box; this loop covers the four sides of the
    // view. Corners outside different edges are not enough, since the box may still cut across the
    // view.
    for (int i = 0; i < 4; ++i) {
        bool allOut = true;
        for (int j = 0; j < 4 && allOut; ++j) allOut = a.Side(i, qx[j], qy[j]) >= 0;
        if (allOut) return true;
    }
    return false;
}

// True when the box overlaps the view but is not wholly within it. For an unturned view from 0 to
// 640, a box from 630 to 650 crosses and one from 100 to 200 does not. Touching counts too: a
// right side of exactly 640 crosses.
bool CrossesViewBoundary(CInstance* inst, const ViewArea& a) {
    const int32_t* bb = FreshBoundingBox(inst);
    if (BoxOutsideArea(bb, a)) return false;
    if (a.angle == 0.0f) return bb[2] >= a.right || bb[0] <= a.left || bb[3] >= a.bottom || bb[1] <= a.top;
    const float qx[4] = {float(bb[0]), float(bb[2]), float(bb[2]), float(bb[0])};
    const float qy[4] = {float(bb[1]), float(bb[1]), float(bb[3]), float(bb[3])};
    bool anyPositive = false;
    for (int i = 0; i < 4; ++i) {
        bool anyInside = false;
        for (int j = 0; j < 4; ++j) {
            const float side = a.Side(i, qx[j], qy[j]);
            anyInside = anyInside || side < 0;
            anyPositive = anyPositive || side > 0;
        }
        // Every corner is on or beyond this one edge, so the box is outside the view and crosses
        // nothing.
        if (!anyInside) return false;
    }
    // With no corner strictly beyond any edge, the whole box lies within the view and there is no
    // crossing.
    return anyPositive;
}

void ViewPasses() {
    if (!Run_Room->fields.viewsEnabled) return;
    // All areas are worked out before the first event, so a script that moves a view or camera
    // does not change the tests for the rest of this step.
    ViewArea areas[kRoomViewCount];
    for (int k = 0; k < kRoomViewCount; ++k) {
        const CRoomView& v = Run_Room->fields.views[k];
        if (!v.visible) continue;
        areas[k] = Header().version2 ? CameraViewArea(v) : LegacyViewArea(v);
        areas[k].used = true;
    }
    int64_t before = Run_AdvanceEventStamp();
    for (int k = 0; k < kRoomViewCount; ++k) {
        if (!areas[k].used) continue;
        const ViewArea& a = areas[k];
        // Subtype 40 + k belongs to view k, so view 2 raises 42. Unlike leaving the room, this is
        // not remembered and fires on every step spent outside the view.
        ForEachInstanceWithEvent(EV_OTHER, 40 + k, before, [&](CInstance* inst) {
            if (OutsideView(inst, a)) Event_Perform(inst, inst, EV_OTHER, 40 + k);
        });
    }
    // A second stamp starts a new pass, so an instance made by one of the outside-view events
    // above is no longer too new for the boundary events.
    before = Run_AdvanceEventStamp();
    for (int k = 0; k < kRoomViewCount; ++k) {
        if (!areas[k].used) continue;
        const ViewArea& a = areas[k];
        ForEachInstanceWithEvent(EV_OTHER, 50 + k, before, [&](CInstance* inst) {
            // Boundary events need a sprite or mask, because a bare position has no extent that
            // could cross an edge.
            if (HasSpriteOrMask(inst) && CrossesViewBoundary(inst, a)) Event_Perform(inst, inst, EV_OTHER, 50 + k);
        });
    }
}

}  // namespace

// The counter new instances copy (read by the values module at construction).
int64_t CollisionTree_QueryCounter() { return g_EventStamp; }

// Returns the value before the increment; callers keep it as the limit for their pass.
int64_t Run_AdvanceEventStamp() { return g_EventStamp++; }

void Run_StepEvent(StepKind step) {
    const ProfileScope profile(ProfileSection::HandleStep);
    const int kind = static_cast<int>(step);
    const int64_t before = Run_AdvanceEventStamp();
    // The step event is found once per object; an instance whose object
    // changed since the lists were made runs its new object's event.
    Object_ForEachEventInstanceFound(EV_STEP, kind, [&](CInstance* inst, int objectIndex, CEvent* ev) {
        if (!World_TakesPart(inst, before)) return;
        if (inst->i_objindex == objectIndex)
            Event_PerformFound(inst, inst, ev, EV_STEP, kind);
        else
            Event_Perform(inst, inst, EV_STEP, kind);
    });
}

// Only instances whose object has an event for the alarm are visited, so an alarm without an event
// does not count down. One stamp covers all alarms, so an instance made by one alarm's event waits
// until the next pass. Alarms go in ascending order: an event of alarm 2 that sets alarm 5 to 1
// can see it fire in this same pass.
void Run_AlarmEvents() {
    const ProfileScope profile(ProfileSection::HandleAlarm);
    const int64_t before = Run_AdvanceEventStamp();
    for (int a = 0; a < INSTANCE_ALARM_COUNT; ++a) {
        ForEachInstanceWithEvent(EV_ALARM, a, before, [a](CInstance* inst) {
            // An alarm set to 3 goes 2, 1, 0 and fires on the third pass. On the next pass the 0
            // becomes -1, which is off and does not fire, so an alarm set directly to 0 never
            // fires.
            int32_t v = inst->GetAlarm(a);
            if (v >= 0) {
                --v;
                inst->SetAlarm(a, v);
            }
            if (inst->GetAlarm(a) == 0) Event_Perform(inst, inst, EV_ALARM, a);
        });
    }
}

void Run_TimelineEvents() {
    if (!Run_Room) return;
    const int64_t before = Run_AdvanceEventStamp();
    for (CInstance* inst = Run_Room->active.first; inst;) {
        // Read before any moment runs, since the scripts may change the list.
        CInstance* next = inst->m_pNext;
        PathTimelineState* st = inst->m_pPathAndTimeline;
        CTimeLine* tl = st && st->timelineIndex >= 0 ? TimeLine_Data(st->timelineIndex) : nullptr;
        if (World_TakesPart(inst, before) && (inst->m_instFlags & INSTANCE_TIMELINE_RUNNING) && tl &&
            tl->GetMomentCount() > 0) {
            // Index, position and speed are copied before the moments run, so a script that
            // changes the speed affects the next step and not this one.
            const int index = st->timelineIndex;
            const float p = st->timelinePosition;
            const float s = st->timelineSpeed;
            const float q = st->timelinePositionPrevious;
            const bool loops = inst->m_instFlags & INSTANCE_TIMELINE_LOOP;
            const float lastTime = static_cast<float>(tl->GetMomentTime(tl->GetMomentCount() - 1));
            // At speed 0 the time line moves only when a script sets the position. The moments
            // from the previous position up to, but not including, the current one are run; if the
            // position has not moved, the range is empty.
            if (s == 0.0f) {
                RunMoments(inst, index, tl->FindMomentAtOrAfter(q), tl->FindMomentAtOrAfter(p), true);
                st = inst->m_pPathAndTimeline;
                st->timelinePositionPrevious = p;
                if (loops && st->timelinePosition > lastTime) st->timelinePosition = 0;
            } else if (s > 0.0f) {
                // Covers times from p up to but not including p + s. With p = 4, s = 1 and moments
                // at 4 and 5, only the one at 4 runs, and 5 is left for the next step.
                RunMoments(inst, index, tl->FindMomentAtOrAfter(p), tl->FindMomentAtOrAfter(p + s), true);
                // Fetched again because the moments' scripts have run since the pointer was first
                // read.
                st = inst->m_pPathAndTimeline;
                // The position advances only if no script moved it; a jump made by a moment is
                // kept as the starting point for the next step.
                if (st->timelinePosition == p) st->timelinePosition = p + s;
                st->timelinePositionPrevious = p;
                // The wrap needs a position past the last moment, not on it. With the last moment
                // at 10, a position of 10 stays so that this moment can run on the next step, and
                // 10.5 goes back to 0. Without looping the position simply keeps growing.
                if (loops && st->timelinePosition > lastTime) st->timelinePosition = 0;
            } else {
                // Backwards, the starting time is included and the end is not: p = 5 and s = -1
                // runs a moment at 5 and leaves one at 4 for the next step. A looping time line
                // that falls below 0 continues from the last moment's time.
                RunMoments(inst, index, tl->FindMomentAtOrBefore(p), tl->FindMomentAtOrBefore(p + s), false);
                st = inst->m_pPathAndTimeline;
                if (st->timelinePosition == p) st->timelinePosition = p + s;
                st->timelinePositionPrevious = p;
                if (loops && st->timelinePosition < 0) st->timelinePosition = lastTime;
            }
        }
        inst = next;
    }
}

void Run_OtherEvents() {
    // The passes below read the room's size and views without checking, so they must not start
    // without a room.
    if (!Run_Room) return;
    const ProfileScope profile(ProfileSection::HandleOther);
    OutsideRoomPass();
    IntersectBoundaryPass();
    ViewPasses();
}

namespace {

void DeliverAsyncEvent(int subtype) {
    const int64_t before = Run_AdvanceEventStamp();
    ForEachInstanceWithEvent(EV_OTHER, subtype, before, [subtype](CInstance* inst) {
        PerformEvent(inst, inst, inst->i_objindex, EV_OTHER, subtype);
    });
}

}  // namespace

void Run_AsyncEvent(int subtype) {
    // In-app purchase (66) and networking (68) events are performed by their
    // own modules (Run_PerformServiceEvent), never by the asynchronous pass.
    const bool delivered = (subtype >= 60 && subtype <= 64) || subtype == 67 || (subtype >= 69 && subtype <= 75);
    if (delivered) DeliverAsyncEvent(subtype);
}

// The map id is visible to scripts through asyncLoad only during delivery and is -1 afterwards.
// The subtype is not filtered here, which is how 66 and 68 get through; Run_PerformAsyncEvent does
// the same but goes through the filter. The map itself is not freed here.
void Run_PerformServiceEvent(int subtype, int mapId) {
    ScriptRunState& state = Run_GameState();
    state.asyncLoad = mapId;
    DeliverAsyncEvent(subtype);
    state.asyncLoad = -1;
}

int Run_HttpProgressMap(HTTP_REQ_CONTEXT* context, void*, int* outMapId) {
    *outMapId =
        DSMap_CreateWithPairs(5, "id", static_cast<double>(context->id), nullptr, "status", 1.0, nullptr, "url", 0.0,
                              context->url.c_str(), "contentLength", static_cast<double>(context->contentLength.load()),
                              nullptr, "sizeDownloaded", static_cast<double>(context->received.load()), nullptr);
    // The event subtype that goes with the map, one that Run_AsyncEvent lets through.
    return 62;
}

void Run_PerformAsyncEvent(int subtype, int mapId) {
    ScriptRunState& state = Run_GameState();
    state.asyncLoad = mapId;
    Run_AsyncEvent(subtype);
    state.asyncLoad = -1;
}

void Run_AsyncEvents() {
    // The list walk holds "HttpMutex" and then "DsMutex"; both are recursive,
    // so an event's script may take the ds lock again.
    if (World_Host().asyncServices) World_Host().asyncServices();
    // The pass object lives on the stack, so its two callbacks are meant for this one walk: one
    // builds a progress map and names its subtype, the other raises the event with a map id.
    AsyncEventPass pass;
    pass.progressMap = Run_HttpProgressMap;
    pass.raiseEvent = Run_PerformAsyncEvent;
    HttpContext_ServiceList(pass);
}
