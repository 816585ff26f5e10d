// The event passes of the frame step: step (begin, normal, end), alarms,
// time lines, the geometric other events and the asynchronous events. Each
// pass advances the event stamp first and leaves out instances made during
// the pass.
#include <cmath>
#include "platform/profile_hooks.h"

#include "platform/request_context.h"
#include "resources/event.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/timeline.h"
#include "values/host_calls.h"
#include "world/values_services.h"
#include "vm/builtins/variable_host.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_host.h"
#include "world/world_internal.h"
#include "ds/ds_helpers.h"

namespace {

int64_t g_EventStamp = 0;

// Calls fn(instance) for every taking-part instance of every object that has
// the event (type, subtype). The next node is read before the event runs.
template <class F>
void ForEachInstanceWithEvent(int type, int subtype, int64_t before, F&& fn) {
    Object_ForEachEventInstance(type, subtype, [&](CInstance* inst) {
        if (World_TakesPart(inst, before)) fn(inst);
    });
}

bool HasSpriteOrMask(const CInstance* inst) {
    int32_t frames = 0;
    return Host_SpriteFrameCount(inst->i_spriteindex, &frames) || Host_SpriteFrameCount(inst->i_maskindex, &frames);
}

void RunMoments(CInstance* inst, int timeline, int from, int to, bool ascending) {
    if (ascending) {
        for (int m = from; m < to; ++m) Event_PerformTimelineMoment(inst, inst, timeline, m);
    } else {
        for (int m = from; m > to; --m) Event_PerformTimelineMoment(inst, inst, timeline, m);
    }
}

void OutsideRoomPass() {
    const int64_t before = Run_AdvanceEventStamp();
    const float w = static_cast<float>(Run_Room->fields.width);
    const float h = static_cast<float>(Run_Room->fields.height);
    ForEachInstanceWithEvent(EV_OTHER, 0, before, [&](CInstance* inst) {
        bool outside;
        if (!HasSpriteOrMask(inst)) {
            outside = inst->i_x < 0 || inst->i_x > w || inst->i_y < 0 || inst->i_y > h;
        } else {
            if (VariableHost().computeBoundingBox && (inst->m_instFlags & INSTANCE_BBOX_DIRTY))
                VariableHost().computeBoundingBox(inst);
            outside = inst->i_bbox[2] < 0 || inst->i_bbox[0] > w || inst->i_bbox[3] < 0 || inst->i_bbox[1] > h;
        }
        if (outside) {
            if (!(inst->m_instFlags & INSTANCE_OUTSIDE_ROOM)) Event_Perform(inst, inst, EV_OTHER, 0);
            inst->m_instFlags |= INSTANCE_OUTSIDE_ROOM;
        } else {
            inst->m_instFlags &= ~INSTANCE_OUTSIDE_ROOM;
        }
    });
}

void IntersectBoundaryPass() {
    const int64_t before = Run_AdvanceEventStamp();
    const float w = static_cast<float>(Run_Room->fields.width);
    const float h = static_cast<float>(Run_Room->fields.height);
    ForEachInstanceWithEvent(EV_OTHER, 1, before, [&](CInstance* inst) {
        bool crosses;
        if (!HasSpriteOrMask(inst)) {
            crosses = inst->i_x < 0 || inst->i_x > w || inst->i_y < 0 || inst->i_y > h;
        } else {
            if (VariableHost().computeBoundingBox && (inst->m_instFlags & INSTANCE_BBOX_DIRTY))
                VariableHost().computeBoundingBox(inst);
            crosses = inst->i_bbox[0] < 0 || inst->i_bbox[2] > w || inst->i_bbox[1] < 0 || inst->i_bbox[3] > h;
        }
        if (crosses) Event_Perform(inst, inst, EV_OTHER, 1);
    });
}

// The view events of unrotated views of older games (rotated views and
// camera views join with the camera module).
void ViewPasses() {
    if (!Run_Room->fields.viewsEnabled) return;
    struct Box {
        int left, top, right, bottom;
        bool used;
    } boxes[kRoomViewCount] = {};
    for (int k = 0; k < kRoomViewCount; ++k) {
        const CRoomView& v = Run_Room->fields.views[k];
        if (!v.visible || v.angle > 0.0001f) continue;
        boxes[k] = {static_cast<int>(std::nearbyint(v.xview)), static_cast<int>(std::nearbyint(v.yview)),
                    static_cast<int>(std::nearbyint(v.xview + v.wview)),
                    static_cast<int>(std::nearbyint(v.yview + v.hview)), true};
    }
    int64_t before = Run_AdvanceEventStamp();
    for (int k = 0; k < kRoomViewCount; ++k) {
        if (!boxes[k].used) continue;
        const Box b = boxes[k];
        ForEachInstanceWithEvent(EV_OTHER, 40 + k, before, [&](CInstance* inst) {
            bool outside;
            if (!HasSpriteOrMask(inst)) {
                outside = inst->i_x < b.left || inst->i_x > b.right || inst->i_y < b.top || inst->i_y > b.bottom;
            } else {
                outside = inst->i_bbox[2] < b.left || inst->i_bbox[0] > b.right || inst->i_bbox[3] < b.top ||
                          inst->i_bbox[1] > b.bottom;
            }
            if (outside) Event_Perform(inst, inst, EV_OTHER, 40 + k);
        });
    }
    before = Run_AdvanceEventStamp();
    for (int k = 0; k < kRoomViewCount; ++k) {
        if (!boxes[k].used) continue;
        const Box b = boxes[k];
        ForEachInstanceWithEvent(EV_OTHER, 50 + k, before, [&](CInstance* inst) {
            if (!HasSpriteOrMask(inst)) return;
            const int32_t* bb = inst->i_bbox;
            if (bb[2] < b.left || bb[0] > b.right || bb[3] < b.top || bb[1] > b.bottom) return;
            if (bb[2] >= b.right || bb[0] <= b.left || bb[3] >= b.bottom || bb[1] <= b.top)
                Event_Perform(inst, inst, EV_OTHER, 50 + k);
        });
    }
}

}  // namespace

// The counter new instances copy (read by the values module at construction).
int64_t CollisionTree_QueryCounter() { return g_EventStamp; }

int64_t Run_EventStamp() { return g_EventStamp; }

int64_t Run_AdvanceEventStamp() { return g_EventStamp++; }

void Run_StepEvent(int kind) {
    const ProfileScope profile(ProfileSection::HandleStep);
    const int64_t before = Run_AdvanceEventStamp();
    ForEachInstanceWithEvent(EV_STEP, kind, before,
                             [kind](CInstance* inst) { Event_Perform(inst, inst, EV_STEP, kind); });
}

void Run_AlarmEvents() {
    const ProfileScope profile(ProfileSection::HandleAlarm);
    const int64_t before = Run_AdvanceEventStamp();
    for (int a = 0; a < INSTANCE_ALARM_COUNT; ++a) {
        ForEachInstanceWithEvent(EV_ALARM, a, before, [a](CInstance* inst) {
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
        CInstance* next = inst->m_pNext;
        PathTimelineState* st = inst->m_pPathAndTimeline;
        CTimeLine* tl = st && st->timelineIndex >= 0 ? TimeLine_Data(st->timelineIndex) : nullptr;
        if (World_TakesPart(inst, before) && (inst->m_instFlags & INSTANCE_TIMELINE_RUNNING) && tl &&
            tl->GetMomentCount() > 0) {
            const int index = st->timelineIndex;
            const float p = st->timelinePosition;
            const float s = st->timelineSpeed;
            const float q = st->timelinePositionPrevious;
            const bool loops = inst->m_instFlags & INSTANCE_TIMELINE_LOOP;
            const float lastTime = static_cast<float>(tl->GetMomentTime(tl->GetMomentCount() - 1));
            if (s == 0.0f) {
                RunMoments(inst, index, tl->FindMomentAtOrAfter(q), tl->FindMomentAtOrAfter(p), true);
                st = inst->m_pPathAndTimeline;
                st->timelinePositionPrevious = p;
                if (loops && st->timelinePosition > lastTime) st->timelinePosition = 0;
            } else if (s > 0.0f) {
                RunMoments(inst, index, tl->FindMomentAtOrAfter(p), tl->FindMomentAtOrAfter(p + s), true);
                st = inst->m_pPathAndTimeline;
                if (st->timelinePosition == p) st->timelinePosition = p + s;
                st->timelinePositionPrevious = p;
                if (loops && st->timelinePosition > lastTime) st->timelinePosition = 0;
            } else {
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
    if (!Run_Room) return;
    const ProfileScope profile(ProfileSection::HandleOther);
    OutsideRoomPass();
    IntersectBoundaryPass();
    ViewPasses();
}

void Run_AsyncEvent(int subtype) {
    const bool delivered = (subtype >= 60 && subtype <= 64) || (subtype >= 66 && subtype <= 75);
    if (!delivered) return;
    const int64_t before = Run_AdvanceEventStamp();
    ForEachInstanceWithEvent(EV_OTHER, subtype, before, [subtype](CInstance* inst) {
        PerformEvent(inst, inst, inst->i_objindex, EV_OTHER, subtype);
    });
}

int Run_HttpProgressMap(HTTP_REQ_CONTEXT* context, void*, int* outMapId) {
    *outMapId =
        DSMap_CreateWithPairs(5, "id", static_cast<double>(context->id), nullptr, "status", 1.0, nullptr, "url", 0.0,
                              context->url.c_str(), "contentLength", static_cast<double>(context->contentLength.load()),
                              nullptr, "sizeDownloaded", static_cast<double>(context->received.load()), nullptr);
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
    AsyncEventPass pass;
    pass.progressMap = Run_HttpProgressMap;
    pass.raiseEvent = Run_PerformAsyncEvent;
    HttpContext_ServiceList(pass);
}
