// Dispose methods of collected objects: called once, with everything they
// use still alive, and the objects freed by a later collection.
#include "object_runtime/js_function.h"
#include "object_runtime/js_services.h"
#include "runtime_fixture.h"
#include "values/gc.h"
#include "values/hosts.h"

using namespace rt;

namespace {

int& Disposed() {
    static int n = 0;
    return n;
}

BUILTIN_FUNCTION(CountDispose) {
    // Reads the object's own data: it must still be there.
    auto* self_object = reinterpret_cast<KXObjectBase*>(self);
    KXValue* tag = self_object->FindValue("tag");
    if (tag && KXValue_Kind(tag) == VALUE_REAL && tag->val == 7) ++Disposed();
}

class Dispose : public Runtime {
  protected:
    void SetUp() override {
        Runtime::SetUp();
        ValuesObjectRuntimeHost& v = Values_ObjectRuntimeHost();
        saved_ = v;
        v.getProperty = JS_GetProperty;
        v.isCallable = JS_IsCallable;
        v.callValue = JS_CallValue;
        g_IsObjectModel = true;
        GC_Reset();
        Variable_CreateGlobalObject(4);
        Disposed() = 0;
    }
    void TearDown() override {
        GC_FreeAll();
        GC_Reset();
        GC_SetMultithreaded(true);
        g_IsObjectModel = false;
        Values_ObjectRuntimeHost() = saved_;
        Runtime::TearDown();
        Variable_ResetNames();
    }
    ValuesObjectRuntimeHost saved_;
};

TEST_F(Dispose, RunsOnceThenTheObjectsGoWithTheFunctionTheyShare) {
    for (bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "collector thread" : "main thread only");
        GC_SetMultithreaded(threaded);
        Disposed() = 0;
        // The dispose function is as unreachable as the objects using it,
        // and made first (a lower table index, swept first).
        CScriptRef* f = JS_CreateBuiltinFunctionObject(CountDispose, 0, false);
        std::vector<KXObjectBase*> objects;
        for (int i = 0; i < 100; ++i) {
            KXObjectBase* o = JS_MakeObject(nullptr, "Object");
            o->AddObject("dispose", f, 7);
            o->AddReal("tag", 7, 7);
            objects.push_back(o);
        }
        GC_Collect(0, 1, true);
        GC_Sync();
        EXPECT_EQ(Disposed(), 100);
        for (KXObjectBase* o : objects) EXPECT_GE(o->m_gcIndex, 0);
        GC_Collect(0, 2, true);
        GC_Sync();
        EXPECT_EQ(Disposed(), 100);
        for (KXObjectBase* o : objects) EXPECT_EQ(o->m_gcIndex, -1);
    }
}

// A ring whose members lie in two generations: the young collection runs the
// young members' methods, the older collection the others', and keeping those
// (with the ring they reach) for their methods must not make the young ones'
// methods run a second time.
TEST_F(Dispose, RunsOnceForARingAcrossGenerations) {
    CScriptRef* f = JS_CreateBuiltinFunctionObject(CountDispose, 0, false);
    std::vector<KXObjectBase*> ring;
    for (int i = 0; i < 10; ++i) {
        KXObjectBase* o = JS_MakeObject(nullptr, "Object");
        o->AddObject("dispose", f, 7);
        o->AddReal("tag", 7, 7);
        ring.push_back(o);
    }
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i]->AddObject("next", ring[(i + 1) % ring.size()], 7);
        if (i % 2 == 1) ring[i]->m_generation = 1;
    }
    GC_Collect(0, 1, true);
    GC_Sync();
    EXPECT_EQ(Disposed(), 5);
    for (int frame = 2; frame < 6; ++frame) {
        GC_Collect(1, frame, true);
        GC_Sync();
        EXPECT_EQ(Disposed(), 10) << "collection " << frame;
    }
    for (KXObjectBase* o : ring) EXPECT_EQ(o->m_gcIndex, -1);
}

TEST_F(Dispose, GameEndRunsTheRemainingDisposeMethods) {
    CScriptRef* f = JS_CreateBuiltinFunctionObject(CountDispose, 0, false);
    for (int i = 0; i < 10; ++i) {
        KXObjectBase* o = JS_MakeObject(nullptr, "Object");
        o->AddObject("dispose", f, 7);
        o->AddReal("tag", 7, 7);
    }
    GC_CollectAll();
    EXPECT_EQ(Disposed(), 10);
}

}  // namespace
