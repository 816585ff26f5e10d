// Pinch and rotate: detection over every pair of live touches, and the two
// recognisers that report them.
#include <cmath>

#include "ds/ds_helpers.h"
#include "input/gesture_internal.h"
#include "platform/window.h"
#include "resources/event.h"

namespace {

// Detects and reports gestures made by two fingers. Gesture_DetectPinch looks at how each finger
// has moved from its start, while Gesture_DetectRotate walks both histories backwards and sums the
// turning of the line between them; ForEachFreePair decides which pairs they may consider. A
// recogniser keeps touch ids, not pointers, and reads both touches into a Pair at every update.
// Its first update fixes the centre, view and targets and raises the start event; later ones
// report changes until a touch ends, which raises the end event and sets state to -1. Angles are
// radians inside and degrees in the events.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;

enum GestureTwoFingerKind { kPinch = 4, kRotate = 5 };
enum GestureTwoFingerEventKind {
    kEvPinchStart = 6,
    kEvPinchIn = 7,
    kEvPinchOut = 8,
    kEvPinchEnd = 9,
    kEvRotateStart = 10,
    kEvRotating = 11,
    kEvRotateEnd = 12
};

const GestureSettings& GestureTwoFingerS() { return Gesture_Settings(); }

float Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }

// Direction of the line from P to Q (inches): 0 with Q straight below P,
// pi/2 to its right; false when the points coincide.
bool Direction(float px, float py, float qx, float qy, float* out) {
    const float vx = qx - px, vy = qy - py;
    const auto len = static_cast<float>(std::sqrt(static_cast<double>(vx * vx + vy * vy)));
    // Stops a division by zero and leaves *out untouched, so callers keep the value they had.
    if (!(len > 0)) return false;
    float d = static_cast<float>(std::acos(static_cast<double>(vy / len)));
    // acos covers only 0 to pi, so the sign of vx picks the half. With Q straight to the left,
    // acos gives pi/2 and the result is 3*pi/2.
    if (vx / len < 0) d = kTwoPi - d;
    *out = d;
    return true;
}

// Brings the difference of two directions to the shorter way round. Both lie between 0 and 2*pi,
// so one correction is enough: 0.1 - 6.2 = -6.1 becomes about 0.18.
float Wrap(float d) {
    if (d > kPi) d -= kTwoPi;
    if (d < -kPi) d += kTwoPi;
    return d;
}

// What a two-finger recogniser reads of its touches each frame.
struct Pair {
    int32_t xA = 0, yA = 0, xB = 0, yB = 0;
    float iAx = 0, iAy = 0, iBx = 0, iBy = 0;
    int deviceA = -1, deviceB = -1;
    bool ended = false;
    bool moved = false;
};

Pair ReadPair(int idA, int idB) {
    Pair p;
    const CTouch* a = Touch_FindById(idA);
    const CTouch* b = Touch_FindById(idB);
    // A touch that can no longer be found counts as ended. Its positions stay 0 and its device -1,
    // while the other touch is still read.
    p.ended = !a || !b || a->ended || b->ended;
    auto read = [&](const CTouch* t, int32_t* x, int32_t* y, float* ix, float* iy, int* device) {
        if (!t) return;
        *device = t->device;
        const TouchSample* s = t->LastSample();
        if (!s) return;
        *x = s->x;
        *y = s->y;
        *ix = s->xInches;
        *iy = s->yInches;
        // Movement means that the last two samples differ in whole pixels. A touch with a single
        // sample has not moved, and one moving finger is enough for the pair.
        const TouchSample* before = t->PreviousSample(s);
        if (before && (before->x != s->x || before->y != s->y)) p.moved = true;
    };
    read(a, &p.xA, &p.yA, &p.iAx, &p.iAy, &p.deviceA);
    read(b, &p.xB, &p.yB, &p.iBx, &p.iBy, &p.deviceB);
    return p;
}

class TwoFinger : public CGesture {
  public:
    TwoFinger(int gestureKind, int a, int b, int64_t now) : CGesture(gestureKind), touchA(a), touchB(b) {
        // Replaces the base class default of -2, because Update does its starting work only in
        // state 0.
        state = 0;
        startTime = lastUpdateTime = now;
    }
    bool UsesDevice(int device) const override {
        const CTouch* a = Touch_FindById(touchA);
        const CTouch* b = Touch_FindById(touchB);
        return (a && a->device == device) || (b && b->device == device);
    }
    bool UsesTouch(int touch) const override { return touch == touchA || touch == touchB; }
    int GetNumTouches() const override { return 2; }

  protected:
    // The 23-key map: both touches, the fixed centre with its prefix, and
    // the two values of the kind.
    int Map(const Pair& p, const char* centre, const char* valueA, float a, const char* valueB, float b) const {
        float rA[2], gA[2], rB[2], gB[2], rC[2], gC[2];
        Gesture_ConvertPosition(static_cast<float>(p.xA), static_cast<float>(p.yA), view, &rA[0], &rA[1], &gA[0],
                                &gA[1]);
        Gesture_ConvertPosition(static_cast<float>(p.xB), static_cast<float>(p.yB), view, &rB[0], &rB[1], &gB[0],
                                &gB[1]);
        // The centre is the one stored by Start, not the present middle of the fingers, so it
        // keeps its window position through the whole gesture.
        Gesture_ConvertPosition(centreX, centreY, view, &rC[0], &rC[1], &gC[0], &gC[1]);
        const std::string c = centre;
        // For "midpoint" these are midpointX, rawmidpointX, guimidpointX and their Y partners. The
        // strings have to outlive the pairs below, which take their c_str() pointers.
        const std::string k[6] = {c + "X", c + "Y", "raw" + c + "X", "raw" + c + "Y", "gui" + c + "X", "gui" + c + "Y"};
        const DSMapPair pairs[] = {
            {"gesture", static_cast<double>(id), nullptr},
            {"touch1", static_cast<double>(p.deviceA), nullptr},
            {"touch2", static_cast<double>(p.deviceB), nullptr},
            {"posX1", rA[0], nullptr},
            {"posY1", rA[1], nullptr},
            {"rawposX1", static_cast<double>(p.xA), nullptr},
            {"rawposY1", static_cast<double>(p.yA), nullptr},
            {"guiposX1", gA[0], nullptr},
            {"guiposY1", gA[1], nullptr},
            {"posX2", rB[0], nullptr},
            {"posY2", rB[1], nullptr},
            {"rawposX2", static_cast<double>(p.xB), nullptr},
            {"rawposY2", static_cast<double>(p.yB), nullptr},
            {"guiposX2", gB[0], nullptr},
            {"guiposY2", gB[1], nullptr},
            {k[0].c_str(), rC[0], nullptr},
            {k[1].c_str(), rC[1], nullptr},
            {k[2].c_str(), centreX, nullptr},
            {k[3].c_str(), centreY, nullptr},
            {k[4].c_str(), gC[0], nullptr},
            {k[5].c_str(), gC[1], nullptr},
            {valueA, a, nullptr},
            {valueB, b, nullptr},
        };
        return DSMap_CreateWithPairs(std::span<const DSMapPair>(pairs));
    }

    // Has to run before the first Map call, which uses the centre and view set here. Fingers at x
    // 100 and 201 give a centre of 150.5; the instance and view searches use 150, while the event
    // map keeps the fraction.
    void Start(const Pair& p, std::initializer_list<int> subtypes) {
        centreX = (static_cast<float>(p.xA) + static_cast<float>(p.xB)) * 0.5f;
        centreY = (static_cast<float>(p.yA) + static_cast<float>(p.yB)) * 0.5f;
        const auto cx = static_cast<int32_t>(centreX), cy = static_cast<int32_t>(centreY);
        // The first search replaces the target list and the others add to it, so each later event
        // goes to the instances found for all the listed subtypes.
        bool append = false;
        for (int sub : subtypes) {
            Gesture_FindInstancesAtPoint(EV_GESTURE, sub, cx, cy, targets, append);
            append = true;
        }
        view = Window_GetViewAtPoint(cx, cy);
    }

    int touchA, touchB;
    float centreX = 0, centreY = 0;
    int view = -1;
};

class Pinch final : public TwoFinger {
  public:
    Pinch(int a, int b, int64_t now) : TwoFinger(kPinch, a, b, now) {}
    void Update(int64_t) override {
        const Pair p = ReadPair(touchA, touchB);
        auto raise = [&](int event, float rel, float abs) {
            Gesture_QueueEvent(event, Map(p, "midpoint", "relativescale", rel, "absolutescale", abs), targets);
        };
        const float dist = Gesture_DistanceInches(static_cast<float>(p.xB - p.xA), static_cast<float>(p.yB - p.yA));
        // The start is handled before the test for ended touches, so even a pinch whose finger has
        // already lifted raises its start event first and its end event in the next update.
        if (state == 0) {
            Start(p, {kEvPinchIn, kEvPinchOut, kEvPinchStart, kEvPinchEnd});
            startDistance = lastDistance = dist;
            raise(kEvPinchStart, 1, 1);
            state = 1;
            return;
        }
        if (p.ended) {
            raise(kEvPinchEnd, 1, 1);
            state = -1;
            return;
        }
        if (!p.moved) return;
        // Absolute scale is measured against the first distance and relative scale against the
        // last one used. Going from 2 inches to 3 and then 2.4 gives 1.5 and 1.5 (out), then 0.8
        // and 1.2 (in).
        const float absolute = startDistance > 0 ? dist / startDistance : 1.0f;
        if (!(lastDistance > 0)) return;
        const float relative = dist / lastDistance;
        lastDistance = dist;
        // A relative scale of exactly 1 raises nothing, as when both fingers slide along together.
        if (relative > 1) raise(kEvPinchOut, relative, absolute);
        if (relative < 1) raise(kEvPinchIn, relative, absolute);
    }

  private:
    float startDistance = 0, lastDistance = 0;
};

class Rotate final : public TwoFinger {
  public:
    Rotate(int a, int b, int64_t now) : TwoFinger(kRotate, a, b, now) {}
    void Update(int64_t) override {
        const Pair p = ReadPair(touchA, touchB);
        auto raise = [&](int event, float rel, float abs) {
            Gesture_QueueEvent(event, Map(p, "pivot", "relativeangle", rel, "absoluteangle", abs), targets);
        };
        if (state == 0) {
            Start(p, {kEvRotating, kEvRotateStart, kEvRotateEnd});
            Direction(p.iAx, p.iAy, p.iBx, p.iBy, &lastAngle);
            raise(kEvRotateStart, 0, 0);
            state = 1;
            return;
        }
        if (p.ended) {
            raise(kEvRotateEnd, 0, total * kRadToDeg);
            state = -1;
            return;
        }
        float d = 0;
        // An unchanged angle raises no event, and neither do fingers on the same point, whose line
        // has no direction.
        if (!Direction(p.iAx, p.iAy, p.iBx, p.iBy, &d) || d == lastAngle) return;
        // Wrapping each step makes a turn across the zero direction count as a small one. The sum
        // itself is not wrapped, so two full turns add up to 720 degrees.
        const float t = Wrap(d - lastAngle);
        total += t;
        lastAngle = d;
        raise(kEvRotating, t * kRadToDeg, total * kRadToDeg);
    }

  private:
    float lastAngle = 0, total = 0;
};

// Pairs of live touches that may start a recogniser of `kind`.
template <class F>
void ForEachFreePair(int kind, F&& fn) {
    const auto& touches = Gesture_Touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        const CTouch* a = touches[i].get();
        if (a->ended) continue;
        // Starting at i + 1 visits each pair once and never pairs a touch with itself.
        for (size_t j = i + 1; j < touches.size(); ++j) {
            const CTouch* b = touches[j].get();
            if (b->ended) continue;
            bool skip = false;
            for (const auto& g : Gesture_List()) {
                const bool ua = g->UsesTouch(a->id), ub = g->UsesTouch(b->id);
                // A pair is left out if it already has a recogniser of this kind, or if a
                // two-finger gesture holds just one of its touches. Pinch and rotate can therefore
                // share the same two fingers, but a third finger cannot pair with one of them.
                if ((g->kind == kind && ua && ub) || (g->GetNumTouches() >= 2 && ua != ub)) skip = true;
            }
            // Called after the loop over the gesture list has finished, because fn may append a
            // gesture.
            if (!skip) fn(*a, *b);
        }
    }
}

void Moved(const CTouch& t, float* dx, float* dy) {
    *dx = *dy = 0;
    if (const TouchSample* s = t.LastSample()) {
        *dx = s->xInches - t.start.xInches;
        *dy = s->yInches - t.start.yInches;
    }
}

}  // namespace

void Gesture_DetectPinch(int64_t now) {
    // The limits are cosines, so directions can be compared by dot product without computing
    // angles. With 45 degrees cT is about 0.707 and the other two about -0.707.
    const float cT = Cos(GestureTwoFingerS().pinchAngleTowards * kDegToRad);
    const float cA = -Cos(GestureTwoFingerS().pinchAngleAway * kDegToRad);
    const float cO = -Cos(GestureTwoFingerS().pinchOpposingAngle * kDegToRad);
    const float d2 = GestureTwoFingerS().pinchDistance * GestureTwoFingerS().pinchDistance;
    ForEachFreePair(kPinch, [&](const CTouch& a, const CTouch& b) {
        float aX, aY, bX, bY;
        Moved(a, &aX, &aY);
        Moved(b, &bX, &bY);
        // One finger beyond pinchDistance is enough. Squares are compared, so the default 0.1
        // inches becomes 0.01.
        if (!(aX * aX + aY * aY > d2) && !(bX * bX + bY * bY > d2)) return;
        const auto lA = static_cast<float>(std::sqrt(static_cast<double>(aX * aX + aY * aY)));
        const auto lB = static_cast<float>(std::sqrt(static_cast<double>(bX * bX + bY * bY)));
        // Unit vector from A to B. It stays zero when the fingers coincide or lack samples, and
        // every dot product with it is then 0.
        float ux = 0, uy = 0;
        const TouchSample* sa = a.LastSample();
        const TouchSample* sb = b.LastSample();
        if (sa && sb) {
            const float vx = sb->xInches - sa->xInches, vy = sb->yInches - sa->yInches;
            const auto l = static_cast<float>(std::sqrt(static_cast<double>(vx * vx + vy * vy)));
            if (l > 0) {
                ux = vx / l;
                uy = vy / l;
            }
        }
        // A finger that has not moved never qualifies.
        const bool qA = lA > 0 && [&] {
            // c is the cosine between A's movement and the line to B: 1 is straight towards B, -1
            // straight away, and 0 sideways, which fails both tests at 45 degrees.
            const float c = (aX / lA) * ux + (aY / lA) * uy;
            return c > cT || c < cA;
        }();
        const bool qB = lB > 0 && [&] {
            // The sign is turned because the unit vector points from A to B, while towards means
            // the opposite direction for B.
            const float c = -((bX / lB) * ux + (bY / lB) * uy);
            return c > cT || c < cA;
        }();
        // If one finger has moved less than 0.001 inches, the other decides alone. If both have
        // moved, their movements must be nearly opposite and at least one must run along the line
        // between them.
        bool start;
        if (lA < 0.001f && lB >= 0.001f)
            start = qB;
        else if (lB < 0.001f)
            start = qA;
        else
            start = ((aX / lA) * (bX / lB) + (aY / lA) * (bY / lB)) < cO && (qA || qB);
        if (start) Gesture_Append(std::make_unique<Pinch>(a.id, b.id, now));
    });
}

void Gesture_DetectRotate(int64_t now) {
    const float limit = GestureTwoFingerS().rotateAngle * kDegToRad;
    const int64_t cutoff = now - GestureTwoFingerS().rotateTime;
    ForEachFreePair(kRotate, [&](const CTouch& a, const CTouch& b) {
        const TouchSample* p = a.LastSample();
        const TouchSample* q = b.LastSample();
        int64_t reached = now;
        bool first = true;
        float total = 0, previous = 0;
        while (p && q) {
            // Records how far back the walk has come, before any of the exits below, for the test
            // after the loop.
            reached = std::min(p->time, q->time);
            if (p->time < cutoff && q->time < cutoff) break;
            float d = 0;
            if (Direction(p->xInches, p->yInches, q->xInches, q->yInches, &d)) {
                if (first) {
                    total = 0;
                    first = false;
                } else {
                    const float t = Wrap(d - previous);
                    // Ends the walk where the turning would change the sign of the sum. With 0.1
                    // so far, a step of -0.05 is accepted but one of -0.15 stops it.
                    if ((total + t) * total < 0) break;
                    total += t;
                }
                previous = d;
            }
            // Steps back whichever sample is newer, or both if they are equally old, so the two
            // positions compared stay close in time even when the touches were sampled at
            // different moments.
            if (p->time == q->time) {
                p = a.PreviousSample(p);
                q = b.PreviousSample(q);
            } else if (p->time > q->time) {
                p = a.PreviousSample(p);
            } else {
                q = b.PreviousSample(q);
            }
        }
        // The walk has to reach back at least rotateTime. With now at 1000000 and the default
        // 160000 the cutoff is 840000, so histories that end at 900000 start nothing, however far
        // the fingers turned. Either direction of turning counts.
        if (reached <= cutoff && std::fabs(total) > limit) Gesture_Append(std::make_unique<Rotate>(a.id, b.id, now));
    });
}
