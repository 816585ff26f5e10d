// Watches and breakpoint conditions: the debugger sends each expression
// compiled to the engine's bytecode with fix-up lists naming its variables,
// functions and string constants. The engine patches its own ids in, runs
// the code once with the stopped script's self, other and locals, and hands
// back the value left on the stack. Errors are silenced and give the text
// "Unable to evaluate".
#include "debug/debug_internal.h"
#include "debug/debugger.h"

#include "platform/clock.h"
#include "values/instance.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/breakpoints.h"
#include "vm/builtin_registry.h"
#include "vm/code.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Expression {
    std::vector<uint8_t> code;
    std::vector<std::string> strings;
    bool valid = true;
};

// Writes a word at offset when the whole word lies in the code.
bool PatchWord(std::vector<uint8_t>& code, uint64_t offset, uint32_t word) {
    if (offset + 4 > code.size()) return false;
    std::memcpy(code.data() + offset, &word, 4);
    return true;
}

uint32_t WordAt(const std::vector<uint8_t>& code, uint64_t offset) {
    uint32_t word = 0;
    if (offset + 4 <= code.size()) std::memcpy(&word, code.data() + offset, 4);
    return word;
}

// Reads one compiled expression and applies its fix-ups. A fix-up outside
// the code, or a string index outside the expression's table, makes the
// expression invalid (it then evaluates to "Unable to evaluate").
Expression ReadExpression(DebugReader& r) {
    Expression e;
    r.String();
    e.code = r.Bytes(r.U32());
    const uint32_t groups = r.U32();
    for (uint32_t g = 0; g < groups && r.Ok(); ++g) {
        const std::string name = r.String();
        const uint32_t sites = r.U32();
        for (uint32_t i = 0; i < sites && r.Ok(); ++i) {
            const uint32_t scope = r.U32();
            const uint64_t at = static_cast<uint64_t>(r.U32()) + 4;
            const int32_t id = Variable_FindByScope(name.c_str(), static_cast<int32_t>(scope));
            const uint32_t word = (WordAt(e.code, at) & 0xF0000000u) | (static_cast<uint32_t>(id) & 0x0FFFFFFFu);
            if (!PatchWord(e.code, at, word)) e.valid = false;
        }
    }
    const uint32_t functions = r.U32();
    for (uint32_t g = 0; g < functions && r.Ok(); ++g) {
        const std::string name = r.String();
        const int32_t id = BuiltinFunction_Find(name.c_str());
        const uint32_t sites = r.U32();
        for (uint32_t i = 0; i < sites && r.Ok(); ++i)
            if (!PatchWord(e.code, static_cast<uint64_t>(r.U32()) + 4, static_cast<uint32_t>(id))) e.valid = false;
    }
    const uint32_t strings = r.U32();
    for (uint32_t i = 0; i < strings && r.Ok(); ++i) e.strings.push_back(r.String());
    const uint32_t stringSites = r.U32();
    for (uint32_t i = 0; i < stringSites && r.Ok(); ++i) {
        const uint32_t at = r.U32();
        if (at < 4 || !PatchWord(e.code, at - 4u, 0xC0070000u) || WordAt(e.code, at) >= e.strings.size())
            e.valid = false;
    }
    if (!r.Ok() || e.code.empty()) e.valid = false;
    return e;
}

// A watch is an expression: it ends. Code that keeps branching (a loop no
// expression compiles to, or a script it calls that never returns) is
// stopped after a bounded amount of work or time and answers "Unable to
// evaluate", rather than holding the game and the debugger for good. The
// check runs every 4,096 branches; a harness's own check keeps running
// beside it.
constexpr uint32_t kWatchChecksAllowed = 256;
constexpr int64_t kWatchMicrosAllowed = 250000;
// The budget of the outermost watch being run: its checks so far, when it
// began and the harness's own check it runs beside. Set when an outermost
// watch begins, so nothing of it outlives the watch.
struct WatchBudget {
    uint32_t checks = 0;
    int64_t start = 0;
    bool (*harnessCheck)() = nullptr;
};
WatchBudget g_Watch;

bool WatchLongRunCheck() {
    if (g_Watch.harnessCheck && g_Watch.harnessCheck()) return true;
    if (++g_Watch.checks < kWatchChecksAllowed && Timing_Time() - g_Watch.start <= kWatchMicrosAllowed) return false;
    VM_ReportError(g_CurrentContext, "%s", "watch did not end");
    return true;
}

void SetUnableToEvaluate(KXValue* result) {
    KXValue_Release(result);
    KXValue_SetString(result, "Unable to evaluate");
}

// Runs the expression with the stopped script's self, other and locals
// (or a stand-in instance and fresh locals when no script is stopped).
void Evaluate(const Expression& e, VMExecContext* context, KXValue* result) {
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_UNSET;
    if (!e.valid) return SetUnableToEvaluate(result);
    ErrorState& errors = Error_State();
    const bool savedQuiet = errors.quietMode;
    const bool savedShow = errors.showErrors;
    const bool savedError = errors.instructionError;
    const StepRequest savedStep = g_StepRequest;
    VMExecContext* const savedContext = g_CurrentContext;
    errors.quietMode = true;
    errors.showErrors = false;
    errors.instructionError = false;
    g_StepRequest = StepRequest{};
    g_CurrentContext = context;

    std::vector<const char*> texts;
    for (const std::string& s : e.strings) texts.push_back(s.c_str());
    g_DebugExpressionStrings = DebugExpressionStrings{texts.data(), static_cast<uint32_t>(texts.size())};

    DiscardedInstance standIn;
    CInstance* self = context ? context->self : nullptr;
    CInstance* other = context ? context->other : nullptr;
    if (!self) {
        standIn = MakeStandInInstance(0);
        self = standIn.get();
    }
    if (!other) other = self;
    // A condition evaluated inside a watch's run shares the outer budget.
    bool (*&longRunCheck)() = VM_WorldHost().longRunCheck;
    bool (*const savedCheck)() = longRunCheck;
    const bool outermost = savedCheck != WatchLongRunCheck;
    if (outermost) {
        g_Watch.harnessCheck = savedCheck;
        g_Watch.checks = 0;
        g_Watch.start = Timing_Time();
        longRunCheck = WatchLongRunCheck;
    }
    CCode code("watch", e.code.data(), static_cast<int32_t>(e.code.size()));
    VM_Exec(&code, self, other, result, context ? VM_Locals(context) : nullptr, 0, nullptr, 0, nullptr);
    if (outermost) {
        longRunCheck = savedCheck;
        g_Watch.harnessCheck = nullptr;
    }

    g_DebugExpressionStrings = DebugExpressionStrings{};
    const bool failed = errors.instructionError;
    g_CurrentContext = savedContext;
    g_StepRequest = savedStep;
    errors.quietMode = savedQuiet;
    errors.showErrors = savedShow;
    errors.instructionError = savedError;
    if (failed) SetUnableToEvaluate(result);
}

}  // namespace

void Debug_ReadWatches(DebugReader& q, DebugWriter& r) {
    VMExecContext* const context = g_CurrentContext;
    const uint32_t n = q.U32();
    const size_t countAt = r.Size();
    r.U32(0);
    uint32_t written = 0;
    for (uint32_t i = 0; i < n && q.Ok(); ++i) {
        const uint32_t id = q.U32();
        Expression e = ReadExpression(q);
        if (!q.Ok()) break;
        KXValue result;
        Evaluate(e, context, &result);
        r.U32(id);
        Debug_WriteValue(r, &result);
        KXValue_Release(&result);
        ++written;
    }
    r.PatchU32(countAt, written);
}

bool Debug_EvaluateBreakpointCondition(const void* code, int size, double* out) {
    if (!code || size <= 0) return false;
    DebugReader r(static_cast<const uint8_t*>(code), static_cast<size_t>(size));
    const Expression e = ReadExpression(r);
    KXValue result;
    Evaluate(e, g_CurrentContext, &result);
    const bool failed = (result.kind & 0x00FFFFFFu) == VALUE_STRING && result.pRefString &&
                        result.pRefString->m_Thing &&
                        std::strcmp(result.pRefString->m_Thing, "Unable to evaluate") == 0;
    *out = result.val;
    KXValue_Release(&result);
    return !failed;
}
