// UTF-16 copies of script texts and the UTF-8 encoding of code units.
#include "object_runtime/js_ustring.h"

#include <algorithm>

#include "object_runtime/js_chars.h"
#include "values/text_index.h"

namespace {
bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

namespace {

// Decodes a text into units (to, when given) and gives their number.
size_t DecodeUnits(std::string_view utf8, std::vector<uint16_t>* to) {
    // The cursor bounds the decoder to the view's bytes. Code point 0 ends the loop, so a NUL
    // inside the text cuts it off there and is not counted.
    UTF8Cursor cursor{utf8.data(), 0, utf8.size()};
    size_t count = 0;
    for (;;) {
        const uint32_t cp = UTF8_NextCodePoint(&cursor);
        if (cp == 0) break;
        if (cp < 0x10000) {
            if (to) to->push_back(static_cast<uint16_t>(cp));
            ++count;
        } else {
            if (to) {
                // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D, and the
                // lower ten, 0x200, give 0xDE00. The low half skips the subtraction because
                // 0x10000 has no bits there.
                to->push_back(static_cast<uint16_t>(0xD800 + (((cp - 0x10000) >> 10) & 0x3FF)));
                to->push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
            }
            count += 2;
        }
    }
    return count;
}

}  // namespace

// The result points into the record's own index, so it must not be used past the record's life.
// unitsKnown, not a filled vector, marks the decoding as done.
const std::vector<uint16_t>* JSString_KeptUnits(RefCountedString* record) {
    TextIndex* index = record->Index();
    if (index == nullptr) return nullptr;
    if (!index->unitsKnown) {
        const TextShape shape = record->Shape();
        index->units.reserve(shape.bytes);
        DecodeUnits(std::string_view(record->m_Thing ? record->m_Thing : "", shape.bytes), &index->units);
        index->unitsKnown = true;
    }
    return &index->units;
}

C_UTF16String::C_UTF16String(std::string_view utf8) {
    units_.reserve(utf8.size());
    DecodeUnits(utf8, &units_);
    length_ = static_cast<int32_t>(units_.size());
}

// Any value but a string gives an empty copy. The length_ set here must equal what DecodeSource
// later produces, because At and Span rely on it without counting again. An empty text takes no
// reference, so a set source_ implies a record with at least one unit.
C_UTF16String* C_UTF16String::Deferred(const KXValue* string) {
    auto* copy = new C_UTF16String();
    if (KXValue_Kind(string) != VALUE_STRING || !string->pRefString) return copy;
    const size_t count = JSString_UnitCount(string);
    copy->length_ = static_cast<int32_t>(count);
    if (count > 0) KXValue_CopyInto(&copy->source_, string);
    return copy;
}

size_t JSString_UnitCount(const KXValue* string) {
    if (KXValue_Kind(string) != VALUE_STRING || !string->pRefString) return 0;
    RefCountedString* record = string->pRefString;
    const TextShape shape = record->Shape();
    // Decoding stops at the first NUL, where the shape ends; an ASCII text
    // is one unit per byte.
    if (shape.ascii) return shape.bytes;
    // A long text keeps its units (a text boxed again and again is not
    // decoded again).
    const std::vector<uint16_t>* kept = shape.bytes < kKeptUnitsBytes ? nullptr : JSString_KeptUnits(record);
    // Without kept units the text is decoded with no target vector, which only counts: the two
    // bytes C3 A9 give 1.
    return kept ? kept->size() : DecodeUnits(std::string_view(record->m_Thing ? record->m_Thing : ""), nullptr);
}

// Const because it changes only mutable members, on first need. The text belongs to source_, so
// the reference is dropped after decoding, not before; unsetting source_ then keeps Decode from
// running again.
void C_UTF16String::DecodeSource() const {
    const char* text = KXValue_GetString(&source_);
    const std::string_view utf8(text ? text : "");
    units_.reserve(utf8.size());
    DecodeUnits(utf8, &units_);
    KXValue_Free(&source_);
    KXValue_SetUnset(&source_);
}

C_UTF16String::~C_UTF16String() {
    for (auto& entry : unitStrings_) KXValue_Free(&entry.second);
    KXValue_Free(&source_);
}

const KXValue* C_UTF16String::UnitString(int32_t index) {
    if (index < 0 || index >= Length()) return nullptr;
    // made is true only for a new entry, so the string is built once per index. A map entry does
    // not move when others are added, so pointers given out earlier stay good.
    auto [place, made] = unitStrings_.try_emplace(index);
    KXValue& v = place->second;
    if (made) {
        const uint16_t unit = At(index);
        // Half of a surrogate pair is encoded alone: 0xD83D becomes the bytes ED A0 BD.
        KXValue_MakeString(&v, UTF16_ToUTF8(&unit, 1).c_str());
    }
    return &v;
}

uint16_t C_UTF16String::At(int32_t index) const {
    if (index < 0 || index >= Length()) return 0;
    if (KXValue_Kind(&source_) != VALUE_UNSET) {
        // A deferred copy reads one unit without decoding the rest: an
        // ASCII text's byte, or the units a long text keeps.
        RefCountedString* record = source_.pRefString;
        if (record->Shape().ascii) return static_cast<unsigned char>(record->m_Thing[index]);
        if (record->Shape().bytes >= kKeptUnitsBytes)
            if (const std::vector<uint16_t>* kept = JSString_KeptUnits(record))
                return (*kept)[static_cast<size_t>(index)];
    }
    Decode();
    return units_[static_cast<size_t>(index)];
}

int32_t C_UTF16String::IndexOf(const C_UTF16String& other, int32_t start) const {
    return UTF16_IndexOf(Span(), other.Span(), start);
}

int32_t C_UTF16String::LastIndexOf(const C_UTF16String& other, int32_t start) const {
    return UTF16_LastIndexOf(Span(), other.Span(), start);
}

namespace {

// Whether needle's m units lie in hay from p on.
template <typename H, typename N>
bool UnitsMatch(const H* hay, int32_t p, const N* needle, int32_t m) {
    for (int32_t i = 0; i < m; ++i)
        if (static_cast<uint16_t>(hay[p + i]) != static_cast<uint16_t>(needle[i])) return false;
    return true;
}

// The search of both directions over units of the kinds at hand: from p
// while p is at most last (step 1) or at least 0 (step -1).
template <typename H, typename N>
int32_t FindUnits(const H* hay, int32_t p, int32_t last, int32_t step, const N* needle, int32_t m) {
    // last counts only going forward. The caller picks p and last so that p + m stays within hay,
    // since the loop does not check the length.
    for (; step > 0 ? p <= last : p >= 0; p += step)
        if (UnitsMatch(hay, p, needle, m)) return p;
    return -1;
}

// Which pointer is set picks the unit type. An empty vector may give a null wide pointer and land
// in the narrow case, where a length of 0 keeps it from being read.
int32_t FindInSpan(UnitSpan hay, int32_t p, int32_t last, int32_t step, UnitSpan needle) {
    const int32_t m = needle.length;
    if (hay.wide)
        return needle.wide ? FindUnits(hay.wide, p, last, step, needle.wide, m)
                           : FindUnits(hay.wide, p, last, step, needle.narrow, m);
    return needle.wide ? FindUnits(hay.narrow, p, last, step, needle.wide, m)
                       : FindUnits(hay.narrow, p, last, step, needle.narrow, m);
}

}  // namespace

int32_t UTF16_IndexOf(UnitSpan hay, UnitSpan needle, int32_t start) {
    const int32_t n = hay.length;
    const int32_t m = needle.length;
    if (start < 0) start = 0;
    // Must precede the next test, which would answer -1 for an empty needle at the end.
    if (m == 0) return std::min(start, n);
    if (start >= n || m > n) return -1;
    // With 5 units and a needle of 2 the last place to try is 3; a start of 4 tries none and gives
    // -1.
    return FindInSpan(hay, start, n - m, 1, needle);
}

int32_t UTF16_LastIndexOf(UnitSpan hay, UnitSpan needle, int32_t start) {
    // A needle longer than hay makes p negative. Searching "ab" in "abab" from 9 starts at 2 and
    // finds it there.
    const int32_t p = std::min(start, hay.length - needle.length);
    if (p < 0) return -1;
    return FindInSpan(hay, p, 0, -1, needle);
}

std::string C_UTF16String::ToUTF8Range(int32_t first, int32_t count) const {
    if (first < 0 || count <= 0 || first >= Length()) return {};
    // Subtracting avoids the overflow that first + count could have with a large count.
    count = std::min(count, Length() - first);
    Decode();
    return UTF16_ToUTF8(units_.data() + first, static_cast<size_t>(count));
}

void UTF8_AppendCodePoint(std::string* out, uint32_t cp) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string UTF16_ToUTF8(const uint16_t* units, size_t count) {
    std::string out;
    out.reserve(count * 3);
    bool pending = false;  // a high surrogate waits for its partner
    uint32_t high = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t u = units[i];
        if (pending) {
            if (IsLowSurrogate(u)) {
                pending = false;
                // 0xD7C0 is 0xD800 less 0x40, which adds the 0x10000 back: 0xD83D gives 0x7D << 10
                // = 0x1F400, and 0xDE00 adds 0x200, making 0x1F600.
                const uint32_t cp = ((high - 0xD7C0) << 10) | (u - 0xDC00);
                UTF8_AppendCodePoint(&out, cp);
                continue;
            }
            if (IsHighSurrogate(u)) {
                high = u;
                continue;
            }
            pending = false;  // the waiting high surrogate is dropped
        }
        // A high surrogate waiting before the 0 has been dropped by now, so it is not written.
        if (u == 0) return out;
        if (IsHighSurrogate(u)) {
            pending = true;
            high = u;
            continue;
        }
        UTF8_AppendCodePoint(&out, u);
    }
    if (pending) UTF8_AppendCodePoint(&out, high);
    return out;
}
