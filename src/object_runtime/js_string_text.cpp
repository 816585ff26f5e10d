// A text used where an object is asked for (a property read on it, a method
// called on it) is converted to a String object: a new object holding the
// text, its UTF-16 copy and its length. Where nothing can see that object
// (a read that finds its property on String.prototype or beyond, a String
// method that only takes its this's text) the text is used as it is, and a
// parser calling charCodeAt once per character makes no object per call.
#include <cstring>

#include "object_runtime/js_object.h"
#include "object_runtime/js_string.h"
#include "object_runtime/js_ustring.h"
#include "object_runtime/js_vm_key_fast.h"
#include "object_runtime/js_vm_services.h"
#include "values/variables.h"

namespace {

// Whether a String object made for a text may hold a property of that name
// itself: its index properties (a name that starts with a digit: the
// decimal ones are indices, and the rest are left to the general read),
// "length", and the hidden "[[...]]" values.
bool WrapperMayOwn(const char* name) {
    return (name[0] >= '0' && name[0] <= '9') || std::strcmp(name, "length") == 0 || (name[0] == '[' && name[1] == '[');
}

bool PlainGetHook(const KXObjectBase* o) {
    return o->m_getOwnProperty == nullptr || o->m_getOwnProperty == JS_DefaultGetOwnProperty;
}

// The names "0" to n-1 get their slots when a String object of n units is
// made; a text used without one registers them all the same, so names keep
// the slots (and objects the listing order) they would have.
void RegisterTextIndexNames(const KXValue* text) {
    const size_t count = JSString_UnitCount(text);
    Variable_AddIndexNames(count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count));
}

// ToString of a String object calls the "toString" its chain gives it:
// String.prototype's own, when that is still the built-in, gives the text.
bool BuiltinStringToString() {
    static RefCountedString* const name = [] {
        RefCountedString* record = RefCountedString::Make("toString");
        if (record) record->MakeImmortal();
        return record;
    }();
    if (!name || !JS_Standard.stringPrototype || !PlainGetHook(JS_Standard.stringPrototype)) return false;
    const int32_t slot = Variable_FindInstanceKey(name);
    const KXValue* cell = slot >= 0 ? JS_Standard.stringPrototype->FindCell(slot) : nullptr;
    if (!cell || KXValue_Kind(cell) != VALUE_OBJECT || !cell->pObj) return false;
    const KXObjectBase* function = cell->pObj;
    return function->m_objectKind == OBJECT_KIND_FUNCTION &&
           static_cast<const CScriptRef*>(function)->m_pNativeHandler == JS_StringToString;
}

}  // namespace

bool JSVM_TextProperty(const KXValue* text, int32_t slot, const char* name, KXValue* out) {
    if (!g_IsObjectModel || KXValue_Kind(text) != VALUE_STRING || !text->pRefString || !name ||
        !JS_Standard.stringPrototype || WrapperMayOwn(name))
        return false;
    // The String object holds none of it: the read goes on at its prototype,
    // unless it finds a getter, which would be run with the object as this.
    if (!JSVM_SlotGetFast(JS_Standard.stringPrototype, slot, out)) return false;
    RegisterTextIndexNames(text);
    return true;
}

bool JSVM_TextThis(const KXValue* text, KXObjectBase* function) {
    if (KXValue_Kind(text) != VALUE_STRING || !text->pRefString || !function ||
        function->m_objectKind != OBJECT_KIND_FUNCTION || !static_cast<CScriptRef*>(function)->m_textThis ||
        !BuiltinStringToString())
        return false;
    RegisterTextIndexNames(text);
    return true;
}

void JSVM_TextLength(const KXValue* text, KXValue* out) {
    RegisterTextIndexNames(text);
    KXValue_SetReal(out, static_cast<double>(JSString_UnitCount(text)));
}
