// RegExp objects over PCRE2: construction, the matcher with its limits,
// exec, test, toString and the start-up of RegExp.prototype.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "object_runtime/js_regexp.h"

#include <pcre2.h>

#include <cstring>
#include <memory>
#include <string>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_regex_internal.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_string_internal.h"
#include "platform/console.h"
#include "values/gc.h"
#include "values/getters.h"
#include "values/variables.h"
#include "vm/builtin_result.h"

namespace {

// Limits of one match: enough for any pattern that does not backtrack
// without end, small enough that one that does stops in well under a second.
constexpr uint32_t kMatchLimit = 5'000'000;
constexpr uint32_t kDepthLimit = 100'000;
// The unit of PCRE2's heap limit is the kibibyte, so 64 * 1024 allows one match 64 MiB of heap.
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

// The JavaScript-compatible syntax: \u escapes, unset back-references match
// the empty string, [] is an empty class.
constexpr uint32_t kJavaScriptOptions = PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALLOW_EMPTY_CLASS;

// These deleters let unique_ptr release PCRE2's objects on every return path, including the early
// error returns.
struct MatchContextFree {
    void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};
struct CodeFree {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};

// Built on the first call and shared by all later matches. If the context cannot be created, null
// is kept and handed to pcre2_match, which then applies its own default limits.
pcre2_match_context* MatchContext() {
    static std::unique_ptr<pcre2_match_context, MatchContextFree> context = [] {
        std::unique_ptr<pcre2_match_context, MatchContextFree> c(pcre2_match_context_create(nullptr));
        if (c) {
            pcre2_set_match_limit(c.get(), kMatchLimit);
            pcre2_set_depth_limit(c.get(), kDepthLimit);
            pcre2_set_heap_limit(c.get(), kHeapLimitKiB);
        }
        return c;
    }();
    return context.get();
}

// Maps a matcher code to its console line. Codes without a case, among them those for an exceeded
// match, depth or heap limit, take the default branch, the one place where wording matters.
void ReportMatcherError(int rc, JSRegexWording wording) {
    const char* line;
    switch (rc) {
        case PCRE2_ERROR_NULL:
            line = "PCRE_ERROR_NULL error\n";
            break;
        case PCRE2_ERROR_BADOPTION:
            line = "PCRE_ERROR_BADOPTION error\n";
            break;
        case PCRE2_ERROR_BADMAGIC:
            line = "PCRE_ERROR_BADMAGIC error\n";
            break;
        case PCRE2_ERROR_INTERNAL:
            line = "PCRE_ERROR_UNKNOWN_NODE error\n";
            break;
        case PCRE2_ERROR_NOMEMORY:
            line = "PCRE_ERROR_NOMEMORY error\n";
            break;
        default:
            line = wording == JSRegexWording::kSearch ? "unknown error\n" : "unkown error\n";
            break;
    }
    DebugConsole().Output("%s", line);
}

// The text of a property read through [[Get]] (unset reads as undefined).
bool JsRegexpPropertyText(KXObjectBase* object, const char* name, std::string* out) {
    KXValue value;
    KXValue_SetUndefined(&value);
    JS_Get(object, &value, name);
    if (KXValue_Kind(&value) == VALUE_UNSET) KXValue_SetUndefined(&value);
    const bool ok = JSString_ValueText(&value, out);
    // Reached whether or not the conversion succeeded, so the value read is released on both
    // paths.
    KXValue_Free(&value);
    return ok;
}

// Reads a flag through [[Get]] and applies JavaScript truthiness, so a property that is absent
// counts as off.
bool PropertyBool(KXObjectBase* object, const char* name) {
    KXValue value;
    KXValue_SetUndefined(&value);
    JS_Get(object, &value, name);
    const bool on = JS_ToBoolean(&value);
    KXValue_Free(&value);
    return on;
}

// The this of a RegExp method, or null after throwing TypeError "NoMessage".
KXObjectBase* ThisRegExp(CInstance* self) {
    auto* object = reinterpret_cast<KXObjectBase*>(self);
    KXValue value;
    if (object) KXValue_SetObjectRaw(&value, object);
    // The null test has to come first: value is only filled in when there is an object, and
    // JSRegex_IsRegExp must not read it otherwise.
    if (!object || !JSRegex_IsRegExp(&value)) {
        JS_RaiseTypeError("NoMessage");
        return nullptr;
    }
    return object;
}

}  // namespace

// The result is a view into subject, so it is valid only as long as the subject's bytes are. On
// "abc" a pair 1, 3 gives "bc"; an unset pair (-1, -1), a reversed pair or one that ends past the
// subject gives an empty view.
std::string_view JSRegexMatch::Text(std::string_view subject, int k) const {
    if (!HasText(k) || Start(k) < 0 || End(k) < Start(k) || static_cast<size_t>(End(k)) > subject.size()) return {};
    return subject.substr(static_cast<size_t>(Start(k)), static_cast<size_t>(End(k) - Start(k)));
}

// Runs the compiled pattern once and translates PCRE2's result into out. On any result but 1 only
// rc is reset and pairs keeps its former contents, so callers must not read pairs without a match.
int JSRegex_Match(KXObjectBase* regexp, std::string_view subject, int64_t start, int pairCount, JSRegexMatch* out,
                  JSRegexWording wording) {
    out->rc = 0;
    // A start equal to the length is allowed because an empty match can still succeed there: on a
    // 3-byte subject start 3 is tried, while 4 returns 0.
    if (start < 0 || static_cast<uint64_t>(start) > subject.size()) return 0;
    auto* code = regexp ? static_cast<pcre2_code*>(regexp->m_pRegexPattern) : nullptr;
    if (!code) {
        ReportMatcherError(PCRE2_ERROR_NULL, wording);
        return -1;
    }
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create(static_cast<uint32_t>(pairCount), nullptr));
    if (!data) {
        ReportMatcherError(PCRE2_ERROR_NOMEMORY, wording);
        return -1;
    }
    // The whole subject is passed with an offset instead of a cut-off tail, so lookbehind and "^"
    // still see the bytes before start. Without "m", "^" therefore does not match at start 2. The
    // offsets that come back count from the beginning of the subject.
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                               static_cast<PCRE2_SIZE>(start), 0, data.get(), MatchContext());
    if (rc == PCRE2_ERROR_NOMATCH) return 0;
    if (rc < 0) {
        ReportMatcherError(rc, wording);
        return -1;
    }
    // rc 0: more pairs were set than the vector holds; all of it is filled.
    out->rc = rc == 0 ? pairCount : rc;
    // The vector belongs to data, which is freed on return, so the offsets are copied out. With rc
    // 2 and 10 pairs, the first four numbers are copied and the other sixteen stay -1; PCRE2_UNSET
    // inside the copied part becomes -1 too.
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    out->pairs.assign(static_cast<size_t>(2 * pairCount), -1);
    for (int i = 0; i < 2 * out->rc; ++i)
        out->pairs[static_cast<size_t>(i)] = vector[i] == PCRE2_UNSET ? -1 : static_cast<int64_t>(vector[i]);
    return 1;
}

// Goes by the class name alone. RegExp.prototype is made with the same class, so a true answer
// does not prove that a compiled pattern is present; JSRegex_Match tests for that itself.
bool JSRegex_IsRegExp(const KXValue* value) {
    return KXValue_Kind(value) == VALUE_OBJECT && value->pObj && value->pObj->m_pClassName &&
           std::strcmp(value->pObj->m_pClassName, "RegExp") == 0;
}

bool JSRegex_Global(KXObjectBase* regexp) {
    KXValue value;
    KXValue_SetUndefined(&value);
    JS_Get(regexp, &value, "global");
    const bool on = KXGB(&value, 0);
    KXValue_Free(&value);
    return on;
}

// With throwFlag set, a refused write raises an exception, which the caller has to check for;
// without it the refusal is silent.
void JSRegex_SetLastIndex(KXObjectBase* regexp, double value, bool throwFlag) {
    KXValue v;
    KXValue_SetReal(&v, value);
    JS_Put(regexp, &v, "lastIndex", throwFlag);
}

void JS_RegExpFreeWord(void* word) { pcre2_code_free(static_cast<pcre2_code*>(word)); }

// Gathers source and flag letters, checks the flags, compiles, and only then makes the object.
// Given a RegExp, it reads that object's properties and compiles the source anew, so the two
// objects never share a compiled pattern. An undefined pattern leaves source empty, which matches
// the empty string everywhere. result is written only on success.
bool JSRegex_Construct(KXValue* result, int argc, const KXValue* args) {
    const KXValue pattern = JSString_Arg(argc, args, 0);
    const KXValue flags = JSString_Arg(argc, args, 1);
    std::string source, letters;
    if (JSRegex_IsRegExp(&pattern)) {
        if (KXValue_Kind(&flags) != VALUE_UNDEFINED) {
            JS_RaiseTypeError("flags is not undefined at RegExp construction");
            return false;
        }
        KXObjectBase* from = pattern.pObj;
        if (!JsRegexpPropertyText(from, "source", &source)) return false;
        if (PropertyBool(from, "global")) letters += 'g';
        if (PropertyBool(from, "ignoreCase")) letters += 'i';
        if (PropertyBool(from, "multiline")) letters += 'm';
    } else {
        if (KXValue_Kind(&pattern) != VALUE_UNDEFINED &&
            !JSString_ValueText(&pattern, &source, "Could not convert pattern argument to a string in new RegExp"))
            return false;
        if (KXValue_Kind(&flags) != VALUE_UNDEFINED &&
            !JSString_ValueText(&flags, &letters, "Could not convert flags argument to a string in new RegExp"))
            return false;
    }
    bool global = false, ignoreCase = false, multiline = false, malformed = false;
    for (char c : letters) {
        // Each letter selects its own switch; an unknown letter selects none. A switch that is
        // already on means a repeat, so "gi" passes, while "gg" and "x" are malformed.
        bool* flag = c == 'g' ? &global : c == 'i' ? &ignoreCase : c == 'm' ? &multiline : nullptr;
        if (!flag || *flag)
            malformed = true;
        else
            *flag = true;
    }
    // Tested before compiling, so when both the flags and the pattern are bad, the flags error is
    // the one thrown.
    if (malformed) {
        JS_ThrowSyntaxError("malformed flags in RegExp");
        return false;
    }
    uint32_t options = kJavaScriptOptions;
    if (ignoreCase) options |= PCRE2_CASELESS;
    if (multiline) options |= PCRE2_MULTILINE;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // The source is passed with its length, so a zero byte inside it does not end the pattern. "g"
    // sets no compile option: it only affects where a search starts.
    std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                                             options, &errorCode, &errorOffset, nullptr));
    if (!code) {
        PCRE2_UCHAR message[256];
        if (pcre2_get_error_message(errorCode, message, sizeof message) < 0) message[0] = 0;
        JS_ThrowSyntaxError(reinterpret_cast<const char*>(message));
        return false;
    }
    // Where the platform has no JIT the pattern runs in the interpreter.
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);

    // The compiled pattern still belongs to code here, so the return below frees it if no object
    // could be made.
    KXObjectBase* object = JS_MakeObject(
        JS_Standard.regExpPrototype ? JS_Standard.regExpPrototype : JS_Standard.objectPrototype, "RegExp");
    if (!object) return false;
    {
        // Adding the properties can allocate, so the new object is kept rooted until all of them
        // are in place.
        RootScope root(object);
        // Ownership passes to the object here; from now on the pattern is freed through
        // JS_RegExpFreeWord, not by the unique_ptr.
        object->m_pRegexPattern = code.release();
        object->m_flags |= OBJECT_FLAG_SECOND_LINE;
        KXValue text;
        JSString_MakeValue(&text, source);
        object->AddValue("source", &text, kJSAttrHidden);
        KXValue_Free(&text);
        object->AddBool("global", global, kJSAttrHidden);
        object->AddBool("ignoreCase", ignoreCase, kJSAttrHidden);
        object->AddBool("multiline", multiline, kJSAttrHidden);
        // lastIndex must be writable, since JSRegex_SetLastIndex stores through an ordinary put
        // that would otherwise be refused.
        object->AddReal("lastIndex", 0, VALUE_FLAG_WRITABLE);
    }
    SetResultUndefined(result);
    KXValue_SetObjectRaw(result, object);
    return true;
}

void JS_RegExpConstruct(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    JSRegex_Construct(result, argc, args);
}

BUILTIN_FUNCTION(JS_RegExpCall) { JSRegex_Construct(result, argc, args); }

// Folds a matcher error into "no match", so callers see only 1 or 0. A "lastIndex" that is
// negative or past the end needs no check here: with "global" set, JSRegex_Match answers 0 for
// such a start.
int JSRegex_Exec(KXObjectBase* regexp, std::string_view subject, int pairCount, JSRegexMatch* out) {
    KXValue lastIndex;
    KXValue_SetUndefined(&lastIndex);
    JS_Get(regexp, &lastIndex, "lastIndex");
    if (KXValue_Kind(&lastIndex) == VALUE_UNSET) KXValue_SetUndefined(&lastIndex);
    const int32_t last = KXGI32(&lastIndex, 0);
    KXValue_Free(&lastIndex);
    const int64_t start = JSRegex_Global(regexp) ? last : 0;
    return JSRegex_Match(regexp, subject, start, pairCount, out) == 1 ? 1 : 0;
}

namespace {

// exec's search and its "lastIndex" update; 1 a match, 0 none (lastIndex
// reset), -1 an exception is pending.
int ExecAndUpdate(KXObjectBase* regexp, std::string_view subject, JSRegexMatch* match) {
    // With /a/g on "banana", successive calls match at 1, 3 and 5 and leave lastIndex at 2, 4 and
    // 6. The fourth starts at 6, finds nothing and resets it to 0, so the next call begins again.
    // An empty match at lastIndex does not move it.
    if (JSRegex_Exec(regexp, subject, kJSRegexPairsLong, match) != 1) {
        JSRegex_SetLastIndex(regexp, 0, false);
        return 0;
    }
    JSRegex_SetLastIndex(regexp, static_cast<double>(match->End(0)), true);
    // The write above may have been refused and thrown, in which case the match must not be turned
    // into a result.
    return JS_IsUnwinding() ? -1 : 1;
}

// Counts the groups written in the pattern, whether or not they took part in a match; 0 without a
// pattern.
uint32_t CaptureCount(KXObjectBase* regexp) {
    uint32_t count = 0;
    if (regexp->m_pRegexPattern)
        pcre2_pattern_info(static_cast<pcre2_code*>(regexp->m_pRegexPattern), PCRE2_INFO_CAPTURECOUNT, &count);
    return count;
}

}  // namespace

int JSRegex_ExecArray(KXObjectBase* regexp, std::string_view subject, KXValue* result) {
    JSRegexMatch match;
    const int found = ExecAndUpdate(regexp, subject, &match);
    if (found < 0) return -1;
    if (found == 0) {
        // The old value is released first because the next line overwrites only the kind.
        KXValue_Free(result);
        result->kind = VALUE_NULL;
        return 0;
    }
    // The array's size comes from the pattern, not from rc, so it is the same for every match. For
    // /(a)|(b)/ on "a", rc is 2 and the elements are "a", "a", undefined; on "b", rc is 3 and they
    // are "b", "", "b". Groups from 33 on read as undefined.
    const uint32_t groups = CaptureCount(regexp);
    std::vector<KXValue> elements(groups + 1);
    for (uint32_t k = 0; k <= groups; ++k) {
        const int group = static_cast<int>(k);
        if (group < kJSRegexPairsLong && match.HasText(group))
            JSString_MakeValue(&elements[k], match.Text(subject, group));
        else
            KXValue_SetUndefined(&elements[k]);
    }
    KXObjectBase* array = JSTextArray_Make(&elements);
    KXValue_Free(result);
    if (!array) return 0;
    {
        // Both additions can allocate, so the array stays rooted until "index" and "input" are
        // stored.
        RootScope root(array);
        array->AddReal("index", static_cast<double>(match.Start(0)), kJSAttrAll);
        KXValue input;
        JSString_MakeValue(&input, subject);
        array->AddValue("input", &input, kJSAttrAll);
        KXValue_Free(&input);
    }
    KXValue_SetObjectRaw(result, array);
    return 1;
}

BUILTIN_FUNCTION(JS_RegExpExec) {
    KXObjectBase* regexp = ThisRegExp(self);
    std::string subject;
    if (!regexp ||
        !JSString_ArgText(argc, args, 0, &subject, "Could not convert pattern argument to a string in new RegExp"))
        return;
    // Building the match array allocates, so the RegExp is held for the whole call. The return
    // code can be dropped: result is already set, or an exception is pending.
    RootScope root(regexp);
    JSRegex_ExecArray(regexp, subject, result);
}

BUILTIN_FUNCTION(JS_RegExpTest) {
    KXObjectBase* regexp = ThisRegExp(self);
    std::string subject;
    if (!regexp ||
        !JSString_ArgText(argc, args, 0, &subject, "Could not convert pattern argument to a string in new RegExp"))
        return;
    JSRegexMatch match;
    // Only success matters here, so the short vector is enough: a pattern with more groups than it
    // holds still reports a match.
    SetResultBool(result, JSRegex_Exec(regexp, subject, kJSRegexPairsShort, &match) == 1);
}

BUILTIN_FUNCTION(JS_RegExpToString) {
    KXObjectBase* regexp = ThisRegExp(self);
    std::string source;
    if (!regexp || !JsRegexpPropertyText(regexp, "source", &source)) return;
    // The flags are appended in the fixed order g, i, m, whatever order they were constructed
    // with: flags "ig" on "a" print as /a/gi.
    std::string text = "/" + source + "/";
    if (PropertyBool(regexp, "global")) text += 'g';
    if (PropertyBool(regexp, "ignoreCase")) text += 'i';
    if (PropertyBool(regexp, "multiline")) text += 'm';
    JSString_SetResult(result, text);
}

// ---- start-up -------------------------------------------------------------------------------

void JS_InitRegExp() {
    // JS_Standard.objectPrototype must already exist, which the order in JS_InitGlobalObjects
    // ensures.
    KXObjectBase* prototype = JS_MakeObject(JS_Standard.objectPrototype, "RegExp");
    if (!prototype) return;
    // Published before any RegExp is constructed, because JSRegex_Construct takes its prototype
    // from here; JSStandardObjects::Reset also finds the root to remove through this field.
    JS_Standard.regExpPrototype = prototype;
    // The prototype lives for the whole run, whatever refers to it.
    GC_AddRoot(prototype);
    JS_AddMethod(prototype, "toString", JS_RegExpToString, 0, kJSAttrMethod);
    JS_AddMethod(prototype, "exec", JS_RegExpExec, 1, kJSAttrMethod);
    JS_AddMethod(prototype, "test", JS_RegExpTest, 1, kJSAttrMethod);
    CScriptRef* constructor = JS_CreateBuiltinFunctionObject(JS_RegExpCall, 2, false);
    if (!constructor) return;
    {
        // Guards the constructor while it is being linked, before the global binding refers to it.
        RootScope root(constructor);
        constructor->m_construct = JS_RegExpConstruct;
        // Links both directions: the constructor's prototype slot points to the prototype, and the
        // prototype's "constructor" property points back.
        jslib::StoreObjectSlot(constructor, kJSSlotPrototype, prototype, kJSAttrMethod);
        prototype->AddObject("constructor", constructor, kJSAttrHidden);
    }
    JS_AddGlobalBinding("RegExp", constructor);
}
