// The running instance's built-in variables that are one field of the
// instance (x, y, hspeed, image_xscale...): the run loop reads and writes
// them itself in every encoding that names them on self, and must leave
// the instance as the variable's setter leaves it; every other form and
// value still goes through the handlers and their reports.
#include <cmath>
#include <memory>

#include "values/instance.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

class SelfBuiltinTest : public VMTest {
  protected:
    void SetUp() override {
        VMTest::SetUp();
        BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                      InitTeskVariables);
        BuiltinVariable_Init();
        self_ = std::make_unique<CInstance>(10.f, 20.f, 100001, -1, false);
    }
    void TearDown() override {
        self_.reset();
        BuiltinVariable_Free();
        BuiltinVariable_SetRegistrars(nullptr, nullptr, nullptr);
        VMTest::TearDown();
    }
    static int32_t Id(const char* name) { return BuiltinVariable_Find(name); }
    KXValue RunOnSelf(const CodeBuilder& b, std::vector<KXValue> args = {}) {
        std::unique_ptr<CCode> code = b.Build("self_code", 0);
        return RunCode(code.get(), std::move(args), self_.get());
    }
    std::unique_ptr<CInstance> self_;
};

// Pushes 2.5 as the item a pop of valueType takes (a value, an int32 2, a
// double).
CodeBuilder& PushTwoAndAHalf(CodeBuilder& b, uint32_t valueType) {
    if (valueType == kTypeInt32) return b.PushInt32(2);
    if (valueType == kTypeDouble) return b.PushDouble(2.5);
    return b.PushDouble(2.5).Conv(kTypeDouble, kTypeVariable);
}

// x = 2.5 (or 2) then x + y read back, through each selector that names
// self's built-ins, each item a pop takes and both forms of the pop: the
// box is out of date after the move, and the value is the float the setter
// keeps.
TEST_F(SelfBuiltinTest, EverySelfEncodingMovesTheInstanceAsTheSetterDoes) {
    for (const int32_t selector : {kSelSelf, kSelBuiltin, kSelLocalOrSelf}) {
        for (const uint32_t valueType : {kTypeVariable, kTypeInt32, kTypeDouble}) {
            for (const bool valueFirst : {false, true}) {
                self_->SetPosition(10.f, 20.f);
                self_->m_instFlags &= ~INSTANCE_BBOX_DIRTY;
                CodeBuilder b;
                PushTwoAndAHalf(b, valueType);
                if (valueFirst)
                    b.PopVarValueFirst(selector, Id("x"), valueType);
                else
                    b.PopVar(selector, Id("x"), valueType);
                b.PushVar(selector, Id("x")).PushVar(selector, Id("y")).Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
                const KXValue got = RunOnSelf(b);
                const double x = valueType == kTypeInt32 ? 2.0 : 2.5;
                EXPECT_FALSE(HasError()) << LastMessage();
                ASSERT_EQ(KXValue_Kind(&got), VALUE_REAL) << selector << " " << valueType;
                EXPECT_EQ(got.val, x + 20.0) << selector << " " << valueType;
                EXPECT_EQ(self_->i_x, static_cast<float>(x));
                EXPECT_NE(self_->m_instFlags & INSTANCE_BBOX_DIRTY, 0u) << selector << " " << valueType;
            }
        }
    }
}

// The motion variables keep each other in step; a write narrows to a float.
TEST_F(SelfBuiltinTest, MotionVariablesFollowEachOther) {
    CodeBuilder b;
    b.PushI(3).Conv(kTypeInt32, kTypeVariable).PopVar(kSelSelf, Id("hspeed"));
    b.PushI(-4).PopVar(kSelSelf, Id("vspeed"), kTypeInt32);
    b.PushVar(kSelSelf, Id("speed")).Ret();
    KXValue speed = RunOnSelf(b);
    EXPECT_EQ(speed.val, 5.0);
    EXPECT_NEAR(self_->i_direction, 53.1301f, 1e-3f);

    RunOnSelf(CodeBuilder().PushDouble(90.0).PopVar(kSelBuiltin, Id("direction"), kTypeDouble));
    EXPECT_NEAR(self_->i_hspeed, 0.f, 1e-5f);
    EXPECT_NEAR(self_->i_vspeed, -5.f, 1e-5f);

    KXValue narrowed = RunOnSelf(CodeBuilder()
                                     .PushDouble(0.1)
                                     .Conv(kTypeDouble, kTypeVariable)
                                     .PopVar(kSelSelf, Id("friction"))
                                     .PushVar(kSelSelf, Id("friction"))
                                     .Ret());
    EXPECT_EQ(narrowed.val, static_cast<double>(0.1f));
    EXPECT_FALSE(HasError()) << LastMessage();
}

// if (x < k) and the like, the compare and its branch taken together: both
// branch instructions, an int32 and a double constant, each with a compare
// that holds and one that does not.
TEST_F(SelfBuiltinTest, ComparesOfAFieldWithAConstantBranchAsTheyRead) {
    struct Case {
        float x;
        bool doubleConstant;  // 5.5, else the int32 5
        uint32_t cmp;
        bool branchTrue;
        bool jumps;
    } cases[] = {
        {4.f, false, kCmpLt, true, true},   {5.f, false, kCmpLt, true, false},  {4.f, false, kCmpLt, false, false},
        {6.f, false, kCmpGt, false, false}, {5.f, false, kCmpEq, true, true},   {5.5f, true, kCmpEq, true, true},
        {5.75f, true, kCmpGe, true, true},  {5.25f, true, kCmpGe, false, true},
    };
    for (const Case& c : cases) {
        self_->SetPosition(c.x, 0.f);
        CodeBuilder b;
        b.PushVar(kSelSelf, Id("x"));
        if (c.doubleConstant)
            b.PushDouble(5.5).Cmp(c.cmp, kTypeDouble, kTypeVariable);
        else
            b.PushI(5).Cmp(c.cmp, kTypeInt32, kTypeVariable);
        if (c.branchTrue)
            b.Bt("jumped");
        else
            b.Bf("jumped");
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).Ret().Label("jumped").PushI(1).Conv(kTypeInt32, kTypeVariable).Ret();
        const KXValue got = RunOnSelf(b);
        EXPECT_EQ(got.val, c.jumps ? 1.0 : 0.0) << c.x << " " << c.cmp << " " << c.branchTrue;
    }
    EXPECT_FALSE(HasError()) << LastMessage();
}

// What the loop leaves to the handlers: a value that is not a number, an
// element form, a write that takes the configurable bit away, a read-only
// variable, and code with no instance.
TEST_F(SelfBuiltinTest, OtherFormsAndValuesTakeTheHandlersWay) {
    RunOnSelf(CodeBuilder().PushArg(0).PopVar(kSelSelf, Id("x")), {StringValue("12")});
    EXPECT_EQ(self_->i_x, 12.f);

    CodeBuilder element;
    element.PushI(7).Conv(kTypeInt32, kTypeVariable).PushI(0);
    element.Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, static_cast<uint16_t>(kSelSelf)))
        .Raw32(static_cast<uint32_t>(Id("y")) | kRefSelectorInWord);
    RunOnSelf(element);
    EXPECT_EQ(self_->i_y, 7.f);

    CodeBuilder nonConfigurable;
    nonConfigurable.PushI(9).Conv(kTypeInt32, kTypeVariable);
    nonConfigurable.Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, static_cast<uint16_t>(kSelSelf)))
        .Raw32(static_cast<uint32_t>(Id("x")) | kRefSelectorInWord | kRefNoIndex | kRefNotConfigurable);
    RunOnSelf(nonConfigurable);
    EXPECT_EQ(self_->i_x, 9.f);
    EXPECT_FALSE(HasError()) << LastMessage();

    RunOnSelf(CodeBuilder().PushI(5).Conv(kTypeInt32, kTypeVariable).PopVar(kSelSelf, Id("id")));
    EXPECT_EQ(LastMessage(), "Pop :: Execution Error - Variable set failed id - read only variable?");
    EXPECT_EQ(self_->i_id, 100001);
    ClearErrors();

    // No instance: the getter's undefined, and a write that fails.
    std::unique_ptr<CCode> code = CodeBuilder().PushVar(kSelSelf, Id("x")).Ret().Build("no_self", 0);
    KXValue none = RunCode(code.get(), {}, nullptr);
    EXPECT_EQ(KXValue_Kind(&none), VALUE_UNDEFINED);
}

}  // namespace
}  // namespace vmtest
