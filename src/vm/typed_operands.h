// Operand decoding shared by the arithmetic, bitwise, comparison and
// conversion instructions (internal).
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/float_int.h"
#include "values/value.h"
#include "vm/errors.h"
#include "vm/loop_inline.h"
#include "vm/vm_internal.h"

// Effective operand types: a typed item's is its type code; kEffX is
// "unsupported".
enum : uint32_t {
    kEffD = vmop::kTypeDouble,
    kEffF = vmop::kTypeFloat,
    kEffI32 = vmop::kTypeInt32,
    kEffI64 = vmop::kTypeInt64,
    kEffB = vmop::kTypeBool,
    kEffS = vmop::kTypeString,
    kEffX = 15
};

struct Operand {
    uint32_t decl = 0;     // declared type code
    uint32_t eff = kEffX;  // effective type
    uint32_t size = 0;     // bytes on the stack
    double d = 0;
    int64_t i = 0;
    RefCountedString* s = nullptr;  // string operand (owned by the item)
    uint32_t handle = 0;            // string item handle
    KXValue var{};                  // variable operand
};

// Message set of one instruction. ":1:" names the right operand, ":2:" the left.
struct OperandMessages {
    const char* rightPrefix;     // e.g. "DoAdd :1: "
    const char* leftPrefix;      // e.g. "DoAdd :2: "
    const char* malformed;       // "Malformed variable" (DoMul: "Variable is malformed")
    const char* stringMessage;   // null: strings stay strings
    const char* stringRightVar;  // message for a right variable holding a text (null: stringMessage)
    const char* unsupported;
};

// A typed item's payload (not a variable's) of type code `type` at p:
// reals (double, float) in d, integers (int32, bool, int64) in i, a text's
// handle and record in handle and s. False, nothing read, for a type code
// no typed item has.
bool LoadTypedItem(uint32_t type, const uint8_t* p, Operand& op);
// The number or text that op.var, of kind `kind`, holds, as the typed
// operand it stands for (eff): a real or bool as a real, an int32, an int64
// or a string. False, nothing set, for any other kind.
bool LoadVariableItem(Operand& op, uint32_t kind);
// Reads an operand of declared type at p. Reports bad variable kinds.
void ReadOperand(uint32_t decl, uint8_t* p, Operand& op, VMExecContext* ctx, const OperandMessages& m, bool right);
// The string policy of the converting instructions: a text that starts like
// a number becomes a double; any other text is reported and stays a string.
void ConvertStringOperand(Operand& op, VMExecContext* ctx, const OperandMessages& m, bool right);
void ReleaseOperand(Operand& op);

inline const char* OperandText(const Operand& op) { return (op.s && op.s->m_Thing) ? op.s->m_Thing : ""; }
inline uint32_t OperandLength(const Operand& op) { return op.s ? op.s->m_size : 0; }

// Typed result of an instruction.
struct Result {
    uint32_t type;  // kEffD, kEffF (a conversion's only), kEffI32, kEffI64, kEffB, kEffS
    double d = 0;
    int64_t i = 0;
    uint32_t handle = 0;  // string result (new record owned by the item)
};

// Writes the result so that it ends where the left operand ended: a 16-byte
// value when either declared operand is a variable, else a typed item (of
// the result's type code).
uint8_t* WriteResult(uint8_t* end, bool asValue, const Result& r);

// The typed-mode frame shared by the arithmetic and bitwise instructions:
// decode right then left, convert strings by the instruction's policy,
// compute(L, R, result, &divZero) -> false for an unsupported pair, release
// the operands and write the result where the left operand ended.
template <typename Compute>
uint8_t* RunTypedMode(uint32_t word, uint8_t* sp, VMExecContext* ctx, const OperandMessages& m,
                      const char* divZeroMessage, Compute compute) {
    Operand R, L;
    ReadOperand(vmop::Type1Of(word), sp, R, ctx, m, true);
    ReadOperand(vmop::Type2Of(word), sp + R.size, L, ctx, m, false);
    ConvertStringOperand(R, ctx, m, true);
    ConvertStringOperand(L, ctx, m, false);
    uint8_t* end = sp + R.size + L.size;
    const bool asValue = L.decl == vmop::kTypeVariable || R.decl == vmop::kTypeVariable;
    Result result{};
    bool divZero = false;
    bool ok = compute(L, R, result, &divZero);
    ReleaseOperand(R);
    ReleaseOperand(L);
    if (!ok) {
        VM_ReportError(ctx, "%s", m.unsupported);
        // Keep the shape that follows: a value when a variable was declared.
        if (!asValue) return end;
        result.type = kEffD;
        result.d = 0;
    }
    if (divZero) VM_ReportError(ctx, "%s", divZeroMessage);
    return WriteResult(end, asValue, result);
}

// Conversions shared by the handlers.
// NaN and out of range: INT32_MIN / INT64_MIN (inline: the run loop
// converts every array index with it).
// On x86-64 the conversion instruction gives exactly that (its "integer
// indefinite"), with no range test before it.
// (Written as the instruction itself: the intrinsic's operand, a vector
// with its upper half zeroed, cost a move the conversion never reads.)
inline int32_t TruncToInt32(double v) {
#if defined(__SSE2__) && defined(__x86_64__)
    int32_t out;
    __asm__("cvttsd2si %1, %0" : "=r"(out) : "xm"(v));
    return out;
#else
    return FloatToInt32(v);
#endif
}
inline int64_t TruncToInt64(double v) { return FloatToInt64(v); }

// Script-object conversions (with fallbacks when no object runtime is
// installed). Return 0 ok, 1 failed, other: exception pending.
int ObjToNumber(const KXValue* v, double* out);
int ObjToInt32(const KXValue* v, int32_t* out);
int ObjToUint32(const KXValue* v, uint32_t* out);
int ObjToBoolean(const KXValue* v, bool* out);
int ObjToPrimitive(const KXValue* v, KXValue* out);
int ObjToString(const KXValue* v, KXValue* out);
// A number's text as ToString gives it (the runtime's and ObjToString's
// own): written into buffer with its terminator; gives its length.
uint32_t ObjNumberText(double number, char (&buffer)[64]);
void ThrowReference(VMExecContext* ctx, const char* message);
void ThrowType(VMExecContext* ctx, const char* message);
// The reports of an object-model operator whose operands are unset or do
// not convert (its left operand's, then its right one's).
struct ObjectMessages {
    const char* leftUnset;
    const char* rightUnset;
    const char* leftConv;
    const char* rightConv;
};
// True for a conversion that gave 0 (done). A conversion that failed (1)
// throws typeError; any other result has its exception pending already.
inline bool Converted(int rc, VMExecContext* ctx, const char* typeError) {
    if (rc == 1) ThrowType(ctx, typeError);
    return rc == 0;
}
// Script-object modes: both operands popped as values, the right one first.
// Releases both when it ends (RAII).
struct ObjectOperands {
    KXValue right, left;
    uint8_t* end;  // stack pointer past both operands
    ObjectOperands(uint32_t word, uint8_t* sp) {
        end = VM_PopAsValue(&right, vmop::Type1Of(word), sp);
        end = VM_PopAsValue(&left, vmop::Type2Of(word), end);
    }
    ~ObjectOperands() {
        KXValue_Release(&right);
        KXValue_Release(&left);
    }
    ObjectOperands(const ObjectOperands&) = delete;
    ObjectOperands& operator=(const ObjectOperands&) = delete;
    // Throws the ReferenceError of an unset operand (left first); false then.
    bool BothSet(VMExecContext* ctx, const ObjectMessages& m) const {
        if (KXValue_Kind(&left) == VALUE_UNSET) {
            ThrowReference(ctx, m.leftUnset);
            return false;
        }
        if (KXValue_Kind(&right) == VALUE_UNSET) {
            ThrowReference(ctx, m.rightUnset);
            return false;
        }
        return true;
    }
    // Both operands by the conversions convert(value, out) (left first);
    // false after the first failure, which throws its message's type error.
    template <class A, class B>
    bool ConvertBoth(VMExecContext* ctx, const ObjectMessages& m, int (*convertLeft)(const KXValue*, A*), A* a,
                     int (*convertRight)(const KXValue*, B*), B* b) const {
        return Converted(convertLeft(&left, a), ctx, m.leftConv) &&
               Converted(convertRight(&right, b), ctx, m.rightConv);
    }
};

// The two operands of an object-model operator when both are plain
// numbers: real, int32 or int64 values, or typed double, int32 or int64
// items (the forms compiled code pushes numbers in), each read as the real
// its number conversion gives. ECMAScript's operators on two numbers need
// no conversion, so the operator decides them without ToPrimitive, copies
// or releases; any other pair (strings, objects, bools, unset) takes the
// general path. `end` is past both operands.
struct PlainNumbers {
    double left = 0, right = 0;
    uint8_t* end = nullptr;
};
inline bool PlainNumberItem(uint32_t type, const uint8_t* p, double* out, uint32_t* size) {
    switch (type) {
        case vmop::kTypeVariable: {
            // (A whole number's value is the real its conversion gives.)
            const KXValue v = LoadValue(p);
            const uint32_t kind = KXValue_Kind(&v);
            if (kind == VALUE_REAL)
                *out = v.val;
            else if (kind == VALUE_INT32)
                *out = v.v32;
            else if (kind == VALUE_INT64)
                *out = static_cast<double>(v.v64);
            else
                return false;
            *size = 16;
            return true;
        }
        case vmop::kTypeDouble:
            *out = Load<double>(p);
            *size = 8;
            return true;
        case vmop::kTypeInt64:
            *out = static_cast<double>(Load<int64_t>(p));
            *size = 8;
            return true;
        case vmop::kTypeInt32:
            *out = Load<int32_t>(p);
            *size = 4;
            return true;
        default:
            return false;
    }
}
inline bool ReadPlainNumbers(uint32_t word, uint8_t* sp, PlainNumbers& n) {
    uint32_t rightSize = 0, leftSize = 0;
    if (!PlainNumberItem(vmop::Type1Of(word), sp, &n.right, &rightSize)) return false;
    if (!PlainNumberItem(vmop::Type2Of(word), sp + rightSize, &n.left, &leftSize)) return false;
    n.end = sp + rightSize + leftSize;
    return true;
}

// An object-model comparison of two plain numbers: ECMAScript's relations
// and equalities on numbers are the processor's (NaN compares false, and
// unequal). False for the kinds that are no such comparison ("in").
inline bool ComparePlainNumbers(uint32_t kind, double a, double b, bool* answer) {
    switch (kind) {
        case vmop::kCmpObjLt:
            *answer = a < b;
            return true;
        case vmop::kCmpObjGt:
            *answer = a > b;
            return true;
        case vmop::kCmpObjLe:
            *answer = a <= b;
            return true;
        case vmop::kCmpObjGe:
            *answer = a >= b;
            return true;
        case vmop::kCmpObjEq:
        case vmop::kCmpObjStrictEq:
            *answer = a == b;
            return true;
        case vmop::kCmpObjNe:
        case vmop::kCmpObjStrictNe:
            *answer = !(a == b);
            return true;
        default:
            return false;
    }
}

// fmod(a, b) of whole operands below 2^53 (counters, indices): the integer
// remainder, exact there, with fmod's sign (the dividend's, -0 for a
// negative dividend's zero). fmod is a long loop in the C library. False,
// nothing written, for any other operands.
inline bool WholeRemainder(double a, double b, double* out) {
    // The commonest pair first, a positive counter or sum and a constant
    // divisor below 2^32: one 32-bit division, with no sign to carry. (A
    // fraction within these bounds fails the general test below as well.)
    if (a > 0 && a < 4294967296.0 && b >= 1 && b < 4294967296.0) {
        const auto ia = static_cast<uint32_t>(a), ib = static_cast<uint32_t>(b);
        if (static_cast<double>(ia) != a || static_cast<double>(ib) != b) return false;
        *out = static_cast<double>(ia % ib);
        return true;
    }
    const double m = std::fabs(a), d = std::fabs(b);
    if (!(m < 9007199254740992.0 && d >= 1 && d < 9007199254740992.0)) return false;
    const auto im = static_cast<uint64_t>(m), id = static_cast<uint64_t>(d);
    if (static_cast<double>(im) != m || static_cast<double>(id) != d) return false;
    // (Most such pairs fit 32 bits, whose division is the cheaper one.)
    const auto r =
        static_cast<double>((im | id) >> 32 == 0 ? static_cast<uint32_t>(im) % static_cast<uint32_t>(id) : im % id);
    *out = std::signbit(a) ? -r : r;
    return true;
}

// ECMAScript's % of two numbers: the sign of the dividend, NaN for an
// infinite dividend or a zero divisor, the dividend itself for an
// infinite divisor or a zero dividend.
inline double ObjectModulo(double a, double b) {
    if (double r; WholeRemainder(a, b, &r)) return r;
    if (std::isnan(a) || std::isnan(b) || std::isinf(a) || b == 0) return NAN;
    if (std::isinf(b) || a == 0) return a;
    return std::fmod(a, b);
}

// What an object-model add, sub, mul, div or mod (its dispatch index)
// gives for two numbers.
inline double ObjectArithmetic(uint32_t dispatch, double a, double b) {
    switch (dispatch) {
        case vmop::kAdd:
            return a + b;
        case vmop::kSub:
            return a - b;
        case vmop::kMul:
            return a * b;
        case vmop::kDiv:
            return a / b;
        default:
            return ObjectModulo(a, b);
    }
}

// The arithmetic of the run loop's general numeric cases (add, sub, mul,
// div by dispatch index): an int32 pair's in 32 bits, wrapping (never a
// division: an int32 pair's is the handler's, whose zero divisor is a
// report), any other pair's in double precision.
inline int32_t Int32Arithmetic(uint32_t dispatch, uint32_t a, uint32_t b) {
    return static_cast<int32_t>(dispatch == vmop::kAdd ? a + b : dispatch == vmop::kSub ? a - b : a * b);
}
// (The four dispatch indexes differ in two bits: the one that parts add and
// sub from mul and div, and the one that parts each pair, so two tests
// decide any of them where a chain of compares took up to three.)
static_assert((vmop::kAdd & 4u) != 0 && (vmop::kSub & 4u) != 0 && (vmop::kMul & 4u) == 0 && (vmop::kDiv & 4u) == 0);
static_assert((vmop::kAdd & 1u) == 0 && (vmop::kSub & 1u) != 0 && (vmop::kMul & 1u) == 0 && (vmop::kDiv & 1u) != 0);
inline double RealArithmetic(uint32_t dispatch, double l, double r) {
    if (dispatch & 4u) return (dispatch & 1u) ? l - r : l + r;
    return (dispatch & 1u) ? l / r : l * r;
}
// The remainder of two numbers as the mod handler takes it when either is a
// real (a whole pair divided as integers, else fmod); false for a divisor
// that handler reports as zero (an int32 0, or a real below 1e-10 in size).
inline bool RealRemainder(double l, double r, double* out) {
    if (std::fabs(r) < 1e-10) return false;
    if (!WholeRemainder(l, r, out)) *out = std::fmod(l, r);
    return true;
}
// A constant divisor K of mod worked out once, when the code is decoded:
// |K| when it is whole and below 2^32 (0 for any other K), and the
// multiplier that gives the remainder of a 32-bit dividend by it with two
// multiplications and no division (ceil(2^64 / |K|), wrapped to 0 for 1).
struct ModDivisor {
    uint32_t whole = 0;
    uint64_t magic = 0;
};
inline ModDivisor PrepareModDivisor(double k) {
    const double d = std::fabs(k);
    ModDivisor m;
    if (!(d >= 1 && d < 4294967296.0) || static_cast<double>(static_cast<uint32_t>(d)) != d) return m;
    m.whole = static_cast<uint32_t>(d);
    m.magic = UINT64_MAX / m.whole + 1;
    return m;
}
// Writes a mod site's divisor fields (fused_fields.h) for its constant K,
// an int32 when `intK`.
inline void SetModDivisor(VMFusedOperands& f, double k, bool intK) {
    const ModDivisor m = PrepareModDivisor(k);
    ModWholeDivisor(f) = m.whole;
    ModMagic(f) = m.magic;
    ModIntDivisor(f) = intK;
}
// n mod the divisor `whole`, for any 32-bit n.
inline uint32_t PreparedRemainder(uint32_t n, uint32_t whole, uint64_t magic) {
    const uint64_t low = magic * n;
    return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * whole) >> 64);
}
// The remainder of an int32 by a whole nonzero int32 K whose divisor is
// prepared (whole = |K|), as the handler's int32 remainder gives it: the
// dividend's sign, and 0 for K = -1.
inline int32_t Int32RemainderByConstant(int32_t n, uint32_t whole, uint64_t magic) {
    const uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    const uint32_t r = PreparedRemainder(m, whole, magic);
    return static_cast<int32_t>(n < 0 ? 0u - r : r);
}
// std::fmod, out of the run loop's line.
double FmodRemainder(double a, double k);
// The handler's remainder of a real by a constant K (never one it reports
// as a zero divisor): a whole dividend above 0 and below 2^32 by K's
// prepared divisor (whole / magic, ModDivisor) when it has one, any other
// as RealRemainder takes it (a zero keeps its sign).
DRAVIK_LOOP_INLINE double RemainderByConstant(double a, double k, uint32_t whole, uint64_t magic) {
    if (whole != 0 && a > 0 && a < 4294967296.0) {
        const auto n = static_cast<uint32_t>(a);
        if (static_cast<double>(n) == a) return static_cast<double>(PreparedRemainder(n, whole, magic));
    }
    double r;
    return WholeRemainder(a, k, &r) ? r : FmodRemainder(a, k);
}
// IntegerRemainderInPlace: RemainderInPlace of an int32 or int64 value.
bool IntegerRemainderInPlace(uint8_t* sp, double k, bool intK, uint32_t whole, uint64_t magic);
// Whether the handler reports K as a zero divisor: an int32 0, or a real
// below 1e-10 in size (whose ModDivisor is never whole).
inline bool ReportedDivisor(double k) { return std::fabs(k) < 1e-10; }
// The value on top of the stack at sp made its remainder by the constant
// K (an int32 when `intK`, else a real), as the mod of a value and K gives
// it: a real's remainder a real; an int32's an int32 by an int32 K (K = -1
// leaves 0), else a real; an int64's an int64 by an int32 K, else a real.
// False, nothing written, for any other value and for a K the handler
// reports.
DRAVIK_LOOP_INLINE bool RemainderInPlace(uint8_t* sp, double k, bool intK, uint32_t whole, uint64_t magic) {
    const KXValue l = LoadValue(sp);
    if (l.kind != VALUE_REAL) return IntegerRemainderInPlace(sp, k, intK, whole, magic);
    if (whole == 0 && ReportedDivisor(k)) return false;
    StoreReal(sp, RemainderByConstant(l.val, k, whole, magic));
    return true;
}

// Pushes a 16-byte real / string value / bool item at sp.
uint8_t* PushRealValue(uint8_t* sp, double d);
