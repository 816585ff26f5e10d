// The game's structure for the debugger (command 2) and the debug-symbols
// file (command 21); code addresses are the identities breakpoints use.
#include "debug/debug_internal.h"

#include "platform/console.h"
#include "resources/code_chunks.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/timeline.h"
#include "values/local_name_table.h"
#include "values/variables.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/code.h"
#include "vm/opcodes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The global variables whose names the debugger has been sent, by id, once
// the game structure gave it the table. Reset() when the server stops: the
// next run's debugger has been sent nothing.
struct SentNames {
    // One byte per global id, nonzero once its name has gone out. WriteNames sizes it to the
    // global count and Debug_MarkGlobalNameSent grows it for later ids.
    std::vector<uint8_t> sent;
    // While this is false, Debug_MarkGlobalNameSent records nothing, so WriteNames must set it
    // before its loop over the globals.
    bool table = false;

    void Reset() { *this = SentNames{}; }
};
SentNames g_SentNames;

// Zero on the wire stands for missing code or code without a buffer.
uint64_t AddressOf(const CCode* code) {
    return code && code->codeBuffer ? Debug_CodeAddress(code->codeBuffer->code) : 0;
}

// The count sent is the unpadded one; zeros then fill up to a multiple of four. Ten bytes get (4 -
// 2) % 4 = 2 zeros, and the outer remainder turns the 4 that eight bytes would give into 0.
void WriteBytesPadded(DebugWriter& out, const uint8_t* bytes, uint32_t count) {
    out.U32(count);
    out.Raw(bytes, count);
    static const uint8_t zeros[4] = {};
    out.Raw(zeros, (4 - count % 4) % 4);
}

void WriteCodeBuffers(DebugWriter& out) {
    // This count goes out before the walk and is not patched afterwards, so each node of the list
    // has to produce an entry, even one with no bytes to send.
    out.U32(static_cast<uint32_t>(Code_ListCount()));
    int written = 0;
    for (CCode* code = Code_ListHead(); code; code = code->next) {
        out.U32(static_cast<uint32_t>(code->index));
        out.String(code->name);
        // Code with a nonzero start offset sends a length of zero instead of bytes; WriteScripts
        // gives the debugger both the buffer address and the entry point inside it.
        if (code->startOffset == 0 && code->codeBuffer)
            WriteBytesPadded(out, code->codeBuffer->code, static_cast<uint32_t>(code->codeBuffer->size));
        else
            out.U32(0);
        ++written;
    }
    DebugConsole().Output("%d code buffers added (%d)\n", written, static_cast<int>(out.Size()));
}

void WriteObjects(DebugWriter& out) {
    // Null objects are skipped below, so the count is only known at the end; its place is kept and
    // patched.
    const size_t countAt = out.Size();
    out.U32(0);
    uint32_t n = 0;
    for (int i = 0; i < Object_Count(); ++i) {
        const CObject* obj = Object_Data(i);
        if (!obj) continue;
        out.U32(static_cast<uint32_t>(obj->index));
        out.U32(obj->flags);
        out.U32(static_cast<uint32_t>(obj->spriteIndex));
        out.U32(static_cast<uint32_t>(obj->maskIndex));
        out.U32(static_cast<uint32_t>(obj->depth));
        out.U32(static_cast<uint32_t>(obj->parentIndex));
        out.String(obj->name.c_str());
        // The object's own events by type, in subtype order.
        std::map<uint64_t, const CEvent*> own;
        obj->events.ForEach([&](uint64_t key, const CEvent* ev) {
            // The object's table can hold events owned by another object; those are dropped here,
            // and the parent index above lets the reader find inherited ones.
            if (ev && ev->owner == obj->index) own[key] = ev;
        });
        // Fifteen lists go out for each object, empty ones as a bare zero count, because a list's
        // position is the only thing that tells its type.
        for (int type = 0; type < 15; ++type) {
            const size_t mAt = out.Size();
            out.U32(0);
            uint32_t m = 0;
            for (const auto& [key, ev] : own) {
                // The key holds the type in its high 32 bits and the subtype in the low 32:
                // 0x0000000300000002 is type 3, subtype 2. The map sorts by key, which yields the
                // subtype order.
                if (static_cast<int>(key >> 32) != type) continue;
                out.U32(static_cast<uint32_t>(key & 0xFFFFFFFFu));
                out.U32(static_cast<uint32_t>(ev->code ? ev->code->index : -1));
                out.U64(AddressOf(ev->code));
                out.String(ev->code ? ev->code->name : nullptr);
                ++m;
            }
            if (m) out.PatchU32(mAt, m);
        }
        ++n;
    }
    out.PatchU32(countAt, n);
}

void WriteScripts(DebugWriter& out) {
    const size_t countAt = out.Size();
    out.U32(0);
    const int count = Script_Count();
    for (int i = 0; i < count; ++i) {
        const CScript* script = Script_Data(i);
        const CCode* code = script ? script->GetCode() : nullptr;
        const int32_t index = code ? code->index : -1;
        out.U32(static_cast<uint32_t>(index));
        // A script without code sends 0xFFFFFFFF and no addresses, so the reader must test the
        // index before it knows whether 16 more bytes come ahead of the name.
        if (index >= 0) {
            out.U64(AddressOf(code));
            // Buffer start first, then the script's entry point: a buffer at 0x1000 with start
            // offset 0x40 gives 0x1000 and 0x1040.
            out.U64(AddressOf(code) + code->startOffset);
        }
        out.String(Script_GetName(i));
    }
    out.PatchU32(countAt, static_cast<uint32_t>(count));
}

void WriteNames(DebugWriter& out) {
    const int functions = BuiltinFunction_Count();
    out.U32(static_cast<uint32_t>(functions));
    for (int i = 0; i < functions; ++i) out.String(BuiltinFunction_GetName(i));
    // The flag changes the packet's layout: the built-in variable names and the string table are
    // present only when it is false.
    const bool version2 = Header().version2;
    if (!version2) {
        // Games without the version-2 features name built-in variables by
        // their place in the engine's table: the named entries, in order.
        uint32_t named = 0;
        for (int32_t i = 0; i < BuiltinVariable_Count(); ++i)
            if (BuiltinVariable_GetName(i)) ++named;
        out.U32(named);
        for (uint32_t i = 0; i < named; ++i) out.String(BuiltinVariable_GetName(static_cast<int32_t>(i)));
    }
    const size_t globalsAt = out.Size();
    out.U32(0);
    // The max keeps a negative count from becoming a huge size. Assigning also clears the marks of
    // an earlier send, so a repeated request starts afresh.
    g_SentNames.sent.assign(static_cast<size_t>(std::max(g_GameGlobalVarCount, 0)), 0);
    g_SentNames.table = true;
    int32_t n = 0;
    for (int32_t id = 0; id < g_GameGlobalVarCount; ++id) {
        const char* name = Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_GLOBAL, id + VARIABLE_USER_BASE);
        // An unnamed id stays unmarked, so if it gains a name later, the first
        // Debug_MarkGlobalNameSent call for it still returns true.
        if (!name) continue;
        out.S32(id);
        out.String(name);
        // Called for its side effect; the result is ignored because the marks were just cleared
        // and each id occurs once here.
        Debug_MarkGlobalNameSent(id);
        ++n;
    }
    out.PatchU32(globalsAt, static_cast<uint32_t>(n));
    const size_t instancesAt = out.Size();
    out.U32(0);
    n = 0;
    for (int32_t id = 0; id < Variable_InstanceNameCount(); ++id) {
        const char* name = Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, id + VARIABLE_USER_BASE);
        if (!name) continue;
        // Instance ids travel with VARIABLE_USER_BASE added, while the global ids above travel
        // without it.
        out.S32(id + VARIABLE_USER_BASE);
        out.String(name);
        ++n;
    }
    out.PatchU32(instancesAt, static_cast<uint32_t>(n));
    // Local-variable names, per code: ids from 200,000 by place.
    const int32_t entries = Variable_LocalNameEntryCount();
    out.U32(static_cast<uint32_t>(entries));
    std::vector<const char*> locals;
    for (int32_t e = 0; e < entries; ++e) {
        const char* codeName = nullptr;
        Variable_LocalNameEntry(e, &codeName, &locals);
        out.String(codeName);
        out.U32(static_cast<uint32_t>(locals.size()));
        for (size_t i = 0; i < locals.size(); ++i) {
            // The id follows from the place in the list, so a code's third local is 200002, and
            // the numbering restarts for each code.
            out.S32(static_cast<int32_t>(i) + 200000);
            out.String(locals[i]);
        }
    }
    if (!version2) {
        // The string table: where it lies (an identity the debugger keeps),
        // then every string in index order.
        const int count = String_Count();
        out.U64(count > 0 ? static_cast<uint64_t>(reinterpret_cast<uintptr_t>(String_Get(0))) : 0);
        out.U32(static_cast<uint32_t>(count));
        for (int i = 0; i < count; ++i) out.String(String_Get(i));
    }
}

// Name of INST record c of the debug-symbols file, null when it has none.
const char* InstanceCodeName(uint32_t c) {
    // Two hops through the file block: a table entry gives the record's offset, and the record's
    // first word gives the name's offset. Both count from the start of the block and are checked
    // before use.
    const DebugSymbols& symbols = Debug_Symbols();
    const std::vector<uint8_t>& b = symbols.block;
    if (c >= symbols.instCount) return nullptr;
    const size_t at = symbols.instRecords + 4u * c;
    // The four bytes to be read must fit: in a 100-byte block the last acceptable offset is 96.
    if (at + 4 > b.size()) return nullptr;
    uint32_t record;
    std::memcpy(&record, b.data() + at, 4);
    if (record == 0 || static_cast<size_t>(record) + 4 > b.size()) return nullptr;
    uint32_t nameAt;
    std::memcpy(&nameAt, b.data() + record, 4);
    if (nameAt == 0 || nameAt >= b.size()) return nullptr;
    const char* name = reinterpret_cast<const char*>(b.data() + nameAt);
    // The name must end inside the file.
    if (memchr(name, 0, b.size() - nameAt) == nullptr) return nullptr;
    // The pointer leads into the symbols block itself, so it is valid only as long as that block
    // is neither changed nor freed.
    return name;
}

void WriteCreationCode(DebugWriter& out) {
    const int32_t rooms = Room_Count();
    out.U32(static_cast<uint32_t>(rooms));
    // Runs on across rooms, since InstanceCodeName indexes one list for the whole file. If the
    // first room writes two instances, the next room starts at 2.
    uint32_t c = 0;
    for (int32_t i = 0; i < rooms; ++i) {
        const CRoom* room = Room_Data(i);
        // An empty room slot still gets an entry, with a null name, no code and no instances, so
        // that an entry's position stays the room index.
        if (!room) {
            out.String(nullptr);
            out.U32(0xFFFFFFFFu);
            out.U32(0);
            continue;
        }
        out.String(Room_GetName(i));
        if (room->creationCode && room->creationCode->codeBuffer) {
            out.U32(static_cast<uint32_t>(room->creationCode->index));
            out.U64(AddressOf(room->creationCode));
        } else {
            // No address follows this marker, unlike the branch above.
            out.U32(0xFFFFFFFFu);
        }
        const size_t kAt = out.Size();
        out.U32(0);
        uint32_t k = 0;
        if (room->record) {
            for (const RoomInstanceRecord& rec : room->record->instances) {
                const CCode* code = rec.creationCode;
                // Skipped records do not advance c, so the names line up only if the file's list
                // leaves out the same instances and keeps this order.
                if (rec.objectIndex < 0 || !code || code->index == -1) continue;
                out.U32(static_cast<uint32_t>(code->index));
                out.U64(AddressOf(code));
                out.String(InstanceCodeName(c));
                out.U32(static_cast<uint32_t>(rec.objectIndex));
                ++c;
                ++k;
            }
        }
        out.PatchU32(kAt, k);
    }
}

void WriteTimelines(DebugWriter& out) {
    const int count = TimeLine_Count();
    out.U32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        const CTimeLine* line = TimeLine_Data(i);
        out.String(TimeLine_GetName(i));
        // A null timeline counts as having no moments, which also keeps the loop below from
        // dereferencing it.
        const int moments = line ? line->GetMomentCount() : 0;
        out.U32(static_cast<uint32_t>(moments));
        for (int m = 0; m < moments; ++m) {
            const CTimeLine::Action* action = line->GetMomentEvent(m);
            const CCode* code = action && action->event ? action->event->code : nullptr;
            out.U32(static_cast<uint32_t>(line->GetMomentTime(m)));
            out.U32(static_cast<uint32_t>(code ? code->index : -1));
            // A moment without code still sends its time, then index 0xFFFFFFFF and address 0, so
            // the entries have a fixed size.
            out.U64(AddressOf(code));
        }
    }
}

}  // namespace

void Debug_ForgetSentNames() { g_SentNames.Reset(); }

// False means the name was already recorded as sent. True comes back for a first sending, but
// also, with nothing recorded, for an id outside 0 to 99999 or before the table has gone out.
bool Debug_MarkGlobalNameSent(int32_t id) {
    if (id > 99999 || !g_SentNames.table || id < 0) return true;
    const size_t at = static_cast<size_t>(id);
    // Grows with 64 spare places so that a run of new ids does not resize each time: id 500 in a
    // 300-byte vector makes it 564 bytes. Existing marks are kept.
    if (at >= g_SentNames.sent.size()) g_SentNames.sent.resize(at + 64, 0);
    if (g_SentNames.sent[at]) return false;
    g_SentNames.sent[at] = 1;
    return true;
}

void Debug_SendGameStructure() {
    // The code's bytes are final once pre-decoded: the addresses sent here
    // must stay the ones breakpoints are later set at.
    for (CCode* code = Code_ListHead(); code; code = code->next)
        if (code->codeBuffer) code->codeBuffer->Predecode();
    DebugWriter r;
    r.U32(kDebugMagic);
    // Placeholder for the packet size at byte 4, right after the magic; it is patched once all
    // sections are written and includes the header.
    r.U32(0);
    r.U32(2);
    r.U32(0x5645525Fu);
    r.U32(9);
    r.U32(0);
    r.U32(0x434F4445u);
    WriteCodeBuffers(r);
    r.U32(0x4F424A5Fu);
    WriteObjects(r);
    r.U32(0x53435254u);
    WriteScripts(r);
    r.U32(0x46554E43u);
    WriteNames(r);
    r.U32(0x43434F44u);
    WriteCreationCode(r);
    r.U32(0x544D4C4Eu);
    WriteTimelines(r);
    r.PatchU32(4, static_cast<uint32_t>(r.Size()));
    DebugConsole().Output("Debug_SendGameStructure: packet size %d\n", static_cast<int>(r.Size()));
    Debug_SendReply(r);
}

// Uses the same magic and size header as the game structure, followed by the symbols block
// unchanged. Without symbols a single zero word takes its place, making a 12-byte reply.
void Debug_SendKXDebug() {
    DebugWriter r;
    r.U32(kDebugMagic);
    r.U32(0);
    const std::vector<uint8_t>& file = Debug_Symbols().block;
    if (!file.empty())
        r.Raw(file.data(), file.size());
    else
        r.U32(0);
    r.PatchU32(4, static_cast<uint32_t>(r.Size()));
    DebugConsole().Output("Debug_SendKXDebug: packet size %d\n", static_cast<int>(r.Size()));
    Debug_SendReply(r);
}

// Instructions vary in length, so the walk must start at the buffer's beginning. It reads sizes
// from the live words, which is why Debug_SetBreakpoints restores the code before calling this.
bool Debug_IsInstructionAddress(const uint8_t* address) {
    for (CCode* code = Code_ListHead(); code; code = code->next) {
        const VMBuffer* buffer = code->codeBuffer.get();
        if (!buffer || buffer->size <= 0) continue;
        if (address < buffer->code || address >= buffer->code + buffer->size) continue;
        const uint32_t target = static_cast<uint32_t>(address - buffer->code);
        for (uint32_t at = 0; at + 4 <= static_cast<uint32_t>(buffer->size);) {
            // With instructions of 4, 8 and 4 bytes the walk stops at 0, 4 and 12; a target of 8
            // lies inside the second one and is refused.
            if (at == target) return true;
            uint32_t word;
            std::memcpy(&word, buffer->code + at, 4);
            at += vmop::InstructionSize(word);
        }
        // The address lay in this buffer but on no instruction start, so the remaining code
        // objects need no look.
        return false;
    }
    return false;
}
