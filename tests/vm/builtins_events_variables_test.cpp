// Alarm and variable-by-name built-ins on real instances and the global
// object.
#include <gtest/gtest.h>

#include <string>

#include "world/run_state.h"
#include "builtins_support.h"
#include "values/instance.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"

namespace {

using namespace builtins_test;

// Each test gets a fresh global object, one live instance registered under kId, and host callbacks
// that lead to the real run state. The tests call built-ins by name and then check the instance or
// run state directly, so both the lookup and the storage behind it are covered.
class VariableBuiltins : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registrars are set before BuiltinVariable_Init, and the tests depend on names such
        // as x, room and score being known after it.
        BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                      nullptr);
        BuiltinVariable_Init();
        Variable_ResetNames();
        Variable_InitTables(4, 4);
        g_pGlobal = KXObjectBase_Alloc(4, VALUE_UNSET, false);
        // Both globals point at the same object, so TearDown frees it once and clears both
        // pointers.
        g_pGlobalScope = g_pGlobal;
        instance_ = new CInstance(12, 34, kId, -1, false);
        InstanceHash_Add(&g_InstanceHash, kId, instance_);
        // The run state is the world's.
        VariableHost().runGet = RunState_Get;
        VariableHost().runSet = RunState_Set;
        VariableHost().runCaption = RunState_Caption;
    }
    void TearDown() override {
        // The hash entry must go before the instance is deleted, or the table would keep a
        // dangling pointer.
        InstanceHash_Remove(&g_InstanceHash, kId);
        delete instance_;
        KXObjectBase_Free(g_pGlobal);
        g_pGlobal = nullptr;
        g_pGlobalScope = nullptr;
        Variable_ResetNames();
        Run_ResetScriptState();
        // Assigning a default host removes the run state callbacks, so they do not carry over into
        // later tests.
        VariableHost() = BuiltinVariableHost{};
    }

    static constexpr int32_t kId = 100123;
    CInstance* instance_ = nullptr;
};

// The kind is checked as well as the value, so a built-in that answers with a real 1 instead of a
// bool fails.
bool AsBool(KXValue v) {
    EXPECT_EQ(v.kind, VALUE_BOOL);
    return v.val != 0;
}

TEST_F(VariableBuiltins, GlobalsByName) {
    EXPECT_FALSE(AsBool(Call("variable_global_exists", {Str("lives_left")})));
    KXValue missing = Call("variable_global_get", {Str("lives_left")});
    // Reading an unknown global gives undefined, not an error or zero.
    EXPECT_EQ(missing.kind, VALUE_UNDEFINED);
    Call("variable_global_set", {Str("lives_left"), Real(3)});
    EXPECT_TRUE(AsBool(Call("variable_global_exists", {Str("lives_left")})));
    EXPECT_EQ(CallReal("variable_global_get", {Str("lives_left")}), 3);

    // Built-ins: an instance one does not exist globally, a global one does.
    KXValue x = Call("variable_global_get", {Str("x")});
    EXPECT_EQ(x.kind, VALUE_UNDEFINED);
    EXPECT_FALSE(AsBool(Call("variable_global_exists", {Str("x")})));
    // The room index is written straight into the run state and read back by name, which shows
    // that the built-in has no copy of its own. The score below is checked in the opposite
    // direction.
    Run_GameState().roomIndex = 3;
    EXPECT_EQ(CallReal("variable_global_get", {Str("room")}), 3);
    EXPECT_TRUE(AsBool(Call("variable_global_exists", {Str("score")})));
    Call("variable_global_set", {Str("score"), Real(50)});
    EXPECT_EQ(Run_GameState().score, 50);
    Call("variable_global_set", {Str("x"), Real(50)});  // ignored
}

TEST_F(VariableBuiltins, InstancesByIdOnly) {
    // The getter does not accept -1 for self even though a self is supplied, while
    // variable_instance_exists further down does accept it.
    KXValue viaSelf = Call("variable_instance_get", {Real(-1), Str("x")}, instance_);
    EXPECT_EQ(viaSelf.kind, VALUE_UNDEFINED);
    EXPECT_EQ(CallReal("variable_instance_get", {Real(kId), Str("x")}), 12);
    KXValue stale = Call("variable_instance_get", {Real(kId + 1), Str("x")});
    EXPECT_EQ(stale.kind, VALUE_UNDEFINED);

    KXValue names = Call("variable_instance_get_names", {Real(kId)});
    ASSERT_EQ(names.kind, VALUE_ARRAY);
    // The list is empty although x can be read, because built-in variables are not listed.
    EXPECT_EQ(CallReal("array_length_1d", {names}), 0);

    EXPECT_FALSE(AsBool(Call("variable_instance_exists", {Real(kId), Str("hp")})));
    Call("variable_instance_set", {Real(kId), Str("hp"), Real(5)});
    Call("variable_instance_set", {Real(kId), Str("x"), Real(40)});
    EXPECT_EQ(instance_->i_x, 40.0f);
    EXPECT_EQ(CallReal("variable_instance_get", {Real(kId), Str("hp")}), 5);
    EXPECT_TRUE(AsBool(Call("variable_instance_exists", {Real(kId), Str("hp")})));
    EXPECT_TRUE(AsBool(Call("variable_instance_exists", {Real(-1), Str("hp")}, instance_)));

    names = Call("variable_instance_get_names", {Real(kId)});
    ASSERT_EQ(names.kind, VALUE_ARRAY);
    ASSERT_NE(names.pRefArray, nullptr);
    // Both hp and x have been set by now, but only hp is a variable added by name.
    ASSERT_EQ(names.pRefArray->pArray[0].length, 1);
    EXPECT_EQ(Text(names.pRefArray->pArray[0].pArray[0]), "hp");
    KXValue_Free(&names);

    // With no self and no real id the result is still an array, so callers can take its length
    // without checking the kind first.
    KXValue none = Call("variable_instance_get_names", {Real(-1)});
    EXPECT_EQ(none.kind, VALUE_ARRAY);
    KXValue_Free(&none);
}

TEST_F(VariableBuiltins, AlarmsOfSelf) {
    // Index 12 is refused quietly: the read gives -1, the same as an alarm that is not set, and
    // the write below must leave every slot at -1.
    EXPECT_EQ(CallReal("alarm_get", {Real(12)}, instance_), -1);
    Call("alarm_set", {Real(12), Real(5)}, instance_);
    for (int i = 0; i < INSTANCE_ALARM_COUNT; ++i) EXPECT_EQ(instance_->GetAlarm(i), -1) << i;
    Call("alarm_set", {Real(1), Real(5.7)}, instance_);
    // 5.7 is cut to 5; rounding would have given 6.
    EXPECT_EQ(CallReal("alarm_get", {Real(1)}, instance_), 5);
}

}  // namespace
