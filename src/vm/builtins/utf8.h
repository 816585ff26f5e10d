// The program's UTF-8 model of script strings.
//
// A character is one 16-bit code point written in 1 to 3 bytes. Reading takes
// the length from the lead byte alone (top bit clear: 1 byte; top bit set and
// bit 0x20 clear: 2 bytes; otherwise 3 bytes) and does not validate
// continuation bytes; a four-byte lead is read as a three-byte lead. A
// sequence cut short by the terminating zero stops at the zero, so no routine
// here reads past the end of its text.
//
// Positions that scripts pass and receive are 1-based character counts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/value.h"

// A text with its shape (TextShape): its bytes before the terminator and
// whether all are ASCII, so that a text whose shape is known (a counted
// string keeps its own) is not measured again. Made from a bare text, it
// measures it.
struct Utf8Text {
    const char* text;
    size_t bytes;
    bool ascii;
    // The counted string the text is, when it is one: a long text keeps its
    // character index there (UTF8_CharStart).
    RefCountedString* record = nullptr;

    Utf8Text(const char* t, const TextShape& shape) : text(t), bytes(shape.bytes), ascii(shape.ascii) {}
    Utf8Text(RefCountedString* r, const TextShape& shape)
        : text(r->m_Thing), bytes(shape.bytes), ascii(shape.ascii), record(r) {}
    // Implicit: every routine that takes a view takes a bare text as well.
    Utf8Text(const char* t) : Utf8Text(t, Text_Shape(t)) {}  // NOLINT(google-explicit-constructor)
};

// Decodes the character at *text and advances *text past it.
uint16_t UTF8_GetCharAdvance(const char** text);

// Writes code point c as 1 to 3 bytes at *out and advances *out; writes no
// terminator. The buffer must have room for 3 bytes.
void UTF8_AddChar(char** out, uint16_t c);

// Number of characters of a zero-terminated text (0 for an empty text).
int UTF8_Length(const char* text);

// Compares code point by code point until a difference or the end of either
// text: the first differing code point of a minus that of b.
int UTF8_Compare(const char* a, const char* b);

// The same over at most n characters.
int UTF8_CompareN(const char* a, const char* b, int n);

// First position in haystack where needle's characters follow, or null. An
// empty haystack gives null; an empty needle matches at the start. With
// position, a match's 1-based character position is stored there.
const char* UTF8_FindSubstring(const Utf8Text& haystack, const Utf8Text& needle, int* position = nullptr);

// Skips up to n characters from p, a place in a text whose first NUL is at
// end: as many steps as UTF8_GetCharAdvance would take (fewer at end), found
// from the lead bytes alone.
const char* UTF8_SkipChars(const char* p, const char* end, int64_t n);

// Number of characters of a text (bytes, when they are all ASCII).
int UTF8_Length(const Utf8Text& text);

// Start of character n (1-based) of the text, or its terminator when it has
// fewer characters; n below 1 gives the start. A long text of a counted
// string is indexed once (its record keeps the index), so no call walks it
// from the start.
const char* UTF8_CharStart(const Utf8Text& text, int n);

// Start of count characters from character n (as UTF8_CharStart finds it),
// their end at *rangeEnd (fewer at the end of the text; none for count below
// 1). A long text's index finds both ends without a walk.
const char* UTF8_CharRange(const Utf8Text& text, int n, int count, const char** rangeEnd);

// Last character of text equal to c1 or c2, or null; walks back from the end
// one character at a time.
const char* UTF8_FindLastOfEither(const char* text, uint16_t c1, uint16_t c2);
