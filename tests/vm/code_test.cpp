// Code objects, pre-decoding, the built-in function registry and the
// built-in variable table.
#include <cstring>

#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "vm/stack_check.h"
#include "vm/vm_internal.h"
#include "vm/vm_shutdown.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

TEST(CodeObjects, PredecodingPicksTheFastPaths) {
    CodeBuilder b;
    b.Call(499999, 0).Call(100000, 0).Call(99999, 0).PopLocal(100000);
    // pop to local -7 without bit 30 keeps the general handler.
    b.Word(MakeWord(kOpPopV, kTypeVariable, kTypeVariable, 0xFFF9));
    b.PushI(1).Word(MakeWord(kOpConv, kTypeInt32, kTypeVariable));
    b.Popz(kTypeVariable);  // nothing counted under the value it ends with
    std::unique_ptr<CCode> code = b.Build("predecode");
    VMBuffer& buffer = *code->codeBuffer;
    buffer.Predecode();
    ASSERT_EQ(buffer.instructionCount, 8);
    EXPECT_EQ(buffer.handlers[0], &DoCall);
    EXPECT_EQ(buffer.handlers[1], &DoCallScript);
    EXPECT_EQ(buffer.handlers[2], &DoCallBuiltin);
    EXPECT_EQ(buffer.handlers[3], &DoPopLocal);
    EXPECT_EQ(buffer.handlers[4], &DoPop);
    EXPECT_EQ(buffer.handlers[6], &DoConvIntToVar);
    // Offsets map words to instructions; operands map to 0.
    EXPECT_EQ(buffer.offsets[0], 0);
    EXPECT_EQ(buffer.offsets[1], 0);
    EXPECT_EQ(buffer.offsets[2], 1);
    EXPECT_EQ(buffer.offsets[4], 2);
}

TEST(CodeObjects, EmptyBufferPredecodesToOneEntryTables) {
    VMBuffer buffer(nullptr, 0, 0, 0, true);
    buffer.Predecode();
    EXPECT_EQ(buffer.instructionCount, 0);
    ASSERT_NE(buffer.handlers, nullptr);
    ASSERT_NE(buffer.offsets, nullptr);
    EXPECT_EQ(buffer.offsets[0], 0);
}

// A small CODE chunk image: name text, then entries.
struct Image {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> entries;
    uint32_t Put32(uint32_t v) {
        uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.resize(bytes.size() + 4);
        std::memcpy(&bytes[at], &v, 4);
        return at;
    }
    uint32_t PutText(const char* t) {
        uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.insert(bytes.end(), t, t + std::strlen(t) + 1);
        while (bytes.size() % 4) bytes.push_back(0);
        return at;
    }
};

TEST(CodeObjects, EntriesOfBothBytecodeVersions) {
    const uint32_t ret = MakeWord(kOpRet, kTypeVariable);
    // Version 15: {name, length, locals|args, rel offset, start}.
    Image v15;
    v15.Put32(0);  // offset 0 is "no name"
    uint32_t name = v15.PutText("gml_Script_a");
    uint32_t code = v15.Put32(ret);
    v15.Put32(ret);
    uint32_t entry = v15.Put32(name);
    v15.Put32(8);
    v15.Put32(3u | ((2u | (5u << 13)) << 16));  // locals 3, args 2, flags 5
    v15.Put32(static_cast<uint32_t>(static_cast<int32_t>(code) - static_cast<int32_t>(entry + 12)));
    v15.Put32(4);
    v15.entries = {entry};
    CodeChunkView view;
    view.image = v15.bytes.data();
    view.imageSize = v15.bytes.size();
    view.entryOffsets = v15.entries.data();
    view.entryCount = 1;
    Code_SetChunk(view);
    CCode a(0, true);
    EXPECT_STREQ(a.name, "gml_Script_a");
    EXPECT_EQ(a.kind, CodeKind::RunFlagged);
    EXPECT_EQ(a.startOffset, 4u);
    EXPECT_EQ(a.localsCount, 3u);
    EXPECT_EQ(a.argCount, 2u);
    EXPECT_EQ(a.codeFlags, 5u);
    ASSERT_TRUE(a.codeBuffer);
    EXPECT_EQ(a.codeBuffer->size, 8);

    // Version 14: {name, length}, bytecode at +8; counts stay 0.
    Image v14;
    v14.Put32(0);
    uint32_t name14 = v14.PutText("old");
    uint32_t entry14 = v14.Put32(name14);
    v14.Put32(4);
    v14.Put32(ret);
    v14.entries = {entry14};
    view.image = v14.bytes.data();
    view.imageSize = v14.bytes.size();
    view.entryOffsets = v14.entries.data();
    view.version15 = false;
    Code_SetChunk(view);
    CCode b(0, false);
    EXPECT_EQ(b.kind, CodeKind::Run);
    EXPECT_EQ(b.startOffset, 0u);
    EXPECT_EQ(b.localsCount, 0u);
    // Entry +10 is inside the first instruction here: no flags come from it.
    EXPECT_EQ(b.codeFlags, 0u);
    EXPECT_EQ(b.argCount, 0u);
    ASSERT_TRUE(b.codeBuffer);
    uint32_t first;
    std::memcpy(&first, b.codeBuffer->code, 4);
    EXPECT_EQ(first, ret);

    // An entry whose code lies outside the image gets no code.
    v15.bytes[entry + 12] = 0x7F;
    view.image = v15.bytes.data();
    view.imageSize = v15.bytes.size();
    view.entryOffsets = v15.entries.data();
    view.version15 = true;
    Code_SetChunk(view);
    CCode c(0, false);
    EXPECT_FALSE(c.codeBuffer);
    Code_SetChunk(CodeChunkView{});
}

// A script library: one body, entry 0 its own code (a jump over the
// functions), then `functions` functions of one instruction each at their
// own starts. Entries are made in the chunk's order.
struct Library {
    Image image;
    std::vector<std::unique_ptr<CCode>> codes;

    Library(int functions, uint32_t functionWord) {
        image.Put32(0);
        const uint32_t body = image.Put32(MakeBranch(kOpBranch, functions + 1));
        for (int i = 0; i < functions; ++i) image.Put32(functionWord);
        image.Put32(MakeWord(kOpExit, kTypeInt32));
        const uint32_t length = static_cast<uint32_t>(image.bytes.size()) - body;
        for (int i = 0; i <= functions; ++i) {
            const uint32_t entry = image.Put32(0);
            image.Put32(length);
            image.Put32(0);
            image.Put32(static_cast<uint32_t>(static_cast<int32_t>(body) - static_cast<int32_t>(entry + 12)));
            image.Put32(i == 0 ? 0 : 4u * static_cast<uint32_t>(i));
            image.entries.push_back(entry);
        }
        CodeChunkView view;
        view.image = image.bytes.data();
        view.imageSize = image.bytes.size();
        view.entryOffsets = image.entries.data();
        view.entryCount = static_cast<int32_t>(image.entries.size());
        Code_SetChunk(view);
        for (int i = 0; i <= functions; ++i) codes.push_back(std::make_unique<CCode>(i, false));
    }
    ~Library() {
        codes.clear();
        Code_SetChunk(CodeChunkView{});
    }
    VMBuffer& Buffer(size_t i) { return *codes[i]->codeBuffer; }
};

TEST(CodeObjects, FunctionsOfALibraryShareOneDecodedBody) {
    Library lib(50, MakeWord(kOpExit, kTypeInt32));
    // Decoded from the middle first, as a call into one of the functions
    // would: the body is decoded then, once, and every other function takes
    // the same tables.
    lib.Buffer(25).Predecode();
    for (size_t i = 0; i < lib.codes.size(); ++i) {
        VMBuffer& buffer = lib.Buffer(i);
        ASSERT_EQ(buffer.code, lib.Buffer(0).code) << i;  // one copy: a breakpoint in it stops them all
        EXPECT_EQ(buffer.entryOffset, lib.codes[i]->startOffset);
        buffer.Predecode();
        EXPECT_EQ(buffer.handlers, lib.Buffer(25).handlers) << i;
        EXPECT_EQ(buffer.fastOps, lib.Buffer(25).fastOps) << i;
        EXPECT_FALSE(buffer.stackChecked) << i;
    }
    EXPECT_EQ(lib.Buffer(0).Sharers().size(), 51u);

    // Turning to the checked handlers (an exception landing where the
    // analysis saw none) turns the whole body, in every function over it.
    VM_UseCheckedHandlers(lib.Buffer(7));
    for (size_t i = 0; i < lib.codes.size(); ++i) EXPECT_TRUE(lib.Buffer(i).stackChecked) << i;

    // The body outlives its first owner.
    lib.codes.erase(lib.codes.begin());
    EXPECT_EQ(lib.Buffer(0).Sharers().size(), 50u);
    EXPECT_EQ(lib.Buffer(0).handlers[0], &VM_DoChecked);
}

TEST(CodeObjects, OneFunctionPoppingBelowItsFrameChecksTheWholeBody) {
    // Every function pops an item it never pushed: only the stack analysis
    // from the functions' own starts sees it (the body's own code jumps
    // over them).
    Library lib(3, MakeWord(kOpPopNull, kTypeVariable));
    lib.Buffer(0).Predecode();
    for (size_t i = 0; i < lib.codes.size(); ++i) {
        lib.Buffer(i).Predecode();
        EXPECT_TRUE(lib.Buffer(i).stackChecked) << i;
    }
}

TEST_F(VMTest, CodeExecuteRunsNativeEntriesHonoursOldExecAndClearsTheErrorFlag) {
    static int nativeCalls = 0;
    static CInstance* seenSelf = nullptr;
    nativeCalls = 0;
    std::unique_ptr<CCode> code = CodeBuilder().PushDouble(5).Conv(kTypeDouble, kTypeVariable).Ret().Build("five");
    KXValue result = Real(0);
    Error_State().instructionError = true;
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, code.get(), &result, 0));
    EXPECT_EQ(result.val, 5.0);
    EXPECT_FALSE(Error_State().instructionError);

    // A native entry runs instead of the bytecode.
    code->nativeEntry = [](CInstance* self, CInstance*) {
        ++nativeCalls;
        seenSelf = self;
    };
    CInstance* const marker = reinterpret_cast<CInstance*>(0x10);
    KXValue_SetReal(&result, 0);
    EXPECT_TRUE(Code_Execute(marker, nullptr, code.get(), &result, 0));
    EXPECT_EQ(nativeCalls, 1);
    EXPECT_EQ(seenSelf, marker);
    EXPECT_EQ(result.val, 0.0);

    // "-oldexec": nothing runs, the flag stays, and the run reports success.
    Code_SetOldExec(true);
    Error_State().instructionError = true;
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, code.get(), &result, 0));
    Code_SetOldExec(false);
    EXPECT_EQ(nativeCalls, 1);
    EXPECT_TRUE(Error_State().instructionError);
    Error_State().instructionError = false;
}

TEST(CodeObjects, CodeListAndTable) {
    int before = Code_ListCount();
    {
        CCode none(-1, false);
        EXPECT_EQ(Code_ListCount(), before);
        CCode some(5, false);  // out of range: no code, still listed
        EXPECT_EQ(Code_ListCount(), before + 1);
        EXPECT_EQ(Code_ListHead(), &some);
        EXPECT_FALSE(some.codeBuffer);
    }
    EXPECT_EQ(Code_ListCount(), before);
    CodeTable_Clear();
    int slot = CodeTable_Add(3, false);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(CodeTable_Get(1), nullptr);
    CodeTable_Clear();
}

// A relaunch: the first run's table entries (a room's code) are gone from
// the code list, and nothing reads the first run's image.
TEST(CodeObjects, ResetFreesTheTableAndForgetsTheChunk) {
    Image image;
    image.Put32(0);
    uint32_t name = image.PutText("gml_RoomCC_a");
    uint32_t entry = image.Put32(name);
    image.Put32(4);
    image.Put32(MakeWord(kOpRet, kTypeVariable));
    image.entries = {entry};
    CodeChunkView view;
    view.image = image.bytes.data();
    view.imageSize = image.bytes.size();
    view.entryOffsets = image.entries.data();
    view.entryCount = 1;
    view.version15 = false;
    Code_SetChunk(view);
    const int before = Code_ListCount();
    CCode* code = CodeTable_Get(CodeTable_Add(0, false));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(Code_ListHead(), code);
    EXPECT_EQ(Code_ListCount(), before + 1);

    Code_Reset();
    EXPECT_EQ(Code_ListCount(), before);
    EXPECT_NE(Code_ListHead(), code);
    EXPECT_EQ(Code_GetChunk().image, nullptr);
    EXPECT_EQ(Code_GetChunk().entryCount, 0);
    EXPECT_EQ(CodeTable_Get(0), nullptr);
    // Without a chunk, a new slot holds no code.
    EXPECT_EQ(CodeTable_Add(0, false), 0);
    EXPECT_EQ(CodeTable_Get(0), nullptr);
    Code_Reset();
}

void Dummy(KXValue*, CInstance*, CInstance*, int, KXValue*) {}
void Other(KXValue*, CInstance*, CInstance*, int, KXValue*) {}

class Registry : public VMTest {};

TEST_F(Registry, GrowsByBlocksAndResolvesNames) {
    BuiltinFunction_FreeTable();
    std::vector<std::string> names;
    for (int i = 0; i < 500; ++i) names.push_back("f" + std::to_string(i));
    std::vector<BuiltinTableEntry> rows;
    for (const std::string& name : names) rows.push_back({name.c_str(), Dummy, 0});
    BuiltinFunction_AddTable(rows);
    EXPECT_EQ(BuiltinFunction_Capacity(), 500);
    const BuiltinTableEntry first[] = {{"dup", Dummy, 1, 1}};
    BuiltinFunction_AddTable(first);
    EXPECT_EQ(BuiltinFunction_Capacity(), 1000);
    // Rows without a name or a handler are not registered.
    const BuiltinTableEntry second[] = {{"dup", Dummy, 2}, {"absent", nullptr, 0}, {nullptr, Dummy, 0}};
    BuiltinFunction_AddTable(second);
    EXPECT_EQ(BuiltinFunction_Count(), 502);
    EXPECT_EQ(BuiltinFunction_Find("absent"), -1);
    int id = -2;
    EXPECT_TRUE(BuiltinFunction_Find("dup", &id));
    EXPECT_EQ(id, 500);
    BuiltinFunction_Replace("dup", Other);
    EXPECT_EQ(BuiltinFunction_GetHandler(500), &Other);
    EXPECT_EQ(BuiltinFunction_GetHandler(501), &Dummy);
    EXPECT_TRUE(BuiltinFunction_Find("script_execute", &id));
    EXPECT_EQ(id, 499999);
    EXPECT_FALSE(BuiltinFunction_Find("missing", &id));
    EXPECT_EQ(id, -1);
    // A script of the same name hides the built-in.
    AddScript(CodeBuilder().Ret(), "f3");
    EXPECT_TRUE(BuiltinFunction_Find("f3", &id));
    EXPECT_EQ(id, 100000);
    // Out-of-range ids leave the outputs alone.
    int argc = 77;
    BuiltinFunction_GetInfo(5000, nullptr, nullptr, &argc, nullptr);
    EXPECT_EQ(argc, 77);
    BuiltinFunction_FreeTable();
    EXPECT_EQ(BuiltinFunction_Count(), 0);
}

bool GetSeven(CInstance*, int32_t, KXValue* r) {
    KXValue_SetReal(r, 7);
    return true;
}

TEST_F(Registry, BuiltinVariablesAndPushB) {
    BuiltinVariable_SetRegistrars([] { BuiltinVariable_Add("x", GetSeven, nullptr); },
                                  [] { BuiltinVariable_Add("fps", GetSeven, nullptr); }, nullptr);
    BuiltinVariable_Init();
    EXPECT_EQ(BuiltinVariable_FirstGlobalIndex, 1);
    EXPECT_EQ(BuiltinVariable_Find("x"), 0);
    EXPECT_EQ(BuiltinVariable_Find("nope"), -1);
    EXPECT_STREQ(BuiltinVariable_GetName(-1), "<unknown built-in variable>");
    EXPECT_STREQ(BuiltinVariable_GetName(2), "<unknown built-in variable>");
    EXPECT_FALSE(BuiltinVariable_Get(1)->canSet);
    KXValue r = Run(CodeBuilder().PushBuiltinVar(1).Ret());
    EXPECT_EQ(r.val, 7.0);
    r = Run(CodeBuilder().PushBuiltinVar(2).Ret());
    EXPECT_EQ(r.val, 0.0);
    EXPECT_EQ(LastMessage(), "DoPushBuiltin :: variable index is out of range 2 max is 2");
    BuiltinVariable_Free();
    BuiltinVariable_SetRegistrars(nullptr, nullptr, nullptr);
}

}  // namespace
}  // namespace vmtest
