// Character tests and digit tables of number reading, and the bounded UTF-8
// decoder of the runtime's text routines.
#include "object_runtime/js_chars.h"

#include <cstring>

#include <utf8proc.h>

namespace {
constexpr char kLowerDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr char kUpperDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

int JS_DigitValue(char c, int radix) {
    if (radix < 1) return -1;
    if (radix > 36) radix = 36;
    for (int i = 0; i < radix; ++i)
        if (kLowerDigits[i] == c || kUpperDigits[i] == c) return i;
    return -1;
}

bool JS_IsDigitOfRadix(char c, int radix) { return JS_DigitValue(c, radix) >= 0; }

bool JS_IsWhiteSpace(uint32_t cp) {
    switch (cp) {
        case 32:
        case 9:
        case 10:
        case 13:
        case 11:
        case 160:
        case 12:
        case 0x2028:
            return true;
        default:
            break;
    }
    if (cp < 161) return false;
    if (cp >= 0x110000) return false;
    const utf8proc_property_t* p = utf8proc_get_property(static_cast<utf8proc_int32_t>(cp));
    int category = p ? p->category : 0;
    return category == UTF8PROC_CATEGORY_MC || (category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_CO);
}

bool JS_IsNaNOrInfinity(const double* value) {
    uint64_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return ((bits >> 52) & 0x7FF) == 0x7FF;
}

uint32_t UTF8_NextCodePoint(UTF8Cursor* c) {
    if (c->position >= c->length) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(c->start);
    const unsigned lead = s[c->position++];
    if (lead < 0x80) return lead;
    int more;
    uint32_t cp;
    if (lead >= 0xF0) {
        more = 3;
        cp = lead & 7;
    } else if (lead >= 0xE0) {
        more = 2;
        cp = lead & 15;
    } else {
        more = 1;
        cp = lead & 31;
    }
    // A sequence cut short by the terminator or the end of the text stops
    // there: the bytes after them belong to nobody.
    for (; more > 0 && c->position < c->length && s[c->position] != 0; --more)
        cp = (cp << 6) | (s[c->position++] & 0x3F);
    return cp;
}
