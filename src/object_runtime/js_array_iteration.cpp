// The Array.prototype methods that take Arrays only and read their element
// store directly: indexOf, lastIndexOf, the callback methods, reduce and
// reduceRight, and sort.
//
// A callback may change the array it is visiting: every visit re-reads the
// store's slots and count, and sort finds its slots again after every
// comparison, so no method ever keeps a slot address across a call into
// script code.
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

// Whether calling the function runs script code with no native code of its
// own in between (a script function, bound or not): the runs it starts
// are then those of the method that calls it, and the method alone must
// hold nothing a collection would not find (VMNativeHoldsRooted). A
// native function may hold values of its own while it runs script.
bool CallsScriptDirectly(const KXObjectBase* function) {
    return function && function->m_objectKind == OBJECT_KIND_FUNCTION &&
           static_cast<const CScriptRef*>(function)->m_pCode != nullptr;
}

// One place on the owner stack, which the collector marks, for an object a
// method holds on its own between the runs it starts (filter's element
// passed to its callback, which the callback may take out of the array).
// Pushed and popped in turn with the method's other roots.
class HeldRoot {
  public:
    HeldRoot() : index_(g_GCOwnerStack.size()) { GCRootPush(nullptr); }
    ~HeldRoot() { GCRootPop(); }
    HeldRoot(const HeldRoot&) = delete;
    HeldRoot& operator=(const HeldRoot&) = delete;
    // The object value holds (none for any other kind).
    void Hold(const KXValue& value) {
        if (index_ < g_GCOwnerStack.size())
            g_GCOwnerStack[index_] = KXValue_Kind(&value) == VALUE_OBJECT ? value.pObj : nullptr;
    }

  private:
    size_t index_;
};

// The slot at index of a store's room that holds nothing counted: where a
// value that records no store of an object (not an object) is put without
// allocating or releasing. Null otherwise (and for no store: a result
// Array made without one).
[[gnu::always_inline]] inline KXValue* PlainRoom(KXObjectBase* store, uint32_t index) {
    if (!store || !store->m_slots || index >= static_cast<uint32_t>(store->m_capacity)) return nullptr;
    KXValue* slot = &store->m_slots[index];
    return KXValue_NeedsRelease(slot) ? nullptr : slot;
}

// The store's length reaching index, its slot taking value as it is (a
// plain copy, or a value handed over), with the elements' attributes.
[[gnu::always_inline]] inline void PutInPlainRoom(KXObjectBase* store, KXValue* slot, uint32_t index,
                                                  const KXValue& value) {
    if (index >= static_cast<uint32_t>(store->m_slotCount)) store->m_slotCount = static_cast<int32_t>(index + 1);
    *slot = value;
    slot->flags = kJSElementAttributes;
}

// The visits of a callback method (CallEach's turns): each present element
// in index order, checked at the time of its visit.
template <Visit kKind>
struct CallbackTurns {
    CallbackTurns(KXObjectBase* a, KXObjectBase* s, KXObjectBase* made, uint32_t n)
        : array(a), store(s), madeStore(made), len(n) {}

    KXObjectBase* array;
    KXObjectBase* store;
    KXObjectBase* madeStore;  // map's and filter's result
    uint32_t len;             // read once, before the first visit
    uint32_t i = 0;
    // filter keeps the element it passed, for a callback that takes it out
    // of the array (an object where the collector finds it).
    OwnedValue passed;
    HeldRoot* passedRoot = nullptr;
    bool failed = false;   // a store into the result failed: no result
    bool decided = false;  // every met a false answer, some a true one

    // The arguments of the visit of the next present element from i on
    // (map's result keeps the holes passed on the way); false when none is
    // left or a store failed.
    bool Fill(KXValue* in) {
        for (; i < len; ++i) {
            if (IsPresent(store, i)) {
                const KXValue* element = &store->m_slots[i];
                if constexpr (kKind == Visit::Filter) {
                    if (KXValue_NeedsRelease(passed.get())) KXValue_Free(passed.get());
                    JS_CopyArgument(passed.get(), element);
                    // (The quick visits pass reals: an object held here
                    // before stays held a little longer, and no more.)
                    if (passedRoot) passedRoot->Hold(*passed.get());
                }
                JS_CopyArgument(&in[0], element);
                KXValue_SetReal(&in[1], static_cast<double>(i));
                KXValue_SetObjectRaw(&in[2], array);
                return true;
            }
            // A hole keeps its place in map's result.
            if constexpr (kKind == Visit::Map) {
                if (!JS_ElementStoreReserve(madeStore, i + 1)) {
                    failed = true;
                    return false;
                }
                madeStore->m_slotCount = std::max<int32_t>(madeStore->m_slotCount, static_cast<int32_t>(i + 1));
            }
        }
        return false;
    }

    // Nothing here runs script: every answer is taken between two calls.
    bool TakesHere(const KXValue&) const { return true; }

    bool Next(KXValue* answer, KXValue* in) {
        bool stored = true;
        bool truth = false;
        if constexpr (kKind == Visit::Map) {
            stored = JS_ElementStoreTake(madeStore, i, answer);
        } else {
            // (A test's answer is most often a boolean already.)
            truth = KXValue_Kind(answer) == VALUE_BOOL ? answer->val != 0 : JS_ToBoolean(answer);
            if (kKind == Visit::Filter && truth) {
                // The element as it is after the call, when it is still there.
                const KXValue* kept = IsPresent(store, i) ? &store->m_slots[i] : passed.get();
                stored = JS_ElementStorePut(madeStore, static_cast<uint32_t>(madeStore->m_slotCount), kept);
            }
        }
        if (KXValue_NeedsRelease(answer)) KXValue_Free(answer);
        if (!stored) {
            failed = true;
            return false;
        }
        if ((kKind == Visit::Every && !truth) || (kKind == Visit::Some && truth)) {
            decided = true;
            return false;
        }
        ++i;
        return Fill(in);
    }

    // Next's common case: the next element the very next index, a real,
    // and the answer taken with nothing to release, allocate or record:
    // map's a value other than an object put in the result's room, the
    // others' a bool or a real that does not end the visits (filter's
    // kept element a real put in the result's room).
    [[gnu::always_inline]] bool QuickNext(KXValue* answer, KXValue* in) {
        const uint32_t next = i + 1;
        if (next >= len || next >= LiveCount(store)) return false;
        const KXValue* const element = &store->m_slots[next];
        if (KXValue_Kind(element) != VALUE_REAL) return false;
        if constexpr (kKind == Visit::Map) {
            KXValue* const slot = PlainRoom(madeStore, i);
            if (!slot || KXValue_Kind(answer) == VALUE_OBJECT) return false;
            PutInPlainRoom(madeStore, slot, i, *answer);
            KXValue_SetUndefined(answer);
        } else if constexpr (kKind == Visit::ForEach) {
            if (KXValue_NeedsRelease(answer)) return false;
        } else {
            const uint32_t kind = KXValue_Kind(answer);
            if (kind != VALUE_BOOL && kind != VALUE_REAL) return false;
            // (NaN is false: it equals nothing, zero included.)
            const double d = answer->val;
            const bool truth = kind == VALUE_BOOL ? d != 0 : (d != 0 && d == d);
            if constexpr (kKind == Visit::Every) {
                if (!truth) return false;
            } else if constexpr (kKind == Visit::Some) {
                if (truth) return false;
            } else {
                if (KXValue_NeedsRelease(passed.get())) return false;
                if (truth) {
                    if (!madeStore) return false;
                    const KXValue* kept = IsPresent(store, i) ? &store->m_slots[i] : passed.get();
                    const auto at = static_cast<uint32_t>(madeStore->m_slotCount);
                    KXValue* const slot = PlainRoom(madeStore, at);
                    if (!slot || KXValue_Kind(kept) != VALUE_REAL) return false;
                    PutInPlainRoom(madeStore, slot, at, *kept);
                }
                *passed.get() = *element;
            }
        }
        i = next;
        in[0] = *element;
        KXValue_SetReal(&in[1], static_cast<double>(next));
        KXValue_SetObjectRaw(&in[2], array);
        return true;
    }
};

// handler: the built-in the calling code called (the method's own).
template <Visit kKind>
void RunCallbacks(TRoutine handler, KXValue* result, CInstance* self, int argc, KXValue* args) {
    KXObjectBase* array = ThisObject(self);
    KXObjectBase* store = ArrayStoreOf(array);
    if (!store) return;
    if (argc < 1 || !JS_IsCallable(&args[0])) {
        JS_ThrowTypeError(CallbackMessage(kKind));
        return;
    }
    KXObjectBase* callback = args[0].pObj;
    KXObjectBase* thisArg = argc > 1 && KXValue_Kind(&args[1]) == VALUE_OBJECT ? args[1].pObj : nullptr;
    RootScope keepArray(array);
    KXObjectBase* made = nullptr;
    if constexpr (kKind == Visit::Map || kKind == Visit::Filter) {
        made = JS_NewArrayObject(kKind == Visit::Map ? LiveCount(store) : 0);
        if (!made) return;
    }
    RootScope keepMade(made);
    // The store is found once: kept as a root, it outlives whatever the
    // callback does to the array.
    RootScope keepStore(store);
    // filter's element passed to the callback, which may take it out of
    // the array.
    std::optional<HeldRoot> passedRoot;
    if constexpr (kKind == Visit::Filter) passedRoot.emplace();
    // Everything else the visits hold is on the calling code's stack (the
    // callback, its this) or handed to each call, so the callback's runs
    // may be collected in, when no native code of the callback's own
    // stands between.
    std::optional<VMNativeHoldsRooted> rooted;
    if (CallsScriptDirectly(callback)) rooted.emplace(handler);
    if (kKind == Visit::Every || kKind == Visit::Some) SetResultBool(result, false);
    CallbackTurns<kKind> turns(array, store, made ? JS_ElementStore(made) : nullptr, LiveCount(store));
    if (passedRoot) turns.passedRoot = &*passedRoot;
    JSRepeatedCall call(thisArg, callback, 3);
    if (turns.Fill(call.Args()) && call.CallEach(turns) == 2) return;
    if (turns.failed) return;
    if (kKind == Visit::Every) SetResultBool(result, !turns.decided);
    if (kKind == Visit::Some) SetResultBool(result, turns.decided);
    if (kKind == Visit::ForEach) SetResultUndefined(result);
    if (made) SetResultObject(result, made);
}

// The visits of reduce and reduceRight (CallEach's turns): the callback is
// handed the accumulator (whatever it does to its argument, the next
// accumulator is its answer) and its own reference to the element.
struct ReduceTurns {
    ReduceTurns(KXObjectBase* a, KXObjectBase* s, bool r, uint32_t count)
        : array(a), store(s), right(r), len(count), visits(count) {}

    KXObjectBase* array;
    KXObjectBase* store;
    bool right;
    uint32_t len;
    uint32_t visits;
    uint32_t n = 0;
    uint32_t i = 0;
    OwnedValue accumulator;

    bool Fill(KXValue* in) {
        for (; n < visits; ++n) {
            i = right ? visits - 1 - n : len - visits + n;
            if (!IsPresent(store, i)) continue;
            in[0] = *accumulator.get();
            KXValue_SetUndefined(accumulator.get());
            JS_CopyArgument(&in[1], &store->m_slots[i]);
            KXValue_SetReal(&in[2], static_cast<double>(i));
            KXValue_SetObjectRaw(&in[3], array);
            return true;
        }
        return false;
    }

    bool TakesHere(const KXValue&) const { return true; }

    bool Next(KXValue* answer, KXValue* in) {
        // (The accumulator was handed to the call: it holds nothing now.)
        *accumulator.get() = *answer;
        KXValue_SetUndefined(answer);
        ++n;
        return Fill(in);
    }

    // Next's common case: the next visit's element present and a real
    // (its copy plain); the answer is handed on as the accumulator.
    [[gnu::always_inline]] bool QuickNext(KXValue* answer, KXValue* in) {
        if (n + 1 >= visits) return false;
        const uint32_t at = right ? visits - 2 - n : len - visits + n + 1;
        if (at >= LiveCount(store) || KXValue_Kind(&store->m_slots[at]) != VALUE_REAL) return false;
        in[0] = *answer;
        KXValue_SetUndefined(answer);
        in[1] = store->m_slots[at];
        KXValue_SetReal(&in[2], static_cast<double>(at));
        KXValue_SetObjectRaw(&in[3], array);
        ++n;
        i = at;
        return true;
    }
};

// handler: the built-in the calling code called (the method's own).
void Reduce(bool right, TRoutine handler, KXValue* result, CInstance* self, int argc, KXValue* args) {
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
    ReduceTurns turns(array, store, right, len);
    KXValue_SetUnset(turns.accumulator.get());
    if (argc >= 2) {
        KXValue_CopyInto(turns.accumulator.get(), &args[1]);
    } else if (len > 0) {
        KXValue_CopyInto(turns.accumulator.get(), &store->m_slots[right ? len - 1 : 0]);
        --turns.visits;
    }
    // The accumulator is handed to each call (it holds nothing between
    // them), the rest is on the calling code's stack: the callback's runs
    // may be collected in, when no native code of its own stands between.
    std::optional<VMNativeHoldsRooted> rooted;
    if (CallsScriptDirectly(callback)) rooted.emplace(handler);
    JSRepeatedCall call(nullptr, callback, 4);
    if (turns.Fill(call.Args()) && call.CallEach(turns) == 2) return;
    SetResultCopy(result, turns.accumulator.get());
}

// ---- sort -------------------------------------------------------------------------------------

constexpr int kCompareException = -4;
constexpr int kCompareUnconvertible = -5;
// The comparisons left the array shorter than the range being sorted.
constexpr int kSortStopped = -6;

// The slots a sort orders: elements 0 .. count - 1 of an Array's own store.
// A comparison may run script that grows the array (its store moves) or
// shrinks it, so they are found again after every one; null once they no
// longer reach the range, and the sort then stops with the order it has
// reached, never moving a slot the array has given up.
struct SortedSlots {
    KXObjectBase* array;
    uint32_t count;
    // The store found last: almost every comparison leaves the array's
    // elements cell holding it, and that one read is all it takes to know
    // (the array stays an Array; only its cell can name another store).
    KXObjectBase* store = nullptr;

    [[gnu::always_inline]] KXValue* Find() {
        const KXValue* cell =
            array->m_slots && array->m_capacity > kJSSlotElements ? &array->m_slots[kJSSlotElements] : nullptr;
        if (!(cell && store && KXValue_Kind(cell) == VALUE_OBJECT && cell->pObj == store)) store = FindStore();
        return store && LiveCount(store) >= count ? store->m_slots : nullptr;
    }

    // Whether the array still holds the slots Find gave last (values, not
    // null: the store it found then was not null) where they were, with
    // the range in reach. Changes nothing.
    [[gnu::always_inline]] bool Unmoved(const KXValue* values) const {
        if (!array->m_slots || array->m_capacity <= kJSSlotElements) return false;
        const KXValue& cell = array->m_slots[kJSSlotElements];
        return KXValue_Kind(&cell) == VALUE_OBJECT && cell.pObj == store && store->m_slots == values &&
               LiveCount(store) >= count;
    }

  private:
    [[gnu::noinline]] KXObjectBase* FindStore() const { return JS_ElementStore(array); }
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

// Whether a compare function's answer is read without running script (only
// an object's conversion may call its valueOf or toString).
bool AnswerReadsPlainly(const KXValue& answer) {
    const uint32_t kind = KXValue_Kind(&answer);
    return kind == VALUE_REAL || JS_IsNumberKind(kind) || kind == VALUE_BOOL || kind == VALUE_UNDEFINED ||
           kind == VALUE_NULL;
}

// A compare function's answer (handed over: released here), taken as a
// real and truncated toward zero: 1, 0 or -1, or kCompareException when
// its conversion threw.
int ReadAnswer(KXValue* answer) {
    double d = 0;
    int failure = 0;
    if (KXValue_Kind(answer) == VALUE_REAL) {
        d = answer->val;
    } else if (JS_IsNumberKind(KXValue_Kind(answer)) || KXValue_Kind(answer) == VALUE_BOOL) {
        d = JS_NumberOf(answer);
    } else {
        OwnedValue number;
        if (JS_ToNumber(number.get(), answer) == JS_EXCEPTION) failure = kCompareException;
        d = number.kind() == VALUE_REAL ? number.get()->val : 0.0;
    }
    if (KXValue_NeedsRelease(answer)) KXValue_Release(answer);
    KXValue_SetUndefined(answer);
    if (failure != 0) return failure;
    // A fraction counts as equal; NaN too.
    return d >= 1 ? 1 : (d <= -1 ? -1 : 0);
}

// Quicksort with the middle element as pivot in the array's own slots, one
// comparison at a time (a compare function's comparisons are the turns of
// one loop of calls).
// Each partition's left side is sorted before its right side, so a
// comparator sees its calls in the order the recursive form makes them;
// the right sides wait on a list of their own rather than on the native
// stack, so no input can nest it deep.
class QuickSortSteps {
  public:
    explicit QuickSortSteps(const SortedSlots& slots) : slots_(slots), values_(slots_.Find()), hi_(slots.count - 1) {}

    // After a comparison: finds the slots again; false when the sort must
    // stop (kSortStopped).
    [[gnu::always_inline]] bool FindSlotsAgain() {
        values_ = slots_.Find();
        return values_ != nullptr;
    }

    // Moves on to the next comparison: true with its pair (Element()
    // compared with Pivot()), false when the values are in order.
    [[gnu::always_inline]] bool NextPair() { return (partitioning_ && i_ <= hi_) || NextPartition(); }
    const KXValue* Element() const { return &values_[i_]; }
    const KXValue* Pivot() const { return &values_[lo_]; }
    // The current comparison's answer: below 0, the element goes before
    // the pivot.
    void Answer(int r) {
        if (r < 0) std::swap(values_[++last_], values_[i_]);
        ++i_;
    }

    // A comparison's answer and the next pair's arguments in one step, for
    // the common case: the answer a real, the slots unmoved, the partition
    // going on, and the next element and the pivot reals (their copies
    // plain). False, with nothing changed, for anything else.
    [[gnu::always_inline]] bool QuickStep(const KXValue& answer, KXValue* in) {
        if (KXValue_Kind(&answer) != VALUE_REAL || !partitioning_ || i_ >= hi_ || !slots_.Unmoved(values_))
            return false;
        // (The answer's swap moves neither of the next pair: last_ + 1 lies
        // past the pivot and at or before i_.)
        const KXValue* const next = &values_[i_ + 1];
        const KXValue* const pivot = &values_[lo_];
        if (KXValue_Kind(next) != VALUE_REAL || KXValue_Kind(pivot) != VALUE_REAL) return false;
        // (Truncated toward zero, only a negative answer moves anything.)
        if (answer.val <= -1) std::swap(values_[++last_], values_[i_]);
        ++i_;
        in[0] = *next;
        in[1] = *pivot;
        return true;
    }

  private:
    // The end of a partition and the start of the next one that has
    // anything to compare.
    [[gnu::noinline]] bool NextPartition() {
        for (;;) {
            if (partitioning_) {
                if (i_ <= hi_) return true;
                std::swap(values_[lo_], values_[last_]);
                if (last_ + 1 < hi_) waiting_.emplace_back(last_ + 1, hi_);
                hi_ = last_ - 1;
                partitioning_ = false;
            }
            if (lo_ >= hi_) {
                if (waiting_.empty()) return false;
                std::tie(lo_, hi_) = waiting_.back();
                waiting_.pop_back();
                continue;
            }
            std::swap(values_[lo_], values_[(lo_ + hi_) / 2]);
            last_ = lo_;
            i_ = lo_ + 1;
            partitioning_ = true;
        }
    }

    SortedSlots slots_;
    KXValue* values_;
    int64_t lo_ = 0;
    int64_t hi_;
    int64_t last_ = 0;
    int64_t i_ = 0;
    bool partitioning_ = false;
    std::vector<std::pair<int64_t, int64_t>> waiting_;
};

// The comparisons of a compare function (CallEach's turns). It gets its
// own references to the pair: what it does to its arguments stays with it.
struct CompareTurns {
    explicit CompareTurns(const SortedSlots& slots) : steps(slots) {}

    QuickSortSteps steps;
    int failure = 0;

    [[gnu::always_inline]] void Fill(KXValue* in) {
        JS_CopyArgument(&in[0], steps.Element());
        JS_CopyArgument(&in[1], steps.Pivot());
    }
    [[gnu::always_inline]] bool TakesHere(const KXValue& answer) const { return AnswerReadsPlainly(answer); }
    [[gnu::always_inline]] bool QuickNext(KXValue* answer, KXValue* in) { return steps.QuickStep(*answer, in); }
    // (In line in the turns' one call per comparison.)
    [[gnu::always_inline]] bool Next(KXValue* answer, KXValue* in) {
        int r = 0;
        if (KXValue_Kind(answer) == VALUE_REAL) {
            // (Truncated toward zero: a fraction counts as equal; NaN too.)
            const double d = answer->val;
            r = d >= 1 ? 1 : (d <= -1 ? -1 : 0);
        } else if ((r = ReadAnswer(answer)) == kCompareException) {
            failure = r;
            return false;
        }
        if (!steps.FindSlotsAgain()) {
            failure = kSortStopped;
            return false;
        }
        steps.Answer(r);
        if (!steps.NextPair()) return false;
        Fill(in);
        return true;
    }
};

// Sorts the slots in place: 0, or the failure code of the comparison that
// ended the sort (the values keep the order reached).
int SortValues(const SortedSlots& slots, KXObjectBase* compare, TRoutine handler) {
    if (!compare) {
        QuickSortSteps steps(slots);
        while (steps.NextPair()) {
            const int r = CompareDefault(steps.Element(), steps.Pivot());
            if (r == kCompareException || r == kCompareUnconvertible) return r;
            if (!steps.FindSlotsAgain()) return kSortStopped;
            steps.Answer(r);
        }
        return 0;
    }
    CompareTurns turns(slots);
    if (!turns.steps.NextPair()) return 0;
    // The values sorted stay in the array's own slots (the array a root;
    // slots it gives up are never touched again), each pair is handed to
    // its call, and the compare function is on the calling code's stack:
    // its runs may be collected in, when no native code of its own stands
    // between.
    std::optional<VMNativeHoldsRooted> rooted;
    if (CallsScriptDirectly(compare)) rooted.emplace(handler);
    // The compare function is called with no this.
    JSRepeatedCall call(nullptr, compare, 2);
    turns.Fill(call.Args());
    if (call.CallEach(turns) == 2) return kCompareException;
    return turns.failure;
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

BUILTIN_FUNCTION(JS_ArrayEvery) { RunCallbacks<Visit::Every>(JS_ArrayEvery, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArraySome) { RunCallbacks<Visit::Some>(JS_ArraySome, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayForEach) { RunCallbacks<Visit::ForEach>(JS_ArrayForEach, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayMap) { RunCallbacks<Visit::Map>(JS_ArrayMap, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayFilter) { RunCallbacks<Visit::Filter>(JS_ArrayFilter, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayReduce) { Reduce(false, JS_ArrayReduce, result, self, argc, args); }
BUILTIN_FUNCTION(JS_ArrayReduceRight) { Reduce(true, JS_ArrayReduceRight, result, self, argc, args); }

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
    KXObjectBase* const compare = argc >= 1 ? args[0].pObj : nullptr;
    const uint32_t count = LiveCount(store);
    if (count == 0) {
        SetResultObject(result, array);
        return;
    }
    // The values move as they are, inside one object's slots: no reference
    // changes hands and the collector has nothing to be told.
    const int failure = SortValues(SortedSlots{array, count, store}, compare, JS_ArraySort);
    if (failure == kCompareUnconvertible) {
        JS_ThrowTypeError("Could not convert array entry to string in call to Array.prototype.sort.");
        return;
    }
    if (failure == 0 || failure == kSortStopped) SetResultObject(result, array);
}
