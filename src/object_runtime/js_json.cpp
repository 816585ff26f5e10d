// The JSON object.
#include "object_runtime/js_json.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "object_runtime/js_array.h"
#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_enumerate.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/variables.h"
#include "vm/builtin_result.h"

namespace {

// Frees the tokenizer on every way out of JS_JsonParse, including those that throw.
struct TokenerFree {
    void operator()(json_tokener* t) const { json_tokener_free(t); }
};
// Drops one reference to a tree. A function that hands its node to the caller uses release() so
// that the reference goes along with it.
struct JsonPut {
    void operator()(json_object* o) const { json_object_put(o); }
};
using JsonPtr = std::unique_ptr<json_object, JsonPut>;

// Objects deeper than this are refused: json-c prints trees recursively and
// the conversion recurses too, so an unbounded chain would exhaust the stack.
constexpr size_t kMaxNesting = 1000;

// The objects and arrays whose conversion is running, outermost first: one
// met again closes a cycle. The failure flag makes every level give up once
// a TypeError was thrown.
struct ConversionPath {
    // Containers are compared by address only, and both native arrays and objects are kept in this
    // one list.
    std::vector<const void*> open;
    // The flag outlives the conversion that set it, since unwinding empties the list but leaves
    // the flag. Failing therefore also asks for an open container, and Enter clears the flag when
    // it starts at an empty list.
    bool failed = false;
    // Set while a caller that cannot take an exception converts: the
    // failure's text goes there instead of being thrown.
    std::string* report = nullptr;
};
// All conversions share this one path, so one started while another is running adds to the same
// list and sees the same containers as open.
ConversionPath& Path() {
    static ConversionPath path;
    return path;
}
// A conversion is running and has thrown: every level gives up.
bool Failing() { return Path().failed && !Path().open.empty(); }

// Enters a container; false (after throwing) when it is already open or the
// nesting is too deep.
bool Enter(const void* container) {
    // Each successful Enter needs exactly one Leave. A refused Enter has pushed nothing, so its
    // caller must return without Leave. If an object holds itself, the outer Enter pushes it, the
    // inner one finds it, sets the flag and throws, and the outer loop then stops through Failing.
    ConversionPath& path = Path();
    // An outermost container starts a new conversion.
    if (path.open.empty()) path.failed = false;
    // A failure has already been thrown or reported, so nothing is raised a second time.
    if (path.failed) return false;
    // Only containers still open count. An object held by two sibling properties is written twice,
    // because Leave has removed it before the second visit.
    if (std::find(path.open.begin(), path.open.end(), container) != path.open.end()) {
        path.failed = true;
        if (path.report)
            *path.report = "cyclic object value";
        else
            JS_ThrowTypeError("JSON.stringify - cyclic object value");
        return false;
    }
    // The outermost container finds a size of 0, so 1000 levels are accepted and the next one is
    // refused.
    if (path.open.size() >= kMaxNesting) {
        path.failed = true;
        if (path.report)
            *path.report = "objects nested too deeply";
        else
            JS_ThrowRangeError("JSON.stringify - objects nested too deeply");
        return false;
    }
    path.open.push_back(container);
    return true;
}
// Removes the innermost container, which is right only because conversions end in the reverse
// order of their start.
void Leave() { Path().open.pop_back(); }

// A json-c serializer callback that writes six decimals, so 3 becomes 3.000000. The largest double
// has 309 digits before the point, which with sign, point and decimals makes 317 characters and
// fits the buffer.
int PrintDouble(json_object* o, printbuf* pb, int, int) {
    char text[400];
    std::snprintf(text, sizeof text, "%lf", json_object_get_double(o));
    return printbuf_memappend(pb, text, static_cast<int>(std::strlen(text)));
}

// The serializer is attached to each node, as json-c would otherwise print the double in its own
// format.
json_object* NewDouble(double d) {
    json_object* o = json_object_new_double(d);
    if (o) json_object_set_serializer(o, PrintDouble, nullptr, nullptr);
    return o;
}

// A refused Enter returns the empty array instead of null. That does no harm to the result,
// because the failure flag or the report text makes the outermost caller discard the whole tree.
json_object* ArrayToJson(const RefCountedArray* a) {
    json_object* array = json_object_new_array();
    if (!a || !Enter(a)) return array;
    // Rows are written one after another into a single flat list: two rows of three values become
    // six elements, with no nested arrays.
    for (int32_t r = 0; r < a->length && !Failing(); ++r)
        for (int32_t c = 0; c < a->pArray[r].length && !Failing(); ++c)
            json_object_array_add(array, JS_ValueToJson(&a->pArray[r].pArray[c]));
    Leave();
    return array;
}

// An Array is written as a JSON array of its elements in index order (a
// hole or undefined as null), as it was read: what JSON.parse made, JSON.stringify
// gives back as an array.
json_object* ArrayObjectToJson(KXObjectBase* array) {
    // Held by JsonPtr so that a refused Enter or a failed element releases the partly built array.
    JsonPtr node(json_object_new_array());
    if (!node) return nullptr;
    if (!Enter(array)) return nullptr;
    KXObjectBase* store = JS_ElementStore(array);
    // The count is capped by the capacity so that the loop stays within the slots. An Array
    // without a store or slots is written as an empty array.
    const int32_t count = store && store->m_slots ? std::min(store->m_slotCount, store->m_capacity) : 0;
    for (int32_t i = 0; i < count && !Failing(); ++i)
        json_object_array_add(node.get(), JS_ValueToJson(&store->m_slots[i]));
    // The state must be read before Leave: once the outermost container is removed, Failing
    // answers false and a half-built tree would be returned as a good one.
    const bool failed = Failing();
    Leave();
    return failed ? nullptr : node.release();
}

}  // namespace

// ---- tree to value ---------------------------------------------------------------------------

void JS_JsonScalarToValue(json_object* node, KXValue* out) {
    // json-c represents JSON null as a null pointer, so a null node is a regular value here and
    // not an error.
    switch (node ? json_object_get_type(node) : json_type_null) {
        case json_type_null:
            KXValue_Free(out);
            break;
        case json_type_boolean:
            // Booleans arrive as the numbers 1 and 0, so they are written back as numbers and not
            // as true or false.
            SetResultReal(out, json_object_get_boolean(node) ? 1.0 : 0.0);
            break;
        case json_type_double:
            SetResultReal(out, json_object_get_double(node));
            break;
        case json_type_int:
            // Integers beyond 2^53 may be rounded by the double: 9007199254740993 becomes
            // 9007199254740992.
            SetResultReal(out, static_cast<double>(json_object_get_int64(node)));
            break;
        case json_type_string:
            SetResultString(out, json_object_get_string(node));
            break;
        default:
            break;
    }
}

// Converts recursively, one call per nesting level. The tree is only read and still belongs to the
// caller, and out must hold an initialized value because some branches free it first.
void JS_JsonToValue(json_object* tree, KXValue* out) {
    switch (tree ? json_object_get_type(tree) : json_type_null) {
        case json_type_null:
        case json_type_boolean:
        case json_type_double:
        case json_type_int:
        case json_type_string:
            JS_JsonScalarToValue(tree, out);
            break;
        case json_type_array: {
            const size_t length = json_object_array_length(tree);
            // The length is capped because the loop index is a signed 32-bit number.
            const auto n = static_cast<int32_t>(std::min<size_t>(length, INT32_MAX));
            JS_ArrayCreate(out, static_cast<uint32_t>(n));
            KXObjectBase* array = KXValue_Kind(out) == VALUE_OBJECT ? out->pObj : nullptr;
            KXObjectBase* store = array ? JS_ElementStore(array) : nullptr;
            if (!store) break;
            // Keeps the new array alive while the elements, which may be objects themselves, are
            // created.
            RootScope root(array);
            for (int32_t i = 0; i < n; ++i) {
                KXValue element;
                KXValue_SetUndefined(&element);
                JS_JsonToValue(json_object_array_get_idx(tree, static_cast<size_t>(i)), &element);
                const bool stored = JS_ElementStorePut(store, static_cast<uint32_t>(i), &element);
                KXValue_Free(&element);
                // The first element that cannot be stored ends the filling, and out keeps the
                // array with what it has so far.
                if (!stored) break;
            }
            break;
        }
        case json_type_object: {
            KXObjectBase* object = JS_MakeObject(JS_Standard.objectPrototype, "Object");
            KXValue_Free(out);
            if (!object) break;
            // The object is put into out and rooted before the members are converted, since each
            // of them may create further objects.
            KXValue_SetObjectRaw(out, object);
            RootScope root(object);
            // json-c keeps one member per name, the last one read, so {"a":1,"a":2} gives a single
            // "a" with the value 2.
            json_object_object_foreach(tree, key, member) {
                KXValue value;
                KXValue_SetUndefined(&value);
                JS_JsonToValue(member, &value);
                object->AddValue(key, &value, kJSAttrAll);
                KXValue_Free(&value);
            }
            break;
        }
    }
}

// ---- value to tree ---------------------------------------------------------------------------

json_object* JS_ValueToJson(const KXValue* v) {
    // A null return has two meanings: the value is written as JSON null, or the conversion has
    // failed. Callers tell them apart by the failure flag or the report text, never by the
    // pointer. A node that is returned belongs to the caller.
    if (Failing()) return nullptr;
    switch (KXValue_Kind(v)) {
        case VALUE_INT32:
            return json_object_new_int(v->v32);
        case VALUE_INT64:
            return json_object_new_int(static_cast<int32_t>(static_cast<uint32_t>(v->v64)));
        case VALUE_BOOL:
            return json_object_new_boolean(v->val != 0.0);
        case VALUE_REAL:
            return NewDouble(v->val);
        case VALUE_PTR: {
            char text[32];
            std::snprintf(text, sizeof text, "%p", v->ptr);
            return json_object_new_string(text);
        }
        case VALUE_STRING: {
            const char* text = KXValue_GetString(v);
            return json_object_new_string(text ? text : "");
        }
        case VALUE_ARRAY:
            return ArrayToJson(v->pRefArray);
        case VALUE_OBJECT:
            return JS_ObjectToJson(v);
        default:
            // Undefined and the other remaining kinds become a null node, which json-c prints as
            // null. A member holding undefined therefore stays in the output as null.
            return nullptr;
    }
}

// Converts without throwing for a cycle or for too deep nesting: their text goes to error. The
// string must be empty on entry, because any text in it afterwards counts as failure. The previous
// target is restored, so these calls can nest.
json_object* JS_ValueToJsonReporting(const KXValue* value, std::string* error) {
    ConversionPath& path = Path();
    std::string* const outer = path.report;
    path.report = error;
    json_object* node = JS_ValueToJson(value);
    path.report = outer;
    if (!error->empty()) {
        json_object_put(node);
        return nullptr;
    }
    return node;
}

json_object* JS_ObjectToJson(const KXValue* objectValue) {
    KXObjectBase* object = KXValue_Kind(objectValue) == VALUE_OBJECT ? objectValue->pObj : nullptr;
    if (JS_IsArray(object)) return ArrayObjectToJson(object);
    JsonPtr node(json_object_new_object());
    // A value that holds no object gives an empty JSON object.
    if (!node || !object) return node.release();
    if (!Enter(object)) return nullptr;
    PropertyIterator it;
    PropertyIterator_InitWithFlags(&it, object, VALUE_FLAG_ENUMERABLE);
    KXValue name;
    KXValue_SetUndefined(&name);
    // Failing is asked first, so no further property is read once a nested value has failed.
    while (!Failing() && PropertyIterator_Next(&it, &name)) {
        const char* text = KXValue_GetString(&name);
        KXValue value;
        JS_GetProperty(object, &value, text ? text : "");
        json_object_object_add(node.get(), text ? text : "", JS_ValueToJson(&value));
        KXValue_Free(&name);
    }
    KXValue_Free(&name);
    const bool failed = Failing();
    Leave();
    return failed ? nullptr : node.release();
}

// ---- the built-ins -----------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_JsonParse) {
    // Works in three steps: the argument becomes text, json-c parses the text into a tree, and
    // JS_JsonToValue turns the tree into script values. The result is written only in the last
    // step.
    KXValue text, undefined;
    KXValue_SetUnset(&text);
    KXValue_SetUndefined(&undefined);
    const int status = JS_ToString(&text, argc > 0 ? &args[0] : &undefined);
    if (status != JS_OK) {
        KXValue_Free(&text);
        if (status == JS_NOT_CONVERTIBLE)
            JS_ThrowTypeError("Could not convert JSON.parse argument to string before parsing");
        return;
    }
    const RefCountedString* s = text.pRefString;
    // The copy lets the script value be freed before parsing, and its terminator can be passed to
    // the tokenizer as well.
    const std::string source(s && s->m_Thing ? s->m_Thing : "", s && s->m_Thing ? s->m_size : 0);
    KXValue_Free(&text);

    std::unique_ptr<json_tokener, TokenerFree> tokener(json_tokener_new());
    if (!tokener) return;
    // The terminator goes in too: a number or word at the very end of the
    // text is complete only once the tokenizer has seen what follows it.
    const size_t length = std::min<size_t>(source.size(), INT32_MAX - 1);
    JsonPtr tree(json_tokener_parse_ex(tokener.get(), source.c_str(), static_cast<int>(length) + 1));
    // Text that ends too early, such as {"a": with nothing after it, is not a success either. Its
    // tree is dropped and the second error below reports it.
    if (json_tokener_get_error(tokener.get()) != json_tokener_success) tree.reset();
    // The tokenizer stops after the first complete value. For "{}x" it stops at 2, below the
    // length of 3, so the message names position 2, while trailing white space is consumed and
    // accepted.
    const size_t stop = json_tokener_get_parse_end(tokener.get());
    if (stop < length) {
        char message[96];
        std::snprintf(message, sizeof message, "JSON.parse - unexpected non-whitespace character at pos %d of input",
                      static_cast<int>(stop));
        JS_ThrowSyntaxError(message);
        return;
    }
    if (!tree) {
        JS_ThrowSyntaxError("JSON.parse - error parsing input data");
        return;
    }
    JS_JsonToValue(tree.get(), result);
}

BUILTIN_FUNCTION(JS_JsonStringify) {
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    ConversionPath& path = Path();
    // The flag is left set by the conversion that threw; a conversion that
    // met no container leaves it as an earlier one left it.
    if (path.open.empty()) path.failed = false;
    JsonPtr tree(JS_ValueToJson(argc > 0 ? &args[0] : &undefined));
    if (path.failed) return;
    // The text belongs to the tree, which lives until the function returns. json-c's default style
    // puts spaces between the parts, so an object with a = 1 gives { "a": 1.000000 }.
    SetResultString(result, tree ? json_object_to_json_string(tree.get()) : "null");
}

// The prototype is taken as it stands now, so Object.prototype has to exist before this runs.
// JS_Standard.jsonObject keeps the object even when there is no global object to bind it to.
void JS_InitJSON() {
    KXObjectBase* json = JS_MakeObject(JS_Standard.objectPrototype, "JSON");
    JS_Standard.jsonObject = json;
    if (!json) return;
    GC_AddRoot(json);
    JS_AddMethod(json, "parse", JS_JsonParse, 0, kJSAttrMethod);
    JS_AddMethod(json, "stringify", JS_JsonStringify, 0, kJSAttrMethod);
    if (g_pGlobal) g_pGlobal->AddObject("JSON", json, kJSAttrHidden);
}
