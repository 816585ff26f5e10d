// Key access of compiled code on plain objects: the common case (a text key,
// default hooks along the chain) must answer as the general property rules
// do, and hand every other case to them.
#include "object_runtime/js_function.h"
#include "object_runtime/js_vm_key_fast.h"
#include "object_runtime/js_vm_services.h"
#include "standard_objects_fixture.h"
#include "values/gc.h"
#include "vm/builtin_result.h"

using namespace rt;

namespace {

int g_jsVmKeyGetterCalls = 0;
BUILTIN_FUNCTION(CountingGetter) {
    ++g_jsVmKeyGetterCalls;
    SetResultReal(result, 99);
}

class KeyAccess : public ObjectModel {
  protected:
    void SetUp() override {
        ObjectModel::SetUp();
        g_jsVmKeyGetterCalls = 0;
    }
    static double Get(KXObjectBase* o, const char* name) {
        Text key(name);
        Value out;
        EXPECT_EQ(JSVM_KeyGet(o, key.get(), out.get()), 0);
        return KXValue_Kind(out.get()) == VALUE_UNDEFINED ? -1 : out.get()->val;
    }
    static void Put(KXObjectBase* o, const char* name, double v) {
        Text key(name);
        KXValue value = Real(v);
        EXPECT_EQ(JSVM_KeyPut(o, key.get(), &value), 0);
    }
};

TEST_F(KeyAccess, ReadsAndWritesFollowThePropertyRules) {
    KXObjectBase* prototype = JS_MakeObject(nullptr, "Object");
    prototype->AddReal("shared", 1, kJSAttrAll);
    prototype->AddReal("fixed", 2, VALUE_FLAG_ENUMERABLE);
    prototype->AddObject("computed", JS_NewAccessor(JS_CreateBuiltinFunctionObject(CountingGetter, 0, false), nullptr),
                         kJSAttrAll);
    KXObjectBase* o = JS_MakeObject(prototype, "Object");
    o->AddReal("own", 3, kJSAttrAll);
    o->AddReal("readonly", 4, VALUE_FLAG_ENUMERABLE | VALUE_FLAG_CONFIGURABLE);

    EXPECT_EQ(Get(o, "own"), 3);
    EXPECT_EQ(Get(o, "shared"), 1);
    EXPECT_EQ(Get(o, "nowhere"), -1);
    EXPECT_EQ(Get(o, "computed"), 99);
    EXPECT_EQ(g_jsVmKeyGetterCalls, 1);

    Put(o, "own", 30);
    EXPECT_EQ(Get(o, "own"), 30);
    EXPECT_EQ(o->FindValue("own")->flags, kJSAttrAll);
    Put(o, "readonly", 40);
    EXPECT_EQ(Get(o, "readonly"), 4);
    // An inherited writable property is shadowed by a new own one; an
    // inherited read-only one refuses the write.
    Put(o, "shared", 10);
    EXPECT_EQ(Get(o, "shared"), 10);
    EXPECT_EQ(Get(prototype, "shared"), 1);
    Put(o, "fixed", 20);
    EXPECT_EQ(Get(o, "fixed"), 2);
    EXPECT_FALSE(o->HasVariable("fixed"));
    // A setter-less accessor swallows the write.
    Put(o, "computed", 5);
    EXPECT_EQ(Get(o, "computed"), 99);
}

TEST_F(KeyAccess, OnlyTextKeysOverDefaultHooksTakeTheShortPath) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    o->AddReal("1", 7, kJSAttrAll);
    KXValue number = Real(1);
    Value out;
    EXPECT_FALSE(JSVM_KeyGetFast(o, &number, out.get()));
    EXPECT_EQ(JSVM_KeyGet(o, &number, out.get()), 0);
    EXPECT_EQ(out.get()->val, 7);
    // An object with a hook of its own is left to the general path.
    o->m_getOwnProperty = [](KXObjectBase* self, KXValue* result, const char* name) {
        JS_DefaultGetOwnProperty(self, result, name);
    };
    Text key("1");
    EXPECT_FALSE(JSVM_KeyGetFast(o, key.get(), out.get()));
    KXValue v = Real(8);
    EXPECT_FALSE(JSVM_KeyPutFast(o, key.get(), &v));
    // Outside the object model names are not shared by every object.
    g_IsObjectModel = false;
    o->m_getOwnProperty = JS_DefaultGetOwnProperty;
    EXPECT_FALSE(JSVM_KeyGetFast(o, key.get(), out.get()));
    g_IsObjectModel = true;
}

}  // namespace
