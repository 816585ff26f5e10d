// The global object: parseInt and parseFloat, the unimplemented URI
// functions, isNaN and isFinite, the read-only values, "global", and the
// built-ins object "pw".
#include <cmath>

#include "library_fixture.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_boolean.h"
#include "object_runtime/js_global.h"
#include "object_runtime/js_string.h"
#include "object_runtime/js_services.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/constants.h"

using namespace rt;

namespace {

// Tests what scripts find on the global object: number parsing, conversion functions, stubs that
// throw, read-only values and the built-ins object. Most tests call the native function directly
// and compare the result as text, where a thrown error shows up as "throws" followed by its
// message. The last test registers functions, constants and variables of its own, runs
// JS_InitGlobal, checks what reached the built-ins object and then empties the registries again.
class Globals : public Library {};

TEST_F(Globals, ParseIntReadsDigitsOfItsRadixWith32BitWrap) {
    // The radix is a list so that a row can leave the argument out entirely. Digits add up with
    // 32-bit wrap: 4294967296 is 2^32 and gives 0, 2147483648 gives -2147483648, and "Zz" is 35 *
    // 36 + 35 = 1295. Radix 0 means the default, while 1 and 37 fall outside 2 to 36 and give NaN.
    // In radix 10 "0x1A" stops at the x and gives 0.
    struct Case {
        const char* text;
        std::vector<KXValue> radix;
        const char* expected;
    } cases[] = {
        {"  42px", {}, "42"},
        {"-0x1A", {}, "-26"},
        {"0x1A", {Real(16)}, "26"},
        {"0x1A", {Real(10)}, "0"},
        {"11", {Real(2)}, "3"},
        {"z", {Real(37)}, "NaN"},
        {"z", {Real(36)}, "35"},
        {"Zz", {Real(36)}, "1295"},
        {"", {}, "NaN"},
        {"-", {}, "NaN"},
        {"4294967296", {}, "0"},
        {"2147483648", {}, "-2147483648"},
        {"\v1", {}, "NaN"},
        {"\t\n\f\r+7", {}, "7"},
        {"12", {Real(1)}, "NaN"},
        {"12", {Real(0)}, "12"},
        {"12", {Real(4294967306.0)}, "12"},  // ToInt32 gives 10
        {"08", {}, "8"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text text(c.text);
        // The arguments hold a copy of the text's value struct, so text stays in scope until the
        // call is done.
        std::vector<KXValue> args{*text.get()};
        args.insert(args.end(), c.radix.begin(), c.radix.end());
        EXPECT_EQ(Call(JS_ParseInt, nullptr, args), c.expected);
    }
    EXPECT_EQ(Call(JS_ParseInt, nullptr), "NaN");
    // A number argument is turned into text first. Reading "-15.9" stops at the point, which
    // leaves -15 without any rounding.
    EXPECT_EQ(Call(JS_ParseInt, nullptr, {Real(-15.9)}), "-15");
}

TEST_F(Globals, ParseFloatTakesTheLongestNumberPrefix) {
    // A number too large for a double gives NaN here, not Infinity, while one too small gives 0.
    // Two more rows differ from what might be expected: a hex prefix is read, so "0x10" is 16, and
    // a leading \v is skipped, which parseInt does not do.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"3.5e2x", "350"},    {".5", "0.5"}, {"abc", "NaN"},  {"1e999", "NaN"}, {"-1e999", "NaN"},
        {"  -2.25", "-2.25"}, {"\v1", "1"},  {"1e-400", "0"}, {"0x10", "16"},   {"", "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text text(c.text);
        EXPECT_EQ(Call(JS_ParseFloat, nullptr, {*text.get()}), c.expected);
    }
    EXPECT_EQ(Call(JS_ParseFloat, nullptr), "NaN");
    // With neither a prototype nor methods this object cannot become text, so each function must
    // throw its own TypeError.
    KXObjectBase* opaque = JS_MakeObject(nullptr, "Object");
    EXPECT_EQ(Call(JS_ParseFloat, nullptr, {Object(opaque)}),
              "throws TypeError: parseFloat expects a string as the first argument");
    EXPECT_EQ(Call(JS_ParseInt, nullptr, {Object(opaque)}),
              "throws TypeError: parseInt expects a string as the first argument");
}

TEST_F(Globals, UriFunctionsAreUnimplemented) {
    for (const char* name : {"decodeURI", "decodeURIComponent", "encodeURI", "encodeURIComponent"}) {
        SCOPED_TRACE(name);
        KXObjectBase* f = Global(name);
        ASSERT_NE(f, nullptr);
        Text a("a");
        Value out;
        // The marker text shows that the stub throws without writing to its result.
        KXValue_SetString(out.get(), "untouched");
        auto* ref = static_cast<CScriptRef*>(f);
        ref->m_pNativeHandler(out.get(), nullptr, nullptr, 1, a.get());
        EXPECT_EQ(TakeException(), "ReferenceError: unimplemented function");
        EXPECT_EQ(StringOf(out.get()), "untouched");
    }
}

TEST_F(Globals, ConversionBuiltins) {
    Text twelve("12"), x("x"), empty("");
    EXPECT_EQ(Call(JS_IsFinite, nullptr, {*twelve.get()}), "true");
    EXPECT_EQ(Call(JS_IsFinite, nullptr, {Real(INFINITY)}), "false");
    // The argument is converted to a number before the test: "x" becomes NaN, empty text becomes
    // 0, and a missing argument counts as NaN.
    EXPECT_EQ(Call(JS_IsNaN, nullptr, {*x.get()}), "true");
    EXPECT_EQ(Call(JS_IsNaN, nullptr, {*empty.get()}), "false");
    EXPECT_EQ(Call(JS_IsNaN, nullptr), "true");
    EXPECT_EQ(Call(JS_BooleanCall, nullptr), "false");
    EXPECT_EQ(Call(JS_BooleanCall, nullptr, {*x.get()}), "true");
    // No argument at all gives empty text, which is different from passing a value such as null,
    // whose name is written out.
    EXPECT_EQ(Call(JS_StringCall, nullptr), "");
    EXPECT_EQ(Call(JS_StringCall, nullptr, {Real(0.1)}), "0.1");
    EXPECT_EQ(Call(JS_StringCall, nullptr, {Null()}), "null");
    Value wrapper;
    KXValue zero = Real(0);
    // The constructor wraps even a false value in an object. The number 0 is converted on the way
    // in, so the wrapper stores a boolean, not a real.
    CallInto(wrapper, JS_BooleanConstruct, nullptr, {zero});
    ASSERT_EQ(KXValue_Kind(wrapper.get()), VALUE_OBJECT);
    EXPECT_STREQ(wrapper.get()->pObj->m_pClassName, "Boolean");
    Value primitive;
    JS_Get(wrapper.get()->pObj, primitive.get(), "[[PrimitiveValue]]");
    EXPECT_EQ(KXValue_Kind(primitive.get()), VALUE_BOOL);
    EXPECT_EQ(primitive.get()->val, 0.0);
}

TEST_F(Globals, GlobalValuesAreReadOnlyAndGlobalIsItself) {
    EXPECT_EQ(g_pGlobal->m_pPrototype, nullptr);
    EXPECT_EQ(Global("global"), g_pGlobal);
    // The writes of 1 below must have no effect: reading the two names afterwards still gives NaN
    // and Infinity.
    KXValue one = Real(1);
    // ("undefined" holds undefined, which every write treats as absent.)
    for (const char* name : {"NaN", "Infinity"}) JS_Put(g_pGlobal, &one, name, false);
    Value v;
    JS_Get(g_pGlobal, v.get(), "NaN");
    EXPECT_TRUE(std::isnan(v.get()->val));
    JS_Get(g_pGlobal, v.get(), "Infinity");
    EXPECT_EQ(v.get()->val, INFINITY);
    JS_Get(g_pGlobal, v.get(), "undefined");
    EXPECT_EQ(KXValue_Kind(v.get()), VALUE_UNDEFINED);
    JS_GetOwnProperty(g_pGlobal, v.get(), "pw");
    EXPECT_EQ(v.get()->flags, VALUE_FLAG_ENUMERABLE);
    // The built-ins object is tied to the global object twice, as the property "pw" and as its
    // parent scope.
    EXPECT_EQ(g_pGlobal->m_pParentScope, JS_Standard.builtinsObject);
    JS_GetOwnProperty(g_pGlobal, v.get(), "parseInt");
    EXPECT_EQ(v.get()->flags, 6u);
}

BUILTIN_FUNCTION(F_TestTwice) { SetResultReal(result, 2 * args[0].val); }

// Ignores the instance and the index, so the variable reads as 3 wherever it is looked up.
bool GetTestLives(CInstance*, int32_t, KXValue* result) {
    KXValue_SetReal(result, 3);
    return true;
}

TEST_F(Globals, BuiltinsObjectHoldsFunctionsConstantsAndGlobalVariables) {
    // The third field is the argument count, and it becomes the function's length property. The -1
    // of test_any is passed on unchanged.
    const BuiltinTableEntry table[] = {{"test_twice", F_TestTwice, 1, 0}, {"test_any", F_TestTwice, -1, 0}};
    BuiltinFunction_AddTable(table);
    // Everything is registered before JS_InitGlobal runs, because that call puts the names on the
    // built-ins object; the pointer to that object is fetched only afterwards. Two entries are
    // there to be left out: the constant named "global" and the variable held by instances.
    Constant_AddReal("test_constant", 42);
    Constant_AddReal("global", 1);
    BuiltinVariable_Init();
    BuiltinVariable_Add("lives", GetTestLives, nullptr);
    BuiltinVariable_Add("x_not_global", GetTestLives, nullptr, BuiltinVariableHolder::kInstances);
    JS_InitGlobal();
    KXObjectBase* pw = JS_Standard.builtinsObject;
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(Global("pw"), pw);

    Value f;
    JS_Get(pw, f.get(), "test_twice");
    ASSERT_TRUE(JS_IsCallable(f.get()));
    Value length;
    JS_Get(f.get()->pObj, length.get(), "length");
    EXPECT_EQ(length.get()->val, 1);
    KXValue twenty = Real(20);
    Value out;
    JS_Call(nullptr, out.get(), f.get()->pObj, 1, &twenty);
    EXPECT_EQ(out.get()->val, 40);
    JS_Get(pw, f.get(), "test_any");
    JS_Get(f.get()->pObj, length.get(), "length");
    EXPECT_EQ(length.get()->val, -1);

    Value c;
    JS_GetOwnProperty(pw, c.get(), "test_constant");
    EXPECT_EQ(c.get()->val, 42);
    EXPECT_EQ(c.get()->flags, VALUE_FLAG_ENUMERABLE);
    // An unset kind means the object has no such property, so the constant was skipped and not
    // stored under that name.
    JS_GetOwnProperty(pw, c.get(), "global");
    EXPECT_EQ(KXValue_Kind(c.get()), VALUE_UNSET);

    Value lives;
    // Reading the property runs the registered getter, which is where the 3 comes from.
    JS_Get(pw, lives.get(), "lives");
    EXPECT_EQ(lives.get()->val, 3);
    JS_GetOwnProperty(pw, lives.get(), "x_not_global");
    EXPECT_EQ(KXValue_Kind(lives.get()), VALUE_UNSET);

    // These registries were filled by the test and not by the fixture, so it empties them itself;
    // otherwise its names would still be there for later tests.
    BuiltinVariable_Free();
    Constant_FreeAll();
    BuiltinFunction_FreeTable();
}

}  // namespace
