// The call of a built-in whose record is at hand, in line: the run loop's
// call case and VM_CallBuiltinRecord share it, so a built-in called from the
// loop pays no second call frame around its handler.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/getters.h"
#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/fused_fields.h"
#include "vm/loop_inline.h"
#include "vm/vm_internal.h"

namespace vmcall {

// The record of the built-in a call.i site names (its fused entry, whose
// BuiltinId the decoder wrote), found again when the registry changed since
// the site last looked, with what the call reads of it (builtinSite); null
// when the id names no built-in with a handler (the handler's report).
DRAVIK_LOOP_INLINE const BuiltinFunction* SiteBuiltin(VMFusedOperands& f, uint32_t argc) {
    if (__builtin_expect(f.generation != g_BuiltinTableGeneration, 0)) {
        const BuiltinFunction* const record = BuiltinFunction_Get(static_cast<int32_t>(BuiltinId(f)));
        if (record == nullptr || record->handler == nullptr) return nullptr;
        f.builtin = record;
        f.builtinSite.argumentsEnough = static_cast<int32_t>(argc) >= record->argc;
        f.builtinSite.ownDataOnly = record->reach == BuiltinReach::OwnDataOnly;
        f.generation = g_BuiltinTableGeneration;
    }
    return f.builtin;
}

// Releases what the argument items from `item` up to `end` hold (out of
// line: most arguments are numbers, which hold nothing).
void ReleaseArguments(const uint8_t* item, const uint8_t* end);

// The handler run on an aligned copy of the arguments, filled with undefined
// up to the count the built-in is registered with (calls.cpp).
void RunBuiltinOnCopy(const BuiltinFunction* record, KXValue* result, VMExecContext* ctx, int argc, uint8_t* sp);

// Whether any of the argc argument items at sp holds something counted.
// Most arguments are numbers: their kind words alone are read, each test
// as 0 or 1 joined without a branch between them. Calls of one to four
// arguments (nearly all: four is an object literal of two properties, its
// names and values) are tested by compares that follow the count, which
// the processor predicts per call site, rather than through a table of
// jumps.
[[gnu::always_inline]] inline bool ArgumentsNeedRelease(const uint8_t* sp, int argc) {
    static_assert(offsetof(KXValue, kind) == 12, "the kind word is an item's last four bytes");
    const auto counted = [sp](int i) -> unsigned { return KindNeedsRelease(Load<uint32_t>(sp + 16 * i + 12)); };
    if (argc == 2) return (counted(0) | counted(1)) != 0;
    if (argc == 1) return counted(0) != 0;
    if (argc == 0) return false;
    if (argc == 3) return (counted(0) | counted(1) | counted(2)) != 0;
    if (argc == 4) return (counted(0) | counted(1) | counted(2) | counted(3)) != 0;
    unsigned any = 0;
    for (int i = 0; i < argc; ++i) any |= counted(i);
    return any != 0;
}

// Whether any of the argc argument items at sp holds a reference that
// releasing would drop: something counted other than a string whose record
// is immortal. The names of an object literal, and most texts code passes,
// are constants, whose records are immortal: a call that passes them has
// nothing to release, and sees that here without a call.
[[gnu::always_inline]] inline bool ArgumentsHoldReferences(const uint8_t* sp, int argc) {
    const auto holds = [sp](int i) -> bool {
        const uint32_t kind = Load<uint32_t>(sp + 16 * i + 12);
        if (__builtin_expect(!KindNeedsRelease(kind), 1)) return false;
        if ((kind & KIND_MASK) != VALUE_STRING) return true;
        const auto* record = Load<const RefCountedString*>(sp + 16 * i);
        return record != nullptr && !record->m_immortal;
    };
    // (Unrolled for the commonest counts, as ArgumentsNeedRelease is.)
    if (argc == 0) return false;
    if (argc == 1) return holds(0);
    if (argc == 2) return holds(0) || holds(1);
    if (argc == 4) return holds(0) || holds(1) || holds(2) || holds(3);
    for (int i = 0; i < argc; ++i)
        if (holds(i)) return true;
    return false;
}

// Replaces a call's argc arguments at sp by the 16-byte result; returns the
// new stack pointer. The arguments' items lie below the new stack pointer
// afterwards (the result takes the last one's place): only what they hold
// is released, their bytes are never read again, and a call whose
// arguments hold nothing counted (or only immortal texts) releases none.
[[gnu::always_inline]] inline uint8_t* StoreCallResult(uint8_t* sp, int argc, const KXValue& result) {
    uint8_t* const end = sp + 16 * argc;
    if (__builtin_expect(ArgumentsHoldReferences(sp, argc), 0)) ReleaseArguments(sp, end);
    StoreValue(end - 16, result);
    return end - 16;
}

// The handler run with its arguments where they lie at sp, the result
// preset to real 0; returns the new stack pointer (see
// VM_CallBuiltinRecord). `declared`: the call passes at least the
// arguments the built-in is registered with (a call site knows this once
// its record is found). `rooted`: object-model mode, read once by the
// caller, so that the owner stack's pop matches its push whatever the
// handler does.
[[gnu::always_inline]] inline uint8_t* CallBuiltin(const BuiltinFunction* record, int argc, bool declared, uint8_t* sp,
                                                   VMExecContext* ctx, bool rooted) {
    KXValue result;
    KXValue_SetReal(&result, 0.0);
    // In object-model mode the handler runs with a null owner on the owner
    // stack (what it writes into objects has no owner of its own).
    if (rooted) GCRootPush(nullptr);
    // The getters' reports name the running built-in; a nested call (a
    // handler that runs script) names its own and gives the name back.
    const char* const previousName = g_pCurrentBuiltinName;
    g_pCurrentBuiltinName = record->name;
    ctx->sp = sp;
    // (One test for both: an aligned stack pointer and enough arguments.)
    if (__builtin_expect(((reinterpret_cast<uintptr_t>(sp) & 7) | static_cast<uintptr_t>(!declared)) == 0, 1))
        record->handler(&result, ctx->self, ctx->other, argc, reinterpret_cast<KXValue*>(sp));
    else
        RunBuiltinOnCopy(record, &result, ctx, argc, sp);
    g_pCurrentBuiltinName = previousName;
    g_CurrentContext = ctx;
    TempString_Reset();
    if (rooted) GCRootPop();
    if (__builtin_expect(g_ScriptException.pending, 0)) {
        // The exception leaves the arguments behind on a stack that is cut
        // back: what they hold is released now.
        KXValue_Release(&result);
        for (int i = 0; i < argc; ++i) ReleaseStackValue(sp + 16 * i);
        return sp;
    }
    return StoreCallResult(sp, argc, result);
}

}  // namespace vmcall
