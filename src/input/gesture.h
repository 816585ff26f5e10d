// Touch gestures: each mouse device 0..9 stands for one finger (down while
// its button 1 is held). Once a frame the gesture step samples the devices,
// keeps a position history per touch, advances the recognisers (tap, double
// tap, drag and flick, pinch, rotate) and delivers the gesture events they
// queued (event type 13) with their ds_map in event_data. Only games with the
// version-2 features take part.
//
// Main thread only.
#pragma once

#include <cstdint>

struct GestureSettings {
    int64_t dragTime = 160000;  // microseconds
    float dragDistance = 0.1f;  // inches
    float flickSpeed = 2.0f;    // inches per second
    int64_t doubleTapTime = 100000;
    float doubleTapDistance = 0.1f;
    float pinchDistance = 0.1f;
    float pinchAngleTowards = 45.0f;  // degrees
    float pinchAngleAway = 45.0f;
    float pinchOpposingAngle = 45.0f;
    float rotateAngle = 5.0f;
    int64_t rotateTime = 160000;
    bool tapCountMode = true;
};
GestureSettings& Gesture_Settings();

// The gesture step with the time read from the clock, and with a given time
// in microseconds.
void Gesture_ProcessFrame();
void Gesture_ProcessFrameAt(int64_t now);
// Destroys every touch, recogniser and pending event with its map, and
// forgets the game's settings and the id counters: the state of process
// start (shut-down, tests).
void Gesture_Reset();

// Registers the 22 gesture_* built-ins.
void InitGestureFunctions();
