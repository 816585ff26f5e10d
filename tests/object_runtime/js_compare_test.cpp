// ==, === and the relational comparison.
#include "runtime_fixture.h"

#include <cmath>

#include "object_runtime/js_compare.h"
#include "vm/builtin_registry.h"

using namespace rt;

namespace {

// Runs tables of operand pairs through abstract equality, strict equality and the relational
// comparison, and checks both the answer and the status each conversion returns. Operands are
// built as locals first and the tables hold pointers to them, so one value can stand on either
// side or be compared with itself. Operands that can't become primitives are tested apart, because
// there the result is a failure status and a queued TypeError instead of an answer.
class Comparison : public Runtime {};

BUILTIN_FUNCTION(ReturnFive) { KXValue_SetReal(result, 5); }

TEST_F(Comparison, AbstractAndStrictEqualityTables) {
    Text one("1"), abc("abc"), abc2("abc"), empty(""), five("5");
    // These two objects are alike but distinct, so they are unequal to each other while each
    // equals itself: objects compare by identity.
    KXObjectBase* plain = JS_MakeObject(nullptr, "Object");
    KXObjectBase* twin = JS_MakeObject(nullptr, "Object");
    KXObjectBase* fiveish = JS_MakeObject(nullptr, "Object");
    KXValue f = WithFlags(Object(NativeFunction(ReturnFive)), 6);
    // With this valueOf the object converts to 5, so == finds it equal to both the number 5 and
    // the text "5", while === does not convert it.
    JS_DefineOwnProperty(fiveish, "valueOf", &f, false);

    KXValue u = Undefined(), n = Null(), t = Bool(true), fa = Bool(false), r1 = Real(1), r0 = Real(0), nz = Real(-0.0),
            nan = Real(std::nan("")), i5 = Int32(5), r5 = Real(5), l5 = Int64(5), o = Object(plain), o2 = Object(twin),
            fv = Object(fiveish), unset;
    KXValue_SetUnset(&unset);
    // Strict equality doesn't separate the number kinds or booleans: Int32, Int64 and Real 5 are
    // all ===, and so are true and 1. Texts compare by content, so two separate "abc" values
    // match. NaN and an unset value are unequal even to themselves.
    struct Case {
        const KXValue* x;
        const KXValue* y;
        bool abstract, strict;
    } cases[] = {
        {&n, &u, true, false},
        {&u, &n, true, false},
        {&n, &r0, false, false},
        {&u, &r0, false, false},
        {&n, &fa, false, false},
        {&u, empty.get(), false, false},
        {one.get(), &r1, true, false},
        {&r1, one.get(), true, false},
        {&t, &r1, true, true},
        {one.get(), &t, true, false},
        {abc.get(), &nan, false, false},
        {&nan, &nan, false, false},
        {&fv, &r5, true, false},
        {&fv, five.get(), true, false},
        {&r5, &fv, true, false},
        {&o, &o2, false, false},
        {&o, &o, true, true},
        {&i5, &r5, true, true},
        {&l5, &i5, true, true},
        {&fa, &r0, true, true},
        {&r0, &nz, true, true},
        {abc.get(), abc2.get(), true, true},
        {&u, &u, true, true},
        {&n, &n, true, true},
        {&unset, &unset, false, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that returns JS_OK without
        // writing its result fails the check.
        bool equal = !c.abstract;
        EXPECT_EQ(JS_AbstractEquals(&equal, c.x, c.y), JS_OK);
        EXPECT_EQ(equal, c.abstract) << "== of case " << (&c - cases);
        EXPECT_EQ(JS_StrictEquals(c.x, c.y), c.strict) << "=== of case " << (&c - cases);
    }
    EXPECT_TRUE(TakeException().empty());
}

TEST_F(Comparison, AFailedConversionInEqualityThrowsItsSidesMessage) {
    KXObjectBase* bare = JS_MakeObject(nullptr, "Object");  // no valueOf, no toString
    KXValue o = Object(bare), two = Real(2);
    bool equal;
    // The same pair is tried both ways round, because the message has to name the side that
    // failed; the exceptions are then expected in call order.
    EXPECT_EQ(JS_AbstractEquals(&equal, &two, &o), JS_NOT_CONVERTIBLE);
    EXPECT_EQ(JS_AbstractEquals(&equal, &o, &two), JS_NOT_CONVERTIBLE);
    EXPECT_EQ(TakeException(), (std::vector<std::string>{
                                   "TypeError: Failed to convert right-hand-side of == to a primitive.",
                                   "TypeError: Failed to convert left-hand-side of == to a primitive.",
                               }));
}

// The answer has three values: 1 for less, 0 for not less, and -1 when NaN leaves the pair
// unordered. The starting 99 is none of them, so an unwritten answer shows up.
int Less(const KXValue* x, const KXValue* y) {
    int answer = 99;
    EXPECT_EQ(JS_RelationalCompare(&answer, x, y, true), JS_OK);
    return answer;
}

TEST_F(Comparison, RelationalOrderByCodePointAndNumber) {
    Text abc("abc"), abd("abd"), ab("ab"), empty(""), a("a"), b("b"), Z("Z"), ten("10"), e("\xC3\xA9"),
        astral("\xF0\x9F\x98\x80"), ff("\xEF\xBF\xBF");
    KXValue one = Real(1), two = Real(2), nine = Int32(9), nz = Real(-0.0), zero = Real(0), nan = Real(std::nan("")),
            inf = Real(INFINITY), minf = Real(-INFINITY);
    // Two texts compare as texts, but one number makes the comparison numeric: "10" against 9
    // gives 0, where text order would give 1. A prefix is less than the longer text. The pair ff
    // and astral fixes the order by code point: lead byte EF is below F0, whereas UTF-16 units
    // would order them the other way, since surrogates lie below the top of the 16-bit range.
    struct Case {
        const KXValue* x;
        const KXValue* y;
        int answer;
    } cases[] = {
        {abc.get(), abd.get(), 1},
        {ab.get(), abc.get(), 1},
        {empty.get(), a.get(), 1},
        {b.get(), abc.get(), 0},
        {Z.get(), a.get(), 1},
        {abc.get(), abc.get(), 0},
        {abc.get(), ab.get(), 0},
        {e.get(), astral.get(), 1},
        {ff.get(), astral.get(), 1},
        {&one, &two, 1},
        {&two, &one, 0},
        {&one, &one, 0},
        {&nz, &zero, 0},
        {ten.get(), &nine, 0},
        {&nan, &one, -1},
        {&one, &nan, -1},
        {&minf, &inf, 1},
        {&inf, &inf, 0},
        {&one, &inf, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Less(c.x, c.y), c.answer) << "case " << (&c - cases);
}

TEST_F(Comparison, ARelationalOperandWithoutPrimitiveThrows) {
    KXValue o = Object(JS_MakeObject(nullptr, "Object")), one = Real(1);
    int answer;
    // The object is the second operand here, and with false as the last argument the message calls
    // it the left one.
    EXPECT_EQ(JS_RelationalCompare(&answer, &one, &o, false), JS_NOT_CONVERTIBLE);
    EXPECT_EQ(TakeException(),
              std::vector<std::string>{"TypeError: Comparison failed to convert left argument to primitive value."});
}

}  // namespace
