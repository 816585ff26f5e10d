// The methods of String.prototype that work on code units and code points
// (the pattern methods are in js_string_pattern.cpp).
#include <algorithm>
#include <optional>
#include <string>

#include <utf8proc.h>

#include "object_runtime/js_chars.h"
#include "object_runtime/js_string.h"
#include "object_runtime/js_string_internal.h"
#include "object_runtime/js_ustring.h"
#include "vm/builtin_result.h"

namespace {

// A position clamped into 0 ... length, negatives counted from the end.
int32_t FromEnd(int32_t position, int32_t length) {
    if (position < 0) return static_cast<int32_t>(std::max<int64_t>(int64_t{length} + position, 0));
    return std::min(position, length);
}

int32_t Clamp(int32_t position, int32_t length) { return std::clamp(position, 0, length); }

// Whether the end argument is given (an undefined one counts as absent).
bool HasEnd(int argc, const KXValue* args) {
    const KXValue end = JSString_Arg(argc, args, 1);
    return KXValue_Kind(&end) != VALUE_UNDEFINED;
}

// The characters trim removes: exactly these, no other space character.
bool IsTrimmed(uint32_t cp) {
    switch (cp) {
        case 9:
        case 10:
        case 12:
        case 13:
        case 32:
        case 160:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
    }
}

// The text with every code point mapped through the simple case mapping.
template <typename Map>
std::string MapCodePoints(const std::string& text, Map map) {
    std::string out;
    out.reserve(text.size());
    UTF8Cursor cursor{text.data(), 0, text.size()};
    for (uint32_t cp; (cp = UTF8_NextCodePoint(&cursor)) != 0;) {
        if (cp < 0x110000) cp = static_cast<uint32_t>(map(static_cast<utf8proc_int32_t>(cp)));
        UTF8_AppendCodePoint(&out, cp);
    }
    return out;
}

}  // namespace

BUILTIN_FUNCTION(JS_StringCharAt) {
    std::string s;
    int32_t position = 0;
    if (!JSString_ThisText(self, &s) || !JSString_ArgInteger(argc, args, 0, &position)) return;
    const uint16_t unit = C_UTF16String(s).At(position);
    JSString_SetResult(result, UTF16_ToUTF8(&unit, 1));
}

BUILTIN_FUNCTION(JS_StringCharCodeAt) {
    std::string s;
    int32_t position = 0;
    if (!JSString_ThisText(self, &s) || !JSString_ArgInteger(argc, args, 0, &position)) return;
    SetResultReal(result, C_UTF16String(s).At(position));
}

BUILTIN_FUNCTION(JS_StringConcat) {
    std::string s;
    if (!JSString_ThisText(self, &s)) return;
    for (int i = 0; i < argc; ++i) {
        std::string part;
        if (!JSString_ArgText(argc, args, i, &part)) return;
        s += part;
    }
    JSString_SetResult(result, s);
}

BUILTIN_FUNCTION(JS_StringIndexOf) {
    std::string s, search;
    int32_t start = 0;
    if (!JSString_ThisText(self, &s) || !JSString_ArgText(argc, args, 0, &search)) return;
    if (argc >= 2 && !JSString_ArgInteger(argc, args, 1, &start)) return;
    const C_UTF16String units(s);
    SetResultReal(result, units.IndexOf(C_UTF16String(search), Clamp(start, units.Length())));
}

BUILTIN_FUNCTION(JS_StringLastIndexOf) {
    std::string s, search;
    if (!JSString_ThisText(self, &s) || !JSString_ArgText(argc, args, 0, &search)) return;
    const C_UTF16String units(s);
    int32_t position = units.Length();
    if (argc >= 2 && !JSString_ArgInteger(argc, args, 1, &position)) return;
    SetResultReal(result, units.LastIndexOf(C_UTF16String(search), position));
}

BUILTIN_FUNCTION(JS_StringLocaleCompare) {
    std::string s, that;
    if (!JSString_ThisText(self, &s) || !JSString_ArgText(argc, args, 0, &that)) return;
    // Byte order: std::char_traits<char> compares as unsigned char.
    const int order = s.compare(that);
    SetResultReal(result, order < 0 ? -1 : (order > 0 ? 1 : 0));
}

namespace {

// The range of slice and substring: the UTF-16 units of this, start and end
// (the length when end is absent or undefined). False when the method must
// return.
struct UnitRange {
    std::optional<C_UTF16String> units;
    int32_t start = 0;
    int32_t end = 0;
};
bool RangeArguments(CInstance* self, int argc, const KXValue* args, UnitRange* range) {
    std::string s;
    if (!JSString_ThisText(self, &s) || !JSString_ArgInteger(argc, args, 0, &range->start)) return false;
    range->units.emplace(s);
    range->end = range->units->Length();
    return !HasEnd(argc, args) || JSString_ArgInteger(argc, args, 1, &range->end);
}

}  // namespace

BUILTIN_FUNCTION(JS_StringSlice) {
    UnitRange r;
    if (!RangeArguments(self, argc, args, &r)) return;
    const int32_t length = r.units->Length();
    const int32_t from = FromEnd(r.start, length);
    const int32_t to = FromEnd(r.end, length);
    JSString_SetResult(result, r.units->ToUTF8Range(from, std::max(to - from, 0)));
}

BUILTIN_FUNCTION(JS_StringSubstring) {
    UnitRange r;
    if (!RangeArguments(self, argc, args, &r)) return;
    const int32_t a = Clamp(r.start, r.units->Length());
    const int32_t b = Clamp(r.end, r.units->Length());
    JSString_SetResult(result, r.units->ToUTF8Range(std::min(a, b), std::max(a, b) - std::min(a, b)));
}

BUILTIN_FUNCTION(JS_StringToLowerCase) {
    std::string s;
    if (!JSString_ThisText(self, &s)) return;
    JSString_SetResult(result, MapCodePoints(s, utf8proc_tolower));
}

BUILTIN_FUNCTION(JS_StringToUpperCase) {
    std::string s;
    if (!JSString_ThisText(self, &s)) return;
    JSString_SetResult(result, MapCodePoints(s, utf8proc_toupper));
}

BUILTIN_FUNCTION(JS_StringTrim) {
    std::string s;
    if (!JSString_ThisText(self, &s)) return;
    std::string out;
    size_t kept = 0;  // the length of out up to its last untrimmed code point
    UTF8Cursor cursor{s.data(), 0, s.size()};
    for (uint32_t cp; (cp = UTF8_NextCodePoint(&cursor)) != 0;) {
        const bool trimmed = IsTrimmed(cp);
        if (trimmed && out.empty()) continue;
        UTF8_AppendCodePoint(&out, cp);
        if (!trimmed) kept = out.size();
    }
    out.resize(kept);
    JSString_SetResult(result, out);
}
