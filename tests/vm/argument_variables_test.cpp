// argument0..argument15 and argument_count read through the built-in
// variable table: the run loop reads plain numbers straight from the frame,
// anything else goes through the variable's getter; both must agree, in the
// outermost code and in a called script.
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

class ArgumentVariablesTest : public VMTest {
  protected:
    void SetUp() override {
        VMTest::SetUp();
        BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                      InitTeskVariables);
        BuiltinVariable_Init();
    }
    static int32_t Id(const char* name) { return BuiltinVariable_Find(name); }
};

TEST_F(ArgumentVariablesTest, EachArgumentVariableReadsItsOwnArgument) {
    std::vector<KXValue> args;
    for (int i = 0; i < 16; ++i) args.push_back(Real(10 + i));
    for (int i = 0; i < 16; ++i) {
        const std::string name = "argument" + std::to_string(i);
        CodeBuilder b;
        b.PushBuiltinVar(Id(name.c_str())).Ret();
        KXValue got = Run(b, args);
        ASSERT_EQ(KXValue_Kind(&got), VALUE_REAL) << name;
        EXPECT_EQ(got.val, 10 + i) << name;
    }
    EXPECT_FALSE(HasError()) << LastMessage();
}

TEST_F(ArgumentVariablesTest, KindsMissingArgumentsAndTheCount) {
    struct Case {
        const char* variable;
        std::vector<KXValue> args;
        uint32_t kind;
        double number;     // a number read
        const char* text;  // a string read
    } cases[] = {
        {"argument0", {Int32Value(7)}, VALUE_INT32, 7, ""},
        {"argument0", {StringValue("words")}, VALUE_STRING, 0, "words"},
        {"argument1", {Real(1)}, VALUE_UNDEFINED, 0, ""},
        {"argument_count", {Real(1), Real(2), Real(3)}, VALUE_REAL, 3, ""},
        {"argument_count", {}, VALUE_REAL, 0, ""},
    };
    for (Case& c : cases) {
        CodeBuilder b;
        b.PushBuiltinVar(Id(c.variable)).Ret();
        KXValue got = Run(b, c.args);
        EXPECT_EQ(KXValue_Kind(&got), c.kind) << c.variable;
        if (c.kind == VALUE_REAL) {
            EXPECT_EQ(got.val, c.number) << c.variable;
        }
        if (c.kind == VALUE_INT32) {
            EXPECT_EQ(got.v32, c.number) << c.variable;
        }
        EXPECT_EQ(TextOf(got), c.text) << c.variable;
        KXValue_Release(&got);
    }
    EXPECT_FALSE(HasError()) << LastMessage();
}

// A called script sees its own arguments, and the caller's come back after
// the return: fib through argument0 into a local, and argument_count read
// after the calls.
TEST_F(ArgumentVariablesTest, CalledScriptsReadTheirOwnFrame) {
    constexpr int32_t kN = 100000;
    CodeBuilder fib;
    fib.PushBuiltinVar(Id("argument0"))
        .PopLocal(kN)
        .PushLocal(kN)
        .PushI(2)
        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
        .Bf("rec")
        .PushLocal(kN)
        .Ret()
        .Label("rec")
        .PushLocal(kN)
        .PushI(1)
        .Op(kOpSub, kTypeInt32, kTypeVariable)
        .Call(100000, 1)
        .PushLocal(kN)
        .PushI(2)
        .Op(kOpSub, kTypeInt32, kTypeVariable)
        .Call(100000, 1)
        .Op(kOpAdd, kTypeVariable, kTypeVariable)
        .Ret();
    ASSERT_EQ(AddScript(fib, "fib", 1, 1), 100000);
    CodeBuilder main;
    main.PushBuiltinVar(Id("argument1"))
        .Call(100000, 1)
        .PushBuiltinVar(Id("argument_count"))
        .Op(kOpAdd, kTypeVariable, kTypeVariable)
        .Ret();
    KXValue got = Run(main, {Real(0), Real(15)});
    ASSERT_EQ(KXValue_Kind(&got), VALUE_REAL);
    EXPECT_EQ(got.val, 610 + 2);
    EXPECT_FALSE(HasError()) << LastMessage();
}

// A script that begins by copying its arguments into locals has the copies
// done by the call that opens its frame, up to the first argument that is
// not a plain number or not given; the script's own instructions do the
// rest. Each pick script copies argument1, argument0 and argument2 (in that
// order) into locals 0, 1 and 2 and returns the local it is named after;
// the second set has a fourth local that no copy sets.
TEST_F(ArgumentVariablesTest, LeadingArgumentCopiesIntoLocals) {
    constexpr int32_t kLocal = 100000;
    for (uint32_t localCount : {3u, 4u}) {
        for (int32_t k = 0; k < 3; ++k) {
            CodeBuilder pick;
            pick.PushBuiltinVar(Id("argument1"))
                .PopLocal(kLocal)
                .PushBuiltinVar(Id("argument0"))
                .PopLocal(kLocal + 1)
                .PushBuiltinVar(Id("argument2"))
                .PopLocal(kLocal + 2)
                .PushLocal(kLocal + k)
                .Ret();
            const std::string name = "pick" + std::to_string(k) + "of" + std::to_string(localCount);
            ASSERT_EQ(AddScript(pick, name.c_str(), localCount, 3),
                      100000 + 3 * (static_cast<int>(localCount) - 3) + k);
        }
    }
    struct Case {
        int32_t pick;
        std::vector<KXValue> args;
        uint32_t kind;
        double number;
        const char* text;
    };
    for (int set = 0; set < 2; ++set) {
        // Run takes its arguments' references, so each set has its own.
        Case cases[] = {
            {0, {Real(1), Real(2), Real(3)}, VALUE_REAL, 2, ""},
            {1, {Real(1), Real(2), Real(3)}, VALUE_REAL, 1, ""},
            {2, {Real(1), Real(2), Real(3)}, VALUE_REAL, 3, ""},
            {0, {Real(1), StringValue("s"), Real(3)}, VALUE_STRING, 0, "s"},
            {1, {Real(1), StringValue("s"), Real(3)}, VALUE_REAL, 1, ""},
            {2, {Real(1), StringValue("s"), Real(3)}, VALUE_REAL, 3, ""},
            {1, {StringValue("t"), Real(2), Real(3)}, VALUE_STRING, 0, "t"},
            {2, {StringValue("t"), Real(2), Real(3)}, VALUE_REAL, 3, ""},
            {2, {Real(1), Real(2)}, VALUE_UNDEFINED, 0, ""},
            {0, {Real(1)}, VALUE_UNDEFINED, 0, ""},
            {1, {Real(1)}, VALUE_REAL, 1, ""},
        };
        for (Case& c : cases) {
            // The main code passes its own arguments on, argument 0 on top.
            CodeBuilder main;
            const int n = static_cast<int>(c.args.size());
            for (int i = n - 1; i >= 0; --i) main.PushArg(i);
            main.Call(100000 + 3 * set + c.pick, n).Ret();
            KXValue got = Run(main, c.args);
            const std::string what =
                "set " + std::to_string(set) + " pick" + std::to_string(c.pick) + " of " + std::to_string(n);
            EXPECT_EQ(KXValue_Kind(&got), c.kind) << what;
            if (c.kind == VALUE_REAL) {
                EXPECT_EQ(got.val, c.number) << what;
            }
            EXPECT_EQ(TextOf(got), c.text) << what;
            KXValue_Release(&got);
        }
    }
    EXPECT_FALSE(HasError()) << LastMessage();
}

}  // namespace
}  // namespace vmtest
