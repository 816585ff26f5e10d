// The call records the debugger is sent: every caller's place and the
// arguments it was itself called with, read from the frames on the VM stack.
#include "debug/debug_internal.h"
#include "vm/frames.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

double ReadReal(DebugReader& r) {
    EXPECT_EQ(r.U32(), static_cast<uint32_t>(VALUE_REAL));
    return r.F64();
}

TEST(DebugCallStack, CallersShowTheArgumentsTheyWereCalledWith) {
    alignas(16) static uint8_t block[4096];
    std::memset(block, 0, sizeof block);
    const uint8_t words[8] = {};
    VMBuffer outerBuffer(words, sizeof words, 0, 0), middleBuffer(words, sizeof words, 0, 0),
        innerBuffer(words, sizeof words, 0, 0);

    // The outermost run with two arguments (7, 8), laid as VM_Exec lays it.
    VMExecContext ctx;
    ctx.stackBlock = block;
    ctx.stackSize = sizeof block;
    uint8_t* sp = block + sizeof block - 16 - 32;
    StoreReal(sp, 7);
    StoreReal(sp + 16, 8);
    uint8_t* outermost = sp - kFrameHeaderSize;
    new (outermost) VMFrameHeader{};
    reinterpret_cast<VMFrameHeader*>(outermost)->calleeArgc = 2;
    ctx.frameHeader = outermost;
    ctx.codeBuffer = &outerBuffer;

    // It calls a script with one argument (9) after an int32 item, so the
    // argument moves down to align; that script calls another with none.
    sp = outermost - 4 - 16;
    StoreReal(sp, 9);
    sp = VM_LayFrame(&ctx, &middleBuffer, 1, sp, 24, 5);
    sp = VM_LayFrame(&ctx, &innerBuffer, 0, sp, 40, 9);

    DebugWriter w;
    Debug_WriteCallStack(w, &ctx, true);
    DebugReader r(w.Bytes().data(), w.Size());
    EXPECT_EQ(r.U32(), 0u);  // the running script's own arguments: none
    EXPECT_EQ(r.U32(), 2u);  // two callers
    // The middle script, at its call, with its one argument.
    EXPECT_EQ(r.U64(), Debug_CodeAddress(middleBuffer.code));
    EXPECT_EQ(r.U32(), 40u);
    r.Skip(8);  // self and other
    ASSERT_EQ(r.U32(), 1u);
    EXPECT_EQ(ReadReal(r), 9);
    r.U32();  // its locals: none
    // The outermost code, at its call, with both of its arguments.
    EXPECT_EQ(r.U64(), Debug_CodeAddress(outerBuffer.code));
    EXPECT_EQ(r.U32(), 24u);
    r.Skip(8);
    ASSERT_EQ(r.U32(), 2u);
    EXPECT_EQ(ReadReal(r), 7);
    EXPECT_EQ(ReadReal(r), 8);
    EXPECT_TRUE(r.Ok());

    // Closing the inner frame gives the middle script's arguments back, and
    // closing that one the outermost's.
    VM_CloseFrame(&ctx);
    const VMArguments middle = VM_ArgumentsOf(&ctx);
    EXPECT_EQ(middle.count, 1);
    ASSERT_NE(middle.values, nullptr);
    EXPECT_EQ(middle.values->val, 9);
    EXPECT_EQ(ctx.pc, 40u);
    EXPECT_EQ(ctx.nextIndex, 9);
    VM_CloseFrame(&ctx);
    EXPECT_EQ(VM_ArgumentsOf(&ctx).count, 2);
    EXPECT_EQ(VM_ArgumentsOf(&ctx).values, reinterpret_cast<KXValue*>(outermost + kFrameHeaderSize));
    EXPECT_EQ(ctx.frameHeader, outermost);
    EXPECT_EQ(ctx.codeBuffer, &outerBuffer);
}

}  // namespace
