// The profiler: a call tree of timed scopes (engine sections, code runs and
// built-in calls) collected over profiled frames, a per-frame stream for
// the debugger, and a text dump file. Times are microseconds of the
// program's clock; the time spent opening scopes is kept out of every
// measurement.
#include "debug/debug_internal.h"
#include "platform/format_checks.h"
#include "debug/debugger.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/save_area.h"
#include "vm/builtin_registry.h"
#include "vm/code.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Links are indices into g_P.nodes, with -1 for none, because the vector moves its nodes when it
// grows. The top four bits of key hold the kind and the low 28 the id. frameTime is kept apart
// from the running total so that the stream can send and clear it frame by frame.
struct Node {
    uint32_t key;
    uint64_t calls;
    uint64_t time;
    int32_t firstChild;
    int32_t nextSibling;
    uint32_t frameTime;
};

struct Scope {
    int32_t node;
    uint64_t start;
};

// Indexed by the id of a kind 6 scope, so the order must be kept: Profiler_BeginStep opens id 21,
// which is "DoAStep".
constexpr const char* kSectionNames[] = {"HandleCollision",
                                         "Collision_Instance",
                                         "Compute_BoundingBox",
                                         "PreciseCollision",
                                         "HandleStep",
                                         "HandleInstanceMovement",
                                         "PhysicsWorldUpdate",
                                         "UpdateActiveLists",
                                         "HandleAlarm",
                                         "HandleMouse",
                                         "HandleOther",
                                         "ParticleSystem_UpdateAll",
                                         "DrawRoom",
                                         "DrawTheRoom",
                                         "GraphicsFlush",
                                         "SpriteDraw",
                                         "SpriteDrawSimple",
                                         "SoundTick",
                                         "ProcessMessages",
                                         "Mainloop_Process",
                                         "RoomSpeedSync",
                                         "DoAStep",
                                         "RoundTrip",
                                         "ProfileCode",
                                         "TickDebugger",
                                         "Start_Frame",
                                         "End_Frame"};

struct Profiler {
    bool initialised = false, enabled = false, suspended = false, inFrame = false;
    bool stream = false, dump = false;
    std::string dumpPath;
    bool dumpInSaveArea = false;
    std::string gameName;
    uint64_t overhead = 0;
    uint64_t lastDumpTime = 0;
    int32_t dumpPeriod = 0;
    int32_t frameCount = 0;
    uint64_t frameStart = 0, frameTotal = 0, wallTotal = 0;
    uint64_t stepStart = 0, stepTotal = 0, lastStep = 0;
    int32_t current = 0;
    std::vector<Node> nodes;
    std::vector<Scope> scopes;
    std::vector<uint32_t> streamWords;
    std::vector<std::string> codeNames;
} g_P;

uint64_t Now() { return static_cast<uint64_t>(Timing_Time()); }

// The root is node 0, and current falls back to 0 when no scope is open, so the tree must hold it
// before the first scope opens.
void AddRoot() {
    g_P.nodes.clear();
    g_P.nodes.push_back(Node{0, 0, 0, -1, -1, 0});
    g_P.current = 0;
}

void Reset() {
    g_P.frameCount = 0;
    g_P.frameTotal = g_P.wallTotal = g_P.stepTotal = 0;
    g_P.scopes.clear();
    AddRoot();
}

// The same key under different parents gets separate nodes. New children go to the end of the
// list, which keeps siblings in order of first use.
int32_t FindOrAddChild(uint32_t key) {
    Node& parent = g_P.nodes[static_cast<size_t>(g_P.current)];
    int32_t last = -1;
    for (int32_t i = parent.firstChild; i >= 0; i = g_P.nodes[static_cast<size_t>(i)].nextSibling) {
        if (g_P.nodes[static_cast<size_t>(i)].key == key) return i;
        last = i;
    }
    const auto index = static_cast<int32_t>(g_P.nodes.size());
    // The push_back may move the nodes and leave the parent reference dangling, so the link below
    // goes through the index.
    const int32_t parentIndex = g_P.current;
    g_P.nodes.push_back(Node{key, 0, 0, -1, -1, 0});
    if (last < 0)
        g_P.nodes[static_cast<size_t>(parentIndex)].firstChild = index;
    else
        g_P.nodes[static_cast<size_t>(last)].nextSibling = index;
    return index;
}

// Key 0x60000015 splits into kind 6 and id 21 and gives "[DoAStep]". Code names come from the list
// that Dump fills; an index it has no name for gives "<?>".
std::string NameOf(uint32_t key) {
    const uint32_t kind = key >> 28;
    const uint32_t id = key & 0x0FFFFFFFu;
    if (kind == 0) {
        const char* name = BuiltinFunction_GetName(static_cast<int32_t>(id));
        return name ? name : "<?>";
    }
    if (kind == 1) {
        if (id < g_P.codeNames.size() && !g_P.codeNames[id].empty()) return g_P.codeNames[id];
        return "<?>";
    }
    if (kind == 6) {
        char text[256];
        std::snprintf(text, sizeof text, "[%s]", id < std::size(kSectionNames) ? kSectionNames[id] : "?");
        return text;
    }
    return "<?>";
}

// Replaces the file each time and clears no figures, so a later dump covers the earlier frames
// too, unless a read by the debugger has reset them in between.
void Dump() {
    // A bare name lives in the save area, which a fresh install has not
    // made yet: its folder is made first, or every dump would fail.
    if (g_P.dumpInSaveArea) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(g_P.dumpPath).parent_path(), ignored);
    }
    FILE* f = std::fopen(g_P.dumpPath.c_str(), "w");
    DebugConsole().Output("Dumping profile data to %s\n", g_P.dumpPath.c_str());
    if (!f) {
        DebugConsole().Output("...FAILED to open file\n");
        return;
    }
    // The names are gathered once and kept for later dumps. Gaps in the indices leave empty names.
    if (g_P.codeNames.empty()) {
        for (CCode* code = Code_ListHead(); code; code = code->next) {
            if (code->index < 0 || code->index >= Code_ListCount()) continue;
            if (g_P.codeNames.size() <= static_cast<size_t>(code->index))
                g_P.codeNames.resize(static_cast<size_t>(code->index) + 1);
            g_P.codeNames[static_cast<size_t>(code->index)] = code->name ? code->name : "";
        }
    }
    const int32_t frames = std::max(g_P.frameCount, 1);
    const float totalMs = static_cast<float>(g_P.frameTotal) / 1000.0f;
    const float avgFrame = totalMs / static_cast<float>(frames);
    const float avgStep = (static_cast<float>(g_P.stepTotal) / 1000.0f) / static_cast<float>(frames);
    struct Row {
        uint32_t key;
        uint64_t calls, time;
    };
    // Each row adds up the nodes of one key from the whole tree. Times include nested scopes, so a
    // function that calls itself counts its inner time twice, and the rows together can exceed the
    // frame total.
    std::vector<Row> rows;
    for (size_t i = 1; i < g_P.nodes.size(); ++i) {
        const Node& n = g_P.nodes[i];
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == n.key; });
        if (it == rows.end())
            rows.push_back(Row{n.key, n.calls, n.time});
        else {
            it->calls += n.calls;
            it->time += n.time;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.time > b.time; });
    // The formats are the literals below.
    auto line = [f](const char* format, auto... args) {
        char text[1023];
        DRAVIK_CALLERS_FORMAT(std::snprintf(text, sizeof text, format, args...));
        std::fprintf(f, "%s\n", text);
    };
    line("%s (%s)\n", g_P.gameName.c_str(), "Win32");
    line("%-30s %d", "Frame Count:", g_P.frameCount);
    line("%-30s %d", "Frame total ms:", static_cast<int>(totalMs));
    line("%-30s %.2f", "Average frame time(ms):", static_cast<double>(avgFrame));
    line("%-30s %.2f", "Average step time(ms):", static_cast<double>(avgStep));
    line("%s", "");
    line("%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    const double milli = static_cast<double>(0.001f);
    for (const Row& r : rows) {
        // As an example, 32,000 microseconds in 64 calls over 16 frames give 2 ms per frame, 0.5
        // ms per call and 4 calls per frame.
        const auto perFrame = static_cast<float>(static_cast<double>(r.time) / frames * milli);
        const auto perCall =
            static_cast<float>(r.calls ? static_cast<double>(r.time) / static_cast<double>(r.calls) * milli : 0.0);
        const auto callsPerFrame = static_cast<float>(static_cast<double>(r.calls) / frames);
        line("%-50s %-12.3f %-12.3f %.3f", NameOf(r.key).c_str(), static_cast<double>(perFrame),
             static_cast<double>(perCall), static_cast<double>(callsPerFrame));
    }
    std::fclose(f);
}

}  // namespace

void Profiler_Init(const char* dumpPath, int32_t dumpPeriodSeconds, const char* gameName, bool version2) {
    g_P = Profiler{};
    g_P.initialised = true;
    g_P.gameName = gameName ? gameName : "";
    g_P.dump = dumpPath != nullptr && dumpPath[0] != '\0';
    // Stream and dump exclude each other. Of the two, the dump switches collecting on right here;
    // without it, collecting waits for Profiler_SetEnabled.
    g_P.stream = !g_P.dump && !version2;
    // A period of 0, which negative values become as well, means no dumps during the run; the one
    // on exit remains.
    g_P.dumpPeriod = std::clamp(dumpPeriodSeconds, 0, 2147);
    Profiler_IsOn = false;
    g_P.scopes.reserve(10);
    g_P.nodes.reserve(128);
    AddRoot();
    if (g_P.dump) {
        g_P.enabled = true;
        const bool bare = std::strchr(dumpPath, '/') == nullptr;
        g_P.dumpPath = bare ? LoadSave_ResolveSavePath(dumpPath) : std::string(dumpPath);
        g_P.dumpInSaveArea = bare;
    }
}

// Time spent finding the node goes into overhead, which is taken off the clock readings. Opened at
// 1000 with the node found at 1004, a scope starts at 1004 - 4 = 1000. If a nested scope costs 6
// more to open and this one ends at 1104, its time is 1104 - 10 - 1000 = 94: the 100 that passed
// less the 6.
void Profiler_Begin(int kind, int id) {
    if (!g_P.initialised) return;
    const uint64_t t0 = Now();
    const uint32_t key = (static_cast<uint32_t>(kind) << 28) | (static_cast<uint32_t>(id) & 0x0FFFFFFFu);
    g_P.current = FindOrAddChild(key);
    const uint64_t t1 = Now();
    g_P.overhead += t1 - t0;
    g_P.scopes.push_back(Scope{g_P.current, t1 - g_P.overhead});
}

void Profiler_End() {
    if (g_P.scopes.empty()) return;
    const uint64_t t = Now() - g_P.overhead;
    const Scope scope = g_P.scopes.back();
    g_P.scopes.pop_back();
    const uint32_t elapsed = static_cast<uint32_t>(t - scope.start);
    Node& node = g_P.nodes[static_cast<size_t>(scope.node)];
    node.calls += 1;
    node.time += elapsed;
    node.frameTime += elapsed;
    // Back to the enclosing scope, so that the next Begin looks for its node under that one.
    g_P.current = g_P.scopes.empty() ? 0 : g_P.scopes.back().node;
}

void Profiler_BeginFrame() {
    if (g_P.initialised && g_P.enabled && !g_P.suspended) {
        Profiler_IsOn = true;
        g_P.inFrame = true;
        // The overhead and any scopes left open by the last frame must not reach into this one;
        // the tree itself stays and keeps adding up.
        g_P.overhead = 0;
        g_P.scopes.clear();
        g_P.current = 0;
        const uint64_t now = Now();
        // wallTotal runs from frame start to frame start, so it includes the time between frames.
        // frameStart goes to 0 while profiling is off, which keeps that gap out when it resumes.
        if (g_P.frameStart != 0) g_P.wallTotal += now - g_P.frameStart;
        g_P.frameStart = now;
    } else {
        Profiler_IsOn = false;
        g_P.frameStart = 0;
    }
}

// Both step readings have the overhead taken off, so a step must begin and end within one frame:
// BeginFrame sets the overhead back to 0.
void Profiler_BeginStep() {
    g_P.stepStart = Now() - g_P.overhead;
    g_P.lastStep = 0;
    Profiler_Begin(6, 21);
}

void Profiler_EndStep() {
    Profiler_End();
    g_P.lastStep = Now() - g_P.overhead - g_P.stepStart;
    g_P.stepTotal += g_P.lastStep;
}

void Profiler_EndFrame() {
    // Cleared before the test, so that a frame during which profiling was switched off does not
    // keep the debugger from reading.
    g_P.inFrame = false;
    if (!Profiler_IsOn) return;
    const uint64_t now = Now();
    g_P.frameCount += 1;
    const uint64_t d = now - g_P.overhead - g_P.frameStart;
    g_P.frameTotal += d;
    if (g_P.stream) {
        g_P.streamWords.push_back(static_cast<uint32_t>(d));
        g_P.streamWords.push_back(static_cast<uint32_t>(g_P.lastStep));
        g_P.streamWords.push_back(static_cast<uint32_t>(g_P.nodes.size()));
        if (g_P.nodes.size() > 1) {
            for (Node& n : g_P.nodes) {
                // The key is recoded in decimal: kind 6 with id 21 is sent as 600021.
                g_P.streamWords.push_back((n.key >> 28) * 100000u + (n.key & 0x0FFFFFFFu));
                g_P.streamWords.push_back(n.frameTime);
                n.frameTime = 0;
                // Two 16-bit links share a word: next sibling 3 and no child give 0x0003FFFF.
                // Since -1 becomes 0xFFFF, indices have to stay below 65,535 to be told apart from
                // it.
                g_P.streamWords.push_back((static_cast<uint32_t>(n.nextSibling) & 0xFFFFu) << 16 |
                                          (static_cast<uint32_t>(n.firstChild) & 0xFFFFu));
            }
        }
    }
    if (g_P.dump && g_P.dumpPeriod > 0) {
        // The first frame merely starts the period, so the first dump comes once a full period has
        // passed.
        if (g_P.lastDumpTime == 0) g_P.lastDumpTime = now;
        if (now - g_P.lastDumpTime > static_cast<uint64_t>(g_P.dumpPeriod) * 1000000u) {
            Dump();
            g_P.lastDumpTime = now;
        }
    }
}

// Switching off works at once; switching on waits for the next BeginFrame, so that collecting
// starts at a frame boundary.
void Profiler_SetEnabled(bool enabled) {
    g_P.enabled = enabled;
    if (!enabled) Profiler_IsOn = false;
}

void Profiler_SetSuspended(bool suspended) {
    g_P.suspended = suspended;
    if (suspended) Profiler_IsOn = false;
}

// The figures cover the frames since the last read, for Reset clears them at the end. During a
// frame, or with none finished, a single 0 is written and nothing is cleared, as open scopes still
// refer to the tree. Nodes go out in vector order, so their links serve as positions in the sent
// list.
void Profiler_WriteForDebugger(DebugWriter& out) {
    if (g_P.inFrame || g_P.frameCount == 0) {
        out.S32(0);
        return;
    }
    out.S32(g_P.frameCount);
    out.F32(static_cast<float>(static_cast<double>(g_P.frameTotal) / 1000.0));
    out.F32(static_cast<float>(static_cast<double>(g_P.stepTotal) / 1000.0));
    out.F32(static_cast<float>(static_cast<double>(g_P.wallTotal) / 1000.0));
    out.S32(static_cast<int32_t>(g_P.nodes.size()));
    if (g_P.nodes.size() > 1) {
        for (const Node& n : g_P.nodes) {
            out.U32((n.key >> 28) * 100000u + (n.key & 0x0FFFFFFFu));
            out.U32(static_cast<uint32_t>(n.calls));
            out.U32(static_cast<uint32_t>(n.time));
            out.S32(n.firstChild);
            out.S32(n.nextSibling);
        }
    }
    if (g_P.stream) {
        out.U32(1);
        out.Raw(g_P.streamWords.data(), g_P.streamWords.size() * 4);
        g_P.streamWords.clear();
    } else {
        out.U32(0);
    }
    Reset();
}

// Has to run before Profiler_Free, which forgets the path and the figures.
void Profiler_DumpOnExit() {
    if (g_P.initialised && g_P.dump && !g_P.dumpPath.empty()) Dump();
}

// With initialised false and no scopes left, later Begin and End calls do nothing until the next
// Profiler_Init.
void Profiler_Free() {
    g_P = Profiler{};
    Profiler_IsOn = false;
}
