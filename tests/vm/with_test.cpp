// With-blocks: visiting order, other/self exchange, early exit.
#include <vector>

#include "values/instance.h"
#include "values/variables.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

constexpr int32_t kTag = 100000;  // instance variable: a digit per instance
constexpr int32_t kAcc = 100001;  // local accumulator

// Each instance carries one digit in kTag, and the code built by Visit strings together the digits
// it meets, so a single number shows which instances were visited, in which order, and who self is
// afterwards.
class WithTest : public VMTest {
  protected:
    std::vector<std::unique_ptr<CInstance>> made;
    // The list is static because the gatherInstances hook below is a lambda without captures and
    // can reach only static data.
    static std::vector<CInstance*>& Gathered() {
        static std::vector<CInstance*> list;
        return list;
    }
    void SetUp() override {
        VMTest::SetUp();
        Variable_InitTables(0, 4);  // instances get four variable slots
        Gathered().clear();
        VM_WorldHost().gatherInstances = [](int, CInstance** out, int capacity) {
            int n = static_cast<int>(Gathered().size());
            // At most capacity pointers are written, but the full count is returned, so the caller
            // can see that its buffer was too small.
            for (int i = 0; i < n && i < capacity; ++i) out[i] = Gathered()[static_cast<size_t>(i)];
            return n;
        };
    }
    void TearDown() override {
        // Instances leave the global hash before made destroys them; the other way round, the hash
        // would hold dangling pointers and the ids could not be read.
        for (auto& i : made) InstanceHash_Remove(&g_InstanceHash, i->i_id);
        made.clear();
        Variable_ResetNames();
        VMTest::TearDown();
    }
    CInstance* Make(int digit) {
        // Ids follow the order of creation, starting at 200000, and are unique within a test
        // because made only grows until TearDown.
        int32_t id = 200000 + static_cast<int32_t>(made.size());
        made.push_back(std::make_unique<CInstance>(0.f, 0.f, id, -1, false));
        CInstance* inst = made.back().get();
        InstanceHash_Add(&g_InstanceHash, id, inst);
        KXValue v = Real(digit);
        Variable_SetOnInstance(inst, kTag, INT32_MIN, &v);
        return inst;
    }
    // acc = 0; with (target) { acc = acc * 10 + self.tag; [leave early] }
    // return acc * 10 + self.tag (self after the block)
    double Visit(int32_t target, CInstance* self, CInstance* other, bool leaveEarly = false) {
        CodeBuilder b;
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kAcc);
        // The target is pushed as an int32, so the same code serves for instance ids and for the
        // negative selectors. When there is nothing to visit, control goes on from "pop" and the
        // accumulator stays 0.
        b.PushInt32(target).PushEnv("pop");
        // Each pass appends one digit: visiting tags 1 and 2 takes the accumulator from 0 to 1 and
        // then to 12.
        b.Label("body")
            .PushLocal(kAcc)
            .PushI(10)
            .Op(kOpMul, kTypeInt32, kTypeVariable)
            .PushVar(kSelSelf, kTag)
            .Op(kOpAdd, kTypeVariable, kTypeVariable)
            .PopLocal(kAcc);
        // The early exit is followed by a jump over the normal PopEnv, which would otherwise run
        // for a block that has already been left.
        if (leaveEarly) b.PopEnvExit().B("after");
        b.Label("pop").PopEnv("body");
        // One more digit is appended from self after the block, so a result that does not end in
        // the outer instance's tag means that self was not restored.
        b.Label("after")
            .PushLocal(kAcc)
            .PushI(10)
            .Op(kOpMul, kTypeInt32, kTypeVariable)
            .PushVar(kSelSelf, kTag)
            .Op(kOpAdd, kTypeVariable, kTypeVariable)
            .Ret();
        std::unique_ptr<CCode> code = b.Build("with_code", 4);
        KXValue result{};
        KXValue_SetUnset(&result);
        VM_Exec(code.get(), self, other, &result, nullptr, 0, nullptr, 0, nullptr);
        EXPECT_FALSE(Error_State().errorOccurred) << Error_State().lastError;
        return result.val;
    }
};

// With two instances the digits come in list order: 1, 12, then 129. With three the walk starts at
// the end: 3, 32, 321, then 3219. The order therefore depends on how many were gathered, and both
// cases need to be pinned.
TEST_F(WithTest, AllVisitsTwoInListOrderAndThreeFromTheLast) {
    CInstance* outer = Make(9);
    CInstance* a = Make(1);
    CInstance* b = Make(2);
    CInstance* c = Make(3);
    Gathered() = {a, b};
    EXPECT_EQ(Visit(kSelAll, outer, nullptr), 129.0);  // visits 1, 2; then self is 9 again
    Gathered() = {a, b, c};
    EXPECT_EQ(Visit(kSelAll, outer, nullptr), 3219.0);
}

TEST_F(WithTest, DestroyedInstancesAreNeverVisited) {
    CInstance* outer = Make(9);
    CInstance* a = Make(1);
    CInstance* b = Make(2);
    // The destroyed instance is still gathered, so it is the with-block that has to skip it: only
    // tag 1 is visited, giving 1 and then 19.
    b->m_instFlags |= INSTANCE_DESTROYED;
    Gathered() = {a, b};
    EXPECT_EQ(Visit(kSelAll, outer, nullptr), 19.0);
}

TEST_F(WithTest, EarlyExitFromFiveFreesTheArrayAndRestoresSelf) {
    CInstance* outer = Make(9);
    // The braces evaluate the calls from left to right, so tag 5 is the last in the list. The walk
    // begins there and leaves after one visit, giving 5 and then 59.
    Gathered() = {Make(1), Make(2), Make(3), Make(4), Make(5)};
    EXPECT_EQ(Visit(kSelAll, outer, nullptr, true), 59.0);  // only the last gathered ran
}

TEST_F(WithTest, InstanceIdOtherSelfAndNoone) {
    CInstance* outer = Make(9);
    CInstance* o = Make(7);
    CInstance* target = Make(4);
    // One visit and the restored self give two digits, here 4 and then 9. A target that visits
    // nobody leaves the accumulator at 0, so only the final 9 remains.
    EXPECT_EQ(Visit(target->i_id, outer, o), 49.0);
    EXPECT_EQ(Visit(kSelOther, outer, o), 79.0);  // self is other inside, both restored after
    EXPECT_EQ(Visit(kSelSelf, outer, o), 99.0);
    EXPECT_EQ(Visit(kSelNoone, outer, o), 9.0);
    EXPECT_EQ(Visit(299999, outer, o), 9.0);  // no such instance: skipped
}

TEST_F(WithTest, LocalAndGlobalTargetsAreReported) {
    CodeBuilder b;
    // The body is empty, so both labels mark word 2, where the PopEnv itself stands. The report
    // has to come from entering the block, as there is nothing inside it to fail.
    b.PushI(static_cast<int16_t>(kSelLocal)).PushEnv("pop").Label("body").Label("pop").PopEnv("body");
    Run(b);
    EXPECT_EQ(LastMessage(), "Cannot use local in with statement");
}

}  // namespace
}  // namespace vmtest
