// Bitwise and shift instructions: and, or, xor, shl, shr.
#include <cmath>
#include <cstdint>

#include "vm/errors.h"
#include "vm/typed_operands.h"

using namespace vmop;

namespace {

enum class Bit { And, Or, Xor, Shl, Shr };

const OperandMessages kAndMsgs{"DoAnd :1: ",
                               "DoAnd :2: ",
                               "Malformed variable",
                               "DoAnd :: Execution Engine - Cannot operate on string type",
                               nullptr,
                               "DoAnd :: Execution Error"};
const OperandMessages kOrMsgs{"DoOr :1: ",
                              "DoOr :2: ",
                              "Malformed variable",
                              "DoOr :: Execution Engine - Cannot operate on string type",
                              nullptr,
                              "DoOr :: Execution Error"};
const OperandMessages kXorMsgs{"DoXor :1: ",
                               "DoXor :2: ",
                               "Malformed variable",
                               "DoXor :: Execution Engine - Cannot operate on string type",
                               nullptr,
                               "DoXor :: Execution Error"};
const OperandMessages kShlMsgs{"DoShl :: ",
                               "DoShl :2: ",
                               "Malformed variable",
                               "DoShl :: Execution Engine - Cannot operate on string type",
                               nullptr,
                               "DoShl :: Execution Error"};
const OperandMessages kShrMsgs{"DoShr :1: ",
                               "DoShr :2: ",
                               "Malformed variable",
                               "DoShr :: Execution Engine - Cannot operate on string type",
                               nullptr,
                               "DoShr :: Execution Error"};

inline bool BitwiseIsNum(uint32_t t) { return t == kEffD || t == kEffI32 || t == kEffI64; }
inline int64_t As64(const Operand& o) { return o.eff == kEffD ? TruncToInt64(o.d) : o.i; }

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
            out.d = static_cast<double>(Apply(op, As64(L), As64(R)));
        } else if (lt == kEffI64 || rt == kEffI64) {
            out.type = kEffI64;
            out.i = Apply(op, L.i, R.i);
        } else {
            out.type = kEffI32;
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
    if (op != Bit::Xor && ((lt == kEffB && rt == kEffD) || (lt == kEffD && rt == kEffB))) {
        const Operand& b = lt == kEffB ? L : R;
        const Operand& d = lt == kEffB ? R : L;
        int64_t bv = op == Bit::And ? static_cast<int64_t>(static_cast<int32_t>(b.i)) : (b.i == 1 ? 1 : 0);
        out.type = kEffD;
        out.d = static_cast<double>(Apply(op, bv, TruncToInt64(d.d)));
        return true;
    }
    return false;
}

bool ComputeShift(Bit op, bool unsignedShift, const Operand& L, const Operand& R, Result& out) {
    const uint32_t lt = L.eff, rt = R.eff;
    if (!BitwiseIsNum(lt) || !BitwiseIsNum(rt)) return false;
    uint32_t count = rt == kEffD ? static_cast<uint32_t>(TruncToInt64(R.d)) : static_cast<uint32_t>(R.i);
    if (lt == kEffI32 && (rt == kEffI32 || rt == kEffD)) {
        uint32_t c = count & 31;
        int32_t v = static_cast<int32_t>(L.i);
        int32_t r = op == Bit::Shl ? static_cast<int32_t>(static_cast<uint32_t>(v) << c) : (v >> c);
        if (op == Bit::Shr && unsignedShift) r = static_cast<int32_t>(static_cast<uint32_t>(r) & 0x7FFFFFFFu);
        if (rt == kEffI32) {
            out.type = kEffI32;
            out.i = r;
        } else {
            out.type = kEffD;
            out.d = op == Bit::Shr ? static_cast<double>(static_cast<uint32_t>(r)) : static_cast<double>(r);
        }
        return true;
    }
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
        out.type = kEffI64;
        out.i = r;
    }
    return true;
}

uint8_t* BitwiseTyped(Bit op, const OperandMessages& m, uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    return RunTypedMode(word, sp, ctx, m, "", [&](const Operand& L, const Operand& R, Result& out, bool*) {
        return (op == Bit::Shl || op == Bit::Shr) ? ComputeShift(op, (word & 0x8000) != 0, L, R, out)
                                                  : ComputeLogic(op, L, R, out);
    });
}

uint8_t* ObjectMode(Bit op, uint32_t word, uint8_t* sp, VMExecContext* ctx, const char* leftUnset,
                    const char* rightUnset, const char* leftConv, const char* rightConv) {
    ObjectOperands o(word, sp);
    if (!o.BothSet(ctx, leftUnset, rightUnset)) return o.end;
    const bool unsignedShift = op == Bit::Shr && (word & 0x8000);
    int32_t a = 0, b = 0;
    uint32_t ua = 0, ub = 0;
    int rc = unsignedShift ? ObjToUint32(&o.left, &ua) : ObjToInt32(&o.left, &a);
    if (rc) {
        if (rc == 1) ThrowType(ctx, leftConv);
        return o.end;
    }
    rc = op == Bit::Shr ? ObjToUint32(&o.right, &ub) : ObjToInt32(&o.right, &b);
    if (rc) {
        if (rc == 1) ThrowType(ctx, rightConv);
        return o.end;
    }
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
            v = static_cast<int32_t>(static_cast<uint32_t>(a) << (b & 31));
            break;
        default:
            v = unsignedShift ? static_cast<double>(ua >> (b & 31)) : static_cast<double>(a >> (b & 31));
            break;
    }
    return PushRealValue(o.end, v);
}

}  // namespace

VM_HANDLER(DoAnd) {
    (void)operand;
    if (CmpOf(word) != 0)
        return ObjectMode(Bit::And, word, sp, ctx, "could not find variable before '&'",
                          "could not find variable after '&'", "DoAnd - could not convert lhs expr to a number",
                          "DoAnd - could not convert rhs expr to a number");
    return BitwiseTyped(Bit::And, kAndMsgs, word, sp, ctx);
}

VM_HANDLER(DoOr) {
    (void)operand;
    if (CmpOf(word) != 0)
        return ObjectMode(Bit::Or, word, sp, ctx, "could not find variable before '|'",
                          "could not find variable after '|'", "DoOr - could not convert lhs expr to a number",
                          "DoOr - could not convert rhs expr to a number");
    return BitwiseTyped(Bit::Or, kOrMsgs, word, sp, ctx);
}

VM_HANDLER(DoXor) {
    (void)operand;
    if (CmpOf(word) != 0)
        return ObjectMode(Bit::Xor, word, sp, ctx, "could not find variable before '^'",
                          "could not find variable after '^'", "DoXor - could not convert lhs expr to a number",
                          "DoXor - could not convert rhs expr to a number");
    return BitwiseTyped(Bit::Xor, kXorMsgs, word, sp, ctx);
}

VM_HANDLER(DoShl) {
    (void)operand;
    if (CmpOf(word) != 0)
        return ObjectMode(Bit::Shl, word, sp, ctx, "could not find variable before '<<'",
                          "could not find variable after '<<'", "DoShl - could not convert lhs expr to a number",
                          "DoShl - could not convert rhs expr to a number");
    return BitwiseTyped(Bit::Shl, kShlMsgs, word, sp, ctx);
}

VM_HANDLER(DoShr) {
    (void)operand;
    if (CmpOf(word) != 0)
        return ObjectMode(Bit::Shr, word, sp, ctx, "could not find variable before '>>'",
                          "could not find variable after '>>'", "DoShr - could not convert lhs expr to a number",
                          "DoShr - could not convert rhs expr to a number");
    return BitwiseTyped(Bit::Shr, kShrMsgs, word, sp, ctx);
}
