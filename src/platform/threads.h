// Mutexes, threads and the ring buffer: the engine's concurrency wrappers.
#pragma once

#include <atomic>
#include <cstdint>

// A recursive lock: the owning thread may lock again and must unlock as
// often. Its storage comes from the C heap, not the memory manager, so the
// manager can make locks before it works. The name is accepted for the
// callers' sake and not used.
class Mutex {
  public:
    explicit Mutex(const char* name = nullptr);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // (Re)creates the lock on an object whose lock was never made.
    void Init(const char* name);
    bool Lock();
    void Unlock();

  private:
    void* m_section = nullptr;  // pthread_mutex_t, recursive
};

// Scoped holder of a Mutex.
class MutexGuard {
  public:
    explicit MutexGuard(Mutex& m) : m_mutex(m) { m_mutex.Lock(); }
    ~MutexGuard() { m_mutex.Unlock(); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

  private:
    Mutex& m_mutex;
};

class Thread;
using ThreadProc = std::uint32_t (*)(Thread* thread);

// Priority requests of Thread::Start.
enum ThreadPriority : int {
    kThreadPriorityBelowNormal = 0,
    kThreadPriorityNormal = 1,
    kThreadPriorityTimeCritical = 2,
};

// A worker thread. Owners end it by setting the stop flag (SetStop), then
// Join; the destructor does both when the owner has not. Procedures poll ShouldStop() in their loops and read their
// data with Argument().
class Thread {
  public:
    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the procedure on a new thread. Priority 0 below normal, 1 normal,
    // 2 time-critical, anything else the default; a priority the process may
    // not set is tried and its failure ignored. Gives false (with LastError()
    // holding the system code) when the thread could not be made.
    bool Start(ThreadProc procedure, void* argument, const char* name, int priority);
    // Waits until the thread has ended. Safe to call when it never started.
    void Join();

    void SetStop(bool stop);
    bool ShouldStop();
    bool IsRunning() const;
    void* Argument() const { return m_argument; }
    std::uint32_t LastError() const { return m_lastError; }
    std::uint32_t ExitCode() const { return m_exitCode; }
    // The priority actually in effect after Start (a failed request leaves
    // normal).
    int AppliedPriority() const { return m_appliedPriority; }

    // Testing aid: makes the next Start fail with this system code (0: off).
    static void TestFailNextStart(std::uint32_t errorCode);

  private:
    static void* Entry(void* self);

    std::uint64_t m_handle = 0;
    bool m_hasHandle = false;
    std::uint32_t m_lastError = 0;
    bool m_stop = false;
    std::atomic<bool> m_running{false};
    void* m_argument = nullptr;
    ThreadProc m_procedure = nullptr;
    Mutex m_termMutex{"TermMutex"};
    std::uint32_t m_exitCode = 0;
    int m_requestedPriority = kThreadPriorityNormal;  // read by the new thread
    int m_appliedPriority = kThreadPriorityNormal;    // written by the starter only
};

// The heavy side of an asymmetric fence: a full memory barrier on every
// running thread of the process at once, so a thread on a fast path may order
// its own accesses with compiler barriers alone. Enable once (false when the
// system has no such barrier, and Thread_ProcessBarrier must then not be
// relied on); the barrier itself costs a system call.
bool Thread_EnableProcessBarrier();
void Thread_ProcessBarrier();

// Thread-local slots.
int Thread_TlsAlloc();  // -1 on failure
bool Thread_TlsSet(int slot, void* value);
void* Thread_TlsGet(int slot);
void Thread_TlsFree(int slot);

// The main-thread marker: 1 on the thread that called Thread_MarkMainThread
// (start-up), 0 on every Thread.
void Thread_MarkMainThread();
bool Thread_IsMainThread();

void ThreadSleep(std::uint32_t milliseconds);

// A locked byte FIFO holding at most size - 1 bytes (one byte always stays
// unused so that full and empty differ). Made for one reader thread and one
// writer thread.
class RingBuffer {
  public:
    explicit RingBuffer(std::uint32_t size);
    ~RingBuffer();
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    std::uint32_t FreeSpace();
    std::uint32_t Used();
    // Both move as many bytes as there are (or fit) up to n and give the count.
    std::uint32_t Read(void* destination, std::uint32_t n);
    std::uint32_t Write(const void* source, std::uint32_t n);

  private:
    Mutex m_lock{"KXRingBufferMutex"};
    unsigned char* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_read = 0;
    std::uint32_t m_write = 0;
};
