// The game frame timer. With a fixed rate (frames per second above 0) its
// clock advances by exactly one frame length per tick, whatever the real
// time; the main loop's wait keeps real time in step. Without one it measures
// the real time between ticks.
#pragma once

#include <cstdint>

class FrameTimer {
  public:
    void Tick();
    double GetFPS() const;
    // Switches between fixed (rate > 0) and measured; clears total and pause.
    void SetFPS(double rate);
    // Clears total, last delta and pause; the rate stays.
    void Reset();

    int64_t Total() const { return total_; }
    int64_t LastDelta() const { return lastDelta_; }
    int64_t LastTime() const { return lastTime_; }
    bool Paused() const { return paused_; }
    // The fixed rate in frames per second; 0 or less while measuring.
    double FixedRate() const { return fixedRate_; }

  private:
    int64_t total_ = 0;      // sum of the frame deltas since the last reset (us)
    int64_t lastTime_ = 0;   // the timer's clock at the last tick (us)
    bool paused_ = false;    // while set the total does not grow
    double fixedRate_ = 0;   // frames per second; 0 or less: measured
    int64_t lastDelta_ = 0;  // length of the last frame (us)
};

// The one game frame timer, ticked once per frame by the main loop.
FrameTimer& GameFrameTimer();
