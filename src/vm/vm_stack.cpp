// The VM stack's blocks, their growth, and the native-depth guard of nested
// runs.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vm/errors.h"
#include "vm/run_loops.h"
#include "vm/vm_internal.h"

namespace {

// ---- stack-block pool ---------------------------------------------------------
// 32 KiB blocks cut from 1 MiB pages; pages live until the process ends.
constexpr size_t kBlockSize = 32768;
constexpr size_t kPageSize = 1048576;

struct BlockPool {
    std::vector<uint8_t*> pages;
    std::vector<uint8_t*> freeBlocks;

    uint8_t* Take() {
        if (freeBlocks.empty()) {
            auto* page = static_cast<uint8_t*>(std::malloc(kPageSize + kBlockSize + 8));
            if (page == nullptr) return nullptr;
            std::memset(page + 8, 0x78, kPageSize + kBlockSize);
            pages.push_back(page);
            uintptr_t first = (reinterpret_cast<uintptr_t>(page) + 8 + kBlockSize - 1) & ~(kBlockSize - 1);
            for (size_t i = 0; i < kPageSize / kBlockSize - 1; ++i)
                freeBlocks.push_back(reinterpret_cast<uint8_t*>(first + i * kBlockSize));
        }
        uint8_t* block = freeBlocks.back();
        freeBlocks.pop_back();
        return block;
    }
    bool Contains(const uint8_t* block) const {
        for (uint8_t* page : pages)
            if (block >= page && block < page + kPageSize + kBlockSize + 8) return true;
        return false;
    }
    void Give(uint8_t* block) { freeBlocks.push_back(block); }
};

// Never destroyed: pages stay reachable until the process ends.
BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

// ---- native stack overflow ---------------------------------------------------------
// Script code that calls native code that runs script code again nests
// VM_Exec on the native stack. A depth guard reports the overflow before the
// native stack runs out; the SIGSEGV handler on its own signal stack catches
// what the guard cannot (deep native recursion below a built-in).
#ifndef DRAVIK_SANITIZE
using vmloop::g_overflowName;
using vmloop::g_stackHigh;

size_t g_stackLimit = 8u << 20;

struct sigaction g_previousSegv {};

void OnSegv(int sig, siginfo_t* info, void* context) {
    uintptr_t fault = reinterpret_cast<uintptr_t>(info->si_addr);
    // Only a fault at the far end of the native stack (its guard page, a
    // little above or below where the limit puts it) is an overflow; the
    // top of the stack lies somewhat above the mark taken on the first run.
    const uintptr_t depth = g_stackHigh - fault;
    bool onGuard =
        g_stackHigh && fault < g_stackHigh && depth + (256u << 10) > g_stackLimit && depth < g_stackLimit + (1u << 20);
    if (onGuard) {
        const char* name = g_overflowName ? g_overflowName : "<unknown>";
        const char head[] = "ERROR!!! :: Stack overflow detected - ";
        ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
        ignored = write(STDERR_FILENO, name, std::strlen(name));
        ignored = write(STDERR_FILENO, "\n", 1);
        (void)ignored;
        _exit(1);
    }
    // Not a stack overflow: the handler this one replaced (the headless
    // crash report, a sanitizer) takes it; with none, the fault takes its
    // normal course once the handler returns.
    if (g_previousSegv.sa_flags & SA_SIGINFO) {
        if (g_previousSegv.sa_sigaction) {
            g_previousSegv.sa_sigaction(sig, info, context);
            return;
        }
    } else if (g_previousSegv.sa_handler != SIG_DFL && g_previousSegv.sa_handler != SIG_IGN) {
        g_previousSegv.sa_handler(sig);
        return;
    }
    signal(sig, SIG_DFL);
}
#endif

void InstallOverflowHandler() {
#ifndef DRAVIK_SANITIZE
    static bool installed = false;
    if (installed) return;
    installed = true;
    static std::vector<uint8_t> altStack(1 << 16);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = OnSegv;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGSEGV, &sa, &g_previousSegv);
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) g_stackLimit = limit.rlim_cur;
#endif
}

}  // namespace

namespace vmloop {

uint8_t* g_recentBlocks[kRecentBlocks] = {};
size_t g_recentCount = 0;
int g_nativeDepth = 0;
const char* g_overflowName = nullptr;
uintptr_t g_stackHigh = 0;
uintptr_t g_stackFloor = 0;

uint8_t* TakeBlockSlow(size_t need, size_t* size, bool* fromPool) {
    static_assert(kBlockSize == kPoolBlockSize, "the pool's blocks are the size the inline path gives");
    if (need <= kBlockSize) {
        *size = kBlockSize;
        *fromPool = true;
        if (g_recentCount > 0) return g_recentBlocks[--g_recentCount];
        return Pool().Take();
    }
    *size = (need + kBlockSize - 1) & ~(kBlockSize - 1);
    *fromPool = false;
    return static_cast<uint8_t*>(std::calloc(1, *size));
}

void FreeBlockSlow(uint8_t* block, bool fromPool) {
    if (!fromPool)
        std::free(block);
    else if (g_recentCount < kRecentBlocks)
        g_recentBlocks[g_recentCount++] = block;
    else
        Pool().Give(block);
}

namespace {
pthread_t g_stackThread{};

// Marks the top of this thread's native stack and the floor below which no
// run nests (g_stackFloor).
void MarkStack() {
    const uintptr_t top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) + 4096;
    rlimit limit{};
    uintptr_t size = 8u << 20;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) size = limit.rlim_cur;
    size = std::min<uintptr_t>(size, 64u << 20);
    constexpr uintptr_t kRoom = 1u << 20;
    g_stackThread = pthread_self();
    g_stackFloor = size > 2 * kRoom && top > size ? top - (size - kRoom) : 0;
    g_stackHigh = top;
}
}  // namespace

bool CheckNativeDepthSlow(const char* name) {
    if (g_stackHigh == 0) {
        // The first run: the overflow handler goes in and the native
        // stack's top is marked.
        InstallOverflowHandler();
        MarkStack();
    }
    // Another thread's stack lies elsewhere: only the depth bounds it.
    const bool room = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > g_stackFloor ||
                      !pthread_equal(pthread_self(), g_stackThread);
    if (g_nativeDepth < kMaxNativeDepth && room) return true;
    Error_Fatal("Stack overflow detected - %s", name ? name : "<unknown>");
    return false;
}

}  // namespace vmloop

uint8_t* VM_EnsureStack(uint8_t* sp, VMExecContext* ctx, int32_t need) {
    if (need < kStackMargin) need = kStackMargin;
    if (sp - ctx->stackBlock >= need) return sp;
    int32_t grow = need > 16384 ? ((need + 16383) & ~16383) : 16384;
    // Runaway recursion of scripts: stop before the VM stack eats the memory.
    constexpr int64_t kMaxStack = 256ll << 20;
    // At least doubled (within the limit): growing by a fixed step copies
    // the whole block again every few calls, and deep recursion then takes
    // minutes to reach the limit.
    int64_t newSize = static_cast<int64_t>(ctx->stackSize) + std::max<int64_t>(grow, ctx->stackSize);
    if (newSize > kMaxStack) newSize = std::max<int64_t>(kMaxStack, static_cast<int64_t>(ctx->stackSize) + grow);
    grow = static_cast<int32_t>(newSize - ctx->stackSize);
    if (newSize > kMaxStack) {
        Error_Fatal("Stack overflow detected - %s", ctx->Name() ? ctx->Name() : "<unknown>");
        VM_StopCode(ctx);
        ctx->frameCount = 0;
        return sp;
    }
    auto* block = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(newSize)));
    if (block == nullptr) {
        Error_Fatal("Out of memory for the VM stack - %s", ctx->Name() ? ctx->Name() : "<unknown>");
        VM_StopCode(ctx);
        ctx->frameCount = 0;
        return sp;
    }
    uint8_t* oldBlock = ctx->stackBlock;
    std::memcpy(block + grow, oldBlock, static_cast<size_t>(ctx->stackSize));
    ptrdiff_t delta = (block + grow) - oldBlock;
    auto inOld = [&](const void* p) {
        auto* b = static_cast<const uint8_t*>(p);
        return b >= oldBlock && b <= oldBlock + ctx->stackSize;
    };
    if (inOld(ctx->args)) ctx->args = reinterpret_cast<KXValue*>(reinterpret_cast<uint8_t*>(ctx->args) + delta);
    if (g_ScriptException.catchContext == ctx && inOld(g_ScriptException.catchSp)) g_ScriptException.catchSp += delta;
    ctx->frameHeader += delta;
    ctx->stackBlock = block;
    ctx->stackSize = static_cast<int32_t>(newSize);
    vmloop::FreeBlock(oldBlock, ctx->blockFromPool);
    ctx->blockFromPool = false;
    return sp + delta;
}
