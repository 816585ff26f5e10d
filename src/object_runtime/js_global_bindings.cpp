// The standard objects' bindings on the global object.
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_standard_objects.h"

#include <utility>
#include <vector>

#include "object_runtime/js_object.h"
#include "values/gc.h"
#include "values/variables.h"

namespace {

std::vector<std::pair<const char*, KXObjectBase*>>& Bindings() { return JS_Standard.globalBindings; }

void Bind(const char* name, KXObjectBase* object) {
    // Made by the game data after the runtime's start-up: the global object
    // answers property reads and writes as any object does.
    if (!g_pGlobal->m_getOwnProperty) JS_InstallDefaultHooks(g_pGlobal);
    g_pGlobal->AddObject(name, object, kJSAttrHidden);
}

}  // namespace

void JS_AddGlobalBinding(const char* name, KXObjectBase* object) {
    if (!object) return;
    GC_AddRoot(object);
    Bindings().emplace_back(name, object);
    if (g_pGlobal) Bind(name, object);
}

void JS_PublishGlobalBindings() {
    if (!g_pGlobal) return;
    for (const auto& [name, object] : Bindings()) Bind(name, object);
}
