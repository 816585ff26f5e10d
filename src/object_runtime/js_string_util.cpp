// Helpers of the String and RegExp methods: texts of this and of arguments,
// integer arguments, string results and the Arrays the pattern methods return.
#include <cmath>
#include <cstring>

#include "object_runtime/js_array.h"
#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_string_internal.h"
#include "values/character_texts.h"
#include "values/gc.h"
#include "vm/vm.h"

// Writes out only when the conversion succeeds. A value that cannot be converted raises a
// TypeError with failMessage here; any other failure just returns false, so the caller must return
// at once and leave out unread.
bool JSString_ValueText(const KXValue* value, std::string* out, const char* failMessage) {
    KXValue text;
    KXValue_SetUndefined(&text);
    const int status = JS_ToString(&text, value);
    if (status == JS_OK) {
        const char* s = KXValue_GetString(&text);
        out->assign(s ? s : "");
    }
    // Released only now, because s points into the text held here until assign has copied it.
    KXValue_Free(&text);
    if (status == JS_NOT_CONVERTIBLE) JS_RaiseTypeError(failMessage);
    return status == JS_OK;
}

bool JSString_ThisText(CInstance* self, std::string* out) {
    auto* object = reinterpret_cast<KXObjectBase*>(self);
    if (!object) {
        if (const KXValue* text = VM_TakeTextThis()) return JSString_ValueText(text, out);
        JS_RaiseTypeError("NoMessage");
        return false;
    }
    // This value only lends the object to the conversion, so it is not freed afterwards.
    KXValue value;
    KXValue_SetObjectRaw(&value, object);
    return JSString_ValueText(&value, out);
}

bool JSString_ThisString(CInstance* self, KXValue* out) {
    // The old value is released first, so out must already be initialised, as ThisUnits does by
    // setting it undefined.
    KXValue_Free(out);
    auto* object = reinterpret_cast<KXObjectBase*>(self);
    if (!object) {
        // Called on a text and handed it as it is: the text is its own
        // ToString.
        if (const KXValue* text = VM_TakeTextThis()) {
            KXValue_CopyInto(out, text);
            return true;
        }
        JS_RaiseTypeError("NoMessage");
        return false;
    }
    KXValue value;
    KXValue_SetObjectRaw(&value, object);
    const int status = JS_ToString(out, &value);
    if (status == JS_NOT_CONVERTIBLE) JS_RaiseTypeError("NoMessage");
    // A failed conversion leaves nothing in out for the caller to use or release.
    if (status != JS_OK) KXValue_Free(out);
    return status == JS_OK;
}

// The result is a plain copy of the argument that takes no reference: it must not be freed, nor
// used after args is gone. A missing argument reads as undefined.
KXValue JSString_Arg(int argc, const KXValue* args, int i) {
    KXValue v;
    if (args && i < argc)
        v = args[i];
    else
        KXValue_SetUndefined(&v);
    return v;
}

// A missing argument is converted like undefined, so indexOf() without arguments searches for the
// text "undefined".
bool JSString_ArgText(int argc, const KXValue* args, int i, std::string* out, const char* failMessage) {
    const KXValue arg = JSString_Arg(argc, args, i);
    return JSString_ValueText(&arg, out, failMessage);
}

bool JSString_ArgIntegerSlow(int argc, const KXValue* args, int i, int32_t* out) {
    const KXValue arg = JSString_Arg(argc, args, i);
    double d = 0.0;
    if (KXValue_Kind(&arg) == VALUE_REAL) {
        // A real is its own number: the position a parser passes at every call.
        d = arg.val;
    } else {
        KXValue number;
        KXValue_SetReal(&number, 0.0);
        const int status = JS_ToNumber(&number, &arg);
        d = KXValue_Kind(&number) == VALUE_REAL ? number.val : 0.0;
        KXValue_Free(&number);
        // Only an exception stops the method, with out untouched; the number has already been
        // released by then.
        if (status == JS_EXCEPTION) return false;
    }
    if (std::isnan(d)) d = 0;
    // Truncation goes toward zero and comes before the range test: 2.9 gives 2, -2.9 gives -2, and
    // -2147483648.5 still fits. The test must precede the cast, which is undefined for a double
    // outside int32.
    d = std::trunc(d);
    *out = (d >= -2147483648.0 && d <= 2147483647.0) ? static_cast<int32_t>(d) : INT32_MIN;
    return true;
}

// Overwrites out without releasing it, so it must hold no reference; JSString_SetResult is the
// form for a value already in use.
void JSString_MakeValue(KXValue* out, std::string_view text) {
    out->v64 = 0;
    out->flags = 0;
    out->kind = VALUE_STRING;
    // A text read a character at a time (charAt, a one-unit slice) makes
    // no record: each character's is shared.
    RefCountedString* const shared = RefCountedString_Character(text.data(), text.size());
    out->pRefString =
        shared != nullptr ? shared : RefCountedString::MakeCopy(text.data(), static_cast<uint32_t>(text.size()));
}

// The new value is made before the old one is released, since text may point into the string that
// result holds.
void JSString_SetResult(KXValue* result, std::string_view text) {
    KXValue made;
    JSString_MakeValue(&made, text);
    KXValue_Release(result);
    *result = made;
}

// ---- Arrays of the pattern methods ----------------------------------------------------------

KXObjectBase* JSTextArray_Make(std::vector<KXValue>* elements) {
    const auto count = static_cast<uint32_t>(elements->size());
    KXObjectBase* array = JS_NewArrayObject(count);
    KXObjectBase* store = array ? JS_ElementStore(array) : nullptr;
    if (store) {
        // Nothing else refers to the new array yet, so it is rooted while its elements are stored.
        RootScope root(array);
        // (The Array was made with room for them all.)
        for (uint32_t i = 0; i < count; ++i)
            if (!JS_ElementStoreTake(store, i, &(*elements)[i])) break;
    }
    // Runs over taken and untaken elements alike, so the vector gives up its values even when no
    // array could be made.
    for (KXValue& e : *elements) KXValue_Free(&e);
    elements->clear();
    return store ? array : nullptr;
}

JSTextArrayBuilder::JSTextArrayBuilder(uint32_t room) {
    array_ = JS_NewArrayObject(room);
    store_ = array_ ? JS_ElementStore(array_) : nullptr;
    // Pushed even when the array is null, so that the destructor's pop always has its match. Roots
    // pushed later must be popped before this builder ends.
    GCRootPush(array_);
}

JSTextArrayBuilder::~JSTextArrayBuilder() { GCRootPop(); }

bool JSTextArrayBuilder::Push(std::string_view text) {
    if (!store_) return false;
    KXValue piece;
    piece.v64 = 0;
    piece.pRefString = RefCountedString::MakeCopy(text.data(), static_cast<uint32_t>(text.size()));
    piece.flags = 0;
    piece.kind = VALUE_STRING;
    // On success the store owns the piece; on failure it is still ours to free, and count_ stays
    // put so the indices have no gap.
    if (!JS_ElementStoreTake(store_, count_, &piece)) {
        KXValue_Free(&piece);
        return false;
    }
    ++count_;
    return true;
}

// The array stays rooted until the builder is destroyed, by which time result refers to it.
void JSTextArrayBuilder::Finish(KXValue* result) {
    KXValue_Free(result);
    if (store_) KXValue_SetObjectRaw(result, array_);
}

void JSTextArray_SetResult(KXValue* result, std::vector<KXValue>* elements) {
    KXObjectBase* array = JSTextArray_Make(elements);
    KXValue_Free(result);
    if (array) KXValue_SetObjectRaw(result, array);
}
