// Compiled script functions held in function values run when native code
// calls them: a direct call, and valueOf in a conversion to number.
#include <string_view>

#include "object_runtime/js_object.h"
#include "object_runtime/js_services.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/frames.h"
#include "vm/vm.h"
#include "vm_fixture.h"

#include <cstring>

namespace vmtest {
namespace {

class FunctionValueCalls : public VMTest {
  protected:
    // A function value whose code returns arg0 + arg1 (missing arguments
    // read as 0), or 40 + 2 when it takes none.
    KXValue Function(bool sumsArguments) {
        CodeBuilder b;
        if (sumsArguments)
            b.PushArg(0).PushArg(1).Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
        else
            b.PushDouble(40).PushDouble(2).Op(kOpAdd, kTypeDouble, kTypeDouble).Conv(kTypeDouble, kTypeVariable).Ret();
        codes_.push_back(b.Build("gml_Script_fn", 4, sumsArguments ? 2 : 0));
        KXValue fn{};
        KXValue_MakeScriptRef(&fn);
        static_cast<CScriptRef*>(fn.pObj)->m_pCode = codes_.back().get();
        return fn;
    }

  private:
    std::vector<std::unique_ptr<CCode>> codes_;
};

TEST_F(FunctionValueCalls, ScriptFunctionsRunWithTheirArguments) {
    KXValue fn = Function(true);
    KXValue args[2];
    KXValue_SetReal(&args[0], 5);
    KXValue_SetReal(&args[1], 37);
    KXValue result{};
    KXValue_SetUnset(&result);
    EXPECT_EQ(JS_CallValue(nullptr, &result, &fn, 2, args), 0);
    EXPECT_FALSE(HasError()) << LastMessage();
    ASSERT_EQ(KXValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.val, 42.0);
    KXValue_Free(&result);
    KXValue_Free(&fn);
}

TEST_F(FunctionValueCalls, ValueOfOfAnObjectIsAScriptFunction) {
    KXValue object{};
    KXValue_MakeObject(&object);
    // Objects of the runtime answer property reads through their hooks.
    JS_InstallDefaultHooks(object.pObj);
    KXValue fn = Function(false);
    object.pObj->AddValue("valueOf", &fn, VALUE_FLAGS_ALL);
    KXValue number{};
    KXValue_SetUnset(&number);
    EXPECT_EQ(JS_ToNumber(&number, &object), 0);
    EXPECT_EQ(number.val, 42.0);
    KXValue_Free(&fn);
    KXValue_Free(&object);
    Variable_ResetNames();  // the "valueOf" name
}

// A call's own locals object stays out of the collector's table while only
// its frame sees it. Once a closure takes it, it is registered and the frame
// that owned it no longer frees it, whoever closes over it.
TEST_F(FunctionValueCalls, AFramesLocalsJoinTheCollectorOnlyWhenTheyEscape) {
    const bool objectModel = g_IsObjectModel;
    g_IsObjectModel = true;
    KXObjectBase* unseen = VM_CreateFrameLocals(3);
    ASSERT_NE(unseen, nullptr);
    EXPECT_LT(unseen->m_gcIndex, 0);
    VM_FreeLocals(unseen);
    KXObjectBase* escaping = VM_CreateFrameLocals(3);
    ASSERT_NE(escaping, nullptr);
    EXPECT_LT(escaping->m_gcIndex, 0);
    VM_LocalsEscape(escaping);
    ASSERT_GE(escaping->m_gcIndex, 0);
    VM_FreeLocals(escaping);
    ASSERT_GE(escaping->m_gcIndex, 0);
    EXPECT_EQ(GCObjectTable.entries[escaping->m_gcIndex], escaping);
    EXPECT_EQ(escaping->m_pClassName, std::string_view("Locals"));
    KXObjectBase* registered = VM_CreateLocals(3);
    ASSERT_NE(registered, nullptr);
    EXPECT_GE(registered->m_gcIndex, 0);
    VM_FreeLocals(registered);
    KXObjectBase_Free(escaping);
    g_IsObjectModel = objectModel;
}

// A locals object kept for later calls outside object-model mode stays
// registered; taken as a frame's own in object-model mode it leaves the
// table like a fresh one, and the kept ones go when the game ends.
// A call's locals laid in its frame may hold a text: closing the frame lets
// it go once, and once they moved into a locals object (a handler asked
// for one) the object's end lets it go, the frame's close no longer.
TEST_F(FunctionValueCalls, ATextInLocalsLaidInTheFrameGoesOnceWithIt) {
    alignas(16) static uint8_t block[4096];
    const uint8_t words[8] = {};
    CCode callee("gml_Script_texts", words, sizeof words, 2);
    VMBuffer outer(words, sizeof words, 0, 0);
    RefCountedString* const text = RefCountedString::Make("kept");
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved into an object" : "laid in the frame");
        std::memset(block, 0, sizeof block);
        VMExecContext ctx;
        ctx.stackBlock = block;
        ctx.stackSize = sizeof block;
        uint8_t* const outermost = block + sizeof block - kFrameHeaderSize;
        new (outermost) VMFrameHeader{};
        ctx.frameHeader = outermost;
        ctx.codeBuffer = &outer;
        uint8_t* const header = VM_LayFrame(&ctx, callee.codeBuffer.get(), 0, outermost - 16, 8, 2);
        ctx.localsMode = VMLocalsMode::InFrame;
        KXValue* const values = VM_FrameLocals(&ctx, 2);
        KXValue_SetReal(&values[0], 3);
        text->IncRef();
        values[1].v64 = 0;
        values[1].pRefString = text;
        values[1].flags = 0;
        values[1].kind = VALUE_STRING;
        VM_NoteFrameLocalCounted(&ctx);
        if (moved) {
            ASSERT_NE(VM_MakeDeferredLocals(&ctx), nullptr);
            EXPECT_EQ(ctx.localsMode, VMLocalsMode::Owned);
            EXPECT_EQ(reinterpret_cast<VMFrameHeader*>(header)->frameBits & kFrameLocalsCounted, 0u);
        }
        EXPECT_EQ(text->m_refCount.load(), 2);
        VM_CloseFrame(&ctx);
        EXPECT_EQ(ctx.frameHeader, outermost);
        EXPECT_EQ(text->m_refCount.load(), 1);
    }
    text->DecRef();
}

TEST_F(FunctionValueCalls, KeptLocalsMatchTheModeThatTakesThem) {
    const bool objectModel = g_IsObjectModel;
    g_IsObjectModel = false;
    KXObjectBase* kept = VM_CreateFrameLocals(5);
    ASSERT_NE(kept, nullptr);
    EXPECT_GE(kept->m_gcIndex, 0);
    VM_FreeLocals(kept);
    g_IsObjectModel = true;
    KXObjectBase* taken = VM_CreateFrameLocals(5);
    ASSERT_NE(taken, nullptr);
    EXPECT_LT(taken->m_gcIndex, 0);
    VM_FreeLocals(taken);
    g_IsObjectModel = false;
    KXObjectBase* again = VM_CreateFrameLocals(5);
    ASSERT_NE(again, nullptr);
    EXPECT_GE(again->m_gcIndex, 0);
    VM_FreeLocals(again);
    VM_FreeSpareLocals();
    g_IsObjectModel = objectModel;
}

}  // namespace
}  // namespace vmtest
