// The single-finger recognisers: an unclassified press, taps, the second
// press of a double tap, and drags with their flick.
#include <cmath>

#include "ds/ds_helpers.h"
#include "input/gesture_internal.h"
#include "resources/event.h"

namespace {

// Follows one finger through a chain of small recognisers, each handing over to the next. An
// Unknown becomes a Tap when the finger lifts, or a Drag when the press lasts too long or moves
// too far; a Tap can in turn lead to a DoubleTap or a Drag. Every Update refreshes the positions
// first, then decides, queues its events and sets state to -1 once it is done. Successors are new
// objects whose ownership goes to Gesture_Append.
enum GestureSingleKind { kUnknown = 0, kTap = 1, kDoubleTap = 2, kDrag = 3 };
enum EventKind { kEvTap = 0, kEvDoubleTap = 1, kEvDragStart = 2, kEvDragging = 3, kEvDragEnd = 4, kEvFlick = 5 };

const GestureSettings& GestureSingleS() { return Gesture_Settings(); }

class Unknown final : public CSingleFingerGesture {
  public:
    using CSingleFingerGesture::CSingleFingerGesture;
    void Update(int64_t now) override;
};

class Tap : public CSingleFingerGesture {
  public:
    Tap(int gestureKind, int touchDevice, int64_t now, int32_t x, int32_t y)
        : CSingleFingerGesture(gestureKind, touchDevice, now, x, y) {}
    void Update(int64_t now) override;
    // Used in counting mode only: 1 after the first release, then one more for each further tap.
    int tapCount = 0;

  private:
    void UpdateCounting(int64_t now);
};

class DoubleTap final : public Tap {
  public:
    DoubleTap(int touchDevice, int64_t now, int32_t x, int32_t y) : Tap(kDoubleTap, touchDevice, now, x, y) {}
    void Update(int64_t now) override;
};

class Drag final : public CSingleFingerGesture {
  public:
    using CSingleFingerGesture::CSingleFingerGesture;
    void Update(int64_t now) override;
};

// A successor for the same device with the given current and start positions.
template <class T, class... Extra>
T* Successor(const CSingleFingerGesture& from, int64_t now, int32_t curX, int32_t curY, int32_t startX, int32_t startY,
             Extra... kind) {
    // The constructor gets the start position and the current one is overwritten afterwards, since
    // the two can differ: a press at x 100 lifted at x 104 gives a Tap built with 100 and curX
    // 104.
    auto g = std::make_unique<T>(kind..., from.device, now, startX, startY);
    g->curX = curX;
    g->curY = curY;
    T* raw = g.get();
    Gesture_Append(std::move(g));
    return raw;
}

// A tap event at (x, y) after (px, py), its targets collected afresh there.
void RaiseTap(CSingleFingerGesture& g, int32_t x, int32_t y, int32_t px, int32_t py, int count) {
    const int map = g.CreateEventMap(x, y, px, py);
    DSMap_AddRealChecked(map, "tapcount", count);
    Gesture_FindInstancesAtPoint(EV_GESTURE, kEvTap, x, y, g.targets, false);
    Gesture_QueueEvent(kEvTap, map, g.targets);
}

void Unknown::Update(int64_t now) {
    UpdatePosition();
    // Release is tested first, so a finger that lifts in the very update where the drag time runs
    // out still counts as a tap.
    if (!Held()) {
        Successor<Tap>(*this, now, curX, curY, startX, startY, static_cast<int>(kTap));
        state = -1;
    } else if (now - startTime > GestureSingleS().dragTime || FrameMove() > GestureSingleS().dragDistance) {
        // With the default dragTime, a press held for exactly 160000 microseconds stays undecided
        // and one of 160001 becomes a drag.
        Successor<Drag>(*this, now, startX, startY, startX, startY, static_cast<int>(kDrag));
        state = -1;
    }
}

void Tap::Update(int64_t now) {
    UpdatePosition();
    if (GestureSingleS().tapCountMode) {
        UpdateCounting(now);
        return;
    }
    // Without counting, the tap event is held back until doubleTapTime has passed, because a
    // second press nearby turns the pair into a double tap and no single tap is then reported
    // here.
    if (now - startTime > GestureSingleS().doubleTapTime) {
        RaiseTap(*this, curX, curY, prevX, prevY, 1);
        state = -1;
    } else if (!Held()) {
        return;
    } else if (DistanceFromStart() < GestureSingleS().doubleTapDistance) {
        auto g = std::make_unique<DoubleTap>(device, now, curX, curY);
        Gesture_Append(std::move(g));
        state = -1;
    } else {
        RaiseTap(*this, curX, curY, prevX, prevY, 1);
        state = -1;
    }
}

// Reports the first tap at once, then waits with the finger up (state 1) or down again (state 2).
// Three quick taps raise three tap events with tapcount 1, 2 and 3.
void Tap::UpdateCounting(int64_t now) {
    switch (state) {
        case 0:
            tapCount = 1;
            RaiseTap(*this, curX, curY, prevX, prevY, 1);
            // startTime is restarted at each change of state, as it measures the gap between taps
            // in state 1 and the length of the press in state 2.
            startTime = now;
            state = 1;
            return;
        case 1:
            if (now - startTime > GestureSingleS().doubleTapTime) {
                state = -1;
            } else if (!Held()) {
                return;
            } else if (DistanceFromStart() < GestureSingleS().doubleTapDistance) {
                startTime = now;
                state = 2;
                // The DoubleTap runs beside this Tap, which goes on counting. The test on tapCount
                // keeps a third press from starting another one.
                if (tapCount == 1) Gesture_Append(std::make_unique<DoubleTap>(device, now, curX, curY));
            } else {
                state = -1;
            }
            return;
        case 2:
            if (Held()) {
                if (now - startTime > GestureSingleS().dragTime || FrameMove() > GestureSingleS().dragDistance) {
                    Successor<Drag>(*this, now, startX, startY, startX, startY, static_cast<int>(kDrag));
                    state = -1;
                }
                return;
            }
            ++tapCount;
            RaiseTap(*this, curX, curY, prevX, prevY, tapCount);
            startTime = now;
            state = 1;
            return;
        default:
            return;
    }
}

void DoubleTap::Update(int64_t now) {
    UpdatePosition();
    if (!Held()) {
        const int map = CreateEventMap(curX, curY, prevX, prevY);
        Gesture_FindInstancesAtPoint(EV_GESTURE, kEvDoubleTap, curX, curY, targets, false);
        Gesture_QueueEvent(kEvDoubleTap, map, targets);
        state = -1;
        return;
    }
    if (now - startTime <= GestureSingleS().dragTime && FrameMove() <= GestureSingleS().dragDistance) return;
    // In counting mode the Tap that is still alive starts the drag, so a second one from here
    // would double it. Otherwise the first tap has not been reported yet and is raised now.
    if (!GestureSingleS().tapCountMode) {
        Successor<Drag>(*this, now, startX, startY, startX, startY, static_cast<int>(kDrag));
        RaiseTap(*this, startX, startY, prevX, prevY, 1);
    }
    state = -1;
}

void Drag::Update(int64_t now) {
    UpdatePosition();
    if (state == 0) {
        const int map = CreateEventMap(startX, startY, startX, startY);
        Gesture_FindInstancesAtPoint(EV_GESTURE, kEvDragStart, startX, startY, targets, false);
        // Targets for all four drag events are gathered at the start point, so later events reach
        // the same instances even after the finger has left them.
        for (int sub : {kEvDragging, kEvDragEnd, kEvFlick})
            Gesture_FindInstancesAtPoint(EV_GESTURE, sub, startX, startY, targets, true);
        Gesture_QueueEvent(kEvDragStart, map, targets);
        state = 1;
        return;
    }
    if (Held()) {
        if (curX != prevX || curY != prevY)
            Gesture_QueueEvent(kEvDragging, CreateEventMap(curX, curY, prevX, prevY), targets);
        return;
    }
    const int endMap = CreateEventMap(curX, curY, prevX, prevY);
    const float dt = static_cast<float>(now - lastUpdateTime) / 1000000.0f;
    float vx = 0, vy = 0;
    if (dt != 0) {
        // Speed is cut to whole pixels per second: 10 pixels in 30000 microseconds give 333, which
        // at 100 dots per inch is 3.33 inches per second and beats the default flickSpeed of 2.
        vx = std::trunc(static_cast<float>(curX - prevX) / dt);
        vy = std::trunc(static_cast<float>(curY - prevY) / dt);
    }
    const float ix = vx / Gesture_DpiX(), iy = vy / Gesture_DpiY();
    const auto speed = static_cast<float>(std::sqrt(static_cast<double>(ix * ix + iy * iy)));
    const bool flick = speed > GestureSingleS().flickSpeed;
    DSMap_AddRealChecked(endMap, "isflick", flick ? 1 : 0);
    Gesture_QueueEvent(kEvDragEnd, endMap, targets);
    if (flick) {
        const int flickMap = CreateEventMap(curX, curY, prevX, prevY);
        // Appending keeps the drag's targets and adds the instances under the release point. The
        // drag end already queued is unaffected, as it has its own copy of the list.
        Gesture_FindInstancesAtPoint(EV_GESTURE, kEvFlick, curX, curY, targets, true);
        Gesture_QueueEvent(kEvFlick, flickMap, targets);
    }
    state = -1;
}

}  // namespace

std::unique_ptr<CGesture> Gesture_MakeUnknown(int device, int64_t now, int32_t x, int32_t y) {
    return std::make_unique<Unknown>(static_cast<int>(kUnknown), device, now, x, y);
}
