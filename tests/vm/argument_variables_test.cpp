// argument0..argument15 and argument_count read through the built-in
// variable table: the run loop reads plain numbers straight from the frame,
// anything else goes through the variable's getter; both must agree, in the
// outermost code and in a called script.
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

using ArgumentVariablesTest = BuiltinVariablesVMTest;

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
    // Read by pushb.v and by push.v builtin.NAME: the same read.
    for (const bool pushb : {true, false}) {
        for (const Case& c : cases) {
            CodeBuilder b;
            if (pushb)
                b.PushBuiltinVar(Id(c.variable));
            else
                b.PushVar(kSelBuiltin, Id(c.variable));
            b.Ret();
            // Run takes its arguments' references: each run has its own.
            std::vector<KXValue> args;
            for (const KXValue& a : c.args) {
                KXValue copy{};
                KXValue_CopyInto(&copy, &a);
                args.push_back(copy);
            }
            KXValue got = Run(b, args);
            const std::string what = std::string(c.variable) + (pushb ? " (pushb)" : " (push.v)");
            EXPECT_EQ(KXValue_Kind(&got), c.kind) << what;
            if (c.kind == VALUE_REAL) {
                EXPECT_EQ(got.val, c.number) << what;
            }
            if (c.kind == VALUE_INT32) {
                EXPECT_EQ(got.v32, c.number) << what;
            }
            EXPECT_EQ(TextOf(got), c.text) << what;
            KXValue_Release(&got);
        }
    }
    for (Case& c : cases)
        for (KXValue& a : c.args) KXValue_Release(&a);
    EXPECT_FALSE(HasError()) << LastMessage();
}

// argument[i] (push.v builtin.argument with the index on the stack): a
// number read straight from the frame, a string through the getter, and an
// index outside the arguments reported.
TEST_F(ArgumentVariablesTest, ArgumentArrayReadsByIndex) {
    const auto readAt = [&](int16_t i) {
        CodeBuilder b;
        b.PushI(i)
            .Word(MakeWord(kOpPush, kTypeVariable, 0, static_cast<uint16_t>(kSelBuiltin)))
            .Raw32(static_cast<uint32_t>(Id("argument")) | kRefSelectorInWord)
            .Ret();
        return Run(b, {Real(4), StringValue("s")});
    };
    KXValue first = readAt(0);
    ASSERT_EQ(KXValue_Kind(&first), VALUE_REAL);
    EXPECT_EQ(first.val, 4);
    KXValue second = readAt(1);
    EXPECT_EQ(TextOf(second), "s");
    KXValue_Release(&second);
    EXPECT_FALSE(HasError()) << LastMessage();
    for (int16_t outside : {2, -1}) {
        readAt(outside);
        EXPECT_TRUE(HasError()) << outside;
        EXPECT_EQ(LastMessage(), "illegal access of argument, argument is not provided to script") << outside;
    }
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

// A script of one argument copied into its one local: a number, a string
// (left to the script's own instructions) and no argument at all.
TEST_F(ArgumentVariablesTest, OneLeadingArgumentCopy) {
    constexpr int32_t kLocal = 100000;
    CodeBuilder one;
    one.PushBuiltinVar(Id("argument0")).PopLocal(kLocal).PushLocal(kLocal).Ret();
    ASSERT_EQ(AddScript(one, "one", 1, 1), 100000);
    KXValue number = Run(CodeBuilder().PushArg(0).Call(100000, 1).Ret(), {Real(5)});
    ASSERT_EQ(KXValue_Kind(&number), VALUE_REAL);
    EXPECT_EQ(number.val, 5);
    KXValue text = Run(CodeBuilder().PushArg(0).Call(100000, 1).Ret(), {StringValue("u")});
    EXPECT_EQ(TextOf(text), "u");
    KXValue_Release(&text);
    KXValue none = Run(CodeBuilder().Call(100000, 0).Ret());
    EXPECT_EQ(KXValue_Kind(&none), VALUE_UNDEFINED);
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
