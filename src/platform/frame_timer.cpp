/*
 * Keeps a microsecond clock that Tick moves on, by a fixed step or to the real time. SetFPS and
 * Reset restart it.
 */
#include "platform/frame_timer.h"

#include "platform/clock.h"

void FrameTimer::Tick() {
    int64_t now;
    if (fixedRate_ > 0) {
        // A tiny rate would overflow the frame length; an hour is plenty.
        double length = 1'000'000.0 / fixedRate_;
        // Fractions of a microsecond are dropped: 60 per second gives 16666.
        now = lastTime_ + (length < 3.6e9 ? static_cast<int64_t>(length) : int64_t(3'600'000'000));
    } else
        now = Timing_Time();
    lastDelta_ = now - lastTime_;
    // lastTime_ moves on even while paused, so resuming adds no jump.
    if (!paused_) total_ += lastDelta_;
    lastTime_ = now;
}

double FrameTimer::GetFPS() const {
    if (fixedRate_ > 0) return fixedRate_;
    if (lastDelta_ > 0) return 1'000'000.0 / static_cast<double>(lastDelta_);
    // Measuring, but no time has passed yet.
    return 30.0;
}

void FrameTimer::SetFPS(double rate) {
    total_ = 0;
    fixedRate_ = rate;
    lastTime_ = rate > 0 ? Timing_Time() : 0;
    lastDelta_ = 0;
    paused_ = false;
}

void FrameTimer::Reset() {
    total_ = 0;
    lastTime_ = fixedRate_ > 0 ? Timing_Time() : 0;
    lastDelta_ = 0;
    paused_ = false;
}

FrameTimer& GameFrameTimer() {
    static FrameTimer timer;
    return timer;
}
