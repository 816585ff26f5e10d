// Array.prototype.join, toString and toLocaleString: the elements' texts
// between separators.
#include <cstring>
#include <string>
#include <string_view>

#include "object_runtime/js_array.h"
#include "object_runtime/js_array_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_library_internal.h"
#include "platform/memory_manager.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

using namespace jslib;
using namespace jsarray;

namespace {

bool IsNumberKind(uint32_t kind) { return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64; }

// An Array's element i as [[Get]] gives it when no code can run to find
// it: a string or a number held in its element store (whose text needs no
// script either). Null for anything else - a hole (found along the
// chain), an accessor, an object - which GetElement reads. The store is
// looked up on every call: an element's toString may have changed it.
const KXValue* PlainStoredElement(KXObjectBase* object, uint32_t i) {
    if (object->m_getOwnProperty != JS_ArrayGetOwnProperty) return nullptr;
    // (Only an Array has the Array hook: its store is in its elements slot.)
    const KXObjectBase* const store = JS_ArrayElementsOf(object);
    if (store == nullptr || store->m_slots == nullptr || i >= static_cast<uint32_t>(store->m_slotCount)) return nullptr;
    const KXValue* const element = &store->m_slots[i];
    const uint32_t kind = KXValue_Kind(element);
    return kind == VALUE_STRING || IsNumberKind(kind) ? element : nullptr;
}

// The text ToString gives a plain element, as the text copies read it (a
// string up to its first NUL); a number's is written into scratch.
std::string_view PlainText(const KXValue* element, char (&scratch)[kJSNumberTextSize]) {
    if (KXValue_Kind(element) == VALUE_STRING) {
        const RefCountedString* record = element->pRefString;
        if (record == nullptr || record->m_Thing == nullptr) return {};
        return {record->m_Thing, strnlen(record->m_Thing, record->m_size)};
    }
    return {scratch, JS_NumberToText(JS_NumberOf(element), scratch)};
}

// join of an Array whose elements below len are all plain (no hole, no
// code to run for any text): the text is measured in a first walk and
// written into the result's own record in a second, with no buffer in
// between. False, having done nothing, for any other Array.
bool JoinPlain(KXValue* result, KXObjectBase* object, uint32_t len, std::string_view separator) {
    // A separator holding a NUL ends the joined text there (the text
    // copies read it so): the general walk keeps that.
    if (separator.find('\0') != std::string_view::npos) return false;
    if (object->m_getOwnProperty != JS_ArrayGetOwnProperty) return false;
    const KXObjectBase* const store = JS_ArrayElementsOf(object);
    if (len == 0 || store == nullptr || store->m_slots == nullptr || len > static_cast<uint32_t>(store->m_slotCount))
        return false;
    const KXValue* const elements = store->m_slots;
    char scratch[kJSNumberTextSize];
    uint64_t total = uint64_t{separator.size()} * (len - 1);
    for (uint32_t i = 0; i < len; ++i) {
        const uint32_t kind = KXValue_Kind(&elements[i]);
        if (kind != VALUE_STRING && !IsNumberKind(kind)) return false;
        total += PlainText(&elements[i], scratch).size();
    }
    // A text no string can hold is left to the general walk's failure.
    if (total >= kMemMaxRequest / 2) return false;
    RefCountedString* record = RefCountedString::MakeRoom(static_cast<uint32_t>(total));
    if (record == nullptr || record->m_Thing == nullptr) {
        RefCountedString_Release(record);
        return false;
    }
    // Nothing above ran code or touched the store, so every element is
    // still what it was when it was measured.
    char* out = record->m_Thing;
    for (uint32_t i = 0; i < len; ++i) {
        if (i > 0 && !separator.empty()) {
            std::memcpy(out, separator.data(), separator.size());
            out += separator.size();
        }
        const std::string_view text = PlainText(&elements[i], scratch);
        if (!text.empty()) std::memcpy(out, text.data(), text.size());
        out += text.size();
    }
    KXValue_Free(result);
    result->v64 = 0;
    result->pRefString = record;
    result->flags = 0;
    result->kind = VALUE_STRING;
    return true;
}

// join and toLocaleString: the elements' texts between separators; an
// absent element takes the separator after it away. (toLocaleString asks
// each element, so it reads none of them plainly.)
template <bool kPlainTexts, typename AppendElement>
void JoinElements(KXValue* result, KXObjectBase* object, const std::string& separator, AppendElement append) {
    uint32_t len = 0;
    if (!GenericLength(object, &len)) return;
    if (kPlainTexts && JoinPlain(result, object, len, separator)) return;
    std::string out;
    bool previousAbsent = false;
    for (uint32_t i = 0; i < len; ++i) {
        if (i > 0 && !previousAbsent) out += separator;
        previousAbsent = false;
        if (const KXValue* plain = kPlainTexts ? PlainStoredElement(object, i) : nullptr) {
            char scratch[kJSNumberTextSize];
            out += PlainText(plain, scratch);
            continue;
        }
        OwnedValue element;
        GetElement(object, i, element.get());
        if (Unwinding()) return;
        const uint32_t kind = element.kind();
        if (kind == VALUE_UNDEFINED || kind == VALUE_NULL) continue;
        if (kind == VALUE_UNSET) {
            previousAbsent = true;
            continue;
        }
        if (!append(element.get(), &out)) return;
    }
    SetResultString(result, out);
}

}  // namespace

BUILTIN_FUNCTION(JS_ArrayToString) {
    KXObjectBase* object = ThisObject(self);
    if (!RequireObject(object)) return;
    RootScope keep(object);
    OwnedValue join;
    JS_Get(object, join.get(), "join");
    if (Unwinding()) return;
    if (JS_IsCallable(join.get())) {
        JS_Call(object, result, join.get()->pObj, 0, nullptr);
        return;
    }
    SetResultString(result, std::string("[object ") + (object->m_pClassName ? object->m_pClassName : "") + "]");
}

BUILTIN_FUNCTION(JS_ArrayJoin) {
    KXObjectBase* object = ThisObject(self);
    if (!RequireObject(object)) return;
    RootScope keep(object);
    std::string separator = ",";
    if (argc > 0) {
        separator.clear();
        if (AppendText(&args[0], &separator, "Array.join : toString on seperator caused exception") != JS_OK) return;
    }
    JoinElements<true>(result, object, separator, [](const KXValue* element, std::string* out) {
        return AppendText(element, out, "Array.join : toString on element caused exception") == JS_OK;
    });
}

BUILTIN_FUNCTION(JS_ArrayToLocaleString) {
    KXObjectBase* object = ThisObject(self);
    if (!RequireObject(object)) return;
    RootScope keep(object);
    JoinElements<false>(result, object, ",", [](const KXValue* element, std::string* out) {
        OwnedValue wrapped;
        if (F_JS_ToObject(wrapped.get(), element) != JS_OK || wrapped.kind() != VALUE_OBJECT) {
            JS_ThrowTypeError("Array.toLocaleString : toString on element caused exception");
            return false;
        }
        KXObjectBase* target = wrapped.get()->pObj;
        RootScope keepTarget(target);
        OwnedValue method;
        JS_Get(target, method.get(), "toLocaleString");
        if (Unwinding()) return false;
        if (!JS_IsCallable(method.get())) return true;
        OwnedValue text;
        if (JS_Call(target, text.get(), method.get()->pObj, 0, nullptr) == 2) return false;
        const char* s = KXGS(text.get(), 0);
        out->append(s ? s : "");
        return true;
    });
}
