// State and writers shared by the debugger's source files (not for other
// libraries: their entry points are in debugger.h).
#pragma once

#include "debug/debug_server.h"
#include "debug/debug_wire.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CInstance;
class KXObjectBase;
struct KXValue;
struct VMExecContext;

struct DebugLinkState {
    std::unique_ptr<DbgServer> holder;
    int debuggerPort = 6502;
    bool connected = false;
    bool quitRequested = false;
    bool waitingForDebugger = false;
    bool breakpointsReceived = false;
    int64_t lastServiceTime = 0;
    bool throttle = true;  // the main loop waits for the frame time
    bool breakpointsLifted = false;
    int32_t pickedInstance = -1;
    bool lastButtonState = false;
    // Frame-rate samples since the last frame-status reply.
    std::vector<float> rateHistory;
    float rateSum = 0;
    int32_t rateCount = 0;
    bool inWaitLoop = false;
    bool inUpdate = false;
    // Condition bytes of the armed breakpoints, by instruction address.
    std::map<const uint32_t*, std::vector<uint8_t>> conditions;
    // Announcements to the options' debugger address until one connects.
    int pingSocket = -1;
    bool pingSocketOpen = false;
    std::string pingHost;
    int pingPort = 0;
    int64_t lastPingTime = 0;
};
DebugLinkState& DebugLink();

// Answers the items of a read request as a counted list: `item` reads one
// item's fields and, when the request held them all, writes its answer and
// returns true. The list ends at an item the request cut short.
template <typename Item>
void Debug_AnswerItems(int64_t n, DebugReader& q, DebugWriter& r, Item&& item) {
    const size_t countAt = r.Size();
    r.U32(0);
    uint32_t written = 0;
    for (int64_t i = 0; i < n && q.Ok(); ++i) {
        if (!item()) break;
        ++written;
    }
    r.PatchU32(countAt, written);
}

// Runs one request (the network side hands each whole request here).
void ProcessDebugPacket(const std::vector<uint8_t>& packet);
// Sends a reply on the connection.
void Debug_SendReply(const DebugWriter& reply);

// Run control.
void Debug_SetPaused(bool paused);
void Debug_Step(int mode);
void Debug_SetBreakpoints(DebugReader& request);
void Debug_RestartGame();
void Debug_OnQuitCommand();
bool Debug_IsPaused();
// Pick mode: a click while paused picks the instance under the mouse.
void Debug_PickInstanceUnderMouse();

// Encodings.
void Debug_WriteValue(DebugWriter& out, const KXValue* value);
void Debug_WriteLocals(DebugWriter& out, const KXObjectBase* locals, bool wanted);
void Debug_WriteInstanceVariables(DebugWriter& out, const CInstance* instance, bool wanted, int32_t idBase);
void Debug_WriteGlobals(DebugWriter& out, bool wanted);
void Debug_WriteInstance(DebugWriter& out, CInstance* instance);
void Debug_WriteInstanceList(DebugWriter& out, bool wanted);
void Debug_WriteCallStack(DebugWriter& out, VMExecContext* context, bool wanted);
void Debug_WriteBreakState(DebugWriter& out, int32_t flags);
void Debug_WriteRunState(DebugWriter& out, int32_t flags);
void Debug_WriteDSCounts(DebugWriter& out);
// Code identity on the wire: the address of a code object's bytes.
uint64_t Debug_CodeAddress(const uint8_t* codeBytes);

// Events and log.
void Debug_WriteEvents(DebugWriter& out);
void Debug_WriteLog(DebugWriter& out);
void Debug_WritePendingError(DebugWriter& out);

// Game structure and debug symbols (commands 2 and 21).
void Debug_SendGameStructure();
void Debug_SendKXDebug();
bool Debug_MarkGlobalNameSent(int32_t id);
void Debug_ForgetSentNames();
// Whether addr is the start of an instruction of a live code object.
bool Debug_IsInstructionAddress(const uint8_t* address);

// Profiler pieces the debugger reads.
void Profiler_SetEnabled(bool enabled);
void Profiler_WriteForDebugger(DebugWriter& out);

// Data-structure windows (an invalid id writes u32 0xFFFFFFFF alone) and
// edits of one item (false, nothing changed, for a bad id or position).
void Debug_WriteDSList(DebugWriter& out, int32_t id, int32_t start);
void Debug_WriteDSMap(DebugWriter& out, int32_t id, int32_t start);
void Debug_WriteDSStack(DebugWriter& out, int32_t id, int32_t start);
void Debug_WriteDSQueue(DebugWriter& out, int32_t id, int32_t start);
void Debug_WriteDSPriority(DebugWriter& out, int32_t id, int32_t start);
void Debug_WriteDSGrid(DebugWriter& out, int32_t id, int32_t column);
bool Debug_SetDSListItem(int32_t id, int32_t position, const KXValue& value);
bool Debug_SetDSMapValue(int32_t id, int32_t position, const KXValue& value);
bool Debug_SetDSStackItem(int32_t id, int32_t position, const KXValue& value);
bool Debug_SetDSQueueItem(int32_t id, int32_t position, const KXValue& value);
bool Debug_SetDSPriorityValue(int32_t id, int32_t position, const KXValue& value);
bool Debug_SetDSGridCell(int32_t id, int32_t x, int32_t y, const KXValue& value);
void Debug_ReadWatches(DebugReader& q, DebugWriter& r);

// Script objects and arrays by the handles the client received (commands 8
// and 12); a handle that names nothing alive reads as a null one.
KXObjectBase* Debug_ResolveObject(uint64_t handle);
void Debug_WriteObjectProperties(DebugWriter& out, KXObjectBase* object, bool wanted);
void Debug_ReadScriptObjects(DebugReader& q, DebugWriter& r);
void Debug_ReadArrays(DebugReader& q, DebugWriter& r);
void Debug_WriteRenderState(DebugWriter& out, bool wanted);
void Debug_WriteTextures(DebugWriter& out, bool wanted);
