// The benchmark programs, written once for Dravik's VM with the tests'
// instruction builder (the same programs are in programs.lua).
#pragma once

#include <memory>
#include <vector>

#include "../../tests/vm/vm_builder.h"
#include "vm/vm.h"

namespace vmbench {

using namespace vmop;
using vmtest::CodeBuilder;

constexpr int32_t kLocal0 = 100000;
constexpr int32_t kLocal1 = 100001;
constexpr int32_t kLocal2 = 100002;

// if (n < 2) return n; return fib(n - 1) + fib(n - 2), with n read by
// pushN (which pushes it as a value).
template <typename PushN>
void FibBody(CodeBuilder& b, int selfId, PushN pushN) {
    pushN(b);
    b.PushI(2).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("rec");
    pushN(b);
    b.Ret().Label("rec");
    for (int16_t k : {1, 2}) {
        pushN(b);
        b.PushI(k).Op(kOpSub, kTypeInt32, kTypeVariable).Call(selfId, 1);
    }
    b.Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
}

// fib(n) with n read as the call's argument 0.
inline CodeBuilder Fib(int selfId) {
    CodeBuilder b;
    FibBody(b, selfId, [](CodeBuilder& c) { c.PushArg(0); });
    return b;
}

// The same fib as compiled games write it: the argument read through the
// built-in variable argument0 into a local, the local used after that.
inline CodeBuilder FibArgument0(int selfId, int32_t argument0Id) {
    CodeBuilder b;
    b.PushBuiltinVar(argument0Id).PopLocal(kLocal0);
    FibBody(b, selfId, [](CodeBuilder& c) { c.PushLocal(kLocal0); });
    return b;
}

inline CodeBuilder CallFib(int fibId, int n) {
    CodeBuilder b;
    b.PushInt32(n).Conv(kTypeInt32, kTypeVariable).Call(fibId, 1).Ret();
    return b;
}

// sum = 0; for (i = 0; i < n; i += 1) sum = sum + i; return sum
inline CodeBuilder SumLoop(int32_t n) {
    CodeBuilder b;
    b.PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .PopLocal(kLocal0)
        .PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .PopLocal(kLocal1)
        .B("test")
        .Label("body")
        .PushLocal(kLocal0)
        .PushLocal(kLocal1)
        .Op(kOpAdd, kTypeVariable, kTypeVariable)
        .PopLocal(kLocal0)
        .PushLocal(kLocal1)
        .PushI(1)
        .Op(kOpAdd, kTypeInt32, kTypeVariable)
        .PopLocal(kLocal1)
        .Label("test")
        .PushLocal(kLocal1)
        .PushInt32(n)
        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
        .Bt("body")
        .PushLocal(kLocal0)
        .Ret();
    return b;
}

// for (o = 0; o < outer; o += 1) { s = ""; for (i = 0; i < 100; i += 1) s = s + "x"; }
// (string constants: 0 "", 1 "x")
inline CodeBuilder StringBuild(int32_t outer) {
    CodeBuilder b;
    b.PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .PopLocal(kLocal0)
        .B("otest")
        .Label("obody")
        .PushString(0)
        .Conv(kTypeString, kTypeVariable)
        .PopLocal(kLocal2)
        .PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .PopLocal(kLocal1)
        .B("itest")
        .Label("ibody")
        .PushLocal(kLocal2)
        .PushString(1)
        .Op(kOpAdd, kTypeString, kTypeVariable)
        .PopLocal(kLocal2)
        .PushLocal(kLocal1)
        .PushI(1)
        .Op(kOpAdd, kTypeInt32, kTypeVariable)
        .PopLocal(kLocal1)
        .Label("itest")
        .PushLocal(kLocal1)
        .PushI(100)
        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
        .Bt("ibody")
        .PushLocal(kLocal0)
        .PushI(1)
        .Op(kOpAdd, kTypeInt32, kTypeVariable)
        .PopLocal(kLocal0)
        .Label("otest")
        .PushLocal(kLocal0)
        .PushInt32(outer)
        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
        .Bt("obody")
        .PushLocal(kLocal2)
        .Ret();
    return b;
}

// The fill loop, with i (local 1) already n - 1: for (; i >= 0; i -= 1)
// a[i] = i, with a the variable the selector (in the word) and id name.
inline CodeBuilder& FillDown(CodeBuilder& b, uint16_t selector, int32_t a) {
    const uint32_t indexed = static_cast<uint32_t>(a) | kRefSelectorInWord;  // index on the stack
    return b.B("test")
        .Label("body")
        .PushLocal(kLocal1)  // value
        .PushLocal(kLocal1)
        .Conv(kTypeVariable, kTypeInt32)  // index
        .Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, selector))
        .Raw32(indexed)
        .PushLocal(kLocal1)
        .PushI(1)
        .Op(kOpSub, kTypeInt32, kTypeVariable)
        .PopLocal(kLocal1)
        .Label("test")
        .PushLocal(kLocal1)
        .PushI(0)
        .Cmp(kCmpGe, kTypeInt32, kTypeVariable)
        .Bt("body");
}
// push a[index], the int32 index already pushed.
inline CodeBuilder& PushElementOf(CodeBuilder& b, uint16_t selector, int32_t a) {
    return b.Word(MakeWord(kOpPush, kTypeVariable, 0, selector)).Raw32(static_cast<uint32_t>(a) | kRefSelectorInWord);
}

// for (i = n - 1; i >= 0; i -= 1) a[i] = i; return a[n - 1]
// Filled from the last index down, the usual way in this language: an
// array row grows to the index written, so the first write sizes the row.
// Indexes count row × 32000 + column, so one million elements are 32 rows.
inline CodeBuilder ArrayFill(int32_t n) {
    CodeBuilder b;
    b.PushInt32(n - 1).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    FillDown(b, 0xFFF9, kLocal0).PushInt32(n - 1);
    PushElementOf(b, 0xFFF9, kLocal0).Ret();
    return b;
}

// The same fill into an array held by an instance variable, as a script of
// the instance does it with the count as its argument:
// n = argument0; self.a = 0; for (i = n - 1; i >= 0; i -= 1) self.a[i] = i; return self.a[n - 1]
inline CodeBuilder ArrayFillSelf(int32_t argument0Id, int32_t aId) {
    CodeBuilder b;
    b.PushBuiltinVar(argument0Id)
        .PopLocal(kLocal0)
        .PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .PopVar(kSelSelf, aId)
        .PushLocal(kLocal0)
        .PushI(1)
        .Op(kOpSub, kTypeInt32, kTypeVariable)
        .PopLocal(kLocal1);
    FillDown(b, 0xFFFF, aId).PushLocal(kLocal0).PushI(1).Op(kOpSub, kTypeInt32, kTypeVariable);
    b.Conv(kTypeVariable, kTypeInt32);
    PushElementOf(b, 0xFFFF, aId).Ret();
    return b;
}

// An object's create event: x = 0.
inline CodeBuilder ObjectCreate(int32_t xId) {
    CodeBuilder b;
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopVar(kSelSelf, xId);
    return b;
}

// An object's step event: x += 1; if (x > 1000000000) x = 0, with x a
// variable of the instance running it (self).
inline CodeBuilder ObjectStep(int32_t xId) {
    CodeBuilder b;
    b.PushVar(kSelSelf, xId)
        .PushI(1)
        .Op(kOpAdd, kTypeInt32, kTypeVariable)
        .PopVar(kSelSelf, xId)
        .PushVar(kSelSelf, xId)
        .PushInt32(1000000000)
        .Cmp(kCmpGt, kTypeInt32, kTypeVariable)
        .Bf("end")
        .PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .PopVar(kSelSelf, xId)
        .Label("end");
    return b;
}

}  // namespace vmbench
