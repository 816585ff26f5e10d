// Arithmetic instructions: add, sub, mul, div, rem, mod.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "vm/string_handles.h"
#include "vm/typed_operands.h"

using namespace vmop;

namespace {

// By dispatch index, so that the object-model arithmetic is ObjectArithmetic's.
enum class Arith : uint32_t { Add = kAdd, Sub = kSub, Mul = kMul, Div = kDiv, Rem = kRem, Mod = kMod };

// An instruction's reports: its typed mode's, its zero divisor's (empty for
// none) and its object mode's (none for rem, which has no object mode).
struct ArithReports {
    OperandMessages typed;
    const char* divZero;
    ObjectMessages object;
};
// Most reports name their instruction, or the operator's word and symbol,
// in one way; add, sub and mul's typed ones are their own.
#define DRAVIK_TYPED_REPORTS(name, stringRightVar)                                                                     \
    {                                                                                                                  \
        name " :1: ", name " :2: ", "Malformed variable", name " :: Execution Engine - Cannot operate on string type", \
            stringRightVar, name " :: Execution Error"                                                                 \
    }
#define DRAVIK_OBJECT_REPORTS(word, symbol)                                             \
    {                                                                                   \
        "could not find lhs variable on " word, "could not find lhs variable on " word, \
            "Could not convert left-hand-side of '" symbol "' operator to a number",    \
            "Could not convert right-hand-side of '" symbol "' operator to a number"    \
    }
// By dispatch index, from mul's on.
const ArithReports kArithReports[] = {
    {{"", "", "Variable is malformed", nullptr, nullptr, "DoMul :: Execution Error"},
     "",
     DRAVIK_OBJECT_REPORTS("multiply", "*")},
    {DRAVIK_TYPED_REPORTS("DoDiv", "DoDiv :1: Execution Engine - Cannot operate on string type"),
     "DoDiv :: Divide by zero", DRAVIK_OBJECT_REPORTS("div", "/")},
    {DRAVIK_TYPED_REPORTS("DoRem", "DoRem :1: Execution Engine - Cannot operate on string type"),
     "DoRem :: Divide by zero",
     {}},
    {DRAVIK_TYPED_REPORTS("DoMod", nullptr), "DoMod :: Divide by zero", DRAVIK_OBJECT_REPORTS("mod", "%")},
    {{"DoAdd :1: ", "DoAdd :2: ", "Malformed variable", nullptr, nullptr, "DoAdd :: Execution Error"},
     "",
     {"could not find variable before '+'", "could not find variable after '+'",
      "Could not convert left-hand-side of add operator to a number # 2",
      "Could not convert right-hand-side of add operator to a number # 2"}},
    {{"DoSub :1: ", "DoSub :2: ", "Malformed variable", "DoSub :: Execution Engine - Cannot operate on string type",
      nullptr, "DoSub:: Execution Error"},
     "",
     {"could not find variable before '-'", "could not find variable after '-'",
      "Could not convert left-hand-side of subtraction operator to a number",
      "Could not convert right-hand-side of subtraction operator to a number"}},
};
#undef DRAVIK_TYPED_REPORTS
#undef DRAVIK_OBJECT_REPORTS
static_assert(kDiv == kMul + 1 && kRem == kMul + 2 && kMod == kMul + 3 && kAdd == kMul + 4 && kSub == kMul + 5 &&
                  std::size(kArithReports) == 6,
              "kArithReports follows the dispatch indexes from mul to sub");
const ArithReports& ReportsOf(Arith op) { return kArithReports[static_cast<uint32_t>(op) - kMul]; }

// Longest string a repetition may build; a bigger request is an error
// rather than a wrapped size or an allocation the process cannot survive.
constexpr uint64_t kMaxRepeatBytes = 1ull << 30;

inline int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
inline int64_t Add64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t Sub64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t Mul64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
inline int64_t Div64(int64_t a, int64_t b) {
    return (b == -1) ? static_cast<int64_t>(0 - static_cast<uint64_t>(a)) : a / b;
}
inline int64_t Mod64(int64_t a, int64_t b) { return (b == -1) ? 0 : a % b; }
inline int32_t Div32(int32_t a, int32_t b) { return (b == -1) ? Wrap32(-static_cast<int64_t>(a)) : a / b; }
inline int32_t Mod32(int32_t a, int32_t b) { return (b == -1) ? 0 : a % b; }

inline bool IsNum(uint32_t t) { return t == kEffD || t == kEffI32 || t == kEffI64; }
inline double AsDouble(const Operand& o) { return o.eff == kEffD ? o.d : static_cast<double>(o.i); }
// Numeric promotion: double, else int64, else int32.
inline uint32_t ArithmeticPromote(uint32_t a, uint32_t b) {
    if (a == kEffD || b == kEffD) return kEffD;
    if (a == kEffI64 || b == kEffI64) return kEffI64;
    return kEffI32;
}

uint32_t Concat(const Operand& l, const Operand& r) {
    uint32_t ll = OperandLength(l), rl = OperandLength(r);
    uint64_t total = static_cast<uint64_t>(ll) + rl;
    RefCountedString* record =
        total < kMemMaxRequest ? RefCountedString::MakeRoom(static_cast<uint32_t>(total)) : nullptr;
    if (record == nullptr || record->m_Thing == nullptr) return vmstr::Adopt(record);
    if (ll) std::memcpy(record->m_Thing, OperandText(l), ll);
    if (rl) std::memcpy(record->m_Thing + ll, OperandText(r), rl);
    return vmstr::Adopt(record);
}

// String repetition: the count (left) times the text (right).
bool Repeat(const Operand& count, const Operand& text, VMExecContext* ctx, uint32_t* handle) {
    int32_t n = count.eff == kEffD ? TruncToInt32(count.d) : static_cast<int32_t>(count.i);
    if (n <= 0 || OperandLength(text) == 0) {
        *handle = vmstr::NewCopy("", 0);
        return true;
    }
    uint64_t length = static_cast<uint64_t>(OperandLength(text)) * static_cast<uint64_t>(n);
    if (length > kMaxRepeatBytes) {
        VM_ReportError(ctx, "DoMul :: string repetition too long (%llu bytes)",
                       static_cast<unsigned long long>(length));
        *handle = 0;
        return false;
    }
    RefCountedString* record = RefCountedString::MakeRoom(static_cast<uint32_t>(length));
    const uint32_t piece = OperandLength(text);
    for (int32_t k = 0; record && record->m_Thing && k < n; ++k)
        std::memcpy(record->m_Thing + static_cast<uint64_t>(k) * piece, OperandText(text), piece);
    *handle = vmstr::Adopt(record);
    return true;
}

// An integer pair's quotient or remainder, in 64 bits when the promoted
// type t is int64, else in 32; a zero divisor gives 0 and is reported.
bool IntegerDivision(uint32_t t, const Operand& L, const Operand& R, int64_t (*wide)(int64_t, int64_t),
                     int32_t (*narrow)(int32_t, int32_t), Result& out, bool* divZero) {
    if (R.i == 0) {
        *divZero = true;
        out.i = 0;
    } else {
        out.i = t == kEffI64 ? wide(L.i, R.i) : narrow(static_cast<int32_t>(L.i), static_cast<int32_t>(R.i));
    }
    return true;
}

// The operation on the effective pair. Returns false for an unsupported pair
// (*divZero set when the divisor was zero).
bool Compute(Arith op, const Operand& L, const Operand& R, VMExecContext* ctx, Result& out, bool* divZero) {
    const uint32_t lt = L.eff, rt = R.eff;
    if (IsNum(lt) && IsNum(rt)) {
        const uint32_t t = ArithmeticPromote(lt, rt);
        out.type = t;
        switch (op) {
            case Arith::Add:
                if (t == kEffD)
                    out.d = AsDouble(L) + AsDouble(R);
                else if (t == kEffI64)
                    out.i = Add64(L.i, R.i);
                else
                    out.i = Wrap32(L.i + R.i);
                return true;
            case Arith::Sub:
                if (t == kEffD)
                    out.d = AsDouble(L) - AsDouble(R);
                else if (t == kEffI64)
                    out.i = Sub64(L.i, R.i);
                else
                    out.i = Wrap32(L.i - R.i);
                return true;
            case Arith::Mul:
                if (t == kEffD)
                    out.d = AsDouble(L) * AsDouble(R);
                else if (t == kEffI64)
                    out.i = Mul64(L.i, R.i);
                else
                    out.i = Wrap32(L.i * R.i);
                return true;
            case Arith::Div:
                if (t == kEffD) {
                    out.d = AsDouble(L) / AsDouble(R);
                    return true;
                }
                return IntegerDivision(t, L, R, Div64, Div32, out, divZero);
            case Arith::Rem: {
                // Integer parts; (int32, double) divides in 32 bits.
                if (lt == kEffI32 && rt == kEffD) {
                    int32_t r = TruncToInt32(R.d);
                    if (r == 0 || std::fabs(R.d) < 1.0) {
                        *divZero = true;
                        out.d = 0;
                        return true;
                    }
                    out.d = Div32(static_cast<int32_t>(L.i), r);
                    return true;
                }
                int64_t l = lt == kEffD ? TruncToInt64(L.d) : L.i;
                int64_t r = rt == kEffD ? TruncToInt64(R.d) : R.i;
                if ((rt == kEffD && std::fabs(R.d) < 1.0) || r == 0) {
                    *divZero = true;
                    out.i = 0;
                    out.d = 0;
                    return true;
                }
                if (t == kEffD)
                    out.d = static_cast<double>(Div64(l, r));
                else if (t == kEffI64)
                    out.i = Div64(l, r);
                else
                    out.i = Div32(static_cast<int32_t>(l), static_cast<int32_t>(r));
                return true;
            }
            case Arith::Mod:
                if (t == kEffD) {
                    double r = AsDouble(R);
                    if ((rt == kEffD && std::fabs(r) < 1e-10) || (rt != kEffD && R.i == 0)) {
                        *divZero = true;
                        out.d = 0;
                        return true;
                    }
                    const double l = AsDouble(L);
                    if (!WholeRemainder(l, r, &out.d)) out.d = std::fmod(l, r);
                    return true;
                }
                return IntegerDivision(t, L, R, Mod64, Mod32, out, divZero);
        }
    }
    if (op == Arith::Add && rt == kEffS) {
        if (lt == kEffS) {
            out.type = kEffS;
            out.handle = Concat(L, R);
            return true;
        }
        if (lt == kEffD) {
            out.type = kEffD;
            out.d = L.d + static_cast<double>(TruncToInt32(String_ToReal(OperandText(R), true)));
            return true;
        }
        if (lt == kEffI32) {
            out.type = kEffI32;
            out.i = Wrap32(L.i + static_cast<int32_t>(String_ToInt64(OperandText(R), true)));
            return true;
        }
        if (lt == kEffI64) {
            out.type = kEffI64;
            out.i = Add64(L.i, String_ToInt64(OperandText(R), true));
            return true;
        }
    }
    if (op == Arith::Mul && rt == kEffS && (lt == kEffD || lt == kEffI32)) {
        out.type = kEffS;
        if (!Repeat(L, R, ctx, &out.handle)) out.handle = 0;  // the empty (null) string
        return true;
    }
    return false;
}

uint8_t* TypedArith(Arith op, uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    return RunTypedMode(word, sp, ctx, ReportsOf(op).typed, ReportsOf(op).divZero,
                        [&](const Operand& L, const Operand& R, Result& out, bool* divZero) {
                            return Compute(op, L, R, ctx, out, divZero);
                        });
}

// ---- script-object modes ---------------------------------------------------------

uint8_t* ObjNumeric(Arith op, uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    const auto dispatch = static_cast<uint32_t>(op);
    const ObjectMessages& m = ReportsOf(op).object;
    if (PlainNumbers n; ReadPlainNumbers(word, sp, n))
        return PushRealValue(n.end, ObjectArithmetic(dispatch, n.left, n.right));
    ObjectOperands o(word, sp);
    double a, b;
    if (!o.BothSet(ctx, m) || !o.ConvertBoth(ctx, m, ObjToNumber, &a, ObjToNumber, &b)) return o.end;
    return PushRealValue(o.end, ObjectArithmetic(dispatch, a, b));
}

// The text an operand of a string concatenation gives, when it is a
// primitive whose text the runtime's ToString and the fallback agree on: a
// string, a real, an int32, an int64 that a real holds exactly (ToString
// takes its numeric value), a bool, undefined or null. *text points at the
// string's bytes, at a constant, or at buffer. False for every other kind.
bool ConcatPiece(const KXValue& v, char (&buffer)[64], const char** text, uint32_t* length) {
    double number;
    switch (v.kind & KIND_MASK) {
        case VALUE_STRING: {
            const RefCountedString* const s = v.pRefString;
            *text = s && s->m_Thing ? s->m_Thing : "";
            *length = s && s->m_Thing ? s->m_size : 0;
            return true;
        }
        case VALUE_REAL:
            number = v.val;
            break;
        case VALUE_INT32:
            number = v.v32;
            break;
        case VALUE_INT64:
            if (v.v64 < -(int64_t{1} << 53) || v.v64 > (int64_t{1} << 53)) return false;
            number = static_cast<double>(v.v64);
            break;
        case VALUE_BOOL:
            *text = v.val != 0 ? "true" : "false";
            *length = v.val != 0 ? 4 : 5;
            return true;
        case VALUE_UNDEFINED:
            *text = "undefined";
            *length = 9;
            return true;
        case VALUE_NULL:
            *text = "null";
            *length = 4;
            return true;
        default:
            return false;
    }
    *length = ObjNumberText(number, buffer);
    *text = buffer;
    return true;
}

// A string and a primitive (ConcatPiece), either way round: ToPrimitive
// leaves each as it is and ToString gives its text, so the result is the
// two texts joined, built at once without the conversions' copies. False
// (nothing done) for other operands, or when the joined text would not
// fit a string's length.
bool ConcatPrimitives(const KXValue& l, const KXValue& r, KXValue* out) {
    if ((l.kind & KIND_MASK) != VALUE_STRING && (r.kind & KIND_MASK) != VALUE_STRING) return false;
    char lb[64], rb[64];
    const char *lt, *rt;
    uint32_t ll, rl;
    if (!ConcatPiece(l, lb, &lt, &ll) || !ConcatPiece(r, rb, &rt, &rl)) return false;
    const uint64_t total = static_cast<uint64_t>(ll) + rl;
    if (total >= 0x7FFFFFFFu) return false;
    RefCountedString* record = RefCountedString::MakeRoom(static_cast<uint32_t>(total));
    if (record == nullptr || record->m_Thing == nullptr) {
        RefCountedString_Release(record);
        return false;
    }
    if (ll) std::memcpy(record->m_Thing, lt, ll);
    if (rl) std::memcpy(record->m_Thing + ll, rt, rl);
    out->v64 = 0;
    out->pRefString = record;
    out->flags = 0;
    out->kind = VALUE_STRING;
    return true;
}

uint8_t* ObjAdd(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    if (PlainNumbers n; ReadPlainNumbers(word, sp, n)) return PushRealValue(n.end, n.left + n.right);
    static constexpr ObjectMessages kPrimitive{"could not find variable before '+' operator",
                                               "could not find variable after '+' operator",
                                               "Could not convert left-hand-side of add operator to a primitive",
                                               "Could not convert right-hand-side of add operator to a primitive"};
    ObjectOperands o(word, sp);
    if (!o.BothSet(ctx, kPrimitive)) return o.end;
    if (KXValue joined; ConcatPrimitives(o.left, o.right, &joined)) {
        uint8_t* p = o.end - 16;
        StoreValue(p, joined);
        return p;
    }
    struct Temps {
        KXValue lp, rp, ls, rs;
        Temps() {
            KXValue_SetUnset(&lp);
            KXValue_SetUnset(&rp);
            KXValue_SetUnset(&ls);
            KXValue_SetUnset(&rs);
        }
        ~Temps() {
            KXValue_Release(&lp);
            KXValue_Release(&rp);
            KXValue_Release(&ls);
            KXValue_Release(&rs);
        }
    } t;
    if (!o.ConvertBoth(ctx, kPrimitive, ObjToPrimitive, &t.lp, ObjToPrimitive, &t.rp)) return o.end;
    if (KXValue_Kind(&t.lp) == VALUE_STRING || KXValue_Kind(&t.rp) == VALUE_STRING) {
        if (ObjToString(&t.lp, &t.ls) != 0 || ObjToString(&t.rp, &t.rs) != 0) return o.end;
        Operand a, b;
        a.s = t.ls.pRefString;
        b.s = t.rs.pRefString;
        KXValue v;
        v.v64 = 0;
        v.pRefString = vmstr::Take(Concat(a, b));
        v.flags = 0;
        v.kind = VALUE_STRING;
        uint8_t* p = o.end - 16;
        StoreValue(p, v);
        return p;
    }
    double a, b;
    if (!Converted(ObjToNumber(&t.lp, &a), ctx, "Could not convert left-hand-side of add operator to a number") ||
        !Converted(ObjToNumber(&t.rp, &b), ctx, "Could not convert right-hand-side of add operator to a number"))
        return o.end;
    return PushRealValue(o.end, a + b);
}

// The fast paths the hot forms share: two reals in variables, and where
// `withInt32`, a real variable under an int32. False: nothing done.
template <class Op>
bool RealPairFast(uint32_t word, uint8_t*& sp, Op op, bool withInt32) {
    const uint32_t pair = TypeByteOf(word);
    if (pair == kPairVV) {
        const KXValue r = LoadValue(sp), l = LoadValue(sp + 16);
        if (r.kind != VALUE_REAL || l.kind != VALUE_REAL) return false;
        sp += 16;
        StoreReal(sp, op(l.val, r.val));
        return true;
    }
    if (withInt32 && pair == kPairIV) {
        const KXValue l = LoadValue(sp + 4);
        if (l.kind != VALUE_REAL) return false;
        const double r = Load<int32_t>(sp);
        sp += 4;
        StoreReal(sp, op(l.val, r));
        return true;
    }
    return false;
}

}  // namespace

namespace {

// The commonest classic mod, a real value mod a number (i mod 1000 with i
// a real): a real result, as the general path computes it. False, nothing
// done, for other operands and for a divisor the general path reports.
bool RealValueMod(uint32_t word, uint8_t*& sp) {
    if (vmop::Type2Of(word) != vmop::kTypeVariable) return false;
    PlainNumbers n;
    if (!ReadPlainNumbers(word, sp, n)) return false;
    const KXValue left = LoadValue(n.end - 16);
    if (KXValue_Kind(&left) != VALUE_REAL) return false;
    const bool realDivisor =
        vmop::Type1Of(word) == vmop::kTypeDouble || (vmop::Type1Of(word) == vmop::kTypeVariable &&
                                                     KXValue_Kind(reinterpret_cast<const KXValue*>(sp)) == VALUE_REAL);
    if (realDivisor ? std::fabs(n.right) < 1e-10 : n.right == 0) return false;
    double r;
    if (!WholeRemainder(n.left, n.right, &r)) r = std::fmod(n.left, n.right);
    sp = PushRealValue(n.end, r);
    return true;
}

}  // namespace

namespace {

// One instruction's handler: its object modes (add's two, rem none), the
// fast paths of the common real forms, else the typed mode.
template <Arith kOp>
uint8_t* Arithmetic(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    const uint32_t mode = CmpOf(word);
    if constexpr (kOp == Arith::Add) {
        if (mode == 1) return ObjAdd(word, sp, ctx);
        if (mode == 2) return ObjNumeric(kOp, word, sp, ctx);
    } else if constexpr (kOp != Arith::Rem) {
        if (mode == 1) return ObjNumeric(kOp, word, sp, ctx);
    }
    if constexpr (kOp == Arith::Add || kOp == Arith::Sub || kOp == Arith::Mul) {
        auto op = [](double l, double r) { return RealArithmetic(static_cast<uint32_t>(kOp), l, r); };
        if (RealPairFast(word, sp, op, kOp != Arith::Mul)) return sp;
    }
    if constexpr (kOp == Arith::Add) {
        if (TypeByteOf(word) == kPairDD) {
            Store(sp + 8, Load<double>(sp + 8) + Load<double>(sp));
            return sp + 8;
        }
    }
    if constexpr (kOp == Arith::Mod) {
        if (RealValueMod(word, sp)) return sp;
    }
    return TypedArith(kOp, word, sp, ctx);
}

}  // namespace

VM_HANDLER_CALLING(DoAdd, Arithmetic<Arith::Add>(word, sp, ctx))
VM_HANDLER_CALLING(DoSub, Arithmetic<Arith::Sub>(word, sp, ctx))
VM_HANDLER_CALLING(DoMul, Arithmetic<Arith::Mul>(word, sp, ctx))
VM_HANDLER_CALLING(DoDiv, Arithmetic<Arith::Div>(word, sp, ctx))
VM_HANDLER_CALLING(DoRem, Arithmetic<Arith::Rem>(word, sp, ctx))
VM_HANDLER_CALLING(DoMod, Arithmetic<Arith::Mod>(word, sp, ctx))
