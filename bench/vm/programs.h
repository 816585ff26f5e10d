// The benchmark programs, written once for Dravik's VM with the tests'
// instruction builder (the same programs are in programs.lua).
#pragma once

#include <memory>
#include <string>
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

// ---- the wider corpus: the same work in other encodings ---------------------
// Each program below exists in at least two of the encodings a compiler may
// emit, so that a fast path reached by one instruction sequence only shows
// up as a gap between them.

// fib(n) with n read through the instance scope into a local, as
// push.v self.argument0; pop.v.v local n, and the local read back by
// push.v local (the selector form, not push.l); typed compare and
// subtractions (cmp.i.v, sub.i.v).
inline CodeBuilder FibSelfLocal(int selfId, int32_t argument0Id) {
    CodeBuilder b;
    b.PushVar(kSelSelf, argument0Id).PopLocal(kLocal0);
    FibBody(b, selfId, [](CodeBuilder& c) { c.PushVar(kSelLocal, kLocal0); });
    return b;
}

// fib(n) reading n each time through the argument array (argument[0], the
// index an int32 on the stack), with variable-typed compare and
// subtractions: the constants are made values first (conv.i.v, cmp.v.v,
// sub.v.v), and the test falls through to the base case (bt to the
// recursion).
inline CodeBuilder FibArgumentArray(int selfId, int32_t argumentId) {
    CodeBuilder b;
    auto pushN = [argumentId](CodeBuilder& c) {
        c.PushI(0)
            .Word(MakeWord(kOpPush, kTypeVariable, 0, static_cast<uint16_t>(kSelBuiltin)))
            .Raw32(static_cast<uint32_t>(argumentId) | kRefSelectorInWord);
    };
    pushN(b);
    b.PushI(2).Conv(kTypeInt32, kTypeVariable).Cmp(kCmpGe, kTypeVariable, kTypeVariable).Bt("rec");
    pushN(b);
    b.Ret().Label("rec");
    for (int16_t k : {1, 2}) {
        pushN(b);
        b.PushI(k).Conv(kTypeInt32, kTypeVariable).Op(kOpSub, kTypeVariable, kTypeVariable).Call(selfId, 1);
    }
    b.Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
    return b;
}

// sum = 0; i = 0; while (i < n) { sum = sum + i; i = i + 1 } return sum,
// tested at the top, an unconditional branch back, the locals read by
// push.l.
inline CodeBuilder SumLoopTop(int32_t n) {
    CodeBuilder b;
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal0);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.Label("top").PushLocal(kLocal1).PushInt32(n).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("end");
    b.PushLocal(kLocal0).PushLocal(kLocal1).Op(kOpAdd, kTypeVariable, kTypeVariable).PopLocal(kLocal0);
    b.PushLocal(kLocal1).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.B("top").Label("end").PushLocal(kLocal0).Ret();
    return b;
}

// The same loop with n held in a local (a variable-typed compare, cmp.v.v),
// every local read by push.v local, the step adding a double constant
// (add.d.v), and the sum kept in the reverse operand order (i + sum).
inline CodeBuilder SumLoopVariables(int32_t n) {
    CodeBuilder b;
    b.PushInt32(n).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal2);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal0);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.Label("top")
        .PushVar(kSelLocal, kLocal1)
        .PushVar(kSelLocal, kLocal2)
        .Cmp(kCmpLt, kTypeVariable, kTypeVariable)
        .Bf("end");
    b.PushVar(kSelLocal, kLocal1).PushVar(kSelLocal, kLocal0).Op(kOpAdd, kTypeVariable, kTypeVariable);
    b.PopLocal(kLocal0);
    b.PushVar(kSelLocal, kLocal1).PushDouble(1.0).Op(kOpAdd, kTypeDouble, kTypeVariable).PopLocal(kLocal1);
    b.B("top").Label("end").PushVar(kSelLocal, kLocal0).Ret();
    return b;
}

// The loop with typed operands, as a compiler that knows i is an integer
// and sum a number emits it: each local made typed by conv.v.i or conv.v.d,
// the test cmp.i.i, the sum add.d.d and the step add.i.i, each result made
// a value again (conv.d.v, conv.i.v) before its store; tested at the top.
inline CodeBuilder SumLoopTyped(int32_t n) {
    CodeBuilder b;
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal0);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.Label("top")
        .PushLocal(kLocal1)
        .Conv(kTypeVariable, kTypeInt32)
        .PushInt32(n)
        .Cmp(kCmpLt, kTypeInt32, kTypeInt32)
        .Bf("end");
    b.PushLocal(kLocal0).Conv(kTypeVariable, kTypeDouble).PushLocal(kLocal1).Conv(kTypeVariable, kTypeDouble);
    b.Op(kOpAdd, kTypeDouble, kTypeDouble).Conv(kTypeDouble, kTypeVariable).PopLocal(kLocal0);
    b.PushLocal(kLocal1).Conv(kTypeVariable, kTypeInt32).PushI(1).Op(kOpAdd, kTypeInt32, kTypeInt32);
    b.Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.B("top").Label("end").PushLocal(kLocal0).Ret();
    return b;
}

// fib(n) with typed operands: n (the call's argument 0) made an int32 for
// the test (conv.v.i; cmp.i.i) and a double for the subtractions (conv.v.d;
// push.d k; sub.d.d; conv.d.v), the test falling through to the recursion
// (bt to the base case).
inline CodeBuilder FibTyped(int selfId) {
    CodeBuilder b;
    b.PushArg(0).Conv(kTypeVariable, kTypeInt32).PushI(2).Cmp(kCmpLt, kTypeInt32, kTypeInt32).Bt("base");
    for (double k : {1.0, 2.0}) {
        b.PushArg(0).Conv(kTypeVariable, kTypeDouble).PushDouble(k).Op(kOpSub, kTypeDouble, kTypeDouble);
        b.Conv(kTypeDouble, kTypeVariable).Call(selfId, 1);
    }
    b.Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
    b.Label("base").PushArg(0).Ret();
    return b;
}

// A 2-D array (local 0) filled and summed by nested loops over rows and
// columns, each loop tested at its top, the index row * 32000 + column made
// by int32 arithmetic (conv.v.i, mul.i.i, add.i.i):
// repeat passes { for (i = 0; i < rows; i++) for (j = 0; j < cols; j++) a[i, j] = i + j }
// total = 0; for (i ...) for (j ...) total += a[i, j]; return total
// (locals: 0 a, 1 i, 2 j, 3 total, 4 pass)
inline CodeBuilder Array2D(int16_t passes, int16_t rows, int16_t cols) {
    constexpr int32_t kLocal3 = 100003, kLocal4 = 100004;
    CodeBuilder b;
    auto zero = [&b](int32_t local) { b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(local); };
    auto increment = [&b](int32_t local) {
        b.PushLocal(local).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(local);
    };
    auto test = [&b](int32_t local, int16_t limit, const std::string& end) {
        b.PushLocal(local).PushI(limit).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf(end);
    };
    // for (i = 0; i < rows; i++) for (j = 0; j < cols; j++) body, its
    // labels named after tag
    auto grid = [&](const std::string& tag, auto body) {
        zero(kLocal1);
        b.Label(tag + "i");
        test(kLocal1, rows, tag + "end");
        zero(kLocal2);
        b.Label(tag + "j");
        test(kLocal2, cols, tag + "iend");
        body();
        increment(kLocal2);
        b.B(tag + "j").Label(tag + "iend");
        increment(kLocal1);
        b.B(tag + "i").Label(tag + "end");
    };
    auto index = [&b]() {
        b.PushLocal(kLocal1).Conv(kTypeVariable, kTypeInt32).PushI(32000).Op(kOpMul, kTypeInt32, kTypeInt32);
        b.PushLocal(kLocal2).Conv(kTypeVariable, kTypeInt32).Op(kOpAdd, kTypeInt32, kTypeInt32);
    };
    const uint32_t indexed = static_cast<uint32_t>(kLocal0) | kRefSelectorInWord;
    zero(kLocal4);
    b.Label("pass");
    test(kLocal4, passes, "sum");
    grid("fill", [&] {
        b.PushLocal(kLocal1).PushLocal(kLocal2).Op(kOpAdd, kTypeVariable, kTypeVariable);
        index();
        b.Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, 0xFFF9)).Raw32(indexed);
    });
    increment(kLocal4);
    b.B("pass").Label("sum");
    zero(kLocal3);
    grid("sum", [&] {
        b.PushLocal(kLocal3);
        index();
        b.Word(MakeWord(kOpPush, kTypeVariable, 0, 0xFFF9)).Raw32(indexed);
        b.Op(kOpAdd, kTypeVariable, kTypeVariable).PopLocal(kLocal3);
    });
    b.PushLocal(kLocal3).Ret();
    return b;
}

// String building and searching through built-ins (string constants: 2
// "ab", 3 "needle"): s = ""; repeat pieces { s = s + "ab" } s = s + "needle";
// total = 0; repeat searches { total += string_pos("needle", s) } return total
// (locals: 0 s, 1 i, 2 total)
inline CodeBuilder StringSearch(int32_t pieces, int32_t searches, int32_t stringPosId) {
    CodeBuilder b;
    b.PushString(0).Conv(kTypeString, kTypeVariable).PopLocal(kLocal0);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.Label("build").PushLocal(kLocal1).PushInt32(pieces).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("built");
    b.PushLocal(kLocal0).PushString(2).Op(kOpAdd, kTypeString, kTypeVariable).PopLocal(kLocal0);
    b.PushLocal(kLocal1).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.B("build").Label("built");
    b.PushLocal(kLocal0).PushString(3).Op(kOpAdd, kTypeString, kTypeVariable).PopLocal(kLocal0);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal2);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.Label("search").PushLocal(kLocal1).PushInt32(searches).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("end");
    b.PushLocal(kLocal2).PushLocal(kLocal0).PushString(3).Conv(kTypeString, kTypeVariable).Call(stringPosId, 2);
    b.Op(kOpAdd, kTypeVariable, kTypeVariable).PopLocal(kLocal2);
    b.PushLocal(kLocal1).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.B("search").Label("end").PushLocal(kLocal2).Ret();
    return b;
}

// The ids of the data-structure built-ins a script calls.
struct DsIds {
    int32_t listCreate, listAdd, listFind, listDestroy, mapCreate, mapAdd, mapFind, mapDestroy;
};

// A ds_list and ds_map workout: l = ds_list_create(); for (i < n)
// ds_list_add(l, i); total = 0; for (i < n) total += ds_list_find_value(l, i);
// m = ds_map_create(); for (i < n) ds_map_add(m, i, i); for (i < n) total +=
// ds_map_find_value(m, i); destroy both; return total
// (locals: 0 l, 1 i, 2 total, 3 m)
inline CodeBuilder DsWorkout(int32_t n, const DsIds& id) {
    constexpr int32_t kLocal3 = 100003;
    CodeBuilder b;
    int loop = 0;
    // for (i = 0; i < n; i++) body, tested at the top
    auto forEach = [&](auto body) {
        const std::string top = "top" + std::to_string(loop), end = "end" + std::to_string(loop);
        ++loop;
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
        b.Label(top).PushLocal(kLocal1).PushInt32(n).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf(end);
        body();
        b.PushLocal(kLocal1).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kLocal1);
        b.B(top).Label(end);
    };
    b.Call(id.listCreate, 0).PopLocal(kLocal0);
    forEach([&] { b.PushLocal(kLocal1).PushLocal(kLocal0).Call(id.listAdd, 2).Popz(kTypeVariable); });
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal2);
    forEach([&] {
        b.PushLocal(kLocal2).PushLocal(kLocal1).PushLocal(kLocal0).Call(id.listFind, 2);
        b.Op(kOpAdd, kTypeVariable, kTypeVariable).PopLocal(kLocal2);
    });
    b.Call(id.mapCreate, 0).PopLocal(kLocal3);
    forEach([&] { b.PushLocal(kLocal1).PushLocal(kLocal1).PushLocal(kLocal3).Call(id.mapAdd, 3).Popz(kTypeVariable); });
    forEach([&] {
        b.PushLocal(kLocal2).PushLocal(kLocal1).PushLocal(kLocal3).Call(id.mapFind, 2);
        b.Op(kOpAdd, kTypeVariable, kTypeVariable).PopLocal(kLocal2);
    });
    b.PushLocal(kLocal0).Call(id.listDestroy, 1).Popz(kTypeVariable);
    b.PushLocal(kLocal3).Call(id.mapDestroy, 1).Popz(kTypeVariable);
    b.PushLocal(kLocal2).Ret();
    return b;
}

// Instance variables through with and other: run by an instance whose
// other is a second instance, repeat n { with (other) x = x + other.x }:
// inside the block self is the second instance and other the first.
// (locals: 1 i)
inline CodeBuilder WithOther(int32_t n, int32_t xId) {
    CodeBuilder b;
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.Label("top").PushLocal(kLocal1).PushInt32(n).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("end");
    b.PushI(kSelOther).PushEnv("pop").Label("body");
    b.PushVar(kSelSelf, xId).PushVar(kSelOther, xId).Op(kOpAdd, kTypeVariable, kTypeVariable).PopVar(kSelSelf, xId);
    b.Label("pop").PopEnv("body");
    b.PushLocal(kLocal1).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kLocal1);
    b.B("top").Label("end").PushVar(kSelOther, xId).Ret();
    return b;
}

// ---- a room's step with collision queries ------------------------------------
// The step of each of a room's instances (box sprites), as an object's step
// event compiles it, with hsp and hits variables of the instance:
//   if (place_meeting(x + hsp, y, obj)) hsp = -hsp; else x = x + hsp;
//   if (instance_place(x, y + 5, obj) != noone) hits = hits + 1;
//   if (collision_rectangle(x - 8, y - 8, x + 23, y + 23, obj, false, true) != noone) hits = hits + 1;
// The arguments are pushed last first, each a value; a query's result is a
// value (an instance id or noone, -4).
struct CollisionIds {
    int32_t x, y, hsp, hits;                             // variable ids
    int32_t placeMeeting, instancePlace, collisionRect;  // built-in function ids
    int16_t object;                                      // the object index queried
};

// Variables read and written through self (push.v self.x), the arithmetic
// on values (add.i.v, sub.i.v), a constant made a value by conv.i.v, the
// query's result compared by cmp.i.v and the condition of place_meeting
// made a bool by conv.v.b.
inline CodeBuilder CollisionStepSelf(const CollisionIds& id) {
    CodeBuilder b;
    auto var = [&b](int32_t v) { b.PushVar(kSelSelf, v); };
    auto plus = [&](int32_t v, int16_t k, uint8_t op) {
        var(v);
        b.PushI(k).Op(op, kTypeInt32, kTypeVariable);
    };
    auto constant = [&b](int16_t k) { b.PushI(k).Conv(kTypeInt32, kTypeVariable); };
    auto countHit = [&](const std::string& skip) {
        b.PushI(-4).Cmp(kCmpNe, kTypeInt32, kTypeVariable).Bf(skip);
        plus(id.hits, 1, kOpAdd);
        b.PopVar(kSelSelf, id.hits).Label(skip);
    };
    constant(id.object);
    var(id.y);
    var(id.x);
    var(id.hsp);
    b.Op(kOpAdd, kTypeVariable, kTypeVariable).Call(id.placeMeeting, 3).Conv(kTypeVariable, kTypeBool).Bf("move");
    var(id.hsp);
    b.Op(kOpNeg, kTypeVariable, kTypeVariable).PopVar(kSelSelf, id.hsp).B("moved").Label("move");
    var(id.x);
    var(id.hsp);
    b.Op(kOpAdd, kTypeVariable, kTypeVariable).PopVar(kSelSelf, id.x).Label("moved");
    constant(id.object);
    plus(id.y, 5, kOpAdd);
    var(id.x);
    b.Call(id.instancePlace, 3);
    countHit("near");
    constant(1);
    constant(0);
    constant(id.object);
    plus(id.y, 23, kOpAdd);
    plus(id.x, 23, kOpAdd);
    plus(id.y, 8, kOpSub);
    plus(id.x, 8, kOpSub);
    b.Call(id.collisionRect, 7);
    countHit("around");
    return b;
}

// The same step with every variable read and written through the builtin
// selector (push.v builtin.x, which finds the instance's own variables
// through self), typed double arithmetic (conv.v.d; push.d k; add.d.d;
// conv.d.v), constants as double values (push.d; conv.d.v), the results
// compared as values (cmp.v.v), the bounce written as 0 - hsp and the
// condition of place_meeting tested by bt.
inline CodeBuilder CollisionStepBuiltin(const CollisionIds& id) {
    CodeBuilder b;
    auto var = [&b](int32_t v) { b.PushVar(kSelBuiltin, v); };
    auto constant = [&b](double k) { b.PushDouble(k).Conv(kTypeDouble, kTypeVariable); };
    auto plus = [&](int32_t v, double k, uint8_t op) {
        var(v);
        b.Conv(kTypeVariable, kTypeDouble)
            .PushDouble(k)
            .Op(op, kTypeDouble, kTypeDouble)
            .Conv(kTypeDouble, kTypeVariable);
    };
    auto countHit = [&](const std::string& skip) {
        constant(-4);
        b.Cmp(kCmpNe, kTypeVariable, kTypeVariable).Bf(skip);
        var(id.hits);
        constant(1);
        b.Op(kOpAdd, kTypeVariable, kTypeVariable).PopVar(kSelBuiltin, id.hits).Label(skip);
    };
    constant(id.object);
    var(id.y);
    var(id.x);
    b.Conv(kTypeVariable, kTypeDouble);
    var(id.hsp);
    b.Conv(kTypeVariable, kTypeDouble).Op(kOpAdd, kTypeDouble, kTypeDouble).Conv(kTypeDouble, kTypeVariable);
    b.Call(id.placeMeeting, 3).Conv(kTypeVariable, kTypeBool).Bt("bounce");
    var(id.x);
    var(id.hsp);
    b.Op(kOpAdd, kTypeVariable, kTypeVariable).PopVar(kSelBuiltin, id.x).B("moved").Label("bounce");
    constant(0);
    var(id.hsp);
    b.Op(kOpSub, kTypeVariable, kTypeVariable).PopVar(kSelBuiltin, id.hsp).Label("moved");
    constant(id.object);
    plus(id.y, 5, kOpAdd);
    var(id.x);
    b.Call(id.instancePlace, 3);
    countHit("near");
    b.PushBool(true).Conv(kTypeBool, kTypeVariable).PushBool(false).Conv(kTypeBool, kTypeVariable);
    constant(id.object);
    plus(id.y, 23, kOpAdd);
    plus(id.x, 23, kOpAdd);
    plus(id.y, 8, kOpSub);
    plus(id.x, 8, kOpSub);
    b.Call(id.collisionRect, 7);
    countHit("around");
    return b;
}

// ---- an object-model program: method calls and property reads --------------
// The ids an object-model program names: the properties (variable ids),
// their names' string constants, the operator built-ins and the methods'
// script ids.
struct ObjectIds {
    int32_t w, h, next, area, grow;                       // property ids
    uint32_t wText, hText, nextText, areaText, growText;  // their names as string constants
    int32_t self, null, newObject, scriptRef;             // @@This@@, @@Null@@, @@NewObject@@, @@script_ref@@
    int32_t areaScript, growScript;                       // the methods' script ids
};

// How a compiler writes the object-model forms: `named` reads and writes
// properties through the object selector (push.v objval.NAME, the object on
// the stack) and takes integer constants as typed int32 operands;
// otherwise through a constant string key (push.s; conv.s.v; the object;
// push.v keyval) with every constant a real value.
struct ObjectForms {
    CodeBuilder& b;
    const ObjectIds& id;
    bool named;

    void Key(uint32_t text) { b.PushString(text).Conv(kTypeString, kTypeVariable); }
    // push object.prop, the object pushed by `object`
    template <typename Object>
    void Get(Object object, int32_t prop, uint32_t text) {
        if (named) {
            object();
            b.PushVar(kSelObject, prop);
        } else {
            Key(text);
            object();
            b.PushVar(kSelKey, prop);
        }
    }
    // object.prop = the value on top
    template <typename Object>
    void Set(Object object, int32_t prop, uint32_t text) {
        if (named) {
            object();
            b.PopVar(kSelObject, prop);
        } else {
            Key(text);
            object();
            b.PopVar(kSelKey, prop);
        }
    }
    // object.method(the argc values pushed, last first)
    template <typename Object>
    void Call(Object object, int32_t method, uint32_t text, uint16_t argc) {
        object();  // this
        Get(object, method, text);
        b.Word(MakeWord(kOpCallV, kTypeVariable, 0, argc));
    }
    // top = top op k (script-object mode: mode 1)
    void Op(uint8_t op, int16_t k) {
        if (named) {
            b.PushI(k).Op(op, kTypeInt32, kTypeVariable, 1);
        } else {
            b.PushDouble(k).Conv(kTypeDouble, kTypeVariable).Op(op, kTypeVariable, kTypeVariable, 1);
        }
    }
    void Number(int16_t k) {
        if (named) {
            b.PushI(k).Conv(kTypeInt32, kTypeVariable);
        } else {
            b.PushDouble(k).Conv(kTypeDouble, kTypeVariable);
        }
    }
    // top < k as a bool (the script-object relational compare, kind 7)
    void Less(int16_t k) {
        if (named) {
            b.PushI(k).Cmp(kCmpObjLt, kTypeInt32, kTypeVariable);
        } else {
            b.PushDouble(k).Conv(kTypeDouble, kTypeVariable).Cmp(kCmpObjLt, kTypeVariable, kTypeVariable);
        }
    }
    void This() { b.Call(id.self, 0); }
    // (push.v local in one, push.l in the other)
    void Local(int32_t local) {
        if (named) {
            b.PushVar(kSelLocal, local);
        } else {
            b.PushLocal(local);
        }
    }
};

// area(): return this.w * this.h
inline CodeBuilder ObjectArea(const ObjectIds& id, bool named) {
    CodeBuilder b;
    ObjectForms f{b, id, named};
    auto self = [&f] { f.This(); };
    f.Get(self, id.w, id.wText);
    f.Get(self, id.h, id.hText);
    b.Op(kOpMul, kTypeVariable, kTypeVariable, 1).Ret();
    return b;
}

// grow(d): this.w = this.w + d (returns null)
inline CodeBuilder ObjectGrow(const ObjectIds& id, bool named) {
    CodeBuilder b;
    ObjectForms f{b, id, named};
    auto self = [&f] { f.This(); };
    f.Get(self, id.w, id.wText);
    b.PushArg(0).Op(kOpAdd, kTypeVariable, kTypeVariable, 1);
    f.Set(self, id.w, id.wText);
    b.Call(id.null, 0).Ret();
    return b;
}

// var area = method(area), grow = method(grow), head = null;
// for (i = 0; i < n; i++) head = {w: i % 7 + 1, h: i % 5 + 1, next: head, area, grow};
// total = 0;
// for (r = 0; r < rounds; r++)
//     for (o = head; o !== null; o = o.next) { total = total + o.area(); o.grow(1); }
// return total
// (locals: 0 head, 1 i, 2 total, 3 r, 4 o, 5 area, 6 grow)
inline CodeBuilder ObjectMethods(const ObjectIds& id, bool named, int16_t n, int16_t rounds) {
    constexpr int32_t kLocal3 = 100003, kLocal4 = 100004, kLocal5 = 100005, kLocal6 = 100006;
    CodeBuilder b;
    ObjectForms f{b, id, named};
    auto zero = [&](int32_t local) {
        f.Number(0);
        b.PopLocal(local);
    };
    auto increment = [&](int32_t local) {
        f.Local(local);
        f.Op(kOpAdd, 1);
        b.PopLocal(local);
    };
    auto method = [&](int32_t script, int32_t local) {
        b.PushI(static_cast<int16_t>(script - 100000)).Conv(kTypeInt32, kTypeVariable);
        b.PushInt32(100000).Conv(kTypeInt32, kTypeVariable).Op(kOpAdd, kTypeVariable, kTypeVariable);
        b.Call(id.scriptRef, 1).PopLocal(local);
    };
    method(id.areaScript, kLocal5);
    method(id.growScript, kLocal6);
    b.Call(id.null, 0).PopLocal(kLocal0);
    zero(kLocal1);
    b.Label("build");
    f.Local(kLocal1);
    f.Less(n);
    b.Bf("built");
    // the properties' values and names, the last first
    f.Local(kLocal6);
    f.Key(id.growText);
    f.Local(kLocal5);
    f.Key(id.areaText);
    f.Local(kLocal0);
    f.Key(id.nextText);
    f.Local(kLocal1);
    f.Op(kOpMod, 5);
    f.Op(kOpAdd, 1);
    f.Key(id.hText);
    f.Local(kLocal1);
    f.Op(kOpMod, 7);
    f.Op(kOpAdd, 1);
    f.Key(id.wText);
    b.Call(id.newObject, 10).PopLocal(kLocal0);
    increment(kLocal1);
    b.B("build").Label("built");
    zero(kLocal2);
    zero(kLocal3);
    b.Label("round");
    f.Local(kLocal3);
    f.Less(rounds);
    b.Bf("done");
    f.Local(kLocal0);
    b.PopLocal(kLocal4);
    b.Label("walk");
    f.Local(kLocal4);
    b.Call(id.null, 0).Cmp(kCmpObjStrictNe, kTypeVariable, kTypeVariable).Bf("walked");
    auto o = [&f] { f.Local(kLocal4); };
    f.Local(kLocal2);
    f.Call(o, id.area, id.areaText, 0);
    b.Op(kOpAdd, kTypeVariable, kTypeVariable, 1).PopLocal(kLocal2);
    f.Number(1);
    f.Call(o, id.grow, id.growText, 1);
    b.Popz(kTypeVariable);
    f.Get(o, id.next, id.nextText);
    b.PopLocal(kLocal4).B("walk").Label("walked");
    increment(kLocal3);
    b.B("round").Label("done");
    f.Local(kLocal2);
    b.Ret();
    return b;
}

}  // namespace vmbench
