// The gesture step: touches, the recogniser list, and the queued gesture
// events with their maps and delivery.
#include "input/gesture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "input/gesture_internal.h"
#include "input/input.h"
#include "input/input_events.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "values/instance.h"

namespace {

// Runs the gesture step of a frame: held devices become touches with position samples, each
// recogniser in the list is updated, and queued events are delivered to instances. All state sits
// in g_Gesture, and Gesture_ProcessFrameAt fixes the order of the work. An event queued through
// Gesture_QueueEvent owns its map, which lives on after delivery until the next frame clears the
// queue or Gesture_Reset runs. Both need the map table to exist still. A single-finger recogniser
// is started for a held device only when no other recogniser uses that device.
struct GestureEvent {
    int kind = -1;
    int map = -1;
    // The map object the event made: a map the game destroyed and whose slot
    // was reused is never destroyed in its place.
    uint64_t mapStamp = 0;
    std::vector<int32_t> targets;
};

void DestroyEventMap(const GestureEvent& e) {
    if (e.map < 0) return;
    DsLockGuard lock;
    // The lock covers both the comparison and the destruction, so the slot cannot change hands
    // between them. A stamp of 0 counts as no map.
    if (e.mapStamp != 0 && DS_MapTable().Stamp(e.map) == e.mapStamp) DS_MapTable().Destroy(e.map);
}

// Everything the recognisers keep between frames. Reset() destroys the
// pending events' maps (the map table must still be there) and leaves the
// state of process start: the game's settings and the id counters too.
struct GestureState {
    GestureSettings settings;
    std::vector<std::unique_ptr<CTouch>> touches;
    std::vector<std::unique_ptr<CGesture>> gestures;
    std::vector<GestureEvent> pending;
    int touchCounter = 0;
    int gestureCounter = 0;
    int64_t now = 0;

    void Reset() {
        // The maps go first, because the assignment that follows drops the list that records them.
        for (const GestureEvent& e : pending) DestroyEventMap(e);
        *this = GestureState{};
    }
};
GestureState g_Gesture;

void ClearPending() {
    for (const GestureEvent& e : g_Gesture.pending) DestroyEventMap(e);
    g_Gesture.pending.clear();
}

bool Held(int device) { return IO_MouseButtonDown(device, 1); }

bool TouchForDevice(int device) {
    for (const auto& t : g_Gesture.touches)
        if (t->device == device) return true;
    return false;
}

void UpdateTouches(int64_t now) {
    std::vector<CTouch*> remove;
    for (const auto& t : g_Gesture.touches) {
        // A released touch lasts one more frame: the release sets ended, and the next call removes
        // it. Recognisers updated in between can still find it and see that it ended.
        if (t->ended) {
            remove.push_back(t.get());
            continue;
        }
        if (!Held(t->device)) {
            // No sample is added on release, so the last sample stays the final position while
            // held.
            t->ended = true;
        } else {
            int32_t x = 0, y = 0;
            Gesture_DevicePosition(t->device, &x, &y);
            t->AddSample(now, x, y);
        }
    }
    // Erasing waits until the walk is over, since removing from the vector inside the loop would
    // invalidate its iterators.
    std::erase_if(g_Gesture.touches,
                  [&](const auto& t) { return std::find(remove.begin(), remove.end(), t.get()) != remove.end(); });
    for (int d = 0; d < kInputMouseDevices; ++d) {
        // Removal has been done by now, so a device released in one frame and pressed in the next
        // gets a new touch with a new id in this same call.
        if (!Held(d) || TouchForDevice(d)) continue;
        auto t = std::make_unique<CTouch>(d, g_Gesture.touchCounter++);
        int32_t x = 0, y = 0;
        Gesture_DevicePosition(d, &x, &y);
        t->AddSample(now, x, y);
        // The start is copied out because the ring overwrites its oldest samples during a long
        // touch.
        if (const TouchSample* first = t->LastSample()) t->start = *first;
        g_Gesture.touches.push_back(std::move(t));
    }
}

void StartSingleFinger(int64_t now) {
    for (int d = 0; d < kInputMouseDevices; ++d) {
        if (!Held(d)) continue;
        bool used = false;
        // One recogniser of whatever kind is enough to keep the device taken.
        for (const auto& g : g_Gesture.gestures) used = used || g->UsesDevice(d);
        if (used) continue;
        int32_t x = 0, y = 0;
        Gesture_DevicePosition(d, &x, &y);
        g_Gesture.gestures.push_back(Gesture_MakeUnknown(d, now, x, y));
    }
}

void DispatchEvents() {
    InputWorldHost& host = Input_WorldHost();
    // The queue is walked in place, so nothing may add or clear pending events until this loop is
    // done.
    for (const GestureEvent& e : g_Gesture.pending) {
        const int subtype = e.kind;
        // Each event takes its own stamp, and every instance is tested against it before its
        // handler runs.
        int64_t s = Input_TakeEventStamp();
        if (host.setEventData) host.setEventData(e.map);
        for (int32_t id : e.targets) {
            if (id < 0) continue;
            // Ids are looked up again for each delivery, because an earlier handler may have
            // removed the instance since the event was queued.
            CInstance* inst = InstanceHash_Find(&g_InstanceHash, id);
            if (!inst || !Input_TakesPart(inst, s) || !inst->m_pObject) continue;
            if (!inst->m_pObject->HasEvent(EV_GESTURE, subtype)) continue;
            Event_Perform(inst, inst, EV_GESTURE, subtype);
        }
        // After the chosen targets comes the second form of the event, 64 higher, for all
        // instances that handle it, targets or not. Kind 3 is sent as 3 to its targets and then as
        // 67. Kinds must stay below 64 to keep the two ranges apart.
        Object_ForEachEventInstance(EV_GESTURE, 64 + e.kind, [&](CInstance* inst) {
            if (Input_TakesPart(inst, s)) Event_Perform(inst, inst, EV_GESTURE, 64 + e.kind);
        });
        // The map is offered as event data only while its own handlers run.
        if (host.setEventData) host.setEventData(-1);
    }
}

}  // namespace

GestureSettings& Gesture_Settings() { return g_Gesture.settings; }

float Gesture_DpiX() {
    float h = 0, v = 0;
    // SDL answers only with the video subsystem running and returns 0 on success. Requiring a
    // value above 0 also protects the division in Gesture_DistanceInches; otherwise 96 is used.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, nullptr, &h, &v) == 0 && h > 0) return h;
    return 96.0f;
}

float Gesture_DpiY() {
    float h = 0, v = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, nullptr, &h, &v) == 0 && v > 0) return v;
    return 96.0f;
}

float Gesture_DistanceInches(float dx, float dy) {
    // Each axis is scaled by its own density before they are combined. At 96 dots per inch both
    // ways, a move of 72 by 96 pixels is 0.75 by 1 inch, a distance of 1.25.
    const float x = dx / Gesture_DpiX(), y = dy / Gesture_DpiY();
    return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
}

void Gesture_DevicePosition(int device, int32_t* x, int32_t* y) {
    // Positions may come from a played-back file and be any 32-bit value;
    // the recognisers subtract and add them, so they are held to a range
    // far beyond any window where that cannot overflow.
    *x = std::clamp(IO_GetMouseWindowX(device), -kGesturePositionLimit, kGesturePositionLimit);
    *y = std::clamp(IO_GetMouseWindowY(device), -kGesturePositionLimit, kGesturePositionLimit);
}

void Gesture_Append(std::unique_ptr<CGesture> gesture) { g_Gesture.gestures.push_back(std::move(gesture)); }
const std::vector<std::unique_ptr<CTouch>>& Gesture_Touches() { return g_Gesture.touches; }
const std::vector<std::unique_ptr<CGesture>>& Gesture_List() { return g_Gesture.gestures; }

// Null once the touch has been removed. The pointer holds only until UpdateTouches erases that
// touch, so keep the id across frames.
CTouch* Touch_FindById(int id) {
    for (const auto& t : g_Gesture.touches)
        if (t->id == id) return t.get();
    return nullptr;
}

void Gesture_QueueEvent(int kind, int map, const std::vector<int32_t>& targets) {
    GestureEvent e;
    e.kind = kind;
    e.map = map;
    {
        DsLockGuard lock;
        // The stamp is taken now, while the map is known to be the event's own, for
        // DestroyEventMap to compare later.
        e.mapStamp = DS_MapTable().Stamp(map);
    }
    e.targets = targets;
    g_Gesture.pending.push_back(std::move(e));
}

void Gesture_ConvertPosition(float x, float y, int view, float* roomX, float* roomY, float* guiX, float* guiY) {
    IO_DeviceToGui(x, y, guiX, guiY);
    int32_t rx = 0, ry = 0;
    // Room conversion takes whole pixels, so 10.9 is cut to 10, while the GUI conversion above
    // gets the full value.
    const auto wx = static_cast<int32_t>(x), wy = static_cast<int32_t>(y);
    // A view of -1 means no view was found, and the window's general room conversion is used.
    if (view != -1)
        Window_ViewMouseCoords(view, wx, wy, &rx, &ry);
    else
        Window_MouseToRoomCoords(wx, wy, &rx, &ry);
    *roomX = static_cast<float>(rx);
    *roomY = static_cast<float>(ry);
}

// The point is given in window coordinates and tested in room coordinates. With append set,
// several calls can gather instances for different events into one list, each id entering once.
void Gesture_FindInstancesAtPoint(int type, int subtype, int32_t x, int32_t y, std::vector<int32_t>& list,
                                  bool append) {
    if (!append) list.clear();
    int32_t rx = 0, ry = 0;
    Window_MouseToRoomCoords(x, y, &rx, &ry);
    const int64_t s = Input_TakeEventStamp();
    Object_ForEachEventInstance(type, subtype, [&](CInstance* inst) {
        if (!Input_TakesPart(inst, s)) return;
        if (!inst->CollisionPoint(static_cast<float>(rx), static_cast<float>(ry), true)) return;
        if (append && std::find(list.begin(), list.end(), inst->i_id) != list.end()) return;
        list.push_back(inst->i_id);
    });
}

std::vector<GestureQueued> Gesture_QueuedEvents() {
    std::vector<GestureQueued> out;
    // Only the kind and the map id are copied; the maps still belong to the queue.
    for (const GestureEvent& e : g_Gesture.pending) out.push_back({e.kind, e.map});
    return out;
}

void Gesture_ProcessFrame() { Gesture_ProcessFrameAt(Timing_Time()); }

void Gesture_ProcessFrameAt(int64_t now) {
    if (!Header().version2) return;
    // The last frame's maps are destroyed here and not straight after delivery, so
    // Gesture_QueuedEvents still names existing events between frames.
    ClearPending();
    g_Gesture.now = now;
    UpdateTouches(now);
    std::vector<CGesture*> finished;
    // Successors appended by an Update are reached by this same walk.
    for (size_t i = 0; i < g_Gesture.gestures.size(); ++i) {
        // The pointer stays good even if Update appends to the list, as growing the vector moves
        // the unique_ptrs and not the objects.
        CGesture* g = g_Gesture.gestures[i].get();
        g->Update(now);
        g->lastUpdateTime = now;
        // State -1 marks a finished recogniser. It is only noted here and stays alive through the
        // delivery below.
        if (g->state == -1) finished.push_back(g);
    }
    DispatchEvents();
    std::erase_if(g_Gesture.gestures, [&](const auto& g) {
        return std::find(finished.begin(), finished.end(), g.get()) != finished.end();
    });
    // Finished recognisers are gone by now, so a finger still held can get a fresh one in this
    // frame. Its first Update comes in the next frame.
    StartSingleFinger(now);
    Gesture_DetectPinch(now);
    Gesture_DetectRotate(now);
}

void Gesture_Reset() { g_Gesture.Reset(); }

// ---- touches and the recogniser base ---------------------------------------------

void CTouch::AddSample(int64_t time, int32_t x, int32_t y) {
    // head_ is the slot to write next and tail_ the oldest sample held.
    ring_[head_] =
        TouchSample{time, x, y, static_cast<float>(x) / Gesture_DpiX(), static_cast<float>(y) / Gesture_DpiY()};
    head_ = (head_ + 1) % kRing;
    // Equal indices mean empty, so a full ring must give up its oldest sample, and at most kRing -
    // 1 are held. With a ring of 4, the fourth sample brings head_ back to 0 and moves tail_ to 1,
    // leaving three.
    if (head_ == tail_) tail_ = (tail_ + 1) % kRing;
}

const TouchSample* CTouch::LastSample() const {
    if (head_ == tail_) return nullptr;
    // Adding kRing before the subtraction keeps the index from going negative: with head_ at 0 the
    // newest sample is in slot kRing - 1.
    return &ring_[(head_ + kRing - 1) % kRing];
}

const TouchSample* CTouch::PreviousSample(const TouchSample* sample) const {
    if (!sample || head_ == tail_) return nullptr;
    // The subtraction is defined only for a pointer into this touch's own ring, such as one
    // returned by LastSample. The oldest sample, at tail_, has nothing before it and gives null.
    const int i = static_cast<int>(sample - ring_);
    if (i < 0 || i >= kRing || i == tail_) return nullptr;
    // The sample must be one of those held: between tail and head.
    if ((i - tail_ + kRing) % kRing >= SampleCount()) return nullptr;
    return &ring_[(i + kRing - 1) % kRing];
}

// Ids count up and are not reused until Gesture_Reset sets the counter back to 0.
CGesture::CGesture(int gestureKind) : id(g_Gesture.gestureCounter++), kind(gestureKind) {}

CSingleFingerGesture::CSingleFingerGesture(int gestureKind, int touchDevice, int64_t now, int32_t x, int32_t y)
    : CGesture(gestureKind), device(touchDevice), curX(x), curY(y), startX(x), startY(y) {
    state = 0;
    startTime = lastUpdateTime = now;
}

bool CSingleFingerGesture::Held() const { return IO_MouseButtonDown(device, 1); }

void CSingleFingerGesture::UpdatePosition() {
    // After release the position and the deltas keep their values from the last update while held.
    if (!Held()) return;
    prevX = curX;
    prevY = curY;
    Gesture_DevicePosition(device, &curX, &curY);
    deltaX = curX - prevX;
    deltaY = curY - prevY;
    // The view is looked up until one is found and then kept, so a drag that crosses into another
    // view is still converted through the first.
    if (view == -1) view = Window_GetViewAtPoint(curX, curY);
}

float CSingleFingerGesture::FrameMove() const {
    // Measures only the latest step between two position updates, not the whole path.
    return Gesture_DistanceInches(static_cast<float>(deltaX), static_cast<float>(deltaY));
}

float CSingleFingerGesture::DistanceFromStart() const {
    // This is the straight line back to the start, so a finger that circles and returns gives 0.
    return Gesture_DistanceInches(static_cast<float>(curX - startX), static_cast<float>(curY - startY));
}

int CSingleFingerGesture::CreateEventMap(int32_t x, int32_t y, int32_t px, int32_t py) const {
    float rx, ry, gx, gy, prx, pry, pgx, pgy, srx, sry, sgx, sgy;
    // The current, earlier and start points all go through the same view, which makes their room
    // positions comparable. The differences are taken after conversion: from x 100 to 110 rawdiffX
    // is 10, while diffX is the gap between the two room positions.
    Gesture_ConvertPosition(static_cast<float>(x), static_cast<float>(y), view, &rx, &ry, &gx, &gy);
    Gesture_ConvertPosition(static_cast<float>(px), static_cast<float>(py), view, &prx, &pry, &pgx, &pgy);
    Gesture_ConvertPosition(static_cast<float>(startX), static_cast<float>(startY), view, &srx, &sry, &sgx, &sgy);
    const DSMapPair pairs[] = {
        {"gesture", static_cast<double>(id), nullptr},
        {"touch", static_cast<double>(device), nullptr},
        {"posX", rx, nullptr},
        {"posY", ry, nullptr},
        {"rawposX", static_cast<double>(x), nullptr},
        {"rawposY", static_cast<double>(y), nullptr},
        {"guiposX", gx, nullptr},
        {"guiposY", gy, nullptr},
        {"diffX", rx - prx, nullptr},
        {"diffY", ry - pry, nullptr},
        {"rawdiffX", static_cast<double>(x - px), nullptr},
        {"rawdiffY", static_cast<double>(y - py), nullptr},
        {"guidiffX", gx - pgx, nullptr},
        {"guidiffY", gy - pgy, nullptr},
        {"rawstartposX", static_cast<double>(startX), nullptr},
        {"rawstartposY", static_cast<double>(startY), nullptr},
        {"guistartposX", sgx, nullptr},
        {"guistartposY", sgy, nullptr},
        {"viewstartposX", srx, nullptr},
        {"viewstartposY", sry, nullptr},
    };
    // Nothing here keeps the new map. Handing its id to Gesture_QueueEvent is what gets it
    // destroyed later.
    return DSMap_CreateWithPairs(std::span<const DSMapPair>(pairs));
}
