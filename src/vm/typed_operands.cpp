/*
 * Turns what lies on the VM stack into C++ operands and puts results back, and converts text and
 * script values to numbers, booleans and strings. An operand passes through ReadOperand, which
 * loads it and notes its effective type, then optionally ConvertStringOperand, and in the end
 * ReleaseOperand, which gives up the reference the stack item held; WriteResult pushes the
 * outcome. An effective type of kEffX marks an operand that could not be read. The ObjTo functions
 * hand over to the object runtime's host hook when one is set and otherwise use the fallback here,
 * where 0 means success and 1 failure.
 */
#include "vm/vm_hosts.h"
#include "platform/float_int.h"
#include "platform/number_text.h"
#include "vm/typed_operands.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "vm/errors.h"
#include "vm/string_handles.h"
#include "vm/vm_text.h"

using namespace vmop;

namespace {
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Finds the longest decimal prefix by hand and lets strtod see only that part, so "12abc" gives
// 12. Text without a numeric start gives 0.0, with an error only if report is set.
double String_ToReal(const char* text, bool report) {
    if (!String_IsNumberStart(text)) {
        if (report) Error_Fatal("unable to convert string \"%s\" to float", text ? text : "");
        return 0.0;
    }
    // Leading decimal number only: no hex, no "inf"/"nan" (strtod would take them).
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    while (IsDigit(*p)) ++p;
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) ++p;
    }
    // The exponent is taken only if at least one digit follows it: "1.5e+x" stays "1.5", while
    // "1.5e+3x" becomes "1.5e+3".
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q)) ++q;
            p = q;
        }
    }
    char buffer[512];
    size_t n = static_cast<size_t>(p - text);
    // Strictly less, to leave room for the terminator: up to 511 characters use the stack buffer,
    // longer prefixes go through a heap copy.
    if (n < sizeof buffer) {
        std::memcpy(buffer, text, n);
        buffer[n] = '\0';
        return std::strtod(buffer, nullptr);
    }
    std::string copy(text, n);
    return std::strtod(copy.c_str(), nullptr);
}

// Despite the 64-bit return type the result is clamped to the int32 range: "99999999999" gives
// 2147483647. Digits after a decimal point are ignored, as the scan stops at the first non-digit.
int64_t String_ToInt64(const char* text, bool report) {
    if (!String_IsIntegerStart(text)) {
        if (report) Error_Fatal("unable to convert string \"%s\" to int64", text ? text : "");
        return 0;
    }
    const char* p = text;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int64_t v = 0;
    while (IsDigit(*p)) {
        v = v * 10 + (*p - '0');
        // The cap is applied per digit, so v * 10 cannot overflow however long the text is. It is
        // 2^31 and not INT32_MAX so that "-2147483648" can still be reached; the positive case is
        // cut down after the sign is applied.
        if (v > 2147483648ll) v = 2147483648ll;  // saturate
        ++p;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return v;
}

// Numeric text is true above 0.5, so "0.5" and negative numbers are false. Otherwise only "true",
// in any letter case, is true.
bool String_ToBool(const char* text, bool report) {
    if (String_IsIntegerStart(text)) return String_ToReal(text, false) > 0.5;
    if (text &&
        ((text[0] == '.' && IsDigit(text[1])) || strcasecmp(text, "true") == 0 || strcasecmp(text, "false") == 0))
        return strcasecmp(text, "true") == 0;
    if (report) Error_Fatal("unable to convert string \"%s\" to bool", text ? text : "");
    return false;
}

// Loads an item of a declared type without taking a reference: op.s is borrowed from the handle,
// which keeps owning the record until ReleaseOperand. Returns false, with op untouched, for a type
// it does not know.
bool LoadTypedItem(uint32_t type, const uint8_t* p, Operand& op) {
    if (type == kTypeDouble || type == kTypeFloat) {
        op.d = type == kTypeDouble ? Load<double>(p) : Load<float>(p);
    } else if (type == kTypeInt32 || type == kTypeBool) {
        op.i = Load<int32_t>(p);
    } else if (type == kTypeInt64) {
        op.i = Load<int64_t>(p);
    } else if (type == kTypeString) {
        op.handle = Load<uint32_t>(p);
        op.s = vmstr::Get(op.handle);
    } else {
        return false;
    }
    return true;
}

// Fills op from the value already in op.var. A bool is handled as a real from here on, and a
// string's record stays owned by op.var, with no handle involved.
bool LoadVariableItem(Operand& op, uint32_t kind) {
    const KXValue& v = op.var;
    if (kind == VALUE_REAL || kind == VALUE_BOOL) {
        op.d = v.val;
        op.eff = kEffD;
    } else if (kind == VALUE_INT32 || kind == VALUE_INT64) {
        op.i = kind == VALUE_INT32 ? v.v32 : v.v64;
        op.eff = kind == VALUE_INT32 ? kEffI32 : kEffI64;
    } else if (kind == VALUE_STRING) {
        op.s = v.pRefString;
        op.eff = kEffS;
    } else {
        return false;
    }
    return true;
}

void ReadOperand(uint32_t decl, uint8_t* p, Operand& op, VMExecContext* ctx, const OperandMessages& m, bool right) {
    op.decl = decl;
    op.size = StackItemSize(decl);
    if (decl != kTypeVariable) {
        // The declared type code also serves as the effective type; ConvertStringOperand depends
        // on this when it compares a typed string with kEffS.
        op.eff = LoadTypedItem(decl, p, op) ? decl : kEffX;
        return;
    }
    op.var = LoadValue(p);
    // The whole kind word: marked values are malformed here.
    if (LoadVariableItem(op, op.var.kind)) return;
    const char* prefix = right ? m.rightPrefix : m.leftPrefix;
    if (op.var.kind == VALUE_ARRAY)
        VM_ReportError(ctx, "%sillegal array use", prefix);
    else if (op.var.kind == VALUE_PTR)
        VM_ReportError(ctx, "%sillegal pointer use", prefix);
    else if (op.var.kind == VALUE_UNDEFINED)
        VM_ReportError(ctx, "%sundefined value", prefix);
    else
        VM_ReportError(ctx, "%s%s", prefix, m.malformed);
    // Set after the report, so that code running on from it does not take the operand for a usable
    // one.
    op.eff = kEffX;
}

// Changes a string operand that starts like a number into a real, and reports an error for other
// text. A null stringMessage means strings are left as they are.
void ConvertStringOperand(Operand& op, VMExecContext* ctx, const OperandMessages& m, bool right) {
    if (op.eff != kEffS || m.stringMessage == nullptr) return;
    const char* text = op.s ? op.s->m_Thing : nullptr;
    if (String_IsNumberStart(text)) {
        op.d = String_ToReal(text, true);
        op.eff = kEffD;
        // op.handle is kept on purpose: a double with a non-zero handle is how ReleaseOperand
        // recognises a converted string that still owns its reference. This needs the handle of a
        // genuine double operand to be 0.
        if (op.decl == kTypeString) op.decl = kTypeDouble;  // a typed string counts as double
        return;
    }
    const char* message = (right && op.decl == kTypeVariable && m.stringRightVar) ? m.stringRightVar : m.stringMessage;
    VM_ReportError(ctx, "%s", message);
}

// Gives up the stack item's reference, whether held by a string handle or inside a 16-byte value.
// Call it only when op.s is no longer needed, since that pointer is borrowed from the same
// reference.
void ReleaseOperand(Operand& op) {
    if (op.decl == kTypeString || (op.decl == kTypeDouble && op.handle)) {
        vmstr::Release(op.handle);
        op.handle = 0;
    } else if (op.size == 16 && KXValue_NeedsRelease(&op.var)) {
        KXValue_Release(&op.var);
    }
}

// Pushes r so that it ends at `end` and returns the new stack pointer. With asValue it becomes a
// 16-byte value, otherwise an item of its own type. An unknown type gives a real 0 as a value, but
// pushes nothing as a typed item.
uint8_t* WriteResult(uint8_t* end, bool asValue, const Result& r) {
    if (asValue) {
        KXValue v;
        // Clears the whole payload first, as an int32 fills only part of it and the default case
        // sets no payload at all.
        v.v64 = 0;
        v.flags = 0;
        switch (r.type) {
            case kEffD:
                v.val = r.d;
                v.kind = VALUE_REAL;
                break;
            case kEffI32:
                v.v32 = static_cast<int32_t>(r.i);
                v.kind = VALUE_INT32;
                break;
            case kEffI64:
                v.v64 = r.i;
                v.kind = VALUE_INT64;
                break;
            case kEffB:
                v.val = r.i ? 1.0 : 0.0;
                v.kind = VALUE_BOOL;
                break;
            case kEffS:
                // Take moves the handle's reference into the value without changing the count, so
                // r.handle must not be used or released afterwards.
                v.pRefString = vmstr::Take(r.handle);
                v.kind = VALUE_STRING;
                break;
            default:
                v.kind = VALUE_REAL;
                break;
        }
        return PushItem(end, v);
    }
    switch (r.type) {
        case kEffD:
            return PushItem(end, r.d);
        case kEffF:
            return PushItem(end, static_cast<float>(r.d));
        case kEffI64:
            return PushItem(end, r.i);
        case kEffI32:
        case kEffB:
            return PushItem(end, static_cast<int32_t>(r.i));
        case kEffS:
            return PushItem(end, r.handle);
        default:
            return end;
    }
}

// ---- script-object conversions ----------------------------------------------------

namespace {
// The number of a real, bool, int32 or int64 value; false for other kinds.
bool NumberOf(const KXValue* v, double* out) {
    const uint32_t kind = KXValue_Kind(v);
    if (kind == VALUE_REAL || kind == VALUE_BOOL)
        *out = v->val;
    else if (kind == VALUE_INT32)
        *out = v->v32;
    else if (kind == VALUE_INT64)
        *out = static_cast<double>(v->v64);
    else
        return false;
    return true;
}
}  // namespace

// Fallback rules: undefined is NaN, null is 0, and a string must be a number as a whole apart from
// surrounding blanks. " 12 " gives 12, "12x" gives NaN and an empty or blank string gives 0. Other
// kinds fail with *out set to 0.
int ObjToNumber(const KXValue* v, double* out) {
    if (VM_ObjectRuntimeHost().toNumber) return VM_ObjectRuntimeHost().toNumber(v, out);
    if (NumberOf(v, out)) return 0;
    switch (KXValue_Kind(v)) {
        case VALUE_UNDEFINED:
            *out = NAN;
            return 0;
        case VALUE_NULL:
            *out = 0;
            return 0;
        case VALUE_STRING: {
            const char* t = v->pRefString && v->pRefString->m_Thing ? v->pRefString->m_Thing : "";
            while (*t == ' ' || *t == '\t' || *t == '\n' || *t == '\r') ++t;
            if (*t == '\0') {
                *out = 0;
                return 0;
            }
            char* end = nullptr;
            double d = std::strtod(t, &end);
            while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
            *out = (end && *end == '\0') ? d : NAN;
            return 0;
        }
        default:
            *out = 0;
            return 1;
    }
}

namespace {
// ECMAScript ToInt32/ToUint32 on a number.
uint32_t ToUint32Bits(double d) {
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first argument, so negatives are moved up into range before the
    // cast, which is undefined for values uint32_t cannot hold. -1 becomes 4294967295, which
    // ObjToInt32 turns back into -1; 4294967301 becomes 5.
    if (m < 0) m += 4294967296.0;
    return static_cast<uint32_t>(m);
}
// The 32 bits of v's number, as ObjToNumber fails or gives it (out is
// written only on success).
int NumberBits(const KXValue* v, uint32_t* out) {
    double d;
    const int rc = ObjToNumber(v, &d);
    if (rc == 0) *out = ToUint32Bits(d);
    return rc;
}
}  // namespace

int ObjToInt32(const KXValue* v, int32_t* out) {
    if (VM_ObjectRuntimeHost().toInt32) return VM_ObjectRuntimeHost().toInt32(v, out);
    uint32_t bits = 0;
    const int rc = NumberBits(v, &bits);
    if (rc == 0) *out = static_cast<int32_t>(bits);
    return rc;
}

int ObjToUint32(const KXValue* v, uint32_t* out) {
    if (VM_ObjectRuntimeHost().toUint32) return VM_ObjectRuntimeHost().toUint32(v, out);
    return NumberBits(v, out);
}

// Strings are judged by length alone, so "0" and "false" are both true. Kinds not listed, objects
// among them, are true, and the fallback never fails.
int ObjToBoolean(const KXValue* v, bool* out) {
    if (VM_ObjectRuntimeHost().toBoolean) return VM_ObjectRuntimeHost().toBoolean(v, out);
    // A number is true unless zero or NaN (an integer converts exactly
    // enough for that).
    if (double number; NumberOf(v, &number)) {
        *out = number != 0 && !std::isnan(number);
        return 0;
    }
    switch (KXValue_Kind(v)) {
        case VALUE_STRING:
            *out = v->pRefString && v->pRefString->m_size > 0;
            return 0;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            *out = false;
            return 0;
        default:
            *out = true;
            return 0;
    }
}

int ObjToPrimitive(const KXValue* v, KXValue* out) {
    if (VM_ObjectRuntimeHost().toPrimitive) return VM_ObjectRuntimeHost().toPrimitive(v, out);
    // Without the host an object cannot be reduced to a primitive; out is left unwritten then.
    if (KXValue_Kind(v) == VALUE_OBJECT) return 1;
    KXValue_CopyInto(out, v);
    return 0;
}

uint32_t ObjNumberText(double number, char (&buffer)[64]) {
    // The object runtime's number text, without its runtime: the
    // platform's formatter, either zero being "0".
    if (number == 0) number = 0;
    const char* const end = Gdtoa_FormatDouble(buffer, &number, 0, sizeof buffer);
    if (end == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<uint32_t>(end - buffer);
}

// Returns 1 without writing out for kinds that have no text here, such as objects. The longest
// int64 text has 20 characters, well within the buffer.
int ObjToString(const KXValue* v, KXValue* out) {
    if (VM_ObjectRuntimeHost().toString) return VM_ObjectRuntimeHost().toString(v, out);
    char buffer[64];
    switch (KXValue_Kind(v)) {
        case VALUE_STRING:
            KXValue_CopyInto(out, v);
            return 0;
        case VALUE_REAL:
            ObjNumberText(v->val, buffer);
            break;
        case VALUE_BOOL:
            std::snprintf(buffer, sizeof buffer, "%s", v->val != 0 ? "true" : "false");
            break;
        case VALUE_INT32:
            std::snprintf(buffer, sizeof buffer, "%d", v->v32);
            break;
        case VALUE_INT64:
            std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v->v64));
            break;
        case VALUE_UNDEFINED:
            std::snprintf(buffer, sizeof buffer, "undefined");
            break;
        case VALUE_NULL:
            std::snprintf(buffer, sizeof buffer, "null");
            break;
        default:
            return 1;
    }
    KXValue_SetUnset(out);
    KXValue_MakeString(out, buffer);
    return 0;
}

// The message goes through "%s" in the fallback, so percent signs in it are printed and not read
// as formats.
void ThrowReference(VMExecContext* ctx, const char* message) {
    if (VM_ObjectRuntimeHost().throwReferenceError)
        VM_ObjectRuntimeHost().throwReferenceError(message);
    else
        VM_ReportError(ctx, "%s", message);
}

void ThrowType(VMExecContext* ctx, const char* message) {
    if (VM_ObjectRuntimeHost().throwTypeError)
        VM_ObjectRuntimeHost().throwTypeError(message);
    else
        VM_ReportError(ctx, "%s", message);
}

double FmodRemainder(double a, double k) { return std::fmod(a, k); }

// Replaces the integer value at sp by its remainder for a constant divisor k; the item keeps its
// 16 bytes, so the stack pointer does not move. False means nothing was written and the caller
// must handle the operation, either because the item is no plain integer or because
// ReportedDivisor singles out k. With intK the result keeps the item's kind, otherwise it is a
// real.
bool IntegerRemainderInPlace(uint8_t* sp, double k, bool intK, uint32_t whole, uint64_t magic) {
    const KXValue l = LoadValue(sp);
    if ((l.kind != VALUE_INT32 && l.kind != VALUE_INT64) || ReportedDivisor(k)) return false;
    if (!intK) {
        const double a = l.kind == VALUE_INT32 ? static_cast<double>(l.v32) : static_cast<double>(l.v64);
        StoreReal(sp, RemainderByConstant(a, k, whole, magic));
        return true;
    }
    // An int32 K is whole, and |K| is at most 2^31.
    KXValue v;
    v.v64 = 0;
    v.flags = 0;
    v.kind = l.kind;
    if (l.kind == VALUE_INT32) {
        v.v32 = Int32RemainderByConstant(l.v32, whole, magic);
    } else {
        const auto divisor = static_cast<int64_t>(k);
        // INT64_MIN % -1 overflows, which is undefined and traps on some processors; every
        // remainder by -1 is 0 anyway. Otherwise the sign follows the dividend: -7 by 3 gives -1.
        v.v64 = divisor == -1 ? 0 : l.v64 % divisor;
    }
    StoreValue(sp, v);
    return true;
}

// The stack grows downwards, so the caller must go on with the returned pointer.
uint8_t* PushRealValue(uint8_t* sp, double d) {
    sp -= 16;
    StoreReal(sp, d);
    return sp;
}
