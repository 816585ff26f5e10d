// The ds lock: the owner thread's lock-free takes against other threads'
// takes through the word. Each test's sections read, dawdle and write back a
// plain counter, so two threads inside at once lose counts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ds/ds_tables.h"

namespace {

// A read-modify-write slow enough for another thread to slip in between.
void BumpSlowly(int64_t& counter) {
    const int64_t seen = counter;
    volatile int spin = 0;
    while (spin < 50) spin = spin + 1;
    counter = seen + 1;
}

TEST(DsLock, OwnerAndOtherThreadsAreNeverInsideTogether) {
    DS_ClaimLockOwnership();
    constexpr int kOthers = 3, kRounds = 5000;
    int64_t counter = 0;  // touched under the lock only
    std::atomic<bool> go{false};
    std::vector<std::thread> others;
    for (int t = 0; t < kOthers; ++t)
        others.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                DsLockGuard outer;
                DsLockGuard nested;  // recursive on every thread
                BumpSlowly(counter);
            }
        });
    go.store(true);
    for (int i = 0; i < kRounds * 4; ++i) {
        DsLockGuard outer;
        BumpSlowly(counter);
        {
            DsLockGuard nested;
            BumpSlowly(counter);
        }
    }
    for (std::thread& t : others) t.join();
    EXPECT_EQ(counter, int64_t{kOthers} * kRounds + int64_t{kRounds} * 4 * 2);
}

TEST(DsLock, AnotherThreadWaitsForTheOwnersLongSection) {
    DS_ClaimLockOwnership();
    bool ownerDone = false;  // under the lock
    bool sawOwnerDone = false;
    std::atomic<bool> asking{false};
    std::thread other;
    {
        DsLockGuard lock;
        other = std::thread([&] {
            asking.store(true);
            DsLockGuard mine;
            sawOwnerDone = ownerDone;
        });
        while (!asking.load()) std::this_thread::yield();
        // Long enough for the other thread to stop spinning and sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ownerDone = true;
    }
    other.join();
    EXPECT_TRUE(sawOwnerDone);
}

TEST(DsLock, TheOwnerWaitsForAnotherThreadsSection) {
    DS_ClaimLockOwnership();
    bool otherDone = false;  // under the lock
    std::atomic<bool> holding{false};
    std::thread other([&] {
        DsLockGuard lock;
        holding.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        otherDone = true;
    });
    while (!holding.load()) std::this_thread::yield();
    bool sawOtherDone = false;
    {
        DsLockGuard lock;
        sawOtherDone = otherDone;
    }
    other.join();
    EXPECT_TRUE(sawOtherDone);
    // The owner's takes are lock-free again once the other thread is gone.
    DsLockGuard again;
    EXPECT_TRUE(otherDone);
}

}  // namespace
