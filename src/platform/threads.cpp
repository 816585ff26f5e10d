/*
 * Wraps pthreads, Linux memory barriers and sleeping behind small engine types. A Thread goes from
 * Start to Entry on the new thread, which runs the caller's procedure, and then to Join, which
 * reaps it; stopping is cooperative, through a flag under m_termMutex. The main-thread marker
 * lives in a pthread key that is made on first use. RingBuffer measures what it can move, then
 * copies in up to two pieces around the end of its storage.
 */
#include "platform/threads.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/memory_manager.h"

// ---- Mutex ---------------------------------------------------------------

Mutex::Mutex(const char* name) { Init(name); }

Mutex::~Mutex() {
    if (m_section) {
        pthread_mutex_destroy(static_cast<pthread_mutex_t*>(m_section));
        std::free(m_section);
    }
}

void Mutex::Init(const char* /*name*/) {
    // A second call keeps the existing lock, so a mutex that may be held is not replaced under its
    // owner.
    if (m_section) return;
    auto* section = static_cast<pthread_mutex_t*>(std::malloc(sizeof(pthread_mutex_t)));
    if (section == nullptr) MemOutOfMemoryHandler(sizeof(pthread_mutex_t));
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(section, &attr);
    // The attributes are read during pthread_mutex_init, so they can go while the mutex lives on.
    pthread_mutexattr_destroy(&attr);
    m_section = section;
}

bool Mutex::Lock() {
    pthread_mutex_lock(static_cast<pthread_mutex_t*>(m_section));
    return true;
}

void Mutex::Unlock() { pthread_mutex_unlock(static_cast<pthread_mutex_t*>(m_section)); }

// ---- Thread --------------------------------------------------------------

namespace {

std::atomic<std::uint32_t> g_failNextStart{0};
pthread_key_t g_mainThreadKey;
pthread_once_t g_mainThreadKeyOnce = PTHREAD_ONCE_INIT;

void MakeMainThreadKey() { pthread_key_create(&g_mainThreadKey, nullptr); }

// Gives the priority in effect. Raising priority needs privileges that a
// game normally lacks: the request is tried and a refusal leaves normal.
int ApplyPriority(pthread_t handle, int priority) {
    if (priority == kThreadPriorityTimeCritical) {
        sched_param param{};
        param.sched_priority = sched_get_priority_max(SCHED_FIFO);
        return pthread_setschedparam(handle, SCHED_FIFO, &param) == 0 ? kThreadPriorityTimeCritical
                                                                      : kThreadPriorityNormal;
    }
    return kThreadPriorityNormal;
}

}  // namespace

void Thread::TestFailNextStart(std::uint32_t errorCode) { g_failNextStart.store(errorCode); }

Thread::Thread() = default;

// A thread still running when its object goes is asked to stop and waited
// for, so its procedure never outlives the object it reads.
Thread::~Thread() {
    if (m_hasHandle) {
        SetStop(true);
        Join();
    }
}

void* Thread::Entry(void* self) {
    auto* thread = static_cast<Thread*>(self);
    pthread_once(&g_mainThreadKeyOnce, MakeMainThreadKey);
    pthread_setspecific(g_mainThreadKey, nullptr);
    if (thread->m_requestedPriority == kThreadPriorityBelowNormal) {
        // Per-thread niceness: lowering our own priority never needs privileges.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    }
    thread->m_exitCode = thread->m_procedure(thread);
    // Set after the exit code: whoever sees IsRunning() turn false can read ExitCode(). The thread
    // itself still has to be joined.
    thread->m_running = false;
    return nullptr;
}

bool Thread::Start(ThreadProc procedure, void* argument, const char* /*name*/, int priority) {
    if (m_running || procedure == nullptr) {
        m_lastError = EINVAL;
        return false;
    }
    // m_running drops before the system thread is reaped, so a finished run can still hold a
    // handle. Overwriting it without joining would leak that thread.
    Join();  // reap an earlier run of this object
    // No thread of this object exists here, so the flag needs no lock. A stop requested before
    // Start is forgotten.
    m_stop = false;
    m_procedure = procedure;
    m_argument = argument;
    // Set before the thread exists: a very short procedure could otherwise finish first, and its
    // false would be overwritten by a late true.
    m_running = true;
    m_requestedPriority = priority;
    m_appliedPriority = priority == kThreadPriorityBelowNormal ? kThreadPriorityBelowNormal : kThreadPriorityNormal;
    // The exchange takes the test code and clears it, so one request fails one Start. A call
    // turned away by the check at the top does not use it up.
    int err = static_cast<int>(g_failNextStart.exchange(0));
    pthread_t handle{};
    if (err == 0) err = pthread_create(&handle, nullptr, &Thread::Entry, this);
    if (err != 0) {
        m_lastError = static_cast<std::uint32_t>(err);
        m_running = false;
        return false;
    }
    m_handle = static_cast<std::uint64_t>(handle);
    m_hasHandle = true;
    // Done from the starter once the handle exists, so the procedure may already be running at
    // normal priority for a moment.
    if (priority == kThreadPriorityTimeCritical) m_appliedPriority = ApplyPriority(handle, priority);
    return true;
}

void Thread::Join() {
    // Clearing m_hasHandle below makes a repeated Join harmless; joining the same pthread twice is
    // undefined.
    if (!m_hasHandle) return;
    pthread_join(static_cast<pthread_t>(m_handle), nullptr);
    m_hasHandle = false;
}

void Thread::SetStop(bool stop) {
    MutexGuard guard(m_termMutex);
    m_stop = stop;
}

bool Thread::ShouldStop() {
    MutexGuard guard(m_termMutex);
    return m_stop;
}

bool Thread::IsRunning() const { return m_running; }

// ---- Thread-local slots ----------------------------------------------------

int Thread_TlsAlloc() {
    pthread_key_t key;
    if (pthread_key_create(&key, nullptr) != 0) return -1;
    // The key doubles as the slot number, so 0 can be a valid slot; test for -1, not for zero.
    return static_cast<int>(key);
}

bool Thread_TlsSet(int slot, void* value) { return pthread_setspecific(static_cast<pthread_key_t>(slot), value) == 0; }

void* Thread_TlsGet(int slot) { return pthread_getspecific(static_cast<pthread_key_t>(slot)); }

void Thread_TlsFree(int slot) { pthread_key_delete(static_cast<pthread_key_t>(slot)); }

bool Thread_EnableProcessBarrier() {
    // Registration is process-wide and may be repeated.
    const long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    if (commands < 0 || !(commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED)) return false;
    // The kernel refuses the private expedited barrier to a process that has not registered, hence
    // this step before Thread_ProcessBarrier.
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}

void Thread_ProcessBarrier() { syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0); }

void Thread_MarkMainThread() {
    pthread_once(&g_mainThreadKeyOnce, MakeMainThreadKey);
    pthread_setspecific(g_mainThreadKey, reinterpret_cast<void*>(1));
}

bool Thread_IsMainThread() {
    pthread_once(&g_mainThreadKeyOnce, MakeMainThreadKey);
    return pthread_getspecific(g_mainThreadKey) != nullptr;
}

void ThreadSleep(std::uint32_t milliseconds) {
    timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the remaining time back into ts, so the loop sleeps the rest
    // and not the whole span again.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

// ---- RingBuffer ------------------------------------------------------------

RingBuffer::RingBuffer(std::uint32_t size) {
    if (size > 0) m_data = static_cast<unsigned char*>(MemAlloc(size, __FILE__, __LINE__, true));
    m_size = m_data ? size : 0;
}

RingBuffer::~RingBuffer() { MemFree(m_data); }

// A buffer of size 0 (or whose data could not be allocated) holds nothing.
std::uint32_t RingBuffer::FreeSpace() {
    MutexGuard guard(m_lock);
    if (m_size == 0) return 0;
    // With size 8, read 2 and write 5 this gives (2 + 8 - 5 - 1) % 8 = 4, beside 3 used: 7 in all.
    // The 64-bit sum keeps large sizes from wrapping.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_read) + m_size - m_write - 1) % m_size);
}

std::uint32_t RingBuffer::Used() {
    MutexGuard guard(m_lock);
    if (m_size == 0) return 0;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_write) + m_size - m_read) % m_size);
}

std::uint32_t RingBuffer::Read(void* destination, std::uint32_t n) {
    // The count is taken before the copy's lock. A writer in between can only add bytes, so it
    // stays valid with a single reader; a second reader could consume them first.
    std::uint32_t count = Used();
    if (n < count) count = n;
    if (count == 0) return 0;
    MutexGuard guard(m_lock);
    auto* out = static_cast<unsigned char*>(destination);
    // Bytes up to the end of the storage. With size 8, read 6 and count 5, 2 come from the end, 3
    // from the start, and m_read becomes 3.
    std::uint32_t first = m_size - m_read < count ? m_size - m_read : count;
    std::memcpy(out, m_data + m_read, first);
    std::memcpy(out + first, m_data, count - first);
    m_read = static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_read) + count) % m_size);
    return count;
}

std::uint32_t RingBuffer::Write(const void* source, std::uint32_t n) {
    std::uint32_t count = FreeSpace();
    if (n < count) count = n;
    if (count == 0) return 0;
    MutexGuard guard(m_lock);
    const auto* in = static_cast<const unsigned char*>(source);
    std::uint32_t first = m_size - m_write < count ? m_size - m_write : count;
    std::memcpy(m_data + m_write, in, first);
    std::memcpy(m_data, in + first, count - first);
    // Moved after the copy and under the lock, so the reader does not count bytes that are not yet
    // in place.
    m_write = static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_write) + count) % m_size);
    return count;
}
