// Built-ins whose answer the run loop gives itself (see builtin_registry.h).
#include <utility>
#include <vector>

#include "vm/builtin_registry.h"

namespace {

// Allocated once and never freed, so the list can be used from static initialisers and is not
// destroyed at exit.
std::vector<std::pair<BuiltinHandler, BuiltinInline>>& Declared() {
    static auto* declared = new std::vector<std::pair<BuiltinHandler, BuiltinInline>>;
    return *declared;
}

}  // namespace

void BuiltinFunction_SetInline(BuiltinHandler handler, BuiltinInline kind) {
    if (handler == nullptr) return;
    for (auto& entry : Declared()) {
        if (entry.first == handler) {
            entry.second = kind;
            return;
        }
    }
    Declared().emplace_back(handler, kind);
}

// Kinds belong to handlers, not ids: once BuiltinFunction_Replace gives a record another handler,
// its id answers with that handler's kind, or kNone.
BuiltinInline BuiltinFunction_InlineOf(int id) {
    const BuiltinHandler handler = BuiltinFunction_GetHandler(id);
    if (handler == nullptr) return BuiltinInline::kNone;
    for (const auto& entry : Declared())
        if (entry.first == handler) return entry.second;
    return BuiltinInline::kNone;
}
