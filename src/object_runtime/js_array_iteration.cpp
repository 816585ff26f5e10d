// The Array.prototype methods that take Arrays only and read their element
// store directly: indexOf, lastIndexOf, the callback methods, reduce and
// reduceRight, and sort.
//
// A callback may change the array it is visiting: every visit re-reads the
// store's slots and count, and sort orders a private copy of the elements,
// so no method ever keeps a slot address across a call into script code.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "object_runtime/js_array.h"
#include "object_runtime/js_array_internal.h"
#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_compare.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_library_internal.h"
#include "values/gc.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

using namespace jslib;
using namespace jsarray;

namespace {

// The live length of a store (never past its slots).
uint32_t LiveCount(const KXObjectBase* store) {
    if (!store->m_slots) return 0;
    return static_cast<uint32_t>(std::max(std::min(store->m_slotCount, store->m_capacity), 0));
}

// ---- callback methods -------------------------------------------------------------------------

enum class Visit { Every, Some, ForEach, Map, Filter };

const char* CallbackMessage(Visit kind) {
    switch (kind) {
        case Visit::Every:
            return "Could not call comparison function from Array.prototype.every";
        case Visit::Some:
            return "Could not call comparison function from Array.prototype.some";
        case Visit::ForEach:
            return "Could not call comparison function from Array.prototype.forEach";
        case Visit::Map:
            return "Could not call comparison function from Array.prototype.map";
        default:
            return "Could not call comparison function from Array.prototype.filter";
    }
}

// Whether element i is present now (not a hole, inside the array).
bool IsPresent(const KXObjectBase* store, uint32_t i) {
    return i < LiveCount(store) && KXValue_Kind(&store->m_slots[i]) != VALUE_UNSET;
}

void RunCallbacks(Visit kind, KXValue* result, CInstance* self, int argc, KXValue* args) {
    KXObjectBase* array = ThisObject(self);
    KXObjectBase* store = ArrayStoreOf(array);
    if (!store) return;
    if (argc < 1 || !JS_IsCallable(&args[0])) {
        JS_ThrowTypeError(CallbackMessage(kind));
        return;
    }
    KXObjectBase* callback = args[0].pObj;
    KXObjectBase* thisArg = argc > 1 && KXValue_Kind(&args[1]) == VALUE_OBJECT ? args[1].pObj : nullptr;
    RootScope keepArray(array);
    KXObjectBase* made = nullptr;
    if (kind == Visit::Map || kind == Visit::Filter) {
        made = JS_NewArrayObject(kind == Visit::Map ? LiveCount(store) : 0);
        if (!made) return;
    }
    RootScope keepMade(made);
    KXObjectBase* madeStore = made ? JS_ElementStore(made) : nullptr;
    if (kind == Visit::Every || kind == Visit::Some) SetResultBool(result, false);
    const uint32_t len = LiveCount(store);
    JSRepeatedCall call(thisArg, callback, 3);
    for (uint32_t i = 0; i < len; ++i) {
        if (!IsPresent(store, i)) {
            // A hole keeps its place in map's result.
            if (madeStore && kind == Visit::Map && !JS_ElementStoreReserve(madeStore, i + 1)) return;
            if (madeStore && kind == Visit::Map)
                madeStore->m_slotCount = std::max<int32_t>(madeStore->m_slotCount, static_cast<int32_t>(i + 1));
            continue;
        }
        // filter keeps the element it passed, for a callback that takes it
        // out of the array.
        OwnedValue passed;
        if (kind == Visit::Filter) KXValue_CopyInto(passed.get(), &store->m_slots[i]);
        KXValue* in = call.Args();
        JS_CopyArgument(&in[0], &store->m_slots[i]);
        KXValue_SetReal(&in[1], static_cast<double>(i));
        KXValue_SetObjectRaw(&in[2], array);
        OwnedValue answer;
        const int status = call.Call(answer.get());
        if (status == 2 || Unwinding()) return;
        bool stored = true;
        bool truth = false;
        if (kind == Visit::Map) {
            stored = JS_ElementStoreTake(madeStore, i, answer.get());
        } else {
            truth = JS_ToBoolean(answer.get());
            if (kind == Visit::Filter && truth) {
                // The element as it is after the call, when it is still there.
                const KXValue* kept = IsPresent(store, i) ? &store->m_slots[i] : passed.get();
                stored = JS_ElementStorePut(madeStore, static_cast<uint32_t>(madeStore->m_slotCount), kept);
            }
        }
        if (!stored) return;
        if (kind == Visit::Every && !truth) return;
        if (kind == Visit::Some && truth) {
            SetResultBool(result, true);
            return;
        }
    }
    if (kind == Visit::Every) SetResultBool(result, true);
    if (kind == Visit::ForEach) SetResultUndefined(result);
    if (made) SetResultObject(result, made);
}

void Reduce(bool right, KXValue* result, CInstance* self, int argc, KXValue* args) {
    KXObjectBase* array = ThisObject(self);
    KXObjectBase* store = ArrayStoreOf(array);
    if (!store) return;
    if (argc < 1 || !JS_IsCallable(&args[0])) {
        JS_ThrowTypeError(right ? "Could not call comparison function from Array.prototype.reduceRight"
                                : "Could not call comparison function from Array.prototype.reduce");
        return;
    }
    KXObjectBase* callback = args[0].pObj;
    RootScope keepArray(array);
    const uint32_t len = LiveCount(store);
    OwnedValue accumulator;
    KXValue_SetUnset(accumulator.get());
    uint32_t visits = len;
    if (argc >= 2) {
        KXValue_CopyInto(accumulator.get(), &args[1]);
    } else if (len > 0) {
        KXValue_CopyInto(accumulator.get(), &store->m_slots[right ? len - 1 : 0]);
        --visits;
    }
    JSRepeatedCall call(nullptr, callback, 4);
    for (uint32_t n = 0; n < visits; ++n) {
        const uint32_t i = right ? visits - 1 - n : len - visits + n;
        if (!IsPresent(store, i)) continue;
        // The callback is handed the accumulator (whatever it does to its
        // argument, the next accumulator is its answer) and its own
        // reference to the element.
        KXValue* in = call.Args();
        in[0] = *accumulator.get();
        KXValue_SetUndefined(accumulator.get());
        JS_CopyArgument(&in[1], &store->m_slots[i]);
        KXValue_SetReal(&in[2], static_cast<double>(i));
        KXValue_SetObjectRaw(&in[3], array);
        const int status = call.Call(accumulator.get());
        if (status == 2 || Unwinding()) return;
    }
    SetResultCopy(result, accumulator.get());
}

// ---- sort -------------------------------------------------------------------------------------

constexpr int kCompareException = -4;
constexpr int kCompareUnconvertible = -5;

struct SortContext {
    JSRepeatedCall* comparator = nullptr;  // null: the default comparison
    KXObjectBase* array = nullptr;
    uint32_t count = 0;  // the elements the sort orders: 0 .. count - 1

    // The slots the sort works in, found again after every comparison: a
    // comparison may run script that grows the array (its store moves) or
    // shrinks it. Null once they no longer reach the range being sorted;
    // the sort then stops with the order it has reached, never reading a
    // slot the array has given up.
    KXValue* Slots() const {
        KXObjectBase* store = JS_ElementStore(array);
        return store && LiveCount(store) >= count ? store->m_slots : nullptr;
    }
};

int CompareBytes(const KXValue* a, const KXValue* b) {
    const char* x = KXValue_GetString(a);
    const char* y = KXValue_GetString(b);
    const int c = std::strcmp(x ? x : "", y ? y : "");
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareDefault(const KXValue* a, const KXValue* b) {
    if (KXValue_Kind(a) == VALUE_UNDEFINED) return 1;
    if (KXValue_Kind(b) == VALUE_UNDEFINED) return -1;
    // An object's text may come from script that changes the array the two
    // values sit in: the comparison then holds its own references.
    OwnedValue heldA, heldB;
    if (KXValue_Kind(a) == VALUE_OBJECT || KXValue_Kind(b) == VALUE_OBJECT) {
        KXValue_CopyInto(heldA.get(), a);
        KXValue_CopyInto(heldB.get(), b);
        a = heldA.get();
        b = heldB.get();
    }
    OwnedValue x, y;
    for (auto [value, text] : {std::pair{a, x.get()}, std::pair{b, y.get()}}) {
        const int status = JS_ToString(text, value);
        if (status == JS_EXCEPTION) return kCompareException;
        if (status != JS_OK) return kCompareUnconvertible;
    }
    return CompareBytes(x.get(), y.get());
}

int CompareScript(JSRepeatedCall& comparator, const KXValue* a, const KXValue* b) {
    // The comparator gets its own references: what it does to its
    // arguments stays with it.
    KXValue* in = comparator.Args();
    JS_CopyArgument(&in[0], a);
    JS_CopyArgument(&in[1], b);
    KXValue answer;
    KXValue_SetUndefined(&answer);
    // (A status of 0 means no exception travels.)
    const int status = comparator.Call(&answer);
    double d = 0;
    int failure = 0;
    if (status != 0 && (status == 2 || Unwinding())) {
        failure = kCompareException;
    } else if (KXValue_Kind(&answer) == VALUE_REAL) {
        d = answer.val;
    } else if (JS_IsNumberKind(KXValue_Kind(&answer)) || KXValue_Kind(&answer) == VALUE_BOOL) {
        d = JS_NumberOf(&answer);
    } else {
        OwnedValue number;
        if (JS_ToNumber(number.get(), &answer) == JS_EXCEPTION) failure = kCompareException;
        d = number.kind() == VALUE_REAL ? number.get()->val : 0.0;
    }
    if (KXValue_NeedsRelease(&answer)) KXValue_Release(&answer);
    if (failure != 0) return failure;
    // Truncated toward zero: a fraction counts as equal; NaN too.
    return d >= 1 ? 1 : (d <= -1 ? -1 : 0);
}

int Compare(const SortContext& context, const KXValue* a, const KXValue* b) {
    return context.comparator ? CompareScript(*context.comparator, a, b) : CompareDefault(a, b);
}

constexpr int kSortStopped = -6;

// Quicksort with the middle element as pivot, in the array's own slots.
// Each partition's left side is sorted before its right side, so a
// comparator sees its calls in the order the recursive form makes them;
// the right sides wait on a list of their own rather than on the native
// stack, so no input can nest it deep.
int QuickSort(int64_t lo, int64_t hi, const SortContext& context) {
    std::vector<std::pair<int64_t, int64_t>> waiting;
    KXValue* values = context.Slots();
    if (!values) return kSortStopped;
    for (;;) {
        if (lo >= hi) {
            if (waiting.empty()) return 0;
            std::tie(lo, hi) = waiting.back();
            waiting.pop_back();
            continue;
        }
        std::swap(values[lo], values[(lo + hi) / 2]);
        int64_t last = lo;
        for (int64_t i = lo + 1; i <= hi; ++i) {
            const int r = Compare(context, &values[i], &values[lo]);
            if (r == kCompareException || r == kCompareUnconvertible) return r;
            values = context.Slots();
            if (!values) return kSortStopped;
            if (r < 0) std::swap(values[++last], values[i]);
        }
        std::swap(values[lo], values[last]);
        if (last + 1 < hi) waiting.emplace_back(last + 1, hi);
        hi = last - 1;
    }
}

// indexOf and lastIndexOf: the result starts as -1; store is null when
// there is nothing to search.
struct Search {
    KXObjectBase* store = nullptr;
    uint32_t length = 0;
    const KXValue* value = nullptr;
    KXValue undefined;

    Search(KXValue* result, CInstance* self, int argc, KXValue* args) {
        KXValue_SetUndefined(&undefined);
        KXObjectBase* found = ArrayStoreOf(ThisObject(self));
        if (!found) return;
        SetResultReal(result, -1);
        length = LiveCount(found);
        value = argc > 0 ? &args[0] : &undefined;
        if (length > 0) store = found;
    }
};

}  // namespace

// ---- search -----------------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_ArrayIndexOf) {
    Search s(result, self, argc, args);
    if (!s.store) return;
    KXObjectBase* store = s.store;
    const uint32_t len = s.length;
    const KXValue* search = s.value;
    // Compared unsigned: a negative start finds nothing.
    const uint32_t start = static_cast<uint32_t>(IntegerArgument(argc, args, 1, 0));
    for (uint32_t i = start; i < len; ++i) {
        if (JS_StrictEquals(search, &store->m_slots[i])) {
            SetResultReal(result, i);
            return;
        }
    }
}

BUILTIN_FUNCTION(JS_ArrayLastIndexOf) {
    Search s(result, self, argc, args);
    if (!s.store) return;
    KXObjectBase* store = s.store;
    const uint32_t len = s.length;
    const KXValue* search = s.value;
    int64_t start = static_cast<int64_t>(len) - 1;
    if (argc >= 2) start = std::min<int64_t>(IntegerArgument(argc, args, 1, static_cast<int32_t>(start)), start);
    for (int64_t i = start; i >= 0; --i) {
        if (JS_StrictEquals(search, &store->m_slots[i])) {
            SetResultReal(result, static_cast<double>(i));
            return;
        }
    }
}

// ---- callback methods -------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_ArrayEvery) { RunCallbacks(Visit::Every, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArraySome) { RunCallbacks(Visit::Some, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayForEach) { RunCallbacks(Visit::ForEach, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayMap) { RunCallbacks(Visit::Map, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayFilter) { RunCallbacks(Visit::Filter, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayReduce) { Reduce(false, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayReduceRight) { Reduce(true, result, self, argc, args); }

// ---- sort -------------------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_ArraySort) {
    KXObjectBase* array = ThisObject(self);
    KXObjectBase* store = ArrayStoreOf(array);
    if (!store) return;
    if (argc >= 1 && !JS_IsCallable(&args[0])) {
        JS_ThrowTypeError("Could not call comparison function from Array.prototype.sort");
        return;
    }
    RootScope keepArray(array);
    // The compare function is called with no this.
    std::optional<JSRepeatedCall> comparator;
    if (argc >= 1) comparator.emplace(nullptr, args[0].pObj, 2);
    SortContext context;
    context.comparator = comparator ? &*comparator : nullptr;
    context.array = array;
    context.count = LiveCount(store);
    // The values move as they are, inside one object's slots: no reference
    // changes hands and the collector has nothing to be told.
    const int failure = context.count == 0 ? 0 : QuickSort(0, static_cast<int64_t>(context.count) - 1, context);
    if (failure == kCompareUnconvertible) {
        JS_ThrowTypeError("Could not convert array entry to string in call to Array.prototype.sort.");
        return;
    }
    if (failure == 0 || failure == kSortStopped) SetResultObject(result, array);
}
