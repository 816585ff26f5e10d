#include "platform/memory_manager.h"
#include "vm/call_stack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include "vm/code_listing.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "vm/code.h"
#include "vm/vm.h"

namespace {

struct Frame {
    const char* name;
    const VMBuffer* lineTable;
    const char* source;
    uint32_t pc;
};

// Callers of the context's frames, innermost first.
std::vector<Frame> CallersOf(const VMExecContext* ctx) {
    std::vector<Frame> frames;
    const uint8_t* top = ctx->stackBlock + ctx->stackSize;
    uint8_t* header = ctx->frameHeader;
    for (int i = 0; i < ctx->frameCount && header; ++i) {
        VMFrameHeader h;
        std::memcpy(&h, header, sizeof h);
        if (h.callerCode == nullptr) break;
        const CCode* caller = h.callerCode->owner;
        if (caller)
            frames.push_back({caller->name, caller->lineTable, caller->sourceText, h.callerPc});
        else
            frames.push_back({nullptr, nullptr, nullptr, h.callerPc});
        header = VM_CallerFrame(header, h);
        if (header && (header < ctx->stackBlock || top - header < static_cast<ptrdiff_t>(sizeof h))) break;
    }
    return frames;
}

// A "#line" file of an object's event carries the action number as its
// trailing digits. Code names are never read this way: an event's code name
// ends in its subtype, not in an action number.
void ActionFromFile(const CallStackPlace& place, int* action) {
    if (action == nullptr || !place.fromLineDirective) return;
    const std::string& file = place.file;
    if (file.compare(0, 10, "pwl_Object") != 0) return;
    size_t end = file.size(), start = end;
    while (start > 0 && file[start - 1] >= '0' && file[start - 1] <= '9') --start;
    if (start < end) *action = std::atoi(file.c_str() + start);
}

std::string Line(const std::string& a, int line, const std::string& b) {
    char buffer[16384];
    std::snprintf(buffer, sizeof buffer, "called from - %s (line %d) - %s\n", a.c_str(), line, b.c_str());
    return buffer;
}

// A deep recursion repeats a few call sites for every frame, and working a
// place out scans the code's source from its start: each caller's text is
// made once per site, so a report over a million frames stays linear.
class CallerLines {
  public:
    struct Entry {
        std::string line;
        int action = -1;  // the action number a "#line" file gives, or -1
    };

    const Entry& Of(const Frame& frame) {
        Key key{frame.name, frame.lineTable, frame.source, frame.pc};
        auto found = entries_.find(key);
        if (found != entries_.end()) return found->second;
        Entry entry;
        if (frame.lineTable == nullptr) {
            entry.line = std::string(frame.name ? frame.name : "<undefined>") + "\n";
        } else {
            CallStackPlace caller = CallStack_PlaceOf(frame.name, frame.lineTable, frame.source, frame.pc);
            entry.line = Line(caller.file, caller.line, caller.sourceLine);
            ActionFromFile(caller, &entry.action);
        }
        return entries_.emplace(key, std::move(entry)).first->second;
    }

  private:
    using Key = std::tuple<const char*, const VMBuffer*, const char*, uint32_t>;
    std::map<Key, Entry> entries_;
};

}  // namespace

CallStackPlace CallStack_PlaceOf(const char* name, const VMBuffer* lineTable, const char* source, uint32_t pc) {
    CallStackPlace place;
    place.file = name ? name : "<undefined>";
    if (lineTable == nullptr) return place;
    const auto* entry = DebugInfo_FindLine(reinterpret_cast<const DebugLineEntry*>(lineTable->code), lineTable->size,
                                           static_cast<int32_t>(pc));
    char* fileName = nullptr;
    place.line = DebugInfo_GetLineNumber(entry, source, &fileName);
    if (fileName) {
        // A "#line" directive names the file the line belongs to.
        place.file = fileName;
        place.fromLineDirective = true;
        MemFree(fileName);
    }
    place.sourceLine = DebugInfo_GetSourceLineText(entry, source);
    return place;
}

std::string CallStack_ErrorText(VMExecContext* ctx, int* action) {
    std::string text;
    CallerLines lines;
    bool first = true;
    for (; ctx; ctx = ctx->outer) {
        CallStackPlace place = CallStack_PlaceOf(ctx->Name(), ctx->LineTable(), ctx->SourceText(), ctx->currentPc);
        if (first) {
            text += std::string(92, '-') + "\n";
            char buffer[16384];
            std::snprintf(buffer, sizeof buffer, "stack frame is\n%s (line %d)\n", place.file.c_str(), place.line);
            text += buffer;
            ActionFromFile(place, action);
            first = false;
        } else {
            text += Line(place.file, place.line, place.sourceLine);
        }
        for (const Frame& frame : CallersOf(ctx)) {
            const CallerLines::Entry& caller = lines.Of(frame);
            text += caller.line;
            if (action && caller.action >= 0) *action = caller.action;
        }
    }
    return text;
}

// The plain texts name code, not the file a "#line" directive gives; the
// line is the directive's.
std::vector<CallStackEntry> CallStack_Entries(VMExecContext* ctx) {
    std::vector<CallStackEntry> entries;
    auto codeName = [](const char* name) { return std::string(name ? name : "<undefined>"); };
    // Lines of repeated call sites are worked out once (see CallerLines).
    std::map<std::tuple<const VMBuffer*, const char*, uint32_t>, int> lineOf;
    auto line = [&](const char* name, const VMBuffer* lineTable, const char* source, uint32_t pc) {
        auto [at, added] = lineOf.try_emplace({lineTable, source, pc}, 0);
        if (added) at->second = CallStack_PlaceOf(name, lineTable, source, pc).line;
        return at->second;
    };
    for (; ctx; ctx = ctx->outer) {
        entries.push_back(
            {codeName(ctx->Name()), line(ctx->Name(), ctx->LineTable(), ctx->SourceText(), ctx->currentPc)});
        for (const Frame& frame : CallersOf(ctx))
            entries.push_back({codeName(frame.name), line(frame.name, frame.lineTable, frame.source, frame.pc)});
    }
    return entries;
}

std::string CallStack_PlainText(VMExecContext* ctx) {
    if (ctx == nullptr) return "allocated_outside_vm:-1";
    std::string text;
    for (const CallStackEntry& entry : CallStack_Entries(ctx))
        text += entry.name + ":" + std::to_string(entry.line) + "\n";
    return text;
}
