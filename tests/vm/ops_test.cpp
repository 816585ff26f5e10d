// Typed operators over their operand pairs, and their reports.
#include <cmath>
#include <cstring>
#include <limits>

#include "app/entry.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "vm/typed_operands.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

// An operand as a test row writes it. The type code decides how Push emits it and which field of v
// is read, so the two must agree; the helpers below build matching pairs. Eval releases v, so a
// counted value must come with a reference of its own and a row can be evaluated once.
struct Opnd {
    uint32_t type;  // declared type code
    KXValue v;      // literal (typed) or value (variable)
};

Opnd D(double d) { return {kTypeDouble, Real(d)}; }
Opnd I(int32_t i) { return {kTypeInt32, Int32Value(i)}; }
Opnd L64(int64_t i) { return {kTypeInt64, Int64Value(i)}; }
// The truth is held as 1 or 0 in val, and only the kind word is changed to bool; Push reads it
// back with val != 0.
Opnd B(bool b) {
    KXValue v = Real(b ? 1 : 0);
    v.kind = VALUE_BOOL;
    return {kTypeBool, v};
}
Opnd S(const char* t) { return {kTypeString, StringValue(t)}; }
// The declared type is variable whatever kind v holds, so the operator has to find the kind while
// it runs. This is how rows reach the paths for arrays, pointers, undefined and text held in
// variables.
Opnd Var(KXValue v) { return {kTypeVariable, v}; }

// A new one-element array value each time: each case releases its own.
KXValue OneElementArray() {
    KXValue a{};
    KXValue_SetUnset(&a);
    KXValue one = Real(1);
    // Storing at index 0 turns the unset value into an array that holds the single element 1.
    KXValue_Assign(&a, &one, 0);
    return a;
}

// Each test builds a very small program around one operator, runs it and looks at the returned
// value and the last report.
class OpsTest : public VMTest {
  protected:
    // Emits the instruction that pushes one operand. Typed literals are written into the code
    // itself; a variable has no literal form, so its value is added to args and read back as an
    // argument of the run. The caller must pass the same args to Run.
    void Push(CodeBuilder& b, const Opnd& o, std::vector<KXValue>& args) {
        switch (o.type) {
            case kTypeDouble:
                b.PushDouble(o.v.val);
                break;
            case kTypeInt32:
                b.PushInt32(o.v.v32);
                break;
            case kTypeInt64:
                b.PushInt64(o.v.v64);
                break;
            case kTypeBool:
                b.PushBool(o.v.val != 0);
                break;
            case kTypeString:
                // The text goes through the string table because the instruction takes an entry of
                // it, not the characters.
                b.PushString(AddString(TextOf(o.v)));
                break;
            default:
                // The index is the size of args before the value is added, so it names the slot
                // filled just below. With two variable operands the left becomes argument 0 and
                // the right argument 1.
                b.PushArg(static_cast<int>(args.size()));
                KXValue copy{};
                // The run releases its arguments and Eval releases the operand, so the argument
                // needs a reference of its own; sharing one would release it twice.
                KXValue_CopyInto(&copy, &o.v);
                args.push_back(copy);
                break;
        }
    }
    // Evaluates L op R; the result (of resultType) is widened to a value.
    KXValue Eval(uint8_t opcode, Opnd l, Opnd r, uint32_t resultType, uint32_t mode = 0, uint32_t extraBits = 0) {
        CodeBuilder b;
        std::vector<KXValue> args;
        // The left operand is pushed first and so lies deeper; the right one is on top. The
        // instruction word names them in the opposite order, right type first.
        Push(b, l, args);
        Push(b, r, args);
        // The mode field selects the script-object variants of the arithmetic, and for a
        // comparison it carries the compare kind. extraBits is for flags outside that field, such
        // as 0x8000 for an unsigned shr.
        b.Word(MakeWord(opcode, r.type, l.type, mode << 8) | extraBits);
        // A result declared variable is already a value and needs no conversion. For the others
        // resultType must be the type the operator really leaves, since conv reads the item by it.
        if (resultType != kTypeVariable) b.Conv(resultType, kTypeVariable);
        b.Ret();
        KXValue result = Run(b, args);
        // Safe only after the run, because Push reads the text and the values of both operands
        // while the code is built.
        KXValue_Release(&l.v);
        KXValue_Release(&r.v);
        return result;
    }
};

// One row of the arithmetic table. kind is that of the value after widening, so an int32 result is
// expected as VALUE_REAL, while int64 and bool keep their own kinds.
struct NumCase {
    const char* what;
    uint8_t opcode;
    Opnd l, r;
    uint32_t resultType;
    uint32_t kind;  // expected kind of the widened result
    double expect;  // as real (int64 compared through the double)
    // Bits joined to the instruction word; one shr row sets 0x8000 to have its left operand
    // shifted as unsigned.
    uint32_t extra = 0;
};

// In these rows rem is the whole quotient and mod the remainder. 7.9 rem 2.5 works on 7 and 2 and
// gives 3, while 5.5 mod 2 keeps the fraction and gives 1.5. A mod takes the sign of its left
// operand: -7 mod 3 is -1.
TEST_F(OpsTest, TypedArithmeticAndBitwiseOverTheirPairs) {
    // The answer for the double -8 shifted right by 1. The shift gives -4, which read as an
    // unsigned 64-bit number is 2^64 - 4; doubles near there are 2048 apart, so it rounds to 2^64.
    // The int32 row shifted by a double gives 2^32 - 4, which a double holds exactly.
    const double two64 = 18446744073709551616.0;
    // The shift rows show that the count is cut by the width of the left operand. An int32 uses 33
    // & 31 = 1, so 1 becomes 2. An int64 shifted by 64 is 0, but a count of 256 has low 8 bits of
    // 0 and leaves 1 unchanged.
    std::vector<NumCase> cases = {
        {"int32 add wraps", kOpAdd, I(2147483647), I(1), kTypeInt32, VALUE_REAL, -2147483648.0},
        {"int64 add does not", kOpAdd, L64(2147483647), L64(1), kTypeInt64, VALUE_INT64, 2147483648.0},
        {"double + string truncates", kOpAdd, D(1.5), S("2.7"), kTypeDouble, VALUE_REAL, 3.5},
        {"int32 + string", kOpAdd, I(1), S("41"), kTypeInt32, VALUE_REAL, 42},
        {"int64 var - int32", kOpSub, Var(Int64Value(10)), I(3), kTypeVariable, VALUE_INT64, 7},
        {"sub string on right", kOpSub, D(10), S("+5"), kTypeDouble, VALUE_REAL, 5},
        {"mul mixed", kOpMul, I(6), D(1.5), kTypeDouble, VALUE_REAL, 9},
        {"div int32 truncates", kOpDiv, I(-7), I(2), kTypeInt32, VALUE_REAL, -3},
        {"div double by zero", kOpDiv, D(1), D(0), kTypeDouble, VALUE_REAL, std::numeric_limits<double>::infinity()},
        {"rem doubles", kOpRem, D(7.9), D(2.5), kTypeDouble, VALUE_REAL, 3},
        {"rem least by -1", kOpRem, I(INT32_MIN), I(-1), kTypeInt32, VALUE_REAL, -2147483648.0},
        {"mod int32 sign of dividend", kOpMod, I(-7), I(3), kTypeInt32, VALUE_REAL, -1},
        {"mod doubles", kOpMod, D(5.5), D(2), kTypeDouble, VALUE_REAL, 1.5},
        {"mod least by -1", kOpMod, I(INT32_MIN), I(-1), kTypeInt32, VALUE_REAL, 0},
        {"mod real var by int32", kOpMod, Var(Real(-7.5)), I(2), kTypeVariable, VALUE_REAL, -1.5},
        {"mod whole real var by int32", kOpMod, Var(Real(1234567)), I(1000), kTypeVariable, VALUE_REAL, 567},
        {"mod real var by real var", kOpMod, Var(Real(7)), Var(Real(2.5)), kTypeVariable, VALUE_REAL, 2},
        {"mod real var by int64 var", kOpMod, Var(Real(-9)), Var(Int64Value(4)), kTypeVariable, VALUE_REAL, -1},
        {"and int32", kOpAnd, I(12), I(10), kTypeInt32, VALUE_REAL, 8},
        {"or int32", kOpOr, I(12), I(10), kTypeInt32, VALUE_REAL, 14},
        {"xor int32", kOpXor, I(12), I(10), kTypeInt32, VALUE_REAL, 6},
        {"and doubles", kOpAnd, D(12.9), D(10.2), kTypeDouble, VALUE_REAL, 8},
        {"or truncates toward zero", kOpOr, D(-1.5), D(0), kTypeDouble, VALUE_REAL, -1},
        {"or int64 exact", kOpOr, L64(int64_t{1} << 62), I(1), kTypeInt64, VALUE_INT64,
         static_cast<double>((int64_t{1} << 62) | 1)},
        {"xor bools", kOpXor, B(true), B(true), kTypeBool, VALUE_BOOL, 0},
        {"and bools", kOpAnd, B(true), B(false), kTypeBool, VALUE_BOOL, 0},
        {"or bools", kOpOr, B(false), B(true), kTypeBool, VALUE_BOOL, 1},
        {"and bool double", kOpAnd, B(true), D(3.7), kTypeDouble, VALUE_REAL, 1},
        {"or bool double", kOpOr, B(true), D(4.2), kTypeDouble, VALUE_REAL, 5},
        {"shl int32 count & 31", kOpShl, I(1), I(33), kTypeInt32, VALUE_REAL, 2},
        {"shl int64 by 33", kOpShl, L64(1), I(33), kTypeInt64, VALUE_INT64, 8589934592.0},
        {"shl int64 by 64", kOpShl, L64(1), I(64), kTypeInt64, VALUE_INT64, 0},
        {"shl int64 by 256 reads low 8 bits", kOpShl, L64(1), I(256), kTypeInt64, VALUE_INT64, 1},
        {"shr int32 arithmetic", kOpShr, I(-8), I(1), kTypeInt32, VALUE_REAL, -4},
        {"shr int32 unsigned flag", kOpShr, I(-8), I(1), kTypeInt32, VALUE_REAL, 2147483644.0, 0x8000},
        {"shr double left unsigned read", kOpShr, D(-8), I(1), kTypeDouble, VALUE_REAL, two64},
        {"shr int32 by double", kOpShr, I(-8), D(1), kTypeDouble, VALUE_REAL, 4294967292.0},
        {"shr int64", kOpShr, L64(-(int64_t{1} << 40)), I(4), kTypeInt64, VALUE_INT64, -68719476736.0},
        {"xor string var converts", kOpXor, Var(StringValue("6")), I(3), kTypeVariable, VALUE_REAL, 5},
    };
    for (NumCase& c : cases) {
        SCOPED_TRACE(c.what);
        KXValue r = Eval(c.opcode, c.l, c.r, c.resultType, 0, c.extra);
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(KXValue_Kind(&r), c.kind);
        // An int64 value keeps its number in v64; reals and bools keep theirs in val, so the kind
        // decides which field is read.
        double got = KXValue_Kind(&r) == VALUE_INT64 ? static_cast<double>(r.v64) : r.val;
        EXPECT_EQ(got, c.expect);
        // Clears what a failing row reported, so that it does not fail the rows after it as well.
        ClearErrors();
    }
}

TEST_F(OpsTest, StringConcatenationAndRepetition) {
    KXValue r = Eval(kOpAdd, S("ab"), S("cd"), kTypeString);
    EXPECT_EQ(TextOf(r), "abcd");
    // The stored size counts the characters without a terminator: 2 + 2 = 4.
    EXPECT_EQ(r.pRefString->m_size, 4u);
    KXValue_Release(&r);

    // A string variable holding a null reference is the empty text.
    KXValue nullString{};
    // The payload is zeroed before the kind is set to string, which makes a string value that
    // refers to no text.
    nullString.v64 = 0;
    nullString.flags = 0;
    nullString.kind = VALUE_STRING;
    r = Eval(kOpAdd, S("ab"), Var(nullString), kTypeVariable);
    EXPECT_EQ(TextOf(r), "ab");
    KXValue_Release(&r);

    // The count is truncated, not rounded: 3.9 gives three copies.
    r = Eval(kOpMul, D(3.9), S("ab"), kTypeString);
    EXPECT_EQ(TextOf(r), "ababab");
    KXValue_Release(&r);
    // A count of zero or less gives the empty text and no report, which the check after the loop
    // confirms.
    for (double count : {0.0, -2.0}) {
        r = Eval(kOpMul, D(count), S("ab"), kTypeString);
        EXPECT_EQ(TextOf(r), "");
        KXValue_Release(&r);
    }
    EXPECT_FALSE(HasError());
}

TEST_F(OpsTest, RepetitionWhoseSizeWouldWrapIsAnErrorNotAShortBuffer) {
    // 65536 × 65537 + 1 wraps to 65537 in 32 bits.
    std::string piece(65536, 'x');
    KXValue r = Eval(kOpMul, I(65537), S(piece.c_str()), kTypeString);
    EXPECT_TRUE(HasError());
    // Only the name of the instruction is looked for, so the wording of the report may change
    // without breaking this test.
    EXPECT_NE(LastMessage().find("DoMul"), std::string::npos);
    KXValue_Release(&r);
}

// Messages are compared whole, so spacing and numbering count. Where a report numbers its operand,
// :1: is the right one, on top of the stack, and :2: the left one below it; a plain :: names
// neither. Some instructions leave the number out, as shl does for its right operand.
TEST_F(OpsTest, ReportsOfTypedOperators) {
    struct ErrCase {
        const char* what;
        uint8_t opcode;
        Opnd l, r;
        uint32_t resultType;
        const char* message;
    };
    // Despite its name this value is of kind undefined, and the rows about undefined operands use
    // it. The array rows build a real array with OneElementArray.
    KXValue arrayLike{};
    arrayLike.v64 = 0;
    arrayLike.flags = 0;
    arrayLike.kind = VALUE_UNDEFINED;
    // The address is the variable's own, just to have some address; the rows that use it all
    // expect the kind to be refused.
    KXValue pointer = Real(0);
    pointer.kind = VALUE_PTR;
    pointer.ptr = &pointer;
    KXValue malformed = Real(0);
    malformed.kind = 0x01000000u;  // a kind word with bits above the low 24
    // Two of the zero divisors are not zero as written. rem truncates its operands, so 0.5 becomes
    // 0, and mod takes 1e-11 as zero though it keeps larger fractions. The array rows each create
    // a new array because Eval releases the operand it is given.
    std::vector<ErrCase> cases = {
        {"int32 div by zero", kOpDiv, I(7), I(0), kTypeInt32, "DoDiv :: Divide by zero"},
        {"rem by half", kOpRem, D(7), D(0.5), kTypeDouble, "DoRem :: Divide by zero"},
        {"mod by tiny", kOpMod, D(1), D(1e-11), kTypeDouble, "DoMod :: Divide by zero"},
        {"real var mod int32 zero", kOpMod, Var(Real(5)), I(0), kTypeVariable, "DoMod :: Divide by zero"},
        {"real var mod tiny var", kOpMod, Var(Real(1)), Var(Real(1e-11)), kTypeVariable, "DoMod :: Divide by zero"},
        {"string on the left of add", kOpAdd, S("x"), D(1), kTypeDouble, "DoAdd :: Execution Error"},
        {"sub of a non-number text", kOpSub, D(10), S("abc"), kTypeDouble,
         "DoSub :: Execution Engine - Cannot operate on string type"},
        {"minus point is not a number", kOpSub, D(10), S("-.5"), kTypeDouble,
         "DoSub :: Execution Engine - Cannot operate on string type"},
        {"xor of double and bool", kOpXor, D(1), B(true), kTypeDouble, "DoXor :: Execution Error"},
        {"undefined on the left of sub", kOpSub, Var(arrayLike), D(1), kTypeVariable, "DoSub :2: undefined value"},
        {"array on the left of sub", kOpSub, Var(OneElementArray()), D(1), kTypeVariable,
         "DoSub :2: illegal array use"},
        {"pointer on the right of add", kOpAdd, D(1), Var(pointer), kTypeVariable, "DoAdd :1: illegal pointer use"},
        {"mul names no operand", kOpMul, Var(OneElementArray()), D(2), kTypeVariable, "illegal array use"},
        {"mul of a malformed kind", kOpMul, D(2), Var(malformed), kTypeVariable, "Variable is malformed"},
        {"shl right operand", kOpShl, I(1), Var(OneElementArray()), kTypeVariable, "DoShl :: illegal array use"},
        {"shl left operand", kOpShl, Var(pointer), I(1), kTypeVariable, "DoShl :2: illegal pointer use"},
        {"div by a right text variable", kOpDiv, D(1), Var(StringValue("x")), kTypeVariable,
         "DoDiv :1: Execution Engine - Cannot operate on string type"},
        {"div by a typed text", kOpDiv, D(1), S("x"), kTypeDouble,
         "DoDiv :: Execution Engine - Cannot operate on string type"},
        {"bool in add", kOpAdd, B(true), I(1), kTypeInt32, "DoAdd :: Execution Error"},
        {"bool with int32 in and", kOpAnd, B(true), I(1), kTypeInt32, "DoAnd :: Execution Error"},
        {"bool with int64 in or", kOpOr, L64(1), B(true), kTypeInt64, "DoOr :: Execution Error"},
        {"sub reports its pair without a space", kOpSub, B(true), D(1), kTypeDouble, "DoSub:: Execution Error"},
        // Each instruction's own name in each of its reports.
        {"shr left operand", kOpShr, Var(OneElementArray()), I(1), kTypeVariable, "DoShr :2: illegal array use"},
        {"xor right operand", kOpXor, I(1), Var(pointer), kTypeVariable, "DoXor :1: illegal pointer use"},
        {"or of a malformed kind", kOpOr, D(1), Var(malformed), kTypeVariable, "DoOr :1: Malformed variable"},
        {"rem by a right text variable", kOpRem, D(1), Var(StringValue("x")), kTypeVariable,
         "DoRem :1: Execution Engine - Cannot operate on string type"},
        {"mod of a typed text", kOpMod, S("x"), D(1), kTypeDouble,
         "DoMod :: Execution Engine - Cannot operate on string type"},
        {"undefined on the left of mod", kOpMod, Var(arrayLike), D(1), kTypeVariable, "DoMod :2: undefined value"},
    };
    for (ErrCase& c : cases) {
        SCOPED_TRACE(c.what);
        KXValue r = Eval(c.opcode, c.l, c.r, c.resultType);
        EXPECT_EQ(LastMessage(), c.message);
        KXValue_Release(&r);
        // Without this a row that reported nothing could be judged by the message of the row
        // before it.
        ClearErrors();
    }
}

// Equality and order differ for odd operands. Undefined equals only undefined here and is not less
// than 0, text that is no number equals 0 without a report, and a comparison with NaN is false
// even for "not equal".
TEST_F(OpsTest, ComparisonUsesEpsilonAndItsPairRules) {
    struct CmpCase {
        const char* what;
        uint32_t kind;
        Opnd l, r;
        bool expect;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KXValue undef{};
    KXValue_SetUndefined(&undef);
    // The extreme integers catch a comparison made by subtracting. INT32_MIN - 1 wraps to
    // 2147483647 in 32 bits and would make the smaller number look greater; INT64_MIN - INT64_MAX
    // likewise wraps to 1. The byte 0xC3 is 195 unsigned, above 'z' at 122, but would be -61 as a
    // signed char.
    std::vector<CmpCase> cases = {
        {"0.1+0.2 == 0.3", kCmpEq, D(0.1 + 0.2), D(0.3), true},
        {"1.000001 == 1", kCmpEq, D(1.000001), D(1), true},
        {"1.0001 == 1", kCmpEq, D(1.0001), D(1), false},
        {"0.7 == true", kCmpEq, D(0.7), B(true), true},
        {"1.5 == true", kCmpEq, D(1.5), B(true), true},
        {"0.5 < true", kCmpLt, D(0.5), B(true), false},
        {"abc == 0 silently", kCmpEq, S("abc"), D(0), true},
        {"undefined == undefined", kCmpEq, Var(undef), Var(undef), true},
        {"undefined == 0", kCmpEq, Var(undef), D(0), false},
        {"undefined != 0", kCmpNe, Var(undef), D(0), true},
        {"undefined < 0", kCmpLt, Var(undef), D(0), false},
        {"NaN != 1", kCmpNe, D(nan), D(1), false},
        {"NaN == NaN", kCmpEq, D(nan), D(nan), false},
        {"abc < abd", kCmpLt, S("abc"), S("abd"), true},
        {"prefix is smaller", kCmpLt, S("ab"), S("abc"), true},
        {"bytes compare unsigned", kCmpGt, S("\xc3\xa9"), S("z"), true},
        {"int32 wrap-free compare", kCmpLt, I(INT32_MIN), I(1), true},
        {"int64 vs double", kCmpGe, L64(3), D(2.5), true},
        {"int64 extremes keep their order", kCmpLt, L64(INT64_MIN), L64(INT64_MAX), true},
        {"int64 extremes keep their order >", kCmpGt, L64(INT64_MAX), I(-1), true},
    };
    for (CmpCase& c : cases) {
        SCOPED_TRACE(c.what);
        CodeBuilder b;
        std::vector<KXValue> args;
        // The compare kind travels in Eval's mode argument, and the result is declared bool
        // because set leaves a bool item.
        KXValue r = Eval(kOpSet, c.l, c.r, kTypeBool, c.kind);
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(KXValue_Kind(&r), VALUE_BOOL);
        EXPECT_EQ(r.val != 0, c.expect);
        ClearErrors();
    }
}

// The two pairs lie on either side of the new epsilon. 0.1 + 0.2 misses 0.3 by about 5.5e-17 and
// is still equal; 1.0000000001 is 1e-10 from 1, more than 1e-11, and is not. The second would be
// equal under the epsilon of the test above, where 1.000001 equals 1, so it shows that the new
// setting is used.
TEST_F(OpsTest, ComparisonEpsilonIsReadAtEachComparison) {
    g_MathEpsilon = 1e-11;
    KXValue r = Eval(kOpSet, D(0.1 + 0.2), D(0.3), kTypeBool, kCmpEq);
    EXPECT_EQ(r.val, 1.0);
    r = Eval(kOpSet, D(1.0000000001), D(1), kTypeBool, kCmpEq);
    EXPECT_EQ(r.val, 0.0);
}

// Both arrays hold the same single element, so comparing contents would call them equal; only two
// references to one array may be.
TEST_F(OpsTest, ArraysCompareByIdentity) {
    KXValue a, b;
    KXValue_SetUnset(&a);
    KXValue_SetUnset(&b);
    KXValue one = Real(1);
    KXValue_Assign(&a, &one, 0);
    KXValue_Assign(&b, &one, 0);
    // Eval releases both operands, so each gets a reference of its own. Passing a itself would use
    // up the reference that the second comparison and the release at the end still need.
    auto copy = [](const KXValue& v) {
        KXValue c{};
        KXValue_CopyInto(&c, &v);
        return c;
    };
    KXValue r = Eval(kOpSet, Var(copy(a)), Var(copy(a)), kTypeBool, kCmpEq);
    EXPECT_EQ(r.val, 1.0);
    r = Eval(kOpSet, Var(copy(a)), Var(copy(b)), kTypeBool, kCmpEq);
    EXPECT_EQ(r.val, 0.0);
    KXValue_Release(&a);
    KXValue_Release(&b);
}

TEST_F(OpsTest, AKeyedStoreOrDeleteOnASharedArrayLeavesItsHoldersTheirReferences) {
    // argument0[1] = 7 and delete argument0[1] through a key, while the
    // caller still holds the array: the store may not reach the shared row,
    // and no holder may lose its reference.
    constexpr int32_t kLocal = 100001;
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "store");
        CodeBuilder b;
        // A store takes three items: the value, the key above it and the container on top. A
        // delete has no value to store and starts with the key.
        if (!deleting) b.PushI(7).Conv(kTypeInt32, kTypeVariable);
        b.PushI(1).Conv(kTypeInt32, kTypeVariable).PushArg(0);
        // Both forms use the same pop through a key; the delete differs only in its second type,
        // kTypeDelete.
        b.Word(MakeWord(kOpPop, kTypeVariable, deleting ? kTypeDelete : kTypeVariable, static_cast<uint16_t>(kSelKey)))
            .Raw32(kLocal | kRefSelectorInWord | kRefNoIndex);
        // The delete leaves a value on the stack, which must go before the return value is pushed.
        if (deleting) b.Popz(kTypeVariable);
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
        KXValue array = OneElementArray();
        KXValue one = Real(1);
        // Fills index 1 before the run, so that the store or delete has an existing element to
        // change and damage to the shared array would show.
        KXValue_Assign(&array, &one, 1);
        KXValue kept{};
        // A second holder that outlives the run. The array now has two references, and the run
        // gives back one of them.
        KXValue_CopyInto(&kept, &array);
        // This flag is global, so it is set for the one run and cleared straight after it.
        g_VMBadRefsIgnore = true;
        KXValue result = Run(b, {array});  // the run releases its copy
        g_VMBadRefsIgnore = false;
        EXPECT_FALSE(HasError()) << LastMessage();
        // Stops the test here if the kind is wrong, because the next line reads the array
        // reference out of the value.
        ASSERT_EQ(KXValue_Kind(&kept), VALUE_ARRAY);
        // Exactly one reference must be left, the one in kept. Zero would mean that the run
        // released one too many, and two that it kept one.
        EXPECT_EQ(kept.pRefArray->refcount.load(), 1);
        KXValue element{};
        ASSERT_TRUE(KXValue_IndexGet(&element, &kept, 1));
        // Still 1: neither the 7 nor the delete reached the array the caller holds.
        EXPECT_EQ(element.val, 1.0);
        KXValue_Release(&element);
        KXValue_Release(&result);
        KXValue_Release(&kept);
    }
}

// The same pair compared for equality is true without a report; only the ordered kinds need a
// number from the text and complain.
TEST_F(OpsTest, NonNumericTextInOrderedComparisonIsReported) {
    KXValue r = Eval(kOpSet, S("abc"), D(0), kTypeBool, kCmpLt);
    EXPECT_EQ(LastMessage(), "unable to convert string \"abc\" to float");
    (void)r;
}

TEST_F(OpsTest, ConversionNegationAndNotReportVariablesTheyCannotTake) {
    KXValue pointer = Real(0);
    pointer.kind = VALUE_PTR;
    pointer.ptr = &pointer;
    KXValue null = Real(0);
    null.kind = VALUE_NULL;
    KXValue undefined{};
    KXValue_SetUndefined(&undefined);
    KXValue unset{};
    KXValue_SetUnset(&unset);
    struct UnaryCase {
        const char* what;
        // Run takes over the reference in this value, so a row can be run only once.
        KXValue value{};
        bool conv;       // conv to double, else the instruction below
        uint8_t opcode;  // neg or not
        const char* message;
    };
    // There is a single operand here, so the numbered reports say :1:. Undefined and null share
    // one conv message, while an unset value is reported as a variable that was not found.
    std::vector<UnaryCase> cases = {
        {"conv of an array", OneElementArray(), true, 0, "DoConv :1: illegal array use"},
        {"conv of a pointer", pointer, true, 0, "DoConv :1: illegal pointer use"},
        {"conv of null", null, true, 0, "DoConv :1: illegal undefined/null use"},
        {"conv of undefined", undefined, true, 0, "DoConv :1: illegal undefined/null use"},
        {"conv of unset", unset, true, 0, "DoConv :1: Could not find variable"},
        {"neg of undefined", undefined, false, kOpNeg, "DoNeg :1: undefined value"},
        {"neg of a pointer", pointer, false, kOpNeg, "DoNeg :1: illegal pointer use"},
        {"not of an array", OneElementArray(), false, kOpNot, "DoNot :: illegal array use"},
        {"not of a pointer", pointer, false, kOpNot, "DoNot :: Malformed variable"},
    };
    // The conv rows convert to double and back, so that ret would have a value to return; neg and
    // not are given the variable type and need no second step.
    for (UnaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        CodeBuilder b;
        b.PushArg(0);
        if (c.conv)
            b.Conv(kTypeVariable, kTypeDouble).Conv(kTypeDouble, kTypeVariable);
        else
            b.Op(c.opcode, kTypeVariable, kTypeVariable);
        KXValue r = Run(b.Ret(), {c.value});  // the run releases the value
        EXPECT_EQ(LastMessage(), c.message);
        KXValue_Release(&r);
        ClearErrors();
    }
}

// A number is true only above 0.5, so 0.5 and -1 are both false. Text to double reads the leading
// number and ignores what follows, and text to int64 stops at the int32 maximum, 2147483647.
TEST_F(OpsTest, ConversionsNegationAndNot) {
    struct ConvCase {
        const char* what;
        Opnd src;
        uint32_t to;
        uint32_t kind;
        double expect;
    };
    std::vector<ConvCase> cases = {
        {"0.5 to bool", D(0.5), kTypeBool, VALUE_BOOL, 0},
        {"0.51 to bool", D(0.51), kTypeBool, VALUE_BOOL, 1},
        {"int32 1 to bool", I(1), kTypeBool, VALUE_BOOL, 1},
        {"int32 -1 to bool", I(-1), kTypeBool, VALUE_BOOL, 0},
        {"-2.7 to int32", D(-2.7), kTypeInt32, VALUE_REAL, -2},
        {"2.5 to int64", D(2.5), kTypeInt64, VALUE_INT64, 2},
        {"text to double", S("12.5xyz"), kTypeDouble, VALUE_REAL, 12.5},
        {"text to int64 saturates", S("99999999999"), kTypeInt64, VALUE_INT64, 2147483647.0},
    };
    for (ConvCase& c : cases) {
        SCOPED_TRACE(c.what);
        CodeBuilder b;
        std::vector<KXValue> args;
        if (c.src.type == kTypeString)
            b.PushString(AddString(TextOf(c.src.v)));
        else if (c.src.type == kTypeDouble)
            b.PushDouble(c.src.v.val);
        else
            b.PushInt32(c.src.v.v32);
        // The first conv is the one under test; the second only widens its result to a value that
        // can be returned.
        b.Conv(c.src.type, c.to).Conv(c.to, kTypeVariable).Ret();
        KXValue r = Run(b);
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(KXValue_Kind(&r), c.kind);
        EXPECT_EQ(KXValue_Kind(&r) == VALUE_INT64 ? static_cast<double>(r.v64) : r.val, c.expect);
        KXValue_Release(&c.src.v);
        ClearErrors();
    }
    // int32 to variable is a real, not an int32.
    KXValue r = Run(CodeBuilder().PushInt32(7).Conv(kTypeInt32, kTypeVariable).Ret());
    EXPECT_EQ(KXValue_Kind(&r), VALUE_REAL);
    EXPECT_EQ(r.val, 7.0);
    // double to string uses %g.
    r = Run(CodeBuilder().PushDouble(0.1).Conv(kTypeDouble, kTypeString).Conv(kTypeString, kTypeVariable).Ret());
    EXPECT_EQ(TextOf(r), "0.1");
    KXValue_Release(&r);
    // neg of a bool gives -1; not of 5.9 gives -6.
    r = Run(CodeBuilder()
                .PushBool(true)
                .Op(kOpNeg, kTypeBool, kTypeBool)
                .PushInt32(-1)
                .Cmp(kCmpEq, kTypeInt32, kTypeBool)
                .Conv(kTypeBool, kTypeVariable)
                .Ret());
    // 1 means that the comparison held: the negated bool, still a bool item, equals the int32 -1.
    EXPECT_EQ(r.val, 1.0);
    // 5.9 is truncated to 5 first, and inverting the bits of 5 gives -6.
    r = Run(CodeBuilder().PushDouble(5.9).Op(kOpNot, kTypeDouble, kTypeDouble).Conv(kTypeDouble, kTypeVariable).Ret());
    EXPECT_EQ(r.val, -6.0);
    // Script-object unary minus of NaN gives the NaN 0x7FFFFFFFFFFFFFFF.
    r = Run(CodeBuilder()
                .PushDouble(std::numeric_limits<double>::quiet_NaN())
                .Op(kOpNeg, kTypeDouble, kTypeDouble, 1)
                .Ret());
    uint64_t bits;
    // NaN is unequal even to itself, so the result is compared by its bits.
    std::memcpy(&bits, &r.val, 8);
    EXPECT_EQ(bits, 0x7FFFFFFFFFFFFFFFull);
    EXPECT_FALSE(HasError());
}

// In these modes typed operands leave a value, not a typed item. Eval is therefore told
// kTypeVariable and adds no conversion.
TEST_F(OpsTest, ScriptObjectModes) {
    // Mode 1 add of int32 1 and text "2" concatenates; mode 2 adds numbers.
    KXValue r = Eval(kOpAdd, I(1), S("2"), kTypeVariable, 1);
    EXPECT_EQ(TextOf(r), "12");
    KXValue_Release(&r);
    r = Eval(kOpAdd, I(1), S("2"), kTypeVariable, 2);
    EXPECT_EQ(r.val, 3.0);
    // Mode 1 mod: x % 0 is NaN, x % inf is x, -0 % 3 keeps the sign of zero.
    r = Eval(kOpMod, D(5), D(0), kTypeVariable, 1);
    // The same division by zero is reported as an error in the default mode; here it must be NaN,
    // with no report by the end of the test.
    EXPECT_TRUE(std::isnan(r.val));
    r = Eval(kOpMod, D(5), D(std::numeric_limits<double>::infinity()), kTypeVariable, 1);
    EXPECT_EQ(r.val, 5.0);
    r = Eval(kOpMod, D(-0.0), D(3), kTypeVariable, 1);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows the difference.
    EXPECT_TRUE(std::signbit(r.val));
    // Script-object shifts work on 32 bits.
    r = Eval(kOpShr, D(-8), D(1), kTypeVariable, 1);
    EXPECT_EQ(r.val, -4.0);
    r = Eval(kOpShr, D(-8), D(1), kTypeVariable, 1, 0x8000);
    // With the unsigned flag -8 is read as 4294967288, and half of that is 2147483644.
    EXPECT_EQ(r.val, 2147483644.0);
    r = Eval(kOpShl, D(1), D(32), kTypeVariable, 1);
    // The count is taken modulo 32, so shifting by 32 shifts by 0 and leaves 1.
    EXPECT_EQ(r.val, 1.0);
    r = Eval(kOpAnd, S("12"), D(10), kTypeVariable, 1);
    // The text "12" is read as a number: binary 1100 and 1010 give 1000, which is 8.
    EXPECT_EQ(r.val, 8.0);
    EXPECT_FALSE(HasError());
}

TEST_F(OpsTest, DupCopiesStringsAndSwapMovesValues) {
    // dup of a string item gives a second, separate counted string.
    uint32_t s = AddString("hey");
    KXValue r = Run(CodeBuilder()
                        .PushString(s)
                        .Dup(kTypeString)
                        .Conv(kTypeString, kTypeVariable)
                        .PopLocal(100000)
                        .Conv(kTypeString, kTypeVariable)
                        .PushLocal(100000)
                        .Op(kOpAdd, kTypeVariable, kTypeVariable)
                        .Ret());
    // One copy goes through a local and the other stays on the stack, so both must still hold
    // their text when they are joined.
    EXPECT_EQ(TextOf(r), "heyhey");
    KXValue_Release(&r);
    // copy mode n = 1: a b -> a b a b (top first); the sum of the top two
    // after subtracting shows the order.
    r = Run(CodeBuilder()
                .PushInt32(10)  // b
                .PushInt32(3)   // a (top)
                .Dup(kTypeInt32, 1)
                .Op(kOpSub, kTypeInt32, kTypeInt32)  // b - a of the copies = 7... left is deeper
                .Conv(kTypeInt32, kTypeVariable)
                .Ret());
    // 10 - 3; copies made in the wrong order would give -7.
    EXPECT_EQ(r.val, 7.0);
    // swap a=1, b=2 on x y z (x on top) leaves y z x.
    r = Run(CodeBuilder()
                .PushDouble(3)
                .Conv(kTypeDouble, kTypeVariable)  // z
                .PushDouble(2)
                .Conv(kTypeDouble, kTypeVariable)  // y
                .PushDouble(1)
                .Conv(kTypeDouble, kTypeVariable)  // x
                .DupSwap(1, 2)
                .Ret());
    // ret takes the top item, which after the swap is y.
    EXPECT_EQ(r.val, 2.0);
    EXPECT_FALSE(HasError());
}

TEST_F(OpsTest, BranchesAndPopz) {
    // bt with 0 falls through and drops the int32.
    KXValue r = Run(CodeBuilder()
                        .PushDouble(5)
                        .Conv(kTypeDouble, kTypeVariable)
                        .PushI(0)
                        .Bt("skip")
                        .PushDouble(6)
                        .Conv(kTypeDouble, kTypeVariable)
                        .Op(kOpAdd, kTypeVariable, kTypeVariable)
                        .Label("skip")
                        .Ret());
    // 5 + 6 shows both that the branch was not taken, which would give 5, and that its int32 was
    // removed, since the add finds the two values next to each other.
    EXPECT_EQ(r.val, 11.0);
    // popz of a string drops it and moves by 4 bytes.
    uint32_t s = AddString("gone");
    r = Run(CodeBuilder().PushI(9).PushString(s).Popz(kTypeString).Conv(kTypeInt32, kTypeVariable).Ret());
    // The 9 below the string is read whole only if popz removed exactly the string's own item.
    EXPECT_EQ(r.val, 9.0);
    // The array index check passes 31,999 and reports 32,000.
    r = Run(CodeBuilder().PushI(31999).Break(0xFFFF).Conv(kTypeInt32, kTypeVariable).Ret());
    // The check leaves the index on the stack, where the conv after it reads it.
    EXPECT_FALSE(HasError());
    Run(CodeBuilder().PushInt32(32000).Break(0xFFFF).Popz(kTypeInt32));
    EXPECT_EQ(LastMessage(), "Array index must be < 32000");
}

// i = 0; loop: i += 1; if (i < count) goto loop  -> count bt branches.
CodeBuilder CountingLoop(int32_t count) {
    // The test is at the bottom, so the body runs once even when count is 1 or less. With count 1,
    // i becomes 1, 1 < 1 is false, and the one bt executed is not taken.
    return CodeBuilder()
        .PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .PopLocal(100000)
        .Label("loop")
        .PushLocal(100000)
        .PushI(1)
        .Op(kOpAdd, kTypeInt32, kTypeVariable)
        .PopLocal(100000)
        .PushLocal(100000)
        .PushInt32(count)
        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
        .Bt("loop");
}

// The counter must carry over from one run to the next: 4095 branches pump nothing, and the single
// branch of a second run is number 4096. That branch is not taken, so branches count whether they
// jump or not.
TEST_F(OpsTest, BranchCounterPumpsMessagesEvery4096Branches) {
    // A posted quit is taken by the next pump of the window messages.
    Thread_MarkMainThread();
    g_RunState = 1;
    g_QuitFlag = 0;
    PostQuit();
    // Starts the count from a known point, since branches run earlier also add to this global.
    g_BranchCounter = 0;
    Run(CountingLoop(4095));
    EXPECT_EQ(g_RunState, 1);
    Run(CountingLoop(1));
    EXPECT_EQ(g_RunState, 0);
    EXPECT_EQ(g_QuitFlag, 1);
    // Clears the global flag so that the quit taken here does not reach later tests.
    g_QuitFlag = 0;
}

// A remainder of whole operands, taken by integer division, is fmod's to
// the bit (sign and zero's sign too) on both sides of the 32-bit bounds of
// the commonest pair's division; a fraction is left to fmod.
TEST(WholeRemainderTest, GivesFmodsAnswerOnEitherSideOfThe32BitBounds) {
    const double whole[][2] = {{7, 3},
                               {1000002, 1000003},
                               {1000003, 1000003},
                               {4294967295.0, 1000003},
                               {4294967295.0, 4294967295.0},
                               {4294967296.0, 7},
                               {1e15 + 3, 10},
                               {7, 4294967296.0},
                               {123456789, 2147483648.0},
                               {-7, 3},
                               {7, -3},
                               {0, 3},
                               {-0.0, 3},
                               {5, 1}};
    for (const auto& c : whole) {
        // 99 is the answer of no row, so it shows whether the function wrote a result.
        double r = 99;
        ASSERT_TRUE(WholeRemainder(c[0], c[1], &r)) << c[0] << " mod " << c[1];
        const double want = std::fmod(c[0], c[1]);
        EXPECT_EQ(r, want) << c[0] << " mod " << c[1];
        // The comparison above takes 0 and -0 as equal, so the sign is checked apart; -0.0 mod 3
        // must stay -0.0.
        EXPECT_EQ(std::signbit(r), std::signbit(want)) << c[0] << " mod " << c[1];
    }
    // A fraction in either operand is enough to refuse the pair, even next to the 32-bit bound or
    // when the divisor goes in evenly, as 0.5 does into 7.
    const double fractions[][2] = {{5.5, 2}, {7, 2.5}, {4294967294.5, 3}, {7, 0.5}, {1, 1.5}};
    for (const auto& c : fractions) {
        double r = 99;
        EXPECT_FALSE(WholeRemainder(c[0], c[1], &r)) << c[0] << " mod " << c[1];
        // When the function returns false it must leave the result untouched.
        EXPECT_EQ(r, 99) << c[0] << " mod " << c[1];
    }
}

}  // namespace
}  // namespace vmtest
