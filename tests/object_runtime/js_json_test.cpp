// JSON.parse and JSON.stringify: how JSON maps to script values, the
// position in the error of trailing text, and what stringify leaves out or
// refuses (internal names, cycles, endless nesting).
#include <json-c/json.h>

#include "library_fixture.h"
#include "object_runtime/js_json.h"

using namespace rt;

namespace {

// Tests JSON.parse and JSON.stringify through their native functions, with helpers that return
// either the text or the exception raised. Parsing is checked by walking the objects and arrays it
// builds, stringifying by building values by hand and comparing the text. The later tests deal
// with the shapes that make a recursive writer fail, which are cycles and very deep chains, and
// with arrays of the language itself.
class Json : public Library {
  protected:
    // JSON.parse(text) into out; the exception text, empty when none.
    static std::string Parse(const char* text, Value& out, bool keep = false) {
        Text t(text);
        // Tests pass keep as true when they have put a value into out beforehand and want to see
        // that a failed parse leaves it there.
        CallInto(out, JS_JsonParse, nullptr, {*t.get()}, keep);
        return TakeException();
    }
    static std::string Stringify(const KXValue& v) { return Call(JS_JsonStringify, nullptr, {v}); }
    // The kind and number of a property (what these tests compare).
    static KXValue Member(KXObjectBase* o, const char* name) {
        Value v;
        JS_Get(o, v.get(), name);
        // Only the kind and the number are copied. v goes out of scope on return, so a copied
        // string or object pointer could outlive what it refers to; tests that need those read the
        // property themselves.
        KXValue plain{};
        KXValue_SetUnset(&plain);
        plain.kind = v.get()->kind;
        if (JS_IsNumberKind(KXValue_Kind(v.get()))) plain.val = JS_NumberOf(v.get());
        return plain;
    }
};

TEST_F(Json, ParseMapsJsonOntoScriptValues) {
    Value out;
    // The input has one member for each mapping to be checked. 9007199254740993 is 2^53 + 1, which
    // no double can hold, so it must come back as 2^53, 9007199254740992.
    ASSERT_EQ(
        Parse(R"({"a": [1, 2, {"b": null}], "s": "x\u00e9", "t": true, "f": false, "big": 9007199254740993})", out),
        "");
    ASSERT_EQ(KXValue_Kind(out.get()), VALUE_OBJECT);
    KXObjectBase* o = out.get()->pObj;
    EXPECT_STREQ(o->m_pClassName, "Object");
    EXPECT_EQ(o->m_pPrototype, JS_Standard.objectPrototype);
    Value a;
    JS_Get(o, a.get(), "a");
    ASSERT_EQ(KXValue_Kind(a.get()), VALUE_OBJECT);
    KXObjectBase* array = a.get()->pObj;
    EXPECT_STREQ(array->m_pClassName, "Array");
    EXPECT_EQ(Member(array, "length").val, 3);
    EXPECT_EQ(Member(array, "0").val, 1);
    EXPECT_EQ(Member(array, "1").val, 2);
    Value inner;
    JS_Get(array, inner.get(), "2");
    ASSERT_EQ(KXValue_Kind(inner.get()), VALUE_OBJECT);
    Value b;
    JS_Get(inner.get()->pObj, b.get(), "b");
    // JSON null arrives as undefined, not as a null value.
    EXPECT_EQ(KXValue_Kind(b.get()), VALUE_UNDEFINED);
    Value s;
    JS_Get(o, s.get(), "s");
    EXPECT_EQ(StringOf(s.get()), "x\xC3\xA9");
    EXPECT_EQ(Member(o, "t").val, 1);
    // A JSON true becomes the real number 1, so the kind is checked as well; the value alone would
    // look the same for a boolean.
    const KXValue t = Member(o, "t");
    EXPECT_EQ(KXValue_Kind(&t), VALUE_REAL);
    EXPECT_EQ(Member(o, "f").val, 0);
    EXPECT_EQ(Member(o, "big").val, 9007199254740992.0);  // int64 nodes become doubles
    KXValue own;                                          // a plain copy: no reference of its own
    JS_GetOwnProperty(o, &own, "s");
    EXPECT_EQ(own.flags, 7u);

    // A bare scalar is accepted as a whole document, not just an object or array.
    EXPECT_EQ(Parse("true", out), "");
    EXPECT_EQ(TextOf(out.get()), "1");
    EXPECT_EQ(KXValue_Kind(out.get()), VALUE_REAL);
    EXPECT_EQ(Parse("\"x\"", out), "");
    EXPECT_EQ(TextOf(out.get()), "x");
    EXPECT_EQ(Parse(" [] \n", out), "");
    EXPECT_EQ(Member(out.get()->pObj, "length").val, 0);
    EXPECT_EQ(Parse("-1.5e3", out), "");
    EXPECT_EQ(TextOf(out.get()), "-1500");
}

TEST_F(Json, ParseErrorsNameWhereTheTokenizerStopped) {
    // The position counts from 0 and skips white space after the first value. In "[1, 2] 3" the
    // array takes characters 0 to 5 and the space is 6, so the error names 7. Input that ends too
    // early, or is empty, gets the general message without a position.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1, 2] 3", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 7 of input"},
        {"{} x", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 3 of input"},
        {"", "SyntaxError: JSON.parse - error parsing input data"},
        {"[1, 2", "SyntaxError: JSON.parse - error parsing input data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Value out;
        KXValue_SetString(out.get(), "untouched");
        EXPECT_EQ(Parse(c.text, out, true), c.error);
        EXPECT_EQ(StringOf(out.get()), "untouched");
    }
    // undefined is the text "undefined": no JSON.
    Value out;
    CallInto(out, JS_JsonParse, nullptr, {Undefined()});
    EXPECT_NE(TakeException().find("SyntaxError: JSON.parse - "), std::string::npos);
    KXObjectBase* opaque = JS_MakeObject(nullptr, "Object");
    EXPECT_EQ(Call(JS_JsonParse, nullptr, {Object(opaque)}),
              "throws TypeError: Could not convert JSON.parse argument to string before parsing");
    // The reviver is not consulted.
    Text one("1");
    EXPECT_EQ(Call(JS_JsonParse, nullptr, {*one.get(), Object(opaque)}), "1");
}

TEST_F(Json, StringifyWritesEnumerableOwnPropertiesOnly) {
    // The prototype carries an enumerable property of its own, to show that stringify does not
    // follow the chain.
    KXObjectBase* parent = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    parent->AddReal("inherited", 1, 7);
    KXObjectBase* o = JS_MakeObject(parent, "Object");
    o->AddReal("a", 1, 7);
    o->AddString("s", "q\"", 7);
    // Flags 6 differ from the 7 used elsewhere only in the lowest bit, the one that makes a
    // property enumerable, so this one is left out. The next property does have that bit and is
    // left out because of its bracketed name.
    o->AddReal("hidden", 2, 6);
    o->AddReal("[[PrimitiveValue]]", 3, 7);
    // The 64-bit value is 2^32 + 5, and the text holds its low 32 bits, 5. Integers are written
    // without decimals, unlike reals.
    KXValue t = Bool(true), n = Int64(0x100000005LL);
    o->AddValue("t", &t, 7);
    o->AddValue("n", &n, 7);
    KXValue undefined = Undefined();
    o->AddValue("u", &undefined, 7);
    // The checks search for single members, so the test does not depend on the order in which
    // properties are written.
    const std::string text = Stringify(Object(o));
    EXPECT_NE(text.find("\"a\": 1.000000"), std::string::npos) << text;
    EXPECT_NE(text.find("\"s\": \"q\\\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"t\": true"), std::string::npos) << text;
    EXPECT_NE(text.find("\"n\": 5"), std::string::npos) << text;
    EXPECT_NE(text.find("\"u\": null"), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
    EXPECT_EQ(text.find("inherited"), std::string::npos) << text;
    EXPECT_EQ(text.find("[["), std::string::npos) << text;

    EXPECT_EQ(Stringify(Undefined()), "null");
    // Reals are written with six decimals, whole numbers among them.
    EXPECT_EQ(Stringify(Real(0.5)), "0.500000");
    Text s("x");
    EXPECT_EQ(Stringify(*s.get()), "\"x\"");
    // An Array is written as an array: a parsed one gives its elements back,
    // holes and undefined as null.
    Value parsed;
    ASSERT_EQ(Parse("[1, 2]", parsed), "");
    EXPECT_EQ(Stringify(*parsed.get()), "[ 1.000000, 2.000000 ]");
    // Index 1 is never filled and index 0 holds undefined; both come out as null. The 4 given here
    // does not appear in the text, which ends at the highest element stored, index 2.
    KXObjectBase* sparse = JS_NewArrayObject(4);
    KXValue three = Real(3);
    KXValue undefinedElement = Undefined();
    JS_ElementStorePut(JS_ElementStore(sparse), 0, &undefinedElement);
    JS_ElementStorePut(JS_ElementStore(sparse), 2, &three);
    EXPECT_EQ(Stringify(Object(sparse)), "[ null, null, 3.000000 ]");
}

TEST_F(Json, CyclesThrowTypeErrorAndSharedObjectsDoNot) {
    KXObjectBase* o = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    KXObjectBase* child = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    // The same child under two names is no cycle. Only an object met again while it is still being
    // written counts as one, so both members are written in full.
    o->AddObject("left", child, 7);
    o->AddObject("right", child, 7);
    EXPECT_EQ(Stringify(Object(o)), "{ \"left\": { }, \"right\": { } }");
    // Now the path runs from o through "left" to child and through "back" to o again.
    child->AddObject("back", o, 7);
    Value out;
    KXValue_SetString(out.get(), "untouched");
    CallInto(out, JS_JsonStringify, nullptr, {Object(o)}, true);
    EXPECT_EQ(TakeException(), "TypeError: JSON.stringify - cyclic object value");
    EXPECT_EQ(StringOf(out.get()), "untouched");
    KXObjectBase* self = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    self->AddObject("self", self, 7);
    EXPECT_EQ(Stringify(Object(self)), "throws TypeError: JSON.stringify - cyclic object value");
    // The next conversion starts afresh.
    EXPECT_EQ(Stringify(Object(child->m_pPrototype)), "{ }");
}

TEST_F(Json, EndlessNestingIsRefusedBeforeTheStackRunsOut) {
    KXObjectBase* head = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    // Making 100,000 objects may start a collection. Each new object is linked to the tail before
    // the next one is made, so rooting the head is enough to keep the whole chain alive.
    GC_AddRoot(head);
    KXObjectBase* tail = head;
    for (int i = 0; i < 100000; ++i) {
        KXObjectBase* next = JS_MakeObject(JS_Standard.objectPrototype, "Object");
        tail->AddObject("next", next, 7);
        tail = next;
    }
    // There is no cycle in the chain, so only a limit on depth can stop the writer, and it must do
    // so with an exception before the native stack is used up.
    EXPECT_EQ(Stringify(Object(head)), "throws RangeError: JSON.stringify - objects nested too deeply");
    GC_RemoveRoot(head);
}

TEST_F(Json, LanguageArraysBecomeFlatJsonArrays) {
    Value array;
    KXValue one = Real(1), two = Int32(2), three = Real(3);
    // The array value is put together by hand: cleared first, then given its kind, then its
    // storage, and only after that can elements be set.
    KXValue_SetUnset(array.get());
    array.get()->kind = VALUE_ARRAY;
    array.get()->pRefArray = RefCountedArray_Create(array.get());
    RefCountedArray_SetElement(array.get(), &one, 0);
    RefCountedArray_SetElement(array.get(), &two, 1);
    // An index of ARRAY_ROW_STRIDE is the first column of the second row. So the rows are 1, 2 and
    // 3 alone, and the output joins them into one list without nesting. The Int32 element is
    // written as 2, the reals with decimals.
    RefCountedArray_SetElement(array.get(), &three, ARRAY_ROW_STRIDE);
    EXPECT_EQ(Stringify(*array.get()), "[ 1.000000, 2, 3.000000 ]");
}

}  // namespace
