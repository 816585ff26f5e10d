// Named property access of compiled code through the object selector (-9):
// accessors found on the object or its prototypes run their getter and
// setter with the object as this, [[CanPut]] refuses read-only and
// non-extensible writes, and delete goes through the object's [[Delete]].
#include <vector>

#include "object_runtime/js_function.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_services.h"
#include "standard_objects_fixture.h"
#include "values/gc.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/vm.h"
#include "vm/vm_builder.h"

using namespace rt;

namespace {

// What the two accessor handlers saw, in call order. The tests compare whole vectors, so an extra
// or missing call fails them as surely as a wrong this.
struct ObjectSelectorSeen {
    std::vector<KXObjectBase*> getterThis, setterThis;
    std::vector<double> set;
};
ObjectSelectorSeen& ObjectSelectorLast() {
    static ObjectSelectorSeen seen;
    return seen;
}

// The object that compiled code gets from get_object. WriteThenRead and Delete set it before they
// run any code.
KXObjectBase* g_object = nullptr;
BUILTIN_FUNCTION(GetObject) {
    KXValue_Free(result);
    KXValue_SetObjectRaw(result, g_object);
}
// Answers 42 whatever was written, so a read of 42 after a write of 7 shows that the getter ran
// and no stored value was found.
BUILTIN_FUNCTION(ObjectSelectorGetter) {
    ObjectSelectorLast().getterThis.push_back(reinterpret_cast<KXObjectBase*>(self));
    SetResultReal(result, 42);
}
BUILTIN_FUNCTION(Setter) {
    ObjectSelectorLast().setterThis.push_back(reinterpret_cast<KXObjectBase*>(self));
    // Only the number field is kept, so tests should write numbers through this setter.
    if (argc > 0) ObjectSelectorLast().set.push_back(args[0].val);
}

class ObjectSelector : public ObjectModel {
  protected:
    void SetUp() override {
        ObjectModel::SetUp();
        // The record is a function-local static that outlives each test, so calls of an earlier
        // test must be dropped here.
        ObjectSelectorLast() = ObjectSelectorSeen{};
        // The base SetUp resets the whole host table, so these entries have to be filled in after
        // it; the base TearDown clears them again.
        VMObjectRuntimeHost& h = VM_ObjectRuntimeHost();
        h.callGetter = JS_CallGetter;
        h.callSetter = JS_CallSetter;
        h.canPut = JS_CanPut;
        // The host entry takes only an object and a name, so the lambda fixes the third argument
        // of JS_Delete at false.
        h.deleteProperty = [](KXObjectBase* object, const char* name) { return JS_Delete(object, name, false); };
        BuiltinFunction_FreeTable();
        const BuiltinTableEntry rows[] = {{"get_object", GetObject, 0}};
        BuiltinFunction_AddTable(rows);
    }
    void TearDown() override {
        BuiltinFunction_FreeTable();
        ObjectModel::TearDown();
    }
    // Variable_FindOrAdd gives an index into the name table, while instructions carry ids that
    // start at kFirstSlotVariableId. The two reserved names hold indexes 0 and 1, so a test's own
    // names come after them.
    static int32_t Id(const char* name) { return vmop::kFirstSlotVariableId + Variable_FindOrAdd(nullptr, name); }
    // Runs code that ends with one value on the stack and returns it.
    static KXValue Run(const vmtest::CodeBuilder& b) {
        auto code = b.Build("selector");
        KXValue result{};
        KXValue_SetUndefined(&result);
        VM_Exec(code.get(), nullptr, nullptr, &result, nullptr, 0, nullptr, 0, nullptr);
        return result;
    }
    // object.name = value, then object.name.
    static double WriteThenRead(KXObjectBase* object, const char* name, double value) {
        using namespace vmop;
        g_object = object;
        vmtest::CodeBuilder b;
        // The value goes on the stack first and the object above it, the order in which the store
        // through kSelObject takes them.
        b.PushDouble(value).Conv(kTypeDouble, kTypeVariable);
        b.Call(BuiltinFunction_Find("get_object"), 0).PopVar(kSelObject, Id(name));
        // The store has used up the object, so get_object is called again for the read.
        b.Call(BuiltinFunction_Find("get_object"), 0).PushVar(kSelObject, Id(name)).Ret();
        KXValue result = Run(b);
        const double v = KXValue_Kind(&result) == VALUE_UNDEFINED ? -1 : result.val;
        KXValue_Free(&result);
        return v;
    }
    // Runs a PopVar of type kTypeDelete, which leaves the answer on the stack for Ret. A result
    // that is not a bool counts as false.
    static bool Delete(KXObjectBase* object, const char* name) {
        using namespace vmop;
        g_object = object;
        vmtest::CodeBuilder b;
        b.Call(BuiltinFunction_Find("get_object"), 0).PopVar(kSelObject, Id(name), kTypeDelete).Ret();
        KXValue result = Run(b);
        return KXValue_Kind(&result) == VALUE_BOOL && result.val != 0;
    }
    static KXObjectBase* Accessor() {
        return JS_NewAccessor(JS_CreateBuiltinFunctionObject(ObjectSelectorGetter, 0, false),
                              JS_CreateBuiltinFunctionObject(Setter, 1, false));
    }
};

TEST_F(ObjectSelector, AccessorOnAPrototypeRunsWithTheObjectAsThis) {
    KXObjectBase* prototype = JS_MakeObject(nullptr, "Object");
    prototype->AddObject("p", Accessor(), kJSAttrAll);
    KXObjectBase* object = JS_MakeObject(prototype, "Object");
    EXPECT_EQ(WriteThenRead(object, "p", 7), 42);
    EXPECT_EQ(ObjectSelectorLast().set, std::vector<double>{7});
    EXPECT_EQ(ObjectSelectorLast().setterThis, std::vector<KXObjectBase*>{object});
    EXPECT_EQ(ObjectSelectorLast().getterThis, std::vector<KXObjectBase*>{object});
    // The setter took the value: no own property was made.
    EXPECT_FALSE(object->HasVariable("p"));
}

TEST_F(ObjectSelector, AnAccessorWithoutSetterTakesNoWrite) {
    KXObjectBase* object = JS_MakeObject(nullptr, "Object");
    object->AddObject("g", JS_NewAccessor(JS_CreateBuiltinFunctionObject(ObjectSelectorGetter, 0, false), nullptr),
                      kJSAttrAll);
    // The 42 also shows that the write did not replace the accessor with a plain 7.
    EXPECT_EQ(WriteThenRead(object, "g", 7), 42);
    EXPECT_TRUE(ObjectSelectorLast().set.empty());
}

TEST_F(ObjectSelector, CanPutRefusesReadOnlyAndNonExtensibleWrites) {
    KXObjectBase* prototype = JS_MakeObject(nullptr, "Object");
    // Without VALUE_FLAG_WRITABLE on the prototype's property, the write must fail and must not
    // create a shadowing own property on the object.
    prototype->AddReal("inherited_ro", 1, VALUE_FLAG_ENUMERABLE);
    KXObjectBase* object = JS_MakeObject(prototype, "Object");
    object->AddReal("own_ro", 2, VALUE_FLAG_ENUMERABLE | VALUE_FLAG_CONFIGURABLE);
    object->AddReal("own_rw", 3, kJSAttrAll);
    EXPECT_EQ(WriteThenRead(object, "own_ro", 9), 2);
    EXPECT_EQ(WriteThenRead(object, "inherited_ro", 9), 1);
    EXPECT_FALSE(object->HasVariable("inherited_ro"));
    EXPECT_EQ(WriteThenRead(object, "own_rw", 9), 9);
    EXPECT_EQ(WriteThenRead(object, "fresh", 5), 5);
    EXPECT_EQ(object->FindValue("fresh")->flags, kJSAttrAll);
    // Cleared only now, because the write of "fresh" above needs an object that can still grow.
    object->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    EXPECT_EQ(WriteThenRead(object, "another", 5), -1);  // undefined: nothing was added
    EXPECT_FALSE(object->HasVariable("another"));
}

TEST_F(ObjectSelector, DeleteGoesThroughTheObjectsHook) {
    KXObjectBase* object = JS_MakeObject(nullptr, "Object");
    // Writable but not configurable: the missing VALUE_FLAG_CONFIGURABLE alone makes the delete
    // answer false and leave the property in place.
    object->AddReal("kept", 1, VALUE_FLAG_ENUMERABLE | VALUE_FLAG_WRITABLE);
    object->AddReal("gone", 2, kJSAttrAll);
    EXPECT_FALSE(Delete(object, "kept"));
    EXPECT_TRUE(object->HasVariable("kept"));
    EXPECT_TRUE(Delete(object, "gone"));
    EXPECT_FALSE(object->HasVariable("gone"));
    // Deleting a name the object lacks counts as success, so true does not prove that something
    // was removed.
    EXPECT_TRUE(Delete(object, "never_there"));
}

}  // namespace
