#include "platform/clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

uint64_t MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

// Started at load time too, so a clock read before Timing_Init is still small.
std::atomic<uint64_t> g_startCount{MonotonicMicroseconds()};
std::atomic<int32_t> g_sleepMargin{10};
std::atomic<void (*)()> g_pump{nullptr};
std::atomic<bool (*)(int64_t)> g_wait{nullptr};

constexpr uint64_t kMaxSleep = 3'000'000;
// Within the sleep margin: how often the window's messages are pumped, and
// the last stretch waited out busily, both in microseconds. Each poll wakes
// the thread and asks the window system for its messages; every 4 ms keeps
// the window answering well within a frame, where every millisecond cost an
// idle 60 fps game about 4 % of a core more. The busy stretch reads only the
// clock: a pump there asked the window system again on every turn, about a
// dozen times a frame, for messages that could wait the fraction of a
// millisecond to the next frame's own pump.
constexpr int64_t kPollInterval = 4000;
constexpr int64_t kBusyTail = 200;

void SystemSleep(int64_t microseconds) {
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(microseconds / 1'000'000);
    wait.tv_nsec = static_cast<long>((microseconds % 1'000'000) * 1000);
    timespec left{};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &wait, &left) == EINTR) wait = left;
}

// Sleeps until the clock reads t (Timing_Time's microseconds). An absolute
// wake-up time keeps the polls on their schedule however late each wakes.
void SleepUntil(int64_t t) {
    const uint64_t at = g_startCount.load() + static_cast<uint64_t>(t);
    timespec wake{};
    wake.tv_sec = static_cast<time_t>(at / 1'000'000);
    wake.tv_nsec = static_cast<long>((at % 1'000'000) * 1000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {}
}

}  // namespace

void Timing_Init() { g_startCount.store(MonotonicMicroseconds()); }

int64_t Timing_Time() { return static_cast<int64_t>(MonotonicMicroseconds() - g_startCount.load()); }

uint64_t Timing_StartCount() { return g_startCount.load(); }

void Timing_SetSleepMargin(int32_t milliseconds) { g_sleepMargin.store(milliseconds); }

int32_t Timing_GetSleepMargin() { return g_sleepMargin.load(); }

void Timing_SetMessagePump(void (*pump)()) { g_pump.store(pump); }

void Timing_SetMessageWait(bool (*wait)(int64_t microseconds)) { g_wait.store(wait); }

void Timing_PumpMessages() {
    if (auto pump = g_pump.load()) pump();
}

SleepPlan Timing_PlanSleep(uint64_t microseconds, int32_t marginMilliseconds) {
    SleepPlan plan{};
    plan.totalMicroseconds = microseconds > kMaxSleep ? kMaxSleep : microseconds;
    int64_t coarse =
        (static_cast<int64_t>(plan.totalMicroseconds) - static_cast<int64_t>(marginMilliseconds) * 1000) / 1000;
    plan.coarseMilliseconds = coarse > 0 ? coarse : 0;
    return plan;
}

void Timing_Sleep(uint64_t microseconds) {
    if (microseconds == 0) return;
    SleepPlan plan = Timing_PlanSleep(microseconds, g_sleepMargin.load());
    const int64_t end = Timing_Time() + static_cast<int64_t>(plan.totalMicroseconds);
    if (plan.coarseMilliseconds > 0) SystemSleep(plan.coarseMilliseconds * 1000);
    // The margin keeps the window answering while the wait ends on time: its
    // messages are pumped as they come (or, with nothing to wait on, every
    // few milliseconds with short system sleeps between), and only the last
    // fraction of a millisecond (below the system's wake-up slack) is waited
    // out busily. Spinning the whole margin cost an idle game most of a core;
    // waking every few milliseconds to find no message, most of its main
    // thread's time.
    const auto wait = g_wait.load();
    for (;;) {
        Timing_PumpMessages();
        const int64_t now = Timing_Time();
        if (now >= end) return;
        const int64_t until = end - kBusyTail;
        if (now >= until) break;
        if (!wait || !wait(until - now)) SleepUntil(std::min(now + kPollInterval, until));
    }
    while (Timing_Time() < end) {}
}
