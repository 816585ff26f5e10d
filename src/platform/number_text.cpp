#include "platform/number_text.h"

#include <charconv>
#include <cmath>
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

char* Gdtoa_FormatDouble(char* buffer, const double* value, int digits, std::size_t bufferSize) {
    const double v = *value;
    if (std::isnan(v)) return WriteSpecial(buffer, bufferSize, "NaN");
    if (std::isinf(v)) return WriteSpecial(buffer, bufferSize, v < 0 ? "-Infinity" : "Infinity");
    if (v == 0.0) return WriteSpecial(buffer, bufferSize, std::signbit(v) ? "-0" : "0");
    // A whole number below 2^53 in size is its integer's digits: its
    // shortest round-trip digits are those digits without trailing zeros,
    // and its decimal point lies within the plain form's reach, so the
    // layout below writes them back with their zeros. Counting, indexing
    // and concatenating code turns such numbers into text most.
    // (The integer's round trip tells a whole number without a call to
    // trunc; a buffer with room for any such number takes the digits
    // straight, a shorter one only when they all fit.)
    if (digits == 0 && std::fabs(v) < 9007199254740992.0 && static_cast<double>(static_cast<long long>(v)) == v) {
        char whole[24];
        char* const out = bufferSize >= sizeof whole ? buffer : whole;
        const std::to_chars_result r = std::to_chars(out, out + sizeof whole - 1, static_cast<long long>(v));
        const auto n = static_cast<std::size_t>(r.ptr - out);
        if (bufferSize < n + 1) return nullptr;
        if (out != buffer) std::memcpy(buffer, whole, n);
        buffer[n] = '\0';
        return buffer + n;
    }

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
