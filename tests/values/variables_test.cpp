#include <gtest/gtest.h>

#include "value_makers.h"

#include <cstring>

#include "fake_world.h"
#include "object_runtime/js_services.h"
#include "values/object_base.h"
#include "values/report.h"
#include "values/value_serial.h"
#include "values/variables.h"

namespace {

constexpr int32_t kVariablesNoIndex = ARRAY_INDEX_NO_INDEX;

// Built-in variables of the fake table: "x" reads and writes the instance's
// x; "fps" is read-only.
int g_setterCalls = 0;
bool VariablesGetX(CInstance* self, int32_t, KXValue* r) {
    KXValue_SetReal(r, self ? self->i_x : -1);
    return true;
}
bool VariablesSetX(CInstance* self, int32_t, KXValue* v) {
    ++g_setterCalls;
    if (self) self->SetPosition(static_cast<float>(v->val), self->i_y);
    return true;
}
bool GetFps(CInstance*, int32_t, KXValue* r) {
    KXValue_SetReal(r, 60);
    return true;
}
void ShowMessage(KXValue*, CInstance*, CInstance*, int, KXValue*) {}

class Variables : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::Reset();
        fake::AddBuiltinVariable("x", VariablesGetX, VariablesSetX);
        fake::AddBuiltinVariable("fps", GetFps, nullptr);
        fake::AddBuiltinFunction("show_message", ShowMessage);
        Variable_InitTables(4, 4);
        Variable_InitGlobalFlags();
        g_pGlobal = KXObjectBase_Alloc(4, VALUE_UNSET, false);
        g_pGlobalScope = g_pGlobal;
        g_setterCalls = 0;
        Values_ClearLastReport();
    }
    void TearDown() override {
        fake::Reset();
        KXObjectBase_PurgeFreeList();
    }
    int32_t Global(const char* name, int32_t index) { return Variable_Register(name, VARIABLE_SCOPE_GLOBAL, index); }
    int32_t Inst(const char* name, int32_t index) { return Variable_Register(name, VARIABLE_SCOPE_INSTANCE, index); }
};

TEST_F(Variables, RegistrationAndNames) {
    EXPECT_EQ(Global("score_total", 1), 100001);
    EXPECT_EQ(Variable_FindGlobal("score_total"), 1);
    EXPECT_STREQ(Variable_GetName(nullptr, -5, 100001), "score_total");
    // Registering an index again replaces the name; the count stays.
    Global("renamed", 1);
    EXPECT_STREQ(Variable_GetName(nullptr, -5, 100001), "renamed");
    EXPECT_EQ(Variable_FindGlobal("score_total"), -1);

    // An instance slot beyond the list's capacity lives only in the hash.
    EXPECT_EQ(Inst("arguments", 10000000), 10100000);
    EXPECT_EQ(Variable_FindInstance("arguments"), 10000000);
    EXPECT_STREQ(Variable_GetNameByScope(nullptr, -1, 10100000), "arguments");

    EXPECT_STREQ(Variable_GetName(nullptr, -5, 0), "x");
    EXPECT_STREQ(Variable_GetName(nullptr, -5, 5000), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_GetName(nullptr, -5, 100003), "<unknown variable>");
    EXPECT_STREQ(Variable_GetName(nullptr, -1, 99999 + 50), "<unknown variable>");

    // Lookup-only registration finds globals, instances, then built-ins.
    EXPECT_EQ(Variable_Register("renamed", VARIABLE_SCOPE_LOOKUP, 0), 100001);
    EXPECT_EQ(Variable_Register("fps", VARIABLE_SCOPE_LOOKUP, 0), 1);
    EXPECT_EQ(Variable_Register("nowhere", VARIABLE_SCOPE_LOOKUP, 0), -1);
    EXPECT_EQ(Variable_Register("local_thing", VARIABLE_SCOPE_LOCAL, 3), 100003);
}

TEST_F(Variables, AddedNamesTakeTheFirstEmptyEntry) {
    Inst("a", 0);
    Inst("c", 2);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "b"), 1);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "b"), 1);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "d"), 3);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "e"), 4);    // the list grows
    EXPECT_EQ(Variable_FindOrAdd(g_pGlobal, "g"), 0);  // global list outside object model
    EXPECT_EQ(Variable_Find(g_pGlobal, "b"), -1);
}

// Index names ("0", "1", ...) registered in bulk, as a String object's
// units are, each take the slot that registering them one by one in order
// would give (a name already registered keeps its own), and read back by
// name and by slot like any other name.
TEST_F(Variables, IndexNamesTakeTheSlotsOfOneByOneRegistration) {
    Inst("a", 0);
    Inst("c", 2);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "3"), 1);
    Variable_AddIndexNames(5);
    EXPECT_EQ(Variable_FindInstance("0"), 3);
    EXPECT_EQ(Variable_FindInstance("1"), 4);
    EXPECT_EQ(Variable_FindInstance("2"), 5);
    EXPECT_EQ(Variable_FindInstance("3"), 1);
    EXPECT_EQ(Variable_FindInstance("4"), 6);
    EXPECT_EQ(Variable_FindInstance("04"), -1);
    EXPECT_EQ(Variable_FindInstance("5"), -1);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "5"), 7);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "after"), 8);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "12"), 9);
    EXPECT_STREQ(Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, 100005), "2");
    EXPECT_STREQ(Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, 100001), "3");
    EXPECT_STREQ(Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, 100009), "12");
    Variable_AddIndexNames(13);
    EXPECT_EQ(Variable_FindInstance("12"), 9);
    EXPECT_EQ(Variable_FindInstance("6"), 10);
    // Rebuilt tables forget them all.
    Variable_InitTables(4, 4);
    EXPECT_EQ(Variable_FindInstance("2"), -1);
    Variable_AddIndexNames(2);
    EXPECT_EQ(Variable_FindInstance("1"), 1);
}

// A long run of index names none of which is registered takes the slots at
// the list's end in one go: the same slots, the same names by slot, and the
// next name after them, as one-by-one registration; a name registered into
// the list's room by its index afterwards lands where it would have.
TEST_F(Variables, ALongRunOfNewIndexNamesTakesTheSlotsAtTheEnd) {
    Inst("a", 0);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "b"), 1);
    Variable_AddIndexNames(1003);
    EXPECT_EQ(Variable_FindInstance("0"), 2);
    EXPECT_EQ(Variable_FindInstance("500"), 502);
    EXPECT_EQ(Variable_FindInstance("1002"), 1004);
    EXPECT_EQ(Variable_FindInstance("1003"), -1);
    EXPECT_STREQ(Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, 100000 + 1004), "1002");
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "next"), 1005);
    // Growth by eight from the four slots made leaves room up to slot 1011.
    Inst("roomy", 1011);
    EXPECT_STREQ(Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, 100000 + 1011), "roomy");
}

// With the object model, slots 0 and 1 are the internal slots of script
// objects, named in the same tables; the data file's numbering is kept as
// it is (id = 100000 + its index) and run-time names go above them.
TEST_F(Variables, ObjectModelNamesTheInternalSlotsAndKeepsTheFileNumbering) {
    g_IsObjectModel = true;
    Variable_InitTables(3, 3);
    EXPECT_EQ(Variable_FindInstance("prototype"), 0);
    EXPECT_EQ(Variable_FindInstance(VARIABLE_ELEMENTS_NAME), 1);
    EXPECT_STREQ(Variable_GetNameByScope(nullptr, -1, 100000), "prototype");
    EXPECT_EQ(Inst("hp", 2), 100002);
    EXPECT_EQ(Variable_FindInstance("hp"), 2);
    EXPECT_EQ(Global("score_total", 0), 100000);
    EXPECT_EQ(Variable_FindGlobal("score_total"), 0);
    EXPECT_EQ(Variable_FindOrAdd(nullptr, "added"), 3);
    EXPECT_EQ(Variable_FindOrAdd(g_pGlobal, "prototype"), 0);
    g_IsObjectModel = false;
}

TEST_F(Variables, AKeyRecordRemembersItsSlotUntilTheNamesOrItsTextChange) {
    const int32_t alpha = Variable_FindOrAdd(nullptr, "alpha");
    const int32_t alphabet = Variable_FindOrAdd(nullptr, "alphabet");
    // "alpha", later grown in place to "alphabet" (as s = s + "bet" grows
    // a string nobody else holds).
    auto* key = RefCountedString::Make("alpha");
    EXPECT_EQ(Variable_FindInstanceKey(key), alpha);
    EXPECT_EQ(Variable_FindInstanceKey(key), alpha);
    ASSERT_TRUE(key->Append("bet", 3));
    EXPECT_EQ(Variable_FindInstanceKey(key), alphabet);

    // Rebuilt tables give the name another slot; a missing name is not
    // remembered, so adding it later is seen.
    Variable_ResetNames();
    Variable_InitTables(4, 4);
    Variable_FindOrAdd(nullptr, "other");
    Variable_FindOrAdd(nullptr, "more");
    EXPECT_EQ(Variable_FindInstanceKey(key), -1);
    const int32_t again = Variable_FindOrAdd(nullptr, "alphabet");
    EXPECT_NE(again, alphabet);
    EXPECT_EQ(Variable_FindInstanceKey(key), again);
    // A name registered at a given slot moves it.
    EXPECT_EQ(Inst("alphabet", 3), VARIABLE_USER_BASE + 3);
    EXPECT_EQ(Variable_FindInstanceKey(key), 3);
    key->DecRef();
}

TEST_F(Variables, BuiltinNamesGiveBuiltinIds) {
    EXPECT_EQ(Variable_FindOrAddId("x"), 0);
    EXPECT_EQ(Variable_FindByScope("fps", 3), 1);
    EXPECT_GE(Variable_FindOrAddId("not_builtin"), 100000);
}

TEST_F(Variables, SharedNameListOfOlderFiles) {
    g_IsBytecode15 = false;
    EXPECT_EQ(Variable_FindOrAddId("first"), 100000);
    EXPECT_EQ(Variable_FindOrAddId("second"), 100001);
    EXPECT_EQ(Variable_FindOrAddId("first"), 100000);
    EXPECT_EQ(VariableNames_Find("missing"), -1);
    EXPECT_STREQ(Variable_GetName(nullptr, -1, 100001), "second");
    EXPECT_STREQ(Variable_GetName(nullptr, -1, 100002), "<unknown variable>");
}

std::vector<uint8_t> LocalBlock() {
    // Header at 0: 1 entry, 2 locals; names after it.
    std::vector<uint8_t> b(64, 0);
    auto put = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    put(0, 1);    // entries
    put(4, 2);    // local count
    put(8, 40);   // code name
    put(16, 50);  // local 0
    put(24, 55);  // local 1
    std::memcpy(&b[40], "gml_X", 6);
    std::memcpy(&b[50], "i", 2);
    std::memcpy(&b[55], "j", 2);
    return b;
}

TEST_F(Variables, LocalNamesFromTheFunctionBlock) {
    std::vector<uint8_t> block = LocalBlock();
    ASSERT_TRUE(Variable_LoadLocalNames(block.data(), block.size(), 0));
    EXPECT_STREQ(Variable_GetName("gml_X", -7, 100001), "j");
    EXPECT_STREQ(Variable_GetName("gml_X", -7, 100002), "<unknown variable>");
    g_pRunningCodeName = "gml_X";
    EXPECT_EQ(Variable_FindByScope("j", 2), 100001);
    g_pRunningCodeName = nullptr;

    // A code entry with no local names of its own and no containing script
    // has none to offer.
    EXPECT_STREQ(Variable_GetName("gml_inner", -7, 100000), "<unknown variable>");

    // Offsets outside the data are refused.
    for (size_t at : {size_t{8}, size_t{16}, size_t{4}}) {
        std::vector<uint8_t> bad = LocalBlock();
        uint32_t v = at == 4 ? 1000000 : 5000;
        std::memcpy(&bad[at], &v, 4);
        EXPECT_FALSE(Variable_LoadLocalNames(bad.data(), bad.size(), 0)) << at;
    }
    EXPECT_FALSE(Variable_LoadLocalNames(block.data(), block.size(), 62));
}

TEST_F(Variables, GlobalDeclarationBytes) {
    EXPECT_EQ(Variable_IsGlobalVar(100000 + 20000), 0);
    Variable_MarkGlobal(100000 + 10500);
    EXPECT_EQ(Variable_IsGlobalVar(100000 + 10500), 1);
    Variable_MarkGlobal(99999);  // not a user id: ignored
}

TEST_F(Variables, InstanceReadsAndWrites) {
    fake::AddObject(0, "obj_player");
    int32_t hp = 100000 + Variable_FindOrAdd(nullptr, "hp");
    CInstance* p = fake::Spawn(100001, 0);
    KXValue v = Real(5), out = Real(0);
    EXPECT_TRUE(Variable_SetOnInstance(p, hp, kVariablesNoIndex, &v));
    EXPECT_TRUE(Variable_GetOnInstance(p, hp, kVariablesNoIndex, &out));
    EXPECT_EQ(out.val, 5);

    // Built-in ids go to the getter and setter; a read-only one fails untouched.
    KXValue nx = Real(42);
    EXPECT_TRUE(Variable_SetOnInstance(p, 0, kVariablesNoIndex, &nx));
    EXPECT_EQ(p->i_x, 42);
    EXPECT_FALSE(Variable_SetOnInstance(p, 1, kVariablesNoIndex, &nx));
    EXPECT_EQ(g_setterCalls, 1);
    EXPECT_TRUE(Variable_GetOnInstance(p, 1, kVariablesNoIndex, &out));
    EXPECT_EQ(out.val, 60);
    EXPECT_FALSE(Variable_GetOnInstance(p, 400, kVariablesNoIndex, &out));  // outside the table
}

TEST_F(Variables, TargetsSelectInstances) {
    fake::AddObject(0, "obj_parent");
    fake::AddObject(1, "obj_child", 0);
    int32_t hp = 100000 + Variable_FindOrAdd(nullptr, "hp");
    CInstance* a = fake::Spawn(100001, 0, 5);
    CInstance* b = fake::Spawn(100002, 0, 1);
    KXValue v = Real(7), out = Real(0);

    // Every instance (-3), then the first live one in room order.
    EXPECT_TRUE(Variable_SetOnTarget(-3, hp, kVariablesNoIndex, &v));
    EXPECT_TRUE(Variable_GetOnTarget(-3, hp, kVariablesNoIndex, &out));
    EXPECT_EQ(out.val, 7);

    // By instance id; a destroyed one is not found, a deactivated one is written.
    b->m_instFlags |= INSTANCE_DEACTIVATED;
    KXValue nine = Real(9);
    EXPECT_TRUE(Variable_SetOnTarget(100002, hp, kVariablesNoIndex, &nine));
    b->m_instFlags &= ~INSTANCE_DEACTIVATED;
    EXPECT_TRUE(Variable_GetOnTarget(100002, hp, kVariablesNoIndex, &out));
    EXPECT_EQ(out.val, 9);
    b->m_instFlags |= INSTANCE_DESTROYED;
    EXPECT_FALSE(Variable_GetOnTarget(100002, hp, kVariablesNoIndex, &out));
    EXPECT_EQ(g_ArrayError.targetFailed, 1);
    EXPECT_STREQ(Object_GetNameForTarget(100002), "<unknown_object>");
    EXPECT_STREQ(Object_GetNameForTarget(100001), "obj_parent");

    // By object: an instance changed to a child object this frame is found
    // through the pending object-change list.
    EXPECT_FALSE(Variable_GetOnTarget(1, hp, kVariablesNoIndex, &out));
    a->ChangeObject(1);
    EXPECT_TRUE(Variable_GetOnTarget(1, hp, kVariablesNoIndex, &out));
    EXPECT_EQ(out.val, 7);
    EXPECT_EQ(g_ArrayError.targetFailed, 0);

    EXPECT_FALSE(Variable_GetOnTarget(-4, hp, kVariablesNoIndex, &out));
    EXPECT_FALSE(Variable_SetOnTarget(-4, hp, kVariablesNoIndex, &v));
}

TEST_F(Variables, WritesThatFindNoInstanceAreReported) {
    int32_t hp = 100000 + Variable_FindOrAdd(nullptr, "hp");
    KXValue v = Real(1);
    EXPECT_FALSE(Variable_SetOnTarget(-3, hp, kVariablesNoIndex, &v));
    EXPECT_STREQ(Values_LastReport(), "Unable to find any instance for object index '-3'");
    EXPECT_FALSE(Variable_SetOnTarget(100050, hp, kVariablesNoIndex, &v));
    EXPECT_STREQ(Values_LastReport(), "Unable to find any instance for object index '100050'");
    fake::AddObject(3, "obj_empty");
    Variable_SetOnTarget(3, hp, kVariablesNoIndex, &v);
    EXPECT_STREQ(Values_LastReport(), "Unable to find any instance for object index '3' name 'obj_empty'");
    Variable_SetOnTarget(4, hp, kVariablesNoIndex, &v);
    EXPECT_STREQ(Values_LastReport(), "Unable to find any instance for object index '4' name '(null)'");
}

TEST_F(Variables, GlobalsGetAllAttributesOnTheirFirstWrite) {
    int32_t g = Global("lives_left", 0);
    KXValue v = Real(3), out = Real(0);
    Variable_SetGlobal(g, kVariablesNoIndex, &v);
    EXPECT_EQ(g_pGlobal->SlotValue(0)->flags, VALUE_FLAGS_ALL);
    g_pGlobal->SlotValue(0)->flags = VALUE_FLAG_WRITABLE;
    Variable_SetGlobal(g, kVariablesNoIndex, &v);
    EXPECT_EQ(g_pGlobal->SlotValue(0)->flags, VALUE_FLAG_WRITABLE);
    EXPECT_TRUE(Variable_GetGlobal(g, kVariablesNoIndex, &out));
    EXPECT_EQ(out.val, 3);

    // Not configurable: cannot be deleted.
    EXPECT_FALSE(Variable_DeleteInScope(g, kVariablesNoIndex));
    EXPECT_EQ(KXValue_Kind(g_pGlobal->SlotValue(0)), VALUE_REAL);
    g_pGlobal->SlotValue(0)->flags = VALUE_FLAGS_ALL;
    EXPECT_TRUE(Variable_DeleteInScope(g, kVariablesNoIndex));
    EXPECT_EQ(KXValue_Kind(g_pGlobal->SlotValue(0)), VALUE_UNSET);
}

TEST_F(Variables, UnsetGlobalNamedLikeABuiltinFunctionReadsAsIt) {
    int32_t g = Global("show_message", 1);
    KXValue out{};
    KXValue_SetUndefined(&out);
    EXPECT_TRUE(Variable_GetGlobal(g, kVariablesNoIndex, &out));
    ASSERT_TRUE(JS_IsCallable(&out));
    EXPECT_EQ(static_cast<CScriptRef*>(out.pObj)->m_pNativeHandler, &ShowMessage);
    KXObjectBase_Free(out.pObj);
}

TEST_F(Variables, ScopeChainFindsTheNearestSetVariable) {
    int32_t id = 100000 + Variable_FindOrAdd(nullptr, "depth_here");
    KXObjectBase* inner = KXObjectBase_Alloc(4, VALUE_UNSET, true);
    inner->m_pParentScope = g_pGlobal;
    g_pGlobalScope = inner;
    KXValue outerValue = Real(1), innerValue = Real(2), out;
    KXValue_SetUndefined(&out);
    Variable_SetGlobal(id, kVariablesNoIndex, &outerValue);
    EXPECT_TRUE(Variable_GetInScope(id, kVariablesNoIndex, &out));
    EXPECT_EQ(out.val, 1);
    Variable_SetInScope(id, kVariablesNoIndex, &innerValue);  // writes where it was found
    EXPECT_EQ(g_pGlobal->SlotValue(id - 100000)->val, 2);
    EXPECT_EQ(KXValue_Kind(inner->SlotValue(id - 100000)), VALUE_UNSET);
    KXObjectBase_Free(inner);
}

TEST_F(Variables, GlobalsRoundTripThroughASave) {
    int32_t a = Global("a", 0), b = Global("b", 1);
    KXValue one = Real(1), text;
    KXValue_MakeString(&text, "two");
    text.flags = 0;
    Variable_SetGlobal(a, kVariablesNoIndex, &one);
    Variable_SetGlobal(b, 3, &text);
    Variable_MarkGlobal(a);
    ValueWriter w;
    Variable_SaveGlobals(w);

    KXValue changed = Real(99);
    Variable_SetGlobal(a, kVariablesNoIndex, &changed);
    Variable_InitGlobalFlags();
    ValueReader r(w.Bytes().data(), w.Bytes().size());
    ASSERT_TRUE(Variable_LoadGlobals(r)) << r.Error();
    EXPECT_EQ(g_pGlobal->SlotValue(0)->val, 1);
    EXPECT_STREQ(KXValue_GetString(RefCountedArray_GetElement(g_pGlobal->SlotValue(1), 3)), "two");
    EXPECT_EQ(Variable_IsGlobalVar(a), 1);

    // A damaged save changes nothing.
    std::vector<uint8_t> damaged = w.Bytes();
    damaged.resize(damaged.size() / 2);
    Variable_SetGlobal(a, kVariablesNoIndex, &changed);
    ValueReader rd(damaged.data(), damaged.size());
    EXPECT_FALSE(Variable_LoadGlobals(rd));
    EXPECT_EQ(g_pGlobal->SlotValue(0)->val, 99);

    // Another number of globals is reported.
    std::vector<uint8_t> other = w.Bytes();
    other[0] = 3;
    ValueReader ro(other.data(), other.size());
    Variable_LoadGlobals(ro);
    EXPECT_STREQ(Values_LastReport(), "Save game format has changed");
    KXValue_Free(&text);
}

}  // namespace
