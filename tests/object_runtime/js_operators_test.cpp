// The "@@" operator built-ins, called through the registry as compiled code calls them.
#include "runtime_fixture.h"

#include "object_runtime/js_literal_layout.h"
#include "object_runtime/js_runtime.h"
#include "support/builtin_table.h"
#include "vm/builtin_registry.h"

using namespace rt;

namespace {

// Each test starts with a function table filled by JS_RegisterOperatorBuiltins, so handlers are
// found by name and called directly, without a script.
class Operators : public Runtime {
  protected:
    void SetUp() override {
        Runtime::SetUp();
        BuiltinFunction_FreeTable();
        JS_RegisterOperatorBuiltins();
    }
    void TearDown() override {
        BuiltinFunction_FreeTable();
        Runtime::TearDown();
    }
    // Goes from name to table index to handler and passes null for the two pointers between result
    // and argc. The result holds the number 0 beforehand, so a handler that writes nothing shows
    // up as a number. A missing name ends only this helper, since ASSERT_NE returns from the
    // function it stands in; the test itself goes on.
    static void Call(const char* name, KXValue* result, int argc, KXValue* args) {
        BuiltinHandler handler = BuiltinFunction_GetHandler(BuiltinFunction_Find(name));
        ASSERT_NE(handler, nullptr) << name;
        KXValue_SetReal(result, 0);
        handler(result, nullptr, nullptr, argc, args);
    }
};

TEST_F(Operators, RegistryFollowsTheTable) {
    std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("script_operator");
    EXPECT_TRUE(builtin_table::Contains(names, "@@NewObject@@"));
    EXPECT_TRUE(builtin_table::Contains(names, "$PRINT"));
}

BUILTIN_FUNCTION(Nothing) {}

TEST_F(Operators, TypeofNamesEachKind) {
    Text s("x");
    KXValue arrayValue{};
    KXValue_SetUnset(&arrayValue);
    // The kind is set by hand over an unset value: typeof has no name for an array and answers
    // "[[unknown]]".
    arrayValue.kind = VALUE_ARRAY;
    KXValue unset{};
    KXValue_SetUnset(&unset);
    // Runs parallel to expected, so a new case needs its name at the same index. A null object
    // pointer, case 9, is still an "object", as Null() in case 1 is.
    KXValue cases[] = {Int64(3),
                       Null(),
                       Object(NativeFunction(Nothing)),
                       Object(JS_MakeObject(nullptr, "Object")),
                       arrayValue,
                       unset,
                       Bool(false),
                       *s.get(),
                       Undefined(),
                       Object(nullptr)};
    const char* expected[] = {"number",    "object",  "function", "object",    "[[unknown]]",
                              "undefined", "boolean", "string",   "undefined", "object"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Value result;
        Call("@@typeof@@", result.get(), 1, &cases[i]);
        EXPECT_EQ(StringOf(result.get()), expected[i]) << i;
    }
}

TEST_F(Operators, ObjectLiteralsTakePairsInOrderAndAccessorsBecomeProperties) {
    Text a("a"), b("b");
    // Three whole pairs and a key left over: the second "a" overwrites 1 with 3, and the last "b"
    // has no value, so it is dropped and b stays 2.
    KXValue args[] = {*a.get(), Real(1), *b.get(), Real(2), *a.get(), Real(3), *b.get()};
    Value result;
    Call("@@NewObject@@", result.get(), 7, args);
    ASSERT_EQ(KXValue_Kind(result.get()), VALUE_OBJECT);
    KXObjectBase* o = result.v.pObj;
    EXPECT_STREQ(o->m_pClassName, "Object");
    Value got;
    JS_Get(o, got.get(), "a");
    EXPECT_EQ(got.v.val, 3.0);
    EXPECT_EQ(got.v.flags, 7u);
    JS_Get(o, got.get(), "b");
    EXPECT_EQ(got.v.val, 2.0);

    Value empty;
    Call("@@NewObject@@", empty.get(), 0, nullptr);
    ASSERT_EQ(KXValue_Kind(empty.get()), VALUE_OBJECT);
    EXPECT_EQ(empty.v.pObj->VariableCount(), 0);

    KXValue halves[] = {Undefined(), Object(NativeFunction(Nothing))};  // setter, getter
    Value accessor;
    Call("@@NewProperty@@", accessor.get(), 2, halves);
    ASSERT_TRUE(JS_IsAccessorValue(accessor.get()));
    // The getter came second but sits in slot 0; slot 1, for the undefined setter, stays unset.
    EXPECT_EQ(KXValue_Kind(&accessor.v.pObj->m_slots[0]), VALUE_ACCESSOR);
    EXPECT_EQ(KXValue_Kind(&accessor.v.pObj->m_slots[1]), VALUE_UNSET);
}

// A loop that makes objects of a few dozen computed shapes in turn: each
// shape's layout is built once, not again whenever another shape shared its
// place in the cache.
TEST_F(Operators, LiteralShapesMadeInTurnAreEachLaidOutOnce) {
    constexpr int kShapes = 97;
    const uint32_t before = LiteralLayout_Builds();
    for (int round = 0; round < 3; ++round)
        for (int shape = 0; shape < kShapes; ++shape) {
            // The first key makes 97 distinct shapes. The rounds ask 3 * 97 = 291 times but may
            // build only 97 layouts, so rounds two and three must be served from the cache. The
            // count holds only if nothing earlier in the process laid out these keys.
            const int32_t keys[] = {40000 + shape, 7};
            const LiteralLayout* layout = LiteralLayout_For(keys, 2);
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(layout->keys, std::vector<int32_t>(keys, keys + 2));
            EXPECT_EQ(layout->count, 2);
        }
    EXPECT_EQ(LiteralLayout_Builds() - before, static_cast<uint32_t>(kShapes));
}

TEST_F(Operators, NewAndInstanceofRefuseWhatIsNoFunction) {
    KXValue unset{};
    KXValue_SetUnset(&unset);
    // Only the first column is passed, as argc is 1. A plain object, undefined and unset are each
    // refused with a message of their own.
    KXValue cases[][2] = {
        {Object(JS_MakeObject(nullptr, "Object")), Undefined()}, {Undefined(), Undefined()}, {unset, Undefined()}};
    Value result;
    for (auto& args : cases) Call("@@new@@", result.get(), 1, args);
    KXValue instanceofArgs[] = {Real(1), Real(2)};
    Call("@@instanceof@@", result.get(), 2, instanceofArgs);
    // The exceptions are not taken between the four calls, so they pile up and come out in call
    // order.
    EXPECT_EQ(TakeException(), (std::vector<std::string>{
                                   "TypeError: Trying to construct something that isn't a function",
                                   "TypeError: Trying to construct something which isn't an object",
                                   "ReferenceError: Trying to find a constructor which does not exist",
                                   "TypeError: Trying to look for instances of something which isn't an object",
                               }));
}

TEST_F(Operators, DeleteReleasesItsArgumentAndGivesUndefined) {
    KXValue s{};
    KXValue_SetUnset(&s);
    KXValue_MakeString(&s, "held");
    RefCountedString* record = s.pRefString;
    // The string starts with one reference; this one makes two and keeps the record readable after
    // the delete. The operator gives up one, which leaves the 1 checked below for the final
    // release to drop.
    record->IncRef();
    Value result;
    Call("@@delete@@", result.get(), 1, &s);
    EXPECT_EQ(KXValue_Kind(&s), VALUE_UNDEFINED);
    EXPECT_EQ(KXValue_Kind(result.get()), VALUE_UNDEFINED);
    EXPECT_EQ(record->m_refCount.load(), 1);
    RefCountedString_Release(record);
}

}  // namespace
