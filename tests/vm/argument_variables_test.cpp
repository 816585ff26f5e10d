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

}  // namespace
}  // namespace vmtest
