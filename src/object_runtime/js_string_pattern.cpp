// The pattern methods of String.prototype: match, search, replace, split.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_regex_internal.h"
#include "object_runtime/js_regexp.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_string_internal.h"
#include "object_runtime/js_text_buffer.h"
#include "values/gc.h"
#include "values/variables.h"
#include "vm/builtin_result.h"
#include "vm/builtins/utf8.h"

namespace {

// Most matches a replace records; later ones stay as they are.
constexpr size_t kMaxRecordedMatches = 100;

// The pattern argument of match and search: the RegExp itself, or a new one
// made from the argument alone. Null when the construction threw. holder
// keeps a new RegExp; the caller frees it.
KXObjectBase* PatternOf(int argc, const KXValue* args, KXValue* holder) {
    const KXValue arg = JSString_Arg(argc, args, 0);
    if (JSRegex_IsRegExp(&arg)) return arg.pObj;
    if (!JSRegex_Construct(holder, argc >= 1 ? 1 : 0, &arg)) return nullptr;
    return KXValue_Kind(holder) == VALUE_OBJECT ? holder->pObj : nullptr;
}

// A string element for an Array under construction.
void PushText(std::vector<KXValue>* elements, std::string_view text) {
    KXValue v;
    JSString_MakeValue(&v, text);
    elements->push_back(v);
}

void FreeAll(std::vector<KXValue>* elements) {
    for (KXValue& e : *elements) KXValue_Free(&e);
    elements->clear();
}

void SetBuiltResult(KXValue* result, const JSTextBuffer& buffer) {
    if (buffer.Failed()) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    JSString_SetResult(result, buffer.View());
}

// replace with a RegExp search value.
void ReplaceRegExp(KXValue* result, const std::string& s, const KXValue* subjectValue, KXObjectBase* regexp,
                   const KXValue* replaceValue) {
    const bool global = JSRegex_Global(regexp);
    const bool callable = JS_IsCallable(replaceValue);
    std::string templateText;
    if (!callable && !JSString_ValueText(replaceValue, &templateText)) return;
    std::vector<JSReplaceMatch> matches;
    JSRegexMatch match;
    if (!global) {
        if (JS_RegExpSearch(regexp, s, &match, 0) >= 0) matches.push_back(JSRegex_Record(match, s));
    } else {
        JSRegex_SetLastIndex(regexp, 0, false);
        int64_t start = 0;
        for (;;) {
            const int64_t end = JS_RegExpSearch(regexp, s, &match, start);
            if (end < 0 || JS_IsUnwinding()) break;
            if (matches.size() < kMaxRecordedMatches) matches.push_back(JSRegex_Record(match, s));
            start = end == start ? end + 1 : end;
        }
    }
    if (JS_IsUnwinding()) return;
    if (matches.empty()) {
        JSString_SetResult(result, s);
        return;
    }
    JSTextBuffer buffer;
    if (!JS_BuildReplacement(&buffer, callable ? replaceValue : nullptr, templateText, s, subjectValue, 0, matches))
        return;
    SetBuiltResult(result, buffer);
}

}  // namespace

BUILTIN_FUNCTION(JS_StringMatch) {
    std::string s;
    if (!JSString_ThisText(self, &s)) return;
    KXValue holder;
    KXValue_SetUndefined(&holder);
    KXObjectBase* regexp = PatternOf(argc, args, &holder);
    if (!regexp) {
        KXValue_Free(&holder);
        return;
    }
    {
        RootScope root(regexp);
        if (!JSRegex_Global(regexp)) {
            JSRegex_ExecArray(regexp, s, result);
        } else {
            JSRegex_SetLastIndex(regexp, 0, false);
            std::vector<KXValue> found;
            int32_t previous = 0;
            JSRegexMatch match;
            for (;;) {
                if (JSRegex_Exec(regexp, s, kJSRegexPairsLong, &match) != 1) {
                    JSRegex_SetLastIndex(regexp, 0, false);
                    break;
                }
                const auto t = static_cast<int32_t>(match.End(0));
                JSRegex_SetLastIndex(regexp, t, true);
                if (JS_IsUnwinding()) break;
                // An empty match moves on by one byte, or the search would
                // find it again.
                if (t == previous) {
                    JSRegex_SetLastIndex(regexp, t + 1.0, false);
                    previous = t + 1;
                } else {
                    previous = t;
                }
                PushText(&found, match.Text(s, 0));
            }
            if (JS_IsUnwinding()) {
                FreeAll(&found);
            } else if (found.empty()) {
                KXValue_Free(result);
                result->kind = VALUE_NULL;
            } else {
                JSTextArray_SetResult(result, &found);
            }
        }
    }
    KXValue_Free(&holder);
}

BUILTIN_FUNCTION(JS_StringSearch) {
    std::string s;
    if (!JSString_ThisText(self, &s)) return;
    KXValue holder;
    KXValue_SetUndefined(&holder);
    KXObjectBase* regexp = PatternOf(argc, args, &holder);
    if (regexp) {
        JSRegexMatch match;
        const bool found = JSRegex_Match(regexp, s, 0, kJSRegexPairsShort, &match, JSRegexWording::kSearch) == 1;
        SetResultReal(result, found ? static_cast<double>(match.Start(0)) : -1.0);
    }
    KXValue_Free(&holder);
}

BUILTIN_FUNCTION(JS_StringReplace) {
    std::string s;
    if (!JSString_ThisText(self, &s)) return;
    const KXValue searchValue = JSString_Arg(argc, args, 0);
    const KXValue replaceValue = JSString_Arg(argc, args, 1);
    KXValue subjectValue;
    JSString_MakeValue(&subjectValue, s);
    if (JSRegex_IsRegExp(&searchValue)) {
        {
            RootScope root(searchValue.pObj);
            ReplaceRegExp(result, s, &subjectValue, searchValue.pObj, &replaceValue);
        }
        KXValue_Free(&subjectValue);
        return;
    }
    std::string p;
    if (!JSString_ValueText(&searchValue, &p)) {
        KXValue_Free(&subjectValue);
        return;
    }
    const char* at = s.empty() ? nullptr : UTF8_FindSubstring(s.c_str(), p.c_str());
    if (!at) {
        JSString_SetResult(result, s);
        KXValue_Free(&subjectValue);
        return;
    }
    const auto o = static_cast<size_t>(at - s.c_str());
    JSTextBuffer buffer;
    buffer.Append(std::string_view(s).substr(0, o));
    bool ok = true;
    if (JS_IsCallable(&replaceValue)) {
        KXValue callArgs[3];
        JSString_MakeValue(&callArgs[0], p);
        KXValue_SetReal(&callArgs[1], static_cast<double>(o));
        KXValue_CopyInto(&callArgs[2], &subjectValue);
        KXValue returned;
        KXValue_SetReal(&returned, 0);
        ok = JS_Call(g_pGlobal, &returned, replaceValue.pObj, 3, callArgs) != 2;
        for (KXValue& a : callArgs) KXValue_Free(&a);
        std::string text;
        if (ok) ok = JSString_ValueText(&returned, &text);
        KXValue_Free(&returned);
        buffer.Append(text);
    } else {
        std::string r;
        ok = JSString_ValueText(&replaceValue, &r);
        // A text search has no groups: "$" and a digit stand for themselves.
        const JSReplaceMatch match{
            JSReplaceEntry{static_cast<int64_t>(o), static_cast<int64_t>(o + p.size()), true, p}};
        JS_ExpandReplacementTemplate(&buffer, r, match, s, 0, false);
    }
    KXValue_Free(&subjectValue);
    if (!ok) return;
    buffer.Append(std::string_view(s).substr(o + p.size()));
    SetBuiltResult(result, buffer);
}

namespace {

// split with a RegExp separator. The pieces go straight into the Array
// (its store grows as they come: the matches are not run twice).
void SplitRegExp(JSTextArrayBuilder* pieces, std::string_view s, KXObjectBase* regexp, uint32_t limit) {
    JSRegexMatch match;
    if (s.empty()) {
        if (JSRegex_Match(regexp, s, 0, kJSRegexPairsLong, &match) != 1) pieces->Push(s);
        return;
    }
    size_t p = 0, q = 0;
    while (q != s.size()) {
        // The matcher tries every position from q on: no match means none
        // later either.
        if (JSRegex_Match(regexp, s, static_cast<int64_t>(q), kJSRegexPairsLong, &match) != 1 || match.rc <= 0) break;
        const auto e = static_cast<size_t>(match.End(0));
        if (e == p) {
            ++q;
            continue;
        }
        if (!pieces->Push(s.substr(p, static_cast<size_t>(match.Start(0)) - p))) return;
        if (pieces->Count() >= limit) return;
        for (int k = 1; k < match.rc; ++k) {
            if (!pieces->Push(match.Text(s, k))) return;
            if (pieces->Count() >= limit) return;
        }
        p = e;
        q = e;
    }
    pieces->Push(s.substr(p));
}

// The pieces of s between the occurrences of a separator r that is not
// empty, up to limit of them, each handed to take; false when take refused
// one. A separator of some length matches nowhere short of its next
// occurrence, and a match always ends past the last piece's start: the
// pieces lie between the occurrences.
template <typename Take>
bool EachTextPiece(std::string_view s, std::string_view r, uint32_t limit, Take take) {
    // The next occurrence at or after p: the separator's first byte found
    // by memchr, the rest compared (most separators are one byte long).
    const auto next = [s, r](size_t p) -> size_t {
        const char* const end = s.data() + s.size();
        for (const char* at = s.data() + p; static_cast<size_t>(end - at) >= r.size(); ++at) {
            at = static_cast<const char*>(std::memchr(at, r[0], static_cast<size_t>(end - at) - r.size() + 1));
            if (at == nullptr) break;
            if (std::memcmp(at + 1, r.data() + 1, r.size() - 1) == 0) return static_cast<size_t>(at - s.data());
        }
        return std::string_view::npos;
    };
    uint32_t count = 0;
    size_t p = 0;
    for (size_t q; (q = next(p)) != std::string_view::npos; p = q + r.size()) {
        if (!take(s.substr(p, q - p))) return false;
        if (++count >= limit) return true;
    }
    return take(s.substr(p));
}

// split with a text separator. A first walk counts the pieces, so that the
// Array is made once with room for exactly them and each piece is made
// straight into it.
void SplitText(KXValue* result, std::string_view s, std::string_view r, uint32_t limit) {
    if (s.empty()) {
        JSTextArrayBuilder pieces(1);
        if (!JS_SplitMatch(s, 0, r)) pieces.Push(s);
        pieces.Finish(result);
        return;
    }
    if (!r.empty()) {
        uint32_t count = 0;
        if (r.size() == 1) {
            // One byte: the pieces are one more than its occurrences.
            const size_t occurrences = static_cast<size_t>(std::count(s.begin(), s.end(), r[0]));
            count = static_cast<uint32_t>(std::min<size_t>(occurrences + 1, limit));
        } else {
            EachTextPiece(s, r, limit, [&count](std::string_view) { return ++count, true; });
        }
        JSTextArrayBuilder pieces(count);
        EachTextPiece(s, r, limit, [&pieces](std::string_view piece) { return pieces.Push(piece); });
        pieces.Finish(result);
        return;
    }
    // An empty separator matches at every position: one-byte pieces.
    const auto count = static_cast<uint32_t>(std::min<size_t>(s.size(), limit));
    JSTextArrayBuilder pieces(count);
    for (uint32_t i = 0; i < count && pieces.Push(s.substr(i, 1)); ++i) {}
    pieces.Finish(result);
}

}  // namespace

BUILTIN_FUNCTION(JS_StringSplit) {
    jslib::OwnedValue subject;
    if (!JSString_ThisString(self, subject.get())) return;
    const std::string_view s = JSString_View(subject.get());
    const KXValue separator = JSString_Arg(argc, args, 0);
    const KXValue limitValue = JSString_Arg(argc, args, 1);
    uint32_t limit = 0xFFFFFFFFu;
    if (argc > 1 && KXValue_Kind(&limitValue) != VALUE_UNDEFINED) {
        KXValue converted;
        KXValue_SetReal(&converted, 0);
        const int status = JS_ToUint32(&converted, &limitValue);
        limit = static_cast<uint32_t>(JS_NumberOf(&converted));
        KXValue_Free(&converted);
        if (status == JS_EXCEPTION) return;
    }
    if (argc < 1 || KXValue_Kind(&separator) == VALUE_UNDEFINED) {
        JSTextArrayBuilder pieces(1);
        pieces.Push(s);
        pieces.Finish(result);
        return;
    }
    const bool isRegExp = JSRegex_IsRegExp(&separator);
    jslib::OwnedValue r;
    if (!isRegExp) {
        const int status = JS_ToString(r.get(), &separator);
        if (status == JS_NOT_CONVERTIBLE) JS_RaiseTypeError("NoMessage");
        if (status != JS_OK) return;
    }
    if (limit == 0) {
        JSTextArrayBuilder(0).Finish(result);
    } else if (isRegExp) {
        JSTextArrayBuilder pieces(0);
        SplitRegExp(&pieces, s, separator.pObj, limit);
        pieces.Finish(result);
    } else {
        SplitText(result, s, JSString_View(r.get()), limit);
    }
}
