// The touch records and recogniser classes of the gesture step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "input/gesture.h"

struct TouchSample {
    int64_t time = -1;
    int32_t x = -1, y = -1;
    float xInches = -1, yInches = -1;
};

class CTouch {
  public:
    static constexpr int kRing = 64;
    CTouch(int touchDevice, int touchId) : device(touchDevice), id(touchId) {}
    void AddSample(int64_t time, int32_t x, int32_t y);
    // Null when the ring is empty; `Previous` gives null for the oldest.
    const TouchSample* LastSample() const;
    const TouchSample* PreviousSample(const TouchSample* sample) const;
    int SampleCount() const { return (head_ - tail_ + kRing) % kRing; }

    int device;
    int id;
    TouchSample start;
    bool ended = false;

  private:
    TouchSample ring_[kRing];
    int head_ = 0, tail_ = 0;
};

class CGesture {
  public:
    explicit CGesture(int kind);
    virtual ~CGesture() = default;
    virtual void Update(int64_t now) = 0;
    virtual bool UsesDevice(int device) const = 0;
    virtual bool UsesTouch(int) const { return false; }
    virtual int GetNumTouches() const { return 1; }

    int id;
    int kind;
    std::vector<int32_t> targets;
    int state = -2;
    int64_t startTime = -1;
    int64_t lastUpdateTime = -1;
};

class CSingleFingerGesture : public CGesture {
  public:
    CSingleFingerGesture(int kind, int device, int64_t now, int32_t x, int32_t y);
    bool UsesDevice(int d) const override { return d == device; }
    void UpdatePosition();
    int CreateEventMap(int32_t x, int32_t y, int32_t px, int32_t py) const;
    bool Held() const;
    float FrameMove() const;
    float DistanceFromStart() const;

    int device;
    int view = -1;
    int32_t curX = 0, curY = 0, prevX = 0, prevY = 0, startX = 0, startY = 0, deltaX = 0, deltaY = 0;
};

// The shared operations the recognisers use.
float Gesture_DistanceInches(float dx, float dy);
float Gesture_DpiX();
float Gesture_DpiY();
void Gesture_Append(std::unique_ptr<CGesture> gesture);
const std::vector<std::unique_ptr<CTouch>>& Gesture_Touches();
const std::vector<std::unique_ptr<CGesture>>& Gesture_List();
CTouch* Touch_FindById(int id);
// Queues an event with its own copy of the targets (the recogniser's list
// may grow before delivery).
void Gesture_QueueEvent(int kind, int map, const std::vector<int32_t>& targets);
void Gesture_FindInstancesAtPoint(int type, int subtype, int32_t x, int32_t y, std::vector<int32_t>& list, bool append);
void Gesture_ConvertPosition(float x, float y, int view, float* roomX, float* roomY, float* guiX, float* guiY);
// The device's window position, held to +-kGesturePositionLimit.
inline constexpr int32_t kGesturePositionLimit = 1 << 24;
void Gesture_DevicePosition(int device, int32_t* x, int32_t* y);

// The events queued in the last gesture step (kind and map), in queue order;
// they stay until the next step.
struct GestureQueued {
    int kind;
    int map;
};
std::vector<GestureQueued> Gesture_QueuedEvents();

std::unique_ptr<CGesture> Gesture_MakeUnknown(int device, int64_t now, int32_t x, int32_t y);
void Gesture_DetectPinch(int64_t now);
void Gesture_DetectRotate(int64_t now);
