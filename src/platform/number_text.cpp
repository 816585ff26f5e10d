#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool Put(char*& out, char* end, const char* text, std::size_t n) {
    if (static_cast<std::size_t>(end - out) < n) return false;
    std::memcpy(out, text, n);
    out += n;
    return true;
}

char* WriteSpecial(char* buffer, std::size_t size, const char* text) {
    std::size_t n = std::strlen(text);
    if (size < n + 1) return nullptr;
    std::memcpy(buffer, text, n + 1);
    return buffer + n;
}

// "00" to "99": a whole number's digits are written two at a time.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

int DecimalDigitCount(std::uint64_t n) {
    int count = 1;
    for (;;) {
        if (n < 10) return count;
        if (n < 100) return count + 1;
        if (n < 1000) return count + 2;
        if (n < 10000) return count + 3;
        n /= 10000;
        count += 4;
    }
}

// The digits of n, exactly count of them, ending at out + count. (Numbers
// that fit 32 bits, nearly all of them, divide in 32 bits.)
template <typename Unsigned>
void WriteDecimalDigits(char* out, Unsigned n, int count) {
    char* p = out + count;
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        p -= 2;
        p[0] = kDigitPairs[pair];
        p[1] = kDigitPairs[pair + 1];
    }
    if (n >= 10) {
        p[-2] = kDigitPairs[n * 2];
        p[-1] = kDigitPairs[n * 2 + 1];
    } else {
        p[-1] = static_cast<char>('0' + n);
    }
}

// A whole number's text: its sign and its digits (its shortest round-trip
// digits are those digits without trailing zeros, and its decimal point
// lies within the plain form's reach, so the layout writes them back with
// their zeros).
char* WriteWhole(char* buffer, long long whole, std::size_t size) {
    const bool negative = whole < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    const int count = DecimalDigitCount(magnitude);
    const std::size_t n = static_cast<std::size_t>(count) + (negative ? 1 : 0);
    if (size < n + 1) return nullptr;
    if (negative) buffer[0] = '-';
    char* const digits = buffer + (negative ? 1 : 0);
    if (magnitude <= UINT32_MAX)
        WriteDecimalDigits(digits, static_cast<std::uint32_t>(magnitude), count);
    else
        WriteDecimalDigits(digits, magnitude, count);
    buffer[n] = '\0';
    return buffer + n;
}

}  // namespace

int Gdtoa_Convert(double value, int digits, char* out, int* decpt, bool* negative) {
    *negative = std::signbit(value);
    out[0] = '\0';
    *decpt = 0;
    if (value == 0.0 || !std::isfinite(value)) return 0;
    // Scientific form "d[.ddd]e[+-]xx": the shortest round-trip digits (the
    // nearest of them to the exact value when several qualify), or a fixed
    // count of correctly rounded ones.
    char sci[64];
    std::to_chars_result r =
        digits > 0 ? std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific,
                                   digits > 17 ? 16 : digits - 1)
                   : std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific);
    *r.ptr = '\0';
    int n = 0;
    const char* p = sci;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.') out[n++] = *p;
    }
    while (n > 1 && out[n - 1] == '0') --n;
    out[n] = '\0';
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), sci + std::strlen(sci), exponent);
    *decpt = exponent + 1;
    return n;
}

namespace {

// Every number but a whole one below 2^53 in size: the digit generator's
// digits laid out.
[[gnu::noinline]] char* FormatDigits(char* buffer, double v, int digits, std::size_t bufferSize) {
    if (std::isnan(v)) return WriteSpecial(buffer, bufferSize, "NaN");
    if (std::isinf(v)) return WriteSpecial(buffer, bufferSize, v < 0 ? "-Infinity" : "Infinity");
    if (v == 0.0) return WriteSpecial(buffer, bufferSize, std::signbit(v) ? "-0" : "0");

    char d[40];
    int decpt = 0;
    bool negative = false;
    const int n = Gdtoa_Convert(v, digits, d, &decpt, &negative);

    // The whole text must fit, terminator included; a short buffer gets
    // nothing rather than a cut-off number.
    char* out = buffer;
    char* const end = buffer + (bufferSize > 0 ? bufferSize - 1 : 0);
    if (bufferSize == 0) return nullptr;
    bool ok = !negative || Put(out, end, "-", 1);
    if (decpt < -5 || decpt > n + 20) {
        ok = ok && Put(out, end, d, 1);
        if (n > 1) ok = ok && Put(out, end, ".", 1) && Put(out, end, d + 1, static_cast<std::size_t>(n - 1));
        char exp[16];
        const int e = decpt - 1;
        exp[0] = 'e';
        exp[1] = e < 0 ? '-' : '+';
        char* expEnd = std::to_chars(exp + 2, exp + sizeof exp, e < 0 ? 1 - decpt : e).ptr;
        ok = ok && Put(out, end, exp, static_cast<std::size_t>(expEnd - exp));
    } else if (decpt < 1) {
        ok = ok && Put(out, end, "0.", 2);
        for (int i = 0; ok && i < -decpt; ++i) ok = Put(out, end, "0", 1);
        ok = ok && Put(out, end, d, static_cast<std::size_t>(n));
    } else if (decpt < n) {
        ok = ok && Put(out, end, d, static_cast<std::size_t>(decpt)) && Put(out, end, ".", 1) &&
             Put(out, end, d + decpt, static_cast<std::size_t>(n - decpt));
    } else {
        ok = ok && Put(out, end, d, static_cast<std::size_t>(n));
        for (int i = n; ok && i < decpt; ++i) ok = Put(out, end, "0", 1);
    }
    if (!ok) return nullptr;
    *out = '\0';
    return out;
}

}  // namespace

char* Gdtoa_FormatDouble(char* buffer, const double* value, int digits, std::size_t bufferSize) {
    const double v = *value;
    // A whole number below 2^53 in size (NaN and the infinities fail the
    // range test) is written from its integer: counting, indexing and
    // concatenating code turns such numbers into text most. Negative zero
    // keeps its sign (FormatDigits).
    if (digits == 0 && v > -9007199254740992.0 && v < 9007199254740992.0) {
        const auto whole = static_cast<long long>(v);
        if (static_cast<double>(whole) == v && (whole != 0 || !std::signbit(v)))
            return WriteWhole(buffer, whole, bufferSize);
    }
    return FormatDigits(buffer, v, digits, bufferSize);
}
