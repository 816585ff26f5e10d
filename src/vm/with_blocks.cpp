// With-blocks: pushenv selects instances and saves self and other in a
// with-record; popenv moves to the next instance or drops the record.
//
// With-records are laid down only by the VM, so their words are 8 bytes wide
// (they hold instance pointers). From the stack pointer upward:
//
//   done      [0]            [saved other] [saved self]
//   one more  [next instance][0]           [saved other] [saved self]
//   array     [-1]           [end pointer] [array base]  [saved other] [saved self]
//
// An array record's array holds 0 followed by the instances still to visit;
// the end pointer walks back towards the 0.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "values/instance.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/vm_hosts.h"
#include "vm/errors.h"
#include "vm/vm_internal.h"

using namespace vmop;

namespace {

constexpr uintptr_t kArrayTag = ~uintptr_t{0};

inline bool Live(const CInstance* inst) { return inst && inst->IsLive(); }

uint8_t* PushDone(uint8_t* sp, CInstance* savedOther, CInstance* savedSelf) {
    sp -= 24;
    Store<uintptr_t>(sp, 0);
    Store(sp + 8, savedOther);
    Store(sp + 16, savedSelf);
    return sp;
}

uint8_t* JumpToPopEnv(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    VM_JumpTo(ctx, ctx->currentPc + static_cast<uint32_t>(BranchWordsOf(word) * 4));
    return sp;
}

// The with-list: gathering order without duplicates; an instance added again
// moves to the end.
struct WithList {
    std::vector<CInstance*> items;
    bool Add(CInstance* inst) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == inst) {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                items.push_back(inst);
                return true;
            }
        }
        items.push_back(inst);
        return false;
    }
};

bool CollectLive(CInstance* inst, void* list) {
    if (Live(inst)) static_cast<WithList*>(list)->Add(inst);
    return false;
}

// The gathering lists, kept from one with-block to the next (a block over
// an object's instances runs every step): gathering runs no script, so one
// pair serves every block, nested ones included. Main thread only.
WithList& ScratchList() {
    static WithList list;
    list.items.clear();
    return list;
}
std::vector<CInstance*>& ScratchFound() {
    static std::vector<CInstance*> found(16);
    return found;
}

// The instance arrays of array records: a block is made with room for its
// capacity in the word before the array, and a dropped one is kept for the
// next block that fits, so a with-block run every step allocates nothing.
// Main thread only.
constexpr size_t kKeptArrays = 8;
struct ArrayPool {
    CInstance** kept[kKeptArrays] = {};
    size_t count = 0;
    ~ArrayPool() {
        for (size_t i = 0; i < count; ++i) std::free(kept[i]);
    }
};
ArrayPool g_arrayPool;

size_t CapacityOf(CInstance** block) { return reinterpret_cast<uintptr_t>(block[0]); }

// An array with room for n instances (null when none could be had).
CInstance** TakeArray(size_t n) {
    for (size_t i = 0; i < g_arrayPool.count; ++i) {
        CInstance** block = g_arrayPool.kept[i];
        if (CapacityOf(block) >= n) {
            g_arrayPool.kept[i] = g_arrayPool.kept[--g_arrayPool.count];
            return block + 1;
        }
    }
    const size_t capacity = std::max<size_t>(n, 16);
    auto* block = static_cast<CInstance**>(std::malloc(sizeof(CInstance*) * (capacity + 1)));
    if (block == nullptr) return nullptr;
    block[0] = reinterpret_cast<CInstance*>(static_cast<uintptr_t>(capacity));
    return block + 1;
}

// Gives back an array TakeArray made: kept when there is room (the
// smallest kept one makes way for a larger), freed otherwise.
void DropArray(CInstance** array) {
    CInstance** block = array - 1;
    if (g_arrayPool.count < kKeptArrays) {
        g_arrayPool.kept[g_arrayPool.count++] = block;
        return;
    }
    size_t smallest = 0;
    for (size_t i = 1; i < kKeptArrays; ++i)
        if (CapacityOf(g_arrayPool.kept[i]) < CapacityOf(g_arrayPool.kept[smallest])) smallest = i;
    if (CapacityOf(g_arrayPool.kept[smallest]) < CapacityOf(block)) std::swap(g_arrayPool.kept[smallest], block);
    std::free(block);
}

}  // namespace

VM_HANDLER(DoPushEnv) {
    (void)operand;
    CInstance* savedSelf = ctx->self;
    CInstance* savedOther = ctx->other;
    if (word & (1u << 23)) {
        // Object form: the value on top is a script object.
        KXValue v = LoadValue(sp);
        sp += 16;
        if (KXValue_Kind(&v) != VALUE_OBJECT) {
            VM_ReportError(ctx, "FOo");
            KXValue_Release(&v);
            return sp;
        }
        sp = PushDone(sp, savedOther, savedSelf);
        ctx->other = savedSelf;
        // Any script object may be self here: the interpreter checks the
        // kind before it touches instance fields.
        ctx->self = reinterpret_cast<CInstance*>(v.pObj);
        return sp;
    }
    int32_t target = Load<int32_t>(sp);
    sp += 4;
    switch (target) {
        case kSelLocal:
            VM_ReportError(ctx, "Cannot use local in with statement");
            return sp;
        case kSelGlobal:
            VM_ReportError(ctx, "Cannot use global in with statement");
            return sp;
        case kSelSelf:
        case kSelBuiltin:
            ctx->other = savedSelf;
            return PushDone(sp, savedOther, savedSelf);
        case kSelOther:
            ctx->self = savedOther;
            ctx->other = savedSelf;
            return PushDone(sp, savedOther, savedSelf);
        case kSelNoone:
            return JumpToPopEnv(word, PushDone(sp, savedOther, savedSelf), ctx);
        default:
            break;
    }
    if (target < kSelLocal && target != kSelAll) return JumpToPopEnv(word, PushDone(sp, savedOther, savedSelf), ctx);
    if (target >= kFirstInstanceId) {
        CInstance* inst = InstanceHash_Find(&g_InstanceHash, target);
        if (!Live(inst)) return JumpToPopEnv(word, PushDone(sp, savedOther, savedSelf), ctx);
        ctx->other = savedSelf;
        ctx->self = inst;
        return PushDone(sp, savedOther, savedSelf);
    }
    ctx->other = savedSelf;
    WithList& list = ScratchList();
    if (VM_WorldHost().gatherInstances) {
        // The world gathers (active list, or the object's instances with its
        // pending queues) when it provides the service.
        std::vector<CInstance*>& found = ScratchFound();
        int count = VM_WorldHost().gatherInstances(target, found.data(), static_cast<int>(found.size()));
        if (count > static_cast<int>(found.size())) {
            found.resize(static_cast<size_t>(count));
            count = VM_WorldHost().gatherInstances(target, found.data(), count);
        }
        if (count < 0) return JumpToPopEnv(word, PushDone(sp, savedOther, savedSelf), ctx);
        for (int i = 0; i < count && i < static_cast<int>(found.size()); ++i)
            if (Live(found[static_cast<size_t>(i)])) list.items.push_back(found[static_cast<size_t>(i)]);
    } else if (target == kSelAll) {
        for (CInstance* inst = VM_FirstActiveInstance(); inst; inst = inst->m_pNext)
            if (Live(inst)) list.items.push_back(inst);
    } else {
        const VMResourcesHost& resources = VM_ResourcesHost();
        if (resources.forEachObjectInstance == nullptr || !resources.forEachObjectInstance(target, CollectLive, &list))
            return JumpToPopEnv(word, PushDone(sp, savedOther, savedSelf), ctx);
        const VMWorldHost& world = VM_WorldHost();
        if (world.pendingActivationCount != nullptr && world.pendingActivation != nullptr) {
            for (int32_t i = 0, n = world.pendingActivationCount(); i < n; ++i) {
                CInstance* inst = world.pendingActivation(i);
                if (Live(inst) && inst->i_objindex == target) list.Add(inst);
            }
        }
        if (world.pendingObjectChangeCount != nullptr && world.pendingObjectChange != nullptr) {
            for (int32_t i = 0, n = world.pendingObjectChangeCount(); i < n; ++i) {
                CInstance* inst = world.pendingObjectChange(i);
                if (Live(inst) && inst->i_objindex == target) list.Add(inst);
            }
        }
    }
    const size_t n = list.items.size();
    if (n == 0) return JumpToPopEnv(word, PushDone(sp, savedOther, savedSelf), ctx);
    if (n == 1) {
        ctx->self = list.items[0];
        return PushDone(sp, savedOther, savedSelf);
    }
    if (n == 2) {
        ctx->self = list.items[0];
        sp = PushDone(sp, savedOther, savedSelf);
        sp -= 8;
        Store(sp, list.items[1]);
        return sp;
    }
    // Three or more: visited from the last gathered back to the first.
    CInstance** array = TakeArray(n);
    if (array == nullptr) {
        VM_ReportError(ctx, "Out of memory in with statement");
        return JumpToPopEnv(word, PushDone(sp, savedOther, savedSelf), ctx);
    }
    array[0] = nullptr;
    for (size_t i = 0; i + 1 < n; ++i) array[i + 1] = list.items[i];
    ctx->self = list.items[n - 1];
    sp -= 40;
    Store<uintptr_t>(sp, kArrayTag);
    Store(sp + 8, array + n);
    Store(sp + 16, array);
    Store(sp + 24, savedOther);
    Store(sp + 32, savedSelf);
    return sp;
}

VM_HANDLER(DoPopEnv) {
    (void)operand;
    const uintptr_t tag = Load<uintptr_t>(sp);
    const bool earlyExit = TypeByteOf(word) == kPopEnvEarlyExitType;
    if (tag == kArrayTag) {
        auto** end = Load<CInstance**>(sp + 8);
        auto** base = Load<CInstance**>(sp + 16);
        if (!earlyExit) {
            // Instances destroyed by the block itself are skipped.
            for (--end; *end != nullptr && !Live(*end); --end) {}
            if (*end != nullptr) {
                ctx->self = *end;
                Store(sp + 8, end);
                VM_JumpTo(ctx, ctx->currentPc + static_cast<uint32_t>(BranchWordsOf(word) * 4));
                return VM_CheckRoom(sp, ctx);
            }
        }
        DropArray(base);
        ctx->other = Load<CInstance*>(sp + 24);
        ctx->self = Load<CInstance*>(sp + 32);
        return sp + 40;
    }
    if (tag == 0) {
        ctx->other = Load<CInstance*>(sp + 8);
        ctx->self = Load<CInstance*>(sp + 16);
        return sp + 24;
    }
    // One more instance.
    if (earlyExit) {
        ctx->other = Load<CInstance*>(sp + 16);
        ctx->self = Load<CInstance*>(sp + 24);
        return sp + 32;
    }
    auto* next = reinterpret_cast<CInstance*>(tag);
    sp += 8;
    if (!Live(next)) {
        ctx->other = Load<CInstance*>(sp + 8);
        ctx->self = Load<CInstance*>(sp + 16);
        return sp + 24;
    }
    ctx->self = next;
    VM_JumpTo(ctx, ctx->currentPc + static_cast<uint32_t>(BranchWordsOf(word) * 4));
    return VM_CheckRoom(sp, ctx);
}

int32_t VM_WithRecordBytes(const uint8_t* record) {
    const uintptr_t tag = Load<uintptr_t>(record);
    return tag == kArrayTag ? 40 : tag == 0 ? 24 : 32;
}

void VM_DropWithRecord(uint8_t* record) {
    if (Load<uintptr_t>(record) == kArrayTag) DropArray(Load<CInstance**>(record + 16));
    Store<uintptr_t>(record, 0);
}
