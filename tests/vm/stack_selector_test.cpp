// Stack selectors the analysis follows: constants carried through dup, the
// exchange and swap moves and conversions keep an entry on the fast tables,
// and a selector known only when the code runs (an instance id read from a
// variable) is checked by its own instruction, not by the whole entry.
#include <functional>
#include <string>
#include <vector>

#include "vm/stack_check.h"
#include "vm/vm_internal.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

// Local slots: the selector held in a variable, the variable read and
// written through it, an array.
constexpr int32_t kHeldSel = 100000;
constexpr int32_t kHeldY = 100002;
constexpr int32_t kHeldArray = 100003;

// push.v stack.y / pop.v.v stack.y / pop.i.v stack.y: the selector on the
// stack, with the index above it when `indexed`.
uint32_t RefOf(int32_t id, bool indexed) { return static_cast<uint32_t>(id) | (indexed ? 0u : kRefNoIndex); }
CodeBuilder& PushStack(CodeBuilder& b, int32_t id, bool indexed = false) {
    return b.Word(MakeWord(kOpPush, kTypeVariable)).Raw32(RefOf(id, indexed));
}
CodeBuilder& PopStack(CodeBuilder& b, int32_t id) {
    return b.Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable)).Raw32(RefOf(id, false));
}
CodeBuilder& PopStackValueFirst(CodeBuilder& b, int32_t id, bool indexed = false) {
    return b.Word(MakeWord(kOpPop, kTypeInt32, kTypeVariable)).Raw32(RefOf(id, indexed));
}
// The held selector as an int32: push.v local.sel; conv.v.i.
CodeBuilder& HeldSelector(CodeBuilder& b) { return b.PushLocal(kHeldSel).Conv(kTypeVariable, kTypeInt32); }

class StackSelectorTest : public VMTest {
  protected:
    struct Verdict {
        bool checked = true;
        std::vector<int32_t> selectorChecked;  // instructions that check their selector
    };
    static Verdict Analyse(const CodeBuilder& b) {
        std::vector<uint8_t> bytes = b.Bytes();
        CCode code("verdict", bytes.data(), static_cast<int32_t>(bytes.size()), 4, 0, 0, 0);
        code.codeBuffer->Predecode();
        Verdict v;
        v.checked = code.codeBuffer->stackChecked;
        for (int32_t i = 0; i < code.codeBuffer->instructionCount; ++i)
            if (code.codeBuffer->handlers[i] == VM_DoSelectorChecked) v.selectorChecked.push_back(i);
        return v;
    }
    // A value on the caller's stack that the called code must leave alone.
    CodeBuilder CallerAround(int script) {
        CodeBuilder b;
        b.PushString(AddString("caller's")).Conv(kTypeString, kTypeVariable);
        b.Call(script, 0).Popz(kTypeVariable);
        return b.Ret();
    }
};

struct SelectorCase {
    const char* name;
    std::function<void(CodeBuilder&)> code;
    std::vector<int32_t> selectorChecked;
};

TEST_F(StackSelectorTest, SelectorsCarriedOnOrHeldInVariablesKeepTheFastTables) {
    const std::vector<SelectorCase> cases = {
        {"a read through an id held in a local (push.v local; conv.v.i; push.v stack.y)",
         [](CodeBuilder& b) { PushStack(HeldSelector(b), kHeldY).Ret(); },
         {2}},
        {"a write through an id held in a local",
         [](CodeBuilder& b) {
             b.PushI(5).Conv(kTypeInt32, kTypeVariable);
             PopStack(HeldSelector(b), kHeldY).PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
         },
         {4}},
        {"a compound assignment: pushi -7; dup.i 0; push.v stack.y; ...; pop.i.v stack.y",
         [](CodeBuilder& b) {
             PushStack(b.PushI(kSelLocal).Dup(kTypeInt32, 0), kHeldY).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable);
             PopStackValueFirst(b, kHeldY).PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
         },
         {}},
        {"a compound assignment through a held id",
         [](CodeBuilder& b) {
             PushStack(HeldSelector(b).Dup(kTypeInt32, 0), kHeldY).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable);
             PopStackValueFirst(b, kHeldY).PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
         },
         {3, 6}},
        {"an indexed compound assignment: the selector and the index duplicated (dup.i 1)",
         [](CodeBuilder& b) {
             PushStack(b.PushI(kSelLocal).PushI(0).Dup(kTypeInt32, 1), kHeldY, true);
             b.PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable);
             PopStackValueFirst(b, kHeldY, true).PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
         },
         {}},
        {"the selector copied from an item deep (dup bit 15)",
         [](CodeBuilder& b) { PushStack(b.PushI(kSelLocal).PushI(3).Dup(kTypeInt32, 0x8001), kHeldY).Ret(); },
         {}},
        {"two int32 items copied as one int64 block",
         [](CodeBuilder& b) {
             b.PushI(kSelLocal).PushI(kSelLocal).Dup(kTypeInt64, 0).Popz(kTypeInt32);
             PushStack(b, kHeldY).Ret();
         },
         {}},
        {"a selector made a value and back",
         [](CodeBuilder& b) {
             PushStack(b.PushI(kSelLocal).Conv(kTypeInt32, kTypeVariable).Conv(kTypeVariable, kTypeInt32), kHeldY)
                 .Ret();
         },
         {}},
        {"a selector through int64 and a real",
         [](CodeBuilder& b) {
             b.PushI(kSelLocal).Conv(kTypeInt32, kTypeInt64).Conv(kTypeInt64, kTypeDouble);
             PushStack(b.Conv(kTypeDouble, kTypeInt32), kHeldY).Ret();
         },
         {}},
        {"a selector pushed as an int32 operand",
         [](CodeBuilder& b) { PushStack(b.PushInt32(kSelLocal), kHeldY).Ret(); },
         {}},
        {"an instance id pushed as an int64 (its low word read)",
         [](CodeBuilder& b) { PushStack(b.PushInt64(kSelLocal), kHeldY).Ret(); },
         {}},
        {"a selector moved up by the exchange form of pop",
         [](CodeBuilder& b) {
             b.PushI(kSelLocal).PushI(5).Word(MakeWord(kOpPop, kTypeInt16, kTypeInt32, 0x0001));
             PushStack(b, kHeldY).Ret();
         },
         {}},
        {"a selector's value moved up by dup's swap form",
         [](CodeBuilder& b) {
             b.PushI(kSelLocal).Conv(kTypeInt32, kTypeVariable).PushI(2).Conv(kTypeInt32, kTypeVariable);
             PushStack(b.DupSwap(1, 1).Conv(kTypeVariable, kTypeInt32), kHeldY).PopLocal(kHeldArray).Ret();
         },
         {}},
        {"paths that join with the same selector",
         [](CodeBuilder& b) {
             b.PushBool(true).Bt("other").PushI(kSelLocal).B("join").Label("other").PushI(kSelLocal);
             PushStack(b.Label("join"), kHeldY).Ret();
         },
         {}},
        {"paths that join with different selectors",
         [](CodeBuilder& b) {
             b.PushBool(true).Bt("other").PushI(kSelLocal).B("join").Label("other").PushI(kSelSelf);
             PushStack(b.Label("join"), kHeldY).Ret();
         },
         {5}},
    };
    for (const SelectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CodeBuilder b;
        c.code(b);
        const Verdict v = Analyse(b);
        EXPECT_FALSE(v.checked);
        EXPECT_EQ(v.selectorChecked, c.selectorChecked);
    }
}

// A selector the analysis does not know cannot make it count object
// operands, nor say whether a delete leaves a result: such code stays checked.
TEST_F(StackSelectorTest, WhatAHeldSelectorLeavesUnknownStaysChecked) {
    CodeBuilder del;
    HeldSelector(del).Word(MakeWord(kOpPop, kTypeVariable, kTypeDelete)).Raw32(RefOf(kHeldY, false));
    EXPECT_TRUE(Analyse(del).checked);
    // A selector known to name an object still counts its operand.
    CodeBuilder object;
    PushStack(object.PushI(kSelObject).Dup(kTypeInt32, 0).Popz(kTypeInt32), kHeldY).Ret();
    EXPECT_TRUE(Analyse(object).checked);
}

// Run: held selectors read and write what they name, on the normal and the
// debug loop, and the entry stays vouched.
TEST_F(StackSelectorTest, HeldSelectorsReadAndWriteWhatTheyName) {
    CodeBuilder b;
    b.PushI(kSelLocal).Conv(kTypeInt32, kTypeVariable).PopLocal(kHeldSel);
    b.PushI(40).Conv(kTypeInt32, kTypeVariable).PopLocal(kHeldY);
    PushStack(HeldSelector(b).Dup(kTypeInt32, 0), kHeldY).PushI(2).Op(kOpAdd, kTypeInt32, kTypeVariable);
    PopStackValueFirst(b, kHeldY);
    PushStack(HeldSelector(b), kHeldY).Ret();
    ASSERT_FALSE(Analyse(b).checked);
    for (const bool debugger : {false, true}) {
        SCOPED_TRACE(debugger ? "debug loop" : "run loop");
        g_DebuggerConnected = debugger;
        ClearErrors();
        const KXValue result = Run(b);
        g_DebuggerConnected = false;
        EXPECT_FALSE(HasError());
        EXPECT_EQ(result.val, 42.0);
    }
}

// A held selector that names an object or a key takes operands the analysis
// did not count: where they are not there the instruction is refused before
// it reads anything, also as a called script over its caller's items; where
// they are (a key and an array value), the code goes on checked from there,
// and what it does next with the items the analysis saw there is checked.
TEST_F(StackSelectorTest, AnObjectSelectorMetWhenTheCodeRunsIsChecked) {
    for (const int16_t selector : {kSelObject, kSelKey}) {
        SCOPED_TRACE(selector);
        CodeBuilder b;
        b.PushI(selector).Conv(kTypeInt32, kTypeVariable).PopLocal(kHeldSel);
        PushStack(HeldSelector(b), kHeldY).Ret();
        ASSERT_FALSE(Analyse(b).checked);
        for (const bool debugger : {false, true}) {
            g_DebuggerConnected = debugger;
            ClearErrors();
            Run(CallerAround(AddScript(b, "held object selector")));
            EXPECT_EQ(LastMessage(), "VM stack type mismatch");
            ClearErrors();
            Run(b);
            g_DebuggerConnected = false;
            EXPECT_EQ(LastMessage(), "VM stack type mismatch");
        }
    }

    CodeBuilder key;
    key.PushI(7).Conv(kTypeInt32, kTypeVariable).PushI(1);
    key.Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, static_cast<uint16_t>(kSelLocal)))
        .Raw32(kHeldArray | kRefSelectorInWord);
    key.PushI(kSelKey).Conv(kTypeInt32, kTypeVariable).PopLocal(kHeldSel);
    key.PushI(1).Conv(kTypeInt32, kTypeVariable).PushLocal(kHeldArray);
    PushStack(HeldSelector(key), kHeldY).PopLocal(kHeldY);
    // Dropped here as the analysis saw them; the key's read took them.
    key.Popz(kTypeVariable).Popz(kTypeVariable).PushLocal(kHeldY).Ret();
    std::vector<uint8_t> bytes = key.Bytes();
    CCode code("held key", bytes.data(), static_cast<int32_t>(bytes.size()), 4, 0, 0, 0);
    code.codeBuffer->Predecode();
    ASSERT_FALSE(code.codeBuffer->stackChecked);
    ClearErrors();
    const KXValue result = RunCode(&code);
    EXPECT_EQ(LastMessage(), "VM stack underflow");
    EXPECT_EQ(KXValue_Kind(&result), VALUE_UNSET);
    EXPECT_TRUE(code.codeBuffer->stackChecked);

    // The same codes checked from their start: a block that meets the
    // selector hands its instruction to the checked handler alone, which
    // finds the object operands missing under the selector, or reads them
    // and goes on as above.
    for (const int16_t selector : {kSelObject, kSelKey}) {
        SCOPED_TRACE(selector);
        CodeBuilder b;
        b.PushI(selector).Conv(kTypeInt32, kTypeVariable).PopLocal(kHeldSel);
        PushStack(HeldSelector(b), kHeldY).Ret();
        const std::vector<uint8_t> held = b.Bytes();
        CCode checked("held object selector", held.data(), static_cast<int32_t>(held.size()), 4, 0, 0, 0);
        checked.codeBuffer->PredecodeAs(VMDecodeMode::Checked);
        ClearErrors();
        RunCode(&checked);
        EXPECT_EQ(LastMessage(), "VM stack underflow");
    }
    CCode checkedKey("held key", bytes.data(), static_cast<int32_t>(bytes.size()), 4, 0, 0, 0);
    checkedKey.codeBuffer->PredecodeAs(VMDecodeMode::Checked);
    ClearErrors();
    const KXValue checkedResult = RunCode(&checkedKey);
    EXPECT_EQ(KXValue_Kind(&checkedResult), VALUE_UNSET);
    EXPECT_EQ(LastMessage(), "VM stack underflow");
}

}  // namespace
}  // namespace vmtest
