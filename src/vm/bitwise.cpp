// Bitwise and shift instructions: and, or, xor, shl, shr.
#include <cmath>
#include <cstdint>

#include "vm/errors.h"
#include "vm/typed_operands.h"

using namespace vmop;

namespace {

// Runs and, or, xor and the two shifts on a pair of stack operands. A nonzero CmpOf(word) converts
// both operands to 32-bit integers and pushes a real; zero takes the typed route, where the
// operands' effective types pick the width of the work and the type of the result. On that route a
// compute function fills in a Result and returns true, or returns false for a pair of types it
// does not support. Both routes take their error texts from one table, indexed by the operation.
enum class Bit { And, Or, Xor, Shl, Shr };  // kBitwiseReports' order

// An instruction's reports, typed and object mode. Every one names the
// instruction and its operator's symbol the same way (but shl's first
// operand's prefix, its own).
struct BitwiseReports {
    OperandMessages typed;
    ObjectMessages object;
};
#define DRAVIK_BITWISE_REPORTS(name, symbol, rightPrefix)                                                          \
    BitwiseReports {                                                                                               \
        {rightPrefix,                                                                                              \
         name " :2: ",                                                                                             \
         "Malformed variable",                                                                                     \
         name " :: Execution Engine - Cannot operate on string type",                                              \
         nullptr,                                                                                                  \
         name " :: Execution Error"},                                                                              \
        {                                                                                                          \
            "could not find variable before '" symbol "'", "could not find variable after '" symbol "'",           \
                name " - could not convert lhs expr to a number", name " - could not convert rhs expr to a number" \
        }                                                                                                          \
    }
// Indexed by casting Bit to int, and no assertion ties the two together, so a new enumerator needs
// its row at the same position.
const BitwiseReports kBitwiseReports[] = {
    DRAVIK_BITWISE_REPORTS("DoAnd", "&", "DoAnd :1: "),  DRAVIK_BITWISE_REPORTS("DoOr", "|", "DoOr :1: "),
    DRAVIK_BITWISE_REPORTS("DoXor", "^", "DoXor :1: "),  DRAVIK_BITWISE_REPORTS("DoShl", "<<", "DoShl :: "),
    DRAVIK_BITWISE_REPORTS("DoShr", ">>", "DoShr :1: "),
};
#undef DRAVIK_BITWISE_REPORTS

// Bools and strings are left out: ComputeLogic handles bools in branches of its own, and
// ComputeShift refuses both.
inline bool BitwiseIsNum(uint32_t t) { return t == kEffD || t == kEffI32 || t == kEffI64; }
inline int64_t As64(const Operand& o) { return o.eff == kEffD ? TruncToInt64(o.d) : o.i; }

// The default case serves xor alone, since BitwiseTyped sends both shifts to ComputeShift.
int64_t Apply(Bit op, int64_t a, int64_t b) {
    switch (op) {
        case Bit::And:
            return a & b;
        case Bit::Or:
            return a | b;
        default:
            return a ^ b;
    }
}

bool ComputeLogic(Bit op, const Operand& L, const Operand& R, Result& out) {
    const uint32_t lt = L.eff, rt = R.eff;
    if (BitwiseIsNum(lt) && BitwiseIsNum(rt)) {
        if (lt == kEffD || rt == kEffD) {
            out.type = kEffD;
            // Doubles lose their fraction before the operation: 5.7 & 3 becomes 5 & 3, giving 1.0.
            out.d = static_cast<double>(Apply(op, As64(L), As64(R)));
        } else if (lt == kEffI64 || rt == kEffI64) {
            out.type = kEffI64;
            out.i = Apply(op, L.i, R.i);
        } else {
            out.type = kEffI32;
            // Narrowing afterwards loses nothing, because each low bit of and, or and xor depends
            // only on the same bit of the operands.
            out.i = static_cast<int32_t>(Apply(op, L.i, R.i));
        }
        return true;
    }
    if (lt == kEffB && rt == kEffB) {
        out.type = kEffB;
        bool a = L.i != 0, b = R.i != 0;
        out.i = op == Bit::And ? (a && b) : op == Bit::Or ? (a || b) : (a != b);
        return true;
    }
    // A bool with a double works for and and or, in either order; xor on that pair is unsupported,
    // as is a bool with an integer.
    if (op != Bit::Xor && ((lt == kEffB && rt == kEffD) || (lt == kEffD && rt == kEffB))) {
        const Operand& b = lt == kEffB ? L : R;
        const Operand& d = lt == kEffB ? R : L;
        // And uses the bool's stored number, while or counts only an exact 1 as set. A stored 3
        // with 6.0 gives 3 & 6 = 2, but 0 | 6 = 6.
        int64_t bv = op == Bit::And ? static_cast<int64_t>(static_cast<int32_t>(b.i)) : (b.i == 1 ? 1 : 0);
        out.type = kEffD;
        out.d = static_cast<double>(Apply(op, bv, TruncToInt64(d.d)));
        return true;
    }
    return false;
}

// An int32 shifted by an int32 or a double stays in 32 bits. Every other numeric pair, an int32
// shifted by an int64 included, works in 64 bits.
bool ComputeShift(Bit op, bool unsignedShift, const Operand& L, const Operand& R, Result& out) {
    const uint32_t lt = L.eff, rt = R.eff;
    if (!BitwiseIsNum(lt) || !BitwiseIsNum(rt)) return false;
    uint32_t count = rt == kEffD ? static_cast<uint32_t>(TruncToInt64(R.d)) : static_cast<uint32_t>(R.i);
    if (lt == kEffI32 && (rt == kEffI32 || rt == kEffD)) {
        // The count wraps at 32, so 33 shifts by 1 and -1 shifts by 31.
        uint32_t c = count & 31;
        int32_t v = static_cast<int32_t>(L.i);
        int32_t r = op == Bit::Shl ? static_cast<int32_t>(static_cast<uint32_t>(v) << c) : (v >> c);
        if (op == Bit::Shr && unsignedShift) r = static_cast<int32_t>(static_cast<uint32_t>(r) & 0x7FFFFFFFu);
        if (rt == kEffI32) {
            out.type = kEffI32;
            out.i = r;
        } else {
            out.type = kEffD;
            // With a double count, a right shift's 32 bits are read as unsigned: -8 >> 1 is -4 for
            // an int32 count, but 4294967292.0 for a count of 1.0.
            out.d = op == Bit::Shr ? static_cast<double>(static_cast<uint32_t>(r)) : static_cast<double>(r);
        }
        return true;
    }
    // Here the count keeps its low byte and does not wrap at 64. C++ leaves shifts of 64 or more
    // undefined, so they are answered directly: a count of 70 gives 0, or -1 when a negative value
    // is shifted right.
    uint32_t c = count & 0xFF;
    int64_t v = As64(L);
    int64_t r;
    if (op == Bit::Shl)
        r = c >= 64 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(v) << c);
    else
        r = c >= 64 ? (v < 0 ? -1 : 0) : (v >> c);
    if (op == Bit::Shr && unsignedShift) r = static_cast<int64_t>(static_cast<uint64_t>(r) & 0x7FFFFFFFFFFFFFFFull);
    if (lt == kEffD || (lt == kEffI64 && rt == kEffD)) {
        out.type = kEffD;
        out.d = op == Bit::Shr ? static_cast<double>(static_cast<uint64_t>(r)) : static_cast<double>(r);
    } else {
        // Reached by int64 with either integer type, and by an int32 shifted by an int64.
        out.type = kEffI64;
        out.i = r;
    }
    return true;
}

uint8_t* BitwiseTyped(Bit op, uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    return RunTypedMode(word, sp, ctx, kBitwiseReports[static_cast<int>(op)].typed, "",
                        [&](const Operand& L, const Operand& R, Result& out, bool*) {
                            // Bit 0x8000 of the instruction word asks for the unsigned shift;
                            // ComputeShift heeds it for shr only.
                            return (op == Bit::Shl || op == Bit::Shr)
                                       ? ComputeShift(op, (word & 0x8000) != 0, L, R, out)
                                       : ComputeLogic(op, L, R, out);
                        });
}

uint8_t* ObjectMode(Bit op, uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    const ObjectMessages& m = kBitwiseReports[static_cast<int>(op)].object;
    ObjectOperands o(word, sp);
    // Each failure leaves through o.end with no result pushed.
    if (!o.BothSet(ctx, m)) return o.end;
    const bool unsignedShift = op == Bit::Shr && (word & 0x8000);
    int32_t a = 0, b = 0;
    uint32_t ua = 0, ub = 0;
    // Signedness is settled by the conversion: the unsigned shift needs its left side as uint32 so
    // that zeros enter from the top, while the signed one needs int32 to carry the sign down.
    const bool converted = unsignedShift    ? o.ConvertBoth(ctx, m, ObjToUint32, &ua, ObjToUint32, &ub)
                           : op == Bit::Shr ? o.ConvertBoth(ctx, m, ObjToInt32, &a, ObjToUint32, &ub)
                                            : o.ConvertBoth(ctx, m, ObjToInt32, &a, ObjToInt32, &b);
    if (!converted) return o.end;
    // Both forms of shr convert their count into ub, but the switch reads b.
    if (op == Bit::Shr) b = static_cast<int32_t>(ub);
    double v;
    switch (op) {
        case Bit::And:
            v = a & b;
            break;
        case Bit::Or:
            v = a | b;
            break;
        case Bit::Xor:
            v = a ^ b;
            break;
        case Bit::Shl:
            // Shifting as unsigned avoids signed overflow; the cast back makes 1 << 31 come out as
            // -2147483648.
            v = static_cast<int32_t>(static_cast<uint32_t>(a) << (b & 31));
            break;
        default:
            // For -8 shifted by 1, the unsigned form gives 2147483644 and the signed form -4.
            v = unsignedShift ? static_cast<double>(ua >> (b & 31)) : static_cast<double>(a >> (b & 31));
            break;
    }
    return PushRealValue(o.end, v);
}

uint8_t* Bitwise(Bit op, uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    return CmpOf(word) != 0 ? ObjectMode(op, word, sp, ctx) : BitwiseTyped(op, word, sp, ctx);
}

}  // namespace

VM_HANDLER_CALLING(DoAnd, Bitwise(Bit::And, word, sp, ctx))
VM_HANDLER_CALLING(DoOr, Bitwise(Bit::Or, word, sp, ctx))
VM_HANDLER_CALLING(DoXor, Bitwise(Bit::Xor, word, sp, ctx))
VM_HANDLER_CALLING(DoShl, Bitwise(Bit::Shl, word, sp, ctx))
VM_HANDLER_CALLING(DoShr, Bitwise(Bit::Shr, word, sp, ctx))
