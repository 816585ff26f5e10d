// The debugger link: the server holder's life, the per-frame service pass,
// connecting and disconnecting, and run control (pause, step, breakpoints,
// the wait loop of a stopped script).
#include "debug/debug_internal.h"
#include "debug/debugger.h"
#include "values/array_watch.h"

#include "platform/clock.h"
#include "resources/game_load.h"
#include "platform/console.h"
#include "platform/run_flags.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "input/input.h"
#include "net/net_builtins.h"
#include "net/socket_table.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "values/instance.h"
#include "vm/breakpoints.h"
#include "vm/call_stack.h"
#include "vm/vm.h"
#include "world/run.h"
#include "world/run_state.h"

void* Debug_Connection = nullptr;

DebugLinkState& DebugLink() {
    static DebugLinkState state;
    return state;
}

namespace {

void SetConnected(bool flag) {
    DebugLinkState& s = DebugLink();
    s.connected = flag;
    Debug_Connection = flag ? s.holder.get() : nullptr;
    g_DebuggerConnected = flag;
    if (flag) {
        OutputConsole().Output("Debugger connected\n");
        return;
    }
    OutputConsole().Output("Debugger disconnected\n");
    s.throttle = true;
    // Handles the client received mean nothing to the next one.
    ArrayWatch_Clear();
    Profiler_SetEnabled(false);
}

void DestroyPingSocket();
void OnClientConnected() {
    DestroyPingSocket();
    SetConnected(true);
}

void OnClientGone() {
    Breakpoint_RestoreAll();
    Debug_ClearBreakpoints();
    DebugLink().conditions.clear();
    Debug_SetPaused(false);
    g_StepRequest = StepRequest{};
    SetConnected(false);
}

int32_t CallDepth(VMExecContext* ctx) {
    int32_t depth = 0;
    for (VMExecContext* c = ctx; c; c = c->outer) depth += 1 + c->frameCount;
    return depth;
}

}  // namespace

// The announcement socket lives in the game's socket table, made as
// network_create_socket makes a UDP socket: it takes the lowest free slot,
// so the game's own sockets made while it is open get the slots after it.
void DebuggerCreateIPSocket() {
    DebugLinkState& s = DebugLink();
    const IniSettings& ini = Ini_Settings();
    if (ini.debugHost.empty()) return;
    OutputConsole().Output("DebuggerCreateIPSocket\n");
    s.pingSocket = Network_CreateSocket(kSocketUdp);
    s.pingHost = ini.debugHost;
    s.pingPort = ini.debugPort;
    s.pingSocketOpen = s.pingSocket >= 0;
}

namespace {

void DestroyPingSocket() {
    DebugLinkState& s = DebugLink();
    if (s.pingSocket >= 0) {
        OutputConsole().Output("DebuggerDestroyIPSocket %d\n", s.pingSocket);
        Network_DestroySocket(s.pingSocket);
        s.pingSocket = -1;
    }
    s.pingSocketOpen = false;
}

// Announces the engine to the address the options name, twice a second,
// until a debugger connects: a framed datagram (12-byte header) of the
// 8 bytes "PWS:Ping", through whatever socket the slot holds now.
void PingIP() {
    DebugLinkState& s = DebugLink();
    const int64_t now = Timing_Time();
    if (now <= s.lastPingTime + 500000) return;
    s.lastPingTime = now;
    OutputConsole().Output("PingIP %s Port:%d\n", s.pingHost.c_str(), s.pingPort);
    NetworkSocketSlot* slot = Network_UsedSlot(s.pingSocket);
    if (!slot || !slot->socket) return;
    static constexpr uint8_t kPing[8] = {'P', 'W', 'S', ':', 'P', 'i', 'n', 'g'};
    const int32_t sent = slot->socket->SendTo(s.pingHost.c_str(), s.pingPort, kPing, sizeof kPing, true);
    DebugConsole().Output("---sent= %d\n", static_cast<int>(sent));
}

}  // namespace

bool Debug_StartServer(bool forced, int port) {
    DebugLinkState& s = DebugLink();
    if (s.holder) return true;
    auto holder = std::make_unique<DbgServer>(forced);
    s.debuggerPort = port > 0 ? port : 6502;
    if (!holder->Create(&s.debuggerPort)) return false;
    holder->onConnected = OnClientConnected;
    holder->onDisconnected = OnClientGone;
    holder->onPacket = [](const std::vector<uint8_t>& packet) { ProcessDebugPacket(packet); };
    s.holder = std::move(holder);
    s.waitingForDebugger = true;
    return true;
}

void Debug_StopServer() {
    // The game is ending: the code goes back to its own words and the
    // interpreter leaves its debug loop; nothing is resumed or reported.
    Breakpoint_RestoreAll();
    Debug_ClearBreakpoints();
    g_StepRequest = StepRequest{};
    g_DebuggerConnected = false;
    Debug_ForgetSentNames();
    DestroyPingSocket();
    DebugLink() = DebugLinkState{};
    Debug_Connection = nullptr;
}

bool Debug_IsConnected() { return DebugLink().connected; }
bool Debug_ServerRunning() { return DebugLink().holder != nullptr; }
bool Debug_WaitingForDebugger() { return DebugLink().waitingForDebugger; }
bool Debug_BreakpointsReceived() { return DebugLink().breakpointsReceived; }
bool Debug_FrameThrottle() { return DebugLink().throttle; }
int64_t* Debug_LastServiceTime() { return &DebugLink().lastServiceTime; }

void Debug_SendReply(const DebugWriter& reply) {
    DebugLinkState& s = DebugLink();
    if (s.holder) s.holder->Send(reply.Bytes().data(), reply.Size());
}

void Debug_InitRemoteInterface() {}

void Debug_Update() {
    DebugLinkState& s = DebugLink();
    // The interpreter serves the debugger during long-running code; code
    // that a request runs (a watch) must not serve it again.
    if (!s.holder || s.inUpdate) return;
    s.inUpdate = true;
    s.lastServiceTime = Timing_Time();
    Breakpoint_RestoreAll();
    s.holder->Process();
    if (!s.breakpointsLifted) Debug_ReinsertBreakpoints();
    if (s.waitingForDebugger && !Run_Paused) {
        s.waitingForDebugger = false;
        if (!Header().objectModel) Run_StartFirstRoom();
        Run_Paused = false;
    }
    if (Run_Paused) Debug_PickInstanceUnderMouse();
    if (!Run_Paused) {
        const float rate = static_cast<float>(Run_GameState().fpsReal);
        if (Header().version2) {
            if (s.rateHistory.size() < 128) s.rateHistory.push_back(rate);
        } else {
            s.rateSum += rate;
            ++s.rateCount;
        }
    }
    if (s.pingSocketOpen) PingIP();
    if (!s.connected && s.quitRequested) {
        OutputConsole().Output("Killing debug server\n");
        s.quitRequested = false;
        s.holder.reset();
        Debug_Connection = nullptr;
    }
    s.inUpdate = false;
}

void Debug_PickInstanceUnderMouse() {
    DebugLinkState& s = DebugLink();
    const bool down = IO_MouseButtonDown(0, 1);
    if (down == s.lastButtonState) return;
    s.lastButtonState = down;
    if (!down) return;
    s.pickedInstance = -1;
    int32_t x = 0, y = 0;
    Window_MouseToRoomCoords(IO_GetMouseWindowX(0), IO_GetMouseWindowY(0), &x, &y);
    if (!Run_Room) return;
    for (CInstance* inst = Run_Room->active.first; inst; inst = inst->m_pNext) {
        if (inst->m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED)) continue;
        if (inst->CollisionPoint(static_cast<float>(x), static_cast<float>(y), true)) {
            s.pickedInstance = inst->i_id;
            return;
        }
    }
}

void Debug_SetPaused(bool paused) {
    Profiler_SetSuspended(paused);
    Run_Paused = paused;
    if (!paused) Window_BringToFront();
}

bool Debug_IsPaused() { return Run_Paused; }

void Debug_Step(int mode) {
    VMExecContext* ctx = g_CurrentContext;
    StepRequest step;
    if (ctx) {
        step.startLine = CallStack_PlaceOf(ctx->Name(), ctx->LineTable(), ctx->SourceText(), ctx->currentPc).line;
        step.startSource = ctx->SourceText();
        step.startDepth = CallDepth(ctx);
    }
    step.mode = mode;
    g_StepRequest = step;
    Run_Paused = false;
}

void Debug_SetBreakpoints(DebugReader& request) {
    DebugLinkState& s = DebugLink();
    const uint32_t n = request.U32();
    s.breakpointsReceived = true;
    const bool version2 = Header().version2;
    // The code goes back to its own words first: an armed break word hides
    // the size of the instruction it stands in for, which both the address
    // check and the saved word depend on. The next service pass re-arms.
    Breakpoint_RestoreAll();
    for (uint32_t i = 0; i < n && request.Ok(); ++i) {
        const uint64_t address = request.U64();
        const uint32_t enabled = request.U32();
        std::vector<uint8_t> condition;
        if (version2) condition = request.Bytes(request.U32());
        if (!request.Ok()) break;
        auto* word = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
        // The address must name an instruction of a code object the game
        // holds: anything else would let a request write into any memory.
        if (!Debug_IsInstructionAddress(word)) {
            DebugConsole().Output("Debugger: breakpoint at %llx is not an instruction, ignored\n",
                                  static_cast<unsigned long long>(address));
            continue;
        }
        auto* at = reinterpret_cast<uint32_t*>(word);
        if (!enabled) {
            if (Debug_FindBreakpoint(at)) {
                Breakpoint_Remove(at);
                s.conditions.erase(at);
            }
            continue;
        }
        if (Debug_FindBreakpoint(at)) continue;
        // The table points at the condition bytes, which stay here with
        // their entry.
        std::vector<uint8_t>& kept = s.conditions[at];
        kept = std::move(condition);
        Debug_AddBreakpoint(at, static_cast<int>(kept.size()), kept.empty() ? nullptr : kept.data());
        if (!Debug_FindBreakpoint(at)) s.conditions.erase(at);
    }
}

void Debug_RestartGame() {
    DebugLinkState& s = DebugLink();
    s.breakpointsLifted = true;
    g_BreakpointRearmSuspended = true;
    Breakpoint_RestoreAll();
    Command_RestartGame();
    if (Run_Paused) Debug_SetPaused(false);
}

void Debug_ResumeBreakpoints() {
    DebugLinkState& s = DebugLink();
    if (!s.holder || !s.breakpointsLifted) return;
    s.breakpointsLifted = false;
    g_BreakpointRearmSuspended = false;
    Debug_ReinsertBreakpoints();
}

void Debug_OnQuitCommand() {
    DebugLink().quitRequested = true;
    OutputConsole().Output("Got Debugger quit command\n");
}

namespace {

std::unique_ptr<Thread> g_DebuggerThread;

uint32_t DebuggerThreadProc(Thread* thread) {
    DbgServer* server = DebugLink().holder.get();
    if (!server) return 0;
    server->Process();
    while (!thread->ShouldStop()) {
        Timing_Sleep(16000);
        server->Process();
    }
    return 0;
}

}  // namespace

void Debug_StartThread() {
    if (!Debug_IsConnected()) return;
    Profiler_SetSuspended(true);
    if (g_DebuggerThread) return;
    g_StepRequest.mode = -1;
    g_DebuggerThread = std::make_unique<Thread>();
    if (!g_DebuggerThread->Start(DebuggerThreadProc, nullptr, "Debugger Thread", kThreadPriorityNormal))
        g_DebuggerThread.reset();
}

void Debug_StopThread() {
    if (!g_DebuggerThread) return;
    Profiler_SetSuspended(false);
    g_DebuggerThread->SetStop(true);
    g_DebuggerThread->Join();
    g_DebuggerThread.reset();
}

void Debug_WaitWhilePaused() {
    DebugLinkState& s = DebugLink();
    if (!s.holder) return;
    Run_Paused = true;
    s.inWaitLoop = true;
    for (;;) {
        Debug_PickInstanceUnderMouse();
        s.lastServiceTime = Timing_Time();
        PumpWindowMessages();
        if (s.holder) s.holder->Process();
        if (g_StepRequest.mode >= 0) break;
        if (!Run_Paused || g_QuitFlag || !s.holder) break;
        // The debugger's requests arrive at human pace; a short sleep keeps
        // a stopped game from spinning a core.
        ::usleep(1000);
    }
    s.inWaitLoop = false;
}
