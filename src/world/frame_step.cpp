// One frame of the game: the fixed sequence of passes, the four deferred
// instance queues flushed between them, the motion pass and the per-step
// image animation.
#include "physics/world.h"
#include <algorithm>
#include <optional>

#include "graphics/particles/particles.h"
#include "platform/clock.h"
#include "platform/frame_timer.h"
#include "platform/profile_hooks.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "values/gc.h"
#include "values/instance.h"
#include "resources/values_services.h"
#include "world/layer.h"
#include "world/render_pass.h"
#include "world/values_services.h"
#include "vm/builtins/variable_host.h"
#include "world/collision_tree.h"
#include "world/game_save.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_host.h"
#include "world/world_internal.h"
#include "input/input.h"
#include "input/input_events.h"
#include "platform/window.h"

int32_t Run_StepCounter = 0;

namespace {

constexpr int kAnimationEnd = 7;  // the other event's subtype

// A queue keeps its array between frames; the adders double it when full.
struct DeferredQueue {
    std::vector<CInstance*> items;
    DeferredQueue() { items.reserve(32); }
    void Add(CInstance* instance) {
        if (items.size() == items.capacity()) items.reserve(items.capacity() * 2);
        items.push_back(instance);
    }
    void AddUnique(CInstance* instance) {
        if (std::find(items.begin(), items.end(), instance) == items.end()) Add(instance);
    }
    // Takes every occurrence out, keeping the order of the others.
    void RemoveAll(CInstance* instance) { std::erase(items, instance); }
};

// What a frame step keeps for later: the instances whose activation,
// object or depth changed, and the time of the previous step. Reset()
// (start-up and shut-down) leaves the state of process start: no queued
// instance outlives the run that queued it.
struct StepState {
    DeferredQueue activation;
    DeferredQueue objectChange;
    DeferredQueue depthChange;
    int64_t previousStepTime = 0;

    void Reset() { *this = StepState{}; }
};
StepState g_Step;

bool ChangePending() { return New_Room != kRoomNone; }

// Moves instances whose deactivated flag changed between the room's lists,
// and their layer elements with them: every walk of a layer ends at its first
// deactivated instance, so a woken instance's element goes to the front of
// its layer and a deactivated one's to the end.
void UpdateActivation(CRoom* room) {
    for (CInstance* i = room->inactive.first; i;) {
        CInstance* next = i->m_pNext;
        if (!(i->m_instFlags & INSTANCE_DEACTIVATED)) {
            InstanceList_Remove(&room->inactive, i);
            InstanceList_InsertByDepth(&room->active, i);
            if (i->m_pObject) CObject_AddInstance(i->m_pObject, i);
            Layers_RepositionInstanceElement(room, i);
        }
        i = next;
    }
    for (CInstance* i = room->active.first; i;) {
        CInstance* next = i->m_pNext;
        if (i->m_instFlags & INSTANCE_DEACTIVATED) {
            InstanceList_Remove(&room->active, i);
            i->m_pPrev = room->inactive.last;
            i->m_pNext = nullptr;
            if (room->inactive.last)
                room->inactive.last->m_pNext = i;
            else
                room->inactive.first = i;
            room->inactive.last = i;
            ++room->inactive.count;
            if (i->m_pObject) CObject_RemoveInstance(i->m_pObject, i);
            Layers_RepositionInstanceElement(room, i);
        }
        i = next;
    }
}

}  // namespace

// ---- deferred queues -------------------------------------------------------------

void Run_ResetDeferredQueues() { g_Step.Reset(); }

void Run_AddActivation(CInstance* instance) { g_Step.activation.Add(instance); }

void Run_AddObjectChange(CInstance* instance) { g_Step.objectChange.AddUnique(instance); }

void Run_AddDepthChangeUnique(CInstance* instance) { g_Step.depthChange.AddUnique(instance); }

void Run_ClearActivationQueue() { g_Step.activation.items.clear(); }

int32_t Run_PendingObjectChangeCount() { return static_cast<int32_t>(g_Step.objectChange.items.size()); }

CInstance* Run_PendingObjectChange(int32_t i) {
    return i >= 0 && i < Run_PendingObjectChangeCount() ? g_Step.objectChange.items[static_cast<size_t>(i)] : nullptr;
}

int32_t Run_PendingActivationCount() { return static_cast<int32_t>(g_Step.activation.items.size()); }

CInstance* Run_PendingActivation(int32_t i) {
    return i >= 0 && i < Run_PendingActivationCount() ? g_Step.activation.items[static_cast<size_t>(i)] : nullptr;
}

void Run_RemoveInstanceFromDeferredQueues(CInstance* instance) {
    if (!g_Step.activation.items.empty()) {
        g_Step.activation.RemoveAll(instance);
        if (Run_Room) Run_Room->UnlinkInactiveInstance(instance);
    }
    if (!g_Step.depthChange.items.empty()) g_Step.depthChange.RemoveAll(instance);
    if (!g_Step.objectChange.items.empty()) g_Step.objectChange.RemoveAll(instance);
}

void Run_FlushDeferredQueues() {
    const ProfileScope profile(ProfileSection::UpdateActiveLists);
    if (!g_Step.activation.items.empty()) {
        if (Run_Room) UpdateActivation(Run_Room);
        g_Step.activation.items.clear();
    }
    if (!g_Step.objectChange.items.empty()) {
        // Relinking may queue depth changes; the object-change queue itself
        // is not added to while it is walked.
        std::vector<CInstance*> changed;
        changed.swap(g_Step.objectChange.items);
        for (CInstance* i : changed) i->RelinkToObject();
        changed.clear();
        g_Step.objectChange.items.swap(changed);
    }
    if (!g_Step.depthChange.items.empty()) {
        // The active list stays in depth order in every game: the event
        // passes and the drawing walk it, so a changed depth takes effect
        // from the next pass on.
        if (Run_Room && Header().version2)
            for (CInstance* i : g_Step.depthChange.items) Layers_ChangeInstanceDepth(Run_Room, i);
        if (Run_Room) {
            for (CInstance* i : g_Step.depthChange.items)
                if (!(i->m_instFlags & INSTANCE_DEACTIVATED)) InstanceList_Remove(&Run_Room->active, i);
            for (CInstance* i : g_Step.depthChange.items)
                if (!(i->m_instFlags & INSTANCE_DEACTIVATED)) InstanceList_InsertByDepth(&Run_Room->active, i);
        }
        g_Step.depthChange.items.clear();
    }
    ParticleSystem_FlushDepthQueue();
}

// ---- frame step ---------------------------------------------------------------------

void Run_SetPreviousStepTime(int64_t t) { g_Step.previousStepTime = t; }

void Run_AnimateInstanceImage(CInstance* instance) {
    // A version-2 sprite has its own playback speed: frames per game frame
    // (type 1) or frames per second, scaled by the game's frame rate.
    float advance = instance->i_imagespeed;
    if (Header().version2) {
        if (const CSprite* sprite = Sprite_Data(instance->i_spriteindex)) {
            if (sprite->speedType == 1) {
                advance = sprite->speed * instance->i_imagespeed;
            } else {
                const float fps = static_cast<float>(GameFrameTimer().GetFPS());
                advance = fps != 0.0f ? sprite->speed / fps * instance->i_imagespeed : 0.0f;
            }
        }
    }
    instance->i_imageindex += advance;
    const float n = instance->GetImageNumber();
    bool wrapped = false;
    if (instance->i_imageindex >= n) {
        instance->i_imageindex -= n;
        wrapped = true;
    } else if (instance->i_imageindex < 0) {
        instance->i_imageindex += n;
        wrapped = true;
    }
    // A one-frame sprite wraps every frame: the event is looked for before
    // the dispatch is paid for, which finds nothing for most objects.
    if (!wrapped) return;
    const CObject* object = Object_Data(instance->i_objindex);
    if (object && object->HasEvent(EV_OTHER, kAnimationEnd)) Event_Perform(instance, instance, EV_OTHER, kAnimationEnd);
}

bool Run_MovePass(bool anyPath) {
    if (!Run_Room) return false;
    const ProfileScope profile(ProfileSection::HandleInstanceMovement);
    if (Run_Room->physics) {
        const ProfileScope physics(ProfileSection::PhysicsWorldUpdate);
        Run_Room->physics->Update(Physics_RoomFrameRate(), anyPath);
        return true;
    }
    const int64_t before = Run_AdvanceEventStamp();
    for (CInstance* i = Run_Room->active.first; i;) {
        CInstance* next = i->m_pNext;
        i->ApplyFrictionAndGravity();
        if (i->m_pPathAndTimeline && i->AdvancePath() && World_InstanceStamp(i) <= before)
            Event_Perform(i, i, EV_OTHER, 8);
        i->SetPosition(i->i_x + i->i_hspeed, i->i_y + i->i_vspeed);
        i = next;
    }
    return false;
}

void Run_FrameStep() {
    // No script runs now: the collector's slice of the frame.
    {
        const ProfileMarker marker(0xFF808080u, "Garbage Collector");
        GC_FrameUpdate();
    }
    const int64_t t = Timing_Time();
    Run_GameState().deltaTime = t - g_Step.previousStepTime;
    g_Step.previousStepTime = t;

    Run_ProcessPendingLoad();
    {
        const ProfileMarker marker(0xFF00FF00u, "IO&Tesk");
        IO_Update();
        if (World_Host().platformFrameUpdate) World_Host().platformFrameUpdate();
    }

    if (Options().freezeOnLostFocus && !Window_IsGameWindowActive()) return;
    if (!Run_Room) return;

    // The update passes' marker closes before drawing or at an early return.
    std::optional<ProfileMarker> update;
    update.emplace(0xFF0000FFu, "Update");
    bool anyTimeline = false;
    bool anyPath = false;
    for (CInstance* i = Run_Room->active.first; i;) {
        CInstance* next = i->m_pNext;
        i->i_xprevious = i->i_x;
        i->i_yprevious = i->i_y;
        if (PathTimelineState* p = i->m_pPathAndTimeline) {
            p->pathPositionPrevious = p->pathPosition;
            anyPath = anyPath || p->pathIndex >= 0;
        }
        anyTimeline = anyTimeline || (i->m_instFlags & INSTANCE_TIMELINE_RUNNING);
        Run_AnimateInstanceImage(i);
        i = next;
    }

    Room_UpdateLayers(Run_Room);
    Run_StepEvent(StepKind::Begin);
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    if (World_Host().networkUpdate) World_Host().networkUpdate();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    if (anyTimeline) Run_TimelineEvents();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    Run_AlarmEvents();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    Input_HandleKeyboard();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    Input_HandleJoystick();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    Input_HandleMouse();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    Run_StepEvent(StepKind::Normal);
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    const bool physics = Run_MovePass(anyPath);
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    Run_OtherEvents();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    Run_AsyncEvents();
    Run_FlushDeferredQueues();
    if (ChangePending()) return;

    if (!physics) {
        Run_CollisionEvents();
        Run_FlushDeferredQueues();
        if (ChangePending()) return;
    }

    Run_StepEvent(StepKind::End);
    Run_FlushDeferredQueues();
    if (ChangePending()) return;
    Particles_UpdateAll();
    update.reset();

    {
        const ProfileMarker marker(0xFF00FFFFu, "Draw");
        Run_RemoveDestroyedInstances();
        if (Run_DrawingEnabled) {
            Room_Draw();
            Run_FlushDeferredQueues();
            if (ChangePending() || !Run_Room) return;
        }
    }

    const ProfileMarker marker(0xFF008080u, "Scroll");
    Run_Room->ScrollBackgrounds();
    Run_FlushDeferredQueues();
    ++Run_StepCounter;
}
