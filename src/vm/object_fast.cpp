// What the object runtime declares to the run loop (object_fast.h).
#include "vm/object_fast.h"

#include "values/variables.h"
#include "vm/prototype_cache.h"

#include <utility>
#include <vector>

namespace {

// Keeps what the runtime declares in plain globals, which setters overwrite and the run loop and
// pre-decoder read back. Inline answers sit in a list searched linearly by handler; it is made on
// first use and never freed, so static initialisation and shutdown order cannot leave it unbuilt
// or destroyed.
std::vector<std::pair<BuiltinHandler, BuiltinInline>>& Declared() {
    static auto* declared = new std::vector<std::pair<BuiltinHandler, BuiltinInline>>;
    return *declared;
}

VMPlainObjectHooks g_plainHooks;

}  // namespace

VMPrototypeCacheEntry g_VMPrototypeCache[1u << kPrototypeCacheBits];
const KXValue g_VMAbsentOnChain = [] {
    KXValue v;
    KXValue_SetUnset(&v);
    return v;
}();
const KXObjectBase* g_VMArrayLengthAccessor = nullptr;
KXObjectBase* g_VMTextPrototype = nullptr;
const KXObjectBase* g_VMTextToString = nullptr;

void VM_SetTextPrototype(KXObjectBase* prototype, const KXObjectBase* builtinToString) {
    // (The text method sites' checks made against the last one are forgotten.)
    ++g_PrototypeEpoch;
    g_VMTextPrototype = prototype;
    g_VMTextToString = builtinToString;
}

void VM_SetPlainObjectHooks(const VMPlainObjectHooks& hooks) { g_plainHooks = hooks; }
void VM_SetArrayLengthAccessor(const KXObjectBase* accessor) { g_VMArrayLengthAccessor = accessor; }
const VMPlainObjectHooks& VM_PlainObjectHooks() { return g_plainHooks; }

void BuiltinFunction_SetInline(BuiltinHandler handler, BuiltinInline kind) {
    if (handler == nullptr) return;
    // Declaring a handler again replaces its kind, so the list holds one entry per handler.
    for (auto& entry : Declared()) {
        if (entry.first == handler) {
            entry.second = kind;
            return;
        }
    }
    Declared().emplace_back(handler, kind);
}

// Goes from id to current handler first, so the answer changes when the id's handler does.
BuiltinInline BuiltinFunction_InlineOf(int id) {
    const BuiltinHandler handler = BuiltinFunction_GetHandler(id);
    if (handler == nullptr) return BuiltinInline::kNone;
    for (const auto& entry : Declared())
        if (entry.first == handler) return entry.second;
    return BuiltinInline::kNone;
}

int32_t VM_LengthSlot() {
    static int32_t slot = -1;
    static uint32_t epoch = 0;
    if (epoch != g_VariableNameEpoch) {
        slot = Variable_FindInstance("length");
        // Only a found slot is cached. If "length" is missing at epoch 5, epoch stays 0 and the
        // next call searches again.
        epoch = slot >= 0 ? g_VariableNameEpoch : 0;
    }
    return slot;
}
