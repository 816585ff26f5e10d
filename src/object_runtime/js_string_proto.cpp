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
#include "values/ascii_texts.h"
#include "vm/builtin_result.h"
#include "vm/vm.h"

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

// The text of this as the position methods read it: its UTF-16 units,
// without a copy of the text. An ASCII text is one unit per byte and is
// read in place; a long other text's units are kept with its record, so a
// script reading a text position by position decodes it once; a short one
// is decoded here.
class ThisUnits {
  public:
    ThisUnits() { KXValue_SetUndefined(&string_); }
    ~ThisUnits() {
        // (Nearly always the text was handed over and nothing was held.)
        if (KXValue_NeedsRelease(&string_)) KXValue_Free(&string_);
    }
    ThisUnits(const ThisUnits&) = delete;
    ThisUnits& operator=(const ThisUnits&) = delete;

    // False when the method must return (see JSString_ThisText).
    bool Read(CInstance* self) {
        // A text handed over as this is held by the caller's stack for the
        // whole call: it is read where it is, without a counted copy.
        const KXValue* text = self ? nullptr : VM_TakeTextThis();
        if (text == nullptr) {
            if (!JSString_ThisString(self, &string_)) return false;
            text = &string_;
        }
        Take(text);
        return true;
    }
    // The text itself, which its caller holds for the whole call.
    void Take(const KXValue* text) {
        bytes_ = JSString_View(text);
        RefCountedString* record = KXValue_Kind(text) == VALUE_STRING ? text->pRefString : nullptr;
        ascii_ = record == nullptr || record->m_Thing == nullptr || record->Shape().ascii;
        if (ascii_) {
            length_ = static_cast<int32_t>(bytes_.size());
            return;
        }
        if (bytes_.size() >= kKeptUnitsBytes) units_ = JSString_KeptUnits(record);
        if (units_ == nullptr) {
            decoded_.emplace(bytes_);
            units_ = &decoded_->Units();
        }
        length_ = static_cast<int32_t>(units_->size());
    }
    int32_t Length() const { return length_; }
    // The unit at index, 0 outside the text.
    uint16_t At(int32_t index) const {
        if (index < 0 || index >= length_) return 0;
        return ascii_ ? static_cast<unsigned char>(bytes_[static_cast<size_t>(index)])
                      : (*units_)[static_cast<size_t>(index)];
    }
    // result := the text of count units from first (the part inside the
    // text). An ASCII text's piece is copied from its bytes straight into
    // the new string.
    void SetRange(KXValue* result, int32_t first, int32_t count) const {
        if (first < 0 || count <= 0 || first >= length_) {
            JSString_SetResult(result, {});
            return;
        }
        count = std::min(count, length_ - first);
        if (ascii_) {
            JSString_SetResult(result, bytes_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
            return;
        }
        JSString_SetResult(result, UTF16_ToUTF8(units_->data() + first, static_cast<size_t>(count)));
    }
    // The units where they lie, as a search reads them.
    UnitSpan Span() const {
        if (ascii_) return UnitSpan{nullptr, reinterpret_cast<const unsigned char*>(bytes_.data()), length_};
        return UnitSpan{units_->data(), nullptr, length_};
    }
    bool Ascii() const { return ascii_; }
    std::string_view Bytes() const { return bytes_; }

  private:
    KXValue string_;
    std::string_view bytes_;
    bool ascii_ = true;
    int32_t length_ = 0;
    const std::vector<uint16_t>* units_ = nullptr;
    std::optional<C_UTF16String> decoded_;
};

}  // namespace

namespace {

// The position methods after their this is read: each returns at once when
// an argument's conversion threw. Each is run by its handler on the text of
// its this, and by its direct entry (TextDirect) on a text where the run
// loop holds it.
using UnitsBody = void (*)(const ThisUnits& units, int argc, const KXValue* args, KXValue* result);

template <UnitsBody Body>
void OnThis(KXValue* result, CInstance* self, int argc, const KXValue* args) {
    ThisUnits units;
    if (units.Read(self)) Body(units, argc, args, result);
}

// Arguments whose ToNumber and ToString run no script and throw nothing.
[[gnu::always_inline]] inline bool PlainArguments(int argc, const KXValue* args) {
    for (int i = 0; i < argc; ++i) {
        switch (KXValue_Kind(&args[i])) {
            case VALUE_REAL:
            case VALUE_BOOL:
            case VALUE_INT32:
            case VALUE_INT64:
            case VALUE_NULL:
            case VALUE_UNDEFINED:
                break;
            case VALUE_STRING:
                if (args[i].pRefString == nullptr) return false;
                break;
            default:
                return false;
        }
    }
    return true;
}

template <UnitsBody Body>
[[gnu::noinline]] bool Direct(const KXValue* text, int argc, const KXValue* args, KXValue* result) {
    if (!PlainArguments(argc, args)) return false;
    ThisUnits units;
    units.Take(text);
    Body(units, argc, args, result);
    return true;
}

void CharAtOf(const ThisUnits& units, int argc, const KXValue* args, KXValue* result) {
    int32_t position = 0;
    if (!JSString_ArgInteger(argc, args, 0, &position)) return;
    if (units.Ascii()) {
        // One byte, or the empty text outside (as the unit 0 gives).
        units.SetRange(result, position, 1);
        return;
    }
    const uint16_t unit = units.At(position);
    JSString_SetResult(result, UTF16_ToUTF8(&unit, 1));
}

void CharCodeAtOf(const ThisUnits& units, int argc, const KXValue* args, KXValue* result) {
    int32_t position = 0;
    if (!JSString_ArgInteger(argc, args, 0, &position)) return;
    SetResultReal(result, units.At(position));
}

}  // namespace

BUILTIN_FUNCTION(JS_StringCharAt) { OnThis<CharAtOf>(result, self, argc, args); }
BUILTIN_FUNCTION(JS_StringCharCodeAt) { OnThis<CharCodeAtOf>(result, self, argc, args); }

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

namespace {

void IndexOfOf(const ThisUnits& units, int argc, const KXValue* args, KXValue* result) {
    std::string search;
    int32_t start = 0;
    if (!JSString_ArgText(argc, args, 0, &search)) return;
    if (argc >= 2 && !JSString_ArgInteger(argc, args, 1, &start)) return;
    start = Clamp(start, units.Length());
    if (units.Ascii() && Text_IsAscii(search.data(), search.size())) {
        const size_t found = units.Bytes().find(search, static_cast<size_t>(start));
        SetResultReal(result, found == std::string_view::npos ? -1 : static_cast<double>(found));
        return;
    }
    SetResultReal(result, UTF16_IndexOf(units.Span(), C_UTF16String(search).Span(), start));
}

void LastIndexOfOf(const ThisUnits& units, int argc, const KXValue* args, KXValue* result) {
    std::string search;
    if (!JSString_ArgText(argc, args, 0, &search)) return;
    int32_t position = units.Length();
    if (argc >= 2 && !JSString_ArgInteger(argc, args, 1, &position)) return;
    if (units.Ascii() && Text_IsAscii(search.data(), search.size())) {
        // The last match starting at or before position; none before 0.
        const int64_t last = std::min<int64_t>(position, int64_t{units.Length()} - int64_t(search.size()));
        const size_t found = last < 0 ? std::string_view::npos : units.Bytes().rfind(search, static_cast<size_t>(last));
        SetResultReal(result, found == std::string_view::npos ? -1 : static_cast<double>(found));
        return;
    }
    SetResultReal(result, UTF16_LastIndexOf(units.Span(), C_UTF16String(search).Span(), position));
}

}  // namespace

BUILTIN_FUNCTION(JS_StringIndexOf) { OnThis<IndexOfOf>(result, self, argc, args); }
BUILTIN_FUNCTION(JS_StringLastIndexOf) { OnThis<LastIndexOfOf>(result, self, argc, args); }

BUILTIN_FUNCTION(JS_StringLocaleCompare) {
    std::string s, that;
    if (!JSString_ThisText(self, &s) || !JSString_ArgText(argc, args, 0, &that)) return;
    // Byte order: std::char_traits<char> compares as unsigned char.
    const int order = s.compare(that);
    SetResultReal(result, order < 0 ? -1 : (order > 0 ? 1 : 0));
}

namespace {

// The range of slice and substring: start and end (the length when end is
// absent or undefined). False when the method must return.
bool RangeArguments(const ThisUnits& units, int argc, const KXValue* args, int32_t* start, int32_t* end) {
    if (!JSString_ArgInteger(argc, args, 0, start)) return false;
    *end = units.Length();
    return !HasEnd(argc, args) || JSString_ArgInteger(argc, args, 1, end);
}

void SliceOf(const ThisUnits& units, int argc, const KXValue* args, KXValue* result) {
    int32_t start = 0, end = 0;
    if (!RangeArguments(units, argc, args, &start, &end)) return;
    const int32_t from = FromEnd(start, units.Length());
    const int32_t to = FromEnd(end, units.Length());
    units.SetRange(result, from, std::max(to - from, 0));
}

void SubstringOf(const ThisUnits& units, int argc, const KXValue* args, KXValue* result) {
    int32_t start = 0, end = 0;
    if (!RangeArguments(units, argc, args, &start, &end)) return;
    const int32_t a = Clamp(start, units.Length());
    const int32_t b = Clamp(end, units.Length());
    units.SetRange(result, std::min(a, b), std::max(a, b) - std::min(a, b));
}

}  // namespace

BUILTIN_FUNCTION(JS_StringSlice) { OnThis<SliceOf>(result, self, argc, args); }
BUILTIN_FUNCTION(JS_StringSubstring) { OnThis<SubstringOf>(result, self, argc, args); }

namespace {

// A character read from an ASCII text at a real position inside the int32
// range, what a parser asks at every character: the text's bytes, their
// count and the position, as ThisUnits and JSString_ArgInteger read them;
// false for any other call (the general way then answers it). Only the
// position argument is read, as charAt and charCodeAt read only it. A
// text not yet measured goes the general way too, which measures it: the
// read here then calls nothing and needs no frame of its own.
[[gnu::always_inline]] inline bool AsciiPosition(const KXValue* text, int argc, const KXValue* args,
                                                 std::string_view* bytes, int32_t* position) {
    if (argc < 1 || KXValue_Kind(&args[0]) != VALUE_REAL || KXValue_Kind(text) != VALUE_STRING) return false;
    const RefCountedString* const record = text->pRefString;
    if (record == nullptr || record->m_Thing == nullptr || !record->m_shapeKnown || !record->m_shapeAscii) return false;
    const double d = args[0].val;
    if (!(d > -2147483648.0 && d < 2147483648.0)) return false;
    *bytes = std::string_view(record->m_Thing, record->m_shapeBytes);
    *position = static_cast<int32_t>(d);
    return true;
}

bool InText(std::string_view bytes, int32_t position) {
    return position >= 0 && static_cast<size_t>(position) < bytes.size();
}

bool CharCodeAtDirect(const KXValue* text, int argc, const KXValue* args, KXValue* result) {
    std::string_view bytes;
    int32_t position = 0;
    // (A result that holds a reference is let go by the general way.)
    if (!AsciiPosition(text, argc, args, &bytes, &position) || KXValue_NeedsRelease(result))
        return Direct<CharCodeAtOf>(text, argc, args, result);
    KXValue_SetReal(result,
                    InText(bytes, position) ? static_cast<unsigned char>(bytes[static_cast<size_t>(position)]) : 0);
    return true;
}

// substring(a, b) of an ASCII text at two real positions, what a parser
// asks for each name it cuts out: the units are the bytes, so the piece is
// copied from them at once, the positions read as JSString_ArgInteger reads
// them (NaN as 0, outside the int32 range as INT32_MIN) and clamped as
// SubstringOf clamps them. Any other call goes the general way.
bool SubstringDirect(const KXValue* text, int argc, const KXValue* args, KXValue* result) {
    if (argc < 2 || KXValue_Kind(&args[1]) != VALUE_REAL) return Direct<SubstringOf>(text, argc, args, result);
    std::string_view bytes;
    int32_t start = 0;
    if (!AsciiPosition(text, argc, args, &bytes, &start) || bytes.size() > INT32_MAX)
        return Direct<SubstringOf>(text, argc, args, result);
    int32_t end = 0;
    JSString_ArgInteger(argc, args, 1, &end);
    const auto length = static_cast<int32_t>(bytes.size());
    const int32_t a = Clamp(start, length), b = Clamp(end, length);
    const int32_t from = std::min(a, b);
    JSString_SetResult(result, bytes.substr(static_cast<size_t>(from), static_cast<size_t>(std::max(a, b) - from)));
    return true;
}

bool CharAtDirect(const KXValue* text, int argc, const KXValue* args, KXValue* result) {
    std::string_view bytes;
    int32_t position = 0;
    // A character inside the text is one of the shared ASCII texts
    // (immortal: nothing is counted); a read outside, a result holding a
    // reference, or a NUL go the general way.
    if (AsciiPosition(text, argc, args, &bytes, &position) && InText(bytes, position) &&
        !KXValue_NeedsRelease(result)) {
        if (RefCountedString* const character = RefCountedString_AsciiCharacter(bytes[static_cast<size_t>(position)])) {
            result->v64 = 0;
            result->pRefString = character;
            result->flags = 0;
            result->kind = VALUE_STRING;
            return true;
        }
    }
    return Direct<CharAtOf>(text, argc, args, result);
}

}  // namespace

CScriptRef::TextDirect JS_StringTextDirect(BuiltinHandler handler) {
    if (handler == JS_StringCharAt) return CharAtDirect;
    if (handler == JS_StringCharCodeAt) return CharCodeAtDirect;
    if (handler == JS_StringIndexOf) return Direct<IndexOfOf>;
    if (handler == JS_StringLastIndexOf) return Direct<LastIndexOfOf>;
    if (handler == JS_StringSlice) return Direct<SliceOf>;
    if (handler == JS_StringSubstring) return SubstringDirect;
    return nullptr;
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
