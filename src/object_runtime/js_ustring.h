// UTF-16 copies of script texts, and the UTF-8 encoding of code units.
//
// Script strings hold UTF-8, but the positions String methods take and give
// count UTF-16 code units: a code point below 0x10000 is one unit, one from
// 0x10000 up is a surrogate pair. C_UTF16String is the unit array of a text
// for the time a method works on it (or for the life of a String object,
// which owns one).
//
// Decoding uses the runtime's bounded UTF-8 decoder (js_chars.h): sequences
// are not validated, a decoded code point 0 ends the text, and nothing past
// the given byte length is read.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "values/value.h"

// A run of UTF-16 units read in place: 16-bit units, or the bytes of an
// ASCII text, each its own unit (searched where they lie, not widened).
struct UnitSpan {
    const uint16_t* wide = nullptr;
    const unsigned char* narrow = nullptr;
    int32_t length = 0;
};

// First occurrence of needle in hay at or after start (below 0: 0), or -1.
// An empty needle is found at min(start, length).
int32_t UTF16_IndexOf(UnitSpan hay, UnitSpan needle, int32_t start);
// Last occurrence of needle in hay at or before start, or -1 (also when
// start is negative).
int32_t UTF16_LastIndexOf(UnitSpan hay, UnitSpan needle, int32_t start);

class C_UTF16String final : public KXNativeObject {
  public:
    C_UTF16String() = default;
    explicit C_UTF16String(std::string_view utf8);
    explicit C_UTF16String(std::vector<uint16_t> units)
        : units_(std::move(units)), length_(static_cast<int32_t>(units_.size())) {}
    // The copy of a script string (a string value) whose units are decoded
    // when first asked for: only the unit count is worked out now. A String
    // object owns one for its life, and most are made for one method call
    // that never reads the units. The copy holds a reference to the string,
    // so its text stays as it was.
    static C_UTF16String* Deferred(const KXValue* string);
    ~C_UTF16String() override;
    C_UTF16String(const C_UTF16String&) = delete;
    C_UTF16String& operator=(const C_UTF16String&) = delete;

    int32_t Length() const { return length_; }
    const std::vector<uint16_t>& Units() const {
        Decode();
        return units_;
    }
    // The unit at index, 0 when the index is negative or at or past the end.
    uint16_t At(int32_t index) const;
    // The units, decoded, as a span.
    UnitSpan Span() const {
        Decode();
        return UnitSpan{units_.data(), nullptr, length_};
    }

    // First occurrence of other at or after start, or -1. An empty other is
    // found at min(start, length).
    int32_t IndexOf(const C_UTF16String& other, int32_t start) const;
    // Last occurrence of other at or before start, or -1 (also when start is
    // negative).
    int32_t LastIndexOf(const C_UTF16String& other, int32_t start) const;
    // The UTF-8 text of count units from first (both already inside the string).
    std::string ToUTF8Range(int32_t first, int32_t count) const;

    // The one-unit string at index (inside the string), made on first use and
    // kept as long as this copy: the index properties of a String object
    // hand out plain copies of it.
    const KXValue* UnitString(int32_t index);

  private:
    // Makes the units of a deferred copy.
    void Decode() const {
        if (KXValue_Kind(&source_) != VALUE_UNSET) DecodeSource();
    }
    void DecodeSource() const;

    mutable std::vector<uint16_t> units_;
    // The string a deferred copy has not decoded yet; unset otherwise.
    mutable KXValue source_{{0}, 0, VALUE_UNSET};
    int32_t length_ = 0;
    // The one-unit strings made so far, by index (a wrapper made for one
    // read of one index makes one, not a table of the whole text).
    std::unordered_map<int32_t, KXValue> unitStrings_;
};

// The UTF-16 units of a counted string's text, decoded once and kept with
// the record (its TextIndex) so that String methods indexing the same text
// again do not decode it again; null when no index could be had.
const std::vector<uint16_t>* JSString_KeptUnits(RefCountedString* record);
// The number of UTF-16 units of a string value's text (0 for any other
// value), from what the record keeps where it can.
size_t JSString_UnitCount(const KXValue* string);
// Shorter non-ASCII texts are decoded at each use: keeping their units costs
// more than decoding them.
inline constexpr size_t kKeptUnitsBytes = 64;

// Appends the UTF-8 bytes of a code point (a lone surrogate as the three
// bytes of its own value; above 0x10FFFF nothing).
void UTF8_AppendCodePoint(std::string* out, uint32_t codePoint);

// The UTF-8 text of a sequence of code units: a high surrogate followed by a
// low one is one code point; a high surrogate followed by another replaces
// it; a high surrogate followed by a unit that is no surrogate is dropped; a
// high surrogate at the end and a lone low surrogate stand for themselves.
// A unit 0 ends the text.
std::string UTF16_ToUTF8(const uint16_t* units, size_t count);
