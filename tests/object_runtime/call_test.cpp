// Function objects, calls from native code, the construct and
// [[HasInstance]] hooks and the Arguments object.
#include <string>
#include <vector>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_services.h"
#include "runtime_fixture.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/vm.h"
#include "vm/vm_builder.h"

using namespace rt;

namespace {

// What the most recent Record call was given. It keeps the real number of each argument and not
// its kind, so tests that compare args pass only numbers.
struct Seen {
    KXObjectBase* self = nullptr;
    std::vector<double> args;
};
// One record shared by all tests in the program. It outlives a test, so the fixture's SetUp has to
// clear it.
Seen& Last() {
    static Seen seen;
    return seen;
}

// Replaces the previous record instead of adding to it, and returns the argument count, so a test
// can check through the call's result how many arguments arrived, bound ones included.
BUILTIN_FUNCTION(Record) {
    Last().self = reinterpret_cast<KXObjectBase*>(self);
    Last().args.clear();
    for (int i = 0; i < argc; ++i) Last().args.push_back(args[i].val);
    SetResultReal(result, argc);
}

class Calls : public Runtime {
  protected:
    void SetUp() override {
        Runtime::SetUp();
        // Ids 100000 and 100001 are the internal slots of functions, Arrays
        // and Arguments objects: in a game, names the compiled code knows.
        Variable_FindOrAdd(nullptr, "reserved0");
        // Both names must be added in this order and before a test names any property, or the ids
        // would belong to other names.
        Variable_FindOrAdd(nullptr, "reserved1");
        // Starts each test with no recorded call, which lets a test take empty args as proof that
        // the handler did not run.
        Last() = Seen{};
    }
    void TearDown() override {
        Runtime::TearDown();
        // Forgets the names so that the next test's SetUp gets the same two ids again.
        Variable_ResetNames();
    }
    // An Array-shaped holder of bound arguments: slot 1 holds the element store.
    static KXObjectBase* BoundArgs(std::initializer_list<double> values) {
        // Slot 0 stays unset. The store gets exactly one slot per value: {10, 20} makes a store of
        // two slots, the count JS_BoundArguments should report.
        KXObjectBase* array = KXObjectBase_Alloc(2, VALUE_UNSET, true);
        array->m_pClassName = "Array";
        KXObjectBase* store = KXObjectBase_Alloc(static_cast<int32_t>(values.size()), VALUE_UNSET, true);
        int i = 0;
        for (double v : values) KXValue_SetReal(&store->m_slots[i++], v);
        KXValue_SetObjectRaw(&array->m_slots[1], store);
        return array;
    }
};

TEST_F(Calls, NativeFunctionRunsWithThisAndItsArguments) {
    // The second parameter is the function's length and the third says whether it can be
    // constructed.
    CScriptRef* f = JS_CreateBuiltinFunctionObject(Record, 2, false);
    KXObjectBase* self = JS_MakeObject(nullptr, "Object");
    KXValue args[2] = {Real(1), Real(2)};
    Value result;
    // The return value tells whether a call took place: 0 when it did, 1 when the callee is no
    // function. The callee's own result goes through the second parameter.
    EXPECT_EQ(JS_Call(self, result.get(), f, 2, args), 0);
    EXPECT_EQ(Last().self, self);
    EXPECT_EQ(Last().args, (std::vector<double>{1, 2}));
    EXPECT_EQ(result.get()->val, 2.0);
    // Not a function: nothing is called.
    EXPECT_EQ(JS_Call(self, result.get(), self, 0, nullptr), 1);
    Value fn;
    KXValue_SetObjectRaw(fn.get(), f);
    // The same contract for a callee held in a value: an object value with a function in it is
    // called, a string is refused with 1.
    EXPECT_EQ(JS_CallValue(self, result.get(), fn.get(), 0, nullptr), 0);
    Text notFn("x");
    EXPECT_EQ(JS_CallValue(self, result.get(), notFn.get(), 0, nullptr), 1);
}

TEST_F(Calls, BoundFunctionTakesItsThisAndPutsBoundArgumentsFirst) {
    CScriptRef* f = JS_CreateBuiltinFunctionObject(Record, 0, false);
    KXObjectBase* bound = JS_MakeObject(nullptr, "Object");
    KXObjectBase* caller = JS_MakeObject(nullptr, "Object");
    // A bound this wins over the one passed to JS_Call, so Record must see bound although the call
    // names caller.
    KXValue_SetObjectRaw(&f->m_boundThis, bound);
    f->AddObject("[[BoundArgs]]", BoundArgs({10, 20}), 0);
    KXValue args[2] = {Real(1), Real(2)};
    Value result;
    JS_Call(caller, result.get(), f, 2, args);
    EXPECT_EQ(Last().self, bound);
    EXPECT_EQ(Last().args, (std::vector<double>{10, 20, 1, 2}));
    int count = 0;
    // Counts the bound arguments alone: 2 here, though the call before it delivered four.
    ASSERT_NE(JS_BoundArguments(f, &count), nullptr);
    EXPECT_EQ(count, 2);
}

TEST_F(Calls, HasInstanceFollowsThePrototypeChain) {
    CScriptRef* f = JS_CreateBuiltinFunctionObject(Record, 0, true);
    KXObjectBase* prototype = JS_MakeObject(nullptr, "Object");
    KXObjectBase* child = JS_MakeObject(prototype, "Object");
    KXObjectBase* grandchild = JS_MakeObject(child, "Object");
    KXValue number = Real(3);
    KXValue g = Object(grandchild);
    KXValue p = Object(prototype);
    // A number is refused with 0 even while slot 0 is still empty; only an object gets as far as
    // the missing prototype and its answer 2.
    EXPECT_EQ(JS_DefaultHasInstance(f, &number), 0);
    EXPECT_EQ(JS_DefaultHasInstance(f, &g), 2);  // no prototype object in slot 0 yet
    KXValue_SetObjectRaw(f->SlotValue(kJSSlotPrototype), prototype);
    // The walk starts at the value's own prototype: grandchild leads to child, then to prototype,
    // which matches on the second step.
    EXPECT_EQ(JS_DefaultHasInstance(f, &g), 1);
    EXPECT_EQ(JS_DefaultHasInstance(f, &p), 0);  // an object is no instance of its own prototype
}

TEST_F(Calls, ConstructingGivesPlainObjects) {
    CScriptRef* constructible = JS_CreateBuiltinFunctionObject(Record, 0, true);
    CScriptRef* plain = JS_CreateBuiltinFunctionObject(Record, 0, false);
    EXPECT_EQ(plain->m_construct, nullptr);
    ASSERT_NE(constructible->m_construct, nullptr);
    Value made;
    KXValue args[1] = {Real(5)};
    // The 5 passed here would show up in Last().args if construction ran Record.
    constructible->m_construct(made.get(), constructible, 1, args);
    ASSERT_EQ(KXValue_Kind(made.get()), VALUE_OBJECT);
    EXPECT_STREQ(made.get()->pObj->m_pClassName, "Object");
    EXPECT_TRUE(Last().args.empty());  // the handler is not run
    // A script constructor takes the prototype its slot 0 holds (null without one).
    KXObjectBase* prototype = JS_MakeObject(nullptr, "Object");
    KXValue_SetObjectRaw(plain->SlotValue(kJSSlotPrototype), prototype);
    // Called directly, since plain has no construct hook; the new object replaces the one made
    // held before.
    JS_ConstructScript(made.get(), plain, 0, nullptr);
    EXPECT_EQ(made.get()->pObj->m_pPrototype, prototype);
}

TEST_F(Calls, ArgumentsObjectHoldsTheCallsArgumentsUpToTheFunctionsLength) {
    CScriptRef* f = JS_CreateBuiltinFunctionObject(Record, 3, false);
    KXValue args[1] = {Real(7)};
    Value arguments;
    JS_CreateArgumentsObject(arguments.get(), f, 1, args);
    KXObjectBase* a = arguments.get()->pObj;
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->m_pClassName, "Arguments");
    Value v;
    JS_Get(a, v.get(), "length");
    // length is the number of arguments passed, 1, while the element store below has the
    // function's length, 3 slots.
    EXPECT_EQ(v.get()->val, 1.0);
    JS_Get(a, v.get(), "0");
    EXPECT_EQ(v.get()->val, 7.0);
    JS_Get(a, v.get(), "2");
    EXPECT_EQ(KXValue_Kind(v.get()), VALUE_UNDEFINED);  // inside the store: undefined, not absent
    JS_Get(a, v.get(), "callee");
    EXPECT_EQ(v.get()->pObj, f);
    KXValue* store = a->FindCell(kJSSlotElements);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->pObj->m_slotCount, 3);
    EXPECT_EQ(store->pObj->m_slots[0].flags, kJSAttrAll);
}

TEST_F(Calls, NativeVariableAccessorsMakeFunctionHalves) {
    static double stored = 0;
    JSVariableGetter get = [](CInstance*, int32_t, KXValue* out) {
        KXValue_SetReal(out, 42);
        return true;
    };
    KXObjectBase* readOnly = JS_MakeVariableAccessor(get, nullptr);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->m_objectKind, OBJECT_KIND_ACCESSOR);
    EXPECT_EQ(KXValue_Kind(&readOnly->m_slots[0]), VALUE_ACCESSOR);
    EXPECT_EQ(KXValue_Kind(&readOnly->m_slots[1]), VALUE_UNSET);  // writes do nothing
    // The getter half is a function object that carries the native getter as a raw pointer in a
    // property of its own. The getter is not run here.
    KXValue* held = JS_OwnCell(readOnly->m_slots[0].pObj, "[[Call_Cpp_Builtin]]");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(KXValue_Kind(held), VALUE_PTR);
    (void)stored;
}

// Compiled code calling a function value: the function comes from "get_fn",
// texts from "get_text".
CScriptRef* g_function = nullptr;
// Hands out whatever g_function holds at that moment, so a test must set it before running code
// that calls get_fn.
BUILTIN_FUNCTION(GetFn) {
    KXValue_Free(result);
    KXValue_SetObjectRaw(result, g_function);
}
BUILTIN_FUNCTION(GetText) { SetResultString(result, "text"); }

// Runs calls through bytecode instead of JS_Call. The builtin table is emptied first and holds
// just these two rows, so tests look up ids by name after SetUp.
class InterpreterCalls : public Calls {
  protected:
    void SetUp() override {
        Calls::SetUp();
        BuiltinFunction_FreeTable();
        const BuiltinTableEntry rows[] = {{"get_fn", GetFn, 0}, {"get_text", GetText, 0}};
        BuiltinFunction_AddTable(rows);
    }
    void TearDown() override {
        BuiltinFunction_FreeTable();
        Calls::TearDown();
    }
    // Runs the code with null self and other. The caller must free the returned value.
    static KXValue Run(const vmtest::CodeBuilder& b) {
        auto code = b.Build("caller");
        KXValue result{};
        KXValue_SetUndefined(&result);
        VM_Exec(code.get(), nullptr, nullptr, &result, nullptr, 0, nullptr, 0, nullptr);
        return result;
    }
};

TEST_F(InterpreterCalls, BoundArgumentsComeBeforeTheCallsOwn) {
    using namespace vmop;
    g_function = JS_CreateBuiltinFunctionObject(Record, 0, false);
    KXObjectBase* bound = JS_MakeObject(nullptr, "Object");
    KXValue_SetObjectRaw(&g_function->m_boundThis, bound);
    g_function->AddObject("[[BoundArgs]]", BoundArgs({10, 20}), 0);
    vmtest::CodeBuilder b;
    // Arguments are pushed last to first, then this, then the function on top. Pushing 2 before 1
    // therefore makes the call f(1, 2).
    b.PushDouble(2).Conv(kTypeDouble, kTypeVariable);
    b.PushDouble(1).Conv(kTypeDouble, kTypeVariable);
    b.PushDouble(0).Conv(kTypeDouble, kTypeVariable);  // this: replaced by the bound this
    b.Call(BuiltinFunction_Find("get_fn"), 0);
    // The 2 in the instruction counts only the call's own arguments, leaving out this, the
    // function and the bound ones.
    b.Word(MakeWord(kOpCallV, kTypeVariable, 0, 2)).Ret();
    KXValue result = Run(b);
    EXPECT_EQ(Last().self, bound);
    EXPECT_EQ(Last().args, (std::vector<double>{10, 20, 1, 2}));
    // Two bound arguments plus two of the call's own.
    EXPECT_EQ(result.val, 4.0);
    KXValue_Free(&result);
}

TEST_F(InterpreterCalls, MissingArgumentsUpToLengthAreUndefinedAndTheCallersValuesSurvive) {
    using namespace vmop;
    // The callee gives back its third argument.
    vmtest::CodeBuilder callee;
    callee.PushArg(2).Ret();
    auto calleeCode = callee.Build("callee", 0, 3);
    KXValue f{};
    KXValue_MakeScriptRef(&f);
    g_function = static_cast<CScriptRef*>(f.pObj);
    // The function points at code that calleeCode owns, so calleeCode must live until Run is done.
    g_function->m_pCode = calleeCode.get();
    // The script function made here gets its length by hand; with 3, a call passing one argument
    // leaves two to be filled in.
    g_function->AddReal("length", 3, 0);
    vmtest::CodeBuilder b;
    b.Call(BuiltinFunction_Find("get_text"), 0);  // one counted argument
    b.Call(BuiltinFunction_Find("get_fn"), 0);    // this
    b.Call(BuiltinFunction_Find("get_fn"), 0);    // the function
    b.Word(MakeWord(kOpCallV, kTypeVariable, 0, 1)).Ret();
    KXValue result = Run(b);
    // Argument 2 lies beyond the single text passed, so undefined shows it was filled in and not
    // read from the caller's stack.
    EXPECT_EQ(KXValue_Kind(&result), VALUE_UNDEFINED);
    KXValue_Free(&result);
}

// Kinds of arguments 1 and 2, as 10 * kind1 + kind2, whatever the call passed.
BUILTIN_FUNCTION(KindsOfSecondAndThird) {
    // Reads both without looking at argc, which is valid only if the call fills the arguments up
    // to the length of 3.
    SetResultReal(result, 10.0 * KXValue_Kind(&args[1]) + KXValue_Kind(&args[2]));
}

TEST_F(InterpreterCalls, ANativeFunctionCalledWithFewerArgumentsThanItsLengthReadsUndefined) {
    using namespace vmop;
    g_function = JS_CreateBuiltinFunctionObject(KindsOfSecondAndThird, 3, false);
    vmtest::CodeBuilder b;
    // The caller's own items lie right past the one argument.
    b.PushDouble(7).Conv(kTypeDouble, kTypeVariable);
    // Without filling in, args[1] would be this 8 and args[2] the 7 below it, both reals.
    b.PushDouble(8).Conv(kTypeDouble, kTypeVariable);
    b.PushDouble(1).Conv(kTypeDouble, kTypeVariable);
    b.Call(BuiltinFunction_Find("get_fn"), 0);  // this
    b.Call(BuiltinFunction_Find("get_fn"), 0);  // the function
    b.Word(MakeWord(kOpCallV, kTypeVariable, 0, 1)).Ret();
    KXValue result = Run(b);
    // With both kinds undefined, 10 * kind + kind is 11 * kind.
    EXPECT_EQ(result.val, static_cast<double>(11 * VALUE_UNDEFINED));
    KXValue_Free(&result);
}

}  // namespace
