#include "vm/builtins/utf8.h"

#include "values/text_index.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Reads one continuation byte, stopping at the terminator so that a
// truncated sequence at the end of a text never reads past it.
uint32_t TakeContinuation(const unsigned char*& p) {
    if (*p == 0) return 0;
    return *p++ & 0x3Fu;
}

}  // namespace

uint16_t UTF8_GetCharAdvance(const char** text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(*text);
    const uint32_t lead = *p++;
    uint32_t code;
    if ((lead & 0x80u) == 0) {
        code = lead;
    } else if ((lead & 0x20u) == 0) {
        code = (lead & 0x1Fu) << 6;
        code |= TakeContinuation(p);
    } else {
        code = (lead & 0x0Fu) << 12;
        code |= TakeContinuation(p) << 6;
        code |= TakeContinuation(p);
    }
    *text = reinterpret_cast<const char*>(p);
    return static_cast<uint16_t>(code);
}

void UTF8_AddChar(char** out, uint16_t c) {
    unsigned char* p = reinterpret_cast<unsigned char*>(*out);
    if (c < 0x80) {
        *p++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<unsigned char>(0xC0 | (c >> 6));
        *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<unsigned char>(0xE0 | (c >> 12));
        *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    *out = reinterpret_cast<char*>(p);
}

int UTF8_Length(const char* text) {
    int count = 0;
    while (*text != 0) {
        UTF8_GetCharAdvance(&text);
        ++count;
    }
    return count;
}

const char* UTF8_SkipChars(const char* p, const char* end, int64_t n) {
    // Within the text every continuation byte a lead byte counts is there
    // (the first NUL is end), so a step is the lead byte's length; a
    // sequence that end cuts short stops at end, as the decoder stops.
    for (; n > 0 && p < end; --n) {
        const auto lead = static_cast<unsigned char>(*p);
        const ptrdiff_t length = (lead & 0x80u) == 0 ? 1 : ((lead & 0x20u) == 0 ? 2 : 3);
        p = end - p < length ? end : p + length;
    }
    return p;
}

namespace {

// The characters of a text, counted by UTF8_SkipChars' steps.
int32_t CountChars(const Utf8Text& text) {
    const char* p = text.text;
    const char* end = p + text.bytes;
    int32_t count = 0;
    for (; p < end; ++count) p = UTF8_SkipChars(p, end, 1);
    return count;
}

// Texts shorter than this are walked: indexing them costs more than it saves.
constexpr size_t kIndexedBytes = 256;
// chars of an index that could not be had: the text is walked, and no
// later call pays for another try.
constexpr int32_t kNoIndex = -2;

// Fills a new index: every character's place, as UTF8_SkipChars steps.
bool FillIndex(const Utf8Text& text, TextIndex* index) {
    const int32_t count = CountChars(text);
    try {
        index->blockStarts.resize(static_cast<size_t>(count / TextIndex::kBlockChars) + 1);
        index->charOffsets.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        index->blockStarts = {};
        index->charOffsets = {};
        return false;
    }
    const char* const end = text.text + text.bytes;
    const char* p = text.text;
    uint32_t block = 0;
    for (int32_t k = 0; k < count; ++k) {
        const auto at = static_cast<uint32_t>(p - text.text);
        if (k % TextIndex::kBlockChars == 0) {
            block = at;
            index->blockStarts[static_cast<size_t>(k / TextIndex::kBlockChars)] = at;
        }
        index->charOffsets[static_cast<size_t>(k)] = static_cast<uint8_t>(at - block);
        p = UTF8_SkipChars(p, end, 1);
    }
    index->chars = count;
    return true;
}

// The character index of a long non-ASCII text of a counted string, made on
// first use; null for any other text (or when no index could be had).
TextIndex* CharIndex(const Utf8Text& text) {
    if (text.ascii || text.record == nullptr || text.bytes < kIndexedBytes) return nullptr;
    TextIndex* index = text.record->Index();
    if (index == nullptr || index->chars >= 0) return index;
    if (index->chars == kNoIndex) return nullptr;
    if (!FillIndex(text, index)) {
        index->chars = kNoIndex;
        return nullptr;
    }
    return index;
}

// The index of a text whose counted string has one ready, without a call:
// a text read a character at a time asks at every character.
[[gnu::always_inline]] inline TextIndex* ReadyIndex(const Utf8Text& text) {
    TextIndex* const index = text.record != nullptr ? text.record->m_index : nullptr;
    if (index != nullptr && index->chars >= 0) return index;
    return CharIndex(text);
}

// The start of the character after skip others (the end past the last).
[[gnu::always_inline]] inline const char* IndexedStart(const Utf8Text& text, const TextIndex* index, int64_t skip) {
    if (skip >= index->chars) return text.text + text.bytes;
    const auto k = static_cast<size_t>(skip);
    return text.text + index->blockStarts[k / TextIndex::kBlockChars] + index->charOffsets[k];
}

}  // namespace

int UTF8_Length(const Utf8Text& text) {
    if (text.ascii) return static_cast<int>(text.bytes);
    if (const TextIndex* index = CharIndex(text)) return index->chars;
    return CountChars(text);
}

const char* UTF8_CharStart(const Utf8Text& text, int n) {
    const char* p = text.text;
    if (n <= 1) return p;
    const int32_t skip = n - 1;  // characters before character n
    if (text.ascii) return p + std::min(static_cast<size_t>(skip), text.bytes);
    if (const TextIndex* index = ReadyIndex(text)) return IndexedStart(text, index, skip);
    return UTF8_SkipChars(p, text.text + text.bytes, skip);
}

const char* UTF8_CharRange(const Utf8Text& text, int n, int count, const char** rangeEnd) {
    if (!text.ascii) {
        if (const TextIndex* index = ReadyIndex(text)) {
            const int64_t skip = std::max(n, 1) - 1;
            const char* const begin = IndexedStart(text, index, skip);
            *rangeEnd = count <= 0 ? begin : IndexedStart(text, index, skip + count);
            return begin;
        }
    }
    const char* const begin = UTF8_CharStart(text, n);
    *rangeEnd = count <= 0 ? begin : UTF8_SkipChars(begin, text.text + text.bytes, count);
    return begin;
}

namespace {

// One step of a comparison: the code points at both positions (0 at an end)
// and whether the comparison is decided. The end of a text is its
// terminating byte, not a decoded 0 (the two bytes C0 80 decode to 0 and are
// still a character), so an overlong zero never ends a comparison early.
bool CompareStep(const char*& a, const char*& b, int* difference) {
    const bool endA = *a == 0;
    const bool endB = *b == 0;
    const int ca = endA ? 0 : UTF8_GetCharAdvance(&a);
    const int cb = endB ? 0 : UTF8_GetCharAdvance(&b);
    *difference = ca - cb;
    if (endA || endB) {
        // Ends are below every character, a decoded 0 included.
        if (endA != endB && *difference == 0) *difference = endA ? -1 : 1;
        return true;
    }
    return *difference != 0;
}

}  // namespace

int UTF8_Compare(const char* a, const char* b) {
    int difference = 0;
    while (!CompareStep(a, b, &difference)) {}
    return difference;
}

int UTF8_CompareN(const char* a, const char* b, int n) {
    int difference = 0;
    for (int i = 0; i < n; ++i) {
        if (CompareStep(a, b, &difference)) return difference;
    }
    return 0;
}

namespace {

// The first occurrence of needle's bytes in haystack's: each place that
// holds the needle's first byte (found by memchr, a vector at a time) is
// compared whole.
const char* FindBytes(const char* haystack, size_t haystackBytes, const char* needle, size_t needleBytes) {
    if (needleBytes == 0) return haystack;
    const char* const last = haystack + (haystackBytes - std::min(haystackBytes, needleBytes - 1));
    for (const char* p = haystack; p < last;) {
        p = static_cast<const char*>(std::memchr(p, needle[0], static_cast<size_t>(last - p)));
        if (p == nullptr) return nullptr;
        if (std::memcmp(p + 1, needle + 1, needleBytes - 1) == 0) return p;
        ++p;
    }
    return nullptr;
}

}  // namespace

const char* UTF8_FindSubstring(const Utf8Text& haystackText, const Utf8Text& needleText, int* position) {
    const char* const haystack = haystackText.text;
    const char* const needle = needleText.text;
    if (haystackText.bytes == 0) return nullptr;
    // Texts of ASCII bytes only (most script texts) hold one character per
    // byte, each decoding to itself, so a byte search finds the same first
    // occurrence as the character walk below, and its offset is its
    // position. Any other text is walked by characters: a lead byte there
    // may decode to what another sequence decodes to, so equal characters
    // need not be equal bytes.
    const size_t needleBytes = needleText.bytes;
    if (haystackText.ascii && needleText.ascii) {
        const char* const at = FindBytes(haystack, haystackText.bytes, needle, needleBytes);
        if (at != nullptr && position != nullptr) *position = static_cast<int>(at - haystack) + 1;
        return at;
    }
    const int needleLength = UTF8_Length(needle);
    const char* afterFirst = needle;
    const uint16_t first = needleBytes == 0 ? 0 : UTF8_GetCharAdvance(&afterFirst);
    int at = 1;
    for (const char* p = haystack; *p != 0; ++at) {
        const char* start = p;
        const uint16_t c = UTF8_GetCharAdvance(&p);
        // Only a position whose character is the needle's first is compared
        // whole (an empty needle matches at once).
        if (needleBytes == 0 || (c == first && UTF8_CompareN(start, needle, needleLength) == 0)) {
            if (position != nullptr) *position = at;
            return start;
        }
    }
    return nullptr;
}

const char* UTF8_FindLastOfEither(const char* text, uint16_t c1, uint16_t c2) {
    const char* p = text + std::strlen(text);
    while (p > text) {
        --p;
        while (p > text && (static_cast<unsigned char>(*p) & 0xC0u) == 0x80u) --p;
        const char* q = p;
        const uint16_t c = UTF8_GetCharAdvance(&q);
        if (c == c1 || c == c2) return p;
    }
    return nullptr;
}
