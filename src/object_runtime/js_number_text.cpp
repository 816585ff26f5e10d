// Number <-> text under the object model's rules.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

#include "object_runtime/js_chars.h"
#include "object_runtime/js_convert.h"
#include "platform/number_text.h"

namespace {

constexpr double kJsNumberTextNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Reads a decimal number at text[at..): optional sign, digits with an
// optional fraction (at least one digit in all), optional exponent. Returns
// the end of the number, or `at` when none is there.
size_t ScanDecimal(const char* text, size_t length, size_t at) {
    auto digit = [&](size_t i) { return i < length && text[i] >= '0' && text[i] <= '9'; };
    size_t p = at;
    if (p < length && (text[p] == '+' || text[p] == '-')) ++p;
    size_t digits = 0;
    while (digit(p)) ++p, ++digits;
    if (p < length && text[p] == '.') {
        ++p;
        while (digit(p)) ++p, ++digits;
    }
    if (digits == 0) return at;
    if (p < length && (text[p] == 'e' || text[p] == 'E')) {
        size_t q = p + 1;
        if (q < length && (text[q] == '+' || text[q] == '-')) ++q;
        if (digit(q)) {
            while (digit(q)) ++q;
            p = q;
        }
    }
    return p;
}

// The C locale's reading of a number already checked by ScanDecimal, so that
// neither the process locale nor strtod's extra forms (hex floats, "inf",
// "nan") come into play.
double ReadDecimal(const char* text, size_t length) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char small[128];
    std::string large;
    char* buffer = small;
    if (length < sizeof small) {
        std::memcpy(small, text, length);
        small[length] = '\0';
    } else {
        large.assign(text, length);
        buffer = large.data();
    }
    return cLocale ? strtod_l(buffer, nullptr, cLocale) : std::strtod(buffer, nullptr);
}

size_t SkipWhiteSpace(const char* text, size_t length, size_t at) {
    while (at < length) {
        UTF8Cursor c{text, at, length};
        uint32_t cp = UTF8_NextCodePoint(&c);
        if (cp == 0 || !JS_IsWhiteSpace(cp)) break;
        at = c.position;
    }
    return at;
}

bool StartsWith(const char* text, size_t length, size_t at, const char* word) {
    size_t n = std::strlen(word);
    return length - at >= n && std::memcmp(text + at, word, n) == 0;
}

}  // namespace

double JS_TextToNumber(const char* text, size_t length) {
    if (!text) return 0.0;
    // The text ends at its terminator whatever length says.
    length = strnlen(text, length);
    size_t at = SkipWhiteSpace(text, length, 0);
    if (at >= length) return 0.0;
    double value;
    const char c = text[at];
    if (c == '0' && at + 1 < length && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        at += 2;
        if (at >= length || JS_DigitValue(text[at], 16) < 0) return kJsNumberTextNaN;
        uint32_t v = 0;
        for (int d; at < length && (d = JS_DigitValue(text[at], 16)) >= 0; ++at) v = v * 16u + static_cast<uint32_t>(d);
        value = static_cast<int32_t>(v);
    } else if (c == 'I' && StartsWith(text, length, at, "Infinity")) {
        value = kInf;
        at += 8;
    } else if (c == '-' && StartsWith(text, length, at, "-Infinity")) {
        value = -kInf;
        at += 9;
    } else if (c == '+' && StartsWith(text, length, at, "+Infinity")) {
        value = kInf;
        at += 9;
    } else if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) {
        size_t end = ScanDecimal(text, length, at);
        if (end == at) return kJsNumberTextNaN;
        size_t from = text[at] == '+' ? at + 1 : at;
        value = ReadDecimal(text + from, end - from);
        at = end;
    } else {
        return kJsNumberTextNaN;
    }
    at = SkipWhiteSpace(text, length, at);
    return at < length ? kJsNumberTextNaN : value;
}

size_t JS_NumberToText(double value, char* out) {
    // Both zeros are "0" (the formatter keeps the sign of -0); NaN and the
    // infinities are the formatter's own words. Every other number is the
    // platform's one number text: shortest round-trip digits, exponential
    // only when the decimal point lies below -5 or past 20 + the digits.
    if (value == 0) value = 0;
    char* end = Gdtoa_FormatDouble(out, &value, 0, kJSNumberTextSize);
    if (end == nullptr) {
        out[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(end - out);
}
