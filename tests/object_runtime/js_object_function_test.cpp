// Object.prototype and the Object functions, Function.prototype's call,
// apply and bind, and Boolean.
#include <string>
#include <vector>

#include "library_fixture.h"
#include "object_runtime/js_boolean.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_function_proto.h"
#include "object_runtime/js_object_ctor.h"
#include "vm/builtin_result.h"

using namespace rt;

namespace {

// Drives the Object, Function.prototype and Boolean built-ins by calling their handlers through
// Invoke, which takes the result slot, the this and the arguments. Tests then look at the result
// value, at the objects that were changed, or at the pending exception's text from TakeException,
// where "" means none. For call, apply and bind the target is a recording function. It stores the
// this and arguments of its latest call in one shared record, so a test must read the record
// before the next call and reset it to prove that no call happened.
class ObjectFunctions : public Library {
  protected:
    // o = {a: 1, b: 2} with a non-enumerable c.
    static KXObjectBase* Sample() {
        // Each call makes a fresh object, so a test can freeze, seal or extend its sample without
        // affecting another.
        KXObjectBase* o = JS_MakeObject(JS_Standard.objectPrototype, "Object");
        o->AddReal("a", 1, kJSAttrAll);
        o->AddReal("b", 2, kJSAttrAll);
        o->AddReal("c", 3, kJSAttrMethod);
        return o;
    }
    // A value that is no boolean also gives false here. A test that expects false therefore checks
    // the kind as well where another kind must be ruled out.
    static bool BoolOf(const KXValue* v) { return KXValue_Kind(v) == VALUE_BOOL && v->val != 0; }
};

// What the recording function saw last. A null self after a reset means it has not run since.
struct JsObjectFunctionSeen {
    KXObjectBase* self = nullptr;
    std::vector<std::string> args;
};
// The record lives in a function-local static, so it is shared by the handler and the tests and
// keeps its content from one call to the next.
JsObjectFunctionSeen& JsObjectFunctionLast() {
    static JsObjectFunctionSeen seen;
    return seen;
}

// Records this and its arguments' texts.
BUILTIN_FUNCTION(JsObjectFunctionRecord) {
    JsObjectFunctionLast().self = reinterpret_cast<KXObjectBase*>(self);
    // Without this the arguments of earlier calls would stay in front of the new ones.
    JsObjectFunctionLast().args.clear();
    for (int i = 0; i < argc; ++i) {
        // Each argument is stored as its converted text, so a number 5 and a text "5" look the
        // same in the record, and a missing one shows as "undefined".
        Value text;
        JS_ToString(text.get(), &args[i]);
        JsObjectFunctionLast().args.push_back(StringOf(text.get()));
    }
    SetResultReal(result, argc);
}

// Gives a fixed number, so a read that yields 42 must have run the accessor's function.
BUILTIN_FUNCTION(Getter) { SetResultReal(result, 42); }

TEST_F(ObjectFunctions, KeysNamesAndPrototypes) {
    KXObjectBase* o = Sample();
    Value r;
    Invoke(JS_ObjectKeys, r.get(), nullptr, {Object(o)});
    EXPECT_EQ(Elements(r.get()->pObj), "a|b");
    Invoke(JS_ObjectGetOwnPropertyNames, r.get(), nullptr, {Object(o)});
    EXPECT_EQ(Elements(r.get()->pObj), "a|b|c");
    // A name in double square brackets is internal: it is not listed even though it is added with
    // every attribute, enumerable included.
    o->AddReal("[[Hidden]]", 1, kJSAttrAll);
    Invoke(JS_ObjectKeys, r.get(), nullptr, {Object(o)});
    EXPECT_EQ(Elements(r.get()->pObj), "a|b");
    // The keys of an array are its index names, not the values 5 and 6, and "length" is not among
    // them.
    Invoke(JS_ObjectKeys, r.get(), nullptr, {Object(MakeArray({Real(5), Real(6)}))});
    EXPECT_EQ(Elements(r.get()->pObj), "0|1");
    Invoke(JS_ObjectGetPrototypeOf, r.get(), nullptr, {Object(o)});
    EXPECT_EQ(r.get()->pObj, JS_Standard.objectPrototype);
    Invoke(JS_ObjectGetPrototypeOf, r.get(), nullptr, {Object(JS_Standard.objectPrototype)});
    // A null value has the object kind with a null pointer, so both parts are checked, and code
    // that tests only the kind must not follow pObj.
    EXPECT_EQ(KXValue_Kind(r.get()), VALUE_OBJECT);
    EXPECT_EQ(r.get()->pObj, nullptr);
    // A number is refused rather than wrapped in an object first.
    Invoke(JS_ObjectKeys, r.get(), nullptr, {Real(5)});
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");
    // The prototype chain after start-up.
    EXPECT_EQ(JS_Standard.objectPrototype->m_pPrototype, nullptr);
    EXPECT_EQ(JS_Standard.functionPrototype->m_pPrototype, JS_Standard.objectPrototype);
    EXPECT_EQ(JS_Standard.arrayPrototype->m_pPrototype, JS_Standard.objectPrototype);
}

TEST_F(ObjectFunctions, ToStringNamesTheClass) {
    Value r;
    Invoke(JS_ObjectToString, r.get(), Sample());
    EXPECT_EQ(StringOf(r.get()), "[object Object]");
    Invoke(JS_ObjectToString, r.get(), MakeArray({}));
    EXPECT_EQ(StringOf(r.get()), "[object Array]");
    // The text is built from the object's class name. That of Object.prototype already has double
    // brackets, which gives three in a row.
    Invoke(JS_ObjectToString, r.get(), JS_Standard.objectPrototype);
    EXPECT_EQ(StringOf(r.get()), "[object [[Object]]]");
    // An argument that is no object gives false and no exception.
    Invoke(JS_ObjectIsPrototypeOf, r.get(), JS_Standard.objectPrototype, {Real(5)});
    EXPECT_EQ(KXValue_Kind(r.get()), VALUE_BOOL);
    EXPECT_FALSE(BoolOf(r.get()));
    Invoke(JS_ObjectIsPrototypeOf, r.get(), JS_Standard.objectPrototype, {Object(Sample())});
    EXPECT_TRUE(BoolOf(r.get()));
    Text absent("zz");
    Invoke(JS_ObjectPropertyIsEnumerable, r.get(), Sample(), {*absent.get()});
    // Checking the kind shows that a missing name gives a real false and not an undefined value.
    EXPECT_EQ(KXValue_Kind(r.get()), VALUE_BOOL);
    EXPECT_FALSE(BoolOf(r.get()));
}

TEST_F(ObjectFunctions, DefinePropertyAndDescriptors) {
    KXObjectBase* o = Sample();
    Text name("x"), value("v"), absent("nothing");
    // {value: "v", enumerable: true}
    KXObjectBase* d = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    d->AddValue("value", value.get(), kJSAttrAll);
    d->AddBool("enumerable", true, kJSAttrAll);
    Value r;
    Invoke(JS_ObjectDefineProperty, r.get(), nullptr, {Object(o), *name.get(), Object(d)});
    EXPECT_EQ(TakeException(), "");
    // The call returns the object it was given, not a copy.
    EXPECT_EQ(r.get()->pObj, o);
    KXValue own{};
    JS_GetOwnProperty(o, &own, "x");
    EXPECT_EQ(StringOf(&own), "v");
    // The descriptor left out writable and configurable, and attributes left out of a new property
    // count as false.
    EXPECT_EQ(own.flags, VALUE_FLAG_ENUMERABLE);
    // Not writable: a put is refused.
    Text other("w");
    JS_Put(o, other.get(), "x", true);
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");
    // Its descriptor object.
    Invoke(JS_ObjectGetOwnPropertyDescriptor, r.get(), nullptr, {Object(o), *name.get()});
    Value field;
    JS_Get(r.get()->pObj, field.get(), "writable");
    EXPECT_FALSE(BoolOf(field.get()));
    JS_Get(r.get()->pObj, field.get(), "enumerable");
    EXPECT_TRUE(BoolOf(field.get()));
    Invoke(JS_ObjectGetOwnPropertyDescriptor, r.get(), nullptr, {Object(o), *absent.get()});
    // A name the object lacks gives undefined instead of a descriptor.
    EXPECT_EQ(KXValue_Kind(r.get()), VALUE_UNDEFINED);
    // An accessor's descriptor has get and set and no value.
    KXObjectBase* accessorDesc = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    accessorDesc->AddObject("get", JS_CreateBuiltinFunctionObject(Getter, 0, false), kJSAttrAll);
    Text g("g");
    Invoke(JS_ObjectDefineProperty, r.get(), nullptr, {Object(o), *g.get(), Object(accessorDesc)});
    Value got;
    // The get runs the accessor's function, hence 42, while the descriptor read below hands over
    // the function itself.
    JS_Get(o, got.get(), "g");
    EXPECT_EQ(got.get()->val, 42.0);
    Invoke(JS_ObjectGetOwnPropertyDescriptor, r.get(), nullptr, {Object(o), *g.get()});
    JS_GetProperty(r.get()->pObj, field.get(), "get");
    EXPECT_EQ(KXValue_Kind(field.get()), VALUE_OBJECT);
    JS_GetProperty(r.get()->pObj, field.get(), "value");
    // Unset means that the descriptor has no "value" field at all, which differs from a field
    // holding undefined.
    EXPECT_EQ(KXValue_Kind(field.get()), VALUE_UNSET);
    KXValue_SetUnset(field.get());
    // Both value and get, or a get that is no function: refused.
    accessorDesc->AddReal("value", 1, kJSAttrAll);
    // accessorDesc still has its "get" from above, so it now describes both a data property and an
    // accessor.
    Invoke(JS_ObjectDefineProperty, r.get(), nullptr, {Object(o), *g.get(), Object(accessorDesc)});
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");
    KXObjectBase* numberGet = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    numberGet->AddReal("get", 5, kJSAttrAll);
    Invoke(JS_ObjectDefineProperty, r.get(), nullptr, {Object(o), *g.get(), Object(numberGet)});
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");
}

TEST_F(ObjectFunctions, CreateFreezeAndSeal) {
    KXObjectBase* p = Sample();
    KXObjectBase* props = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    KXObjectBase* d = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    d->AddReal("value", 9, kJSAttrAll);
    // In a property set each property's value is itself a descriptor, so z here stands for {value:
    // 9}.
    props->AddObject("z", d, kJSAttrAll);
    Value r;
    Invoke(JS_ObjectCreate, r.get(), nullptr, {Object(p), Object(props)});
    KXObjectBase* made = r.get()->pObj;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_pPrototype, p);
    Value z;
    JS_Get(made, z.get(), "z");
    EXPECT_EQ(z.get()->val, 9.0);
    // The new property belongs to the created object, and the prototype it was given stays as it
    // was.
    EXPECT_FALSE(p->HasVariable("z"));
    // Null is a valid prototype and makes an object without a chain, whereas the number 5 below is
    // refused.
    Invoke(JS_ObjectCreate, r.get(), nullptr, {Null()});
    EXPECT_EQ(r.get()->pObj->m_pPrototype, nullptr);
    Invoke(JS_ObjectCreate, r.get(), nullptr, {Real(5)});
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");

    // Freezing an Array (its "length" is an accessor) ends in a frozen array.
    KXObjectBase* a = MakeArray({Real(1)});
    Invoke(JS_ObjectFreeze, r.get(), nullptr, {Object(a)});
    EXPECT_EQ(TakeException(), "");
    Invoke(JS_ObjectIsFrozen, r.get(), nullptr, {Object(a)});
    EXPECT_TRUE(BoolOf(r.get()));
    KXValue two = Real(2);
    // A quiet put into a frozen element is dropped, so the array still holds 1.
    JS_Put(a, &two, "0", false);
    EXPECT_EQ(Elements(a), "1");
    // A non-extensible object whose only property is configurable but not
    // enumerable counts as sealed.
    KXObjectBase* s = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    s->AddReal("h", 1, VALUE_FLAG_CONFIGURABLE | VALUE_FLAG_WRITABLE);
    Invoke(JS_ObjectPreventExtensions, r.get(), nullptr, {Object(s)});
    Invoke(JS_ObjectIsSealed, r.get(), nullptr, {Object(s)});
    EXPECT_TRUE(BoolOf(r.get()));
    Invoke(JS_ObjectIsExtensible, r.get(), nullptr, {Object(s)});
    EXPECT_FALSE(BoolOf(r.get()));
    KXObjectBase* open = Sample();
    Invoke(JS_ObjectSeal, r.get(), nullptr, {Object(open)});
    Invoke(JS_ObjectIsSealed, r.get(), nullptr, {Object(open)});
    EXPECT_TRUE(BoolOf(r.get()));
    // Sealing leaves the properties writable, so the object is sealed without being frozen.
    Invoke(JS_ObjectIsFrozen, r.get(), nullptr, {Object(open)});
    EXPECT_FALSE(BoolOf(r.get()));
    // A text as the property set of defineProperties is refused.
    Text x("x");
    Invoke(JS_ObjectDefineProperties, r.get(), nullptr, {Object(Sample()), *x.get()});
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");
}

TEST_F(ObjectFunctions, CallApplyAndBindChooseThisAndArguments) {
    // The declared length 3 is the starting point for the lengths of the bound functions below.
    CScriptRef* f = JS_CreateBuiltinFunctionObject(JsObjectFunctionRecord, 3, false);
    KXObjectBase* o = Sample();
    Text a("a"), b("b");
    Value r;
    Invoke(JS_FunctionCall, r.get(), f, {});
    // Without a this argument the function receives the global object, and an explicit null below
    // has the same effect.
    EXPECT_EQ(JsObjectFunctionLast().self, g_pGlobal);
    Invoke(JS_FunctionCall, r.get(), f, {Null(), Real(1)});
    EXPECT_EQ(JsObjectFunctionLast().self, g_pGlobal);
    EXPECT_EQ(JsObjectFunctionLast().args, (std::vector<std::string>{"1"}));
    Invoke(JS_FunctionCall, r.get(), f, {Real(5)});
    ASSERT_NE(JsObjectFunctionLast().self, nullptr);
    // A primitive this is wrapped: the function sees a Number object for 5.
    EXPECT_STREQ(JsObjectFunctionLast().self->m_pClassName, "Number");

    // An undefined argument list means no arguments, while a number in its place is refused below.
    Invoke(JS_FunctionApply, r.get(), f, {Object(o), Undefined()});
    EXPECT_EQ(JsObjectFunctionLast().self, o);
    EXPECT_TRUE(JsObjectFunctionLast().args.empty());
    Invoke(JS_FunctionApply, r.get(), f, {Object(o), Real(5)});
    EXPECT_EQ(TakeException(), "TypeError: Second argument to Function.prototype.apply is not an object");
    KXObjectBase* list = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    list->AddReal("length", 3, kJSAttrAll);
    list->AddValue("0", a.get(), kJSAttrAll);
    list->AddValue("1", b.get(), kJSAttrAll);
    Invoke(JS_FunctionApply, r.get(), f, {Object(o), Object(list)});
    // The list's "length" decides the count, not the entries present: index 2 is missing and
    // arrives as undefined.
    EXPECT_EQ(JsObjectFunctionLast().args, (std::vector<std::string>{"a", "b", "undefined"}));
    // An over-long list is refused before anything is allocated.
    list->AddReal("length", 4294967295.0, kJSAttrAll);
    // Clears the record so that a null self below proves the function never ran.
    JsObjectFunctionLast() = JsObjectFunctionSeen{};
    Invoke(JS_FunctionApply, r.get(), f, {Object(o), Object(list)});
    EXPECT_EQ(TakeException(), "RangeError: NoMessage");
    EXPECT_EQ(JsObjectFunctionLast().self, nullptr);
    // Here the plain object takes the place of the function to call.
    Invoke(JS_FunctionCall, r.get(), o, {});
    EXPECT_EQ(TakeException(), "TypeError: Using Function.prototype.call on a non-callable object");

    // bind: this fixed, bound arguments first, "length" reduced.
    Invoke(JS_FunctionBind, r.get(), f, {Object(o), Real(5), Real(6)});
    KXObjectBase* g = r.get()->pObj;
    ASSERT_NE(g, nullptr);
    Value length;
    JS_Get(g, length.get(), "length");
    // Two of the three declared parameters are bound, leaving 3 - 2 = 1.
    EXPECT_EQ(length.get()->val, 1.0);
    int count = 0;
    JS_BoundArguments(g, &count);
    EXPECT_EQ(count, 2);
    KXValue seven = Real(7);
    // The this given at call time is ignored in favour of the bound o, and the 7 goes after the
    // bound 5 and 6.
    JS_Call(Sample(), r.get(), g, 1, &seven);
    EXPECT_EQ(JsObjectFunctionLast().self, o);
    EXPECT_EQ(JsObjectFunctionLast().args, (std::vector<std::string>{"5", "6", "7"}));
    // Bound again: the first this and arguments stay in front.
    Invoke(JS_FunctionBind, r.get(), g, {Object(Sample()), Real(8), Real(9), Real(10)});
    KXObjectBase* h = r.get()->pObj;
    JS_Get(h, length.get(), "length");
    // g has length 1 and three more arguments are bound. 1 - 3 would be negative, so the length
    // stops at 0.
    EXPECT_EQ(length.get()->val, 0.0);
    JS_Call(nullptr, r.get(), h, 0, nullptr);
    // The second bind offered another this, but the one bound first stays in force.
    EXPECT_EQ(JsObjectFunctionLast().self, o);
    EXPECT_EQ(JsObjectFunctionLast().args, (std::vector<std::string>{"5", "6", "8", "9", "10"}));
    // Bound with a null this: the bound arguments still come first.
    Invoke(JS_FunctionBind, r.get(), f, {Null(), Real(3)});
    KXObjectBase* k = r.get()->pObj;
    ASSERT_NE(k, nullptr);
    JS_BoundArguments(k, &count);
    EXPECT_EQ(count, 1);
    JS_Call(o, r.get(), k, 1, &seven);
    EXPECT_EQ(JsObjectFunctionLast().args, (std::vector<std::string>{"3", "7"}));
    // A function never bound has none.
    JS_BoundArguments(f, &count);
    // count still held 1 from the bound function above, so the call must write the 0 itself.
    EXPECT_EQ(count, 0);
    // Reading caller throws.
    Value caller;
    JS_Get(g, caller.get(), "caller");
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");
    // Function.prototype itself has no text.
    Invoke(JS_FunctionToString, r.get(), JS_Standard.functionPrototype);
    EXPECT_EQ(TakeException(), "TypeError: NoMessage");
}

TEST_F(ObjectFunctions, BooleanObjects) {
    Value r;
    // Boolean.prototype is itself a Boolean, holding false, so both methods accept it as this.
    Invoke(JS_BooleanToString, r.get(), JS_Standard.booleanPrototype);
    EXPECT_EQ(StringOf(r.get()), "false");
    Invoke(JS_BooleanValueOf, r.get(), JS_Standard.booleanPrototype);
    EXPECT_EQ(KXValue_Kind(r.get()), VALUE_BOOL);
    EXPECT_FALSE(BoolOf(r.get()));
    Invoke(JS_BooleanToString, r.get(), Sample());
    EXPECT_EQ(TakeException(), "TypeError: Boolean.toString : object is not a Boolean");
    Text text("x");
    // Any text that isn't empty converts to true, which the wrapper then stores.
    Invoke(JS_BooleanConstruct, r.get(), nullptr, {*text.get()});
    KXObjectBase* wrapper = r.get()->pObj;
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_pPrototype, JS_Standard.booleanPrototype);
    Value method;
    Method(wrapper, "toString", method.get());
    EXPECT_EQ(StringOf(method.get()), "true");
    Invoke(JS_BooleanCall, r.get(), nullptr, {Real(0)});
    EXPECT_FALSE(BoolOf(r.get()));
    // Called as a plain function, Boolean gives a primitive and not a wrapper object.
    EXPECT_EQ(KXValue_Kind(r.get()), VALUE_BOOL);
    // Without its value a Boolean tells so.
    KXObjectBase* empty = JS_MakeObject(JS_Standard.booleanPrototype, "Boolean");
    Invoke(JS_BooleanToString, r.get(), empty);
    // The class name alone gets the object past the type check, so the missing value shows up as
    // this fixed text and not as an exception.
    EXPECT_EQ(StringOf(r.get()), "unknown-bool");
}

}  // namespace
