// Property storage and the internal methods: put, get, define, delete.
#include "runtime_fixture.h"

#include <algorithm>
#include <string>

#include "object_runtime/js_enumerate.h"
#include "object_runtime/js_runtime.h"
#include "vm/builtin_registry.h"

using namespace rt;

namespace {

// Exercises properties at the level of the internal methods: put, get, define and delete act on
// objects built by hand, then for-in walks them. Results are checked through OwnOf and OwnKind,
// which look only at the object itself, or through JS_Get, which also follows the prototype chain
// and runs getters. Attributes are given as numbers throughout: 1 is enumerable, 2 configurable
// and 4 writable, so 7 is an open property and 0 a locked one. The counter is shared by all users
// of GetterAnswer, so a test sets it to 0 before counting.
int g_getterCalls = 0;
BUILTIN_FUNCTION(GetterAnswer) {
    ++g_getterCalls;
    KXValue_SetReal(result, 42.0);
}

// Reads the stored property without running a getter: an accessor comes back as the accessor value
// itself, with its attributes in flags.
KXValue OwnOf(KXObjectBase* o, const char* name) {
    KXValue out{};
    JS_GetOwnProperty(o, &out, name);
    return out;
}

// Unset means the object has no property of that name itself, whatever its prototype holds.
uint32_t OwnKind(KXObjectBase* o, const char* name) {
    KXValue own = OwnOf(o, name);
    return KXValue_Kind(&own);
}

class Properties : public Runtime {};

TEST_F(Properties, PutCreatesAnOpenPropertyAndGetOfAMissingNameStaysUnset) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    KXValue five = Real(5);
    JS_Put(o, &five, "a", true);
    KXValue own = OwnOf(o, "a");
    EXPECT_EQ(KXValue_Kind(&own), VALUE_REAL);
    EXPECT_EQ(own.flags, 7u);
    Value got;
    JS_Get(o, got.get(), "a");
    EXPECT_EQ(got.v.val, 5.0);
    JS_Get(o, got.get(), "never");
    // A missing name leaves the slot unset rather than undefined, so a caller can tell it from a
    // property that holds undefined.
    EXPECT_EQ(KXValue_Kind(got.get()), VALUE_UNSET);
    EXPECT_TRUE(TakeException().empty());
}

TEST_F(Properties, ANonExtensibleObjectRefusesNewNamesQuietlyOrWithATypeError) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    // Without this flag existing properties stay, but no new name can be added.
    o->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    KXValue one = Real(1);
    JS_Put(o, &one, "a", false);
    EXPECT_TRUE(TakeException().empty());
    JS_Put(o, &one, "a", true);
    EXPECT_EQ(TakeException(), std::vector<std::string>{"TypeError: NoMessage"});
    EXPECT_EQ(OwnKind(o, "a"), VALUE_UNSET);
    KXValue d = WithFlags(Real(2), 7);
    // Define reports a refusal through its return code, and the last argument selects which of the
    // two codes comes back.
    EXPECT_EQ(JS_DefineOwnProperty(o, "a", &d, false), JS_DEFINE_REJECTED);
    EXPECT_EQ(JS_DefineOwnProperty(o, "a", &d, true), JS_DEFINE_REJECTED_THROW);
}

TEST_F(Properties, AnInheritedReadOnlyPropertyBlocksPutAndASetterlessAccessorSwallowsIt) {
    KXObjectBase* proto = JS_MakeObject(nullptr, "Object");
    // Enumerable only, so not writable.
    KXValue readOnly = WithFlags(Real(1), 1);
    ASSERT_EQ(JS_DefineOwnProperty(proto, "fixed", &readOnly, false), JS_DEFINE_DONE);
    KXValue accessor = Object(JS_NewAccessor(NativeFunction(GetterAnswer), nullptr));
    accessor.flags = 3;
    ASSERT_EQ(JS_DefineOwnProperty(proto, "computed", &accessor, false), JS_DEFINE_DONE);

    KXObjectBase* o = JS_MakeObject(proto, "Object");
    KXValue two = Real(2);
    EXPECT_FALSE(JS_CanPut(o, "fixed"));
    JS_Put(o, &two, "fixed", true);
    EXPECT_EQ(TakeException(), std::vector<std::string>{"TypeError: NoMessage"});
    // The refusal comes from the prototype's property, and the put must not leave one on o either.
    EXPECT_EQ(OwnKind(o, "fixed"), VALUE_UNSET);

    TakeException().clear();
    // An accessor without a setter still counts as something that can be put to. The put then does
    // nothing and raises no exception, even though the last argument asks for one.
    EXPECT_TRUE(JS_CanPut(o, "computed"));
    JS_Put(o, &two, "computed", true);
    EXPECT_TRUE(TakeException().empty());
    EXPECT_EQ(OwnKind(o, "computed"), VALUE_UNSET);  // nothing was written
    g_getterCalls = 0;
    Value got;
    JS_Get(o, got.get(), "computed");
    EXPECT_EQ(got.v.val, 42.0);
    // One read must run the getter exactly once.
    EXPECT_EQ(g_getterCalls, 1);
}

TEST_F(Properties, AnAccessorWithoutGetterReadsUndefined) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    // Only the setter is given. GetterAnswer merely fills that place and is not run by the read.
    KXValue accessor = WithFlags(Object(JS_NewAccessor(nullptr, NativeFunction(GetterAnswer))), 7);
    JS_DefineOwnProperty(o, "w", &accessor, false);
    Value got;
    JS_Get(o, got.get(), "w");
    EXPECT_EQ(KXValue_Kind(got.get()), VALUE_UNDEFINED);
}

TEST_F(Properties, DefineFollowsTheAttributeRules) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    // A present property holding undefined counts as absent, whatever its attributes.
    KXValue locked = WithFlags(Undefined(), 0);
    ASSERT_EQ(JS_DefineOwnProperty(o, "u", &locked, false), JS_DEFINE_DONE);
    KXValue open = WithFlags(Real(3), 7);
    EXPECT_EQ(JS_DefineOwnProperty(o, "u", &open, false), JS_DEFINE_DONE);

    KXValue fixed = WithFlags(Real(1), 0);  // neither writable nor configurable
    ASSERT_EQ(JS_DefineOwnProperty(o, "k", &fixed, false), JS_DEFINE_DONE);
    struct Case {
        KXValue descriptor{};
        int expected;
    } cases[] = {
        {WithFlags(Real(1), 0), JS_DEFINE_DONE},      // the same value and attributes
        {WithFlags(Real(1), 2), JS_DEFINE_REJECTED},  // would become configurable
        {WithFlags(Real(1), 1), JS_DEFINE_REJECTED},  // would become enumerable
        {WithFlags(Real(1), 4), JS_DEFINE_REJECTED},  // would become writable
        {WithFlags(Real(9), 0), JS_DEFINE_REJECTED},  // another value of a read-only property
    };
    // A refused define must leave the property as it was, so every row is tested against the same
    // locked value 1.
    for (Case& c : cases) EXPECT_EQ(JS_DefineOwnProperty(o, "k", &c.descriptor, false), c.expected);

    // Data to accessor keeps enumerable and configurable only where both had them.
    KXValue data = WithFlags(Real(1), 6);  // configurable, writable, not enumerable
    ASSERT_EQ(JS_DefineOwnProperty(o, "d", &data, false), JS_DEFINE_DONE);
    KXValue accessor = WithFlags(Object(JS_NewAccessor(NativeFunction(GetterAnswer), nullptr)), 1);
    EXPECT_EQ(JS_DefineOwnProperty(o, "d", &accessor, false), JS_DEFINE_DONE);
    KXValue now = OwnOf(o, "d");
    EXPECT_TRUE(JS_IsAccessorValue(&now));
    // The old property was configurable but not enumerable, the new one enumerable but not
    // configurable. 6 & 1 is 0, so neither attribute survives.
    EXPECT_EQ(now.flags & 3u, 0u);
}

TEST_F(Properties, DeleteRemovesConfigurablePropertiesOnly) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    // 5 is enumerable and writable but not configurable, which is what blocks the delete below.
    KXValue open = WithFlags(Real(1), 7), fixed = WithFlags(Real(2), 5);
    JS_DefineOwnProperty(o, "open", &open, false);
    JS_DefineOwnProperty(o, "fixed", &fixed, false);
    // Deleting a name that doesn't exist counts as success, even in throwing mode.
    EXPECT_TRUE(JS_Delete(o, "never-used", true));
    EXPECT_TRUE(JS_Delete(o, "open", true));
    EXPECT_EQ(OwnKind(o, "open"), VALUE_UNSET);
    KXValue again = Real(3);
    JS_Put(o, &again, "open", true);
    // A deleted name can be used again and takes the new value.
    EXPECT_EQ(OwnOf(o, "open").val, 3.0);
    EXPECT_FALSE(JS_Delete(o, "fixed", false));
    EXPECT_TRUE(TakeException().empty());
    EXPECT_FALSE(JS_Delete(o, "fixed", true));
    EXPECT_EQ(TakeException(), std::vector<std::string>{
                                   "TypeError: Trying to delete a non-configurable variable in a strict mode script."});
}

TEST_F(Properties, DeleteOfAnArrayIndexEmptiesTheElementAndKeepsTheLength) {
    KXObjectBase* array = JS_MakeObject(nullptr, "Array");
    // An array keeps its elements in a separate object, built here by hand with the two values 10
    // and 11.
    KXObjectBase* store = KXObjectBase_Alloc(8, VALUE_UNSET, true);
    store->m_slotCount = 2;
    for (int i = 0; i < 2; ++i) store->m_slots[i] = WithFlags(Real(10 + i), 7);
    KXValue holder = Object(store);
    // The store is attached under the internal elements slot, which is where the delete of an
    // index must find it.
    KXValue_CopyInto(array->InternalGetOrCreateValue(kJSSlotElements), &holder);

    // Index 2 lies past the two elements, so there is nothing to empty and the result is false.
    EXPECT_FALSE(JS_Delete(array, "2", false));
    EXPECT_TRUE(JS_Delete(array, "0", false));
    // The slot is set to undefined and the others don't move: 11 stays at index 1 and the count
    // stays 2.
    EXPECT_EQ(KXValue_Kind(&store->m_slots[0]), VALUE_UNDEFINED);
    EXPECT_EQ(store->m_slots[1].val, 11.0);
    EXPECT_EQ(store->m_slotCount, 2);
}

// The names a for-in loop over `o` reports; `body` runs after each name (the
// loop body), with the name.
template <typename Body>
std::vector<std::string> ForInNames(KXObjectBase* o, Body body) {
    KXValue subject = Object(o);
    Value iterator, name;
    JS_ForInIterator(iterator.get(), nullptr, nullptr, 1, &subject);
    std::vector<std::string> names;
    for (;;) {
        JS_ForInIteratorGetNext(name.get(), nullptr, nullptr, 1, iterator.get());
        // A result that is no text ends the loop. The empty text is still a text, so an empty name
        // is reported and doesn't stop it.
        if (KXValue_Kind(name.get()) != VALUE_STRING) break;
        names.push_back(StringOf(name.get()));
        // Runs between two steps of the iterator, so changes made by the body are already in place
        // when the next name is looked for.
        body(names.back());
    }
    // The iterator has its own delete call, made here once the walk is over. There is no result,
    // so null is passed for it.
    JS_ForInIteratorDelete(nullptr, nullptr, nullptr, 1, iterator.get());
    return names;
}

TEST_F(Properties, ForInReportsEveryNameOnceWhileTheLoopAddsAndDeletesProperties) {
    KXObjectBase* o = JS_MakeObject(nullptr, "Object");
    KXValue one = Real(1);
    for (const char* name : {"a", "b", "c", "d", "e"}) JS_Put(o, &one, name, true);
    // A first walk that changes nothing records the order, since the test can't assume it is the
    // order of insertion.
    const std::vector<std::string> order = ForInNames(o, [](const std::string&) {});
    ASSERT_EQ(order.size(), 5u);

    // The first step deletes the name the walk would report last and adds
    // enough names to make the variable hash grow and reorder.
    bool first = true;
    const std::vector<std::string> seen = ForInNames(o, [&](const std::string&) {
        if (!first) return;
        first = false;
        EXPECT_TRUE(JS_Delete(o, order.back().c_str(), false));
        for (int i = 0; i < 40; ++i) JS_Put(o, &one, ("added" + std::to_string(i)).c_str(), true);
    });
    // Exactly the first walk without its last name: the deleted name is not reported, none of the
    // 40 added ones appear, and growing the hash neither repeats nor loses a name.
    EXPECT_EQ(seen, std::vector<std::string>(order.begin(), order.end() - 1));
}

TEST_F(Properties, ForInSkipsInheritedNamesThatANearerObjectHasWhateverTheirValueAndReportsTheEmptyName) {
    KXObjectBase* proto = JS_MakeObject(nullptr, "Object");
    KXValue one = Real(1), five = Real(5);
    JS_Put(proto, &one, "same", true);
    JS_Put(proto, &one, "hidden", true);
    JS_Put(proto, &one, "deleted", true);
    KXObjectBase* o = JS_MakeObject(proto, "Object");
    JS_Put(o, &one, "same", true);  // the same value as the inherited one
    // 6 leaves out enumerable.
    KXValue quiet = WithFlags(five, 6);
    JS_DefineOwnProperty(o, "hidden", &quiet, false);  // not enumerable, still shadows
    JS_Put(o, &one, "deleted", true);
    JS_Delete(o, "deleted", false);  // the inherited one shows through again
    JS_Put(o, &one, "", true);       // an empty name is a name too
    std::vector<std::string> names = ForInNames(o, [](const std::string&) {});
    // The order of the names is not what this test is about, so they are sorted before the
    // comparison, which puts the empty name first.
    std::sort(names.begin(), names.end());
    // "same" appears once although both objects have it, and "hidden" not at all, because the
    // nearer property hides the inherited one even when it isn't listed itself.
    EXPECT_EQ(names, (std::vector<std::string>{"", "deleted", "same"}));
}

}  // namespace
