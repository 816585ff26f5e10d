// Equality and relational comparison of script values.
#include "object_runtime/js_compare.h"

#include <cmath>
#include <cstring>

#include "object_runtime/js_chars.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_runtime.h"
#include "vm/errors.h"

namespace {

// Decides whether two script values are equal or ordered. Strict equality works on the kinds and
// payloads as they stand. Abstract equality converts one operand at a time through
// CompareConverted, which calls JS_AbstractEquals again with the copy until a case settles without
// conversion. The relational comparison first reduces both operands to primitives, then compares
// two texts by code point and other pairs as doubles. Converted copies are locals released on
// failure as well as success.
bool IsNumberOrBool(uint32_t kind) { return JS_IsNumberKind(kind) || kind == VALUE_BOOL; }

// Byte-wise equality of two string values (a null record is the empty text).
bool SameText(const KXValue* a, const KXValue* b) { return RefCountedString_SameBytes(a->pRefString, b->pRefString); }

// Converts one side, then compares again; the converted copy is released.
template <typename Convert>
int CompareConverted(bool* equal, const KXValue* x, const KXValue* y, bool convertLeft, Convert convert,
                     const char* message) {
    KXValue temp;
    KXValue_SetUnset(&temp);
    int status = convert(&temp, convertLeft ? x : y);
    if (status == JS_NOT_CONVERTIBLE) {
        KXValue_Free(&temp);
        JS_RaiseTypeError(message);
        return JS_NOT_CONVERTIBLE;
    }
    if (status != JS_OK) {
        KXValue_Free(&temp);
        return JS_EXCEPTION;
    }
    // The copy stays on its operand's side, so later messages still name the right one. The
    // recursion ends because an object becomes a primitive and a bool or string becomes a number:
    // true == "1" becomes 1 == "1", then 1 == 1.
    status = convertLeft ? JS_AbstractEquals(equal, &temp, y) : JS_AbstractEquals(equal, x, &temp);
    KXValue_Free(&temp);
    return status;
}

// JS_ToNumber frees what out holds, and leaves it alone for a kind without a number form, so out
// must already be a valid value.
int ToNumberValue(KXValue* out, const KXValue* in) {
    KXValue_SetReal(out, 0.0);
    return JS_ToNumber(out, in);
}

int ToPrimitiveValue(KXValue* out, const KXValue* in) { return F_JS_ToPrimitive(out, in, kJSHintNumber); }

}  // namespace

// Bools and numbers count as one kind here, so JS_StrictEquals goes on to their numeric values and
// true === 1 comes out true.
bool JS_KindsDiffer(uint32_t a, uint32_t b) {
    if (IsNumberOrBool(a) && IsNumberOrBool(b)) return false;
    return a != b;
}

bool JS_StrictEquals(const KXValue* a, const KXValue* b) {
    const uint32_t ka = KXValue_Kind(a), kb = KXValue_Kind(b);
    if (JS_KindsDiffer(ka, kb)) return false;
    if (ka == VALUE_UNDEFINED || ka == VALUE_NULL) return true;
    if (IsNumberOrBool(ka)) {
        double x = JS_NumberOf(a), y = JS_NumberOf(b);
        return x == y;  // NaN is unequal to everything; 0 equals -0
    }
    if (ka == VALUE_STRING) return SameText(a, b);
    if (ka == VALUE_OBJECT) return a->pObj == b->pObj;
    return false;
}

int JS_AbstractEquals(bool* equal, const KXValue* x, const KXValue* y) {
    const uint32_t kx = KXValue_Kind(x), ky = KXValue_Kind(y);
    *equal = false;
    if (JS_IsNumberKind(kx) && JS_IsNumberKind(ky)) {
        *equal = JS_NumberOf(x) == JS_NumberOf(y);
        return JS_OK;
    }
    if (kx == ky) {
        switch (kx) {
            case VALUE_UNDEFINED:
            case VALUE_NULL:
                *equal = true;
                break;
            case VALUE_BOOL:
                *equal = (x->val != 0) == (y->val != 0);
                break;
            case VALUE_STRING:
                *equal = SameText(x, y);
                break;
            case VALUE_OBJECT:
                *equal = x->pObj == y->pObj;
                break;
            default:
                break;
        }
        return JS_OK;
    }
    if ((kx == VALUE_UNDEFINED && ky == VALUE_NULL) || (kx == VALUE_NULL && ky == VALUE_UNDEFINED)) {
        *equal = true;
        return JS_OK;
    }
    if (JS_IsNumberKind(kx) && ky == VALUE_STRING)
        return CompareConverted(equal, x, y, false, ToNumberValue,
                                "Failed to convert right-hand-side of == to a number.");
    if (kx == VALUE_STRING && JS_IsNumberKind(ky))
        return CompareConverted(equal, x, y, true, ToNumberValue,
                                "Failed to convert left-hand-side of == to a number.");
    // Bools are converted before the object cases, which accept just a string or a number on the
    // other side. An object compared with true is therefore compared with 1 in the next round,
    // where the object itself is converted.
    if (kx == VALUE_BOOL)
        return CompareConverted(equal, x, y, true, ToNumberValue,
                                "Failed to convert left-hand-side of == to a number.");
    if (ky == VALUE_BOOL)
        return CompareConverted(equal, x, y, false, ToNumberValue,
                                "Failed to convert right-hand-side of == to a number.");
    if ((kx == VALUE_STRING || JS_IsNumberKind(kx)) && ky == VALUE_OBJECT)
        return CompareConverted(equal, x, y, false, ToPrimitiveValue,
                                "Failed to convert right-hand-side of == to a primitive.");
    if ((ky == VALUE_STRING || JS_IsNumberKind(ky)) && kx == VALUE_OBJECT)
        return CompareConverted(equal, x, y, true, ToPrimitiveValue,
                                "Failed to convert left-hand-side of == to a primitive.");
    // Pairs that no case takes are unequal without an error: null == false first turns false into
    // 0, and null == 0 then ends here.
    return JS_OK;
}

namespace {

// s1 < s2 by UTF-8 code point order.
bool TextLess(const RefCountedString* a, const RefCountedString* b) {
    const char* s1 = a && a->m_Thing ? a->m_Thing : "";
    const char* s2 = b && b->m_Thing ? b->m_Thing : "";
    const size_t l1 = a && a->m_Thing ? a->m_size : 0, l2 = b && b->m_Thing ? b->m_size : 0;
    // The two prefix tests settle equal texts and texts where one ends first: "ab" is less than
    // "abc", but not the reverse. What remains differs at a byte inside both.
    if (l2 <= l1 && std::memcmp(s1, s2, l2) == 0) return false;  // s2 is a prefix of s1
    if (l1 <= l2 && std::memcmp(s1, s2, l1) == 0) return true;   // s1 is a prefix of s2
    UTF8Cursor c1{s1, 0, l1}, c2{s2, 0, l2};
    while (c1.position < l1 && c2.position < l2) {
        uint32_t p1 = UTF8_NextCodePoint(&c1), p2 = UTF8_NextCodePoint(&c2);
        if (p1 != p2) return p1 < p2;
    }
    Error_Fatal("I don't think we should get here...");
    return true;
}

}  // namespace

int JS_RelationalCompare(int* answer, const KXValue* x, const KXValue* y, bool leftFirst) {
    *answer = 0;
    KXValue px, py;
    // Both start unset so that finish can free them even when the second conversion never ran.
    KXValue_SetUnset(&px);
    KXValue_SetUnset(&py);
    auto finish = [&](int status) {
        KXValue_Free(&px);
        KXValue_Free(&py);
        return status;
    };
    const KXValue* order[2] = {x, y};
    KXValue* into[2] = {&px, &py};
    // Operands and destinations are swapped together, so px still belongs to x; just the order of
    // the script calls changes. A script's a > b can thus be asked as b < a with a still converted
    // first.
    if (!leftFirst) {
        std::swap(order[0], order[1]);
        std::swap(into[0], into[1]);
    }
    for (int i = 0; i < 2; ++i) {
        int status = F_JS_ToPrimitive(into[i], order[i], kJSHintNumber);
        if (status == JS_NOT_CONVERTIBLE) {
            JS_RaiseTypeError("Comparison failed to convert left argument to primitive value.");
            return finish(JS_NOT_CONVERTIBLE);
        }
        if (status != JS_OK) return finish(JS_EXCEPTION);
    }
    // Text order applies just when both primitives are strings: "10" < "9" is true because "1"
    // sorts before "9", while "10" < 9 compares numbers and is false.
    if (KXValue_Kind(&px) == VALUE_STRING && KXValue_Kind(&py) == VALUE_STRING) {
        *answer = TextLess(px.pRefString, py.pRefString) ? 1 : 0;
        return finish(JS_OK);
    }
    KXValue nx, ny;
    KXValue_SetReal(&nx, 0.0);
    KXValue_SetReal(&ny, 0.0);
    // The statuses can be ignored: px and py are primitives, for which JS_ToNumber returns JS_OK
    // and runs no script. An undefined operand becomes NaN here.
    JS_ToNumber(&nx, &px);
    JS_ToNumber(&ny, &py);
    const double a = KXValue_Kind(&nx) == VALUE_REAL ? nx.val : 0.0;
    const double b = KXValue_Kind(&ny) == VALUE_REAL ? ny.val : 0.0;
    // NaN needs its own answer, since a < b would give a plain 0 and a caller building <= by
    // negating the swapped comparison would get true.
    if (std::isnan(a) || std::isnan(b))
        *answer = -1;
    else
        *answer = a < b ? 1 : 0;  // also right for equal values, zeros of either sign and the infinities
    return finish(JS_OK);
}
