#include "vm/builtins/string_ops.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include "vm/builtins/utf8.h"

namespace {

// Start of character n (1-based) of s, or the terminator when s has fewer
// characters. n below 1 gives the start.
const char* CharStart(const char* s, int n) {
    const char* p = s;
    for (int i = 1; i < n && *p != 0; ++i) UTF8_GetCharAdvance(&p);
    return p;
}

const char* SkipChars(const char* p, int n) {
    for (int i = 0; i < n && *p != 0; ++i) UTF8_GetCharAdvance(&p);
    return p;
}

std::string EncodeChar(uint16_t c) {
    char buffer[4];
    char* out = buffer;
    UTF8_AddChar(&out, c);
    return std::string(buffer, out);
}

// The user's default locale for case mapping, made once. Script texts are
// UTF-8, so when the user's locale is not a UTF-8 one the UTF-8 variant of
// the C locale is taken instead; a plain C locale would map ASCII only.
locale_t CaseLocale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        if (made != static_cast<locale_t>(0)) {
            const char* codeset = nl_langinfo_l(CODESET, made);
            if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return made;
            freelocale(made);
        }
        made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (made == static_cast<locale_t>(0)) made = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
        return made;
    }();
    return locale;
}

template <typename Map>
std::string MapChars(const char* s, Map map) {
    std::string out;
    out.reserve(std::strlen(s));
    for (const char* p = s; *p != 0;) out += EncodeChar(map(UTF8_GetCharAdvance(&p)));
    return out;
}

template <typename Keep>
std::string FilterBytes(const char* s, Keep keep) {
    std::string out;
    for (const char* p = s; *p != 0; ++p) {
        if (keep(static_cast<unsigned char>(*p))) out += *p;
    }
    return out;
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Str_CharAt(const Utf8Text& text, int n) { return std::string(Str_CharAtView(text, n)); }

int Str_OrdAt(const Utf8Text& s, int n) {
    const char* p = UTF8_CharStart(s, n);
    if (*p == 0) return -1;
    return UTF8_GetCharAdvance(&p);
}

int Str_ByteAt(const char* s, int n) {
    const int length = static_cast<int>(std::strlen(s));
    if (length == 0) return 0;
    n = std::clamp(n, 1, length);
    return static_cast<unsigned char>(s[n - 1]);
}

std::string Str_SetByteAt(const char* s, int n, int byte, bool* inRange) {
    std::string out(s);
    *inRange = n >= 1 && static_cast<size_t>(n) <= out.size();
    if (*inRange) out[static_cast<size_t>(n) - 1] = static_cast<char>(byte & 0xFF);
    return out;
}

int Str_Ord(const char* s) {
    if (*s == 0) return 0;
    return UTF8_GetCharAdvance(&s);
}

std::string Str_Chr(int32_t n) {
    if (n < 128) return std::string(1, static_cast<char>(n & 127));
    if (n < 2048) return EncodeChar(static_cast<uint16_t>(n));
    // The length is chosen from n itself, not from its low 16 bits: a value
    // above 0xFFFF whose low bits are small still gives three bytes (chr(65601)
    // is the three-byte form of 65), so the byte length a script sees does not
    // depend on whether the number wrapped.
    const auto c = static_cast<uint16_t>(n & 0xFFFF);
    const char bytes[3] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (c & 0x3F))};
    return std::string(bytes, 3);
}

std::string Str_AnsiChar(int32_t n) {
    const char byte = static_cast<char>(n & 0xFF);
    if (byte == 0) return {};
    return std::string(1, byte);
}

int Str_Pos(const Utf8Text& sub, const Utf8Text& s) {
    if (sub.bytes == 0 || s.bytes == 0) return 0;
    int position = 0;
    UTF8_FindSubstring(s, sub, &position);
    return position;
}

int Str_Count(const char* sub, const char* s) {
    // Every character position is tried, so overlapping occurrences count:
    // after a match the search goes on one character after its start.
    const int subLength = UTF8_Length(sub);
    int count = 0;
    for (const char* p = s; *p != 0; UTF8_GetCharAdvance(&p)) {
        if (UTF8_CompareN(p, sub, subLength) == 0) ++count;
    }
    return count;
}

std::string_view Str_CopyView(const Utf8Text& text, int index, int count) {
    if (count <= 0) return {};
    // In an ASCII text characters are bytes.
    if (text.ascii) {
        const size_t begin = static_cast<size_t>(std::max(index, 1)) - 1;
        if (begin >= text.bytes) return {};
        return {text.text + begin, std::min(static_cast<size_t>(count), text.bytes - begin)};
    }
    const char* end = nullptr;
    const char* begin = UTF8_CharRange(text, std::max(index, 1), count, &end);
    return {begin, static_cast<size_t>(end - begin)};
}

std::string Str_Copy(const Utf8Text& text, int index, int count) {
    return std::string(Str_CopyView(text, index, count));
}

std::string Str_Delete(const char* s, int index, int count) {
    const int length = UTF8_Length(s);
    if (count < 1 || index < 1 || index > length) return std::string(s);
    const char* begin = CharStart(s, index);
    const char* end = SkipChars(begin, count);
    std::string out(s, begin);
    out += end;
    return out;
}

std::string Str_Insert(const char* sub, const char* s, int index) {
    const int length = UTF8_Length(s);
    index = std::clamp(index, 1, length + 1);
    const char* at = CharStart(s, index);
    std::string out(s, at);
    out += sub;
    out += at;
    return out;
}

std::string Str_Replace(const char* s, const char* sub, const char* replacement) {
    if (*sub == 0) return std::string(s);
    const char* at = UTF8_FindSubstring(s, sub);
    if (at == nullptr) return std::string(s);
    std::string out(s, at);
    out += replacement;
    out += SkipChars(at, UTF8_Length(sub));
    return out;
}

std::string Str_ReplaceAll(const char* s, const char* sub, const char* replacement) {
    if (*sub == 0) return std::string(s);
    const int subLength = UTF8_Length(sub);
    std::string out;
    const char* p = s;
    while (*p != 0) {
        if (UTF8_CompareN(p, sub, subLength) == 0) {
            // The replacement goes to the output and the search resumes after
            // the matched text, so inserted text is never searched again.
            out += replacement;
            p = SkipChars(p, subLength);
        } else {
            const char* start = p;
            UTF8_GetCharAdvance(&p);
            out.append(start, p);
        }
    }
    return out;
}

bool Str_Repeat(const char* s, int64_t n, std::string* out) {
    out->clear();
    if (n <= 0) return true;
    const uint64_t length = std::strlen(s);
    if (length == 0) return true;
    const uint64_t count = static_cast<uint64_t>(n);
    if (count > kStringRepeatMaxBytes / length) return false;
    out->reserve(static_cast<size_t>(length * count));
    for (uint64_t i = 0; i < count; ++i) out->append(s, static_cast<size_t>(length));
    return true;
}

std::string Str_Lower(const char* s) {
    const locale_t locale = CaseLocale();
    return MapChars(s, [locale](uint16_t c) -> uint16_t {
        if (locale == static_cast<locale_t>(0) || !iswupper_l(c, locale)) return c;
        return static_cast<uint16_t>(towlower_l(c, locale));
    });
}

std::string Str_Upper(const char* s) {
    const locale_t locale = CaseLocale();
    return MapChars(s, [locale](uint16_t c) -> uint16_t {
        if (locale == static_cast<locale_t>(0) || !iswlower_l(c, locale)) return c;
        return static_cast<uint16_t>(towupper_l(c, locale));
    });
}

std::string Str_Letters(const char* s) { return FilterBytes(s, IsAsciiLetter); }

std::string Str_Digits(const char* s) { return FilterBytes(s, IsAsciiDigit); }

std::string Str_LettersDigits(const char* s) {
    return FilterBytes(s, [](unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); });
}

std::string Str_Format(double x, int total, int decimals) {
    // The padded field is kept within 255 bytes; the digits of the number
    // itself are never cut, so a large value stays readable.
    total = std::clamp(total, 0, 255);
    decimals = std::clamp(decimals, 0, 255);
    const int width = std::min(total + decimals + (decimals > 0 ? 1 : 0), 255);
    const int needed = std::snprintf(nullptr, 0, "%*.*f", width, decimals, x);
    if (needed <= 0) return {};
    std::string out(static_cast<size_t>(needed), '\0');
    std::snprintf(out.data(), out.size() + 1, "%*.*f", width, decimals, x);
    return out;
}

std::string Str_HashToNewline(const char* s) {
    std::string out;
    for (const char* p = s; *p != 0; ++p) {
        if (*p == '#' && (p == s || p[-1] != '\\'))
            out += "\r\n";
        else
            out += *p;
    }
    return out;
}
