// Arrays: the constructor and its limits, element writes and "length",
// join, concat, splice, unshift, sort, and callbacks that change the array
// they visit.
#include <string>
#include <vector>

#include "library_fixture.h"
#include "object_runtime/js_array.h"
#include "object_runtime/js_function.h"
#include "vm/builtin_result.h"

using namespace rt;

namespace {

// Calls the native array methods directly on arrays built by the fixture and compares the outcome
// as text, in which "_" marks a hole and "|" separates elements. Most checks therefore see holes,
// undefined and values as three different things. Where a method should refuse its input, the test
// takes the pending exception and compares its message. The callback tests share two statics, the
// array being visited and a call counter, which a test sets before it invokes a method so that the
// callback can change that array midway.
class Arrays : public Library {};

// A builtin callback is a plain function and can't capture a local, so the array it should damage
// is handed over here. Set it before invoking a method with ShrinkOnFirstCall or
// MutatingComparator.
KXObjectBase*& Victim() {
    static KXObjectBase* array = nullptr;
    return array;
}
int& CallbackCalls() {
    static int n = 0;
    return n;
}

// A callback that empties the array it visits on its first call.
BUILTIN_FUNCTION(ShrinkOnFirstCall) {
    // The post-increment makes only the call that sees 0 shrink the array, so the counter must be
    // reset before each method under test.
    if (CallbackCalls()++ == 0) JS_ArraySetLength(Victim(), 0);
    // Answering true keeps "every" from stopping early on its own; if it stops after one call, the
    // shorter length is the reason.
    SetResultBool(result, true);
}

// A comparator that replaces every element of the array it sorts with new
// strings (freeing the old ones), then orders numbers descending.
BUILTIN_FUNCTION(MutatingComparator) {
    ++CallbackCalls();
    KXObjectBase* store = JS_ElementStore(Victim());
    for (uint32_t i = 0; store && i < 8; ++i) {
        Text junk("junk-string-long-enough-to-be-allocated");
        JS_ElementStorePut(store, i, junk.get());
    }
    // Of the eight slots just written, only the first two survive this cut, which is why the sort
    // test expects exactly two junk strings.
    JS_ArraySetLength(Victim(), 2);
    // A positive answer puts the first argument after the second: for 3 and 5 it gives 2, so 5
    // comes first.
    SetResultReal(result, JS_NumberOf(&args[1]) - JS_NumberOf(&args[0]));
}

BUILTIN_FUNCTION(ReturnHalf) { SetResultReal(result, 0.5); }

TEST_F(Arrays, ConstructorMakesHolesOrElementsAndRefusesBadLengths) {
    KXObjectBase* ctor = Global("Array");
    ASSERT_NE(ctor, nullptr);
    Value r;
    Invoke(JS_ArrayConstructor, r.get(), nullptr, {Real(3)});
    EXPECT_EQ(Elements(r.get()->pObj), "_|_|_");
    Text three("3");
    // A single number is a length, but a single string is an element: "3" gives one element, not
    // three holes.
    Invoke(JS_ArrayConstructor, r.get(), nullptr, {*three.get()});
    EXPECT_EQ(Elements(r.get()->pObj), "3");
    Invoke(JS_ArrayConstructor, r.get(), nullptr, {Real(1), Real(2)});
    EXPECT_EQ(Elements(r.get()->pObj), "1|2");
    EXPECT_EQ(TakeException(), "");
    // Invalid lengths, and lengths past the limit, are RangeErrors.
    for (KXValue bad : {Real(3.5), Real(-1), Real(4294967296.0), Real(double(kJSMaxArrayLength) + 1),
                        Int64(int64_t{1} << 32), Int32(-2)}) {
        // The list covers a fraction, negatives, and values just past each bound. The 64-bit value
        // 1 << 32 matters on its own, because cut down to 32 bits it would become 0 and pass as a
        // valid length.
        Invoke(JS_ArrayConstructor, r.get(), nullptr, {bad});
        EXPECT_EQ(TakeException(), "RangeError: NoMessage") << bad.val;
    }
    Value isArray;
    Invoke(JS_ArrayIsArray, isArray.get(), nullptr, {Object(MakeArray({}))});
    EXPECT_EQ(isArray.get()->kind, VALUE_BOOL);
    EXPECT_EQ(isArray.get()->val, 1.0);
    Invoke(JS_ArrayIsArray, isArray.get(), nullptr, {Object(JS_Standard.arrayPrototype)});
    EXPECT_EQ(isArray.get()->val, 0.0);
}

TEST_F(Arrays, WritesPastTheEndGrowAndTheLimitIsNeverWrapped) {
    KXObjectBase* a = MakeArray({});
    KXValue x = Real(7);
    // The key arrives as text yet is treated as an index: writing "5" to an empty array makes the
    // length 6 and leaves five holes before the new element.
    JS_Put(a, &x, "5", true);
    EXPECT_EQ(Elements(a), "_|_|_|_|_|7");
    Value length;
    JS_Get(a, length.get(), "length");
    EXPECT_EQ(length.get()->val, 6.0);
    // The largest index neither wraps the capacity nor writes a slot.
    KXValue key = Real(4294967295.0);
    KXValue arrayValue = Object(a);
    // The length needed for this index is 4294967296, which is 0 in 32 bits, so a limit check made
    // after adding one in that width would let the write through.
    EXPECT_FALSE(JS_ArrayPut(&arrayValue, &key, &x));
    EXPECT_EQ(TakeException(), "RangeError: NoMessage");
    // The same index given as text must take the same refusal, and the check below shows that
    // neither attempt changed the array.
    JS_Put(a, &x, "4294967295", true);
    EXPECT_EQ(TakeException(), "RangeError: NoMessage");
    EXPECT_EQ(Elements(a), "_|_|_|_|_|7");
    // A negative key reads nothing.
    Value out;
    KXValue minusOne = Real(-1);
    // Reading a missing element still counts as success: the call returns true and the output is
    // undefined.
    EXPECT_TRUE(JS_ArrayGet(&arrayValue, &minusOne, out.get()));
    EXPECT_EQ(KXValue_Kind(out.get()), VALUE_UNDEFINED);
    // Shorter drops elements, longer adds undefined ones, too long throws.
    KXValue two = Real(2), four = Real(4), huge = Real(4294967295.0);
    JS_Put(a, &two, "length", true);
    EXPECT_EQ(Elements(a), "_|_");
    // Growing through "length" fills the new places with undefined, whereas growing through an
    // index write leaves holes. The two old holes stay holes.
    JS_Put(a, &four, "length", true);
    EXPECT_EQ(Elements(a), "_|_|undefined|undefined");
    JS_Put(a, &huge, "length", true);
    EXPECT_EQ(TakeException(), "RangeError: NoMessage");
    EXPECT_EQ(Elements(a), "_|_|undefined|undefined");
}

TEST_F(Arrays, JoinTellsHolesFromUndefined) {
    // An empty separator list means no argument and gives ",", while a passed undefined is used as
    // text, so 1 and 2 join to "1undefined2". A hole is skipped together with its separator
    // ("1,3"), but undefined and null keep their place as empty text ("1,,3").
    struct Case {
        std::vector<KXValue> elements;
        std::vector<KXValue> separator;
        const char* expected;
    };
    Text dash("-");
    const Case cases[] = {
        {{Real(1), Hole(), Real(3)}, {}, "1,3"},
        {{Real(1), Undefined(), Real(3)}, {}, "1,,3"},
        {{Real(1), Null(), Real(3)}, {*dash.get()}, "1--3"},
        {{}, {}, ""},
        {{Real(1), Real(2)}, {Undefined()}, "1undefined2"},
        {{Real(0.1), Bool(true)}, {}, "0.1,true"},
    };
    for (const Case& c : cases) {
        Value r;
        Invoke(JS_ArrayJoin, r.get(), MakeArray(c.elements), c.separator);
        EXPECT_EQ(StringOf(r.get()), c.expected);
    }
    // toString joins; on a non-Array without join it names the class.
    Value r;
    Invoke(JS_ArrayToString, r.get(), MakeArray({Real(1), Real(2)}));
    EXPECT_EQ(StringOf(r.get()), "1,2");
}

TEST_F(Arrays, ConcatSpliceUnshiftPushAndSlice) {
    Text a("a"), b("b");
    Value r;
    KXObjectBase* withHole = MakeArray({Real(3), Hole(), Real(4)});
    // Array arguments are spread and their holes dropped, so 2 elements, 3 slots with one hole,
    // and a lone 5 give a result of five.
    Invoke(JS_ArrayConcat, r.get(), MakeArray({Real(1), Real(2)}), {Object(withHole), Real(5)});
    EXPECT_EQ(Elements(r.get()->pObj), "1|2|3|4|5");
    // The lone number 5 is stored as a string. The text comparison above can't show this, since
    // both kinds print as 5, so the slot's kind is checked directly.
    EXPECT_EQ(KXValue_Kind(&JS_ElementStore(r.get()->pObj)->m_slots[4]), VALUE_STRING);

    KXObjectBase* s = MakeArray({Real(1), Real(2), Real(3)});
    // Starting at index 1, one element is removed and returned, and the two texts take its place,
    // so the array grows from 3 to 4.
    Invoke(JS_ArraySplice, r.get(), s, {Real(1), Real(1), *a.get(), *b.get()});
    EXPECT_EQ(Elements(r.get()->pObj), "2");
    EXPECT_EQ(Elements(s), "1|a|b|3");
    // A negative start counts from the end: 4 - 3 is index 1, and two elements go from there.
    Invoke(JS_ArraySplice, r.get(), s, {Real(-3), Real(2)});
    EXPECT_EQ(Elements(r.get()->pObj), "a|b");
    EXPECT_EQ(Elements(s), "1|3");
    // With no delete count, everything from the start index to the end is removed.
    Invoke(JS_ArraySplice, r.get(), s, {Real(1)});
    EXPECT_EQ(Elements(s), "1");

    KXObjectBase* u = MakeArray({Real(1), Real(2)});
    Invoke(JS_ArrayUnshift, r.get(), u, {Real(0)});
    EXPECT_EQ(r.get()->val, 3.0);
    EXPECT_EQ(Elements(u), "0|1|2");
    Invoke(JS_ArrayUnshift, r.get(), u, {*a.get(), *b.get()});
    EXPECT_EQ(Elements(u), "a|b|0|1|2");

    Invoke(JS_ArrayPush, r.get(), MakeArray({Real(1), Real(2), Real(3)}), {Real(4)});
    EXPECT_EQ(r.get()->val, 4.0);
    KXObjectBase* p = MakeArray({Real(1), Real(2), Real(3)});
    Invoke(JS_ArrayPush, r.get(), p, {Real(4), Real(5)});
    EXPECT_EQ(r.get()->val, 5.0);
    EXPECT_EQ(Elements(p), "1|2|3|4|5");

    // The end of -1 becomes 5 - 1 = 4 and is exclusive, so indexes 1 to 3 are copied.
    Invoke(JS_ArraySlice, r.get(), p, {Real(1), Real(-1)});
    EXPECT_EQ(Elements(r.get()->pObj), "2|3|4");
    // Trailing holes don't reach the result, which is therefore shorter than the range asked for.
    Invoke(JS_ArraySlice, r.get(), MakeArray({Real(1), Hole(), Hole()}), {Real(0)});
    EXPECT_EQ(Elements(r.get()->pObj), "1");
    // From here p is changed in place step by step: 1 to 5 loses its 5, then its 1, and the
    // remaining 2|3|4 is reversed.
    Invoke(JS_ArrayPop, r.get(), p);
    EXPECT_EQ(r.get()->val, 5.0);
    Invoke(JS_ArrayShift, r.get(), p);
    EXPECT_EQ(r.get()->val, 1.0);
    Invoke(JS_ArrayReverse, r.get(), p);
    EXPECT_EQ(Elements(p), "4|3|2");
}

TEST_F(Arrays, SearchFromGivenStarts) {
    KXObjectBase* a = MakeArray({Real(1), Real(2), Real(1)});
    // A start past the end of the array is clamped for the backward search, so 100 still finds
    // index 2. Both cases with a start of -1 expect -1, although the value sought is in the array.
    struct Case {
        BuiltinHandler method;
        std::vector<KXValue> args;
        double expected;
    } cases[] = {
        {JS_ArrayIndexOf, {Real(1)}, 0},
        {JS_ArrayIndexOf, {Real(1), Real(1)}, 2},
        {JS_ArrayIndexOf, {Real(1), Real(-1)}, -1},
        {JS_ArrayIndexOf, {Real(9)}, -1},
        {JS_ArrayLastIndexOf, {Real(1)}, 2},
        {JS_ArrayLastIndexOf, {Real(1), Real(100)}, 2},
        {JS_ArrayLastIndexOf, {Real(2), Real(-1)}, -1},
    };
    for (const Case& c : cases) {
        Value r;
        Invoke(c.method, r.get(), a, c.args);
        EXPECT_EQ(r.get()->val, c.expected);
    }
}

TEST_F(Arrays, SortOrdersTextsWithUndefinedLast) {
    Text a("a"), b("b");
    // Without a comparator, elements are ordered by their text, so 10 comes before 9 because "1"
    // sorts before "9". Undefined goes last whatever its text would be.
    struct Case {
        std::vector<KXValue> elements;
        const char* expected;
    } cases[] = {
        {{Real(3), Real(1), Real(2)}, "1|2|3"},
        {{*b.get(), Undefined(), *a.get()}, "a|b|undefined"},
        {{Real(10), Real(9)}, "10|9"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        KXObjectBase* array = MakeArray(c.elements);
        Value r;
        Invoke(JS_ArraySort, r.get(), array);
        EXPECT_EQ(Elements(array), c.expected);
        EXPECT_EQ(r.get()->pObj, array);
    }
    Value r;
    // An undefined comparator that is passed explicitly is refused rather than taken as absent.
    Invoke(JS_ArraySort, r.get(), MakeArray({Real(2), Real(1)}), {Undefined()});
    EXPECT_EQ(TakeException(), "TypeError: Could not call comparison function from Array.prototype.sort");
    // A comparison of 0.5 counts as equal: nothing moves from the pivot's right.
    KXObjectBase* same = MakeArray({Real(1), Real(2), Real(3)});
    Invoke(JS_ArraySort, r.get(), same, {Object(JS_CreateBuiltinFunctionObject(ReturnHalf, 2, false))});
    // Every pair counts as equal, yet 1|2|3 comes out as 2|1|3. The sort is not stable, and this
    // expectation depends on its exact exchange steps, so another algorithm would change it.
    EXPECT_EQ(Elements(same), "2|1|3");
}

TEST_F(Arrays, AComparatorThatRewritesAndShrinksTheArrayKeepsItsWritesAndStopsTheSort) {
    std::vector<KXValue> values;
    // Since 7 and 40 share no factor, this yields each of 0 to 39 once in mixed order: 0, 7, 14,
    // 21, 28, 35, 2 and so on.
    for (int i = 0; i < 40; ++i) values.push_back(Real((i * 7) % 40));
    Victim() = MakeArray(values);
    CallbackCalls() = 0;
    Value r;
    Invoke(JS_ArraySort, r.get(), Victim(), {Object(JS_CreateBuiltinFunctionObject(MutatingComparator, 2, false))});
    // The sort works in the array's own slots: the comparator's writes stay,
    // and once the array is shorter than the range being ordered the sort
    // stops rather than move slots the array gave up.
    EXPECT_EQ(CallbackCalls(), 1);
    EXPECT_EQ(Elements(Victim()), "junk-string-long-enough-to-be-allocated|junk-string-long-enough-to-be-allocated");
    EXPECT_EQ(r.get()->pObj, Victim());
}

TEST_F(Arrays, CallbacksRecheckTheLiveLength) {
    CScriptRef* shrink = JS_CreateBuiltinFunctionObject(ShrinkOnFirstCall, 3, false);
    for (BuiltinHandler method : {JS_ArrayForEach, JS_ArrayEvery, JS_ArrayMap, JS_ArrayFilter, JS_ArrayReduce}) {
        Text s("long enough text to live in its own allocation");
        Victim() = MakeArray({*s.get(), *s.get(), *s.get(), *s.get()});
        CallbackCalls() = 0;
        Value r;
        Invoke(method, r.get(), Victim(), {Object(shrink)});
        // Four elements would mean several calls; the first call empties the array, so a second
        // one would show that the method trusted a length it read earlier.
        EXPECT_EQ(CallbackCalls(), 1);
    }
    // every on [] is true, some on [] false; reduce of [] without a start
    // calls nothing.
    Value r;
    CallbackCalls() = 0;
    Invoke(JS_ArrayEvery, r.get(), MakeArray({}), {Object(shrink)});
    EXPECT_EQ(r.get()->val, 1.0);
    Invoke(JS_ArraySome, r.get(), MakeArray({}), {Object(shrink)});
    EXPECT_EQ(r.get()->val, 0.0);
    Invoke(JS_ArrayReduce, r.get(), MakeArray({}), {Object(shrink)});
    // The counter was reset before "every", so this one check covers all three calls on empty
    // arrays.
    EXPECT_EQ(CallbackCalls(), 0);
    Invoke(JS_ArrayMap, r.get(), MakeArray({Real(1)}), {Real(1)});
    // The message speaks of a comparison function for map as well; only the method name at its end
    // differs from the one sort gives.
    EXPECT_EQ(TakeException(), "TypeError: Could not call comparison function from Array.prototype.map");
}

TEST_F(Arrays, ArrayLiteralsAndTheirPrototype) {
    KXObjectBase* a = MakeArray({Real(1), Real(2)});
    EXPECT_EQ(a->m_pPrototype, JS_Standard.arrayPrototype);
    Value r;
    // Called by name rather than through the native function, so this also checks that "join" can
    // be reached from an array.
    Method(a, "join", r.get());
    EXPECT_EQ(StringOf(r.get()), "1,2");
    // Elements are enumerable own properties; a hole or an index past the
    // end is none.
    Value own;
    Text zero("0"), nine("9");
    Method(a, "hasOwnProperty", own.get(), {*zero.get()});
    EXPECT_EQ(own.get()->val, 1.0);
    Method(a, "hasOwnProperty", own.get(), {*nine.get()});
    EXPECT_EQ(own.get()->val, 0.0);
    Method(a, "propertyIsEnumerable", own.get(), {*zero.get()});
    EXPECT_EQ(own.get()->val, 1.0);
}

}  // namespace
