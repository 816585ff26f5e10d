// Breakpoint lists arriving while other breakpoints are armed (the debugger
// thread serves requests while a modal dialog holds the script): addresses
// are checked against the code's own instructions, not the break words.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "debug/debug_internal.h"
#include "debug/debug_wire.h"
#include "vm/breakpoints.h"
#include "vm/code.h"
#include "vm/opcodes.h"

namespace {

using namespace vmop;

TEST(DebugBreakpoints, ListCheckedAgainstTheCodeWhileOthersAreArmed) {
    // One version-14 entry {name, length} followed by its code: push.i 7
    // (a word and its operand), then ret.
    const uint32_t words[] = {0, 0, 12, MakeWord(kOpPush, kTypeInt32), 7, MakeWord(kOpRet, kTypeVariable)};
    std::vector<uint8_t> image(sizeof words);
    std::memcpy(image.data(), words, sizeof words);
    const uint32_t entries[] = {4};
    CodeChunkView view;
    view.image = image.data();
    view.imageSize = image.size();
    view.entryOffsets = entries;
    view.entryCount = 1;
    view.version15 = false;
    Code_SetChunk(view);
    {
        CCode code(0, false);
        ASSERT_TRUE(code.codeBuffer);
        auto* push = reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(code.codeBuffer->code));
        Debug_AddBreakpoint(push, 0, nullptr);
        Debug_ReinsertBreakpoints();
        ASSERT_EQ(push[0], kBreakpointWord);

        // The operand of the armed instruction is refused; the next
        // instruction is taken, saving its own word.
        DebugWriter list;
        list.U32(2);
        list.U64(reinterpret_cast<uintptr_t>(push + 1));
        list.U32(1);
        list.U64(reinterpret_cast<uintptr_t>(push + 2));
        list.U32(1);
        DebugReader request(list.Bytes().data(), list.Size());
        Debug_SetBreakpoints(request);
        EXPECT_EQ(Debug_FindBreakpoint(push + 1), nullptr);
        ASSERT_NE(Debug_FindBreakpoint(push + 2), nullptr);
        EXPECT_EQ(Debug_FindBreakpoint(push + 2)->savedWord, MakeWord(kOpRet, kTypeVariable));

        Debug_ReinsertBreakpoints();
        EXPECT_EQ(push[1], 7u);
        Breakpoint_RestoreAll();
        EXPECT_EQ(push[0], MakeWord(kOpPush, kTypeInt32));
        EXPECT_EQ(push[2], MakeWord(kOpRet, kTypeVariable));
        Debug_ClearBreakpoints();
    }
    Code_SetChunk(CodeChunkView{});
}

}  // namespace
