// conv, neg, not and cmp.
#include <cinttypes>
#include <cstdarg>
#include <type_traits>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/memory_manager.h"
#include "values/getters.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "values/object_base.h"
#include "vm/vm_hosts.h"
#include "vm/errors.h"
#include "vm/string_handles.h"
#include "vm/run_loop_objects.h"
#include "vm/typed_operands.h"

using namespace vmop;

namespace {

// Carries out conversion, negation, complement and comparison on the VM's operand stack, which
// grows downward: a handler takes operands at sp and returns the new top. The instruction word
// gives the operand types and a mode; object modes go to ConvObjectMode, UnaryObject or
// ObjectCompare, the rest to typed code. Typed conv classifies its source and writes it as the
// destination type, while typed cmp reduces both operands to one difference that Decide judges.
// References popped by these paths are moved into the result or released once their contents have
// been read. Object paths that throw push no result.
uint32_t TextItem(const char* format, ...) __attribute__((format(printf, 1, 2)));
uint32_t TextItem(const char* format, ...) {
    // Enough for the longest text made here: a 64-bit integer in full takes 20 characters with its
    // sign.
    char buffer[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return vmstr::NewCopy(buffer);
}

// A bool takes a four-byte item, the same size as an int32, holding exactly 0 or 1.
uint8_t* PushBoolItem(uint8_t* p, bool v) { return PushItem<int32_t>(p, v ? 1 : 0); }

// Classifies a variable for conv; returns the source type or 0xFF after a report.
uint32_t ConvClassify(const KXValue& v, VMExecContext* ctx, bool* unset) {
    *unset = false;
    // After a report the answer is kTypeVariable, which sends DoConv on to the getters. An unset
    // variable also raises *unset, and DoConv then returns with the item still in place.
    switch (v.kind) {
        case VALUE_REAL:
        // A variable keeps its bool as a real in val, so it converts like a number: a true
        // variable becomes the text "1", while a typed bool item becomes "true".
        case VALUE_BOOL:
            return kTypeDouble;
        case VALUE_STRING:
            return kTypeString;
        case VALUE_INT32:
            return kTypeInt32;
        case VALUE_INT64:
            return kTypeInt64;
        case VALUE_ARRAY:
            VM_ReportError(ctx, "DoConv :1: illegal array use");
            return kTypeVariable;
        case VALUE_PTR:
            VM_ReportError(ctx, "DoConv :1: illegal pointer use");
            return kTypeVariable;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            VM_ReportError(ctx, "DoConv :1: illegal undefined/null use");
            return kTypeVariable;
        case VALUE_UNSET:
            *unset = true;
            VM_ReportError(ctx, "DoConv :1: Could not find variable");
            return kTypeVariable;
        default:
            VM_ReportError(ctx, "DoConv :1: Malformed variable");
            return kTypeVariable;
    }
}

uint8_t* ConvObjectMode(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    KXValue v;
    uint8_t* p = VM_PopAsValue(&v, Type1Of(word), sp);
    // The operand is already popped, so after the throw the stack is one item shorter and holds no
    // result.
    if (KXValue_Kind(&v) == VALUE_UNSET) {
        ThrowReference(ctx, "could not find lhs variable on conv");
        return p;
    }
    // Bit 0 asks for a boolean; with only bit 1 set the operand becomes a number.
    if (CmpOf(word) & 1) {
        bool b = false;
        int rc = ObjToBoolean(&v, &b);
        KXValue_Release(&v);
        return rc ? p : PushBoolItem(p, b);
    }
    double d = 0;
    const int rc = ObjToNumber(&v, &d);
    // Released before the return code is judged, so the failing path drops the reference too.
    KXValue_Release(&v);
    return Converted(rc, ctx, "DoConv - could not convert expr to a number") ? PushRealValue(p, d) : p;
}

// A number of a numeric type pushed as the destination type: reals
// truncate to the integer types and are true above 0.5, integers above 0;
// texts print reals with %g and integers in full; a variable holds a real,
// or the 64-bit integer itself.
template <class N>
uint8_t* PushNumberAs(uint8_t* p, uint32_t D, N n) {
    constexpr bool kInteger = std::is_integral_v<N>;
    switch (D) {
        case kTypeDouble:
            return PushItem(p, static_cast<double>(n));
        case kTypeFloat:
            return PushItem(p, static_cast<float>(static_cast<double>(n)));
        case kTypeInt32:
            // Integers are cast directly and do not pass through a real. A 64-bit source keeps its
            // low 32 bits: 4294967297 becomes 1.
            if constexpr (kInteger)
                return PushItem(p, static_cast<int32_t>(n));
            else
                return PushItem(p, TruncToInt32(n));
        case kTypeInt64:
            // The direct cast keeps integers beyond 2^53 exact, which a detour through double
            // would round.
            if constexpr (kInteger)
                return PushItem(p, static_cast<int64_t>(n));
            else
                return PushItem(p, TruncToInt64(n));
        // Negative numbers are false in this conversion: -3 and 0.5 both give false, 0.75 and 1
        // give true.
        case kTypeBool:
            if constexpr (kInteger)
                return PushBoolItem(p, n > 0);
            else
                return PushBoolItem(p, n > static_cast<N>(0.5));
        case kTypeString:
            // The branch is chosen at compile time so that each format meets its own argument
            // type. An int32 1234567 prints in full, but the real 1234567.0 prints as 1.23457e+06,
            // because %g keeps six significant digits.
            if constexpr (std::is_same_v<N, int64_t>)
                return PushItem(p, TextItem("%lld", static_cast<long long>(n)));
            else if constexpr (kInteger)
                return PushItem(p, TextItem("%d", n));
            else
                return PushItem(p, TextItem("%g", static_cast<double>(n)));
        default: {
            KXValue out;
            out.flags = 0;
            // A double represents an int32 exactly, so those become reals; a 64-bit integer could
            // lose digits and keeps its own kind.
            if constexpr (std::is_same_v<N, int64_t>) {
                out.v64 = n;
                out.kind = VALUE_INT64;
            } else {
                out.v64 = 0;
                out.val = static_cast<double>(n);
                out.kind = VALUE_REAL;
            }
            return PushItem(p, out);
        }
    }
}

}  // namespace

VM_HANDLER(DoConv) {
    (void)operand;
    const uint32_t mode = CmpOf(word);
    // Either of the two low mode bits selects the object rules; the typed code below sees neither.
    if (mode & 3) return ConvObjectMode(word, sp, ctx);
    uint32_t S = Type1Of(word);
    const uint32_t D = Type2Of(word);
    // Checked before the stack is read, so a refused instruction leaves its operand where it was.
    if (S > kTypeString || D > kTypeString) {
        VM_ReportError(ctx, "DoConv :: Execution Error");
        return sp;
    }
    KXValue var;
    KXValue_SetUnset(&var);
    // Taken from the declared type before S is replaced by the variable's own kind; the pop below
    // must skip the item that is really on the stack.
    uint32_t size = StackItemSize(S);
    double d = 0;
    float f = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint32_t handle = 0;
    switch (S) {
        case kTypeDouble:
            d = Load<double>(sp);
            break;
        case kTypeFloat:
            f = Load<float>(sp);
            break;
        case kTypeInt32:
        case kTypeBool:
            i32 = Load<int32_t>(sp);
            break;
        case kTypeInt64:
            i64 = Load<int64_t>(sp);
            break;
        case kTypeString:
            handle = Load<uint32_t>(sp);
            break;
        case kTypeVariable: {
            var = LoadValue(sp);
            bool unset = false;
            // From here on S is the kind found inside the variable, and only Type1Of(word) still
            // tells that the item was a variable.
            S = ConvClassify(var, ctx, &unset);
            // Returns before the pop: the unset item stays on the stack and nothing is converted.
            if (unset) return sp;
            if (S == kTypeDouble)
                d = var.val;
            else if (S == kTypeInt32)
                i32 = var.v32;
            else if (S == kTypeInt64)
                i64 = var.v64;
            break;
        }
    }
    uint8_t* p = sp + size;
    // String sources convert from text; the reference moves only to string
    // and variable destinations.
    if (S == kTypeString) {
        const char* text = vmstr::Text(handle);
        // For a variable, handle is still 0, so text and record come from the variable itself. A
        // missing record or text reads as empty.
        bool fromVar = Type1Of(word) == kTypeVariable;
        RefCountedString* record = fromVar ? var.pRefString : vmstr::Get(handle);
        if (fromVar) text = (record && record->m_Thing) ? record->m_Thing : "";
        KXValue out;
        Result to{D};
        switch (D) {
            case kTypeDouble:
                to.d = String_ToReal(text, true);
                break;
            case kTypeFloat:
                // to.d is a double, so the cast rounds to float precision before the result is
                // written.
                to.d = static_cast<float>(String_ToReal(text, true));
                break;
            case kTypeInt32:
                to.i = static_cast<int32_t>(String_ToInt64(text, true));
                break;
            case kTypeInt64:
                to.i = String_ToInt64(text, true);
                break;
            case kTypeBool:
                to.i = String_ToBool(text, true) ? 1 : 0;
                break;
            // This case and the next hand the source's reference to the pushed item and return
            // before the release below. Releasing as well would drop a reference that the new item
            // still needs.
            case kTypeString:
                return PushItem<uint32_t>(p, fromVar ? vmstr::Adopt(record) : handle);
            case kTypeVariable:
                out.v64 = 0;
                out.pRefString = fromVar ? record : vmstr::Take(handle);
                out.flags = 0;
                out.kind = VALUE_STRING;
                return PushItem(p, out);
        }
        // The conversions above read text out of the record, so the reference may go only now.
        if (fromVar)
            KXValue_Release(&var);
        else
            vmstr::Release(handle);
        return WriteResult(p, false, to);
    }
    if (S == kTypeVariable) {
        // After a report: the getters convert (and report their own errors).
        Result to{D};
        switch (D) {
            case kTypeDouble:
                to.d = KXGR(&var, 0);
                break;
            case kTypeFloat:
                to.d = KXGF(&var, 0);
                break;
            case kTypeInt32:
                to.i = KXGI32(&var, 0);
                break;
            case kTypeInt64:
                to.i = KXGI64(&var, 0);
                break;
            case kTypeBool:
                to.i = KXGB(&var, 0) ? 1 : 0;
                break;
            case kTypeString: {
                char* pos = nullptr;
                char* start = nullptr;
                int capacity = 0;
                KXValue_AppendText(&pos, &start, &capacity, &var);
                // start can still be null, which becomes an empty text. The buffer itself is
                // temporary and is freed once its text is in the new handle.
                to.handle = vmstr::NewCopy(start ? start : "");
                MemFree(start);
                break;
            }
            // A variable that was already reported stays on the stack as it is, with its
            // reference, so neither a pop nor a release happens here.
            case kTypeVariable:
                VM_ReportError(ctx, "DoConv :: Execution Error");
                return sp;
        }
        KXValue_Release(&var);
        return WriteResult(p, false, to);
    }
    // Numeric and bool sources.
    switch (S) {
        case kTypeDouble:
            return PushNumberAs(p, D, d);
        case kTypeFloat:
            return PushNumberAs(p, D, f);
        // Int32 variables arrive here as well as typed int32 items, since ConvClassify has changed
        // S to match.
        case kTypeInt32:
            return PushNumberAs(p, D, i32);
        case kTypeInt64:
            return PushNumberAs(p, D, i64);
        // Only typed bool items get here, because bool variables were classified as reals. Any
        // nonzero item counts as true, so the results are exactly 1 or 0 whatever the item held.
        case kTypeBool:
            switch (D) {
                case kTypeDouble:
                    return PushItem(p, i32 ? 1.0 : 0.0);
                case kTypeFloat:
                    return PushItem(p, i32 ? 1.0f : 0.0f);
                case kTypeInt32:
                    return PushItem<int32_t>(p, i32 != 0);
                case kTypeInt64:
                    return PushItem<int64_t>(p, i32 != 0);
                case kTypeBool:
                    return PushBoolItem(p, i32 != 0);
                case kTypeString:
                    return PushItem(p, vmstr::NewCopy(i32 ? "true" : "false"));
                default: {
                    KXValue out;
                    out.v64 = 0;
                    out.flags = 0;
                    // Stored as a real under the bool kind, the form in which ConvClassify and
                    // DoConv read it back.
                    out.val = i32 ? 1.0 : 0.0;
                    out.kind = VALUE_BOOL;
                    return PushItem(p, out);
                }
            }
    }
    return sp;
}

// ---- neg and not ---------------------------------------------------------------------

namespace {

// The number a text stands for, or 0 after the instruction's report.
double TextNumber(const char* text, VMExecContext* ctx, const char* message) {
    // The start is tested first so that a text which is no number gets the instruction's own
    // message. The caller goes on with 0, from which not makes -1.
    if (String_IsNumberStart(text)) return String_ToReal(text, true);
    VM_ReportError(ctx, "%s", message);
    return 0;
}

uint8_t* UnaryObject(uint32_t word, uint8_t* sp, VMExecContext* ctx, bool neg) {
    const uint32_t mode = CmpOf(word);
    // Mode 1 negates; other modes return the number unchanged, so neg then only converts its
    // operand to a number. Negating a NaN yields one fixed bit pattern instead of flipping the
    // sign of whichever NaN came in.
    auto negated = [mode](double d) {
        if (mode != 1) return d;
        if (!std::isnan(d)) return -d;
        uint64_t bits = 0x7FFFFFFFFFFFFFFFull;
        std::memcpy(&d, &bits, 8);
        return d;
    };
    // A real value is its own number: negated in place.
    if (neg && Type1Of(word) == kTypeVariable) {
        // A real holds no reference, so the item can be rewritten where it lies without a pop, a
        // release or a push.
        if (const KXValue top = LoadValue(sp); KXValue_Kind(&top) == VALUE_REAL) {
            StoreReal(sp, negated(top.val));
            return sp;
        }
    }
    KXValue v;
    uint8_t* p = VM_PopAsValue(&v, Type1Of(word), sp);
    // Past the pop, v is owned here; each return below goes through this helper so that the
    // reference is dropped once on success and on failure.
    auto done = [&](uint8_t* at) {
        KXValue_Release(&v);
        return at;
    };
    if (neg) {
        if (KXValue_Kind(&v) == VALUE_UNSET) {
            ThrowReference(
                ctx, mode == 1 ? "could not find lhs variable in unary-" : "could not find lhs variable in unary - #2");
            return done(p);
        }
        double d;
        // A failed conversion returns with the operand popped and nothing pushed in its place.
        if (!Converted(ObjToNumber(&v, &d), ctx, "Unary - could not convert expr to a number")) return done(p);
        return done(PushRealValue(p, negated(d)));
    }
    // For not, mode 1 is the logical form with a bool result; the other object mode is the bitwise
    // form further down.
    if (mode == 1) {
        if (KXValue_Kind(&v) == VALUE_UNSET) {
            ThrowReference(ctx, "could not find lhs variable in logical not");
            return done(p);
        }
        bool b;
        int rc = ObjToBoolean(&v, &b);
        if (rc) return done(p);
        return done(PushBoolItem(p, !b));
    }
    if (KXValue_Kind(&v) == VALUE_UNSET) {
        ThrowReference(ctx, "could not find lhs variable in binary not");
        return done(p);
    }
    int32_t i;
    if (!Converted(ObjToInt32(&v, &i), ctx, "Unary ~ could not convert expr to a number")) return done(p);
    // The complement is taken on 32 bits but pushed as a real: an operand of 5 gives -6.0.
    return done(PushRealValue(p, static_cast<double>(~i)));
}

}  // namespace

namespace {

// What neg and not make of each operand kind, and their reports. (A
// pointer or undefined value is not's malformed variable.)
struct NegRules {
    static double Real(double d) { return -d; }
    static float Float(float f) { return -f; }
    // Goes through unsigned arithmetic because the most negative value has no positive
    // counterpart: -2147483648 comes back as itself, without signed overflow.
    static int32_t Int32(int32_t i) { return static_cast<int32_t>(0u - static_cast<uint32_t>(i)); }
    // A true item becomes -1, which conv still reads as true because it tests for nonzero.
    static int32_t Bool(int32_t b) { return Int32(b); }
    static int64_t Int64(int64_t i) { return static_cast<int64_t>(0ull - static_cast<uint64_t>(i)); }
    static constexpr const char* kText = "DoNeg :: Execution Engine - Cannot operate on string type";
    static constexpr const char* kArray = "DoNeg :1: illegal array use";
    static constexpr const char* kPointer = "DoNeg :1: illegal pointer use";
    static constexpr const char* kUndefined = "DoNeg :1: undefined value";
    static constexpr const char* kMalformed = "DoNeg :1: Malformed variable";
};
struct NotRules {
    // Truncates to 64 bits first, so 2.7 becomes 2 and then -3; the float rule does the same on 32
    // bits.
    static double Real(double d) { return static_cast<double>(~TruncToInt64(d)); }
    static float Float(float f) { return static_cast<float>(~TruncToInt32(f)); }
    static int32_t Int32(int32_t i) { return ~i; }
    // Logical, unlike the integer rules: ~1 would be -2, which is nonzero and would still count as
    // true.
    static int32_t Bool(int32_t b) { return b == 0 ? 1 : 0; }
    static int64_t Int64(int64_t i) { return ~i; }
    static constexpr const char* kText = "DoNot :: Execution Engine - Cannot operate on string type";
    static constexpr const char* kArray = "DoNot :: illegal array use";
    static constexpr const char* kPointer = "DoNot :: Malformed variable";
    static constexpr const char* kUndefined = kPointer;
    static constexpr const char* kMalformed = kPointer;
};

// neg or not of the item on top, as its rules make each kind.
template <typename Rules>
uint8_t* UnaryTyped(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    const uint32_t mode = CmpOf(word);
    // Modes 1 and 2 follow the object rules. The template argument says which instruction is
    // running, as both share this code.
    if (mode == 1 || mode == 2) return UnaryObject(word, sp, ctx, std::is_same_v<Rules, NegRules>);
    switch (Type1Of(word)) {
        case kTypeDouble:
            Store(sp, Rules::Real(Load<double>(sp)));
            return sp;
        case kTypeFloat:
            Store(sp, Rules::Float(Load<float>(sp)));
            return sp;
        case kTypeInt32:
            Store(sp, Rules::Int32(Load<int32_t>(sp)));
            return sp;
        case kTypeBool:
            Store(sp, Rules::Bool(Load<int32_t>(sp)));
            return sp;
        case kTypeInt64:
            Store(sp, Rules::Int64(Load<int64_t>(sp)));
            return sp;
        case kTypeString: {
            uint32_t h = Load<uint32_t>(sp);
            double d = TextNumber(vmstr::Text(h), ctx, Rules::kText);
            // The number has been read out of the text by now, so the handle can go.
            vmstr::Release(h);
            // The four-byte handle is replaced by a sixteen-byte variable, so the top moves 12
            // bytes down and the result is a real, not a string.
            uint8_t* p = sp + 4 - 16;
            StoreReal(p, Rules::Real(d));
            return p;
        }
        case kTypeVariable: {
            // Works on a local copy. Real, bool and integer kinds keep their kind and are written
            // back by the StoreValue at the end; the other cases return on their own.
            KXValue v = LoadValue(sp);
            switch (v.kind) {
                case VALUE_REAL:
                case VALUE_BOOL:
                    v.val = Rules::Real(v.val);
                    break;
                case VALUE_INT32:
                    v.v32 = Rules::Int32(v.v32);
                    break;
                case VALUE_INT64:
                    v.v64 = Rules::Int64(v.v64);
                    break;
                case VALUE_STRING: {
                    double d = TextNumber(v.pRefString && v.pRefString->m_Thing ? v.pRefString->m_Thing : "", ctx,
                                          Rules::kText);
                    // Comes after TextNumber, which reads the text through this reference. The new
                    // real then overwrites the item.
                    KXValue_Release(&v);
                    StoreReal(sp, Rules::Real(d));
                    return sp;
                }
                case VALUE_ARRAY:
                    VM_ReportError(ctx, "%s", Rules::kArray);
                    // Consumed like any operand: the array's reference goes.
                    KXValue_Release(&v);
                    StoreReal(sp, 0.0);
                    return sp;
                // From this case on a report leaves the item untouched: the stack keeps its depth
                // and the value keeps whatever it refers to.
                case VALUE_PTR:
                    VM_ReportError(ctx, "%s", Rules::kPointer);
                    return sp;
                case VALUE_UNDEFINED:
                    VM_ReportError(ctx, "%s", Rules::kUndefined);
                    return sp;
                default:
                    VM_ReportError(ctx, "%s", Rules::kMalformed);
                    return sp;
            }
            StoreValue(sp, v);
            return sp;
        }
        default:
            return sp;
    }
}

}  // namespace

VM_HANDLER_CALLING(DoNeg, UnaryTyped<NegRules>(word, sp, ctx))
VM_HANDLER_CALLING(DoNot, UnaryTyped<NotRules>(word, sp, ctx))

// ---- cmp -------------------------------------------------------------------------------

namespace {

// Difference accepts kCmpUndef only on both sides and kCmpBad on neither. Undefined therefore
// equals undefined alone, and a bad operand makes each relation false except not-equal.
enum : uint32_t { kCmpUndef = 5, kCmpBad = 14 };

// A compared operand: its typed operand, compared as type t (a type code,
// kCmpUndef or kCmpBad), a text as its bytes (null: empty).
struct CmpOperand : Operand {
    uint32_t t = kCmpBad;
    const char* text = nullptr;
};

void ReadCmp(uint32_t decl, uint8_t* p, CmpOperand& o, VMExecContext* ctx, bool right) {
    o.decl = decl;
    // DoSet uses this size to find the left operand behind the right one and to pop both.
    o.size = StackItemSize(decl);
    if (decl != kTypeVariable) {
        // A typed item compares as its own type.
        o.t = LoadTypedItem(decl, p, o) ? decl : kCmpBad;
    } else {
        o.var = LoadValue(p);
        const uint32_t kind = KXValue_Kind(&o.var);
        if (LoadVariableItem(o, kind)) {
            o.t = o.eff;
        } else if (kind == VALUE_ARRAY || kind == VALUE_PTR || kind == VALUE_OBJECT) {
            // Same reference, same value: compared by identity.
            o.t = kTypeInt32;
            // Labelled int32, but Difference subtracts the whole 64-bit i, so two addresses that
            // differ only in their upper half still compare as different.
            o.i = static_cast<int64_t>(reinterpret_cast<uintptr_t>(o.var.ptr));
        } else if (kind == VALUE_UNDEFINED) {
            o.t = kCmpUndef;
        } else {
            // t keeps its initial kCmpBad here, so the comparison goes on after the report and
            // finds no matching pair.
            VM_ReportError(ctx, right ? "DoSet :1: Malformed variable" : "DoSet :2: Malformed variable");
        }
    }
    // Points into the operand's string record, so the operand must not be released before the
    // comparison is done.
    if (o.t == kTypeString) o.text = o.s ? o.s->m_Thing : nullptr;
}

inline bool IsIntLike(uint32_t t) { return t == kTypeInt32 || t == kTypeInt64; }

// a - b for two integers, exact in sign: the difference is taken as an
// unsigned magnitude, so that values more than 2^63 apart do not wrap into
// the reverse order.
double IntegerDifference(int64_t a, int64_t b) {
    // With a = 9223372036854775807 and b = -1 the signed difference would overflow; the unsigned
    // one is 2^63 and stays positive.
    if (a >= b) return static_cast<double>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    return -static_cast<double>(static_cast<uint64_t>(b) - static_cast<uint64_t>(a));
}

// Difference of the pair or a string sign; false for pairs no typed kind handles.
bool Difference(const CmpOperand& L, const CmpOperand& R, bool report, double* d, bool* isSign) {
    *isSign = false;
    const uint32_t l = L.t, r = R.t;
    // Only the order of two texts is known, not a distance, so the result is marked as a sign and
    // Decide ignores the epsilon.
    if (l == kTypeString && r == kTypeString) {
        *d = String_CompareSign(L.text, R.text);
        *isSign = true;
        return true;
    }
    if (l == kCmpUndef && r == kCmpUndef) {
        *d = 0;
        return true;
    }
    // The integer side is widened to a double, so integers beyond 2^53 are rounded before the
    // subtraction.
    if ((l == kTypeDouble && (IsIntLike(r) || r == kTypeDouble)) || (r == kTypeDouble && IsIntLike(l))) {
        double a = l == kTypeDouble ? L.d : static_cast<double>(L.i);
        double b = r == kTypeDouble ? R.d : static_cast<double>(R.i);
        *d = a - b;
        return true;
    }
    if (((l == kTypeInt32 || l == kTypeBool) && (r == kTypeInt32 || r == kTypeBool)) ||
        (IsIntLike(l) && r == kTypeInt64) || (l == kTypeInt64 && IsIntLike(r))) {
        *d = IntegerDifference(L.i, R.i);
        return true;
    }
    if ((l == kTypeDouble && r == kTypeBool) || (l == kTypeBool && r == kTypeDouble)) {
        double a = l == kTypeBool ? static_cast<double>(L.i) : L.d;
        double b = r == kTypeBool ? static_cast<double>(R.i) : R.d;
        // The difference is cut to a whole number: 1.5 against true is 0.5, which becomes 0 and
        // counts as equal, while 2.0 against true stays 1. A NaN is passed on for Decide to
        // refuse.
        double diff = a - b;
        *d = std::isnan(diff) ? diff : static_cast<double>(TruncToInt32(diff));
        return true;
    }
    // The text is read as a real to match the number; the pairs with integers below read it as a
    // 64-bit integer and subtract exactly.
    if ((l == kTypeDouble || l == kTypeFloat) && r == kTypeString) {
        *d = L.d - String_ToReal(R.text, report);
        return true;
    }
    if (l == kTypeString && (r == kTypeDouble || r == kTypeFloat)) {
        *d = String_ToReal(L.text, report) - R.d;
        return true;
    }
    if (IsIntLike(l) && r == kTypeString) {
        *d = IntegerDifference(L.i, String_ToInt64(R.text, report));
        return true;
    }
    if (l == kTypeString && IsIntLike(r)) {
        *d = IntegerDifference(String_ToInt64(L.text, report), R.i);
        return true;
    }
    // Both sides are reduced to 0 or 1 first, so the difference is -1, 0 or 1.
    if (l == kTypeBool && r == kTypeString) {
        *d = static_cast<double>((L.i != 0 ? 1 : 0) - (String_ToBool(R.text, report) ? 1 : 0));
        return true;
    }
    if (l == kTypeString && r == kTypeBool) {
        *d = static_cast<double>((String_ToBool(L.text, report) ? 1 : 0) - (R.i != 0 ? 1 : 0));
        return true;
    }
    return false;
}

bool Decide(uint32_t kind, double d, bool isSign, double eps) {
    // A NaN answers false to all six relations, not-equal included.
    if (std::isnan(d)) return false;
    // Zero keeps the signs of string comparisons exact. For numbers with an eps of 0.001, a
    // difference of 0.0005 satisfies equal, less-or-equal and greater-or-equal, but neither less
    // nor greater.
    if (isSign) eps = 0;
    switch (kind) {
        case kCmpLt:
            return isSign ? d < 0 : d < -eps;
        case kCmpLe:
            return d <= eps;
        case kCmpEq:
            return -eps <= d && d <= eps;
        case kCmpNe:
            return d < -eps || d > eps;
        case kCmpGe:
            return d >= -eps;
        case kCmpGt:
            return isSign ? d > 0 : d > eps;
        default:
            return false;
    }
}

uint8_t* ObjectCompare(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    const uint32_t kind = CmpOf(word);
    // This shortcut and the next leave sp alone until they have an answer; if one declines, the
    // general path still finds both operands in place.
    if (PlainNumbers n; ReadPlainNumbers(word, sp, n)) {
        bool answer;
        if (ComparePlainNumbers(kind, n.left, n.right, &answer)) return PushBoolItem(n.end, answer);
    }
    // Two values among objects, null and undefined (a loop's end test
    // against null): compared without conversion or release.
    bool answer;
    // Taken only when both equality hooks are installed and both items are variables, which is why
    // the answer goes at sp + 32, past two sixteen-byte items.
    if (TypeByteOf(word) == kPairVV && VM_ObjectRuntimeHost().strictEquals && VM_ObjectRuntimeHost().abstractEquals &&
        vmobj::CompareObjects(kind, LoadValue(sp + 16), LoadValue(sp), &answer))
        return PushBoolItem(sp + 32, answer);
    KXValue r, l;
    // The right operand lies on top and must be popped first.
    uint8_t* p = VM_PopAsValue(&r, Type1Of(word), sp);
    p = VM_PopAsValue(&l, Type2Of(word), p);
    auto done = [&](uint8_t* at) {
        KXValue_Release(&r);
        KXValue_Release(&l);
        return at;
    };
    const bool lu = KXValue_Kind(&l) == VALUE_UNSET, ru = KXValue_Kind(&r) == VALUE_UNSET;
    const VMObjectRuntimeHost& host = VM_ObjectRuntimeHost();
    if (kind >= kCmpObjLt && kind <= kCmpObjGe) {
        if (lu || ru) {
            ThrowReference(ctx, "could not find lhs variable on assignment");
            return done(p);
        }
        int rel;
        // Only "less than" is ever computed. a > b is asked as b < a, and a <= b as the denial of
        // b < a.
        bool swap = kind == kCmpObjGt || kind == kCmpObjLe;
        if (host.relationalCompare) {
            // The last argument is true just when the operands are passed in their source order.
            rel = swap ? host.relationalCompare(&r, &l, false) : host.relationalCompare(&l, &r, true);
        } else {
            double a = 0, b = 0;
            // Without the hook both sides are compared as numbers, the left converted first. A
            // failed conversion ends the instruction without a result.
            if (ObjToNumber(&l, &a) || ObjToNumber(&r, &b)) return done(p);
            if (swap) std::swap(a, b);
            rel = (std::isnan(a) || std::isnan(b)) ? -1 : (a < b ? 1 : 0);
        }
        // The comparison may have raised a script exception; pushing an answer then would put a
        // stray item on the stack.
        if (g_ScriptException.pending) return done(p);
        // rel is 1 for less, 0 for not less and -1 when a NaN leaves no order. 3 <= 5 asks 5 < 3,
        // gets 0 and is true; with -1 all four relations are false.
        bool result = (kind == kCmpObjLt || kind == kCmpObjGt) ? rel == 1 : rel == 0;
        return done(PushBoolItem(p, result));
    }
    if (kind == kCmpObjEq || kind == kCmpObjNe || kind == kCmpObjStrictEq || kind == kCmpObjStrictNe) {
        // Depends on the numbering: both strict kinds must lie at or above kCmpObjStrictEq and
        // both loose ones below it.
        bool strict = kind >= kCmpObjStrictEq;
        if (lu) {
            ThrowReference(ctx, strict ? "could not find variable before '==='/'!=='"
                                       : "could not find variable before comparison");
            return done(p);
        }
        if (ru) {
            ThrowReference(
                ctx, strict ? "could not find variable after '==='/'!=='" : "could not find variable after comparison");
            return done(p);
        }
        bool eq;
        auto fn = strict ? host.strictEquals : host.abstractEquals;
        if (fn) {
            eq = fn(&l, &r);
        } else {
            double a = 0, b = 0;
            // Without a hook, strict and loose equality are both numeric, and an operand that does
            // not convert makes the pair unequal.
            eq = !ObjToNumber(&l, &a) && !ObjToNumber(&r, &b) && a == b;
        }
        if (g_ScriptException.pending) return done(p);
        return done(PushBoolItem(p, (kind == kCmpObjEq || kind == kCmpObjStrictEq) ? eq : !eq));
    }
    // "in"
    if (lu) {
        ThrowReference(ctx, "could not find variable before 'in'");
        return done(p);
    }
    if (ru) {
        ThrowReference(ctx, "could not find variable after 'in'");
        return done(p);
    }
    if (KXValue_Kind(&r) != VALUE_OBJECT || r.pObj == nullptr) {
        ThrowType(ctx, "right-hand side of in operator must be an object");
        return done(p);
    }
    KXValue key;
    // Gives key a defined state, since it is released on the failing path as well.
    KXValue_SetUnset(&key);
    int rc = ObjToString(&l, &key);
    if (rc) {
        if (rc == 1) ThrowType(ctx, "could not convert left-hand side of in operator to a string");
        KXValue_Release(&key);
        return done(p);
    }
    const char* name = key.pRefString && key.pRefString->m_Thing ? key.pRefString->m_Thing : "";
    bool found = false;
    if (host.hasProperty) {
        found = host.hasProperty(r.pObj, name);
    } else {
        // Walks from the object up its prototype chain and stops at the first level that has the
        // name, so inherited properties count too.
        for (KXObjectBase* o = r.pObj; o && !found; o = o->m_pPrototype) found = o->FindValue(name) != nullptr;
    }
    // name points into key's text, so key has to outlive the lookup.
    KXValue_Release(&key);
    return done(PushBoolItem(p, found));
}

}  // namespace

VM_HANDLER(DoSet) {
    (void)operand;
    const uint32_t kind = CmpOf(word);
    if (kind >= kCmpObjLt) return ObjectCompare(word, sp, ctx);
    // Fast paths: a real variable against a real variable or an int32.
    if (TypeByteOf(word) == kPairVV) {
        // The right operand is on top and the left one sixteen bytes further on.
        KXValue r = LoadValue(sp), l = LoadValue(sp + 16);
        // Two reals hold no references, so nothing needs releasing here. Kind 0 is left to the
        // general path, which answers false.
        if (r.kind == VALUE_REAL && l.kind == VALUE_REAL && kind != 0) {
            return PushBoolItem(sp + 32, Decide(kind, l.val - r.val, false, g_MathEpsilon));
        }
    } else if (TypeByteOf(word) == kPairIV) {
        // The int32 takes four bytes on top of the sixteen-byte variable, hence the pop of 20. A
        // left value of 2.5 against 3 gives a difference of -0.5.
        KXValue l = LoadValue(sp + 4);
        if (l.kind == VALUE_REAL && kind != 0)
            return PushBoolItem(sp + 20, Decide(kind, l.val - Load<int32_t>(sp), false, g_MathEpsilon));
    }
    CmpOperand R, L;
    ReadCmp(Type1Of(word), sp, R, ctx, true);
    ReadCmp(Type2Of(word), sp + R.size, L, ctx, false);
    uint8_t* p = sp + R.size + L.size;
    // Equality tests may meet a text that is no number as a matter of course, so only the ordering
    // relations ask the text conversions to report.
    const bool report = !(kind == kCmpEq || kind == kCmpNe);
    double d = 0;
    bool isSign = false;
    bool result;
    if (kind == 0)
        result = false;
    else if (Difference(L, R, report, &d, &isSign))
        result = Decide(kind, d, isSign, g_MathEpsilon);
    else
        result = kind == kCmpNe;
    // Both operands are released only after the result is known, because Difference reads their
    // texts in place.
    ReleaseOperand(R);
    ReleaseOperand(L);
    return PushBoolItem(p, result);
}
