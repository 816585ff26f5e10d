/*
 * Tests the byte ring, the recursive mutex, the thread wrapper and the thread-local slots, mostly
 * with real threads. A thread procedure receives its Thread, reaches the test's data through
 * Argument(), and its return value becomes the exit code. That data lives on the test's stack, so
 * the tests join their threads before they read its plain fields or let it go out of scope.
 */
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(RingBuffer, HoldsOneByteLessThanItsSize) {
    RingBuffer rb(8);
    EXPECT_EQ(rb.FreeSpace(), 7u);
    // A write stores what fits and returns that count: 7 of the 8 bytes here, then 0 once the ring
    // is full.
    EXPECT_EQ(rb.Write("abcdefgh", 8), 7u);
    EXPECT_EQ(rb.Used(), 7u);
    EXPECT_EQ(rb.Write("z", 1), 0u);
    // Zero-filled, so the 7 bytes read are followed by a terminator for the string comparison.
    char out[8] = {};
    EXPECT_EQ(rb.Read(out, 8), 7u);
    EXPECT_STREQ(out, "abcdefg");
    EXPECT_EQ(rb.Read(out, 8), 0u) << "empty";
}

TEST(RingBuffer, WrappingKeepsOrder) {
    RingBuffer rb(8);
    char out[16] = {};
    ASSERT_EQ(rb.Write("12345", 5), 5u);
    ASSERT_EQ(rb.Read(out, 4), 4u);
    // One byte, '5', is still unread, so 6 are free. The write starts at position 5, fills 5 to 7
    // and goes on at 0 to 2.
    ASSERT_EQ(rb.Write("6789AB", 6), 6u);  // wraps past the end
    EXPECT_EQ(rb.Read(out, 0), 0u);
    std::memset(out, 0, sizeof out);
    EXPECT_EQ(rb.Read(out, 16), 7u);
    EXPECT_STREQ(out, "56789AB");
}

TEST(RingBuffer, SizeZeroHoldsNothing) {
    // Size 0 must not turn "one less than the size" into a huge unsigned number.
    RingBuffer rb(0);
    char c = 'x';
    EXPECT_EQ(rb.FreeSpace(), 0u);
    EXPECT_EQ(rb.Used(), 0u);
    EXPECT_EQ(rb.Write(&c, 1), 0u);
    EXPECT_EQ(rb.Read(&c, 1), 0u);
}

TEST(RingBuffer, OneWriterOneReaderMoveEveryByteInOrder) {
    RingBuffer rb(64);
    constexpr int kTotal = 100000;
    struct Shared {
        RingBuffer* rb;
    } shared{&rb};
    Thread writer;
    ASSERT_TRUE(writer.Start(
        [](Thread* t) -> std::uint32_t {
            auto* s = static_cast<Shared*>(t->Argument());
            for (int i = 0; i < kTotal;) {
                unsigned char b = static_cast<unsigned char>(i);
                // The value advances only when the byte was accepted, so a full ring makes the
                // writer try again instead of losing data.
                if (s->rb->Write(&b, 1) == 1) ++i;
            }
            return 0;
        },
        &shared, "writer", kThreadPriorityNormal));
    int received = 0;
    bool inOrder = true;
    while (received < kTotal) {
        unsigned char buf[32];
        std::uint32_t n = rb.Read(buf, sizeof buf);
        // Each byte is the low 8 bits of its position, 256 giving 0 again, so a lost, repeated or
        // swapped byte shows as a mismatch.
        for (std::uint32_t i = 0; i < n; ++i, ++received) inOrder &= buf[i] == static_cast<unsigned char>(received);
    }
    writer.Join();
    EXPECT_TRUE(inOrder);
}

TEST(Mutex, IsRecursiveAndExcludesOtherThreads) {
    Mutex m("test");
    EXPECT_TRUE(m.Lock());
    // A second lock by the owning thread must succeed rather than block, and each lock needs its
    // own unlock.
    EXPECT_TRUE(m.Lock());
    m.Unlock();
    m.Unlock();

    struct Shared {
        Mutex lock{"counter"};
        long counter = 0;
    } shared;
    std::vector<Thread> threads(4);
    for (Thread& t : threads) {
        ASSERT_TRUE(t.Start(
            [](Thread* self) -> std::uint32_t {
                auto* s = static_cast<Shared*>(self->Argument());
                for (int i = 0; i < 20000; ++i) {
                    MutexGuard outer(s->lock);
                    MutexGuard inner(s->lock);
                    // The counter is a plain long, so the mutex alone prevents lost updates. Four
                    // threads adding 20,000 each must give 80,000.
                    s->counter = s->counter + 1;
                }
                return 0;
            },
            &shared, "adder", kThreadPriorityNormal));
    }
    for (Thread& t : threads) t.Join();
    EXPECT_EQ(shared.counter, 80000);
}

TEST(Thread, RunsUntilAskedToStop) {
    Thread_MarkMainThread();
    EXPECT_TRUE(Thread_IsMainThread());
    struct Shared {
        std::atomic<int> loops{0};
        // Starts as true so that false at the end proves the procedure stored its own answer. It
        // is not atomic and is read only after the join.
        bool sawMain = true;
    } shared;
    Thread t;
    ASSERT_TRUE(t.Start(
        [](Thread* self) -> std::uint32_t {
            auto* s = static_cast<Shared*>(self->Argument());
            s->sawMain = Thread_IsMainThread();
            while (!self->ShouldStop()) {
                ++s->loops;
                ThreadSleep(1);
            }
            return 7;
        },
        &shared, "worker", 5));
    EXPECT_EQ(t.AppliedPriority(), kThreadPriorityNormal) << "an unknown priority leaves normal";
    // Wait for evidence that the procedure ran, by the clock rather than by a
    // count of sleeps: on a loaded machine the thread may be scheduled late.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (shared.loops.load() == 0 && std::chrono::steady_clock::now() < deadline) ThreadSleep(1);
    ASSERT_GT(shared.loops.load(), 0) << "the worker never ran its loop";
    EXPECT_TRUE(t.IsRunning());
    // Stopping is a request that the procedure polls through ShouldStop(); Join then waits until
    // it returns 7.
    t.SetStop(true);
    t.Join();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.ExitCode(), 7u);
    EXPECT_FALSE(shared.sawMain);
    EXPECT_GT(shared.loops, 0);
}

TEST(Thread, PrioritiesAreAppliedOrQuietlyRefused) {
    auto quick = [](Thread*) -> std::uint32_t { return 0; };
    Thread low, critical;
    ASSERT_TRUE(low.Start(quick, nullptr, "low", kThreadPriorityBelowNormal));
    ASSERT_TRUE(critical.Start(quick, nullptr, "critical", kThreadPriorityTimeCritical));
    EXPECT_EQ(low.AppliedPriority(), kThreadPriorityBelowNormal);
    // Time-critical needs privileges; without them the thread runs normally.
    EXPECT_TRUE(critical.AppliedPriority() == kThreadPriorityTimeCritical ||
                critical.AppliedPriority() == kThreadPriorityNormal);
    low.Join();
    critical.Join();
}

TEST(Thread, FailedStartReportsTheSystemCode) {
    Thread t;
    // Makes the next Start fail with the given code, so it has to come before that call. LastError
    // must return the same code unchanged.
    Thread::TestFailNextStart(EAGAIN);
    EXPECT_FALSE(t.Start([](Thread*) -> std::uint32_t { return 0; }, nullptr, "never", 1));
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.LastError(), static_cast<std::uint32_t>(EAGAIN));
    t.Join();  // harmless on a thread that never ran
}

TEST(Thread, LocalSlotsAreSeparatePerThread) {
    int slot = Thread_TlsAlloc();
    ASSERT_GE(slot, 0);
    int mine = 1;
    ASSERT_TRUE(Thread_TlsSet(slot, &mine));
    struct Shared {
        int slot;
        // Starts as a non-null value, so the null found later shows that the worker read the slot
        // and saw nothing of this thread's pointer.
        void* seen = reinterpret_cast<void*>(1);
    } shared{slot};
    Thread t;
    ASSERT_TRUE(t.Start(
        [](Thread* self) -> std::uint32_t {
            auto* s = static_cast<Shared*>(self->Argument());
            s->seen = Thread_TlsGet(s->slot);
            return 0;
        },
        &shared, "tls", 1));
    t.Join();
    EXPECT_EQ(shared.seen, nullptr);
    EXPECT_EQ(Thread_TlsGet(slot), &mine);
    // Freed after the join, when the worker can no longer be using the slot.
    Thread_TlsFree(slot);
}

}  // namespace
