// The generic Array.prototype methods (they work on any object with a
// "length" through [[Get]], [[Put]] and [[Delete]]) and unshift; join and
// the methods made of it are in js_array_join.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "object_runtime/js_array.h"
#include "object_runtime/js_array_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_library_internal.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

using namespace jslib;

namespace jsarray {

// Reads "length" through JS_Get, which may run an accessor, so a caller has to stop on false: an
// exception is then pending. An absent or undefined length succeeds as 0, which lets the generic
// methods treat an object without one as empty.
bool GenericLength(KXObjectBase* object, uint32_t* length) {
    *length = 0;
    OwnedValue value;
    JS_Get(object, value.get(), "length");
    if (Unwinding()) return false;
    const uint32_t kind = value.kind();
    if (kind == VALUE_UNSET || kind == VALUE_UNDEFINED) return true;
    uint32_t n = 0;
    if (JS_IsNumberKind(kind) || kind == VALUE_BOOL) {
        n = KXGU32(value.get(), 0);
    } else {
        OwnedValue number;
        // A conversion that fails without raising anything still returns true, with *length left
        // at the 0 set on entry.
        if (JS_ToNumber(number.get(), value.get()) != JS_OK || number.kind() != VALUE_REAL) return !Unwinding();
        n = KXGU32(number.get(), 0);
    }
    // A length no Array could have would make the method walk billions of
    // names: it is refused as a too-long Array is.
    if (n > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return false;
    }
    *length = n;
    return true;
}

// The length travels as a double, which holds every uint32_t exactly, so no index or count is
// rounded on its way to the property.
void PutLength(KXObjectBase* object, double length) {
    KXValue v;
    KXValue_SetReal(&v, length);
    JS_Put(object, &v, "length", true);
}

// Presence is judged by the kind left in found: VALUE_UNSET means a hole, any other kind an
// element. GetElement alone is not used for this, as the callers need to move holes as holes.
bool HasElement(KXObjectBase* object, uint32_t index) {
    KXValue found;
    JS_GetProperty(object, &found, IndexName(index).c_str());
    return KXValue_Kind(&found) != VALUE_UNSET;
}

void GetElement(KXObjectBase* object, uint32_t index, KXValue* out) { JS_Get(object, out, IndexName(index).c_str()); }

void PutElement(KXObjectBase* object, uint32_t index, const KXValue* value) {
    JS_Put(object, value, IndexName(index).c_str(), true);
}

void DeleteElement(KXObjectBase* object, uint32_t index) { JS_Delete(object, IndexName(index).c_str(), true); }

bool RequireObject(KXObjectBase* object) {
    if (!object) JS_ThrowTypeError("NoMessage");
    return object != nullptr;
}

// The root taken here ends with this function and covers only the read of the length. A caller
// that goes on using the object takes a RootScope of its own.
bool GenericThis(KXObjectBase* object, uint32_t* length) {
    *length = 0;
    if (!RequireObject(object)) return false;
    RootScope keep(object);
    return GenericLength(object, length);
}

// For methods that work on the slots directly and so cannot take a generic object. Null means the
// TypeError has already been raised.
KXObjectBase* ArrayStoreOf(KXObjectBase* object) {
    KXObjectBase* store = JS_IsArray(object) ? JS_ElementStore(object) : nullptr;
    if (!store) JS_ThrowTypeError("NoMessage");
    return store;
}

// A missing argument and an explicit undefined both give the fallback; any other value, null
// included, goes through KXGI32.
int32_t IntegerArgument(int argc, KXValue* args, int i, int32_t fallback) {
    if (i >= argc || KXValue_Kind(&args[i]) == VALUE_UNDEFINED) return fallback;
    return KXGI32(args, i);
}

// Clamps to 0..len, counting negative values back from the end. With len 5, -2 gives 3, -9 gives 0
// and 8 gives 5. The sums are made in 64 bits because len is unsigned and value signed.
uint32_t RelativeIndex(int32_t value, uint32_t len) {
    const int64_t v = value < 0 ? std::max<int64_t>(int64_t{len} + value, 0) : std::min<int64_t>(value, len);
    return static_cast<uint32_t>(v);
}

// On any status but JS_OK the text in out is unchanged. The message is used only for
// JS_NOT_CONVERTIBLE; other failures are passed on as they came, so a caller just returns.
int AppendText(const KXValue* value, std::string* out, const char* message) {
    OwnedValue text;
    const int status = JS_ToString(text.get(), value);
    if (status == JS_NOT_CONVERTIBLE) JS_ThrowTypeError(message);
    if (status != JS_OK) return status;
    const char* s = KXValue_GetString(text.get());
    out->append(s ? s : "");
    return JS_OK;
}

}  // namespace jsarray

using namespace jsarray;

// The this object goes in first and then the arguments in order, all through one lambda that
// shares next. The result is set only after the last append succeeds, so an early return leaves it
// untouched.
BUILTIN_FUNCTION(JS_ArrayConcat) {
    KXObjectBase* object = ThisObject(self);
    if (!RequireObject(object)) return;
    KXObjectBase* made = JS_NewArrayObject(0);
    KXObjectBase* target = made ? JS_ElementStore(made) : nullptr;
    if (!target) return;
    RootScope keep(made);
    uint32_t next = 0;
    auto append = [&](const KXValue* item) -> bool {
        // Arrays are spread one level deep: an Array found inside one is stored as a single
        // element.
        if (KXValue_Kind(item) == VALUE_OBJECT && JS_IsArray(item->pObj)) {
            KXObjectBase* source = JS_ElementStore(item->pObj);
            // Counts re-read on each element: nothing here runs script code,
            // but the copy never trusts a length read earlier.
            for (int32_t i = 0; source && i < source->m_slotCount && i < source->m_capacity; ++i) {
                if (KXValue_Kind(&source->m_slots[i]) == VALUE_UNSET) continue;
                if (!JS_ElementStorePut(target, next++, &source->m_slots[i])) return false;
            }
            return true;
        }
        std::string text;
        if (AppendText(item, &text, "Array.concat : toString on element caused exception") != JS_OK) return false;
        OwnedValue s;
        KXValue_SetString(s.get(), text.c_str());
        return JS_ElementStorePut(target, next++, s.get());
    };
    KXValue thisValue;
    KXValue_SetObjectRaw(&thisValue, object);
    if (!append(&thisValue)) return;
    for (int i = 0; i < argc; ++i)
        if (!append(&args[i])) return;
    SetResultObject(result, made);
}

BUILTIN_FUNCTION(JS_ArrayPop) {
    KXObjectBase* object = ThisObject(self);
    uint32_t len = 0;
    if (!GenericThis(object, &len)) return;
    RootScope keep(object);
    if (len == 0) {
        SetResultUndefined(result);
        return;
    }
    // The element is read into an owned value before the delete, so it outlives its removal from
    // the object.
    OwnedValue last;
    GetElement(object, len - 1, last.get());
    if (Unwinding()) return;
    DeleteElement(object, len - 1);
    if (Unwinding()) return;
    PutLength(object, len - 1);
    // A hole at the end must not leak VALUE_UNSET to the script; it is returned as undefined.
    if (last.kind() == VALUE_UNSET) KXValue_SetUndefined(last.get());
    SetResultCopy(result, last.get());
}

BUILTIN_FUNCTION(JS_ArrayPush) {
    KXObjectBase* object = ThisObject(self);
    if (!RequireObject(object)) return;
    // Into the room the store has, nothing allocates: no root is needed.
    if (uint32_t count = 0; argc == 1 && JS_ArrayPushInRoom(object, &args[0], &count)) {
        SetResultReal(result, count);
        return;
    }
    RootScope keep(object);
    // One argument for a real Array goes straight into its store at the index one past the last
    // slot. The new length is read back from the store after the put has raised it.
    if (argc == 1 && JS_IsArray(object)) {
        KXObjectBase* store = JS_ElementStore(object);
        if (store && JS_ElementStorePut(store, static_cast<uint32_t>(store->m_slotCount), &args[0]))
            SetResultReal(result, static_cast<uint32_t>(store->m_slotCount));
        return;
    }
    // No argument, several arguments, or a this that is no Array take the generic route: length,
    // elements, then length again.
    uint32_t len = 0;
    if (!GenericLength(object, &len)) return;
    // Added in 64 bits so that a sum past 32 bits cannot wrap and pass the test, and checked
    // before any element is written.
    if (uint64_t{len} + static_cast<uint64_t>(std::max(argc, 0)) > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    for (int i = 0; i < argc; ++i) {
        PutElement(object, len + static_cast<uint32_t>(i), &args[i]);
        if (Unwinding()) return;
    }
    const double length = static_cast<double>(len) + std::max(argc, 0);
    PutLength(object, length);
    if (Unwinding()) return;
    SetResultReal(result, length);
}

BUILTIN_FUNCTION(JS_ArrayReverse) {
    KXObjectBase* object = ThisObject(self);
    uint32_t len = 0;
    if (!GenericThis(object, &len)) return;
    RootScope keep(object);
    for (uint32_t lower = 0; len > 1 && lower < len / 2; ++lower) {
        // Pairs are swapped from the outside in, and a middle element stays put: len 5 swaps 0
        // with 4 and 1 with 3, leaving 2.
        const uint32_t upper = len - lower - 1;
        OwnedValue lowerValue, upperValue;
        GetElement(object, lower, lowerValue.get());
        if (Unwinding()) return;
        GetElement(object, upper, upperValue.get());
        if (Unwinding()) return;
        // Asked after both reads, since an accessor run by them may have added or removed either
        // element.
        const bool lowerExists = HasElement(object, lower), upperExists = HasElement(object, upper);
        if (lowerExists && upperExists) {
            PutElement(object, upper, lowerValue.get());
            if (!Unwinding()) PutElement(object, lower, upperValue.get());
        } else if (lowerExists) {
            // With one side absent, the value crosses over and its old place is deleted, so the
            // hole changes sides too instead of becoming an undefined element.
            PutElement(object, upper, lowerValue.get());
            if (!Unwinding()) DeleteElement(object, lower);
        } else if (upperExists) {
            PutElement(object, lower, upperValue.get());
            if (!Unwinding()) DeleteElement(object, upper);
        }
        if (Unwinding()) return;
    }
    SetResultObject(result, object);
}

BUILTIN_FUNCTION(JS_ArrayShift) {
    KXObjectBase* object = ThisObject(self);
    uint32_t len = 0;
    if (!GenericThis(object, &len)) return;
    RootScope keep(object);
    if (len == 0) {
        // Written even though nothing is removed, so an object that had no length ends up with one
        // of 0.
        PutLength(object, 0);
        SetResultUndefined(result);
        return;
    }
    OwnedValue first;
    GetElement(object, 0, first.get());
    if (Unwinding()) return;
    // Goes upward so that each place is overwritten only after its own element has moved down. For
    // a, b, c: b goes to 0, c to 1, then index 2 is deleted below and the length becomes 2.
    for (uint32_t k = 1; k < len; ++k) {
        if (HasElement(object, k)) {
            OwnedValue moved;
            GetElement(object, k, moved.get());
            if (!Unwinding()) PutElement(object, k - 1, moved.get());
        } else {
            // A hole at k moves down as a hole: the place before it is emptied.
            DeleteElement(object, k - 1);
        }
        if (Unwinding()) return;
    }
    DeleteElement(object, len - 1);
    if (Unwinding()) return;
    PutLength(object, len - 1);
    if (first.kind() == VALUE_UNSET) KXValue_SetUndefined(first.get());
    SetResultCopy(result, first.get());
}

BUILTIN_FUNCTION(JS_ArraySlice) {
    KXObjectBase* object = ThisObject(self);
    uint32_t len = 0;
    if (!GenericThis(object, &len)) return;
    RootScope keep(object);
    // With len 5, slice(-3, -1) gives start 2 and end 4, so elements 2 and 3 are copied.
    const uint32_t start = RelativeIndex(IntegerArgument(argc, args, 0, 0), len);
    const uint32_t end = argc < 2 ? len : RelativeIndex(IntegerArgument(argc, args, 1, static_cast<int32_t>(len)), len);
    // The test keeps the unsigned subtraction from wrapping when end lies before start; the copy
    // loop then does not run either.
    KXObjectBase* made = JS_NewArrayObject(end > start ? end - start : 0);
    KXObjectBase* target = made ? JS_ElementStore(made) : nullptr;
    if (!target) return;
    RootScope keepMade(made);
    // n advances together with k even past a hole, so every copied element keeps its distance from
    // start.
    for (uint32_t k = start, n = 0; k < end; ++k, ++n) {
        if (!HasElement(object, k)) continue;
        OwnedValue element;
        GetElement(object, k, element.get());
        if (Unwinding() || !JS_ElementStorePut(target, n, element.get())) return;
    }
    SetResultObject(result, made);
}

BUILTIN_FUNCTION(JS_ArraySplice) {
    KXObjectBase* object = ThisObject(self);
    uint32_t len = 0;
    if (!GenericThis(object, &len)) return;
    RootScope keep(object);
    const uint32_t start = RelativeIndex(IntegerArgument(argc, args, 0, 0), len);
    // Without a count everything from start goes.
    const int32_t wanted = IntegerArgument(argc, args, 1, static_cast<int32_t>(len - start));
    // Limited to what lies between start and the end: with len 5 and start 3, a wanted count of 9
    // becomes 2 and a negative one 0.
    const uint32_t deleteCount = std::min<uint32_t>(static_cast<uint32_t>(std::max(wanted, 0)), len - start);
    const uint32_t itemCount = argc > 2 ? static_cast<uint32_t>(argc - 2) : 0;
    if (uint64_t{len} - deleteCount + itemCount > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    KXObjectBase* made = JS_NewArrayObject(deleteCount);
    KXObjectBase* removed = made ? JS_ElementStore(made) : nullptr;
    if (!removed) return;
    RootScope keepMade(made);
    // The removed elements are saved before anything moves, because the moves and the new items
    // overwrite their places.
    for (uint32_t k = 0; k < deleteCount; ++k) {
        if (!HasElement(object, start + k)) continue;
        OwnedValue element;
        GetElement(object, start + k, element.get());
        if (Unwinding() || !JS_ElementStorePut(removed, k, element.get())) return;
    }
    // Moves element from to to (or deletes to when from is absent).
    auto move = [object](uint32_t from, uint32_t to) {
        if (HasElement(object, from)) {
            OwnedValue element;
            GetElement(object, from, element.get());
            if (!Unwinding()) PutElement(object, to, element.get());
        } else {
            DeleteElement(object, to);
        }
        return !Unwinding();
    };
    // The tail shifts down, lowest index first so no source is overwritten before it is read. With
    // len 5, start 1, three deleted and one item, element 4 moves to 2, then 4 and 3 are deleted.
    // Equal counts need no move at all.
    if (itemCount < deleteCount) {
        for (uint32_t k = start; k < len - deleteCount; ++k)
            if (!move(k + deleteCount, k + itemCount)) return;
        for (uint32_t k = len; k > len - deleteCount + itemCount; --k) {
            DeleteElement(object, k - 1);
            if (Unwinding()) return;
        }
    } else if (itemCount > deleteCount) {
        // The tail shifts up, so it is walked from the top; going upward would overwrite elements
        // not yet moved. With len 4, start 1, one deleted and two items, 3 moves to 4 and then 2
        // to 3.
        for (uint32_t k = len - deleteCount; k > start; --k)
            if (!move(k + deleteCount - 1, k + itemCount - 1)) return;
    }
    // The gap at start is now exactly itemCount wide; args[0] and args[1] were the start and the
    // count, so the items begin at args[2].
    for (uint32_t i = 0; i < itemCount; ++i) {
        PutElement(object, start + i, &args[2 + i]);
        if (Unwinding()) return;
    }
    PutLength(object, static_cast<double>(len - deleteCount + itemCount));
    if (Unwinding()) return;
    SetResultObject(result, made);
}

BUILTIN_FUNCTION(JS_ArrayUnshift) {
    KXObjectBase* store = ArrayStoreOf(ThisObject(self));
    if (!store) return;
    // The smaller of the two bounds the move to slots that the store really has.
    const uint32_t n = static_cast<uint32_t>(std::min(store->m_slotCount, store->m_capacity));
    const uint32_t count = static_cast<uint32_t>(std::max(argc, 0));
    if (uint64_t{n} + count > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    if (count > 0) {
        RootScope keep(store);
        // Room must exist before the move, which writes up to slot n + count - 1. m_slots is read
        // only afterwards, since reserving may replace the block.
        if (!JS_ElementStoreReserve(store, n + count)) return;
        // The elements move up whole (their references move with them); the
        // front slots they left are overwritten without a release.
        std::memmove(&store->m_slots[count], &store->m_slots[0], sizeof(KXValue) * n);
        for (uint32_t i = 0; i < count; ++i) {
            KXValue_CopyInto(&store->m_slots[i], &args[i]);
            // Set after the copy, so the slot ends with an element's attributes whatever flags the
            // argument carried.
            store->m_slots[i].flags = kJSElementAttributes;
        }
        // Raised last, once every slot below the new count holds a value.
        store->m_slotCount = static_cast<int32_t>(n + count);
    }
    SetResultReal(result, static_cast<double>(n + count));
}
