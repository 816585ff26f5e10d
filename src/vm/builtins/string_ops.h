// Text kernels of the string built-ins. Inputs are zero-terminated UTF-8
// texts as the argument getters give them (with their shape, Utf8Text, where
// a routine indexes by it); results are new std::strings that the handlers
// turn into counted strings. Positions are 1-based characters
// except in the *Byte* routines, which count bytes. No routine reads or
// writes outside its texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vm/builtins/utf8.h"

// Largest result, in bytes, that string_repeat will build.
inline constexpr uint64_t kStringRepeatMaxBytes = 0x7FFFFFFFu;

std::string Str_CharAt(const Utf8Text& s, int n);
// The same character, or copied piece, where it lies in s.
// (Inline: a text read a character at a time asks at every character.)
inline std::string_view Str_CharAtView(const Utf8Text& s, int n) {
    // In an ASCII text character n is byte n.
    if (s.ascii) {
        const size_t at = n < 1 ? 0 : static_cast<size_t>(n) - 1;
        return at < s.bytes ? std::string_view(s.text + at, 1) : std::string_view();
    }
    const char* end = nullptr;
    const char* begin = UTF8_CharRange(s, n, 1, &end);
    return {begin, static_cast<size_t>(end - begin)};
}
int Str_OrdAt(const Utf8Text& s, int n);
int Str_ByteAt(const char* s, int n);
// A copy of s with byte n (1-based) replaced; *inRange tells whether n was a
// byte position of s (when not, the copy is unchanged).
std::string Str_SetByteAt(const char* s, int n, int byte, bool* inRange);
int Str_Ord(const char* s);
std::string Str_Chr(int32_t n);
std::string Str_AnsiChar(int32_t n);

int Str_Pos(const Utf8Text& sub, const Utf8Text& s);
int Str_Count(const char* sub, const char* s);
std::string Str_Copy(const Utf8Text& s, int index, int count);
std::string_view Str_CopyView(const Utf8Text& s, int index, int count);
std::string Str_Delete(const char* s, int index, int count);
std::string Str_Insert(const char* sub, const char* s, int index);
std::string Str_Replace(const char* s, const char* sub, const char* replacement);
std::string Str_ReplaceAll(const char* s, const char* sub, const char* replacement);
// s repeated n times (empty for n <= 0). The size is computed in 64 bits;
// false when the result would exceed kStringRepeatMaxBytes (*out is then
// left empty).
bool Str_Repeat(const char* s, int64_t n, std::string* out);

// Case mapping by the user's locale, selected for the calling thread only:
// the process locale is never changed.
std::string Str_Lower(const char* s);
std::string Str_Upper(const char* s);
std::string Str_Letters(const char* s);
std::string Str_Digits(const char* s);
std::string Str_LettersDigits(const char* s);

// Fixed-point formatting of string_format: precision decimals, minimum field
// width total + decimals (+1 for the point when decimals > 0), right-aligned;
// negative total or decimals count as 0.
std::string Str_Format(double x, int total, int decimals);
// Every '#' not directly after a backslash becomes CR LF.
std::string Str_HashToNewline(const char* s);
